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
    if (got == asked || (compatible && got == compatible))
        log(LogLevel::Debug, LOG_CAT, "font '%s' -> %s (%s)", wanted.c_str(), m.file.c_str(),
            m.family.c_str());
    else
        log(LogLevel::Info, LOG_CAT, "font '%s' is not installed; using %s (%s)", wanted.c_str(),
            m.family.c_str(), m.file.c_str());
    return m.file;
}

} // namespace

std::string defaultFontFile() {
    static const std::string file = [] {
        for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
            Match m = fontconfigMatch(family);
            if (isRegularFile(m.file) && lower(m.family) == lower(family)) return m.file;
        }
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"})
            if (isRegularFile(path)) return std::string(path);
        Match any = fontconfigMatch("sans-serif");
        if (isRegularFile(any.file)) return any.file;
        log(LogLevel::Error, LOG_CAT, "no font is installed; labels will be empty");
        return std::string();
    }();
    return file;
}

std::string resolveFontFile(const std::string& nameOrPath) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(nameOrPath);
    if (it != cache.end()) return it->second;
    std::string file = resolveUncached(nameOrPath);
    cache.emplace(nameOrPath, file);
    return file;
}

} // namespace eng
