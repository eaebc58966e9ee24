// Files and node names of the make-up table: the model layout "makeUp/makeUpModel.json" (hidden
// placeholders giving position, scale and z-order), the nine page documents of the page bar, the side-list
// thumbnails, the worn pictures, the heroine's parts and the full-face colour pictures painted through the
// finger's mask.
//
// Applier tags and colour pictures. The painting code turns an applier's layout tag into the number of its
// colour picture with the formulas below; the tags are chosen so the pictures count up from 001 with no
// gaps:
// - mascara (page 3): appliers "movegoods001".."movegoods004" have tags 4..7 and the colour items
//   "clickgoods001".."clickgoods005" tags 0..4 (colour = tag + 1), so the pictures are 001-005 (applier
//   1), 011-015 (2), 021-025 (3) and 031-035 (4): applier a, colour c -> (a - 1) * 10 + c.
// - blusher (pages 4 and 5): brush k = 1..5 has tag 2 (k - 1); page 4 gives pictures 001-005, page 5
//   006-010. The pan "clickgoods00k" under brush k selects it.
// - lipstick (pages 6 and 7): tube k = 1..8 has tag 2 (k - 1); page 6 gives pictures 001-008, page 7
//   009-016.
// - liner and shadow (pages 1 and 2): one applier "movegoods001" with tag 1, which also clicks
//   "clickgoods001" (tag 1), the item that opens the colour list.
#pragma once

#include "content/names/Numbered.h"

#include <string>

