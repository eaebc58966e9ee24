// A string as an object, for payloads passed where a Ref is expected (notifications, arrays).
#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace eng {

class String : public Ref {
public:
    // Autoreleased.
    static String* create(std::string text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return m_text; }
    const char* getCString() const { return m_text.c_str(); }
    std::size_t length() const { return m_text.size(); }
    void setString(std::string text) { m_text = std::move(text); }

    // The leading number of the text; 0 when there is none (never throws).
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0", "false" and "no" (any case), true otherwise.
    bool boolValue() const;
    bool isEqual(const Ref* other) const;

private:
    String() = default;
    std::string m_text;
};

} // namespace eng
