// What the automation driver sees of the wardrobe: the category bar and the open side list as lists
// "categoryBar" and "sideList" (tap-item categoryBar 3 opens the dresses, tap-item sideList 5 picks one;
// item 14 of the bar is "next"), the model's placeholders by their layout names, the buttons as
// "showToggle", "shuffleButton", "taskBackButton", "taskFinishButton" and "taskButton", and state
// variables: the open category (dressUpCategory, -1 none), the bars (dressUpBarsShown), the photo
// (dressUpPhoto), the task mode (dressUpTask), the pick counter (changeTimedress), the worn picture of
// each category (dressUpWorn0 .. dressUpWorn12, "" when none or hidden) and the make-up sprites on the
// face (dressUpMakeUp, how many). The look numbers themselves are the shell's g_flag... variables.
// Registered at start-up and whenever the scene is built.
#pragma once

namespace dressup {

void registerAutomation();

} // namespace dressup
