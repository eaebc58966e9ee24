#include "GeneratedContent.h"

#include "content/core/Registry.h"
#include "content/core/Sheets.h"
#include "content/jobs/Jobs.h"

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace contenttest {

bool generateInto(const std::string& folder, int jobs) {
    fs::remove_all(folder);
    content::Registry registry;
    content::addContentJobs(registry);
    content::Output out(folder);
    bool ok = registry.run(out, jobs);
    content::writeManifest(out);
    return ok;
}

namespace {
// Removes the shared run's folder when the test process ends.
struct TempFolder {
    std::string path;
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
} // namespace

const std::string& generatedRoot() {
    static const TempFolder root{[] {
        std::string dir =
            (fs::temp_directory_path() / ("frostella-content-" + std::to_string(getpid()))).string();
        generateInto(dir, 2);
        return dir;
    }()};
    return root.path;
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::optional<std::pair<int, int>> size;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        size = std::pair{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

namespace {
class PlistReader {
public:
    explicit PlistReader(const std::string& t) : m_t(t) {}

    std::optional<content::Json> document() {
        size_t start = m_t.find("<plist");
        if (start == std::string::npos) return std::nullopt;
        m_i = m_t.find('>', start);
        if (m_i == std::string::npos) return std::nullopt;
        ++m_i;
        std::optional<content::Json> v = value();
        if (!v || !expect("</plist>")) return std::nullopt;
        return v;
    }

private:
    void skip() {
        while (m_i < m_t.size() && std::isspace(static_cast<unsigned char>(m_t[m_i])))
            ++m_i;
    }
    bool expect(const std::string& tag) {
        skip();
        if (m_t.compare(m_i, tag.size(), tag) != 0) return false;
        m_i += tag.size();
        return true;
    }
    std::optional<std::string> textUntil(const std::string& close) {
        size_t end = m_t.find(close, m_i);
        if (end == std::string::npos) return std::nullopt;
        std::string s = m_t.substr(m_i, end - m_i);
        m_i = end + close.size();
        if (s.find('<') != std::string::npos) return std::nullopt;
        return s;
    }
    std::optional<content::Json> value() {
        skip();
        if (expect("<dict>")) {
            content::Json d = content::Json::object();
            while (!expect("</dict>")) {
                if (!expect("<key>")) return std::nullopt;
                std::optional<std::string> key = textUntil("</key>");
                if (!key) return std::nullopt;
                std::optional<content::Json> v = value();
                if (!v) return std::nullopt;
                d.set(*key, std::move(*v));
            }
            return d;
        }
        if (expect("<array>")) {
            content::Json a = content::Json::array();
            while (!expect("</array>")) {
                std::optional<content::Json> v = value();
                if (!v) return std::nullopt;
                a.push(std::move(*v));
            }
            return a;
        }
        if (expect("<string>")) {
            std::optional<std::string> s = textUntil("</string>");
            if (!s) return std::nullopt;
            return content::Json(*s);
        }
        for (const char* numeric : {"integer", "real"}) {
            if (expect(std::string("<") + numeric + ">")) {
                std::optional<std::string> s = textUntil(std::string("</") + numeric + ">");
                if (!s) return std::nullopt;
                char* end = nullptr;
                double d = std::strtod(s->c_str(), &end);
                if (end == s->c_str() || *end) return std::nullopt;
                return content::Json(d);
            }
        }
        if (expect("<true/>")) return content::Json(true);
        if (expect("<false/>")) return content::Json(false);
        return std::nullopt;
    }

    const std::string& m_t;
    size_t m_i = 0;
};
} // namespace

std::optional<content::Json> parsePlist(const std::string& text) {
    return PlistReader(text).document();
}

} // namespace contenttest
