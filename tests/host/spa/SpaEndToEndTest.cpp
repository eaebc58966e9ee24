// The face spa in the real game under the automation driver: heroine 2 walks in through the street's spa
// shop, her hair is shampooed, rinsed and dried, her face cleansed and masked, and "next" takes her on to
// the make-up table, where she is the one shown. Every step is what a player presses: taps on the page
// bar's tools, drags of the tools over her, swipes along the bar. No content file may be missing.
#include "app/AppDelegate.h"
#include "app/TitleHandOver.h"
#include "content/names/MakeUpNames.h"
#include "content/names/SpaNames.h"
#include "content/names/StreetNames.h"
#include "engine/base/Log.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/Spa.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using host::Json;
namespace sn = content::names::spa;

struct Played {
    int status = -1;
    std::vector<Json> lines;
    std::vector<std::string> missingContent;
};

Played play(const std::string& script) {
    Played run;
    carriedlook::resetAllForTests();
    Spa::resetForTests();
    g_streetScrollPos = -1;
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return run;
    host::Options o;
    o.headless = true;
    o.seed = 2;
    // A small frame of the design's shape: the checks read the game's state, not its pixels.
    o.screenWidth = 192;
    o.screenHeight = 256;
    o.screenGiven = true;
    const std::string out = test::outputDir() + "/spa-walk";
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
    eng::setLogSink([&run](eng::LogLevel, const std::string& category, const std::string& message) {
        if (category == "content" || message.find("missing picture") != std::string::npos)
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

std::string firstError(const Played& run) {
    for (const Json& l : run.lines)
        if (!l["ok"].asBool(true))
            return "line " + std::to_string(int(l["line"].asNumber())) + ": " + l["error"].asString();
    return "";
}

// The script, with the state read at named steps.
struct Walk {
    std::string text;
    int lines = 0;
    std::map<std::string, int> marks;
    void add(const std::string& line) {
        text += line + "\n";
        ++lines;
    }
    void state(const std::string& mark) {
        add("state");
        marks[mark] = lines;
    }
    // The finger through `points` (design points), `frames` frames a point; it starts down on the first.
    void stroke(const std::vector<std::pair<int, int>>& points, int frames, bool lift) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = points[i];
            add((i == 0 && !lift ? "down 0 " : "move 0 ") + std::to_string(x) + " " + std::to_string(y));
            add("frames " + std::to_string(frames));
        }
        add("up 0 " + std::to_string(points.back().first) + " " + std::to_string(points.back().second));
    }
    // Takes the tool at (x, 79) up out of the bar; the finger stays down.
    void liftTool(int x) {
        add("down 0 " + std::to_string(x) + " 79");
        add("frames 2");
        add("move 0 " + std::to_string(x) + " 179");
        add("frames 15");
    }
    void nextPage() {
        add("drag 740 6 240 6 0.3");
        add("wait 0.8");
    }
};

// The pictures of the visible nodes of a dumped tree.
void visiblePictures(const Json& node, std::vector<std::string>& out) {
    if (!node["visible"].asBool(true)) return;
    if (!node["picture"].asString().empty()) out.push_back(node["picture"].asString());
    for (const Json& child : node["children"].asArray())
        visiblePictures(child, out);
}

const Json& stateOf(const Played& run, const Walk& walk, const std::string& mark) {
    static const Json none;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "state" && int(l["line"].asNumber()) == walk.marks.at(mark))
            return l["state"];
    return none;
}

