// The real game under the automation driver: the splash hands over to the title, a first tap on girl 2
// pops in her card with her greeting, a second tap a second later starts the loading screen and the
// router goes on.
#include "app/AppDelegate.h"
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

std::vector<Json> play(const std::string& script, int& status) {
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return {};
    host::Options o;
    o.headless = true;
    o.seed = 3;
    const std::string out = test::outputDir() + "/game-e2e";
    std::filesystem::remove_all(out);
    o.dataDir = out + "/data";
    o.albumDir = out + "/album";
    o.shotsDir = out + "/shots";
    o.resourcesDir = test::resourceDir();
    host::Host h(o, createFrostellaApplication());
    h.useSimulatedTime();
    EXPECT_TRUE(h.init(error)) << error;
    h.bridge().setIncomingCallback(host::gameIncomingEntry());
    h.bridge().setRetStringCallback(host::gameRetStringEntry());
    host::DirectInput input(h);
    std::ostringstream text;
    host::Driver driver(h, input, text);
    status = driver.run(*commands);
    std::vector<Json> lines;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::parse(line)) lines.push_back(*j);
    return lines;
}

// A "home:greet" voice was started.
bool greeted(const Json& sounds) {
    for (std::size_t i = 0; i < sounds["events"].size(); ++i) {
        const Json& e = sounds["events"][i];
        if (e["action"].asString() == "playEffect" &&
            e["file"].asString().rfind("sound/welcome_girl_", 0) == 0)
            return true;
    }
    return false;
}

// The dumped node registered as `name`, or null.
const Json* findNamed(const Json& node, const std::string& name) {
    if (node["name"].asString() == name) return &node;
    const Json& children = node["children"];
    for (std::size_t i = 0; i < children.size(); ++i)
        if (const Json* hit = findNamed(children[i], name)) return hit;
    return nullptr;
}

TEST(GameEndToEnd, TitleChooseAGirlAndStart) {
    int status = -1;
    auto lines = play("wait 3.5\n"
                      "state\n"                  // 1
                      "sounds\n"                 // 2
                      "tap-node layer_rect002\n" // 3
                      "wait 0.6\n"
                      "state\n"  // 5
                      "sounds\n" // 6
                      "dump\n"   // 7
                      "wait 1\n"
                      "tap-node layer_rect002\n"
                      "wait 0.3\n"
                      "state\n" // 11
                      "wait 2.5\n"
                      "state\n", // 13
                      status);
    ASSERT_EQ(status, 0);
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[1]["state"]["scene"].asString(), "Welcome");
    EXPECT_EQ(lines[1]["state"]["sceneId"].asNumber(), 12);
    EXPECT_EQ(lines[1]["state"]["g_flagModel"].asNumber(), 0);
    EXPECT_EQ(lines[1]["state"]["isBGMusicMute"].asBool(true), false);
    EXPECT_EQ(lines[1]["state"]["game001"].asNumber(-5), 0);
    EXPECT_EQ(lines[1]["state"]["LanguageType"].asNumber(-5), 0);
    // The card pops in and the greeting plays.
    EXPECT_EQ(lines[5]["state"]["scene"].asString(), "Welcome");
    const Json* card = findNamed(lines[7]["scene"], "frameCard002");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE((*card)["visible"].asBool());
    EXPECT_EQ((*card)["box"][2].asNumber(), 200); // popped in to its full size
    EXPECT_FALSE(findNamed(lines[7]["scene"], "frameCard001") &&
                 (*findNamed(lines[7]["scene"], "frameCard001"))["visible"].asBool());
    EXPECT_FALSE(greeted(lines[2]));
    EXPECT_TRUE(greeted(lines[6]));
    // The second tap starts the game: the loading screen, then the router goes on.
    EXPECT_EQ(lines[11]["state"]["scene"].asString(), "Middle");
    EXPECT_EQ(lines[11]["state"]["g_flagModel"].asNumber(), 2);
    EXPECT_EQ(lines[11]["state"]["g_middleNextScene"].asNumber(), 11);
    EXPECT_NE(lines[13]["state"]["scene"].asString(), "Middle");
}

} // namespace
