// The wardrobe in the real game under the automation driver, one walk as a child plays it: heroine 1 at
// the make-up table paints lipstick, "next" opens the wardrobe with that lipstick on her face, every
// category is opened and its second picture chosen, then a dress and a coat, and "next" heads for the
// show (the router's fallback while the show is not part of the game). No content file may be missing
// on the way once the wardrobe's content is generated.
#include "app/AppDelegate.h"
#include "app/TitleHandOver.h"
#include "content/names/DressUpNames.h"
#include "engine/base/Log.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/DressUp.h"
#include "scenes/beauty/MakeUp.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using host::Json;
namespace dn = content::names::dressUp;

struct Walk {
    int status = -1;
    std::vector<Json> lines;
    std::vector<std::string> missingContent;
};

Walk walk(const std::string& name, const std::string& script) {
    Walk run;
    carriedlook::resetAllForTests();
    MakeUp::resetForTests();
    DressUp::resetForTests();
    g_streetScrollPos = -1;
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return run;
    host::Options o;
    o.headless = true;
    o.seed = 5;
    o.screenWidth = 192;
    o.screenHeight = 256;
    o.screenGiven = true;
    const std::string out = test::outputDir() + "/" + name;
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

std::vector<const Json*> states(const Walk& run) {
    std::vector<const Json*> out;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "state") out.push_back(&l["state"]);
    return out;
}

std::string firstError(const Walk& run) {
    for (const Json& l : run.lines)
        if (!l["ok"].asBool(true))
            return "line " + std::to_string(int(l["line"].asNumber())) + ": " + l["error"].asString();
    return "";
}

std::string swipes(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "drag 740 30 240 30 0.2\nwait 0.4\n";
    return s;
}

TEST(DressUpEndToEnd, LipstickThenEveryCategoryADressAndACoatAndOnToTheShow) {
    std::string script = std::string("wait 3.5\n"
                                     "tap-node layer_rect001\n"
                                     "wait 1.2\n"
                                     "tap-node layer_rect001\n"
                                     "wait 4\n"
                                     "tap-node touchRect002\n" // star 2, the make-up table
                                     "wait 5.5\n") +
                         swipes(6) +
                         // the second lipstick out of the bar and across the lips
                         "down 0 110 100\nframes 2\nmove 0 110 180\nframes 2\n"
                         "move 0 420 327\nframes 1\nmove 0 450 330\nframes 1\n"
                         "move 0 480 330\nframes 1\nmove 0 505 327\nframes 1\nup 0 505 327\n"
                         "wait 0.3\n" +
                         swipes(2) +
                         "tap-node next\n"
                         "wait 3\n"
                         "state\n";
    // Every category, its second picture; the list stays open for the next icon to replace it.
    for (int c = 1; c <= dn::kCategories; ++c)
        script += "tap-item categoryBar " + std::to_string(c) + "\nwait 0.2\ntap-item sideList 2\nwait 0.1\n";
    script += "state\n"
              "tap-item categoryBar 3\nwait 0.2\ntap-item sideList 5\n" // dress 5
              "tap-item categoryBar 4\nwait 0.2\ntap-item sideList 3\n" // coat 3
              "wait 0.2\n"
              "state\n"
              "tap-item categoryBar 14\n" // next
              "wait 0.2\n"
              "state\n";
    Walk run = walk("dressup-e2e", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    const auto s = states(run);
    ASSERT_EQ(s.size(), 4u);
    const Json &arrived = *s[0], &walked = *s[1], &dressed = *s[2], &next = *s[3];
    EXPECT_EQ(arrived["scene"].asString(), "DressUp");
    EXPECT_GT(arrived["makeUpPainted1"].asNumber(), 0) << "lipstick was painted";
    EXPECT_EQ(arrived["dressUpMakeUp"].asNumber(), 5) << "the five make-up layers on her face";
    EXPECT_EQ(arrived["g_flagDressType"].asNumber(), 1) << "heroine 1's own top and trousers";
    EXPECT_EQ(arrived["g_flagShoe"].asNumber(), 0) << "her own shoes are not written back";
    // After the walk every category holds its second picture; the dress, picked after the top and the
    // trousers, took them off.
    for (const char* v : {"g_flagWaist", "g_flagPants", "g_flagDress", "g_flagCoat", "g_flagTiara",
                          "g_flagNecklace", "g_flagEarring", "g_flagBracelet", "g_flagStockings",
                          "g_flagShoe", "g_flagScarf", "g_flagGlove", "g_flagProp"})
        EXPECT_EQ(walked[v].asNumber(), 2) << v;
    EXPECT_EQ(walked["g_flagDressType"].asNumber(), 2);
    EXPECT_EQ(walked["dressUpCategory"].asNumber(), dn::kProp);
    EXPECT_EQ(dressed["g_flagDress"].asNumber(), 5);
    EXPECT_EQ(dressed["g_flagCoat"].asNumber(), 3);
    EXPECT_EQ(next["g_flagShow"].asNumber(), 1);
    EXPECT_EQ(next["g_middleNextScene"].asNumber(), DressUp::SCENE_SHOW);
    EXPECT_NE(next["scene"].asString(), "DressUp");
    if (std::filesystem::exists(test::resourceDir() + "/" + dn::kModelLayout)) {
        EXPECT_TRUE(run.missingContent.empty())
            << run.missingContent.size() << " missing, first " << run.missingContent.front();
    }
}

} // namespace
