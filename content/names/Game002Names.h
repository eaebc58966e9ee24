// The colour-pouring game ("Json/game002.json"): its node names, colour numbers and pictures, and the cup
// skeleton that pours the measuring glass into the big glass.
//
// Colour numbers, as every colour node and picture carries them: 001 yellow, 002 blue, 003 red (the
// primaries), 004 purple, 005 green, 006 orange (the mixes).
#pragma once

#include "content/names/Numbered.h"

#include <string>

namespace content::names::game002 {

inline constexpr const char* kLayout = "Json/game002.json";

// The status bar at the top of the window and what moves down with it on tall screens.
inline constexpr const char* kStatusBar = "statusBar";
inline constexpr const char* kTimeTens = "time001";
inline constexpr const char* kTimeUnits = "time002";
inline constexpr const char* kPause = "pause";
inline constexpr const char* kGlassExample = "glass_ex"; // the three example glasses
inline constexpr const char* kTips = "tips";
inline constexpr const char* kWater = "water";    // the row of colour bottles
inline constexpr const char* kIntro = "frame004"; // the "go!" flourish of the start

// The colour bottles: yellow, blue, red; the game tags them 1001..1003.
inline std::string waterButton(int i) {
    return numbered("water_", i);
}
// The arrow over bottle i (1 yellow, 2 blue, 3 red).
inline std::string juiceArrow(int i) {
    return numbered("juice_arrow", i);
}
inline constexpr const char* kGlassHint = "arrow001"; // points at the big glass
inline constexpr const char* kBinHint = "arrow002";   // points at the bin
inline constexpr const char* kWrongMark = "mistake_x";

// The measuring glass: every part of "measuringglass" follows "measuringtop" while it is dragged.
inline constexpr const char* kMeasuringGlass = "measuringglass";
inline constexpr const char* kMeasuringTop = "measuringtop";
inline constexpr const char* kMeasuringBase = "measuringbase";
inline constexpr const char* kMeasuringScale = "measuring_s";
inline constexpr const char* kMeasuringDump = "measuringglass_dump"; // removed by the game
// Liquids: "one" full, "two" the lower half, "three" the upper half; + "_001" the surface.
inline std::string liquid(const char* level, int colour) {
    return numbered(level, colour);
}
inline std::string surface(const char* level, int colour) {
    return numbered(level, colour, "_001");
}
inline constexpr const char* kFull = "one";
inline constexpr const char* kLower = "two";
inline constexpr const char* kUpper = "three";

// The big glass and its three layers: "first"/"second" + a primary, "third" + a mix (+ "_001" the
// surface).
inline constexpr const char* kGlassBase = "glassbase";
inline constexpr const char* kGlassTop = "glasstop";
inline constexpr const char* kLayerWord[3] = {"first", "second", "third"};
inline std::string layer(int step, int colour) {
    return numbered(kLayerWord[step], colour);
}
inline std::string layerSurface(int step, int colour) {
    return numbered(kLayerWord[step], colour, "_001");
}
// Example glasses: step 0, 1, 2 (the game shows the targets' pictures on them).
inline constexpr const char* kExample[3] = {"ex_first001", "ex_second002", "ex_third004"};
inline std::string examplePicture(int step, int colour) {
    return numbered(std::string("games/game002/glass/") + kLayerWord[step], colour, ".png");
}

inline constexpr const char* kDropZone = "con"; // a layer over the big glass
inline constexpr const char* kBin = "bin";
inline constexpr const char* kBinOpen = "bin_001";
inline constexpr const char* kBinClosed = "bin_002";

inline constexpr const char* kMaskSmall = "games/game002/maskMin.png";
inline constexpr const char* kMaskBig = "games/game002/maskBig.png";

inline constexpr const char* kCupJson = "games/skeleton/cup0001.json";
inline constexpr const char* kCupAtlas = "games/skeleton/cup0001.atlas";
inline constexpr const char* kCupSlots[3] = {"measuring/s01", "measuring/s02", "glass/s01"};

} // namespace content::names::game002
