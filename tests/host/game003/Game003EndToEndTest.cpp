// The shopping-list game in the real game under the automation driver, opened from its door in the
// street's games corner: the first round explains itself, a wrong tap costs five seconds once,
// the six goods of the list win (the sixth find stops the clock) and report nothing to the daily tasks;
// the next round goes straight to play, is paused and resumed with its time intact, lost to wrong taps,
// played again from the time-up popup as a clean round, and left for the street through the pause popup.
#include "app/AppDelegate.h"
#include "app/Middle.h"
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

std::vector<Json> parseLines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::parse(line)) lines.push_back(*j);
    return lines;
}

// The state printed after the echo `mark`.
Json stateAfter(const std::string& text, const std::string& mark) {
    bool seen = false;
    for (const Json& l : parseLines(text)) {
        if (l["cmd"].asString() == "echo" && l["text"].asString() == mark) seen = true;
        if (seen && l["cmd"].asString() == "state") return l["state"];
    }
    return Json();
}

class Game003Walk : public ::testing::Test {
protected:
    void SetUp() override {
        o.headless = true;
        o.seed = 5;
        o.screenWidth = 192;
        o.screenHeight = 256;
        o.screenGiven = true;
        out = test::outputDir() + "/game003-walk";
        std::filesystem::remove_all(out);
        o.dataDir = out + "/data";
        o.albumDir = out + "/album";
        o.shotsDir = out + "/shots";
        o.resourcesDir = test::resourceDir();
    }
    // Runs `script`; false with the output in `error` when a command failed.
    bool run(host::Driver& driver, const std::string& script) {
        std::string error;
        auto parsed = host::parseScript(script, error);
        if (!parsed) {
            ADD_FAILURE() << error;
            return false;
        }
        return driver.run(*parsed) == 0;
    }

    host::Options o;
    std::string out;
};

