#include "engine/text/FontResolver.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace eng {

namespace {

constexpr const char* LOG_CAT = "Font";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool looksLikeFile(const std::string& name) {
    std::string l = lower(name);
    auto endsWith = [&](const char* suffix) {
        std::size_t n = std::char_traits<char>::length(suffix);
        return l.size() >= n && l.compare(l.size() - n, n, suffix) == 0;
    };
    return name.find('/') != std::string::npos || endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Names whose installed stand-in is chosen for metrics, so a substitution is expected, not a fallback.
const char* metricCompatibleFamily(const std::string& lowered) {
    static const std::map<std::string, const char*> table = {
        {"arial", "liberation sans"},    {"helvetica", "liberation sans"},
        {"arial mt", "liberation sans"}, {"times new roman", "liberation serif"},
        {"times", "liberation serif"},   {"courier new", "liberation mono"},
        {"courier", "liberation mono"},  {"arial narrow", "liberation sans narrow"},
    };
    auto it = table.find(lowered);
    return it == table.end() ? nullptr : it->second;
}

struct Match {
    std::string file, family;
};

Match fontconfigMatch(const std::string& family) {
    Match result;
    static bool initialised = FcInit() == FcTrue;
    if (!initialised) return result;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return result;
    // Added as a plain family string rather than parsed, so ':' or '-' in a name cannot alter the query.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
            result.family = reinterpret_cast<const char*>(fam);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// A face shipped with the game's content, "fonts/<family>.ttf" in the search paths, so text looks the
// same on every machine whatever is installed.
std::string bundledFont(const std::string& family) {
    if (family.empty() || family.find_first_of("/\\") != std::string::npos || family == "." || family == "..")
        return {};
    std::string full = FileUtils::instance().fullPathForContent("fonts/" + family + ".ttf");
    return isRegularFile(full) ? full : std::string();
}

std::string resolveUncached(const std::string& name) {
    if (looksLikeFile(name)) {
        if (isRegularFile(name)) return name;
        // A content name ("fonts/Marker.ttf") lives in the search paths like any other content file.
        if (std::string full = FileUtils::instance().fullPathForFilename(name); isRegularFile(full))
            return full;
        log(LogLevel::Warning, LOG_CAT, "font file '%s' not found; using the default face", name.c_str());
        return defaultFontFile();
    }
    const std::string wanted = name.empty() ? std::string("sans-serif") : name;
    Match m = fontconfigMatch(wanted);
    if (!isRegularFile(m.file)) {
        log(LogLevel::Warning, LOG_CAT, "no installed face for font '%s'; using the default face",
            wanted.c_str());
        return defaultFontFile();
    }
    const std::string got = lower(m.family), asked = lower(wanted);
    const char* compatible = metricCompatibleFamily(asked);
    const bool generic = asked == "sans-serif" || asked == "sans" || asked == "serif" || asked == "monospace";
    if (got != asked && !(compatible && got == compatible) && !generic) {
        // fontconfig always answers with something; a stranger's face would look different on every
        // machine, so names it does not really know get the game's own default.
        const std::string fallback = defaultFontFile();
        log(LogLevel::Info, LOG_CAT, "font '%s' is not installed; using the default face %s", wanted.c_str(),
            fallback.c_str());
        return fallback;
    }
    log(LogLevel::Debug, LOG_CAT, "font '%s' -> %s (%s)", wanted.c_str(), m.file.c_str(), m.family.c_str());
    return m.file;
}

} // namespace

std::string defaultFontFile() {
    if (std::string bundled = bundledFont("Arial"); !bundled.empty()) return bundled;
    static const std::string file = [] {
        for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
            Match m = fontconfigMatch(family);
            if (isRegularFile(m.file) && lower(m.family) == lower(family)) return m.file;
        }
        for (const char* path : {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
            if (isRegularFile(path)) return std::string(path);
        Match any = fontconfigMatch("sans-serif");
        if (isRegularFile(any.file)) return any.file;
        log(LogLevel::Error, LOG_CAT, "no font is installed; labels will be empty");
        return std::string();
    }();
    return file;
}

std::string resolveFontFile(const std::string& nameOrPath) {
    // Bundled faces first, straight from FileUtils (which caches its own lookups).
    if (!looksLikeFile(nameOrPath))
        if (std::string bundled = bundledFont(nameOrPath); !bundled.empty()) return bundled;
    // Keyed with the search paths too: fallbacks and content names depend on them.
    std::string key = nameOrPath;
    for (const std::string& p : FileUtils::instance().searchPaths())
        key += '\n' + p;
    static std::map<std::string, std::string> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::string file = resolveUncached(nameOrPath);
    cache.emplace(std::move(key), file);
    return file;
}

} // namespace eng
