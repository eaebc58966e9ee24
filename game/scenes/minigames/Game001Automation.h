// What the automation driver sees of the placing game. Nodes: the layout names of the game and of its
// dialogs through the shell's provider (tap-node ok, tap-node pause, tap-node restartYes), and the icons
// of the strip as "icon_" + goods key (drag-node icon_toy_003 X Y S: the strip is first scrolled so the
// icon shows, as a child would scroll it); the strip is the list "strip" (tap-item strip 2). State:
// game001Picture (1-3), game001TimeLeft (seconds), game001Time (the two digits shown), game001Score (goods
// placed), game001ScoreShown (the digit shown), game001Missing (goods keys still to place, in layout
// order), game001Places (each goods' place: key, world centre, placed), game001Strip (icons left),
// game001Started, game001Paused, game001Outcome ("playing", "won", "lost"), game001Dialog (the dialog
// on top: "begin", "pause", "restart", "street", "timeUp", "complete" or ""), game001Wins and
// game001Losses (how often each outcome ran this round). Registered at start-up and whenever a round is
// built.
#pragma once

class Game001;

namespace game001 {

void registerAutomation();
// The round on stage, or null.
Game001* runningGame();

} // namespace game001