namespace content::names::makeUp {

// ---- the model layout ------------------------------------------------------------------------------------

inline constexpr const char* kModelLayout = "makeUp/makeUpModel.json";
// Placeholders (all hidden).
inline constexpr const char* kModel = "model";
inline constexpr const char* kEyeBase = "eyebase"; // lower-case b
inline constexpr const char* kEyeWhite = "eyeWhite";
inline constexpr const char* kEyeLid = "eyeLid";
inline constexpr const char* kLashDefault = "lashDefault";
inline constexpr const char* kHair = "hair";
inline constexpr const char* kEye = "eye";
inline constexpr const char* kEarring = "earring";
inline constexpr const char* kNecklace = "necklace";
inline constexpr const char* kSunglasses = "sunglasses";
inline constexpr const char* kTiara = "tiara";
inline constexpr const char* kDrawing = "drawing";
inline constexpr const char* kBathTowel = "bathTowel";
// The five painted layers (z-orders of the make-up textures; the colour pictures take their position and
// scale).
inline constexpr const char* kShadowLayer = "shadow";
inline constexpr const char* kLipLayer = "lip";
inline constexpr const char* kBlusherLayer = "blusher";
inline constexpr const char* kLashLayer = "lash";
inline constexpr const char* kLinerLayer = "liner";

// Every make-up texture and full-face colour picture covers this rectangle of the model (x, y, w, h,
// origin at the model's lower left corner).
inline constexpr double kRectX = 129, kRectY = 158, kRectW = 484, kRectH = 653;
// The model layout's size (the design space).
inline constexpr double kModelW = 768, kModelH = 1024;

// ---- the page bar ----------------------------------------------------------------------------------------

inline constexpr int kPages = 9;
// "makeUp/pageLayerJson/makeUpPage001.json" for page index 0.
inline std::string pageLayout(int pageIndex) {
    return numbered("makeUp/pageLayerJson/makeUpPage", pageIndex + 1, ".json");
}
inline constexpr double kPageW = 768, kPageH = 200;
inline constexpr int kHairPage = 0, kLinerPage = 1, kShadowPage = 2, kMascaraPage = 3;
inline constexpr int kBlusherPage = 4, kBlusherPage2 = 5, kLipPage = 6, kLipPage2 = 7, kAccessoryPage = 8;

inline constexpr const char* kScrollBg = "scrollBg";
inline constexpr const char* kTouchRect = "touchRect";
inline constexpr const char* kItemPrefix = "clickgoods";   // page items: open a list or pick a colour
inline constexpr const char* kApplierPrefix = "movegoods"; // appliers; + "_s" their shadows
inline constexpr const char* kShadowSuffix = "_s";
inline std::string pageItem(int n) {
    return numbered(kItemPrefix, n);
}
inline std::string applier(int n) {
    return numbered(kApplierPrefix, n);
}
inline std::string applierShadow(int n) {
    return numbered(kApplierPrefix, n, kShadowSuffix);
}
inline constexpr const char* kCleansingOil = "cleansingOil";
inline constexpr const char* kCleansingCotton = "cleansingCotton";
inline constexpr const char* kCleansingCottonShadow = "cleansingCotton_s";
inline constexpr const char* kNext = "next";
// On page 1 the liner applier's shadow is registry entry (and root child) 2.
inline constexpr int kLinerShadowIndex = 2;

// The page documents' own pictures. The scene recognises the list items by these file names.
inline constexpr const char* kPageFolder = "makeUp/pageLayer/";
inline constexpr const char* kHairItemFile = "hair.png";
inline constexpr const char* kEyeItemFile = "eye.png";
inline constexpr const char* kLinerItemFile = "liner.png";
inline constexpr const char* kShadowItemFile = "shadow.png";
inline constexpr const char* kEarringItemFile = "earring.png";
inline constexpr const char* kMaskItemFile = "mask.png";
inline constexpr const char* kTiaraItemFile = "tiara.png";
inline std::string pagePicture(const char* file) {
    return std::string(kPageFolder) + file;
}
inline constexpr const char* kPageScrollBgPicture = "makeUp/pageLayer/scrollBg.png";
inline constexpr const char* kCleansingOilPicture = "makeUp/pageLayer/cleansingOil.png";
inline constexpr const char* kCleansingCottonPicture = "makeUp/pageLayer/cleansingCotton.png";
inline constexpr const char* kCleansingCottonShadowPicture = "makeUp/pageLayer/cleansingCotton_s.png";
inline constexpr const char* kNextPicture = "makeUp/pageLayer/next.png";
// "makeUp/pageLayer/lashColor003.png": the mascara colour swatches of page 3.
inline std::string lashSwatchPicture(int colour) {
    return numbered("makeUp/pageLayer/lashColor", colour, ".png");
}
// "makeUp/pageLayer/blusherPan003.png": the blusher pans of pages 4 and 5, by blusher picture number.
inline std::string blusherPanPicture(int n) {
    return numbered("makeUp/pageLayer/blusherPan", n, ".png");
}
// The blusher brushes and lipstick tubes (by colour picture number) and their shadows.
inline std::string blusherApplierPicture(int n) {
    return numbered("makeUp/blusher/blusherApplier/", n, ".png");
}
inline constexpr const char* kBlusherApplierShadowPicture = "makeUp/blusher/blusherApplierShadow.png";
inline std::string lipApplierPicture(int n) {
    return numbered("makeUp/lip/lipApplier/", n, ".png");
}
inline constexpr const char* kLipApplierShadowPicture = "makeUp/lip/lipApplierShadow.png";

// ---- tags and colour counts ------------------------------------------------------------------------------

// Page 0 and page 8 items, pages 1 and 2 items and their appliers.
inline constexpr int kHairItemTag = 1, kEyeItemTag = 2;
inline constexpr int kEarringItemTag = 1, kMaskItemTag = 2, kTiaraItemTag = 3;
inline constexpr int kLinerItemTag = 1, kLinerApplierTag = 1;
inline constexpr int kShadowItemTag = 1, kShadowApplierTag = 1;

inline constexpr int kLashColours = 5;  // mascara colours, 1..5 (one digit in file names)
inline constexpr int kLashAppliers = 4; // "movegoods001".."movegoods004"
inline constexpr int kFirstLashApplierTag = 4;
inline int lashApplierTag(int applierNumber) {
    return kFirstLashApplierTag + applierNumber - 1;
}
inline int lashItemTag(int colour) {
    return colour - 1;
}
inline int lashPictureNumber(int applierTag, int lashColour) {
    return applierTag * 10 + lashColour - 40;
}

inline constexpr int kBlushersPerPage = 5;
inline constexpr int kBlusherColours = 10;
inline int blusherApplierTag(int k) {
    return 2 * (k - 1);
}
inline int blusherItemTag(int k) {
    return k;
}
inline int blusherPictureNumber(int page, int tag) {
    return (tag + page * 10 - 38) / 2;
}

inline constexpr int kLipsticksPerPage = 8;
inline constexpr int kLipColours = 16;
inline int lipApplierTag(int k) {
    return 2 * (k - 1);
}
inline int lipPictureNumber(int page, int tag) {
    return (tag + page * 16 - 94) / 2;
}

// ---- side lists and worn pictures (folder + NNN + ".png", NNN the look value) ----------------------------

struct Family {
    const char* folder;
    int count;
};
inline constexpr Family kHairThumbs{"makeUp/hair/hairThumb/", 17};
inline constexpr Family kLensThumbs{"makeUp/eye/lence/", 9};
inline constexpr Family kEarringThumbs{"makeUp/earring/earringThumb/", 16};
inline constexpr Family kTiaraThumbs{"makeUp/tiara/tiaraThumb/", 20};
inline constexpr Family kNecklaceThumbs{"makeUp/necklace/necklaceThumb/", 16}; // the dress-up list's
inline constexpr Family kDrawingThumbs{"makeUp/drawing/drawingThumb/", 11};
inline constexpr Family kLinerThumbs{"makeUp/liner/linerColor/", 7};
inline constexpr Family kShadowThumbs{"makeUp/shadow/shadowColor/", 16};

inline constexpr Family kWornHair{"makeUp/hair/hairLeft/", 17};
inline constexpr Family kWornEyes{"makeUp/eye/eye/", 9};
inline constexpr Family kWornEarrings{"makeUp/earring/earring/", 16};
inline constexpr Family kWornNecklaces{"makeUp/necklace/necklace/", 16};
inline constexpr Family kWornTiaras{"makeUp/tiara/tiara/", 20};
inline constexpr Family kTiaraGlow{"makeUp/tiara/tiaraAni/", 20};
inline constexpr Family kWornDrawings{"makeUp/drawing/drawing/", 11};
inline constexpr const char* kSunglassesFolder = "dressUp/sunglasses/sunglasses/";

inline std::string picture(const Family& f, int n) {
    return numbered(f.folder, n, ".png");
}

// The heroines' own eyes and hair (look values), by heroine 1..4.
inline int defaultEye(int heroine) {
    static const int eyes[4] = {1, 2, 3, 6};
    return eyes[(heroine - 1) & 3];
}
inline int defaultHair(int heroine) {
    static const int hair[4] = {4, 2, 1, 3};
    return hair[(heroine - 1) & 3];
}

// ---- the heroine -----------------------------------------------------------------------------------------

inline constexpr int kHeroines = 4;
inline std::string modelPicture(int heroine) {
    return numbered("makeUp/model/", heroine, ".png");
}
inline std::string eyeBasePicture(int heroine) {
    return numbered("makeUp/model/eyeBase", heroine, ".png");
}
inline std::string eyeLidPicture(int heroine) {
    return numbered("makeUp/model/eyeLid", heroine, ".png");
}
inline constexpr const char* kEyeWhitePicture = "makeUp/model/eyeWhite.png";
inline constexpr const char* kLashDefaultPicture = "makeUp/model/lashDefault.png";

// ---- painting: colour pictures and appliers --------------------------------------------------------------

inline constexpr int kLinerColours = 7;
inline constexpr int kShadowColours = 16;
inline constexpr int kShadowOpacity = 192;
// Full-face colour pictures (kRectW x kRectH), by number from 001.
inline std::string linerPicture(int n) {
    return numbered("makeUp/liner/liner/", n, ".png");
}
inline std::string shadowPicture(int n) {
    return numbered("makeUp/shadow/shadow/model1/", n, ".png");
}
inline std::string lashPicture(int n) {
    return numbered("makeUp/lash/lash/", n, ".png");
}
inline std::string blusherPicture(int n) {
    return numbered("makeUp/blusher/blusher/", n, ".png");
}
inline std::string lipPicture(int n) {
    return numbered("makeUp/lip/lip/", n, ".png");
}
// Appliers that change with the chosen colour.
inline std::string linerApplierPicture(int n) {
    return numbered("makeUp/liner/linerApplier/", n, ".png");
}
inline std::string linerApplierShadowPicture(int n) {
    return numbered("makeUp/liner/linerApplier/linerShadow/", n, ".png");
}
inline std::string shadowApplierPicture(int n) {
    return numbered("makeUp/shadow/shadowApplier/", n, ".png");
}
inline std::string shadowApplierShadowPicture(int n) {
    return numbered("makeUp/shadow/shadowApplierShadow/", n, ".png");
}
// "makeUp/lash/lashApplier/002-3.png": mascara wand 1..4 in colour 1..kLashColours (one digit).
inline std::string lashApplierPicture(int applierNumber, int colour) {
    return numbered("makeUp/lash/lashApplier/", applierNumber, "-") + std::to_string(colour) + ".png";
}
// "makeUp/lash/reflectionMascara_3.png": the wands' shadow in colour 1..kLashColours.
inline std::string lashApplierShadowPicture(int colour) {
    return "makeUp/lash/reflectionMascara_" + std::to_string(colour) + ".png";
}

// ---- the frame -------------------------------------------------------------------------------------------

inline constexpr const char* kBackground = "makeUp/backGround.png";
inline constexpr const char* kBathTowelPicture = "makeUp/bathTowel.png";
inline constexpr const char* kSideBar = "makeUp/button/sideBar.png";
inline constexpr const char* kPageBarBg = "makeUp/button/scrollBg.png";
inline constexpr const char* kPen = "pen/solid_32.png";

} // namespace content::names::makeUp
