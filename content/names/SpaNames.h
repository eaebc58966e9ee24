// Files and node names of the face spa: the heroines' two model layouts (a half-size bust used while the
// hair is washed, "spa/json/spaModelSmall001.json".., and the face close-up,
// "spa/json/spaModelBig001.json"..), the nine page documents of the tool bar, the tool pictures, the
// decorations, bubbles and flowers, the particle files and the sound keys. The spa scene looks these up; the
// generator writes them.
//
// Coordinates below are model coordinates: points of the 768 x 1024 model layout, origin at its lower left
// corner, y up. Both models are placed with anchor (0.5, 0) at the bottom centre of the window.
//
// Mirroring: the scene re-places every mirrored part of the close-up from its counterpart in the small
// model, big = bigBody + 2 * (small - smallBody). The small model therefore holds every mirrored part too,
// drawn at half size around its "body" (kSmallBodyX/Y), and the close-up's "body" sits at kBigBodyX/Y.
#pragma once

#include "content/names/Numbered.h"

#include <string>

namespace content::names::spa {

// ---- the models ------------------------------------------------------------------------------------------

inline constexpr int kHeroines = 4;
// "spa/json/spaModelSmall001.json" for heroine 1.
inline std::string smallModelLayout(int heroine) {
    return numbered("spa/json/spaModelSmall", heroine, ".json");
}
inline std::string bigModelLayout(int heroine) {
    return numbered("spa/json/spaModelBig", heroine, ".json");
}
inline constexpr double kModelW = 768, kModelH = 1024;

// Nodes of both models.
inline constexpr const char* kBody = "body"; // the reference point of the mirroring (anchor (0.5, 0))
inline constexpr const char* kClosedEye = "closedEye";
inline constexpr const char* kHair = "hair";
inline constexpr const char* kHairWet = "hair_wet";
inline constexpr const char* kTowel = "towel";
inline constexpr const char* kWaterAni = "waterAni";
inline constexpr const char* kFreckle = "freckle";
inline constexpr const char* kFaceDirty = "faceDirty";
inline constexpr const char* kPouch = "pouch"; // eye bags
inline constexpr const char* kAcne = "acne";
inline constexpr const char* kAcneShadow = "acne_shadow"; // acne marks
inline constexpr const char* kEyelid = "eyelid";
inline constexpr const char* kFaceBubble = "faceBubble"; // cleanser foam, revealed by painting
inline constexpr const char* kFaceGreen = "faceGreen";   // green mask
inline constexpr const char* kFacePink = "facePink";     // essence
inline constexpr const char* kCuke1 = "cuke1";           // cucumber slice on the left eye
inline constexpr const char* kCuke2 = "cuke2";           // and on the right eye
inline constexpr const char* kHairConditioner = "hair_conditioner";
inline constexpr const char* kHairStray = "hairStray";
// Where the mask layer is put when the mask is lifted (close-up).
inline constexpr double kFaceGreenX = 388, kFaceGreenY = 493;

// The stray brow hairs the tweezers pluck: "brow_1" .. "brow_10" (no leading zeros).
inline constexpr int kBrows = 10;
inline std::string brow(int i) {
    return "brow_" + std::to_string(i);
}
// In the small model the brows are registry entries (pre-order, root excluded) kBrowFirstIndex ..
// kBrowLastIndex: the scene hides exactly those entries once a brow was plucked. The tenth brow lies just
// after them, so the small model's "brow_10" is an empty placeholder (only its position is used).
inline constexpr int kBrowFirstIndex = 12, kBrowLastIndex = 20;

// The small model's twenty flower slots "flower001" .. "flower020" (their pictures change at run time).
inline constexpr int kFlowers = 20;
inline std::string flowerSlot(int i) {
    return numbered("flower", i);
}
// The close-up's nine acne spots: Panels "rectLayer001" .. "rectLayer009" whose boxes are the spots.
inline constexpr int kAcneSpots = 9;
inline std::string acneSpot(int n) {
    return numbered("rectLayer", n);
}

// The 28 mirrored parts, in the order the scene places them.
inline constexpr int kMirroredParts = 28;
inline std::string mirroredPart(int i) {
    static const char* const head[] = {kPouch,      kClosedEye, kFaceDirty, kFreckle, kAcneShadow, kAcne,
                                       kFaceBubble, kFaceGreen, kFacePink,  kCuke1,   kCuke2};
    static const char* const tail[] = {kHair,      kHairWet,  kTowel, kHairConditioner,
                                       kHairStray, kWaterAni, kEyelid};
    if (i < 11) return head[i];
    if (i < 21) return brow(i - 10);
    return tail[i - 21];
}

// Reference points ("body" positions) of the two models.
inline constexpr double kSmallBodyX = 384, kSmallBodyY = 295;
inline constexpr double kBigBodyX = 384, kBigBodyY = 0;

// Fixed rectangles (x, y, w, h).
struct Rect {
    double x, y, w, h;
};
// Close-up: the face render, face canvas, dirt, acne marks and eye bags.
inline constexpr Rect kFaceRect{195, 270, 370, 440};
// Small model: the conditioner's render and canvas.
inline constexpr Rect kHairRect{222, 322, 307, 413};
// Small model: where shampoo bubbles appear (left and right lengths, top of the head).
inline constexpr Rect kHairBubbleRects[3] = {{246, 346, 74, 262}, {448, 346, 74, 262}, {290, 642, 199, 82}};
// Close-up: where a cucumber slice snaps onto an eye.
inline constexpr Rect kEyeRectLeft{207, 467, 186, 178};
inline constexpr Rect kEyeRectRight{409, 467, 186, 178};
// Close-up, by heroine (index heroine - 1): the acne canvas and the nudge added to every spot's origin.
inline constexpr Rect kAcneCanvasRects[4] = {
    {190, 265, 360, 450}, {192, 264, 364, 448}, {191, 263, 362, 446}, {192, 262, 364, 444}};
struct Point {
    double x, y;
};
inline constexpr Point kAcneNudges[4] = {{-8, 4}, {-1, -4}, {3, -6}, {4, 4}};
// Water drops left on the face after showering.
inline constexpr int kDropPoints = 13;
inline constexpr Point kDropPointsBig[13] = {{376, 645}, {402, 611}, {383, 571}, {379, 517}, {307, 481},
                                             {350, 474}, {422, 475}, {438, 459}, {288, 450}, {448, 436},
                                             {438, 389}, {296, 404}, {430, 469}};
inline constexpr Point kDropPointsSmall[13] = {{387, 585}, {376, 570}, {373, 545}, {399, 535}, {404, 529},
                                               {402, 511}, {335, 518}, {317, 534}, {338, 517}, {326, 501},
                                               {381, 520}, {403, 506}, {400, 477}};
// The towel is on the head when the tool is within kTowelDx horizontally and kTowelDy vertically of this.
inline constexpr double kTowelX = 370, kTowelY = 800, kTowelDx = 150, kTowelDy = 300;

// z-orders the scene adds on top of the models' own nodes (which all stay below kDropZ).
inline constexpr int kDropZ = 99;
inline constexpr int kFaceRenderZ = 100, kFaceCanvasZ = 101;
inline constexpr int kHairRenderZ = 200, kHairCanvasZ = 201;
inline constexpr int kBubbleLayerZ = 888;
inline constexpr int kTowelZ = 999;
inline constexpr int kCukeZ = 1000;

// ---- the page bar ----------------------------------------------------------------------------------------

inline constexpr int kPages = 9;
// "spa/json/spaPage001.json" for page index 0.
inline std::string pageLayout(int pageIndex) {
    return numbered("spa/json/spaPage", pageIndex + 1, ".json");
}
inline constexpr double kPageW = 768, kPageH = 158;
inline constexpr int kShampooPage = 0, kConditionerPage = 1, kTowelPage = 2, kCleanserPage = 3;
inline constexpr int kEssencePage = 4, kAcnePage = 5, kMaskPage = 6, kBrowPage = 7, kFoundationPage = 8;

// Page keys. The last child of every page gets no behaviour: each page ends with "scrollBg".
inline constexpr const char* kScrollBg = "scrollBg";
inline constexpr const char* kDragPrefix = "to_"; // a drag handle for the node named by the rest
inline constexpr const char* kShadowSuffix = "_shadow";
inline constexpr const char* kCukePrefix = "cuke"; // page 6's cucumber slices, "cuke1" and "cuke2"
// The shower's running look: its picture's name with this before the extension.
inline constexpr const char* kRunningSuffix = "_back";
inline constexpr const char* kInertPrefix = "_"; // decorations without behaviour
inline constexpr const char* kHairApplierPrefix = "hair_";
inline constexpr const char* kFlowerPrefix = "flower";
inline constexpr const char* kNext = "next";
inline constexpr const char* kShower = "shower";
inline constexpr const char* kTowelTool = "towel";
inline constexpr const char* kDryer = "dryer";
// The dryer's cord on page 2: a drag handle that brings the dryer along.
inline constexpr const char* kDryerHandle = "to_dryer";
inline constexpr const char* kTool1 = "001";
inline constexpr const char* kTool2 = "002";
inline constexpr const char* kTool3 = "003";
inline constexpr const char* kTool4 = "004";
inline std::string shadowOf(const std::string& key) {
    return key + kShadowSuffix;
}
// Page 0's three shampoos and three flower choices, page 1's conditioner.
inline std::string shampooKey(int n) {
    return numbered(kHairApplierPrefix, n); // "hair_001"
}
inline std::string flowerChoiceKey(int n) {
    return numbered(kFlowerPrefix, n); // "flower001" (a page node, not the model's slot)
}
inline constexpr const char* kConditionerKey = "hair_001";

// ---- pictures --------------------------------------------------------------------------------------------

inline constexpr const char* kBgPicture = "spa/bg.png"; // shown at scale 2 at the window centre
inline constexpr const char* kHandPicture = "spa/hand.png";
inline constexpr const char* kScrollBgPicture = "spa/scrollBg.png"; // anchor (0.5, 0), 768 wide
inline constexpr const char* kPageScrollBgPicture = "spa/pageScrollBg.png";
inline constexpr const char* kNextPicture = "spa/next.png";
// Decorations behind (at (380, 255)) and in front (at (353, 499), scale 1.5), by shampoo style 1..3.
inline std::string decorBackPicture(int style) {
    return "spa/bubbleAndFlower/" + std::to_string(style) + ".png";
}
inline std::string decorFrontPicture(int style) {
    return "spa/bubbleAndFlower/0" + std::to_string(style) + ".png";
}
inline std::string bubblePicture(int style) {
    return numbered("spa/bubbleAndFlower/", style, ".png");
}
// The flowers in the hair: choice 1..3, picture m = 1..5: "spa/bubbleAndFlower/flower/flowers/001_005.png".
inline constexpr int kFlowerChoices = 3, kFlowerPictures = 5;
inline std::string flowerPicture(int choice, int m) {
    return numbered(numbered("spa/bubbleAndFlower/flower/flowers/", choice, "_"), m, ".png");
}
inline std::string shampooPicture(int n) {
    return n == 1 ? "spa/01_shampoo.png" : "spa/01_shampoo" + std::to_string(n) + ".png";
}
inline std::string flowerChoicePicture(int n) {
    return "spa/01_flower" + std::to_string(n) + ".png";
}
inline constexpr const char* kConditionerPicture = "spa/02_conditioner.png";
// No "_" in the shower's name: the running look is the name with "_back" added before the extension.
inline constexpr const char* kShowerPicture = "spa/shower.png";
inline constexpr const char* kShowerBackPicture = "spa/shower_back.png"; // while it runs
inline constexpr const char* kTowelPicture = "spa/03_towel.png";
inline constexpr const char* kTowelMovingPicture = "spa/towel_moving.png";
inline constexpr const char* kDryerPicture = "spa/03_dryer.png";
inline constexpr const char* kDryerCordPicture = "spa/03_dryerCord.png";
inline constexpr const char* kCleanserPicture = "spa/04_cleanser.png";
inline constexpr const char* kEssencePicture = "spa/05_essence.png";
inline constexpr const char* kSteamerPicture = "spa/06_steamer.png";
inline constexpr const char* kSteamerOnPicture = "spa/06_steamer02.png";
inline constexpr const char* kAcneToolPicture = "spa/06_acne.png";
inline constexpr const char* kAcneMarkToolPicture = "spa/06_acneMark.png";
inline constexpr const char* kMaskPicture = "spa/07_mask.png";
inline constexpr const char* kCukeToolPicture = "spa/07_cuke.png";
inline constexpr const char* kCukePicture = "spa/cuke.png"; // the loose slice
inline constexpr const char* kEyeBagToolPicture = "spa/08_eyeBag.png";
// The tweezers' two frames, "spa/tweezers1/1.png" and "2.png".
inline constexpr int kTweezerFrames = 2;
inline constexpr const char* kTweezersFramePrefix = "spa/tweezers1/";
inline std::string tweezersPicture(int frame) {
    return kTweezersFramePrefix + std::to_string(frame) + ".png";
}
inline constexpr const char* kLiquidFoundationPicture = "spa/09_liquid.png";
inline constexpr const char* kPowderFoundationPicture = "spa/09_powder.png";
// A tool's shadow picture: "spa/06_acne.png" -> "spa/06_acne_shadow.png".
inline constexpr const char* kTweezersShadowPicture = "spa/tweezers_shadow.png";
inline std::string shadowPicture(const std::string& picture) {
    return picture.substr(0, picture.size() - 4) + kShadowSuffix + ".png";
}
inline constexpr const char* kWaterDropPicture = "spa/water.png";
// The running water: "spa/waterAni/2.png" .. "6.png".
inline constexpr int kWaterFirstFrame = 2, kWaterLastFrame = 6;
inline constexpr const char* kWaterFramePrefix = "spa/waterAni/";
inline std::string waterFrame(int n) {
    return kWaterFramePrefix + std::to_string(n) + ".png";
}
inline constexpr const char* kSolidBrushPicture = "pen/solid_brush.png";
// Shared pictures the spa shows (drawn by the shared jobs): the page dots, the photo's logo and the
// daily-task buttons.
inline constexpr const char* kDotPicture = "dotGray.png";
inline constexpr const char* kDotSelectedPicture = "dotWhite.png";
inline constexpr const char* kLogoPicture = "welcome/titleSmall.png";
inline constexpr const char* kTaskBackPicture = "button/back.png";
inline constexpr const char* kTaskFinishPicture = "games/game004/button.png";
inline constexpr const char* kTaskExplainPicture = "games/game004/button002.png";
inline constexpr const char* kTaskExplainBlinkPicture = "games/game004/button003.png";
// The models' own pictures: "spa/model001/big/hair.png", "spa/model001/small/hair.png".
inline std::string modelPicture(int heroine, bool big, const std::string& part) {
    return numbered("spa/model", heroine, big ? "/big/" : "/small/") + part + ".png";
}

// ---- particles and sounds --------------------------------------------------------------------------------

inline constexpr const char* kShowerParticles = "particles/shower2.plist";
inline constexpr const char* kSteamParticles = "particles/steam.plist";
inline constexpr const char* kDryerParticles = "particles/dryer.plist";
inline constexpr const char* kLiquidParticles = "particles/fendiye.plist";
inline constexpr const char* kPowderParticles = "particles/fendi.plist";
inline constexpr const char* kBrowParticles = "particles/eyebrow.plist";

inline constexpr const char* kMusic = "sound/bgm_002_common.mp3";
inline constexpr const char* kGreeting1 = "dub_spa_01";
inline constexpr const char* kGreeting2 = "dub_spa_02";
inline constexpr const char* kButtonSound = "button";
inline constexpr const char* kCameraSound = "general:camera";
inline constexpr const char* kSoundGroup = "general";
inline constexpr const char* kShowerSound = "spa_shower";
inline constexpr const char* kCleanserSound = "spa_facial_cleanser";
inline constexpr const char* kEssenceSound = "spa_essence";
inline constexpr const char* kSteamSound = "spa_steam";
inline constexpr const char* kGlitterSound = "spa_glitter";
inline constexpr const char* kMassageSound = "spa_massage";
inline constexpr const char* kFlowerSound = "spa_flower";
inline constexpr const char* kForcepsSound = "spa_forceps";
inline constexpr const char* kDryerSound = "dryer";

} // namespace content::names::spa
