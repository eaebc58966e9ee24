// The kit gallery's survey page played through the automation driver: each question opens only behind
// the parents' gate; closing the gate, or skipping the survey with its close button, goes on without an
// answer; a gender and an age answered are kept as "answered" only, so the next ask goes straight on;
// and no call to the host carries anything of the answers.
#include "host/DemoApplication.h"
#include "host/Driver.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Json.h"
#include "host/Script.h"
#include "qz/QZPlayerSurvey.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

using host::Json;

// One run of the demo on a headless host; each play() continues where the last script stopped. Every
// bridge call the scripts saw is kept.
class Session {
public:
    Session() {
        host::Options o;
        o.headless = true;
        o.demo = true;
        o.seed = 3;
        o.screenWidth = 144;
        o.screenHeight = 192;
        o.screenGiven = true;
        const std::string out = test::outputDir() + "/survey-page";
        std::filesystem::remove_all(out);
        o.dataDir = out + "/data";
        o.albumDir = out + "/album";
        o.shotsDir = out + "/shots";
        o.resourcesDir = test::resourceDir();
        m_host = std::make_unique<host::Host>(o, std::make_unique<host::DemoApplication>());
        m_host->useSimulatedTime();
        std::string error;
        m_ready = m_host->init(error);
        EXPECT_TRUE(m_ready) << error;
        m_host->bridge().setIncomingCallback(&host::DemoApplication::incoming);
        m_input = std::make_unique<host::DirectInput>(*m_host);
        m_driver = std::make_unique<host::Driver>(*m_host, *m_input, m_text);
    }

    // The `state` of the last line of the script (which is appended), after a final `bridge`.
    Json play(const std::string& script) {
        std::string error;
        auto commands = host::parseScript(script + "\nbridge\nstate\n", error);
        if (!m_ready || !commands) {
            ADD_FAILURE() << error;
            return Json();
        }
        m_text.str("");
        const int status = m_driver->run(*commands);
        std::istringstream in(m_text.str());
        Json state;
        for (std::string line; std::getline(in, line);) {
            auto j = Json::parse(line);
            if (!j) continue;
            if (!(*j)["ok"].asBool(true)) ADD_FAILURE() << line;
            if ((*j)["cmd"].asString() == "bridge")
                for (std::size_t i = 0; i < (*j)["calls"].size(); ++i)
                    calls.push_back((*j)["calls"][i]);
            if ((*j)["cmd"].asString() == "state") state = (*j)["state"];
        }
        EXPECT_EQ(status, 0);
        return state;
    }

    // Taps the gate's bird as often as its sum says, then waits for the pass.
    Json passGate(const Json& state) {
        const std::string sum = state["parentGateSum"].asString();
        EXPECT_EQ(sum.size(), 5u) << "a gate is open";
        const int taps = sum.size() == 5 ? (sum[0] - '0') + (sum[4] - '0') : 0;
        std::string script;
        for (int i = 0; i < taps; ++i)
            script += "tap-picture forParent/bird1.png\nwait 0.9\n";
        return play(script + "wait 1.7");
    }

    std::vector<Json> calls;

private:
    bool m_ready = false;
    std::ostringstream m_text;
    std::unique_ptr<host::Host> m_host;
    std::unique_ptr<host::DirectInput> m_input;
    std::unique_ptr<host::Driver> m_driver;
};

int continued(const Json& state) {
    return static_cast<int>(state["survey_continued"].asNumber());
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

TEST(SurveyPage, BehindTheGateSkippableAndNothingOfTheAnswersLeavesTheDevice) {
    Session s;
    Json state = s.play("wait 1\ntap-node gallerySurvey\nwait 0.5\ntap-node surveyGender\nwait 0.8");
    EXPECT_NE(state["parentGateSum"].asString(), "") << "the question waits behind the gate";
    EXPECT_EQ(continued(state), 0);

    // The gate closed: the page goes on, nothing answered.
    state = s.play("tap-picture forParent/close.png\nwait 1.2");
    EXPECT_EQ(continued(state), 1);
    EXPECT_FALSE(state["survey_gender"].asBool(true));

    // Past the gate the survey's own close button skips it.
    state = s.passGate(s.play("tap-node surveyGender\nwait 0.8"));
    state = s.play("tap-node btnClose\nwait 1.2");
    EXPECT_EQ(continued(state), 2);
    EXPECT_FALSE(state["survey_gender"].asBool(true));

    // Answered: kept as answered, and the next ask goes straight on without a gate.
    state = s.passGate(s.play("tap-node surveyGender\nwait 0.8"));
    state = s.play("tap-node btnBoy\nwait 1.2");
    EXPECT_EQ(continued(state), 3);
    EXPECT_TRUE(state["survey_gender"].asBool(false));
    state = s.play("tap-node surveyGender\nwait 0.2");
    EXPECT_EQ(continued(state), 4);
    EXPECT_EQ(state["parentGateSum"].asString(), "");

    // Age: OK on nothing asks for digits; three digits keep two; OK answers.
    state = s.passGate(s.play("tap-node surveyAgeGreen\nwait 0.8"));
    state = s.play("tap-node btnOK\nwait 0.2\ntap-node num1\ntap-node num2\ntap-node num3\nwait 0.2");
    EXPECT_EQ(state["survey_ageText"].asString(), "12");
    EXPECT_EQ(continued(state), 4) << "still asking";
    state = s.play("tap-node btnOK\nwait 1.2");
    EXPECT_EQ(continued(state), 5);
    EXPECT_TRUE(state["survey_age"].asBool(false));

    int prompts = 0, gateEvents = 0;
    for (const Json& call : s.calls) {
        const std::string argument = lower(call["argument"].asString());
        if (call["code"].asNumber() == 7) {
            // The host's message asking for digits is the only text it gets from the survey.
            EXPECT_EQ(call["argument"].asString(), QZPlayerSurvey::AGE_PROMPT);
            ++prompts;
            continue;
        }
        for (const char* word : {"gender", "girl", "boy", "age", "12"})
            EXPECT_EQ(argument.find(word), std::string::npos)
                << "code " << call["code"].asNumber() << ": " << argument;
        gateEvents += argument.rfind("parentcontrol,", 0) == 0;
    }
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(gateEvents, 4 + 3) << "four gates shown, three passed";
}

} // namespace
