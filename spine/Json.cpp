#include "spine/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace spine {

const JsonValue* JsonValue::get(std::string_view key) const {
    if (m_type != Type::Object) return nullptr;
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key) return &m_items[i];
    return nullptr;
}

float JsonValue::asFloat() const {
    if (m_type != Type::Number) return 0;
    constexpr double maxF = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(m_number, -maxF, maxF));
}

float JsonValue::getFloat(std::string_view key, float fallback) const {
    const JsonValue* v = get(key);
    return v && v->isNumber() ? v->asFloat() : fallback;
}

int JsonValue::getInt(std::string_view key, int fallback) const {
    const JsonValue* v = get(key);
    if (!v || !v->isNumber()) return fallback;
    double d = std::trunc(v->m_number);
    return static_cast<int>(
        std::clamp(d, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

bool JsonValue::getBool(std::string_view key, bool fallback) const {
    const JsonValue* v = get(key);
    return v && v->m_type == Type::Bool ? v->m_bool : fallback;
}

std::string JsonValue::getString(std::string_view key, const std::string& fallback) const {
    const JsonValue* v = get(key);
    return v && v->isString() ? v->m_string : fallback;
}

class JsonParser {
public:
    JsonParser(std::string_view text, JsonError& error) : m_text(text), m_error(error) {}

    JsonValue parseDocument() {
        JsonValue root;
        skipSpace();
        if (!parseValue(root, 0)) return {};
        skipSpace();
        if (m_pos != m_text.size()) return fail("unexpected text after the document"), JsonValue{};
        return root;
    }

private:
    bool fail(const char* message) {
        if (m_error.message.empty()) {
            m_error.message = message;
            m_error.line =
                1 + std::count(m_text.begin(), m_text.begin() + std::min(m_pos, m_text.size()), '\n');
        }
        return false;
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_pos;
    }
    bool literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return fail("unknown literal");
        m_pos += word.size();
        return true;
    }

    bool parseValue(JsonValue& out, int depth) {
        if (atEnd()) return fail("unexpected end of the document");
        switch (peek()) {
        case '{':
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"':
            out.m_type = JsonValue::Type::String;
            return parseString(out.m_string);
        case 't':
            out.m_type = JsonValue::Type::Bool;
            out.m_bool = true;
            return literal("true");
        case 'f':
            out.m_type = JsonValue::Type::Bool;
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return parseNumber(out);
        }
    }

    bool parseObject(JsonValue& out, int depth) {
        if (depth > MAX_JSON_DEPTH) return fail("nesting deeper than 64 levels");
        out.m_type = JsonValue::Type::Object;
        ++m_pos; // '{'
        skipSpace();
        if (peek() == '}') return ++m_pos, true;
        while (true) {
            skipSpace();
            if (peek() != '"') return fail("expected a member name");
            std::string key;
            if (!parseString(key)) return false;
            skipSpace();
            if (peek() != ':') return fail("expected ':'");
            ++m_pos;
            skipSpace();
            out.m_keys.push_back(std::move(key));
            out.m_items.emplace_back();
            if (!parseValue(out.m_items.back(), depth)) return false;
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == '}') return ++m_pos, true;
            return fail("expected ',' or '}'");
        }
    }

    bool parseArray(JsonValue& out, int depth) {
        if (depth > MAX_JSON_DEPTH) return fail("nesting deeper than 64 levels");
        out.m_type = JsonValue::Type::Array;
        ++m_pos; // '['
        skipSpace();
        if (peek() == ']') return ++m_pos, true;
        while (true) {
            skipSpace();
            out.m_items.emplace_back();
            if (!parseValue(out.m_items.back(), depth)) return false;
            skipSpace();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == ']') return ++m_pos, true;
            return fail("expected ',' or ']'");
        }
    }

    bool parseHex4(uint32_t& out) {
        if (m_text.size() - m_pos < 4) return fail("truncated \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_text[m_pos++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= c - '0';
            else if (c >= 'a' && c <= 'f')
                out |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                out |= c - 'A' + 10;
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    static void appendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool parseString(std::string& out) {
        ++m_pos; // opening quote
        while (true) {
            if (atEnd()) return fail("unterminated string");
            char c = m_text[m_pos++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return fail("unterminated string");
            char e = m_text[m_pos++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t cp = 0;
                if (!parseHex4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (m_text.substr(m_pos, 2) != "\\u") return fail("lone surrogate");
                    m_pos += 2;
                    if (!parseHex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail("bad surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return fail("lone surrogate");
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                return fail("bad escape in a string");
            }
        }
    }

    bool parseNumber(JsonValue& out) {
        std::size_t start = m_pos;
        if (peek() == '-') ++m_pos;
        if (!(peek() >= '0' && peek() <= '9')) return fail("unexpected character");
        while (peek() >= '0' && peek() <= '9')
            ++m_pos;
        if (peek() == '.') {
            ++m_pos;
            if (!(peek() >= '0' && peek() <= '9')) return fail("malformed number");
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            if (peek() == '+' || peek() == '-') ++m_pos;
            if (!(peek() >= '0' && peek() <= '9')) return fail("malformed number");
            while (peek() >= '0' && peek() <= '9')
                ++m_pos;
        }
        double value = 0;
        const char* first = m_text.data() + start;
        auto [end, ec] = std::from_chars(first, m_text.data() + m_pos, value);
        if (ec == std::errc::result_out_of_range) {
            // Too large or too small for a double: keep the sign and the magnitude class.
            bool tiny = false;
            for (const char* p = first; p < m_text.data() + m_pos; ++p)
                if ((*p == 'e' || *p == 'E') && p[1] == '-') tiny = true;
            value = tiny ? 0.0 : std::numeric_limits<double>::max();
            if (*first == '-') value = -value;
        } else if (ec != std::errc() || end != m_text.data() + m_pos) {
            return fail("malformed number");
        }
        out.m_type = JsonValue::Type::Number;
        out.m_number = value;
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    JsonError& m_error;
};

JsonValue parseJson(std::string_view text, JsonError& error) {
    error = {};
    JsonParser parser(text, error);
    JsonValue v = parser.parseDocument();
    if (!error.message.empty()) return {};
    return v;
}

} // namespace spine
