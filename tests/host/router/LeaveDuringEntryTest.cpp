// The real game under the automation driver, left during a scene's entry: on the street the house's star
// is tapped, and the back key is pressed while the fade into the house still runs. Back on the street
// no touch handler of the house may be left, and taps where the house had its wall buttons must not
// change the house's wall.
#include "app/AppDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using host::Json;

// Title -> heroine 3 -> street -> star 1 (the house); the script stops 2.2 s after the star, when the
// loading screen has built the house and fades into it.
const char* kIntoTheHouse = "wait 3.5\n"
                            "tap-node layer_rect003\n"
                            "wait 1.2\n"
                            "tap-node layer_rect003\n"
                            "wait 4\n"
                            "tap-node touchRect001\n"
                            "wait 2.2\n"
                            "state\n";

// Back to the street; a slow drag (no fling) takes the street's own buttons away from where the house had
// its category bar (wall at 157, 61, below the shops) and its wall list (the second wall at 687, 700,
// then between the make-up salon and the spa).
const char* kBackAndTap = "key back\n"
                          "wait 4\n"
                          "drag 600 500 488 500 1\n"
                          "wait 0.5\n"
                          "tap 157 61\n"
                          "wait 0.5\n"
                          "tap 687 700\n"
                          "wait 0.3\n"
                          "state\n";

std::vector<Json> parseLines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::parse(line)) lines.push_back(*j);
    return lines;
}

const Json& last(const std::vector<Json>& lines, const std::string& cmd) {
    static const Json none;
    const Json* found = &none;
    for (const Json& l : lines)
        if (l["cmd"].asString() == cmd) found = &l;
    return *found;
}

// Touch handlers that are not nodes of the running scene.
int handlersOffStage() {
    auto& d = eng::Director::instance();
    int off = 0;
    for (const auto& info : d.touchDispatcher()->delegates()) {
        auto* node =
            info.targeted ? dynamic_cast<eng::Node*>(info.targeted) : dynamic_cast<eng::Node*>(info.standard);
        while (node && node->getParent())
            node = node->getParent();
        if (!node || node != d.getRunningScene()) ++off;
    }
    return off;
}

TEST(LeaveDuringEntry, BackDuringTheFadeIntoTheHouseLeavesNothingOfTheHouseOnTheStreet) {
    std::string error;
    auto into = host::parseScript(kIntoTheHouse, error);
    auto back = host::parseScript(kBackAndTap, error);
    ASSERT_TRUE(into && back) << error;
    host::Options o;
    o.headless = true;
    o.seed = 3;
    // A small frame of the design's shape: the checks read the game's state, not its pixels, and every
    // frame is drawn.
    o.screenWidth = 192;
    o.screenHeight = 256;
    o.screenGiven = true;
    const std::string out = test::outputDir() + "/leave-during-entry";
    std::filesystem::remove_all(out);
    o.dataDir = out + "/data";
    o.albumDir = out + "/album";
    o.shotsDir = out + "/shots";
    o.resourcesDir = test::resourceDir();
    host::Host h(o, createFrostellaApplication());
    h.useSimulatedTime();
    ASSERT_TRUE(h.init(error)) << error;
    h.bridge().setIncomingCallback(host::gameIncomingEntry());
    h.bridge().setRetStringCallback(host::gameRetStringEntry());
    host::DirectInput input(h);
    std::ostringstream text;
    host::Driver driver(h, input, text);

    ASSERT_EQ(driver.run(*into), 0) << text.str();
    auto* fade = dynamic_cast<eng::TransitionScene*>(eng::Director::instance().getRunningScene());
    ASSERT_TRUE(fade && !fade->isFinished()) << "the fade into the house still runs";
    const Json entering = last(parseLines(text.str()), "state")["state"];
    ASSERT_EQ(entering["scene"].asString(), "HouseScene");
    const double wall = entering["g_flagHouseWall"].asNumber();

    ASSERT_EQ(driver.run(*back), 0) << text.str();
    const Json street = last(parseLines(text.str()), "state")["state"];
    EXPECT_EQ(street["scene"].asString(), "StreetScene");
    EXPECT_EQ(street["g_flagHouseWall"].asNumber(), wall);
    EXPECT_EQ(handlersOffStage(), 0) << "of " << eng::Director::instance().touchDispatcher()->delegateCount();
}

} // namespace
