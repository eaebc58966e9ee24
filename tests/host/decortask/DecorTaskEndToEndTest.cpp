// The daily decorating task played through the buttons a child taps: a task left by the back key
// brings her back to the street with no task left under way, so the house opens from its star as
// usual; then task 3 from the street's list opens the house or the tree (today's variant) with its own
// buttons instead of the menu: finish too early, the back key, the leave question, the explanation, the
// pick that fulfils it, the task-complete dialog and its star back on the street.
#include "host/decor/DecorPlay.h"

#include <gtest/gtest.h>

namespace {

using namespace decortest;

constexpr int kMenu = 3101, kTaskBack = 4001, kTaskFinish = 4002, kTaskExplain = 4003;

TEST(DecorTaskEndToEnd, ATaskPlayedThroughItsButtonsEndsWithItsStarAndLeavesNoTaskModeBehind) {
    const std::string script = std::string(kToStreet) +
                               // task 1: the wardrobe in its task mode, left by the back key
                               "tap-tag 300\n" // 6
                               "wait 1\n"
                               "tap-node task_001\n"
                               "wait 1\n"
                               "tap-node ok\n" // 10
                               "wait 3.2\n"
                               "key back\n" // 12: leave the wardrobe's task
                               "wait 0.8\n"
                               "tap-node button_yes\n"
                               "wait 3.2\n"
                               "state\n" // 16
                               "tap-node touchRect001\n"
                               "wait 3.2\n"
                               "state\n" // 19
                               "dump\n"  // 20
                               "key back\n"
                               "wait 3.2\n"
                               // task 3: the house or the tree, by today's variant
                               "tap-tag 300\n"
                               "wait 1\n" // 24
                               "tap-node task_003\n"
                               "wait 1\n"
                               "tap-node ok\n"
                               "wait 3.2\n"
                               "state\n" // 29
                               "dump\n"  // 30
                               "tap-tag 4002\n"
                               "wait 0.8\n"
                               "state\n" // 33: not fulfilled yet
                               "key back\n"
                               "wait 0.8\n"
                               "state\n" // 36: closed, still decorating
                               "tap-tag 4001\n"
                               "wait 0.8\n"
                               "state\n" // 39: leave the task?
                               "tap-node button_no\n"
                               "wait 0.8\n"
                               "tap-tag 4003\n"
                               "wait 0.8\n"
                               "state\n" // 44: the explanation
                               "tap-node close\n"
                               "wait 0.8\n"
                               // the sixth category is the decorations of the house and the small
                               // ornaments of the tree: a pick there fulfils either variant
                               "tap-item categoryBar 6\n"
                               "wait 0.5\n"
                               "tap-item sideList 3\n" // 49
                               "wait 0.3\n"
                               "state\n" // 51
                               "tap-tag 4002\n"
                               "wait 0.8\n"
                               "state\n" // 54: complete
                               "tap-node ok\n"
                               "wait 3.2\n"
                               "state\n"; // 57
    Played run = play("decor-task-e2e", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    // back on the street, no task under way: the house opens with its menu
    EXPECT_EQ(stateAt(run, 16)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 16)["bubble001"].asNumber(), 1);
    EXPECT_FALSE(stateAt(run, 16)["g_flagDutyGlametteBool"].asBool(true));
    EXPECT_EQ(stateAt(run, 19)["scene"].asString(), "HouseScene");
    EXPECT_FALSE(stateAt(run, 19)["decorTaskMode"].asBool(true));
    EXPECT_TRUE(showsTag(dumpAt(run, 20), kMenu));
    EXPECT_FALSE(showsTag(dumpAt(run, 20), kTaskBack));

    // task mode: the task buttons instead of the menu
    const Json& entered = stateAt(run, 29);
    const std::string scene = entered["gameKinds003"].asNumber() == 1 ? "HouseScene" : "TreeScene";
    EXPECT_EQ(entered["scene"].asString(), scene);
    EXPECT_TRUE(entered["decorTaskMode"].asBool());
    EXPECT_EQ(entered["game003"].asNumber(), -1);
    for (int tag : {kTaskBack, kTaskFinish, kTaskExplain})
        EXPECT_TRUE(showsTag(dumpAt(run, 30), tag)) << tag;
    EXPECT_FALSE(showsTag(dumpAt(run, 30), kMenu));

    // each button opens its dialog; the back key closes one without leaving
    struct Step {
        int line;
        const char* dialog;
    } steps[] = {{33, "notDone"}, {36, ""}, {39, "leave"}, {44, "explain"}, {51, ""}, {54, "complete"}};
    for (const Step& s : steps) {
        EXPECT_EQ(stateAt(run, s.line)["decorTaskDialog"].asString(), s.dialog) << "line " << s.line;
        EXPECT_EQ(stateAt(run, s.line)["scene"].asString(), scene) << "line " << s.line;
    }
    EXPECT_EQ(stateAt(run, 33)["game003"].asNumber(), -1);
    EXPECT_EQ(stateAt(run, 51)["game003"].asNumber(), 1);
    EXPECT_EQ(stateAt(run, 51)["starCountInt"].asNumber(), 1);

    // the task-complete dialog's "ok" leads to the street, the task over and its star counted
    const Json& back = stateAt(run, 57);
    EXPECT_EQ(back["scene"].asString(), "StreetScene");
    EXPECT_FALSE(back["g_flagDutyGlametteBool"].asBool(true));
    EXPECT_EQ(back["game003"].asNumber(), 1);
    EXPECT_EQ(back["starCountInt"].asNumber(), 1);
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();
}

} // namespace
