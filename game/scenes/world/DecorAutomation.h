// What the automation driver sees of the decorating scenes: layout nodes by their widget name in any
// layout document on stage (tap-node roof_001), the two pickers as lists "categoryBar" and "sideList"
// (tap-item sideList 3), and the decoration choices as state variables (g_flagHouseRoof ...,
// treeChristmasCount, decorPhoto). Registered at start-up and again whenever a decorating scene is built.
#pragma once

namespace decor {

void registerAutomation();

} // namespace decor
