// The frostella command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// A day of the calendar.
struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDate&) const = default;
};

struct Options {
    int screenWidth = 576; // frame size in pixels; the window starts at this size
    int screenHeight = 768;
    bool screenGiven = false;
    bool fullscreen = false;
    bool headless = false;
    bool mute = false;
    bool pixels = false; // driver coordinates in window pixels (top-left origin) instead of design points
    std::optional<unsigned> seed;
    std::optional<int> language;      // device language number; default from LANG / LC_ALL
    std::optional<CalendarDate> date; // the device's date; default today (a fixed day in scripts)
    std::string dataDir;              // settings and writable files; default ~/.local/share/frostella
    std::string assetsDir;            // overlay searched before the generated resources
    std::string resourcesDir;         // generated resources; default the build tree's next to the executable
    std::string albumDir;             // photo album; default ~/Pictures/Frostella
    std::string cameraPicture;        // what the augmented-reality camera sees; default a winter backdrop
    std::string device = "Desktop";
    std::string script;   // "-" is standard input
    std::string out;      // driver output; default standard output
    std::string shotsDir; // where relative screenshot names go
    bool demo = false;    // run the built-in demo scene instead of the game
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error` to a one-line explanation.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
// The --help text.
std::string usage();
// "YYYY-MM-DD" as a real day of the calendar (years 1970 to 9999); nullopt for anything else.
std::optional<CalendarDate> parseDate(const std::string& text);
// "YYYY-MM-DD".
std::string formatDate(const CalendarDate& date);
// The engine's language number for a locale name such as "fr_FR.UTF-8" (0 English ... 12 Arabic);
// 0 for anything unknown.
int languageFromLocale(const std::string& locale);

} // namespace host
