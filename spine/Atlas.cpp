#include "spine/Atlas.h"

#include "engine/base/Log.h"
#include "spine/AtlasTextureLoader.h"
#include "spine/FileData.h"

#include <charconv>
#include <cmath>

namespace spine {

namespace {

constexpr const char* LOG_TAG = "spine";
// Larger values than this are not pixel coordinates of any page a device can load.
constexpr float MAX_PIXELS = 65536;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Up to `max` comma-separated numbers; returns how many were read, -1 when one is malformed.
int parseNumbers(std::string_view value, float* out, int max) {
    int count = 0;
    while (!value.empty() && count < max) {
        auto comma = value.find(',');
        std::string_view item = trim(value.substr(0, comma));
        float f = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), f);
        if (ec != std::errc() || end != item.data() + item.size() || !std::isfinite(f)) return -1;
        out[count++] = f;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return count;
}

TextureFilter parseFilter(std::string_view s) {
    static const struct {
        const char* name;
        TextureFilter filter;
    } names[] = {{"Nearest", TextureFilter::Nearest},
                 {"Linear", TextureFilter::Linear},
                 {"MipMap", TextureFilter::MipMap},
                 {"MipMapNearestNearest", TextureFilter::MipMapNearestNearest},
                 {"MipMapLinearNearest", TextureFilter::MipMapLinearNearest},
                 {"MipMapNearestLinear", TextureFilter::MipMapNearestLinear},
                 {"MipMapLinearLinear", TextureFilter::MipMapLinearLinear}};
    for (const auto& n : names)
        if (s == n.name) return n.filter;
    return TextureFilter::Nearest;
}

struct PendingRegion {
    AtlasRegion region;
    bool hasOrig = false;
    bool valid = true;
};

} // namespace

bool isContainedRelativePath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false; // a drive letter
    std::size_t start = 0;
    while (start <= name.size()) {
        auto end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Atlas> Atlas::createFromFile(const std::string& path, const AtlasTextureLoader& loader) {
    return readFile(path, loader, false);
}

std::shared_ptr<Atlas> Atlas::createFromFileWithoutTextures(const std::string& path) {
    return readFile(path, {}, true);
}

std::shared_ptr<Atlas> Atlas::readFile(const std::string& path, const AtlasTextureLoader& loader,
                                       bool deferTextures) {
    auto text = readFileText(path);
    if (!text) {
        eng::warnContent(LOG_TAG, path, "cannot read the atlas");
        return nullptr;
    }
    auto atlas = std::shared_ptr<Atlas>(new Atlas);
    if (!atlas->parse(*text, contentFolderOf(path), loader, path, deferTextures)) return nullptr;
    return atlas;
}

std::shared_ptr<Atlas> Atlas::createFromMemory(std::string_view text, const std::string& folder,
                                               const AtlasTextureLoader& loader) {
    auto atlas = std::shared_ptr<Atlas>(new Atlas);
    if (!atlas->parse(text, folder, loader, "(memory)", false)) return nullptr;
    return atlas;
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const auto& r : m_regions)
        if (r.name == name) return &r;
    return nullptr;
}

