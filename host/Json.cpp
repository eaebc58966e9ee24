/*
 * Reads, holds and writes JSON values. Parsing is a recursive descent over one text with a shared
 * cursor; any failure travels up as an empty optional, so callers get a whole document or nothing.
 * Readers never fail: a wrong type, missing key or index past the end yields a fallback or a
 * shared empty value. Writers turn a value into an object or array when needed, and dump() walks
 * the tree to produce compact text.
 */
#include "host/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

// Accessors that return references point to these when there is nothing to return, so the
// reference stays valid without a temporary.
const Json kNull;
const std::string kEmptyString;
const Json::Array kEmptyArray;
const Json::Object kEmptyObject;

void escape(const std::string& s, std::string& out) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void number(double v, std::string& out) {
    // JSON has no notation for infinity or NaN, so both are written as null and read back as null,
    // not as numbers.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // Whole numbers below 1e15 are written with all their digits and no decimal point: 1234567
    // stays "1234567". In the short format below it would become "1.23457e+06".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v); // no "-0"
        out += buf;
        return;
    }
    char buf[32];
    // Keeps six significant digits, so 0.1234567 is written as "0.123457".
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

// The value of one hex digit, or -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps a reference to the text, not a copy, so the text must outlive the parser. One cursor, `i`,
// is shared by the methods and moves past what they accept. It is not restored after a failure,
// which is why a failed step must end the whole parse.
class Parser {
public:
    explicit Parser(const std::string& t) : s(t) {}
    std::optional<Json> document() {
        auto v = value(0);
        ws();
        // Only white space may follow the value: "1 2" is refused as a whole.
        if (!v || i != s.size()) return std::nullopt;
        return v;
    }

private:
    const std::string& s;
    std::size_t i = 0;

    void ws() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
            ++i;
    }
    bool literal(const char* word) {
        std::size_t n = std::char_traits<char>::length(word);
        // A text shorter than the word compares unequal, so no length check is needed. What
        // follows the word is left to the caller: "nullx" matches here and is refused at the "x".
        if (s.compare(i, n, word) != 0) return false;
        i += n;
        return true;
    }
    // Expects the cursor on the opening quote and leaves it after the closing one. A text that
    // ends inside the string or an escape is a failure.
    std::optional<std::string> string() {
        if (i >= s.size() || s[i] != '"') return std::nullopt;
        ++i;
        std::string out;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) return std::nullopt;
            char e = s[i++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                // Exactly four hex digits: strtoul would take "\u00zz" as 0, and a sign or blanks too.
                if (i + 4 > s.size()) return std::nullopt;
                unsigned cp = 0;
                for (std::size_t k = i; k < i + 4; ++k) {
                    int digit = hexDigit(s[k]);
                    if (digit < 0) return std::nullopt;
                    cp = cp * 16 + unsigned(digit);
                }
                i += 4;
                // Only the BMP; enough for what the driver writes.
                if (cp < 0x80) {
                    out += char(cp);
                } else if (cp < 0x800) {
                    out += char(0xC0 | (cp >> 6));
                    out += char(0x80 | (cp & 0x3F));
                } else {
                    out += char(0xE0 | (cp >> 12));
                    out += char(0x80 | ((cp >> 6) & 0x3F));
                    out += char(0x80 | (cp & 0x3F));
                }
                break;
            }
            default:
                // Covers the quote, backslash and slash, which stand for themselves. Any other
                // escaped character is also kept without its backslash.
                out += e;
            }
        }
        if (i >= s.size()) return std::nullopt;
        ++i;
        return out;
    }
    std::optional<Json> value(int depth) {
        // Bounds the recursion so that deeply nested input fails instead of exhausting the stack.
        // The outermost value has depth 0, and depth 200 is the last one accepted.
        if (depth > 200) return std::nullopt;
        ws();
        if (i >= s.size()) return std::nullopt;
        char c = s[i];
        if (c == '{') {
            ++i;
            Json obj = Json::object();
            ws();
            // The empty object is handled before the loop, which always expects a key. A trailing
            // comma is refused for the same reason: after it, string() finds "}" instead of a
            // quote.
            if (i < s.size() && s[i] == '}') {
                ++i;
                return obj;
            }
            for (;;) {
                ws();
                auto key = string();
                ws();
                if (!key || i >= s.size() || s[i] != ':') return std::nullopt;
                ++i;
                auto v = value(depth + 1);
                if (!v) return std::nullopt;
                // A repeated key replaces the earlier value, so {"a":1,"a":2} holds one entry with
                // 2.
                obj.set(*key, std::move(*v));
                ws();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == '}') {
                    ++i;
                    return obj;
                }
                return std::nullopt;
            }
        }
        if (c == '[') {
            ++i;
            Json arr = Json::array();
            ws();
            if (i < s.size() && s[i] == ']') {
                ++i;
                return arr;
            }
            for (;;) {
                // After a comma another value is required; in "[1,]" the call meets "]" and fails.
                auto v = value(depth + 1);
                if (!v) return std::nullopt;
                arr.push(std::move(*v));
                ws();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == ']') {
                    ++i;
                    return arr;
                }
                return std::nullopt;
            }
        }
        if (c == '"') {
            auto str = string();
            if (!str) return std::nullopt;
            return Json(std::move(*str));
        }
        if (literal("true")) return Json(true);
        if (literal("false")) return Json(false);
        if (literal("null")) return Json();
        // What is left is tried as a number. The terminating NUL of c_str() stops strtod at the
        // end of the text, and `end` tells how far to move the cursor: 3 characters for "1.5]".
        const char* begin = s.c_str() + i;
        char* end = nullptr;
        double d = std::strtod(begin, &end);
        if (end == begin) return std::nullopt;
        i += std::size_t(end - begin);
        return Json(d);
    }
};

} // namespace

