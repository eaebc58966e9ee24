// Names of the shared UI: buttons several scenes use, the parents' gate property list and the player survey
// layouts.
#pragma once

#include <string>

namespace content::names::shared {

// The round shuffle button of both dress-up scenes: a die, no words.
inline constexpr const char* kShuffleButton = "button/shuffle.png";

} // namespace content::names::shared

namespace content::names::parentGate {

inline constexpr const char* kPlist = "forParent/dialog.plist";
inline constexpr const char* kClose = "btnClose"; // index 1
inline constexpr const char* kNum = "num";        // index 0
inline constexpr const char* kBird = "bird";      // index 2
// The gate asks for 2 to 4 taps and shows the count as a small sum for a grown-up to work out, a + b with
// both at least 1: "forParent/sum2_1.png" shows "2 + 1".
inline constexpr int kMinTaps = 2, kMaxTaps = 4;
inline std::string sumPicture(int a, int b) {
    return "forParent/sum" + std::to_string(a) + "_" + std::to_string(b) + ".png";
}

} // namespace content::names::parentGate

namespace content::names::survey {

inline constexpr const char* kGenderLayout = "playerSurvey/gender/gender.json";
inline constexpr const char* kAgePinkLayout = "playerSurvey/age_pink/age_pink.json";
inline constexpr const char* kAgeGreenLayout = "playerSurvey/age_green/age_green.json";
inline constexpr const char* kGirl = "btnGirl";
inline constexpr const char* kBoy = "btnBoy";
inline constexpr const char* kOk = "btnOK";
inline constexpr const char* kCancel = "btnCancel";
inline constexpr const char* kClose = "btnClose";   // skips the question: every survey has one
inline constexpr const char* kAgeLabel = "textAge"; // a system-font label
inline std::string digit(int d) {
    return "num" + std::to_string(d);
} // one digit: num0 .. num9

} // namespace content::names::survey
