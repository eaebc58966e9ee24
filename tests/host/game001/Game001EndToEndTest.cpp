// The placing game under the automation driver, pressed the way a child presses it: from the title to
// the street and through the games corner's first door; the first round runs out of time and is
// started again from the time-up popup, the second is won with a pause in the middle and its
// task-complete dialog leads to the street.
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

class Game001Walk {
public:
    Game001Walk() {
        host::Options o;
        o.headless = true;
        o.seed = 1;
        // A small frame of the design's shape: the checks read the game's state, not its pixels.
        o.screenWidth = 192;
        o.screenHeight = 256;
        o.screenGiven = true;
        const std::string out = test::outputDir() + "/game001-walk";
        std::filesystem::remove_all(out);
        o.dataDir = out + "/data";
        o.albumDir = out + "/album";
        o.shotsDir = out + "/shots";
        o.resourcesDir = test::resourceDir();
        m_host = std::make_unique<host::Host>(o, createFrostellaApplication());
        m_host->useSimulatedTime();
        std::string error;
        m_ready = m_host->init(error);
        EXPECT_TRUE(m_ready) << error;
        m_host->bridge().setIncomingCallback(host::gameIncomingEntry());
        m_host->bridge().setRetStringCallback(host::gameRetStringEntry());
        m_input = std::make_unique<host::DirectInput>(*m_host);
        m_driver = std::make_unique<host::Driver>(*m_host, *m_input, m_text);
    }
    bool ready() const { return m_ready; }

    // Runs `script`; the state printed by its last "state" command.
    Json run(const std::string& script) {
        std::string error;
        auto parsed = host::parseScript(script, error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return {};
        const std::size_t from = m_text.str().size();
        EXPECT_EQ(m_driver->run(*parsed), 0) << m_text.str().substr(from);
        Json state;
        std::istringstream lines(m_text.str().substr(from));
        for (std::string line; std::getline(lines, line);)
            if (auto j = Json::parse(line); j && (*j)["cmd"].asString() == "state") state = (*j)["state"];
        return state;
    }
    // The script lines that pull every goods still missing onto its place.
    static std::string placeAll(const Json& state, int count) {
        std::string script;
        for (const Json& place : state["game001Places"].asArray()) {
            if (count == 0) break;
            if (place["placed"].asBool()) continue;
            script += "drag-node icon_" + place["key"].asString() + " " +
                      std::to_string(place["x"].asNumber()) + " " + std::to_string(place["y"].asNumber()) +
                      " 0.3\nwait 0.4\n";
            --count;
        }
        return script;
    }

private:
    std::unique_ptr<host::Host> m_host;
    std::unique_ptr<host::DirectInput> m_input;
    std::unique_ptr<host::Driver> m_driver;
    std::ostringstream m_text;
    bool m_ready = false;
};

TEST(Game001EndToEnd, ALostRoundStartedAgainFromItsPopupThenWonWithAPauseInTheMiddle) {
    Game001Walk walk;
    ASSERT_TRUE(walk.ready());
    // Heroine 3 on the street, then left past the theatre to the games corner; its first door.
    Json s = walk.run("wait 4\ntap-node layer_rect003\nwait 1\ntap-node layer_rect003\nwait 3.6\n"
                      "drag 100 300 700 300 1.6\nwait 0.1\ndrag 100 300 700 300 1.6\nwait 0.1\n"
                      "drag 100 300 700 300 1.6\nwait 0.1\ndrag 100 300 500 300 1.6\nwait 0.1\n"
                      "tap-node touchRect008\nwait 0.1\nstate\n");
    EXPECT_EQ(s["scene"].asString(), "Middle") << "the loading screen";
    EXPECT_EQ(s["g_middleNextScene"].asNumber(), 1);
    s = walk.run("wait 3\nstate\n");
    ASSERT_EQ(s["scene"].asString(), "Game001");
    EXPECT_EQ(s["game001Dialog"].asString(), "begin");

    s = walk.run("tap-node ok\nwait 31\nstate\n");
    EXPECT_EQ(s["game001Outcome"].asString(), "lost");
    EXPECT_EQ(s["game001Dialog"].asString(), "timeUp");
    EXPECT_EQ(s["game001Time"].asString(), "00");

    s = walk.run("tap-node failAgain\nwait 1.2\nstate\n");
    EXPECT_EQ(s["scene"].asString(), "Game001");
    EXPECT_EQ(s["game001Dialog"].asString(), "begin");
    EXPECT_EQ(s["game001Outcome"].asString(), "playing");
    EXPECT_EQ(s["game001TimeLeft"].asNumber(), 30);
    EXPECT_EQ(s["game001Score"].asNumber(), 0);
    EXPECT_EQ(s["game001Strip"].asNumber(), 6);

    s = walk.run("tap-node ok\nwait 1.2\n" + Game001Walk::placeAll(s, 2) + "state\n");
    EXPECT_EQ(s["game001Score"].asNumber(), 2);
    EXPECT_EQ(s["game001ScoreShown"].asString(), "2");
    const double left = s["game001TimeLeft"].asNumber();

    s = walk.run("tap-node pause\nwait 1.5\nstate\n");
    EXPECT_EQ(s["game001Dialog"].asString(), "pause");
    EXPECT_EQ(s["game001TimeLeft"].asNumber(), left) << "paused";

    s = walk.run("tap-node continue\nwait 0.8\n" + Game001Walk::placeAll(s, 3) + "wait 0.6\nstate\n");
    EXPECT_EQ(s["game001Outcome"].asString(), "won");
    EXPECT_EQ(s["game001Dialog"].asString(), "complete");
    EXPECT_EQ(s["game001Wins"].asNumber(), 1);
    EXPECT_EQ(s["game003"].asNumber() == 1, s["gameKinds003"].asNumber() == 1) << "task 3, variant 1";

    // Its "ok" leads to the street.
    s = walk.run("tap-node ok\nwait 0.2\nstate\n");
    EXPECT_EQ(s["g_middleNextScene"].asNumber(), 11);
}

} // namespace