bool Atlas::parse(std::string_view text, const std::string& folder, const AtlasTextureLoader& loader,
                  const std::string& origin, bool deferTextures) {
    const char* src = origin.c_str();
    std::vector<AtlasPage> pages;
    std::vector<bool> refused;
    std::vector<PendingRegion> regions;
    bool expectPage = true;
    bool inRegion = false;
    int lineNumber = 0;

    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNumber;
        line = trim(line);
        if (line.empty()) {
            expectPage = true;
            inRegion = false;
            continue;
        }
        auto colon = line.find(':');
        if (expectPage) {
            AtlasPage page;
            page.name = std::string(line);
            refused.push_back(!isContainedRelativePath(page.name));
            if (refused.back())
                ENG_LOG_WARN(LOG_TAG, "atlas %s: page \"%s\" refused (absolute or outside the atlas folder)",
                             src, page.name.c_str());
            page.path = folder.empty() ? page.name : folder + "/" + page.name;
            pages.push_back(std::move(page));
            expectPage = false;
            continue;
        }
        if (colon == std::string_view::npos) {
            PendingRegion r;
            r.region.name = std::string(line);
            r.region.page = static_cast<int>(pages.size()) - 1;
            regions.push_back(std::move(r));
            inRegion = true;
            continue;
        }
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        float n[4] = {0, 0, 0, 0};
        if (!inRegion) {
            AtlasPage& page = pages.back();
            if (key == "size") {
                if (parseNumbers(value, n, 2) == 2 && n[0] >= 0 && n[1] >= 0 && n[0] <= MAX_PIXELS &&
                    n[1] <= MAX_PIXELS) {
                    page.width = n[0];
                    page.height = n[1];
                } else {
                    ENG_LOG_DEBUG(LOG_TAG, "atlas %s:%d: bad page size ignored", src, lineNumber);
                }
            } else if (key == "format") {
                page.format = std::string(value);
            } else if (key == "filter") {
                auto comma = value.find(',');
                page.minFilter = parseFilter(trim(value.substr(0, comma)));
                page.magFilter = comma == std::string_view::npos ? page.minFilter
                                                                 : parseFilter(trim(value.substr(comma + 1)));
            } else if (key == "repeat") {
                page.uWrap = value.find('x') != std::string_view::npos ? TextureWrap::Repeat
                                                                       : TextureWrap::ClampToEdge;
                page.vWrap = value.find('y') != std::string_view::npos ? TextureWrap::Repeat
                                                                       : TextureWrap::ClampToEdge;
            } else if (key == "pma") {
                page.premultipliedAlpha = value == "true";
            }
            continue;
        }
        PendingRegion& pr = regions.back();
        AtlasRegion& r = pr.region;
        int count = 0;
        bool known = true;
        bool wasValid = pr.valid;
        if (key == "rotate") {
            if (value == "true") {
                r.degrees = 90;
            } else if (value == "false") {
                r.degrees = 0;
            } else if (parseNumbers(value, n, 1) == 1 && (n[0] == 0 || n[0] == 90)) {
                r.degrees = static_cast<int>(n[0]);
            } else {
                ENG_LOG_DEBUG(LOG_TAG,
                              "atlas %s:%d: region %s: rotation \"%.*s\" not supported, drawn unrotated", src,
                              lineNumber, r.name.c_str(), static_cast<int>(value.size()), value.data());
            }
            continue;
        } else if (key == "xy") {
            count = parseNumbers(value, n, 2);
            if (count == 2) r.x = n[0], r.y = n[1];
            pr.valid &= count == 2;
        } else if (key == "size") {
            count = parseNumbers(value, n, 2);
            if (count == 2) r.width = n[0], r.height = n[1];
            pr.valid &= count == 2;
        } else if (key == "bounds") {
            count = parseNumbers(value, n, 4);
            if (count == 4) r.x = n[0], r.y = n[1], r.width = n[2], r.height = n[3];
            pr.valid &= count == 4;
        } else if (key == "orig") {
            count = parseNumbers(value, n, 2);
            if (count == 2) r.originalWidth = n[0], r.originalHeight = n[1], pr.hasOrig = true;
            pr.valid &= count == 2;
        } else if (key == "offset") {
            count = parseNumbers(value, n, 2);
            if (count == 2) r.offsetX = n[0], r.offsetY = n[1];
            pr.valid &= count == 2;
        } else if (key == "offsets") {
            count = parseNumbers(value, n, 4);
            if (count == 4) {
                r.offsetX = n[0], r.offsetY = n[1];
                r.originalWidth = n[2], r.originalHeight = n[3];
                pr.hasOrig = true;
            }
            pr.valid &= count == 4;
        } else if (key == "index") {
            count = parseNumbers(value, n, 1);
            if (count == 1 && n[0] >= -1 && n[0] <= 1e6f) r.index = static_cast<int>(n[0]);
        } else {
            known = false; // split, pad and custom values do not matter for drawing
        }
        if (known && wasValid && !pr.valid) {
            ENG_LOG_DEBUG(LOG_TAG, "atlas %s:%d: region %s: malformed \"%.*s\"", src, lineNumber,
                          r.name.c_str(), static_cast<int>(key.size()), key.data());
        }
    }

    if (pages.empty()) {
        ENG_LOG_WARN(LOG_TAG, "atlas %s: no page found", src);
        return false;
    }

    for (auto& pr : regions) {
        AtlasRegion& r = pr.region;
        auto inRange = [](float v) { return v >= 0 && v <= MAX_PIXELS; };
        if (!pr.hasOrig) r.originalWidth = r.width, r.originalHeight = r.height;
        bool ok = pr.valid && inRange(r.x) && inRange(r.y) && inRange(r.width) && inRange(r.height) &&
                  inRange(r.originalWidth) && inRange(r.originalHeight) &&
                  std::fabs(r.offsetX) <= MAX_PIXELS && std::fabs(r.offsetY) <= MAX_PIXELS;
        if (!ok) {
            ENG_LOG_WARN(LOG_TAG, "atlas %s: region %s skipped (bad geometry)", src, r.name.c_str());
            continue;
        }
        // Pages are kept even when refused so region page indices stay valid; a refused page has no
        // texture and its regions are dropped.
        if (refused[r.page]) continue;
        m_regions.push_back(std::move(r));
    }
    m_pages = std::move(pages);
    m_origin = origin;
    if (deferTextures)
        updateTextureCoordinates();
    else
        loadPageTextures(loader);
    return true;
}

void Atlas::loadPageTextures(const AtlasTextureLoader& loader) {
    const AtlasTextureLoader& load = loader ? loader : defaultAtlasTextureLoader();
    for (AtlasPage& page : m_pages) {
        if (page.texture || !isContainedRelativePath(page.name)) continue;
        if (load) load(page);
        if (!page.texture)
            ENG_LOG_WARN(LOG_TAG, "atlas %s: no texture for page %s", m_origin.c_str(), page.name.c_str());
    }
    updateTextureCoordinates();
}

void Atlas::updateTextureCoordinates() {
    for (AtlasRegion& r : m_regions) {
        const AtlasPage& page = m_pages[r.page];
        float w = page.width > 0 ? page.width : 1, h = page.height > 0 ? page.height : 1;
        float packedW = r.rotated() ? r.height : r.width, packedH = r.rotated() ? r.width : r.height;
        r.u = r.x / w;
        r.v = r.y / h;
        r.u2 = (r.x + packedW) / w;
        r.v2 = (r.y + packedH) / h;
    }
}

} // namespace spine
