#include "host/Script.h"

#include "host/Options.h"

#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// Argument kinds: n number, i whole number >= 0, s text, k one of the listed keywords, z size WxH,
// d calendar date YYYY-MM-DD.
struct Spec {
    const char* name;
    const char* args;     // one letter per argument
    const char* keywords; // for 'k': alternatives joined by '|'
    const char* usage;
};

const Spec kSpecs[] = {
    {"wait", "n", nullptr, "wait SECONDS"},
    {"frames", "i", nullptr, "frames N"},
    {"tap", "nn", nullptr, "tap X Y"},
    {"down", "inn", nullptr, "down ID X Y"},
    {"move", "inn", nullptr, "move ID X Y"},
    {"up", "inn", nullptr, "up ID X Y"},
    {"drag", "nnnnn", nullptr, "drag X1 Y1 X2 Y2 SECONDS"},
    {"pinch", "nnnnn", nullptr, "pinch CX CY FROM_DISTANCE TO_DISTANCE SECONDS"},
    {"twist", "nnnnn", nullptr, "twist CX CY RADIUS DEGREES SECONDS"},
    {"tap-node", "s", nullptr, "tap-node NAME"},
    {"drag-node", "snnn", nullptr, "drag-node NAME X Y SECONDS"},
    {"tap-tag", "i", nullptr, "tap-tag TAG"},
    {"tap-picture", "s", nullptr, "tap-picture PATH"},
    {"tap-item", "si", nullptr, "tap-item LIST N"},
    {"key", "k", "back|menu", "key back|menu"},
    {"background", "", nullptr, "background"},
    {"foreground", "", nullptr, "foreground"},
    {"answer", "k", "yes|no", "answer yes|no"},
    {"screen", "z", nullptr, "screen WxH"},
    {"window", "z", nullptr, "window WxH"},
    {"date", "d", nullptr, "date YYYY-MM-DD"},
    {"screenshot", "s", nullptr, "screenshot FILE.png"},
    {"dump", "", nullptr, "dump"},
    {"state", "", nullptr, "state"},
    {"stats", "", nullptr, "stats"},
    {"sounds", "", nullptr, "sounds"},
    {"bridge", "", nullptr, "bridge"},
    {"echo", "s", nullptr, "echo TEXT"},
};

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
}

bool isCount(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isSize(const std::string& s) {
    auto x = s.find_first_of("xX");
    return x != std::string::npos && isCount(s.substr(0, x)) && isCount(s.substr(x + 1)) &&
           std::atoi(s.c_str()) >= 16 && std::atoi(s.c_str() + x + 1) >= 16 &&
           std::atoi(s.c_str()) <= 16384 && std::atoi(s.c_str() + x + 1) <= 16384;
}

bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size()) break;
        std::string token;
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            token = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        out.push_back(token);
    }
    return true;
}

} // namespace

double ScriptCommand::number(std::size_t i) const {
    return i < args.size() ? std::strtod(args[i].c_str(), nullptr) : 0;
}

std::string scriptCommandList() {
    std::string out;
    for (const auto& s : kSpecs)
        out += std::string("  ") + s.usage + "\n";
    return out;
}

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // A "#" inside quotes is part of an argument; elsewhere it starts a comment.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        std::vector<std::string> tokens;
        std::string why;
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(lineNo) + ": " + message;
            return std::nullopt;
        };
        if (!tokenize(line, tokens, why)) return fail(why);
        if (tokens.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const Spec* spec = nullptr;
        for (const auto& s : kSpecs)
            if (tokens[0] == s.name) spec = &s;
        if (!spec)
            return fail("unknown command \"" + tokens[0] + "\"; commands are:\n" + scriptCommandList());
        ScriptCommand c;
        c.line = lineNo;
        c.name = tokens[0];
        c.args.assign(tokens.begin() + 1, tokens.end());
        c.text = line;
        std::size_t want = std::strlen(spec->args);
        // echo takes the rest of the line as one text.
        if (c.name == "echo" && c.args.size() > 1) {
            std::string joined;
            for (const auto& a : c.args)
                joined += (joined.empty() ? "" : " ") + a;
            c.args = {joined};
        }
        if (c.args.size() != want) return fail("usage: " + std::string(spec->usage));
        for (std::size_t i = 0; i < want; ++i) {
            const std::string& a = c.args[i];
            bool ok = true;
            switch (spec->args[i]) {
            case 'n':
                ok = isNumber(a);
                break;
            case 'i':
                ok = isCount(a) ||
                     (c.name == "tap-tag" && a.size() > 1 && a[0] == '-' && isCount(a.substr(1)));
                break;
            case 'z':
                ok = isSize(a);
                break;
            case 'd':
                ok = parseDate(a).has_value();
                break;
            case 'k': {
                ok = false;
                std::string alts = spec->keywords;
                std::size_t p = 0;
                while (p <= alts.size()) {
                    std::size_t q = alts.find('|', p);
                    if (q == std::string::npos) q = alts.size();
                    if (alts.compare(p, q - p, a) == 0) ok = true;
                    p = q + 1;
                }
                break;
            }
            default:
                ok = !a.empty();
            }
            if (!ok) return fail("bad argument \"" + a + "\"; usage: " + spec->usage);
        }
        if ((c.name == "wait" && c.number(0) < 0) ||
            ((c.name == "drag" || c.name == "pinch" || c.name == "twist") && c.number(4) < 0) ||
            (c.name == "drag-node" && c.number(3) < 0))
            return fail("a duration cannot be negative");
        if (c.name == "tap-item" && c.number(1) < 1) return fail("items are numbered from 1");
        commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return commands;
}

} // namespace host
