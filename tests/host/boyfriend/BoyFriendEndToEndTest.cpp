// The boyfriend's dress-up in the real game under the automation driver: from the street's fourth star
// a friend is chosen in the select-friend dialog, a few pieces are picked, a photo is taken, every
// category's last piece is put on, the die rolls an outfit, and the bar's "next" leaves for the show (the
// router's fallback until the show is part of the game). No content file may be missing on the way.
#include "app/AppDelegate.h"
#include "app/TitleHandOver.h"
#include "content/names/BoyFriendNames.h"
#include "engine/base/Log.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "scenes/beauty/CarriedLook.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using host::Json;
namespace bn = content::names::boyfriend;

struct Played {
    int status = -1;
    std::vector<Json> lines;
    std::vector<std::string> missingContent;
    std::string album;
};

Played play(const std::string& name, const std::string& script) {
    Played run;
    // A fresh run of the game: nothing kept from an earlier test in this process.
    carriedlook::resetAllForTests();
    g_streetScrollPos = -1;
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return run;
    host::Options o;
    o.headless = true;
    o.seed = 3;
    // A small frame of the design's shape: the checks read the game's state, not its pixels, and every
    // frame is drawn.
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
        if (category == "content" || message.find("missing picture") != std::string::npos ||
            message.find("no placeholder") != std::string::npos)
            run.missingContent.push_back(message);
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

// The state of the last "state" command at or before script line `line`.
const Json& stateAt(const Played& run, int line) {
    static const Json none;
    const Json* found = &none;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "state" && l["line"].asNumber() <= line) found = &l["state"];
    return *found;
}

std::string firstError(const Played& run) {
    for (const Json& l : run.lines)
        if (!l["ok"].asBool(true))
            return "line " + std::to_string(int(l["line"].asNumber())) + ": " + l["error"].asString();
    return "";
}

// Every category's last thumbnail in turn, the top (open already) last.
std::string everyCategory() {
    std::string s;
    for (int k = 1; k <= bn::kCategories; ++k) {
        const int c = k % bn::kCategories;
        s += "tap-item categoryBar " + std::to_string(c + 1) + "\ntap-item sideList " +
             std::to_string(bn::category(c).count) + "\nwait 0.1\n";
    }
    return s;
}

TEST(BoyFriendEndToEnd, StarFourChooseAFriendDressHimPhotographAndGoOn) {
    const std::string script = std::string("wait 3.5\n"
                                           "tap-node layer_rect002\n"
                                           "wait 1.2\n"
                                           "tap-node layer_rect002\n"
                                           "wait 4\n"
                                           "drag 650 400 150 400 0.4\n"
                                           "wait 0.8\n"
                                           "drag 600 400 250 400 0.4\n"
                                           "wait 1\n"
                                           "tap-node touchRect004\n" // 10: star 4
                                           "wait 3.2\n"
                                           "state\n"       // 12
                                           "tap-tag 131\n" // the menu's friend button
                                           "wait 0.8\n"
                                           "tap-item friendList 3\n"
                                           "tap-node ok_001\n"
                                           "wait 1\n"
                                           "tap-item categoryBar 3\n" // a one-piece
                                           "tap-item sideList 4\n"
                                           "wait 0.1\n"
                                           "tap-item categoryBar 1\n" // a top: trousers come back
                                           "tap-item sideList 2\n"
                                           "wait 0.1\n"
                                           "state\n"        // 24
                                           "tap-tag 3101\n" // the menu, then the camera
                                           "wait 0.5\n"
                                           "tap-tag 109\n"
                                           "wait 0.8\n"
                                           "state\n" // 29
                                           "key back\n"
                                           "wait 0.2\n"
                                           "state\n") + // 32
                               everyCategory() +        // 33 .. 68
                               "state\n"                // 69
                               "tap-tag 4201\n"         // the die
                               "wait 0.1\n"
                               "state\n" // 72
                               "tap-item categoryBar 13\n"
                               "wait 0.2\n"
                               "state\n"; // 75
    Played run = play("boyfriend", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();

    const Json& entered = stateAt(run, 12);
    EXPECT_EQ(entered["scene"].asString(), "BoyFriend");
    EXPECT_EQ(entered["g_flagFriendWaist"].asNumber(), 1) << "the defaults are written back";
    EXPECT_EQ(entered["g_flagFriendSkin"].asNumber(), 0);

    const Json& dressed = stateAt(run, 24);
    EXPECT_EQ(dressed["g_flagFriendSkin"].asNumber(), 3);
    EXPECT_EQ(dressed["g_flagFriendWaist"].asNumber(), 2);
    EXPECT_EQ(dressed["g_flagFriendDress"].asNumber(), 0) << "the top ended the one-piece";
    EXPECT_EQ(dressed["changeBoyTimedress"].asNumber(), 2);

    EXPECT_TRUE(stateAt(run, 29)["boyFriendPhoto"].asBool());
    EXPECT_FALSE(stateAt(run, 32)["boyFriendPhoto"].asBool());
    EXPECT_EQ(stateAt(run, 32)["scene"].asString(), "BoyFriend") << "the back key closed only the photo";

    const Json& walked = stateAt(run, 69);
    EXPECT_EQ(walked["g_flagFriendProp"].asNumber(), bn::category(bn::kProp).count);
    EXPECT_EQ(walked["g_flagFriendScarf"].asNumber(), bn::category(bn::kScarf).count);
    EXPECT_EQ(walked["g_flagFriendCoat"].asNumber(), bn::category(bn::kCoat).count);
    EXPECT_EQ(walked["g_flagFriendDress"].asNumber(), 0) << "the top after the one-piece ended it";
    EXPECT_EQ(walked["g_flagFriendPants"].asNumber(), bn::category(bn::kTrousers).count);

    const Json& rolled = stateAt(run, 72);
    EXPECT_NE(rolled["changeBoyTimedress"].asNumber(), walked["changeBoyTimedress"].asNumber())
        << "a roll counts as one change";
    EXPECT_EQ(rolled["scene"].asString(), "BoyFriend");

    const Json& left = stateAt(run, 75);
    EXPECT_EQ(left["g_middleNextScene"].asNumber(), 10);
    EXPECT_EQ(left["g_boyIsHere"].asNumber(), 1);
    EXPECT_EQ(left["g_flagShow"].asNumber(), 1);
}

} // namespace
