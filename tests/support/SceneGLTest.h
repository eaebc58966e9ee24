// A fixture for drawing tests that step the director: the shared headless GL context (one design point
// per pixel unless frameWidth/frameHeight say otherwise), a clean director with a running scene, and
// fixed-dt frames that draw into the context.
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GLTestContext.h"

namespace test {

class SceneGLTest : public GLTest {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        GLTest::SetUp();
        auto& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(float(frameWidth()), float(frameHeight()));
        d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::Director::instance().setFrameSize(768, 1024);
        GLTest::TearDown();
    }
    // Steps `frames` frames of `dt` seconds through the director's main loop (each one drawn).
    void step(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i)
            eng::Director::instance().mainLoop(dt);
    }

    eng::Scene* scene = nullptr; // owned by the director
};

} // namespace test