// The typed readers do not convert: a string "1" is not a number, and the number 1 is not true.
// The fallback is returned instead.
bool Json::asBool(bool fallback) const {
    auto* b = std::get_if<bool>(&m_value);
    return b ? *b : fallback;
}
double Json::asNumber(double fallback) const {
    auto* d = std::get_if<double>(&m_value);
    return d ? *d : fallback;
}
const std::string& Json::asString() const {
    auto* s = std::get_if<std::string>(&m_value);
    return s ? *s : kEmptyString;
}
const Json::Array& Json::asArray() const {
    auto* a = std::get_if<Array>(&m_value);
    return a ? *a : kEmptyArray;
}
const Json::Object& Json::asObject() const {
    auto* o = std::get_if<Object>(&m_value);
    return o ? *o : kEmptyObject;
}

// Searches linearly in insertion order. A missing key or a value that is no object gives the
// shared null, so lookups can be chained: j["a"]["b"] works even when "a" is absent. Use has() to
// tell a missing key from a stored null.
const Json& Json::operator[](const std::string& key) const {
    for (const auto& [k, v] : asObject())
        if (k == key) return v;
    return kNull;
}

bool Json::has(const std::string& key) const {
    for (const auto& [k, v] : asObject())
        if (k == key) return true;
    return false;
}

// A value of another type is discarded and becomes an object first. An existing key keeps its
// position and gets the new value; a new key goes to the end, which is also the order dump()
// writes.
Json& Json::set(const std::string& key, Json value) {
    if (!isObject()) m_value = Object{};
    auto& obj = std::get<Object>(m_value);
    for (auto& [k, v] : obj)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    obj.emplace_back(key, std::move(value));
    return *this;
}

const Json& Json::operator[](std::size_t index) const {
    const auto& a = asArray();
    return index < a.size() ? a[index] : kNull;
}

// Like set(), this discards a value of another type, here to start an empty array. Returning the
// object allows chained calls.
Json& Json::push(Json value) {
    if (!isArray()) m_value = Array{};
    std::get<Array>(m_value).push_back(std::move(value));
    return *this;
}

// Counts elements or keys; strings, numbers, booleans and null have size 0.
std::size_t Json::size() const {
    if (isArray()) return asArray().size();
    if (isObject()) return asObject().size();
    return 0;
}

std::string Json::dump() const {
    std::string out;
    // One overload for each type the variant holds. Arrays and objects visit their children with
    // the same writer, so nested text is appended to one string in order, for example
    // {"a":[1,null]}.
    struct Writer {
        std::string& out;
        void operator()(std::monostate) { out += "null"; }
        void operator()(bool b) { out += b ? "true" : "false"; }
        void operator()(double d) { number(d, out); }
        void operator()(const std::string& s) { escape(s, out); }
        void operator()(const Array& a) {
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i) out += ',';
                std::visit(*this, a[i].m_value);
            }
            out += ']';
        }
        void operator()(const Object& o) {
            out += '{';
            for (std::size_t i = 0; i < o.size(); ++i) {
                if (i) out += ',';
                escape(o[i].first, out);
                out += ':';
                std::visit(*this, o[i].second.m_value);
            }
            out += '}';
        }
    };
    std::visit(Writer{out}, m_value);
    return out;
}

std::optional<Json> Json::parse(const std::string& text) {
    return Parser(text).document();
}

} // namespace host
