// The shopping-list game ("Json/game003.json"): the shop's 16 goods and their shadows, the shopping list
// with its six entries and strike lines, the hearts (inside the games' shared status bar, see
// MiniGameNames.h) and the pictures the game shows on a wrong tap. A goods picture with its first "goods"
// replaced by "list" is the list picture of the same goods, and a list picture's base name is its number in
// three digits.
#pragma once

#include "content/names/Numbered.h"

namespace content::names::game003 {

inline constexpr const char* kLayout = "Json/game003.json";
inline constexpr int kGoods = 16;     // in the shop
inline constexpr int kListLength = 6; // on the shopping list
inline constexpr int kHearts = 5;

// "goods001": a goods on the shelves (clickable); "goods001_s" its shadow.
inline std::string goods(int n) {
    return numbered("goods", n);
}
inline std::string goodsShadow(int n) {
    return numbered("goods", n, "_s");
}
// "games/game003/goods/001.png" and the same goods on the list, "games/game003/list/001.png".
inline std::string goodsPicture(int n) {
    return numbered("games/game003/goods/", n, ".png");
}
inline std::string listPicture(int n) {
    return numbered("games/game003/list/", n, ".png");
}
// "list001": entry k of the shopping list; "line001" its strike line.
inline std::string listEntry(int k) {
    return numbered("list", k);
}
inline std::string strikeLine(int k) {
    return numbered("line", k);
}
// "heart001": one of the five hearts, children of the status bar.
inline std::string heart(int k) {
    return numbered("heart", k);
}

inline constexpr const char* kShopList = "shopList";       // the paper with the entries
inline constexpr const char* kShopListPos = "shopListPos"; // where the list comes to rest

inline constexpr const char* kTouchWrong = "games/game003/touchWrong.png";
inline constexpr const char* kFive = "games/game003/five.png";

} // namespace content::names::game003
