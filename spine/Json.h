// A small JSON reader for skeleton files: parses a whole document into a tree of values.
//
// Strict about structure (one value, no trailing garbage, nesting up to 64 levels) and never reads
// past the end of its input. Object members keep their file order; lookups are linear, which suits
// the small objects of skeleton files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spine {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    // The member with this key, or null when this is not an object or has no such member.
    const JsonValue* get(std::string_view key) const;
    // Elements of an array (empty for other types).
    const std::vector<JsonValue>& items() const { return m_items; }
    // Members of an object in file order (empty for other types); keys are in keys().
    const std::vector<std::string>& keys() const { return m_keys; }
    std::size_t size() const { return m_items.size(); }

    // Typed reads of a member with a fallback for a missing member or a value of another type.
    float getFloat(std::string_view key, float fallback) const;
    // Rounds toward zero and clamps to the int range.
    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    std::string getString(std::string_view key, const std::string& fallback) const;

    double number() const { return m_number; }
    bool boolean() const { return m_bool; }
    const std::string& string() const { return m_string; }
    // The value as a float clamped to the float range (0 for non-numbers).
    float asFloat() const;

private:
    friend class JsonParser;
    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<std::string> m_keys; // objects
    std::vector<JsonValue> m_items;  // array elements, or object member values
};

struct JsonError {
    std::string message; // empty when parsing succeeded
    std::size_t line = 0;
};

// Parses `text`; on failure returns a Null value and fills `error`.
JsonValue parseJson(std::string_view text, JsonError& error);

inline constexpr int MAX_JSON_DEPTH = 64;

} // namespace spine
