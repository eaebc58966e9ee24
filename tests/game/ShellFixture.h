// A fixture for the shell's tests: the game fixture (silent audio, scripted host, private settings) plus
// the generated content on the search path, a millisecond clock that moves only with the simulated
// frames, touches through the engine's dispatcher and every process-wide variable of the shell reset.
#pragma once

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "app/ShellState.h"
#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "game/GameFixture.h"
#include "kx/KXBase.h"
#include "qz/QZForParent.h"
#include "qz/QZToolbar.h"
#include "scenes/beauty/CarriedLook.h"
#include "support/MillisecondClock.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <string>

namespace shelltest {

class ShellTest : public test::GameFixture {
protected:
    void SetUp() override {
        test::GameFixture::SetUp();
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), false);
        // The click throttle remembers times for the whole process: every test starts far later.
        static int64_t start = 100'000;
        start += 100'000'000;
        clock.ms = start;
        eng::Clock::setCurrent(&clock);
        KXBase::globalMovingTouchId = -1;
        carriedlook::resetAllForTests();
        Common::resetForTests();
        QZForParent::s_isShowing = -1;
        QZForParent::setRequiredTapsForTests(0);
        QZToolbar::s_keyMenuClickedTime = 0;
        g_middleNextScene = 11;
        TO_SCALE_WIDTH = 1.0f;
        eng::Settings& settings = eng::Settings::instance();
        for (const char* prefix : {"game", "gameKinds", "bubble", "starGiven"})
            for (int n = 1; n <= 3; ++n)
                settings.removeKey(KXUtils::stringAddInt(prefix, n, 3));
        for (const char* key : {"starCountInt", "lastDay", "isFirstRunAfterInstall"})
            settings.removeKey(key);
    }
    void TearDown() override {
        test::GameFixture::TearDown();
        eng::Clock::setCurrent(nullptr);
        KXBase::globalMovingTouchId = -1;
        QZForParent::setRequiredTapsForTests(0);
    }

    eng::TouchDispatcher& touches() { return *eng::Director::instance().touchDispatcher(); }
    // Moves the clock by `ms` and steps the director by the same time, in frames of at most 16 ms.
    void wait(int64_t ms) {
        while (ms > 0) {
            const int64_t slice = ms > 16 ? 16 : ms;
            clock.ms += slice;
            step(1, static_cast<float>(slice) / 1000.0f);
            ms -= slice;
        }
    }
    void tap(eng::Vec2 p, int id = 1) {
        touches().beginTouch(id, p);
        touches().endTouch(id, p);
    }
    // The running scene's first layer as T, or null (a transition's incoming scene counts).
    template <class T>
    T* running() {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        if (!s) return nullptr;
        if (auto* t = dynamic_cast<eng::TransitionScene*>(s)) s = t->getInScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }
    int count(int code) const { return static_cast<int>(callsWithCode(code).size()); }

    test::MillisecondClock clock;
};

} // namespace shelltest

namespace shelltest {

// The world centre of a node's content box.
inline eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

} // namespace shelltest
