// Lets gtest print engine geometry in failure messages instead of raw bytes.
#pragma once

#include "engine/base/Geometry.h"

#include <ostream>

namespace eng {
inline void PrintTo(const Vec2& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{(" << r.origin.x << ", " << r.origin.y << "), " << r.size.width << " x " << r.size.height << "}";
}
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace eng
