// Files and node names of the heroine's dress-up scene: the model layout "dressUp/dressUpModel.json"
// (hidden placeholders giving position, scale, rotation and z-order), the thirteen categories of the
// category bar with their thumbnails and worn pictures, the heroine's parts, the frame pictures and the
// daily task's pictures.
#pragma once

#include "content/names/Numbered.h"
#include "content/names/SharedUiNames.h"

#include <string>

namespace content::names::dressUp {

// ---- the model layout ------------------------------------------------------------------------------------

inline constexpr const char* kModelLayout = "dressUp/dressUpModel.json";
// Placeholders (all hidden).
inline constexpr const char* kModel = "model";
inline constexpr const char* kHand = "hand";
inline constexpr const char* kHair = "hair";
inline constexpr const char* kEye = "eye";
inline constexpr const char* kEyeLid = "eyeLid";
inline constexpr const char* kEyeBase = "eyeBase";
inline constexpr const char* kEyeWhite = "eyeWhite";
inline constexpr const char* kLashDefault = "lashDefault";
inline constexpr const char* kClosedEye = "closedEye";
inline constexpr const char* kDrawing = "drawing";
inline constexpr const char* kBag = "bag";
// The show places its sunglasses on this one (no dress-up picker sets them).
inline constexpr const char* kSunglasses = "sunglasses";
// The five make-up layers' z-orders: eye shadow, lipstick, blusher, mascara, liner.
inline constexpr const char* kMakeUpLayers[5] = {"shadow", "lip", "blusher", "lash", "liner"};

// Every picture on the model (the heroine, her clothes, hair, eyes, closed eyes and face drawing) sits at
// its placeholder moved by this much (design points); the placeholders describe the heroine as the fashion
// show places her, relative to the "model" node.
inline constexpr double kWornOffsetX = 0, kWornOffsetY = -170;
// The make-up textures on the full-figure face: centre in the model layer (already moved) and scale.
inline constexpr double kFaceX = 385.5, kFaceY = 837.7, kFaceScale = 0.22;
// The same point on the heroine's own picture (origin at its lower left corner), where the show puts them.
inline constexpr double kFaceOnModelX = 156.3, kFaceOnModelY = 745.3;
// Texture-cache keys of the make-up pictures: "dressUpRenderTexture" + one digit.
inline std::string makeUpTextureKey(int index) {
    return "dressUpRenderTexture" + std::to_string(index);
}

// ---- the categories --------------------------------------------------------------------------------------

inline constexpr int kCategories = 13;
enum Category {
    kTop = 0,
    kTrousers = 1,
    kDress = 2,
    kCoat = 3,
    kTiara = 4,
    kNecklace = 5,
    kEarring = 6,
    kBracelet = 7,
    kStockings = 8,
    kShoe = 9,
    kScarf = 10,
    kGlove = 11,
    kProp = 12
};
struct CategoryInfo {
    const char* thumbFolder; // + NNN + ".png", NNN = 001..count
    int count;
    int spacing;             // side-list spacing, design points
    const char* wornFolder;  // + NNN + ".png", NNN the look value
    const char* placeholder; // in the model layout
};
inline const CategoryInfo& category(int index) {
    static const CategoryInfo table[kCategories] = {
        {"dressUp/waist/waistThumb/", 15, 130, "dressUp/waist/waist/", "waist"},
        {"dressUp/pants/pantsThumb/", 15, 130, "dressUp/pants/pants/", "pants"},
        {"dressUp/dress/dressThumb/", 17, 130, "dressUp/dress/dress/", "dress"},
        {"dressUp/coat/coatThumb/", 11, 110, "dressUp/coat/coat/", "coat"},
        {"makeUp/tiara/tiaraThumb/", 20, 100, "makeUp/tiara/tiara/", "tiara"},
        {"makeUp/necklace/necklaceThumb/", 16, 100, "makeUp/necklace/necklace/", "necklace"},
        {"makeUp/earring/earringThumb/", 16, 110, "makeUp/earring/earring/", "earring"},
        {"dressUp/bracelet/braceletThumb/", 16, 110, "dressUp/bracelet/bracelet/", "bracelet"},
        {"dressUp/stockings/stockingsThumb/", 9, 130, "dressUp/stockings/stockings/", "stockings"},
        {"dressUp/shoe/shoeThumb/", 15, 140, "dressUp/shoe/shoe/", "shoe"},
        {"dressUp/scarf/scarfThumb/", 16, 130, "dressUp/scarf/scarf/", "scarf"},
        {"dressUp/glove/gloveThumb/", 11, 130, "dressUp/glove/glove/", "glove"},
        {"dressUp/prop/propThumb/", 17, 130, "dressUp/prop/prop/", "prop"},
    };
    return table[(index % kCategories + kCategories) % kCategories];
}
inline std::string thumbPicture(int categoryIndex, int n) {
    return numbered(category(categoryIndex).thumbFolder, n, ".png");
}
inline std::string wornPicture(int categoryIndex, int value) {
    return numbered(category(categoryIndex).wornFolder, value, ".png");
}
// The category bar's icons, 1..13.
inline std::string categoryIcon(int n) {
    return numbered("dressUp/button/", n, ".png");
}
inline constexpr const char* kTiaraGlitterFolder = "makeUp/tiara/tiaraAni/";
inline std::string tiaraGlitterPicture(int value) {
    return numbered(kTiaraGlitterFolder, value, ".png");
}
inline constexpr const char* kDrawingFolder = "makeUp/drawing/drawing/";
inline constexpr const char* kBagFolder = "dressUp/bag/bag/";
inline constexpr const char* kSunglassesFolder = "dressUp/sunglasses/sunglasses/";
inline constexpr const char* kHairFolder = "dressUp/hair/hairLeft/";
inline constexpr const char* kEyeFolder = "makeUp/eye/eye/";

// ---- the heroine -----------------------------------------------------------------------------------------

inline std::string modelPicture(int heroine) {
    return numbered("dressUp/model/", heroine, ".png");
}
inline std::string closedEyePicture(int heroine) {
    return numbered("dressUp/closedEye/", heroine, ".png");
}
inline std::string eyeLidPicture(int heroine) {
    return numbered("makeUp/model/eyeLid", heroine, ".png");
}
inline std::string eyeBasePicture(int heroine) {
    return numbered("makeUp/model/eyeBase", heroine, ".png");
}
inline constexpr const char* kEyeWhitePicture = "makeUp/model/eyeWhite.png";
inline constexpr const char* kLashDefaultPicture = "makeUp/model/lashDefault.png";

// ---- the frame
// ---------------------------------------------------------------------------------------------

inline constexpr const char* kBackground = "dressUp/bg.png";
inline constexpr const char* kBottomBar = "base/bottomBar.png";
inline constexpr const char* kSideBar = "base/sideBar.png";
inline constexpr const char* kToggleShow = "dressUp/frame002.png"; // bars hidden: tap to show them
inline constexpr const char* kToggleHide = "dressUp/frame003.png"; // bars shown: tap to hide them
inline constexpr const char* kNextButton = "button/next.png";
inline constexpr const char* kShuffleButton = shared::kShuffleButton; // a die, no words
inline constexpr const char* kParticles = "particles/dress.plist";
inline constexpr const char* kLogo = "welcome/titleSmall.png";

// ---- the daily task (task 1)
// -------------------------------------------------------------------------------

// What the task puts on the heroine instead of her own look.
inline constexpr int kTaskDress = 1;
inline constexpr int kTaskShoe = 6;

// ---- what the heroine wears when nothing is chosen
// -----------------------------------------------------------

inline constexpr int kHeroines = 4;
// Her own dress, top and trousers, by heroine 1..4 (hair and eyes: makeUp::defaultHair / defaultEye).
inline int defaultDress(int heroine) {
    static const int v[4] = {2, 2, 4, 3};
    return v[(heroine - 1) & 3];
}
inline int defaultTop(int heroine) {
    static const int v[4] = {2, 1, 4, 3};
    return v[(heroine - 1) & 3];
}
inline int defaultTrousers(int heroine) {
    static const int v[4] = {1, 1, 4, 2};
    return v[(heroine - 1) & 3];
}
inline constexpr int kDefaultShoe = 2;

// ---- the daily tasks' finish lists (worn picture numbers)
// ------------------------------------------------------

inline constexpr int kTaskCoats[] = {2, 4, 6, 11};
inline constexpr int kTaskDresses[] = {3, 4, 7, 12};
inline constexpr int kTaskTops[] = {2, 8, 13};
inline constexpr int kTaskTrousers[] = {3, 4, 6, 7, 11};
inline constexpr int kTaskTiaras[] = {4, 11, 12};
inline constexpr int kTaskShoes[] = {2, 3, 4, 5, 6, 7, 9, 10, 12, 13};

// ---- sounds
// ----------------------------------------------------------------------------------------------------

inline constexpr const char* kMusic = "sound/background3.mp3";
inline constexpr const char* kSoundEnter = "dressup:girl_enter";
inline constexpr const char* kSoundChoose = "choose:dressup";
// Raw effect keys the scene plays by name.
inline constexpr const char* kEffectHurryUp = "dressUp_ohhurryup";
inline constexpr const char* kEffectNiceDress = "dressUp_what_a_nice_dress";
inline constexpr const char* kEffectCourse1 = "course_game004_1";
inline constexpr const char* kEffectCourse2 = "course_game004_2";
inline constexpr const char* kEffectCourse5 = "course_game004_5";

} // namespace content::names::dressUp
