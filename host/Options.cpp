#include "host/Options.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parseInt(s.substr(0, x), 16, 16384, a) || !parseInt(s.substr(x + 1), 16, 16384, b)) return false;
    w = int(a);
    h = int(b);
    return true;
}

} // namespace

std::string usage() {
    return "Usage: frostella [options]\n"
           "  --screen WxH      frame size and shape in pixels (default 3:4, 576x768; try 1080x1920, "
           "1125x2436)\n"
           "  --fullscreen      fill the screen\n"
           "  --headless        no window: offscreen rendering, no audio device\n"
           "  --script FILE     run an automation script (- for standard input); implies simulated time\n"
           "  --out FILE        where the script's JSON lines go (default standard output)\n"
           "  --shots DIR       folder for screenshots named without a folder\n"
           "  --pixels          script coordinates are window pixels (top-left origin), not design points\n"
           "  --data DIR        settings store and writable folder\n"
           "  --assets DIR      folder searched before the generated resources (drop-in art)\n"
           "  --resources DIR   the generated resource folder\n"
           "  --album DIR       photo album folder (default ~/Pictures/Frostella)\n"
           "  --camera-picture FILE  the picture the augmented-reality camera sees (default a winter "
           "backdrop)\n"
           "  --device NAME     device model the game sees (Desktop, iPhone5, iPad1, Android...)\n"
           "  --lang N          device language number (0 English, 1 Chinese, 2 French, ... 12 Arabic)\n"
           "  --date YYYY-MM-DD the device's calendar date (default today; scripts: a fixed day)\n"
           "  --mute            no sound output\n"
           "  --demo            run the built-in demo scene instead of the game\n"
           "  --seed N          random seed for reproducible runs\n"
           "  --help            this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--pixels") {
            o.pixels = true;
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.screenWidth, o.screenHeight)) {
                error = "--screen wants WIDTHxHEIGHT in pixels (16 to 16384), got \"" + v + "\"";
                return std::nullopt;
            }
            o.screenGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseInt(v, 0, 0xFFFFFFFFll, n)) {
                error = "--seed wants a number from 0 to 4294967295, got \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = unsigned(n);
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            if (!parseInt(v, 0, 1000, n)) {
                error = "--lang wants a language number, got \"" + v + "\"";
                return std::nullopt;
            }
            o.language = int(n);
        } else if (a == "--date") {
            if (!value(v)) return std::nullopt;
            o.date = parseDate(v);
            if (!o.date) {
                error = "--date wants a day as YYYY-MM-DD, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resourcesDir)) return std::nullopt;
        } else if (a == "--camera-picture") {
            if (!value(o.cameraPicture)) return std::nullopt;
        } else if (a == "--album") {
            if (!value(o.albumDir)) return std::nullopt;
        } else if (a == "--device") {
            if (!value(o.device)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--out") {
            if (!value(o.out)) return std::nullopt;
        } else if (a == "--shots") {
            if (!value(o.shotsDir)) return std::nullopt;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::optional<CalendarDate> parseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    CalendarDate d{std::atoi(text.c_str()), std::atoi(text.c_str() + 5), std::atoi(text.c_str() + 8)};
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.day > days[d.month - 1]) return std::nullopt;
    return d;
}

std::string formatDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

int languageFromLocale(const std::string& locale) {
    static const struct {
        const char* prefix;
        int number;
    } table[] = {{"en", 0}, {"zh", 1}, {"fr", 2}, {"it", 3},  {"de", 4},  {"es", 5}, {"nl", 6},
                 {"ru", 7}, {"ko", 8}, {"ja", 9}, {"hu", 10}, {"pt", 11}, {"ar", 12}};
    for (const auto& t : table)
        if (locale.rfind(t.prefix, 0) == 0) return t.number;
    return 0;
}

} // namespace host
