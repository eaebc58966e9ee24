// Files and node names of the two decorating scenes: the house ("Json/house.json") and the holiday tree
// ("Json/tree.json"), their category tables, part pictures, flicker overlays, thumbnails and bar icons,
// and the frame pictures both scenes share.
#pragma once

#include "content/names/Numbered.h"

#include <string>

namespace content::names::decor {

// The frame shared by both scenes.
inline constexpr const char* kBottomBar = "base/bottomBar.png";
inline constexpr const char* kSideBar = "base/sideBar.png";
inline constexpr const char* kToggleShow = "dressUp/frame002.png"; // bars hidden: tap to show them
inline constexpr const char* kToggleHide = "dressUp/frame003.png"; // bars shown: tap to hide them
inline constexpr const char* kSparkles = "particles/dress.plist";

} // namespace content::names::decor

namespace content::names::house {

inline constexpr const char* kLayout = "Json/house.json";
inline constexpr const char* kBg = "bg";
inline constexpr const char* kWall = "wall_001"; // the wall sprite, also the container of every part
inline constexpr int kCategories = 8;

struct Category {
    const char* key;     // "roof"
    const char* folder;  // "house/01-roof/"
    const char* partDir; // "house/01-roof/01-roof/"
    int items;           // thumbnails and parts 001 .. items
    int itemHeight;      // side-list cell height, design points
    int parts;           // pictures per item: NNN_001.png (and NNN_002.png)
};
inline const Category& category(int index) {
    static const Category table[kCategories] = {
        {"roof", "house/01-roof/", "house/01-roof/01-roof/", 6, 160, 2},
        {"wall", "house/02-wall/", "house/02-wall/02-wall/", 6, 130, 1},
        {"door", "house/03-door/", "house/03-door/03-door/", 6, 130, 2},
        {"windows", "house/04-windows/", "house/04-windows/04-windows/", 6, 120, 2},
        {"fence", "house/05-fence/", "house/05-fence/05-fence/", 6, 120, 2},
        {"decorations", "house/06-decorations/", "house/06-decorations/06-decorations/", 7, 130, 2},
        {"lights", "house/07-lights/", "house/07-lights/07-lights/", 7, 100, 2},
        {"outdoors", "house/08-outdoors/", "house/08-outdoors/08-outdoors/", 7, 110, 1},
    };
    return table[(index % kCategories + kCategories) % kCategories];
}
// "roof_001", "roof_002": the placeholders of a category's parts (the wall has none: it is "wall_001").
inline std::string placeholder(int index, int part) {
    return numbered(std::string(category(index).key) + "_", part);
}
// "house/01-roof/thumb/003.png"
inline std::string thumbnail(int index, int n) {
    return numbered(std::string(category(index).folder) + "thumb/", n, ".png");
}
// "house/01-roof/01-roof/003_002.png"
inline std::string partPicture(int index, int n, int part) {
    return numbered(numbered(category(index).partDir, n, "_"), part, ".png");
}
// "house/10-button/003.png": the category bar buttons.
inline std::string barIcon(int index) {
    return numbered("house/10-button/", index + 1, ".png");
}
inline constexpr const char* kFlickerDir = "house/07-lights/flicker/";
// "house/07-lights/flicker/003_001.png" (part >= 1), or "house/07-lights/flicker/003.png" (part 0).
inline std::string flickerPicture(int n, int part) {
    return part > 0 ? numbered(numbered(kFlickerDir, n, "_"), part, ".png")
                    : numbered(kFlickerDir, n, ".png");
}

} // namespace content::names::house

namespace content::names::tree {

inline constexpr const char* kLayout = "Json/tree.json";
inline constexpr const char* kBg = "bg";
inline constexpr const char* kTree = "tree";      // the tree sprite, also the container of every part
inline constexpr const char* kTips = "tips";      // sub-layer holding the ornament count
inline constexpr const char* kCount = "number_0"; // system-font label inside "tips"
inline constexpr const char* kTreePicture = "tree/08-tree/tree.png";
inline constexpr int kCategories = 7;
inline constexpr int kSlots = 8;          // ornament slots of each kind
inline constexpr int kOrnaments = 4;      // category index of the big ornaments
inline constexpr int kSmallOrnaments = 5; // category index of the small ornaments

struct Category {
    const char* folder;      // "tree/01-bottom/"
    const char* partDir;     // "tree/01-bottom/01-bottom/"
    const char* placeholder; // "bottom_001"; ornament kinds: the slot prefix "christmas_"
    int items;
    int itemHeight;
};
inline const Category& category(int index) {
    static const Category table[kCategories] = {
        {"tree/01-bottom/", "tree/01-bottom/01-bottom/", "bottom_001", 6, 160},
        {"tree/02-top/", "tree/02-top/02-top/", "top_001", 8, 130},
        {"tree/03-lights/", "tree/03-lights/03-lights/", "linghts_001", 9, 130},
        {"tree/04-banner/", "tree/04-banner/04-banner/", "banner_001", 5, 120},
        {"tree/05-christmas/", "tree/05-christmas/05-christmas/", "christmas_", 11, 120},
        {"tree/06-normal/", "tree/06-normal/06-normal/", "normal_", 14, 130},
        {"tree/07-around/", "tree/07-around/07-around/", "around_001", 7, 100},
    };
    return table[(index % kCategories + kCategories) % kCategories];
}
// "christmas_003" / "normal_003", k = 1 .. 8
inline std::string slot(int kindIndex, int k) {
    return numbered(category(kindIndex).placeholder, k);
}
inline std::string thumbnail(int index, int n) {
    return numbered(std::string(category(index).folder) + "thumb/", n, ".png");
}
// "tree/02-top/02-top/004.png"
inline std::string partPicture(int index, int n) {
    return numbered(category(index).partDir, n, ".png");
}
inline std::string barIcon(int index) {
    return numbered("tree/10-button/", index + 1, ".png");
}
inline constexpr const char* kFlickerDir = "tree/03-lights/flicker/";
inline std::string flickerPicture(int n) {
    return numbered(kFlickerDir, n, ".png");
}

} // namespace content::names::tree
