// The street's doors played through the automation driver on a headless host running the real game: the
// spa shop's star opens the spa through the loading screen, the spa's street button comes back to where
// the street was left, and the street still joins its two copies seamlessly when dragged past its end.
#include "app/AppDelegate.h"
#include "engine/scene/Director.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "kx/layout/KXLayerJson.h"
#include "scenes/world/StreetScene.h"
#include "support/TestPaths.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using host::Json;

// From the start of the game to the street with heroine 3; then the first-entry pan runs out.
const char* kToStreet = "wait 4\ntap-node layer_rect003\nwait 1\ntap-node layer_rect003\nwait 3.6\n";

class StreetDoors : public ::testing::Test {
protected:
    void SetUp() override {
        host::Options o;
        o.headless = true;
        o.seed = 5;
        // A small frame of the design's shape: the checks read the game's state, not its pixels.
        o.screenWidth = 192;
        o.screenHeight = 256;
        o.screenGiven = true;
        const std::string out = test::outputDir() + "/street-doors";
        std::filesystem::remove_all(out);
        o.dataDir = out + "/data";
        o.albumDir = out + "/album";
        o.shotsDir = out + "/shots";
        o.resourcesDir = test::resourceDir();
        m_host = std::make_unique<host::Host>(o, createFrostellaApplication());
        m_host->useSimulatedTime();
        std::string error;
        ASSERT_TRUE(m_host->init(error)) << error;
        m_host->bridge().setIncomingCallback(host::gameIncomingEntry());
        m_host->bridge().setRetStringCallback(host::gameRetStringEntry());
        m_input = std::make_unique<host::DirectInput>(*m_host);
        m_driver = std::make_unique<host::Driver>(*m_host, *m_input, m_text);
    }

    // Plays `script` and answers its output lines; a failing command fails the test.
    std::vector<Json> play(const std::string& script) {
        std::string error;
        auto commands = host::parseScript(script, error);
        EXPECT_TRUE(commands) << error;
        if (!commands) return {};
        m_text.str("");
        EXPECT_EQ(m_driver->run(*commands), 0) << m_text.str();
        std::vector<Json> lines;
        std::istringstream in(m_text.str());
        for (std::string line; std::getline(in, line);)
            if (auto j = Json::parse(line)) lines.push_back(*j);
        return lines;
    }

    // The `state` answers of `lines`, in order.
    static std::vector<Json> states(const std::vector<Json>& lines) {
        std::vector<Json> out;
        for (const Json& l : lines)
            if (l["cmd"].asString() == "state") out.push_back(l["state"]);
        return out;
    }

    std::ostringstream m_text;
    std::unique_ptr<host::Host> m_host;
    std::unique_ptr<host::DirectInput> m_input;
    std::unique_ptr<host::Driver> m_driver;
};

// The street on stage covers the whole screen with its copies, and a second copy shown lies exactly one
// street length beside the first.
void expectStreetCoversTheScreen(const std::string& when) {
    SCOPED_TRACE(when);
    StreetScene* s = StreetScene::s_running;
    ASSERT_TRUE(s && s->getPrimaryStreet() && s->getSecondaryStreet());
    const float scale = s->getPrimaryStreet()->getScale();
    const float length = s->getStreetLength() * scale;
    const float w = eng::Director::instance().getWinSize().width;
    const float a = s->getPrimaryStreet()->convertToWorldSpace({0, 0}).x;
    const float b = s->getSecondaryStreet()->convertToWorldSpace({0, 0}).x;
    const bool bShown = s->getSecondaryStreet()->isVisible();
    for (float x = 0; x <= w; x += w / 16) {
        const bool inA = a <= x && x < a + length, inB = bShown && b <= x && x < b + length;
        EXPECT_TRUE(inA || inB) << "screen x " << x << " shows no street (copies at " << a << ", " << b
                                << ")";
    }
    if (bShown && (b < w && b + length > 0)) EXPECT_NEAR(std::fabs(b - a), length, 0.5f);
}

TEST_F(StreetDoors, TheSpaDoorOpensTheSpaAndTheStreetComesBackWhereItWasLeftAndStillWraps) {
    // After the first-entry pan the spa's front stands on the right half of the screen.
    auto on = states(play(std::string(kToStreet) + "wait 6\nstate\ntap-node touchRect007\nwait 0.1\nstate\n"
                                                   "wait 1\nstate\nwait 2\nstate\n"));
    ASSERT_EQ(on.size(), 4u);
    EXPECT_EQ(on[0]["scene"].asString(), "StreetScene");
    const double left = on[0]["streetX"].asNumber();
    EXPECT_NEAR(left, -501, 2);
    EXPECT_EQ(on[1]["g_middleNextScene"].asNumber(), 5);
    EXPECT_EQ(on[2]["scene"].asString(), "Middle") << "through the loading screen";
    EXPECT_EQ(on[3]["scene"].asString(), "Spa");

    // The spa's street button, with its music, back to the street where it was left.
    auto back = play("tap-tag 127\nwait 0.1\nsounds\nwait 3\nstate\n");
    bool music = false;
    for (const Json& l : back)
        if (l["cmd"].asString() == "sounds")
            for (std::size_t i = 0; i < l["events"].size(); ++i)
                music = music || (l["events"][i]["action"].asString() == "playMusic" &&
                                  l["events"][i]["file"].asString() == "sound/background2.mp3");
    EXPECT_TRUE(music) << m_text.str();
    auto street = states(back);
    ASSERT_EQ(street.size(), 1u);
    EXPECT_EQ(street[0]["scene"].asString(), "StreetScene");
    EXPECT_EQ(street[0]["g_streetScrollPos"].asNumber(), left);
    EXPECT_EQ(street[0]["streetX"].asNumber(), left);
    expectStreetCoversTheScreen("back from the spa");

    // Slow drags to the right (no fling) bring the end of the street in from the left, then take the
    // first copy off the right edge, where the two copies trade places.
    for (int i = 1; i <= 3; ++i) {
        play("drag 100 300 700 300 1.6\nwait 0.1\n");
        expectStreetCoversTheScreen("drag " + std::to_string(i) + " to the right");
    }
    // The theatre, in the copy that now leads, is on screen and its star still opens the show.
    auto theatre = states(play("state\ntap-node touchRect005\nwait 0.1\nstate\n"));
    ASSERT_EQ(theatre.size(), 2u);
    EXPECT_NEAR(theatre[0]["streetX"].asNumber(), left + 1800, 4);
    EXPECT_EQ(theatre[1]["g_middleNextScene"].asNumber(), 10);
}

} // namespace
