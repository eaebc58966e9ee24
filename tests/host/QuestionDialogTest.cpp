#include "host/QuestionDialog.h"

#include "engine/automation/Automation.h"
#include "engine/platform/Application.h"
#include "engine/platform/jni/JniRegistry.h"
#include "host/Driver.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using host::Json;

// The demo on a headless host with the window's dialog presenting its questions.
class Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        host::Options o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = test::outputDir() + "/dialog/data";
        o.albumDir = test::outputDir() + "/dialog/album";
        o.resourcesDir = test::resourceDir();
        h = std::make_unique<host::Host>(o);
        h->useSimulatedTime();
        std::string error;
        ASSERT_TRUE(h->init(error)) << error;
        h->bridge().setIncomingCallback(&incoming);
        dialog = std::make_unique<host::QuestionDialog>(h->bridge());
        h->bridge().setQuestionPresenter([this](const host::Question& q) { dialog->ask(q); });
        answers.clear();
    }
    void TearDown() override {
        dialog.reset();
        h.reset();
    }
    // Runs a script through the driver, the dialog kept on the scene before every frame as the window does.
    std::vector<Json> play(const std::string& script) {
        std::string error;
        auto commands = host::parseScript(script, error);
        EXPECT_TRUE(commands) << error;
        struct Sink : host::DirectInput {
            Sink(host::Host& h, host::QuestionDialog& d) : DirectInput(h), dialog(d) {}
            bool flush() override {
                dialog.update();
                return true;
            }
            host::QuestionDialog& dialog;
        } sink(*h, *dialog);
        std::ostringstream out;
        host::Driver(*h, sink, out).run(*commands);
        std::vector<Json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(*Json::parse(line));
        return lines;
    }
    static void incoming(JNIEnv* env, jclass, jint tag, jstring value, jint) {
        answers.push_back(std::to_string(tag) + ":" + env->GetStringUTFChars(value, nullptr));
    }

    static inline std::vector<std::string> answers;
    std::unique_ptr<host::Host> h;
    std::unique_ptr<host::QuestionDialog> dialog;
};

TEST_F(Dialog, TappingYesAnswersOnTheNextFrameAndTheSceneBelowGetsNothing) {
    auto lines = play("key menu\nframes 1\ntap-node button\ntap-node dialogYes\nframes 1\nstate");
    ASSERT_EQ(lines.size(), 7u);
    for (const auto& l : lines)
        EXPECT_TRUE(l["ok"].asBool()) << l.dump();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(answers, std::vector<std::string>{"107:Yes"});
    // The tap on the demo's button went to the dialog, which takes every touch while open.
    EXPECT_EQ(lines[5]["state"]["demo_clicks"].asNumber(), 0);
}

TEST_F(Dialog, KeysAnswerAndAMessageClosesWithoutAnAnswer) {
    play("key menu\nframes 1");
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_TRUE(dialog->key(false));
    play("frames 1");
    EXPECT_EQ(answers, std::vector<std::string>{"107:No"});
    dialog->showMessage("Success!", "Saved.");
    EXPECT_TRUE(dialog->key(true));
    EXPECT_FALSE(dialog->key(true)); // nothing open any more
    play("frames 2");
    EXPECT_EQ(answers.size(), 1u);
}

} // namespace
