// Node names of the title layouts ("Json/welcome_android_googleplay.json" for 3:4 screens, designed
// 768 wide, and "Json/welcome_android.json" for tall screens, designed 578 wide) and of the information
// dialog "Json/infoDialog.json". The title scene looks these up; the generator writes them.
#pragma once

#include "content/names/Numbered.h"

namespace content::names::welcome {

inline constexpr const char* kTabletLayout = "Json/welcome_android_googleplay.json";
inline constexpr const char* kPhoneLayout = "Json/welcome_android.json";
inline constexpr double kTabletWidth = 768;
inline constexpr double kPhoneWidth = 578;

inline constexpr const char* kBg = "bg";           // hidden by the scene (it draws its own background)
inline constexpr const char* kParents = "parents"; // hidden by the scene when present
inline constexpr const char* kTitle = "title";     // moved into the scene
inline constexpr const char* kTitleBase = "004";   // its top edge places the title
// n = 1..4
inline std::string layerRect(int n) {
    return numbered("layer_rect", n);
} // a girl's touch area
inline std::string nameTag(int n) {
    return numbered("name_", n);
} // shown while chosen
inline std::string frameCard(int n) {
    return numbered("frameCard", n);
} // pops in when chosen
inline std::string girl(int n) {
    return numbered("girl", n);
} // her picture, in layer_rect

} // namespace content::names::welcome

namespace content::names::infoDialog {

inline constexpr const char* kLayout = "Json/infoDialog.json";
inline constexpr const char* kClose = "btnClose";         // tag 10
inline constexpr const char* kLikeUs = "btnLikeUs";       // tag 11
inline constexpr const char* kContactUs = "btnContactUs"; // tag 12
inline constexpr const char* kRateForUs = "btnRateForUs"; // tag 13
inline constexpr int kCloseTag = 10, kLikeUsTag = 11, kContactUsTag = 12, kRateForUsTag = 13;

} // namespace content::names::infoDialog
