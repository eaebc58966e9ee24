#include "content/writers/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace content {

Json Json::array() {
    Json j;
    j.m_type = Type::Array;
    return j;
}

Json Json::object() {
    Json j;
    j.m_type = Type::Object;
    return j;
}

Json& Json::set(const std::string& key, Json value) {
    for (auto& [k, v] : m_members)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    m_members.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::push(Json value) {
    m_items.push_back(std::move(value));
    return m_items.back();
}

const Json* Json::find(const std::string& key) const {
    for (const auto& [k, v] : m_members)
        if (k == key) return &v;
    return nullptr;
}

Json* Json::find(const std::string& key) {
    for (auto& [k, v] : m_members)
        if (k == key) return &v;
    return nullptr;
}

size_t Json::size() const {
    return m_type == Type::Array ? m_items.size() : m_members.size();
}

std::string formatNumber(double v) {
    if (!std::isfinite(v)) return "0";
    double r = std::round(v);
    if (std::fabs(v - r) < 1e-9 && std::fabs(r) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

namespace {
void quote(std::string& out, const std::string& s) {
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
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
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

void newline(std::string& out, int indent, int depth) {
    if (indent < 0) return;
    out += '\n';
    out.append(size_t(indent * depth), ' ');
}
} // namespace

void Json::dumpTo(std::string& out, int indent, int depth) const {
    switch (m_type) {
    case Type::Null:
        out += "null";
        break;
    case Type::Bool:
        out += m_bool ? "true" : "false";
        break;
    case Type::Number:
        out += formatNumber(m_number);
        break;
    case Type::String:
        quote(out, m_string);
        break;
    case Type::Array:
        if (m_items.empty()) {
            out += "[]";
            break;
        }
        out += '[';
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (i) out += ',';
            newline(out, indent, depth + 1);
            m_items[i].dumpTo(out, indent, depth + 1);
        }
        newline(out, indent, depth);
        out += ']';
        break;
    case Type::Object:
        if (m_members.empty()) {
            out += "{}";
            break;
        }
        out += '{';
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (i) out += ',';
            newline(out, indent, depth + 1);
            quote(out, m_members[i].first);
            out += indent < 0 ? ":" : ": ";
            m_members[i].second.dumpTo(out, indent, depth + 1);
        }
        newline(out, indent, depth);
        out += '}';
        break;
    }
}

std::string Json::dump(int indent) const {
    std::string out;
    dumpTo(out, indent, 0);
    if (indent >= 0) out += '\n';
    return out;
}

namespace {

// The value of one hex digit, or -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(const std::string& t) : m_t(t) {}

    std::optional<Json> document() {
        std::optional<Json> v = value(0);
        skip();
        if (!v || m_i != m_t.size()) return std::nullopt;
        return v;
    }

private:
    void skip() {
        while (m_i < m_t.size() &&
               (m_t[m_i] == ' ' || m_t[m_i] == '\n' || m_t[m_i] == '\r' || m_t[m_i] == '\t'))
            ++m_i;
    }
    bool literal(const char* word) {
        size_t n = std::char_traits<char>::length(word);
        if (m_t.compare(m_i, n, word) != 0) return false;
        m_i += n;
        return true;
    }

    std::optional<std::string> str() {
        if (m_i >= m_t.size() || m_t[m_i] != '"') return std::nullopt;
        ++m_i;
        std::string s;
        while (m_i < m_t.size()) {
            char c = m_t[m_i++];
            if (c == '"') return s;
            if (c != '\\') {
                s += c;
                continue;
            }
            if (m_i >= m_t.size()) return std::nullopt;
            char e = m_t[m_i++];
            switch (e) {
            case '"':
                s += '"';
                break;
            case '\\':
                s += '\\';
                break;
            case '/':
                s += '/';
                break;
            case 'b':
                s += '\b';
                break;
            case 'f':
                s += '\f';
                break;
            case 'n':
                s += '\n';
                break;
            case 'r':
                s += '\r';
                break;
            case 't':
                s += '\t';
                break;
            case 'u': {
                // Exactly four hex digits: strtoul would take "\u00zz" as 0, and a sign or blanks too.
                if (m_i + 4 > m_t.size()) return std::nullopt;
                unsigned code = 0;
                for (std::size_t k = m_i; k < m_i + 4; ++k) {
                    int digit = hexDigit(m_t[k]);
                    if (digit < 0) return std::nullopt;
                    code = code * 16 + unsigned(digit);
                }
                m_i += 4;
                // UTF-8 encode (surrogate pairs are not needed by our documents)
                if (code < 0x80) {
                    s += char(code);
                } else if (code < 0x800) {
                    s += char(0xc0 | (code >> 6));
                    s += char(0x80 | (code & 0x3f));
                } else {
                    s += char(0xe0 | (code >> 12));
                    s += char(0x80 | ((code >> 6) & 0x3f));
                    s += char(0x80 | (code & 0x3f));
                }
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<Json> value(int depth) {
        if (depth > 200) return std::nullopt;
        skip();
        if (m_i >= m_t.size()) return std::nullopt;
        char c = m_t[m_i];
        if (c == '{') {
            ++m_i;
            Json obj = Json::object();
            skip();
            if (m_i < m_t.size() && m_t[m_i] == '}') {
                ++m_i;
                return obj;
            }
            while (true) {
                skip();
                std::optional<std::string> key = str();
                if (!key) return std::nullopt;
                skip();
                if (m_i >= m_t.size() || m_t[m_i] != ':') return std::nullopt;
                ++m_i;
                std::optional<Json> v = value(depth + 1);
                if (!v) return std::nullopt;
                if (!obj.find(*key)) obj.set(*key, std::move(*v)); // first occurrence wins
                skip();
                if (m_i < m_t.size() && m_t[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_t.size() && m_t[m_i] == '}') {
                    ++m_i;
                    return obj;
                }
                return std::nullopt;
            }
        }
        if (c == '[') {
            ++m_i;
            Json arr = Json::array();
            skip();
            if (m_i < m_t.size() && m_t[m_i] == ']') {
                ++m_i;
                return arr;
            }
            while (true) {
                std::optional<Json> v = value(depth + 1);
                if (!v) return std::nullopt;
                arr.push(std::move(*v));
                skip();
                if (m_i < m_t.size() && m_t[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_t.size() && m_t[m_i] == ']') {
                    ++m_i;
                    return arr;
                }
                return std::nullopt;
            }
        }
        if (c == '"') {
            std::optional<std::string> s = str();
            if (!s) return std::nullopt;
            return Json(std::move(*s));
        }
        if (literal("true")) return Json(true);
        if (literal("false")) return Json(false);
        if (literal("null")) return Json();
        const char* begin = m_t.c_str() + m_i;
        char* end = nullptr;
        double d = std::strtod(begin, &end);
        if (end == begin) return std::nullopt;
        m_i += size_t(end - begin);
        return Json(d);
    }

    const std::string& m_t;
    size_t m_i = 0;
};

} // namespace

std::optional<Json> Json::parse(const std::string& text) {
    return Parser(text).document();
}

} // namespace content
