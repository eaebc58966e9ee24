#include "kx/utils/KXUtils.h"

#include "engine/base/String.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// A layer that records the answers it gets.
class AnswerLayer : public eng::Layer {
public:
    static AnswerLayer* create() { return eng::finishCreate(new AnswerLayer, true); }
    void onAnswer(int tag, const char* value) {
        answers.emplace_back(tag, value);
        if (onAnswerHook) onAnswerHook();
    }
    std::vector<std::pair<int, std::string>> answers;
    std::function<void()> onAnswerHook;
};

class Bridge : public test::GameFixture {
protected:
    AnswerLayer* askedLayer() {
        auto* layer = AnswerLayer::create();
        scene->addChild(layer);
        KXUtils::showMessageYesNo("Go home?", 107, layer, &AnswerLayer::onAnswer);
        return layer;
    }
};

TEST_F(Bridge, CallsReachTheHostWithCodesAndArguments) {
    KXUtils::callaction_void(1, "https://example.org");
    KXUtils::sendEMail("a@b", nullptr, "hi", nullptr);
    answers[18] = "1.0";
    EXPECT_EQ(KXUtils::callaction_retstr(18, nullptr), "1.0");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].argument, "https://example.org");
    EXPECT_EQ(calls[1].argument, "a@b||hi|"); // null parts left empty
    EXPECT_EQ(calls[2].argument, "");         // a null argument is sent as an empty text
}

TEST_F(Bridge, AMissingHostMethodMakesCallsDoNothing) {
    eng::JniRegistry::instance().unregisterClass("kx/utils/KXUtils");
    KXUtils::callaction_void(1, "x");
    EXPECT_EQ(KXUtils::callaction_retstr(18, ""), "");
    EXPECT_TRUE(calls.empty());
}

TEST_F(Bridge, AnswersArriveOneTickLaterWithTheirTag) {
    AnswerLayer* layer = askedLayer();
    ASSERT_EQ(callsWithCode(3).size(), 1u);
    EXPECT_EQ(callsWithCode(3)[0].tag, 107);
    hostCallback(107, "Yes");
    EXPECT_TRUE(layer->answers.empty()); // never inside the host's call
    step();
    ASSERT_EQ(layer->answers.size(), 1u);
    EXPECT_EQ(layer->answers[0], std::make_pair(107, std::string("Yes")));
}

TEST_F(Bridge, SpecialTagsAndActionsNeverReachTheTarget) {
    AnswerLayer* layer = askedLayer();
    hostCallback(15, "Y", 0);   // texture purge
    hostCallback(15, "Y", 99);  // whatever the action
    hostCallback(1, "Y", 54);   // pause all sound
    hostCallback(1, "Y", 55);   // resume all sound
    hostCallback(1, "a,b", 56); // notification
    step(3);
    EXPECT_TRUE(layer->answers.empty());
}

TEST_F(Bridge, AnswersInOneFrameAreAllDeliveredInOrder) {
    AnswerLayer* layer = askedLayer();
    hostCallback(1, "first");
    hostCallback(2, "second");
    step();
    ASSERT_EQ(layer->answers.size(), 2u);
    EXPECT_EQ(layer->answers[0].second, "first");
    EXPECT_EQ(layer->answers[1].second, "second");
}

TEST_F(Bridge, AnAnswerProducedWhileDeliveringKeepsItsOwnValue) {
    AnswerLayer* layer = askedLayer();
    layer->onAnswerHook = [&] {
        if (layer->answers.size() == 1) {
            KXUtils::showMessageYesNo("Again?", 108, layer, &AnswerLayer::onAnswer);
            hostCallback(108, "No, thanks"); // the host answers at once, on the engine's thread
        }
    };
    hostCallback(107, "Yes");
    step();
    ASSERT_EQ(layer->answers.size(), 1u);
    EXPECT_EQ(layer->answers[0].second, "Yes");
    step();
    ASSERT_EQ(layer->answers.size(), 2u);
    EXPECT_EQ(layer->answers[1], std::make_pair(108, std::string("No, thanks")));
}

