// What the automation driver sees of the colour-pouring game, besides its layout names (tap-node
// water_001, drag-node measuringtop ...; the bottles also carry the tags 1001 yellow, 1002 blue, 1003 red):
// state variables game002Step (0..3), game002SecondsLeft, game002TimeShown (the digits, "90"), game002Timing,
// game002Outcome ("", "won", "lost"), game002Targets (the three target colours, "red blue orange"),
// game002Bottles (the bottles of each step's colours, "water_003 water_002 water_003+water_001"),
// game002InGlass (the colours poured, "red yellow"), game002Dialog (the open dialog: "begin", "tips",
// "pause", "restart", "street", "timeUp", "complete", or ""), game002Pouring, game002Carrying, game002Paused,
// game002Intro, and the mix's opacities game002PartsOpacity and game002MixedOpacity. Registered at start-up
// and whenever the scene is built.
#pragma once

namespace game002 {

void registerAutomation();

} // namespace game002
