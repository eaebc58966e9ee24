// What the three mini-games' layouts share: the status bar at the top of every game (the clock with its
// two countdown digits, the score badge and the pause button), drawn once and added by each game's job.
#pragma once

#include "content/writers/Layout.h"

namespace content {
class Output;
}

namespace content::minigame {

// The status bar's size in design points.
inline constexpr double kStatusBarWidth = 740, kStatusBarHeight = 120;

// Adds the status bar named "statusBar" to `parent`, its centre at (x, y) in the parent's space, and
// returns it. It holds "time001" and "time002" (showing 3 and 0), "scoreFrame" (an empty badge the
// game puts its score digit on) and "pause".
layout::Widget& addStatusBar(Output& out, layout::Widget& parent, double x, double y);

} // namespace content::minigame
