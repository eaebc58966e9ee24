// The street's doors played through the automation driver on a headless host running the real game: the
// spa shop's star opens the spa through the loading screen, the spa's street button comes back to where
// the street was left, the games corner shows a game's entrance only while the game is part of the game,
// and the street still joins its two copies seamlessly when dragged past its end.
#include "app/AppDelegate.h"
#include "app/Middle.h"
#include "content/names/StreetNames.h"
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
#include <cstdio>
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

// Each game's entrance (door, sign, star, touch area) stands in both copies exactly when the router has
// the game.
void expectGameEntrancesFollowTheRouter() {
    namespace sn = content::names::street;
    StreetScene* s = StreetScene::s_running;
    ASSERT_TRUE(s);
    for (int g = 1; g <= sn::kGames; ++g)
        for (KXLayerJson* copy : {s->getPrimaryStreet(), s->getSecondaryStreet()})
            for (const std::string& part : {sn::gameDoor(g), sn::gameSign(g), sn::star(sn::gameStar(g)),
                                            sn::touchRect(sn::gameStar(g))}) {
                eng::Node* node = copy->getSubNodeByKey(part.c_str());
                ASSERT_NE(node, nullptr) << part;
                EXPECT_EQ(node->isVisible(), Middle::hasScene(g)) << part;
            }
}

// The centre of game `g`'s door in the street copy that shows it on screen, in design points; (-1, -1)
// when neither does.
eng::Vec2 gameDoorOnScreen(int g) {
    StreetScene* s = StreetScene::s_running;
    const float w = eng::Director::instance().getWinSize().width;
    for (KXLayerJson* copy : {s->getPrimaryStreet(), s->getSecondaryStreet()}) {
        eng::Node* door = copy->getSubNodeByKey(content::names::street::gameDoor(g).c_str());
        if (!door || !copy->isVisible()) continue;
        const eng::Size size = door->getContentSize();
        const eng::Vec2 c = door->convertToWorldSpace({size.width / 2, size.height / 2});
        if (c.x > 0 && c.x < w) return c;
    }
    return {-1, -1};
}

TEST_F(StreetDoors, TheSpaDoorOpensTheSpaAndTheStreetComesBackWhereItWasLeftAndStillWraps) {
    // After the first-entry pan the spa's front stands on the right half of the screen.
    play(kToStreet);
    expectGameEntrancesFollowTheRouter();
    auto on =
        states(play("wait 6\nstate\ntap-node touchRect007\nwait 0.1\nstate\nwait 1\nstate\nwait 2\nstate\n"));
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
    // The third game's door is on screen now: a tap there opens the game if it is part of the game, and
    // does nothing where its entrance is left out.
    const eng::Vec2 door = gameDoorOnScreen(3);
    ASSERT_GT(door.x, 0);
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.1f %.1f\nwait 0.1\nstate\n", door.x, door.y);
    auto game = states(play(tap));
    ASSERT_EQ(game.size(), 1u);
    if (Middle::hasScene(3)) {
        EXPECT_EQ(game[0]["g_middleNextScene"].asNumber(), 3);
        return;
    }
    EXPECT_EQ(game[0]["scene"].asString(), "StreetScene");
    EXPECT_EQ(game[0]["g_middleNextScene"].asNumber(), 11) << "still the spa's way back";

    // The theatre, in the copy that now leads, is on screen and its star still opens the show.
    auto theatre = states(play("state\ntap-node touchRect005\nwait 0.1\nstate\n"));
    ASSERT_EQ(theatre.size(), 2u);
    EXPECT_NEAR(theatre[0]["streetX"].asNumber(), left + 1800, 4);
    EXPECT_EQ(theatre[1]["g_middleNextScene"].asNumber(), 10);
}

} // namespace
