#include "engine/base/String.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng {

String* String::create(std::string text) {
    auto* s = new String;
    s->m_text = std::move(text);
    return finishCreate(s, true);
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    return create(std::move(text));
}

int String::intValue() const {
    long v = std::strtol(m_text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(v, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

float String::floatValue() const {
    return static_cast<float>(doubleValue());
}

double String::doubleValue() const {
    return std::strtod(m_text.c_str(), nullptr);
}

bool String::boolValue() const {
    std::string lower = m_text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return !(lower.empty() || lower == "0" || lower == "false" || lower == "no");
}

bool String::isEqual(const Ref* other) const {
    auto* s = dynamic_cast<const String*>(other);
    return s && s->m_text == m_text;
}

} // namespace eng
