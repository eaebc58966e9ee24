// What the automation driver sees of the shopping-list game: the layout's and the popups' nodes by their
// names (through the shell's provider), "listGoods1" .. "listGoods6" for the shelf goods of list entries
// 1..6 and "wrongGoods1" .. "wrongGoods10" for the goods not on the list, and state variables:
// game003TimeLeft (the seconds the clock shows next), game003Clock (the two digits it shows),
// game003Score, game003List (the goods numbers of the list), game003Found (list entries struck),
// game003Hearts, game003Outcome ("playing", "won", "lost"), game003Paused and game003Popup (the open
// popup: "explain", "pause", "restart", "street", "fail" or ""). Registered at start-up and whenever the
// scene is built.
#pragma once

namespace game003 {

void registerAutomation();

} // namespace game003
