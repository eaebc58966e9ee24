// The Frostella palette: every colour the pictures use, named by role.
//
// Winter holiday at night: snowy blues and lilac for backgrounds, candle yellow for light, holiday red and
// pine green for accents, gold for highlights, and one dark blue ink for every outline.
#pragma once

#include <cstdint>

namespace content::art {

struct Rgb {
    double r, g, b, a = 1.0;
    Rgb withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0, a}, t); }
};

constexpr Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, 1.0};
}

namespace pal {
inline constexpr Rgb ink = hex(0x1f2a5a);       // outlines, text outlines
inline constexpr Rgb night = hex(0x27336e);     // night sky
inline constexpr Rgb nightDeep = hex(0x18204a); // night sky top
inline constexpr Rgb sky = hex(0x8ec5f0);       // day-blue accents
inline constexpr Rgb snow = hex(0xcfe6fa);      // snow in shadow
inline constexpr Rgb ice = hex(0xeaf5ff);       // snow in light
inline constexpr Rgb white = hex(0xffffff);
inline constexpr Rgb lilac = hex(0xb9a3e3);
inline constexpr Rgb lilacLight = hex(0xdcd0f5);
inline constexpr Rgb violet = hex(0x7c62c4);
inline constexpr Rgb candle = hex(0xffd86b); // candle yellow
inline constexpr Rgb candleLight = hex(0xfff1b8);
inline constexpr Rgb red = hex(0xe2434b); // holiday red
inline constexpr Rgb redDark = hex(0xb02e3c);
inline constexpr Rgb pine = hex(0x2e8b57); // pine green
inline constexpr Rgb pineLight = hex(0x6cc38a);
inline constexpr Rgb pineDark = hex(0x1d6140);
inline constexpr Rgb gold = hex(0xf2b73a);
inline constexpr Rgb goldLight = hex(0xffe08a);
inline constexpr Rgb goldDark = hex(0xc98a1b);
inline constexpr Rgb pink = hex(0xf59ab8);
inline constexpr Rgb pinkLight = hex(0xfcd3e1);
inline constexpr Rgb berry = hex(0xc2417a);
inline constexpr Rgb wood = hex(0xa8693d);
inline constexpr Rgb grey = hex(0x9aa6c4);
} // namespace pal

// Outline widths in design points.
namespace line {
inline constexpr double thick = 5.0; // buttons, characters' silhouettes
inline constexpr double normal = 3.5;
inline constexpr double thin = 2.0; // inner details
} // namespace line

} // namespace content::art
