// A small JSON value: built by the writers, printed deterministically, and parsed back by the tests.
//
// Objects keep their insertion order so documents diff cleanly. Numbers print as integers when whole,
// otherwise with at most four decimals. The parser accepts standard JSON (no comments) and returns
// nothing on any error.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace content {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(bool b) : m_type(Type::Bool), m_bool(b) {}
    Json(int n) : m_type(Type::Number), m_number(n) {}
    Json(double n) : m_type(Type::Number), m_number(n) {}
    Json(const char* s) : m_type(Type::String), m_string(s) {}
    Json(std::string s) : m_type(Type::String), m_string(std::move(s)) {}

    static Json array();
    static Json object();

    Type type() const { return m_type; }
    bool isObject() const { return m_type == Type::Object; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isBool() const { return m_type == Type::Bool; }

    // Objects: sets or replaces `key`; returns *this for chaining.
    Json& set(const std::string& key, Json value);
    // Arrays: appends; returns the appended element.
    Json& push(Json value);

    const Json* find(const std::string& key) const; // objects only; null when absent
    Json* find(const std::string& key);
    size_t size() const; // array elements or object members
    const Json& at(size_t i) const { return m_items[i]; }
    const std::vector<std::pair<std::string, Json>>& members() const { return m_members; }
    const std::vector<Json>& items() const { return m_items; }

    double number() const { return m_number; }
    bool boolean() const { return m_bool; }
    const std::string& string() const { return m_string; }

    // Printed with two-space indentation (indent < 0: compact, one line).
    std::string dump(int indent = 2) const;
    static std::optional<Json> parse(const std::string& text);

private:
    void dumpTo(std::string& out, int indent, int depth) const;

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<Json> m_items;
    std::vector<std::pair<std::string, Json>> m_members;
};

std::string formatNumber(double v); // the JSON/plist spelling of a number

} // namespace content
