// The seventeen hair looks of the make-up table and the dress-up wardrobe: look values 1..17, each a style
// in a hair colour with its accessory colour. Both scenes draw the same look for the same value.
#pragma once

#include "content/art/Character.h"

#include <array>
#include <cstdint>

namespace content {

struct HairLook {
    art::HairStyle style;
    uint32_t hair, accessory;
};
// Look values 1..4 are the heroines' own styles (heroine 3, 2, 4, 1 in that order).
inline const std::array<HairLook, 17> kHair = {{
    {art::HairStyle::CurlyPuffs, 0x2a1c1a, 0xf2b73a},
    {art::HairStyle::WavyBob, 0x8b5430, 0x2e8b57},
    {art::HairStyle::SideBraid, 0xd8652e, 0x8ec5f0},
    {art::HairStyle::LongStraight, 0xf6c95e, 0xe2434b},
    {art::HairStyle::LongStraight, 0xf59ab8, 0x7c62c4},
    {art::HairStyle::WavyBob, 0xb9a3e3, 0xe2434b},
    {art::HairStyle::CurlyPuffs, 0xf6c95e, 0xe2434b},
    {art::HairStyle::SideBraid, 0xeae3cf, 0x8ec5f0},
    {art::HairStyle::LongStraight, 0x2a1c1a, 0xf59ab8},
    {art::HairStyle::WavyBob, 0xd8652e, 0x2e8b57},
    {art::HairStyle::CurlyPuffs, 0x8b5430, 0xeaf5ff},
    {art::HairStyle::SideBraid, 0xf6c95e, 0xf59ab8},
    {art::HairStyle::LongStraight, 0x7c62c4, 0xf2b73a},
    {art::HairStyle::WavyBob, 0xf6c95e, 0x2e8b57},
    {art::HairStyle::CurlyPuffs, 0xf59ab8, 0x7c62c4},
    {art::HairStyle::SideBraid, 0x8b5430, 0xe2434b},
    {art::HairStyle::LongStraight, 0xd8652e, 0x2e8b57},
}};

inline art::Heroine hairModel(int look) {
    art::Heroine h = art::heroine(1);
    const HairLook& l = kHair[size_t((look - 1) % 17)];
    h.style = l.style;
    h.hair = art::hex(l.hair);
    h.accessory = art::hex(l.accessory);
    return h;
}

} // namespace content
