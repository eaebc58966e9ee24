// Playing the real game under the automation driver for the decorating scenes' end-to-end tests: one
// headless host per run on simulated time, its output lines parsed, the content files found missing on
// the way collected, and helpers that read the `state` and `dump` answers by script line.
//
// The settings store and the click guard are one per process: play() suits one run per process, and
// playAgain() starts the game of this build as a process of its own on an earlier run's data folder, as
// the child does the next day.
#pragma once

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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace decortest {

using host::Json;

struct Played {
    int status = -1;
    std::vector<Json> lines;
    std::vector<std::string> missingContent;
    std::string album;
    std::string dataDir;
};

// Plays `script` as a new start of the game: nothing kept in memory from an earlier run in this process
// (what the settings store holds stays, as on the phone).
inline Played play(const std::string& name, const std::string& script) {
    Played run;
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
    run.dataDir = o.dataDir;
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

// Plays `script` in a new process of the game executable of this build, on the settings of `dataDir`.
inline Played playAgain(const std::string& name, const std::string& script, const std::string& dataDir) {
    namespace fs = std::filesystem;
    Played run;
    const std::string folder = test::outputDir() + "/" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string scriptFile = folder + "/script.txt", outFile = folder + "/out.txt";
    std::ofstream(scriptFile) << script;
    // build/host/frostella beside build/tests/<this test>
    std::error_code ec;
    const fs::path exe =
        fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "host/frostella";
    if (!fs::exists(exe)) {
        ADD_FAILURE() << "no game executable at " << exe;
        return run;
    }
    auto quoted = [](const std::string& s) { return "'" + s + "'"; };
    const std::string command =
        quoted(exe.string()) + " --headless --mute --seed 3 --screen 192x256 --script " + quoted(scriptFile) +
        " --out " + quoted(outFile) + " --data " + quoted(dataDir) + " --album " + quoted(folder + "/album") +
        " --shots " + quoted(folder + "/shots") + " --resources " + quoted(test::resourceDir()) + " > " +
        quoted(folder + "/log.txt") + " 2>&1";
    run.status = std::system(command.c_str()) == 0 ? 0 : 1;
    run.dataDir = dataDir;
    std::ifstream in(outFile);
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::parse(line)) run.lines.push_back(*j);
    return run;
}

// The answer of the last `cmd` command at or before script line `line` (its `key` member).
inline const Json& answerAt(const Played& run, const char* cmd, const char* key, int line) {
    static const Json none;
    const Json* found = &none;
    for (const Json& l : run.lines)
        if (l["cmd"].asString() == cmd && l["line"].asNumber() <= line) found = &l[key];
    return *found;
}

inline const Json& stateAt(const Played& run, int line) {
    return answerAt(run, "state", "state", line);
}

inline const Json& dumpAt(const Played& run, int line) {
    return answerAt(run, "dump", "scene", line);
}

// True when a node of the dump that is shown (it and all its parents visible) passes `test`.
template <class Test>
bool anyShown(const Json& node, const Test& test) {
    if (!node["visible"].asBool(true)) return false;
    if (test(node)) return true;
    const Json& kids = node["children"];
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (anyShown(kids[i], test)) return true;
    return false;
}

inline bool showsTag(const Json& dump, int tag) {
    return anyShown(dump, [tag](const Json& n) { return n["tag"].asNumber(-1) == tag; });
}

inline bool showsPicture(const Json& dump, const std::string& prefix) {
    return anyShown(dump, [&prefix](const Json& n) {
        return n["picture"].isString() && n["picture"].asString().rfind(prefix, 0) == 0;
    });
}

// The first failing command's error, for the failure message.
inline std::string firstError(const Played& run) {
    for (const Json& l : run.lines)
        if (!l["ok"].asBool(true))
            return "line " + std::to_string(int(l["line"].asNumber())) + ": " + l["error"].asString();
    return "";
}

// Title -> heroine 3 -> street (lines 1-5).
inline const char* const kToStreet = "wait 3.5\n"
                                     "tap-node layer_rect003\n"
                                     "wait 1.2\n"
                                     "tap-node layer_rect003\n"
                                     "wait 4\n";

} // namespace decortest
