// Files and node names of the placing game ("Json/game001.json"): three shop pictures with empty
// places, the icons of the goods that wait in the strip at the bottom, the strip's frame and buttons.
#pragma once

#include "content/names/Numbered.h"

#include <string>

namespace content::names::game001 {

inline constexpr const char* kLayout = "Json/game001.json";
inline constexpr int kPictures = 3;
inline constexpr int kGoodsPerPicture = 8;
// "goods_002": a picture; the game keeps one of the three.
inline std::string picture(int n) {
    return numbered("goods_", n);
}
// Goods keys are exactly seven characters; the part after the first "_" names the icon. The pictures'
// numbers run on (picture 2 holds 009 .. 016) so that every icon is distinct.
inline std::string goods(int pictureNumber, int index) {
    static const char* prefixes[kPictures] = {"toy_", "orn_", "cak_"};
    return numbered(prefixes[(pictureNumber - 1) % kPictures],
                    (pictureNumber - 1) * kGoodsPerPicture + index);
}
inline std::string guide(const std::string& goodsKey) {
    return goodsKey + "_s";
} // the goods' empty place
inline constexpr const char* kIconFolder = "games/game001/icon/";
inline std::string iconOf(const std::string& goodsKey) {
    const std::size_t cut = goodsKey.find('_');
    return std::string(kIconFolder) + (cut == std::string::npos ? goodsKey : goodsKey.substr(cut + 1)) +
           ".png";
}
inline constexpr const char* kIconGroup = "icon";    // removed by the game
inline constexpr const char* kIconSize = "icon_001"; // its size is the icon size
inline constexpr const char* kFrameBottom = "frame_001";
inline constexpr const char* kFrameTop = "frame_002";
inline constexpr const char* kLeft = "button_left";
inline constexpr const char* kRight = "button_right";
inline constexpr const char* kSucceed = "particles/game001succeed.plist";
inline constexpr double kLayoutWidth = 768, kLayoutHeight = 1363;

// Effects of this game (keys are the base names).
inline constexpr const char* kPlacedSound = "sound/sound_game_001_001.mp3";
inline constexpr const char* kBackSound = "sound/sound_game_001_002.mp3";

} // namespace content::names::game001
