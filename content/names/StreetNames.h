// Node names of the street hub's layouts: the street itself ("Json/streetScene.json", loaded twice side by
// side) and the show-choice dialog ("Json/sheld.json"). The street scene looks these up; the generator
// writes them.
#pragma once

#include "content/names/Numbered.h"

namespace content::names::street {

inline constexpr const char* kLayout = "Json/streetScene.json";
inline constexpr const char* kBackground = "show/street/bg.png"; // 1024 wide, tiles horizontally
inline constexpr double kBackgroundWidth = 1024;

inline constexpr const char* kContent = "streetContent"; // its width is the street's repeat length
inline constexpr int kStars = 10;
inline std::string star(int n) {
    return numbered("star", n);
} // 1 house, 2 make-up, 3 dress-up, 4 boyfriend, 5 show, 6 tree, 7 spa, 8-10 the games 1-3
inline constexpr int kSpaStar = 7;
inline std::string touchRect(int n) {
    return numbered("touchRect", n);
} // a star's touch area
inline std::string room(int n) {
    return numbered("room", n);
} // 1 the house plot, 6 the tree plot, 7 opens the show choice
inline std::string destination(int n) {
    return numbered("destination", n);
} // 1 bobs and opens the show choice, 2 pulses
inline constexpr int kBoys = 4;
inline std::string boy(int n) {
    return numbered("boy", n);
}
inline std::string touchRectBoy(int n) {
    return numbered("touchRectBoy", n);
}
inline constexpr const char* kAttention = "attention";
inline constexpr const char* kAdBoard = "adBoard";
inline constexpr int kPosters = 7;
inline std::string poster(int n) {
    return numbered("ad001_", n);
} // picture path holds "ad001"; its twin holds "ad002"

// The spa shop (star 7): its door and sign are painted on the shop front.
inline constexpr const char* kSpaShop = "shop007";
inline constexpr const char* kSpaShopPicture = "show/street/shop007.png";

// The games corner: a toy-shop front, always drawn, with one entrance per mini-game (1 placing the goods
// on the shelves, 2 pouring colours into a glass, 3 the shopping list), left to right. An entrance is
// the game's door, its sign and its star 7 + game, shown only while the game is part of the router.
inline constexpr const char* kGamesShop = "shop008";
inline constexpr const char* kGamesShopPicture = "show/street/shop008.png";
inline constexpr int kGames = 3;
inline constexpr int gameStar(int game) {
    return 7 + game;
}
inline std::string gameDoor(int game) {
    return numbered("gameDoor", game);
}
inline std::string gameSign(int game) {
    return numbered("gameSign", game);
}
inline std::string gameDoorPicture(int game) {
    return numbered("show/street/games/door", game, ".png");
}
inline std::string gameSignPicture(int game) {
    return numbered("show/street/games/sign", game, ".png");
}

// Lights.
inline constexpr int kStreetLights = 20;
inline std::string streetLight(int n) {
    return numbered("street_light", n);
} // 1..20, rock, two on each of the ten lamp posts
inline std::string salonCharm(int n) {
    return numbered("r002_light002_", n);
} // 1..6, rock
inline std::string boutiqueStar(int n) {
    return numbered("r003_light003_", n);
} // 1..4, rock
inline std::string boardCharm(int n) {
    return numbered("ad_light003_002_", n);
} // 1..4, rock
inline std::string salonPin(int n) {
    return numbered("r002_pin", n);
} // 1..26, slow blink
inline std::string boardLamp(int n) {
    return numbered("ad_light001_", n);
} // 1..2
inline std::string boardBulb(int n, bool left) {
    return numbered("ad_light002_", n, left ? "_left" : "_right");
} // 1..2
inline std::string shopLamp(int shop, int n) {
    return numbered(numbered("r", shop, "_light001_"), n);
} // shops 4 and 5, 1..2
inline std::string theatreLight(int n) {
    return numbered("r005_light", n);
} // 2..3
inline std::string marqueeLight(int n, int end) {
    return numbered(numbered("r005_light004_", n, "_"), end);
} // 1..8; end 1 the light, 2 its end mark
inline std::string decLight(int tree, int n) {
    return numbered(numbered("dec", tree, "_light"), n);
} // strings 1..4 (the salon, the boutique, the outfitter, the spa), 1..4
inline constexpr int kRoofLightStrings = 4;
inline constexpr int kSpaCharms = 4;
inline std::string spaCharm(int n) {
    return numbered("r007_light002_", n);
} // 1..4, rock, under the spa's awning

} // namespace content::names::street

namespace content::names::showChoice {
inline constexpr const char* kLayout = "Json/sheld.json";
inline constexpr int kScenes = 3;
inline std::string scene(int n) {
    return numbered("scene", n);
} // 1..3
// The show backdrop choice n opens (g_flagShow): the frozen lake, the ballroom, the sleigh ride.
inline constexpr int backdrop(int n) {
    return n + 1;
}
inline constexpr const char* kClose = "close";
} // namespace content::names::showChoice
