// The make-up table in the real game under the automation driver, one walk as a child plays it: from the
// title with heroine 1 to the street and through star 2 to the table, lipstick dragged across the lips,
// a photo saved to the album as a new JPEG, back to the street; the table again shows the same lipstick,
// and the undo arrow takes it away. No content file may be missing on the way.
#include "app/AppDelegate.h"
#include "app/TitleHandOver.h"
#include "engine/base/Log.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUp.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using host::Json;

struct Played {
    int status = -1;
    std::vector<Json> lines;
    std::vector<std::string> missingContent;
    std::string album;
};

Played play(const std::string& name, const std::string& script) {
    Played run;
    carriedlook::resetAllForTests();
    MakeUp::resetForTests();
    g_streetScrollPos = -1;
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return run;
    host::Options o;
    o.headless = true;
    o.seed = 5;
    // A small frame: the checks read the game's state and the album, and every frame is drawn.
    o.screenWidth = 192;
    o.screenHeight = 256;
    o.screenGiven = true;
    const std::string out = test::outputDir() + "/" + name;
    std::filesystem::remove_all(out);
    o.dataDir = out + "/data";
    o.albumDir = out + "/album";
    o.shotsDir = out + "/shots";
    o.resourcesDir = test::resourceDir();
    run.album = o.albumDir;
    host::Host h(o, createFrostellaApplication());
    h.useSimulatedTime();
    EXPECT_TRUE(h.init(error)) << error;
    h.bridge().setIncomingCallback(host::gameIncomingEntry());
    h.bridge().setRetStringCallback(host::gameRetStringEntry());
    eng::setLogSink([&run](eng::LogLevel, const std::string& category, const std::string& message) {
        if (category == "content") run.missingContent.push_back(message);
    });
    host::DirectInput input(h);
    std::ostringstream text;
    host::Driver driver(h, input, text);
    run.status = driver.run(*commands);
    eng::setLogSink({});
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::parse(line)) run.lines.push_back(*j);
    return run;
}

// The answers of the script's "state" commands, in order.
std::vector<const Json*> states(const Played& run) {
    std::vector<const Json*> out;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "state") out.push_back(&l["state"]);
    return out;
}

std::string firstError(const Played& run) {
    for (const Json& l : run.lines)
        if (!l["ok"].asBool(true))
            return "line " + std::to_string(int(l["line"].asNumber())) + ": " + l["error"].asString();
    return "";
}

size_t jpegsIn(const std::string& folder) {
    size_t n = 0;
    if (!std::filesystem::exists(folder)) return 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().extension() == ".jpg") ++n;
    return n;
}

// Six swipes along the bottom of the page bar turn it from page 0 to the lipsticks of page 6.
std::string toLipsticks() {
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += "drag 740 30 240 30 0.2\nwait 0.3\n";
    return s;
}

TEST(MakeUpEndToEnd, LipstickPhotoStreetAndBackTheLipstickStaysUntilUndone) {
    const std::string script = std::string("wait 3.5\n"
                                           "tap-node layer_rect001\n"
                                           "wait 1.2\n"
                                           "tap-node layer_rect001\n"
                                           "wait 4\n"
                                           "tap-node touchRect002\n" // star 2
                                           "wait 5.5\n"              // the page bar's first slide ends
                                           "state\n") +
                               toLipsticks() +
                               // the second tube out of the bar, pulled up, across the lips
                               "down 0 110 100\nframes 2\nmove 0 110 180\nframes 2\n"
                               "move 0 420 327\nframes 1\nmove 0 450 330\nframes 1\n"
                               "move 0 480 330\nframes 1\nmove 0 505 327\nframes 1\nup 0 505 327\n"
                               "wait 0.5\n"
                               "state\n"
                               "tap-tag 3101\n"
                               "wait 0.6\n"
                               "tap-tag 109\n" // the camera
                               "wait 0.8\n"
                               "state\n"
                               "tap-tag 110\n" // to the album
                               "wait 0.8\n"
                               "tap-tag 3104\n"
                               "wait 0.3\n"
                               "key back\n" // to the street
                               "wait 3\n"
                               "state\n"
                               "tap-node touchRect002\n" // the table again
                               "wait 3.5\n"
                               "state\n"
                               "tap-node undoButton\n"
                               "wait 0.2\n"
                               "state\n";
    Played run = play("makeup-e2e", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    const auto s = states(run);
    ASSERT_EQ(s.size(), 6u);
    const Json &arrived = *s[0], &painted = *s[1], &photo = *s[2], &street = *s[3], &again = *s[4],
               &undone = *s[5];
    EXPECT_EQ(arrived["scene"].asString(), "MakeUp");
    EXPECT_EQ(arrived["g_flagHair"].asNumber(), 4) << "heroine 1's own hair";
    EXPECT_EQ(painted["makeUpPage"].asNumber(), 6);
    const double lipstick = painted["makeUpPainted1"].asNumber();
    EXPECT_GT(lipstick, 0);
    for (const char* other : {"makeUpPainted0", "makeUpPainted2", "makeUpPainted3", "makeUpPainted4"})
        EXPECT_EQ(painted[other].asNumber(), 0) << other;
    EXPECT_TRUE(photo["makeUpPhoto"].asBool());
    EXPECT_EQ(street["scene"].asString(), "StreetScene");
    EXPECT_EQ(again["scene"].asString(), "MakeUp");
    EXPECT_EQ(again["makeUpPainted1"].asNumber(), lipstick) << "the same lipstick on re-entry";
    EXPECT_EQ(undone["makeUpPainted1"].asNumber(), 0) << "undo took it away";
    EXPECT_EQ(jpegsIn(run.album), 1u);
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();
}

// Daily task 2 from the street's list opens the table in its task mode: the task's own buttons answer
// taps (explanation, finish too early, leave), and leaving the task brings the street back.
TEST(MakeUpEndToEnd, TheTaskButtonsAnswerTheirTaps) {
    const std::string script = "wait 3.5\n"
                               "tap-node layer_rect001\n"
                               "wait 1.2\n"
                               "tap-node layer_rect001\n"
                               "wait 4\n"
                               "tap-tag 300\n" // the task list
                               "wait 1\n"
                               "tap-node task_002\n"
                               "wait 1\n"
                               "tap-node ok\n"
                               "wait 5.5\n"
                               "state\n"
                               "tap-tag 4003\n" // the explanation
                               "wait 0.8\n"
                               "state\n"
                               "tap-node close\n"
                               "wait 0.8\n"
                               "tap-tag 4002\n" // finish, with nothing painted yet
                               "wait 0.8\n"
                               "state\n"
                               "key back\n"
                               "wait 0.8\n"
                               "tap-tag 4001\n" // leave the task?
                               "wait 0.8\n"
                               "state\n"
                               "tap-node button_yes\n"
                               "wait 3.5\n"
                               "state\n";
    Played run = play("makeup-task-e2e", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    const auto s = states(run);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ((*s[0])["scene"].asString(), "MakeUp");
    const char* dialogs[] = {"", "explain", "notDone", "leave"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*s[i])["makeUpTaskDialog"].asString(), dialogs[i]) << "state " << i;
        EXPECT_EQ((*s[i])["scene"].asString(), "MakeUp") << "state " << i;
    }
    EXPECT_EQ((*s[4])["scene"].asString(), "StreetScene");
    EXPECT_FALSE((*s[4])["g_flagDutyGlametteBool"].asBool(true));
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();
}

} // namespace