TEST_F(Game003Walk, WonThenLostThenLeftForTheStreet) {
    host::Host h(o, createFrostellaApplication());
    h.useSimulatedTime();
    std::string error;
    ASSERT_TRUE(h.init(error)) << error;
    h.bridge().setIncomingCallback(host::gameIncomingEntry());
    h.bridge().setRetStringCallback(host::gameRetStringEntry());
    host::DirectInput input(h);
    std::ostringstream text;
    host::Driver driver(h, input, text);
    // To the street with heroine 2 and along it to the games corner at its end.
    ASSERT_TRUE(run(driver, "wait 3.5\ntap-node layer_rect002\nwait 1.2\ntap-node layer_rect002\nwait 4\n"
                            "drag 100 300 700 300 1.0\nwait 0.1\ndrag 100 300 700 300 1.0\nwait 0.1\n"
                            "drag 100 300 700 300 1.0\nwait 0.1\n"))
        << text.str();

    // Round 1: the explanation, then the list; a wrong goods twice, then the six on the list.
    ASSERT_TRUE(run(driver, "tap-node touchRect010\nwait 2.7\n"
                            "echo explained\nstate\n"
                            "tap-node ok\nwait 1.6\n"
                            "echo playing\nstate\n"
                            "tap-node wrongGoods1\nwait 0.1\ntap-node wrongGoods1\n"
                            "echo wrong\nstate\n"
                            "tap-node listGoods1\nwait 0.3\ntap-node listGoods2\nwait 0.3\n"
                            "tap-node listGoods3\nwait 0.3\ntap-node listGoods4\nwait 0.3\n"
                            "tap-node listGoods5\nwait 0.3\ntap-node listGoods6\nwait 0.1\n"
                            "tap-node wrongGoods2\nwait 0.1\n"
                            "echo sixth\nstate\n"
                            "wait 2\n"
                            "echo won\nstate\n"))
        << text.str();
    const Json explained = stateAfter(text.str(), "explained");
    EXPECT_EQ(explained["scene"].asString(), "Game003");
    EXPECT_EQ(explained["game003Popup"].asString(), "explain");
    EXPECT_EQ(explained["bubble003"].asNumber(), 1);
    const Json playing = stateAfter(text.str(), "playing");
    EXPECT_EQ(playing["game003Popup"].asString(), "");
    const double startTime = playing["game003TimeLeft"].asNumber();
    EXPECT_GE(startTime, 58);
    const Json wrong = stateAfter(text.str(), "wrong");
    EXPECT_EQ(wrong["game003TimeLeft"].asNumber(), startTime - 5)
        << "the same wrong goods twice costs 5 s once";
    EXPECT_EQ(wrong["game003Hearts"].asNumber(), 5);
    const Json sixth = stateAfter(text.str(), "sixth");
    EXPECT_EQ(sixth["game003Score"].asNumber(), 6);
    EXPECT_EQ(sixth["game003Found"].size(), 6u);
    const double stopped = sixth["game003TimeLeft"].asNumber();
    const Json won = stateAfter(text.str(), "won");
    EXPECT_EQ(won["game003Outcome"].asString(), "won");
    EXPECT_EQ(won["game003TimeLeft"].asNumber(), stopped) << "the clock stops at the sixth find";
    EXPECT_EQ(won["starCountInt"].asNumber(), 0) << "variant 3 of task 3 is never asked";

    // Round 2 opened by the router as the door opens it: straight to play; pause keeps the time; lost;
    // again; the street.
    Middle::goTo(3);
    ASSERT_TRUE(run(driver,
                    "wait 2.6\n"
                    "echo direct\nstate\n"
                    "tap-node pause\nwait 1.5\n"
                    "echo paused\nstate\n"
                    "tap-node continue\nwait 0.7\n"
                    "echo resumed\nstate\n"
                    "tap-node wrongGoods1\nwait 0.1\ntap-node wrongGoods2\nwait 0.1\n"
                    "tap-node wrongGoods3\nwait 0.1\ntap-node wrongGoods4\nwait 0.1\n"
                    "tap-node wrongGoods5\nwait 0.1\ntap-node wrongGoods6\nwait 0.1\n"
                    "tap-node wrongGoods7\nwait 0.1\ntap-node wrongGoods8\nwait 0.1\n"
                    "tap-node wrongGoods9\nwait 0.1\ntap-node wrongGoods10\nwait 0.1\n"
                    "tap-node wrongGoods1\nwait 0.1\ntap-node wrongGoods2\nwait 1.2\n"
                    "echo lost\nstate\n"
                    "tap-node failAgain\nwait 0.1\n"
                    "echo again\nstate\n"
                    "tap-node pause\nwait 0.7\ntap-node street\nwait 0.7\ntap-node streetYes\nwait 0.6\n"
                    "echo street\nstate\n"))
        << text.str();
    const Json direct = stateAfter(text.str(), "direct");
    EXPECT_EQ(direct["scene"].asString(), "Game003");
    EXPECT_EQ(direct["game003Popup"].asString(), "") << "the explanation shows on the first start only";
    const Json paused = stateAfter(text.str(), "paused");
    const Json resumed = stateAfter(text.str(), "resumed");
    EXPECT_EQ(paused["game003Popup"].asString(), "pause");
    EXPECT_TRUE(paused["game003Paused"].asBool());
    EXPECT_EQ(resumed["game003TimeLeft"].asNumber(), paused["game003TimeLeft"].asNumber())
        << "no second passes while paused";
    const Json lost = stateAfter(text.str(), "lost");
    EXPECT_EQ(lost["game003Outcome"].asString(), "lost");
    EXPECT_EQ(lost["game003Clock"].asString(), "00");
    EXPECT_EQ(lost["game003Popup"].asString(), "fail");
    const Json again = stateAfter(text.str(), "again");
    EXPECT_EQ(again["game003Outcome"].asString(), "playing");
    EXPECT_EQ(again["game003Score"].asNumber(), 0);
    EXPECT_EQ(again["game003TimeLeft"].asNumber(), 59);
    EXPECT_EQ(again["game003Hearts"].asNumber(), 5);
    EXPECT_EQ(again["game003Found"].size(), 0u);
    const Json leaving = stateAfter(text.str(), "street");
    EXPECT_EQ(leaving["scene"].asString(), "Middle");
    EXPECT_EQ(leaving["g_middleNextScene"].asNumber(), 11);
}

} // namespace
