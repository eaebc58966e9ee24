// The decorating scenes in the real game under the automation driver: from the title with heroine 3 to
// the street, the house (star 1) or the tree (star 6), a pick in two categories, a photo saved to the
// album as a new JPEG, and back to the street with the choices kept. No content file may be missing on
// the way.
#include "app/AppDelegate.h"
#include "app/TitleHandOver.h"
#include "engine/base/Log.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "scenes/world/DecorChoices.h"
#include "scenes/world/TreeScene.h"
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
    // A fresh run of the game: nothing kept from an earlier test in this process.
    decor::resetHouseChoices();
    decor::resetTreeChoices();
    TreeScene::resetOrnaments();
    g_streetScrollPos = -1;
    std::string error;
    auto commands = host::parseScript(script, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return run;
    host::Options o;
    o.headless = true;
    o.seed = 3;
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

// The state of the last "state" command at or before script line `line`.
const Json& stateAt(const Played& run, int line) {
    static const Json none;
    const Json* found = &none;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == "state" && l["line"].asNumber() <= line) found = &l["state"];
    return *found;
}

// The first failing command's error, for the failure message.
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

// Title -> heroine 3 -> street; then the caller's lines.
const char* kToStreet = "wait 3.5\n"
                        "tap-node layer_rect003\n"
                        "wait 1.2\n"
                        "tap-node layer_rect003\n"
                        "wait 4\n"
                        "state\n"; // line 6

// One session as a child plays it: the house first, then back on the street the tree. Line numbers in
// the comments are the script lines the checks read.
TEST(DecorEndToEnd, DecorateTheHouseAndTheTreePhotographThemAndGoBack) {
    const std::string script = std::string(kToStreet) +
                               "tap-node touchRect001\n" // 7: star 1
                               "wait 4\n"
                               "state\n"                  // 9
                               "tap-item categoryBar 1\n" // roof
                               "wait 0.5\n"
                               "tap-item sideList 3\n"
                               "wait 0.5\n"
                               "tap-item categoryBar 6\n" // decorations
                               "wait 0.5\n"
                               "tap-item sideList 5\n"
                               "wait 0.5\n"
                               "state\n" // 18
                               "tap-tag 3101\n"
                               "wait 0.6\n"
                               "tap-tag 109\n" // camera: the flash, then the photo's buttons
                               "wait 0.8\n"
                               "state\n"       // 23
                               "tap-tag 110\n" // to the album
                               "wait 1.2\n"
                               "tap-tag 3104\n"
                               "wait 0.3\n"
                               "state\n"       // 28
                               "tap-tag 127\n" // done: back to the street
                               "wait 4\n"
                               "state\n"                    // 31
                               "drag 100 300 700 300 0.6\n" // the tree is just left of the start
                               "wait 1.5\n"
                               "tap-node touchRect006\n" // 34: star 6
                               "wait 4\n"
                               "state\n"                  // 36
                               "tap-item categoryBar 5\n" // big ornaments
                               "wait 0.5\n"
                               "tap-item sideList 4\n"
                               "wait 0.3\n"
                               "tap-item sideList 7\n"
                               "wait 0.3\n"
                               "tap-item categoryBar 2\n" // topper
                               "wait 0.5\n"
                               "tap-item sideList 6\n"
                               "wait 0.5\n"
                               "state\n" // 47
                               "tap-tag 3101\n"
                               "wait 0.6\n"
                               "tap-tag 109\n"
                               "wait 0.8\n"
                               "tap-tag 110\n"
                               "wait 0.5\n"
                               "key back\n" // closes the photo
                               "wait 0.3\n"
                               "state\n"    // 56
                               "key back\n" // back to the street
                               "wait 4\n"
                               "state\n"; // 59
    Played run = play("decor-e2e", script);
    ASSERT_EQ(run.status, 0) << firstError(run);
    EXPECT_EQ(stateAt(run, 6)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 6)["streetSkin"].asString(), "Angela");
    // the house
    EXPECT_EQ(stateAt(run, 9)["scene"].asString(), "HouseScene");
    EXPECT_EQ(stateAt(run, 18)["g_flagHouseRoof"].asNumber(), 3);
    EXPECT_EQ(stateAt(run, 18)["g_flagHouseDecorations"].asNumber(), 5);
    EXPECT_TRUE(stateAt(run, 23)["decorPhoto"].asBool());
    EXPECT_FALSE(stateAt(run, 28)["decorPhoto"].asBool());
    EXPECT_EQ(stateAt(run, 31)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 31)["g_flagHouseRoof"].asNumber(), 3);
    // the tree
    EXPECT_EQ(stateAt(run, 36)["scene"].asString(), "TreeScene");
    EXPECT_EQ(stateAt(run, 47)["treeChristmasCount"].asNumber(), 2);
    EXPECT_EQ(stateAt(run, 47)["g_flagTreeTop"].asNumber(), 6);
    EXPECT_FALSE(stateAt(run, 56)["decorPhoto"].asBool());
    EXPECT_EQ(stateAt(run, 56)["scene"].asString(), "TreeScene");
    EXPECT_EQ(stateAt(run, 59)["scene"].asString(), "StreetScene");
    EXPECT_EQ(stateAt(run, 59)["treeChristmasCount"].asNumber(), 2);
    EXPECT_EQ(stateAt(run, 59)["g_flagHouseRoof"].asNumber(), 3);
    // one new JPEG per photo, and no content file missing on the way
    EXPECT_EQ(jpegsIn(run.album), 2u);
    EXPECT_TRUE(run.missingContent.empty()) << run.missingContent.front();
}

} // namespace
