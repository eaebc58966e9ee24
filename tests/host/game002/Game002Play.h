// Playing the colour-pouring game under the automation driver: one headless host on simulated time in a
// small frame, the game entered the way the router enters it, scripts run one after another on the
// same host, and the `state` answers read by name.
#pragma once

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
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game002test {

using host::Json;

class Game002Play {
public:
    // `screenshots`: a full-size frame, for looking at; otherwise the small one the checks need.
    explicit Game002Play(const std::string& name, bool screenshots = false) {
        host::Options o;
        o.headless = true;
        o.seed = 1;
        if (!screenshots) {
            o.screenWidth = 192;
            o.screenHeight = 256;
            o.screenGiven = true;
        }
        out = test::outputDir() + "/game002-" + name;
        std::filesystem::remove_all(out);
        o.dataDir = out + "/data";
        o.albumDir = out + "/album";
        o.shotsDir = out + "/shots";
        o.resourcesDir = test::resourceDir();
        m_host = std::make_unique<host::Host>(o, createFrostellaApplication());
        m_host->useSimulatedTime();
        std::string error;
        ok = m_host->init(error);
        EXPECT_TRUE(ok) << error;
        if (!ok) return;
        m_host->bridge().setIncomingCallback(host::gameIncomingEntry());
        m_host->bridge().setRetStringCallback(host::gameRetStringEntry());
        m_input = std::make_unique<host::DirectInput>(*m_host);
        m_driver = std::make_unique<host::Driver>(*m_host, *m_input, m_text);
    }

    // Runs `script`; false (with the output in the failure) when a command fails.
    bool run(const std::string& script) {
        if (!ok) return false;
        std::string error;
        auto commands = host::parseScript(script, error);
        EXPECT_TRUE(commands) << error;
        if (!commands) return false;
        const std::size_t from = m_text.str().size();
        const int status = m_driver->run(*commands);
        std::istringstream in(m_text.str().substr(from));
        for (std::string line; std::getline(in, line);)
            if (auto j = Json::parse(line)) lines.push_back(*j);
        EXPECT_EQ(status, 0) << m_text.str().substr(from);
        return status == 0;
    }

    // From the splash straight into the game through the loading screen, with its begin dialog open.
    bool enterGame() {
        if (!run("frames 2\n")) return false;
        Middle::goTo(2);
        return run("wait 2.8\nstate\n");
    }

    // From the title with heroine 3 to the street, along it to the games corner and through the colour
    // game's door, with its begin dialog open.
    bool enterFromTheStreet() {
        return run("wait 4\ntap-node layer_rect003\nwait 1\ntap-node layer_rect003\nwait 9.6\n"
                   "drag 100 300 700 300 1.6\nwait 0.1\ndrag 100 300 700 300 1.6\nwait 0.1\n"
                   "drag 100 300 700 300 1.6\nwait 0.3\nstate\ntap-node touchRect009\nwait 3\nstate\n");
    }

    // The last `state` answer.
    Json state() const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if ((*it)["cmd"].asString() == "state") return (*it)["state"];
        return Json();
    }
    // All `state` answers, in order.
    std::vector<Json> states() const {
        std::vector<Json> all;
        for (const Json& l : lines)
            if (l["cmd"].asString() == "state") all.push_back(l["state"]);
        return all;
    }
    std::string text(const char* key) const { return state()[key].asString(); }
    double number(const char* key) const { return state()[key].asNumber(); }
    bool flag(const char* key) const { return state()[key].asBool(); }

    // The bottles of one step: "water_003", or the two of the mix.
    std::vector<std::string> bottles(int step) const {
        std::istringstream in(text("game002Bottles"));
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (step < 2) return {words.at(static_cast<std::size_t>(step))};
        const std::string& mix = words.at(2);
        const std::size_t plus = mix.find('+');
        return {mix.substr(0, plus), mix.substr(plus + 1)};
    }

    bool ok = false;
    std::string out;
    std::vector<Json> lines;

private:
    std::ostringstream m_text;
    std::unique_ptr<host::Host> m_host;
    std::unique_ptr<host::DirectInput> m_input;
    std::unique_ptr<host::Driver> m_driver;
};

// The bottle not among `used`.
inline std::string otherBottle(const std::vector<std::string>& used) {
    for (const char* b : {"water_001", "water_002", "water_003"}) {
        bool taken = false;
        for (const std::string& u : used)
            taken = taken || u == b;
        if (!taken) return b;
    }
    return "water_001";
}

} // namespace game002test
