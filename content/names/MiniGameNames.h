// Files and node names the three timed mini-games share: the explanation shown before a round
// ("Json/gmaeExplain.json", spelled as the games have always spelled it), the pause window
// ("Json/pause.json"), the yes/no popup ("Json/gamePopup.json"), the status-bar digits and the effects.
#pragma once

#include "content/names/Numbered.h"

#include <string>

namespace content::names::minigame {

// The explanation: one page per game, each hidden until its game shows it.
namespace explain {
inline constexpr const char* kLayout = "Json/gmaeExplain.json";
inline constexpr const char* kOk = "ok";
inline constexpr const char* kGame001 = "game001_001"; // page 1: pull the goods up onto their places
inline constexpr const char* kGame002 = "game002_001"; // page 2: pour the colours into the glass
inline constexpr const char* kTipsBg = "bg_001";       // page 3: the colour tips of game 2
inline constexpr const char* kTips = "tips_001";
inline constexpr const char* kGame003 = "game003_001"; // the shopping list of game 3
} // namespace explain

// The pause window: every button closes it.
namespace pause {
inline constexpr const char* kLayout = "Json/pause.json";
inline constexpr const char* kContinue = "continue";
inline constexpr const char* kRestart = "restart";
inline constexpr const char* kStreet = "street";
inline constexpr const char* kClose = "close";
} // namespace pause

// The popup: three groups, all hidden; the game shows the one it asks. Each group holds its two buttons.
namespace popup {
inline constexpr const char* kLayout = "Json/gamePopup.json";
inline constexpr const char* kRestart = "restart"; // play again from the start?
inline constexpr const char* kRestartYes = "restartYes";
inline constexpr const char* kRestartNo = "restartNo";
inline constexpr const char* kStreet = "street"; // back to the street?
inline constexpr const char* kStreetYes = "streetYes";
inline constexpr const char* kStreetNo = "streetNo";
inline constexpr const char* kFail = "fail"; // time is up
inline constexpr const char* kFailAgain = "failAgain";
inline constexpr const char* kFailBack = "failBack";
// The yes buttons that start a new round carry these tags; no other button of the popup carries a tag
// from kRestartYesTag to kFailAgainTag.
inline constexpr int kRestartYesTag = 10086;
inline constexpr int kFailAgainTag = 10088;
} // namespace popup

// The status bar every game's layout carries at its top.
namespace status {
inline constexpr const char* kBar = "statusBar";
inline constexpr const char* kScoreFrame = "scoreFrame";
inline constexpr const char* kTens = "time001";
inline constexpr const char* kUnits = "time002";
inline constexpr const char* kPause = "pause";
inline constexpr const char* kDigitFolder = "games/gameUI/statusBar/timing/";
// "games/gameUI/statusBar/timing/7.png": one character, no padding.
inline std::string digit(int d) {
    return std::string(kDigitFolder) + static_cast<char>('0' + (d % 10 + 10) % 10) + ".png";
}
} // namespace status

// Effect files the games register when they start; the key is the base name.
namespace sound {
inline constexpr const char* kClick = "sound/click.mp3";
inline constexpr const char* kOk = "sound/ok.mp3";
inline constexpr const char* kPick = "sound/sound_game_common_001.mp3";   // a goods or glass picked up
inline constexpr const char* kRight = "sound/sound_game_common_002.mp3";  // a right move
inline constexpr const char* kWin = "sound/sound_game_common_003.mp3";    // the round is won
inline constexpr const char* kTimeUp = "sound/sound_game_common_004.mp3"; // the time ran out
} // namespace sound

} // namespace content::names::minigame
