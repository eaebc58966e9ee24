// A gtest fixture for tests that step the director: a clean director before and after each test, a
// running scene, and fixed-dt frames.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace test {

class DirectorTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        auto& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(768, 1024);
        d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::Director::instance().setFrameSize(768, 1024);
    }
    // Steps `frames` frames of `dt` seconds through the director's main loop.
    void step(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i)
            eng::Director::instance().mainLoop(dt);
    }

    eng::Scene* scene = nullptr; // owned by the director
};

} // namespace test
