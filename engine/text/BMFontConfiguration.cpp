#include "engine/text/BMFontConfiguration.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <charconv>
#include <map>

namespace eng {

namespace {

constexpr const char* LOG_CAT = "BMFont";
constexpr std::size_t MAX_FILE_BYTES = 8u << 20;
constexpr std::size_t MAX_CHARS = 65536;
constexpr std::size_t MAX_KERNINGS = 1u << 20;
constexpr int MAX_PAGES = 64;
constexpr int MAX_PAGE_SIDE = 8192; // the largest picture the image loader accepts
constexpr int MAX_METRIC = 4096;    // offsets, advances, line heights, kerning amounts

struct Line {
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    std::optional<std::string_view> get(std::string_view key) const {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return std::nullopt;
    }
    std::optional<long long> integer(std::string_view key) const {
        auto v = get(key);
        if (!v) return std::nullopt;
        long long out = 0;
        const char* b = v->data();
        const char* e = b + v->size();
        auto [p, ec] = std::from_chars(b, e, out);
        // "padding=0,0,0,0"-style lists are not integers; a trailing comma list is read as its first item.
        if (ec != std::errc() || p == b || (p != e && *p != ',')) return std::nullopt;
        return out;
    }
    bool intIn(std::string_view key, long long lo, long long hi, int& out) const {
        auto v = integer(key);
        if (!v || *v < lo || *v > hi) return false;
        out = static_cast<int>(*v);
        return true;
    }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

Line tokenize(std::string_view s) {
    Line line;
    std::size_t i = 0, n = s.size();
    while (i < n && isBlank(s[i]))
        ++i;
    std::size_t t = i;
    while (i < n && !isBlank(s[i]))
        ++i;
    line.tag = s.substr(t, i - t);
    while (i < n) {
        while (i < n && isBlank(s[i]))
            ++i;
        if (i >= n) break;
        std::size_t k = i;
        while (i < n && s[i] != '=' && !isBlank(s[i]))
            ++i;
        std::string_view key = s.substr(k, i - k);
        std::string_view value;
        if (i < n && s[i] == '=') {
            ++i;
            if (i < n && s[i] == '"') {
                std::size_t v = ++i;
                while (i < n && s[i] != '"')
                    ++i;
                value = s.substr(v, i - v);
                if (i < n) ++i; // closing quote; an unterminated quote runs to the end of the line
            } else {
                std::size_t v = i;
                while (i < n && !isBlank(s[i]))
                    ++i;
                value = s.substr(v, i - v);
            }
        }
        if (!key.empty()) line.fields.emplace_back(key, value);
    }
    return line;
}

// Page names come from content files: keep them inside the font's folder.
bool safeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& fontCache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> cache;
    return cache;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text,
                                                              const std::string& fntPath) {
    const char* name = fntPath.c_str();
    if (text.size() > MAX_FILE_BYTES) {
        log(LogLevel::Warning, LOG_CAT, "%s: refused, %zu bytes is too large for a font description", name,
            text.size());
        return std::nullopt;
    }
    std::vector<Line> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        Line l = tokenize(text.substr(start, end - start));
        if (!l.tag.empty()) lines.push_back(std::move(l));
        start = end + 1;
    }

    BMFontConfiguration font;
    const Line* common = nullptr;
    for (const Line& l : lines) {
        if (l.tag == "common" && !common) common = &l;
        if (l.tag == "info" && font.m_face.empty())
            if (auto f = l.get("face")) font.m_face = std::string(*f);
    }
    int pages = 0;
    if (!common || !common->intIn("lineHeight", 1, MAX_METRIC, font.m_lineHeight) ||
        !common->intIn("base", 0, MAX_METRIC, font.m_base) ||
        !common->intIn("scaleW", 1, MAX_PAGE_SIDE, font.m_scaleW) ||
        !common->intIn("scaleH", 1, MAX_PAGE_SIDE, font.m_scaleH)) {
        log(LogLevel::Warning, LOG_CAT, "%s: refused, missing or invalid 'common' line", name);
        return std::nullopt;
    }
    if (!common->get("pages"))
        pages = 1; // an old writer may leave it out; one page is what such files have
    else if (!common->intIn("pages", 1, MAX_PAGES, pages)) {
        log(LogLevel::Warning, LOG_CAT, "%s: refused, invalid page count", name);
        return std::nullopt;
    }

