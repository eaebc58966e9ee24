// XML property lists (sprite sheets, particle descriptions, node descriptions) as a small value tree.
//
// Reads the XML form only (no binary plists) with pugixml: dict, array, string, integer, real,
// true/false, data (base64) and date (kept as its text). Dictionaries keep their keys in document
// order, which node descriptions rely on. Scalars keep their text, so a value can be read as text and
// as a number or a bool. Malformed XML, a missing root value or nesting deeper than 64 levels gives
// nullopt and a log line; an odd element inside a valid document is skipped with a log line.
// No entity expansion beyond the XML built-ins.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool, Data, Date };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict() { return PlistValue(Type::Dict); }
    static PlistValue makeArray() { return PlistValue(Type::Array); }
    // `type` is String, Integer, Real or Date; the text is kept as written.
    static PlistValue makeScalar(Type type, std::string text);
    static PlistValue makeBool(bool value);
    static PlistValue makeData(std::vector<uint8_t> bytes);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }

    // Dictionary lookup; null when this is not a dictionary or has no such key.
    const PlistValue* find(std::string_view key) const;
    // Dictionary or array member; a shared null value when missing, so lookups can be chained.
    const PlistValue& operator[](std::string_view key) const;
    const PlistValue& operator[](std::size_t index) const;
    // Dictionary entries in document order (empty for other types).
    const std::vector<Entry>& entries() const { return m_entries; }
    // Array items (empty for other types).
    const std::vector<PlistValue>& items() const { return m_items; }
    // Number of entries or items.
    std::size_t size() const { return m_type == Type::Dict ? m_entries.size() : m_items.size(); }

    // Text of a string, integer, real or date; "true"/"false" for a bool; `defaultValue` otherwise.
    std::string asString(const std::string& defaultValue = "") const;
    // Integer, real, bool, or a string holding a number; `defaultValue` otherwise or out of range.
    double asDouble(double defaultValue = 0) const;
    float asFloat(float defaultValue = 0) const;
    // As asDouble, truncated toward zero.
    int asInt(int defaultValue = 0) const;
    // A bool; a number (non-zero is true); a string "true"/"yes"/"false"/"no" (any case) or a number.
    bool asBool(bool defaultValue = false) const;
    // Decoded bytes of a data value (empty otherwise).
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

    // Building (used by the reader). Adding an existing key replaces its value in place.
    void set(std::string key, PlistValue value);
    void append(PlistValue value);

private:
    explicit PlistValue(Type type) : m_type(type) {}

    Type m_type = Type::Null;
    std::string m_text;
    std::vector<Entry> m_entries;
    std::vector<PlistValue> m_items;
    std::vector<uint8_t> m_bytes;
};

namespace plist {

constexpr int kMaxDepth = 64;

// Parses a whole document (its root `plist` element, or a bare value element).
std::optional<PlistValue> parse(std::string_view xml);
// Reads and parses a file (a content name or full path, resolved by FileUtils).
std::optional<PlistValue> load(const std::string& path);

// The string forms used by sprite sheets and node descriptions: "{x,y}", "{w,h}", "{{x,y},{w,h}}".
// Spaces are allowed around numbers; anything else gives nullopt.
std::optional<Vec2> parsePoint(std::string_view text);
std::optional<Size> parseSize(std::string_view text);
std::optional<Rect> parseRect(std::string_view text);

// Standard base64 (whitespace ignored, padding optional); nullopt on any other character.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

} // namespace plist

} // namespace eng
