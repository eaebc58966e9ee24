// Automation scripts: one command per line, "#" starts a comment, arguments separated by blanks
// (double quotes keep blanks inside one argument). The whole script is checked before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    int line = 0;     // 1-based line in the script
    std::string name; // "tap", "wait", ...
    std::vector<std::string> args;
    std::string text; // the line as written, without comment

    double number(std::size_t i) const; // args[i] as a number (checked by parseScript)
};

// The commands and their arguments, for errors and --help.
std::string scriptCommandList();

// Parses and checks a whole script; on the first bad line returns nullopt and sets `error`
// ("line N: ...").
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error);

} // namespace host