    font.m_pages.assign(static_cast<std::size_t>(pages), std::string());
    font.m_pageNames = font.m_pages;
    const std::string folder = folderOf(fntPath);
    std::size_t skippedChars = 0, skippedKernings = 0;
    for (const Line& l : lines) {
        if (l.tag == "page") {
            int id = 0;
            auto file = l.get("file");
            if (!l.intIn("id", 0, pages - 1, id) || !file || file->empty()) {
                log(LogLevel::Warning, LOG_CAT, "%s: refused, invalid page line", name);
                return std::nullopt;
            }
            std::string page(*file);
            if (!safeRelativeName(page)) {
                // Export tools sometimes write the artist's own absolute path. Only the bare file name is
                // looked up, and only next to the font, so the name cannot reach outside its folder.
                const std::size_t slash = page.find_last_of("/\\");
                std::string base = slash == std::string::npos ? page : page.substr(slash + 1);
                if (!safeRelativeName(base) || base == "..") {
                    log(LogLevel::Warning, LOG_CAT, "%s: refused, unusable page file name", name);
                    return std::nullopt;
                }
                log(LogLevel::Info, LOG_CAT,
                    "%s: page file '%s' is not a relative name; using '%s' next to the font", name,
                    page.c_str(), base.c_str());
                page = base;
            }
            font.m_pages[static_cast<std::size_t>(id)] = folder + page;
            font.m_pageNames[static_cast<std::size_t>(id)] = page;
        } else if (l.tag == "char") {
            BMFontChar c;
            int id = 0;
            bool ok = l.intIn("id", 0, 0x10FFFF, id) && l.intIn("x", 0, font.m_scaleW, c.x) &&
                      l.intIn("y", 0, font.m_scaleH, c.y) && l.intIn("width", 0, font.m_scaleW, c.width) &&
                      l.intIn("height", 0, font.m_scaleH, c.height) &&
                      l.intIn("xoffset", -MAX_METRIC, MAX_METRIC, c.xOffset) &&
                      l.intIn("yoffset", -MAX_METRIC, MAX_METRIC, c.yOffset) &&
                      l.intIn("xadvance", -MAX_METRIC, MAX_METRIC, c.xAdvance);
            if (ok && l.get("page")) ok = l.intIn("page", 0, pages - 1, c.page);
            ok = ok && c.x + c.width <= font.m_scaleW && c.y + c.height <= font.m_scaleH;
            if (!ok || font.m_chars.size() >= MAX_CHARS) {
                ++skippedChars;
                continue;
            }
            font.m_chars[static_cast<char32_t>(id)] = c;
        } else if (l.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!l.intIn("first", 0, 0x10FFFF, first) || !l.intIn("second", 0, 0x10FFFF, second) ||
                !l.intIn("amount", -MAX_METRIC, MAX_METRIC, amount) ||
                font.m_kernings.size() >= MAX_KERNINGS) {
                ++skippedKernings;
                continue;
            }
            font.m_kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint32_t>(second)] = amount;
        }
    }
    for (int i = 0; i < pages; ++i)
        if (font.m_pages[static_cast<std::size_t>(i)].empty()) {
            log(LogLevel::Warning, LOG_CAT, "%s: refused, page %d has no file", name, i);
            return std::nullopt;
        }
    if (font.m_chars.empty()) {
        log(LogLevel::Warning, LOG_CAT, "%s: refused, no usable characters", name);
        return std::nullopt;
    }
    if (skippedChars || skippedKernings)
        log(LogLevel::Warning, LOG_CAT, "%s: skipped %zu invalid char and %zu invalid kerning lines", name,
            skippedChars, skippedKernings);
    return font;
}

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::load(const std::string& fullPath) {
    auto& cache = fontCache();
    if (auto it = cache.find(fullPath); it != cache.end()) return it->second;
    auto bytes = FileUtils::readFullPath(fullPath);
    if (!bytes) {
        log(LogLevel::Warning, LOG_CAT, "cannot read font description '%s'", fullPath.c_str());
        return nullptr;
    }
    auto parsed =
        parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), fullPath);
    if (!parsed) return nullptr;
    auto shared = std::make_shared<const BMFontConfiguration>(std::move(*parsed));
    cache.emplace(fullPath, shared);
    return shared;
}

void BMFontConfiguration::purgeCache() {
    // Labels hold their configuration, so this only makes the next load read the file again.
    fontCache().clear();
}

const BMFontChar* BMFontConfiguration::character(char32_t id) const {
    auto it = m_chars.find(id);
    return it == m_chars.end() ? nullptr : &it->second;
}

FontMetrics BMFontConfiguration::fontMetrics() const {
    return {static_cast<float>(m_base), static_cast<float>(m_lineHeight)};
}

bool BMFontConfiguration::glyphMetrics(char32_t codepoint, GlyphMetrics& out) const {
    const BMFontChar* c = character(codepoint);
    if (!c) return false;
    out.advance = static_cast<float>(c->xAdvance);
    out.left = static_cast<float>(c->xOffset);
    out.top = static_cast<float>(m_base - c->yOffset);
    out.width = static_cast<float>(c->width);
    out.height = static_cast<float>(c->height);
    return true;
}

float BMFontConfiguration::kerning(char32_t left, char32_t right) const {
    auto it = m_kernings.find((static_cast<uint64_t>(left) << 32) | static_cast<uint32_t>(right));
    return it == m_kernings.end() ? 0.f : static_cast<float>(it->second);
}

} // namespace eng