TEST_F(Bridge, ATargetThatLeftTheStageGetsNothing) {
    AnswerLayer* layer = askedLayer();
    layer->retain(); // to look at it afterwards
    layer->removeFromParent();
    hostCallback(107, "Yes");
    hostCallback(99, "advert closed");
    step(2);
    EXPECT_TRUE(layer->answers.empty());
    layer->release();
    // The request is over: nothing is pending for later callbacks either.
    hostCallback(99, "late");
    EXPECT_EQ(KXUtils::pendingDeliveries(), 0u);
}

TEST_F(Bridge, Action56PostsANotificationWhenTheCommaComesAfterTheName) {
    std::vector<std::string> payloads;
    int observer = 0;
    eng::NotificationCenter::instance().addObserver(&observer, "a", [&](eng::Ref* o) {
        auto* s = dynamic_cast<eng::String*>(o);
        payloads.push_back(s ? s->getCString() : "(none)");
    });
    hostCallback(0, "a,b", 56);
    hostCallback(0, ",b", 56);
    hostCallback(0, "ab", 56);
    hostCallback(0, "a,", 56);
    eng::NotificationCenter::instance().removeAllObservers(&observer);
    EXPECT_EQ(payloads, (std::vector<std::string>{"b", ""}));
}

TEST_F(Bridge, AnAnsweredRequestIsOver) {
    AnswerLayer* layer = askedLayer();
    hostCallback(107, "Yes");
    step();
    hostCallback(99, "unrelated");
    step();
    EXPECT_EQ(layer->answers.size(), 1u);
}

TEST_F(Bridge, NullStringsFromTheHostReadAsEmpty) {
    AnswerLayer* layer = askedLayer();
    hostCallback(3, nullptr);
    step();
    ASSERT_EQ(layer->answers.size(), 1u);
    EXPECT_EQ(layer->answers[0].second, "");
    answers[33] = std::nullopt; // a null query answer
    EXPECT_EQ(KXUtils::callaction_retstr(33, ""), "");
}

TEST_F(Bridge, TheIncomingQueryEntryPointAnswersEmpty) {
    JNIEnv* env = eng::JniRegistry::instance().env();
    jstring answer = Java_kx_utils_KXUtils_javaActionRetString(env, nullptr, 42);
    const char* chars = env->GetStringUTFChars(answer, nullptr);
    EXPECT_STREQ(chars, "");
    env->ReleaseStringUTFChars(answer, chars);
    env->DeleteLocalRef(answer);
}

TEST_F(Bridge, FolderListingsFromTheHostCannotNameOtherFolders) {
    answers[28] = "a.png|../../x.png|b/c.png|..|.|d.png|";
    std::vector<std::string> files;
    KXUtils::getFolderFiles("/album", files, ".png", 2);
    EXPECT_EQ(files, (std::vector<std::string>{"/album/d.png", "/album/a.png"}));
    EXPECT_EQ(callsWithCode(28)[0].argument, "/album|.png");
}

TEST_F(Bridge, TheTemporaryFolderMustEndWithASeparator) {
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"/tmp/frostella/", "/tmp/frostella/"}, {"/tmp/frostella", ""}, {"", ""}, {std::nullopt, ""}};
    for (const auto& [answer, expected] : cases) {
        answers[40] = answer;
        EXPECT_EQ(KXUtils::getTemporaryFolderPath(), expected);
    }
}

TEST_F(Bridge, DeviceClassesFollowTheHostModel) {
    struct Case {
        const char* model;
        bool iPhone5, small, iosLow, low;
    };
    const Case cases[] = {
        {"iPhone5", true, true, false, false},   {"iPhone", false, true, true, true},
        {"iPad1", false, false, true, false},    {"Android Pixel", false, false, false, true},
        {"Desktop", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        KXUtils::resetDeviceCache();
        answers[33] = c.model;
        EXPECT_EQ(KXUtils::isIPhone5(), c.iPhone5);
        EXPECT_EQ(KXUtils::isSmallScreen(), c.small);
        EXPECT_EQ(KXUtils::isIosLowPerformanceDevice(), c.iosLow);
        EXPECT_EQ(KXUtils::isLowPerformanceDevice(), c.low);
    }
    std::size_t asked = callsWithCode(33).size();
    KXUtils::getDeviceType();
    EXPECT_EQ(callsWithCode(33).size(), asked); // cached
}

} // namespace
