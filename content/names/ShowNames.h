// Files and node names of the fashion show: the four backdrop layouts ("Json/showScene001.json" ..
// "Json/showScene004.json") with their moving decorations, the girlfriend's layout ("Json/girlFriend.json"),
// the show's buttons and its sound keys. The show scene looks these up; the generator writes them.
#pragma once

#include "content/names/Numbered.h"

#include <cstdio>
#include <string>

namespace content::names::show {

// ---------------------------------------------------------------- backdrops

inline constexpr int kBackdrops = 4;
// 1 a snowy town square at night, 2 a frozen lake with lanterns, 3 a festive ballroom, 4 a sleigh ride
// under the aurora.
inline std::string backdropLayout(int n) {
    return numbered("Json/showScene", n, ".json");
}
// The backdrop's own picture folder, "show/scene001/".
inline std::string backdropFolder(int n) {
    return numbered("show/scene", n, "/");
}
// Every backdrop layout is a 768 x 1366 panel (tall enough to cover the narrowest window once scaled by
// the window's width), shown at the window centre with anchor (0.5, 0.5); "bg" is its stage picture.
inline constexpr double kBackdropW = 768;
inline constexpr double kBackdropH = 1366;
inline constexpr const char* kBg = "bg";
// The music of backdrop n.
inline const char* backdropMusic(int n) {
    return n == 1 ? "sound/background4.mp3" : n == 2 ? "sound/background5.mp3" : "sound/background6.mp3";
}
// The voice line a backdrop plays on entering (empty: none).
inline const char* backdropEffect(int n) {
    return n == 3 ? "dub_scene_03" : n == 4 ? "dub_scene_02" : "";
}

// Backdrop 1, the town square: a hanging lantern that lights up, three stars that light up one after
// the other, a hat and a toy ornament that rock in opposite directions (both hang from their top centre).
inline constexpr const char* kPendant = "pendant_001";
inline constexpr int kStars = 3;
inline std::string star(int i) {
    return numbered("star_", i);
}
inline constexpr const char* kHat = "hat_001";
inline constexpr const char* kToy = "toy_001";

// Backdrop 2, the frozen lake: four lantern glows and two lamp glows that flicker, three pairs of skates
// that swing (hanging from their top centre), and a car that drives along the far shore to the position
// of the marker "car_002" (an invisible picture) and jumps back.
inline constexpr int kLakeFlickers = 4;
inline constexpr int kLakeLights = 2;
inline constexpr int kShoes = 3;
inline std::string flicker(int i) {
    return numbered("flicker_", i);
}
inline std::string light(int i) {
    return numbered("light_", i);
}
inline std::string shoe(int i) {
    return numbered("shoe_", i);
}
inline constexpr const char* kCar = "car_001";
inline constexpr const char* kCarTarget = "car_002";

// Backdrop 3, the ballroom: two chandelier glows "light_001", "light_002" and a garland of lights
// "flicker_002" that flicker.
inline constexpr int kBallroomLights = 2;
inline constexpr int kBallroomFlicker = 2; // flicker(2)

// Backdrop 4, the sleigh ride: a sleigh bell hanging from its top centre that rocks by 20 degrees, two
// aurora glows "flicker_001", "flicker_002" and three sleigh lanterns "linght_001" .. "linght_003" (the
// game spells them so) that flicker.
inline constexpr const char* kBell = "bell_002";
inline constexpr int kAuroraFlickers = 2;
inline constexpr int kLanterns = 3;
inline std::string lantern(int i) {
    return numbered("linght_", i);
}

// ---------------------------------------------------------------- buttons and pictures

inline constexpr const char* kCamera = "button/camera.png";
inline constexpr const char* kArCamera = "button/arcamera.png";
inline constexpr const char* kMoreGames = "button/moregame.png";
inline constexpr const char* kNone = "base/none.png";
inline constexpr const char* kStreet = "button/street.png";
inline constexpr const char* kLogo = "welcome/titleSmall.png";
// The popup's main item without a friend, and its row: 4 dress him, 1 choose, 3 send away.
inline std::string selectButton(int n) {
    return numbered("button/showFriends/selectButton/", n, ".png");
}
// The popup's main item with friend n (1..4) present.
inline std::string friendButton(int n) {
    return numbered("button/showFriends/", n, ".png");
}
// The same while the popup's row is open: the popup loads the main item's file with "_opened" added.
inline std::string friendButtonOpened(int n) {
    return numbered("button/showFriends/", n, "_opened.png");
}

// ---------------------------------------------------------------- sounds

inline constexpr int kGirlLines = 3;
inline constexpr int kFriendLines = 8; // two per friend: friend f speaks 2f - 1 and 2f
inline std::string twoDigits(const char* prefix, int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return std::string(prefix) + buf;
}
inline std::string girlLine(int n) {
    return twoDigits("show:girl_", n);
} // 1..3
inline std::string friendLine(int n) {
    return twoDigits("show:boy_", n);
} // 1..8

} // namespace content::names::show

namespace content::names::girlFriend {

// The girlfriend's layout: "people" her body (the parts are its children), "hair" and "hand" (hidden
// until the show makes it visible), and one hidden placeholder per clothing part.
inline constexpr const char* kLayout = "Json/girlFriend.json";
inline constexpr const char* kPeople = "people";
inline constexpr const char* kHair = "hair";
inline constexpr const char* kHand = "hand";
inline constexpr int kParts = 13;
inline const char* part(int i) {
    static const char* const names[kParts] = {"waist",      "pants",    "coat",    "dress",    "tiara",
                                              "sunglasses", "necklace", "earring", "bracelet", "stockings",
                                              "shoe",       "bag",      "prop"};
    return names[(i % kParts + kParts) % kParts];
}
inline constexpr const char* kBody = "girlFriend/people.png"; // her body picture
inline constexpr const char* kHairPicture = "girlFriend/hair.png";
inline constexpr const char* kHandPicture = "girlFriend/hand.png";

} // namespace content::names::girlFriend
