// File format (text, one record a line, every field percent-escaped so it holds no space or newline):
//   frostella-settings 1
//   <type letter> <key> <value>        one line per key, sorted by key
//   end <number of records> <FNV-1a hash of every line before this one, hex>
// The closing line makes a cut or damaged file detectable; atomic replacement makes one unlikely.
#include "engine/platform/Settings.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace eng {

namespace {

constexpr const char* kCategory = "Settings";
constexpr const char* kHeader = "frostella-settings 1";
// Damaged files kept aside at most; older ones are deleted.
constexpr int kKeptCopies = 5;

std::string escape(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7f && c != '%') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out.empty() ? "%" : out; // a lone "%" stands for the empty string, so no field is blank
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescape(std::string_view field, std::string& out) {
    out.clear();
    if (field == "%") return true;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        if (i + 2 >= field.size()) return false;
        int hi = hexDigit(field[i + 1]), lo = hexDigit(field[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

uint64_t fnv1a(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string floatText(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : "0";
}

bool validValue(Settings::Type type, const std::string& text) {
    switch (type) {
    case Settings::Type::Bool:
        return text == "0" || text == "1";
    case Settings::Type::Integer: {
        int v;
        return parseNumber(text, v);
    }
    case Settings::Type::Float: {
        float v;
        return parseNumber(text, v);
    }
    case Settings::Type::String:
        return true;
    }
    return false;
}

// Moves a damaged file to "<file>.corrupt", shifting the copies kept before to ".corrupt.1", ".corrupt.2"...
// so a second damage does not overwrite the first; the oldest beyond kKeptCopies is deleted. A kill in
// the middle leaves a gap in the numbers, never a lost copy. Returns the new name, "" when it failed.
std::string keepAside(const std::string& path) {
    const std::string first = path + ".corrupt";
    auto copy = [&](int n) { return n == 0 ? first : first + "." + std::to_string(n); };
    std::error_code ec;
    std::filesystem::remove_all(copy(kKeptCopies - 1), ec);
    for (int n = kKeptCopies - 2; n >= 0; --n)
        if (std::filesystem::symlink_status(copy(n), ec).type() != std::filesystem::file_type::not_found)
            std::rename(copy(n).c_str(), copy(n + 1).c_str());
    return std::rename(path.c_str(), first.c_str()) == 0 ? first : std::string();
}

} // namespace

Settings& Settings::instance() {
    // FileUtils and the log are set up before the store, so they outlive its flush at exit.
    static Settings settings(FileUtils::instance().writablePath() + "settings.dat");
    return settings;
}

Settings::Settings(std::string fullPath, bool flushOnDestroy)
    : m_path(std::move(fullPath)), m_flushOnDestroy(flushOnDestroy) {
    load();
}

Settings::~Settings() {
    if (m_flushOnDestroy) flush();
}

std::string Settings::serialise(const std::map<std::string, Value>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        body += char(value.type);
        body += ' ';
        body += escape(key);
        body += ' ';
        body += escape(value.text);
        body += '\n';
    }
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %016llx\n", values.size(), (unsigned long long)fnv1a(body));
    return body + end;
}

bool Settings::parse(const std::string& text, std::map<std::string, Value>& out) {
    std::map<std::string, Value> values;
    std::size_t pos = 0;
    bool sawHeader = false;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) return false; // every line, the last included, ends with a newline
        std::string_view line(text.data() + pos, eol - pos);
        if (!sawHeader) {
            if (line != kHeader) return false;
            sawHeader = true;
        } else if (line.starts_with("end ")) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "end %zu %016llx", values.size(),
                          (unsigned long long)fnv1a(std::string_view(text.data(), pos)));
            if (line != expected || eol + 1 != text.size()) return false;
            out = std::move(values);
            return true;
        } else {
            // "<t> <key> <value>"
            if (line.size() < 5 || line[1] != ' ') return false;
            std::size_t space = line.find(' ', 2);
            if (space == std::string_view::npos || line.find(' ', space + 1) != std::string_view::npos)
                return false;
            Value value{Type(line[0]), {}};
            std::string key;
            if (!unescape(line.substr(2, space - 2), key) || !unescape(line.substr(space + 1), value.text))
                return false;
            if (!validValue(value.type, value.text) ||
                !values.emplace(std::move(key), std::move(value)).second)
                return false;
        }
        pos = eol + 1;
    }
    return false; // no closing line: the file was cut
}

void Settings::load() {
    FileUtils::removeStaleTemporaries(m_path);
    auto bytes = FileUtils::readFullPath(m_path);
    if (!bytes) {
        struct stat st;
        if (::stat(m_path.c_str(), &st) != 0 && errno == ENOENT) {
            ENG_LOG_DEBUG(kCategory, "no settings yet at %s", m_path.c_str());
            return;
        }
    } else if (parse(std::string(bytes->begin(), bytes->end()), m_values)) {
        ENG_LOG_DEBUG(kCategory, "%zu values from %s", m_values.size(), m_path.c_str());
        return;
    }
    // Keep the damaged or unreadable file for inspection instead of overwriting it at the next flush.
    const std::string aside = keepAside(m_path);
    if (!aside.empty())
        ENG_LOG_WARN(kCategory, "settings file %s is damaged or unreadable; using defaults, kept as %s",
                     m_path.c_str(), aside.c_str());
    else
        ENG_LOG_WARN(kCategory, "settings file %s is damaged or unreadable and cannot be moved aside (%s)",
                     m_path.c_str(), std::strerror(errno));
    m_values.clear();
}

const Settings::Value* Settings::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (v->type == Type::Bool) return v->text == "1";
    float number;
    if (v->type != Type::String && parseNumber(v->text, number)) return number != 0;
    return defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    int number;
    if (parseNumber(v->text, number)) return number; // bools are stored as 0 and 1
    float real;
    if (parseNumber(v->text, real) && std::isfinite(real) && std::fabs(real) < 2147483520.f) return int(real);
    return defaultValue;
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = find(key);
    float number;
    return v && parseNumber(v->text, number) ? number : defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* v = find(key);
    return v && v->type == Type::String ? v->text : defaultValue;
}

void Settings::set(const std::string& key, Type type, std::string text) {
    Value value{type, std::move(text)};
    auto [it, inserted] = m_values.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    m_dirty = true;
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    set(key, Type::Bool, value ? "1" : "0");
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    set(key, Type::Integer, std::to_string(value));
}

void Settings::setFloatForKey(const std::string& key, float value) {
    set(key, Type::Float, floatText(value));
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Type::String, value);
}

bool Settings::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

void Settings::removeKey(const std::string& key) {
    if (m_values.erase(key)) m_dirty = true;
}

bool Settings::flush() {
    if (!m_dirty) return true;
    const std::string text = serialise(m_values);
    if (!FileUtils::writeFileAtomically(m_path, text.data(), text.size())) {
        ENG_LOG_WARN(kCategory, "settings not saved to %s; they stay in memory", m_path.c_str());
        return false;
    }
    m_dirty = false;
    return true;
}

} // namespace eng
