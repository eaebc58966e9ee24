#include "engine/platform/Plist.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace eng {

namespace {

constexpr const char* kCategory = "Plist";

std::string_view trim(std::string_view s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Locale-independent number parsing of the whole (trimmed) text; from_chars rejects a leading '+'.
std::optional<double> parseDouble(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// All character data of an element (text and CDATA pieces joined), ignoring comments.
std::string elementText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

struct Reader {
    bool tooDeep = false;

    PlistValue read(const pugi::xml_node& node, int depth) {
        if (depth > plist::kMaxDepth) {
            tooDeep = true;
            return {};
        }
        std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth);
        if (name == "array") {
            PlistValue array = PlistValue::makeArray();
            for (pugi::xml_node child = node.first_child(); child && !tooDeep; child = child.next_sibling())
                if (child.type() == pugi::node_element) array.append(read(child, depth + 1));
            return array;
        }
        if (name == "string") return PlistValue::makeScalar(PlistValue::Type::String, elementText(node));
        if (name == "date") return PlistValue::makeScalar(PlistValue::Type::Date, elementText(node));
        if (name == "integer" || name == "real") {
            std::string text(trim(elementText(node)));
            if (!parseDouble(text))
                ENG_LOG_DEBUG(kCategory, "<%s> holds '%s', not a number", node.name(), text.c_str());
            return PlistValue::makeScalar(
                name == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real, std::move(text));
        }
        if (name == "true") return PlistValue::makeBool(true);
        if (name == "false") return PlistValue::makeBool(false);
        if (name == "data") {
            auto bytes = plist::decodeBase64(elementText(node));
            if (!bytes) ENG_LOG_WARN(kCategory, "<data> is not valid base64; read as empty");
            return PlistValue::makeData(bytes ? std::move(*bytes) : std::vector<uint8_t>{});
        }
        ENG_LOG_WARN(kCategory, "unknown element <%s> read as nothing", node.name());
        return {};
    }

    PlistValue readDict(const pugi::xml_node& node, int depth) {
        PlistValue dict = PlistValue::makeDict();
        std::unordered_map<std::string, std::size_t> seen; // keeps large dictionaries linear to read
        std::vector<PlistValue::Entry> entries;
        std::optional<std::string> key;
        for (pugi::xml_node child = node.first_child(); child && !tooDeep; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) == "key") {
                if (key) ENG_LOG_WARN(kCategory, "key '%s' has no value; skipped", key->c_str());
                key = elementText(child);
                continue;
            }
            if (!key) {
                ENG_LOG_WARN(kCategory, "<%s> in a dict without a key; skipped", child.name());
                continue;
            }
            PlistValue value = read(child, depth + 1);
            if (auto it = seen.find(*key); it != seen.end()) {
                ENG_LOG_DEBUG(kCategory, "key '%s' appears twice; the later value wins", key->c_str());
                entries[it->second].second = std::move(value);
            } else {
                seen.emplace(*key, entries.size());
                entries.emplace_back(std::move(*key), std::move(value));
            }
            key.reset();
        }
        if (key) ENG_LOG_WARN(kCategory, "key '%s' has no value; skipped", key->c_str());
        for (auto& [k, v] : entries)
            dict.set(std::move(k), std::move(v)); // keys are unique here
        return dict;
    }
};

// Splits "{a,b}" into a and b (which may themselves be braced groups); exactly one top-level comma.
std::optional<std::pair<std::string_view, std::string_view>> splitPair(std::string_view text) {
    text = trim(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    int level = 0;
    std::size_t comma = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') ++level;
        if (text[i] == '}' && --level < 0) return std::nullopt;
        if (text[i] == ',' && level == 0) {
            if (comma != std::string_view::npos) return std::nullopt;
            comma = i;
        }
    }
    if (level != 0 || comma == std::string_view::npos) return std::nullopt;
    return std::make_pair(text.substr(0, comma), text.substr(comma + 1));
}

std::optional<std::pair<float, float>> parseTwoNumbers(std::string_view text) {
    auto parts = splitPair(text);
    if (!parts) return std::nullopt;
    auto a = parseDouble(parts->first), b = parseDouble(parts->second);
    if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b)) return std::nullopt;
    return std::make_pair(float(*a), float(*b));
}

} // namespace

// ---- PlistValue ----

PlistValue PlistValue::makeScalar(Type type, std::string text) {
    PlistValue v(type);
    v.m_text = std::move(text);
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    return makeScalar(Type::Bool, value ? "true" : "false");
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v(Type::Data);
    v.m_bytes = std::move(bytes);
    return v;
}