TEST(SpaEndToEnd, StreetToSpaWashDryCleanseMaskAndOnToMakeUpWithTheSameHeroine) {
    Walk w;
    w.add("wait 3.5");
    w.add("tap-node layer_rect002");
    w.add("wait 1.2");
    w.add("tap-node layer_rect002");
    w.add("wait 6");
    w.add("tap-node " + content::names::street::touchRect(content::names::street::kSpaStar));
    w.add("wait 4.5");
    w.state("arrived");
    // Page 0: the pink shampoo in hand, the hand rubs foam into both lengths of her hair.
    w.add("tap-node " + sn::shampooKey(2));
    w.add("wait 0.4");
    w.stroke({{280, 380},
              {280, 430},
              {280, 480},
              {280, 530},
              {290, 580},
              {480, 580},
              {480, 530},
              {480, 480},
              {480, 430},
              {470, 380}},
             2, false);
    w.add("tap-node " + sn::shampooKey(2));
    w.state("shampooed");
    // The shower, held up to the right of her head, rinses it.
    w.liftTool(680);
    w.stroke({{560, 700}, {580, 660}, {560, 620}, {540, 560}, {560, 500}, {580, 560}, {560, 640}, {580, 720}},
             12, true);
    w.add("wait 0.3");
    w.state("rinsed");
    // Page 2 (the close-up): the dryer blows over her wet hair.
    w.nextPage();
    w.nextPage();
    w.add("wait 0.5");
    w.liftTool(470);
    w.stroke({{600, 600}, {620, 620}, {600, 600}, {620, 620}, {600, 600}, {620, 620}, {600, 600}, {620, 620}},
             8, true);
    w.state("dried");
    // Page 3: the cleanser's foam over her face; page 6: the green mask.
    w.nextPage();
    w.liftTool(260);
    w.stroke({{280, 400}, {480, 400}, {480, 470}, {280, 470}, {280, 540}, {480, 540}}, 2, true);
    w.state("cleansed");
    for (int i = 0; i < 3; ++i)
        w.nextPage();
    w.liftTool(180);
    w.stroke({{330, 380}, {600, 380}, {600, 460}, {330, 460}, {330, 540}, {600, 540}}, 2, true);
    w.state("masked");
    for (int i = 0; i < 2; ++i)
        w.nextPage();
    w.add("tap-node " + std::string(sn::kNext));
    w.add("wait 4");
    w.state("makeUp");
    w.add("dump");
    Played run = play(w.text);
    ASSERT_EQ(run.status, 0) << firstError(run);
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();

    const Json& arrived = stateOf(run, w, "arrived");
    EXPECT_EQ(arrived["scene"].asString(), "Spa");
    EXPECT_EQ(arrived["g_flagModel"].asNumber(), 2);
    EXPECT_EQ(arrived["spaPage"].asNumber(), 0);
    const Json& shampooed = stateOf(run, w, "shampooed");
    EXPECT_EQ(shampooed["spaBubbleStyle"].asNumber(), 2);
    EXPECT_GT(shampooed["spaBubbles"].asNumber(), 8);
    const Json& rinsed = stateOf(run, w, "rinsed");
    EXPECT_LT(rinsed["spaBubbles"].asNumber(), shampooed["spaBubbles"].asNumber() / 2);
    EXPECT_EQ(rinsed["spaHairWet"].asNumber(), 255);
    EXPECT_GT(rinsed["spaDrops"].asNumber(), 0);
    const Json& dried = stateOf(run, w, "dried");
    EXPECT_EQ(dried["spaPage"].asNumber(), 2);
    EXPECT_LT(dried["spaHairWet"].asNumber(), 128);
    const Json& cleansed = stateOf(run, w, "cleansed");
    EXPECT_EQ(cleansed["spaPage"].asNumber(), 3);
    EXPECT_GT(cleansed["spaFaceCanvas"].asNumber(), 0.05);
    const Json& masked = stateOf(run, w, "masked");
    EXPECT_EQ(masked["spaPage"].asNumber(), 6);
    EXPECT_GT(masked["spaFaceCanvas"].asNumber(), 0.05);

    const Json& makeUp = stateOf(run, w, "makeUp");
    EXPECT_EQ(makeUp["scene"].asString(), "MakeUp");
    EXPECT_EQ(makeUp["g_flagModel"].asNumber(), 2);
    // The table shows heroine 2's picture, and no other heroine's.
    std::vector<std::string> shown;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "dump") visiblePictures(l["scene"], shown);
    const auto showing = [&](int heroine) {
        return std::count(shown.begin(), shown.end(), content::names::makeUp::modelPicture(heroine)) > 0;
    };
    EXPECT_TRUE(showing(2));
    for (int other : {1, 3, 4})
        EXPECT_FALSE(showing(other)) << other;
}

} // namespace
