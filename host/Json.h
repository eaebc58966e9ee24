// A small JSON value: what the automation driver prints (one object per line) and what tests parse back.
//
// Objects keep their keys in insertion order so output reads in a stable, meaningful order. Numbers are
// doubles printed with up to 6 significant decimals (integers without a fraction), so dumps of the same
// run compare byte for byte. Not a general-purpose library: no streaming, no comments, UTF-8 passed through.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default; // null
    Json(std::nullptr_t) {}
    Json(bool b) : m_value(b) {}
    Json(int v) : m_value(double(v)) {}
    Json(unsigned v) : m_value(double(v)) {}
    Json(long v) : m_value(double(v)) {}
    Json(long long v) : m_value(double(v)) {}
    Json(double v) : m_value(v) {}
    Json(float v) : m_value(double(v)) {}
    Json(const char* s) : m_value(std::string(s)) {}
    Json(std::string s) : m_value(std::move(s)) {}
    Json(Array a) : m_value(std::move(a)) {}
    Json(Object o) : m_value(std::move(o)) {}

    static Json array() { return Json(Array{}); }
    static Json object() { return Json(Object{}); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    bool isNumber() const { return std::holds_alternative<double>(m_value); }
    bool isString() const { return std::holds_alternative<std::string>(m_value); }
    bool isArray() const { return std::holds_alternative<Array>(m_value); }
    bool isObject() const { return std::holds_alternative<Object>(m_value); }

    // Typed reads; a value of another type reads as the fallback.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    const std::string& asString() const;
    const Array& asArray() const;
    const Object& asObject() const;

    // Object member (null when absent or not an object); appends when setting.
    const Json& operator[](const std::string& key) const;
    Json& set(const std::string& key, Json value);
    bool has(const std::string& key) const;
    // Array element (null when out of range) and append.
    const Json& operator[](std::size_t index) const;
    Json& push(Json value);
    std::size_t size() const;

    // Compact, one line.
    std::string dump() const;
    // nullopt when `text` is not one complete JSON value.
    static std::optional<Json> parse(const std::string& text);

    bool operator==(const Json& other) const = default;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> m_value;
};

} // namespace host