const PlistValue* PlistValue::find(std::string_view key) const {
    for (const auto& [k, v] : m_entries)
        if (k == key) return &v;
    return nullptr;
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
    static const PlistValue null;
    const PlistValue* v = find(key);
    return v ? *v : null;
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
    static const PlistValue null;
    return index < m_items.size() ? m_items[index] : null;
}

std::string PlistValue::asString(const std::string& defaultValue) const {
    switch (m_type) {
    case Type::String:
    case Type::Integer:
    case Type::Real:
    case Type::Date:
    case Type::Bool:
        return m_text;
    default:
        return defaultValue;
    }
}

double PlistValue::asDouble(double defaultValue) const {
    switch (m_type) {
    case Type::Bool:
        return m_text == "true" ? 1 : 0;
    case Type::Integer:
    case Type::Real:
    case Type::String:
        return parseDouble(m_text).value_or(defaultValue);
    default:
        return defaultValue;
    }
}

float PlistValue::asFloat(float defaultValue) const {
    double v = asDouble(std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(v)) return defaultValue;
    if (std::fabs(v) > std::numeric_limits<float>::max()) return defaultValue;
    return float(v);
}

int PlistValue::asInt(int defaultValue) const {
    double v = asDouble(std::numeric_limits<double>::quiet_NaN());
    if (!(v > double(std::numeric_limits<int>::min()) - 1 && v < double(std::numeric_limits<int>::max()) + 1))
        return defaultValue; // also NaN
    return int(v);
}

bool PlistValue::asBool(bool defaultValue) const {
    if (m_type == Type::Bool) return m_text == "true";
    if (m_type == Type::String) {
        std::string_view t = trim(m_text);
        if (equalsIgnoringCase(t, "true") || equalsIgnoringCase(t, "yes")) return true;
        if (equalsIgnoringCase(t, "false") || equalsIgnoringCase(t, "no")) return false;
    }
    double v = asDouble(std::numeric_limits<double>::quiet_NaN());
    return std::isnan(v) ? defaultValue : v != 0;
}

void PlistValue::set(std::string key, PlistValue value) {
    if (m_type != Type::Dict) return;
    for (auto& [k, v] : m_entries)
        if (k == key) {
            v = std::move(value);
            return;
        }
    m_entries.emplace_back(std::move(key), std::move(value));
}

void PlistValue::append(PlistValue value) {
    if (m_type == Type::Array) m_items.push_back(std::move(value));
}

// ---- Reading ----

namespace plist {

std::optional<PlistValue> parse(std::string_view xml) {
    pugi::xml_document doc;
    // No DOCTYPE processing: pugixml skips the plist DTD line and expands only the built-in entities.
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!result) {
        ENG_LOG_WARN(kCategory, "malformed XML at byte %lld: %s", (long long)result.offset,
                     result.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (root && std::string_view(root.name()) == "plist") {
        pugi::xml_node value = root.first_child();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        root = value;
    }
    if (!root) {
        ENG_LOG_WARN(kCategory, "property list without a value");
        return std::nullopt;
    }
    Reader reader;
    PlistValue value = reader.read(root, 1);
    if (reader.tooDeep) {
        ENG_LOG_WARN(kCategory, "property list nested deeper than %d levels refused", kMaxDepth);
        return std::nullopt;
    }
    return value;
}

std::optional<PlistValue> load(const std::string& path) {
    auto text = FileUtils::instance().getData(path);
    if (!text) {
        ENG_LOG_WARN(kCategory, "cannot read property list %s", path.c_str());
        return std::nullopt;
    }
    auto value = parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!value) ENG_LOG_WARN(kCategory, "property list %s refused", path.c_str());
    return value;
}

std::optional<Vec2> parsePoint(std::string_view text) {
    auto numbers = parseTwoNumbers(text);
    if (!numbers) return std::nullopt;
    return Vec2(numbers->first, numbers->second);
}

std::optional<Size> parseSize(std::string_view text) {
    auto numbers = parseTwoNumbers(text);
    if (!numbers) return std::nullopt;
    return Size(numbers->first, numbers->second);
}

std::optional<Rect> parseRect(std::string_view text) {
    auto parts = splitPair(text);
    if (!parts) return std::nullopt;
    auto origin = parsePoint(parts->first);
    auto size = parseSize(parts->second);
    if (!origin || !size) return std::nullopt;
    return Rect(*origin, *size);
}

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        else
            return std::nullopt;
        if (padding) return std::nullopt; // data after the padding
        buffer = (buffer << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(buffer >> bits));
        }
    }
    return out;
}

} // namespace plist

} // namespace eng
