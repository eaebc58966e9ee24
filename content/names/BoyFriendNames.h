// Files and node names of the boyfriend's dress-up ("Json/boyFriend.json", also read by the fashion
// show): the four friend bodies, the twelve wardrobe categories with their thumbnail and worn-picture
// folders, the second slot's three extra parts, the bar icons and the layout's placeholders.
#pragma once

#include "content/names/Numbered.h"

#include <cstdio>
#include <string>

namespace content::names::boyfriend {

inline constexpr const char* kLayout = "Json/boyFriend.json";
inline constexpr const char* kBg = "bg";
inline constexpr const char* kBottomBar = "frame1";
inline constexpr const char* kSideBar = "frame2";
inline constexpr const char* kSideBarPicture = "boyFriend/sideBar.png";
inline constexpr const char* kPeople = "people";
inline constexpr const char* kHair = "hair"; // read by the show only
inline constexpr int kBodies = 4;
inline constexpr int kCategories = 12;
inline constexpr const char* kNextIcon = "button/next.png";
// The menu's friend button (drawn with the shared buttons).
inline constexpr const char* kSelectFriendButton = "button/showFriends/selectButton/002.png";
inline constexpr const char* kSparkles = "particles/dress.plist";

// "boyFriend/s01.png" .. "s04.png": two digits.
inline std::string body(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "boyFriend/s%02d.png", n);
    return buf;
}
inline std::string barIcon(int category) {
    return numbered("boyFriend/button/", category + 1, ".png");
}

enum CategoryIndex {
    kTop,
    kTrousers,
    kDress,
    kCoat,
    kNecklace,
    kEarring,
    kTiara,
    kStockings,
    kShoe,
    kGlove,
    kScarf,
    kProp
};

struct Category {
    const char* thumbFolder; // thumbnails 001 .. count
    const char* wornFolder;  // worn pictures 001 .. count
    const char* placeholder; // the layout's hidden node the worn picture replaces
    int count;
    int spacing; // side-list cell height, design points
};
inline const Category& category(int index) {
    static const Category table[kCategories] = {
        {"boyFriend/waist/waistThumb/", "boyFriend/waist/waist/", "waist", 10, 160},
        {"boyFriend/pants/pantsThumb/", "boyFriend/pants/pants/", "pants", 10, 130},
        {"boyFriend/dress/dressThumb/", "boyFriend/dress/dress/", "dress", 10, 130},
        {"boyFriend/coat/coatThumb/", "boyFriend/coat/coat/", "coat", 6, 120},
        {"boyFriend/necklace/necklaceThumb/", "boyFriend/necklace/necklace/", "necklace", 5, 120},
        {"boyFriend/earring/earringThumb/", "boyFriend/earring/earring/", "earring", 5, 130},
        {"boyFriend/tiara/tiaraThumb/", "boyFriend/tiara/tiara/", "tiara", 9, 100},
        {"boyFriend/stockings/stockingsThumb/", "boyFriend/stockings/stockings/", "stockings", 7, 110},
        {"boyFriend/shoe/shoeThumb/", "boyFriend/shoe/shoe/", "shoe", 8, 130},
        {"boyFriend/glove/gloveThumb/", "boyFriend/glove/glove/", "glove", 7, 120},
        // The scarf's folders are named after a bag.
        {"boyFriend/scarf/bagThumb/", "boyFriend/scarf/bag/", "scarf", 7, 120},
        {"boyFriend/prop/propThumb/", "boyFriend/prop/prop/", "prop", 7, 130},
    };
    return table[(index >= 0 && index < kCategories) ? index : 0];
}
inline std::string thumbnail(int index, int n) {
    return numbered(category(index).thumbFolder, n, ".png");
}
inline std::string worn(int index, int n) {
    return numbered(category(index).wornFolder, n, ".png");
}

// The second slot's parts: no category offers them, only picture 001 exists.
inline constexpr const char* kSunglasses = "boyFriend/sunglasses/sunglasses/";
inline constexpr const char* kBracelet = "boyFriend/bracelet/bracelet/";
inline constexpr const char* kBag = "boyFriend/bag/bag/";
inline constexpr const char* kSunglassesSlot = "sunglasses";
inline constexpr const char* kBraceletSlot = "bracelet";
inline constexpr const char* kBagSlot = "bag";

// Offsets the scene adds to a placeholder's position (the layout subtracts them so parts fit exactly).
struct Offset {
    double x, y;
};
inline constexpr Offset kTopOffset{0.2, 1.3};
inline constexpr Offset kTrousersOffset{0, -1.2};
inline constexpr Offset kTrousersUnderTopOffset{-0.5, -1.2};
inline constexpr Offset kDressOffset{0, 0.5};
inline constexpr Offset kCoatOffset{0, 2};
inline constexpr Offset kStockingsOffset{-0.5, 0.8};

} // namespace content::names::boyfriend

namespace content::names::friendchoice {

// "Json/selectShowPeople.json", the friend choice the boyfriend scene and the show share.
inline constexpr const char* kLayout = "Json/selectShowPeople.json";
inline constexpr const char* kClose = "closeButton";
inline constexpr const char* kConfirm = "ok_001"; // the boyfriend scene's confirm
inline constexpr const char* kShowConfirm = "ok"; // the show's (hidden here)
inline constexpr const char* kShowDress = "dressButton";
inline constexpr const char* kListArea = "touchRect";
inline constexpr const char* kChosenMark = "choose.png"; // file name of a "state" node's mark
inline constexpr const char* kTakenMarkName = "003.png"; // file name of the current friend's mark
inline constexpr const char* kTakenMark = "show/selectPeople/choose/003.png";
inline constexpr float kFriendRaise = 480; // each friend's panel goes up this much into the list
inline std::string panel(int i) {
    return numbered("peopleLayer", i);
}
inline std::string person(int i) {
    return numbered("people", i);
}
inline std::string mark(int i) {
    return numbered("state", i);
}

} // namespace content::names::friendchoice
