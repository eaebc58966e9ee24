// Shared set-up for the node-framework tests: a director with a running scene, a millisecond clock that
// moves only with the simulated frames, pictures written once per process, and touch helpers that go
// through the engine's real touch dispatcher.
#pragma once

#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "kx/KXBase.h"
#include "kx/utils/KXUtils.h"
#include "support/DirectorTest.h"
#include "support/GLTestContext.h"
#include "support/GameTestSetup.h"
#include "support/MillisecondClock.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kxtest {

inline std::string pictureFolder() {
    static const std::string dir = test::outputDir() + "/kx-pictures";
    return dir;
}

// A flat picture of `w` x `h` written under the test pictures folder as `name`.
inline void picture(const std::string& name, int w, int h, eng::Color4B c = {200, 100, 50, 255}) {
    const std::string path = pictureFolder() + "/" + name;
    if (std::filesystem::exists(path)) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    test::writePng(test::Pixels::filled(w, h, c), path);
}

class KXTest : public test::DirectorTest {
protected:
    void SetUp() override {
        test::useTemporaryWritableFolder();
        static bool written = false;
        if (!written) {
            written = true;
            picture("base/none.png", 8, 8, {0, 0, 0, 0});
            picture("base/frameleft.png", 10, 10);
            picture("kx/a.png", 100, 50);
            picture("kx/a_b.png", 100, 50);
            picture("kx/a_selected.png", 100, 50, {0, 200, 0, 255});
            picture("kx/big.png", 120, 80, {0, 0, 200, 255});
            picture("kx/f_01.png", 20, 20);
            picture("kx/f_03.png", 20, 20);
            picture("kx/dot.png", 20, 20);
            picture("kx/dotsel.png", 20, 20, {255, 255, 255, 255});
        }
        eng::FileUtils::instance().addSearchPath(pictureFolder(), true);
        test::DirectorTest::SetUp();
        KXBase::globalMovingTouchId = -1;
        eng::Clock::setCurrent(&clock);
    }
    void TearDown() override {
        test::DirectorTest::TearDown();
        eng::Clock::setCurrent(nullptr);
        KXBase::globalMovingTouchId = -1;
    }
    eng::TouchDispatcher& touches() { return *eng::Director::instance().touchDispatcher(); }
    // Moves the clock by `ms` and steps the director by the same time.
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
    // A straight drag in `steps` moves over `ms` milliseconds.
    void drag(eng::Vec2 from, eng::Vec2 to, int64_t ms, int steps = 5, int id = 1, bool lift = true) {
        touches().beginTouch(id, from);
        for (int i = 1; i <= steps; ++i) {
            clock.ms += ms / steps;
            touches().moveTouch(id, from + (to - from) * (static_cast<float>(i) / steps));
        }
        clock.ms += ms - (ms / steps) * steps;
        if (lift) touches().endTouch(id, to);
    }

    test::MillisecondClock clock;
};

} // namespace kxtest
