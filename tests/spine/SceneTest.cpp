// The skeleton node inside a running scene and the atlas pages' textures in the texture cache.
#include "engine/scene/Scene.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "spine/AnimationState.h"
#include "spine/SkeletonJson.h"
#include "spine/SkeletonNode.h"
#include "support/TestPaths.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

TEST(SkeletonNodeInScene, UpdatesEveryFrameOnlyWhileOnStage) {
    spine::SkeletonJson reader(fixtures::atlas());
    auto data = reader.readData(fixtures::SKELETON);
    ASSERT_TRUE(data);
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = eng::Scene::create();
    spine::SkeletonNode* node = spine::SkeletonNode::createWithData(data);
    eng::RefPtr<spine::SkeletonNode> keep(node);
    node->setAnimation(0, "turn", true);
    node->update(0); // off stage: only direct calls advance it
    scene->addChild(node, 0, 0);
    director.runWithScene(scene);
    for (int i = 0; i < 4; ++i)
        director.mainLoop(0.125f);
    ASSERT_TRUE(node->getCurrent(0));
    EXPECT_NEAR(node->getCurrent(0)->time, 0.5f, 1e-4);
    EXPECT_NEAR(node->findBone("arm")->rotation, 45, 1e-3);

    node->removeFromParentAndCleanup(false);
    director.mainLoop(0.125f);
    EXPECT_NEAR(node->getCurrent(0)->time, 0.5f, 1e-4) << "held while off stage";
    director.reset();
}

TEST(SkeletonNodeInScene, ANodeThatNeverReachedTheStageIsHeldByNothingElse) {
    spine::SkeletonJson reader(fixtures::atlas());
    auto data = reader.readData(fixtures::SKELETON);
    ASSERT_TRUE(data);
    eng::RefPtr<spine::SkeletonNode> node;
    {
        eng::AutoreleasePool pool;
        node.reset(spine::SkeletonNode::createWithData(data));
        ASSERT_TRUE(node);
        node->setAnimation(0, "turn", true);
    }
    EXPECT_EQ(node->referenceCount(), 1u); // only ours: dropping it frees the node
}

// Random frame lengths against the obvious model: a looping entry of duration d played for a total
// time T has completed floor(T / d) passes, reported once each in order, and fired each key event
// once per pass it has reached.
TEST(AnimationStateModel, CompletionsAndEventsMatchTheTotalTime) {
    spine::SkeletonJson reader(fixtures::atlas());
    auto data = reader.readData(fixtures::SKELETON);
    ASSERT_TRUE(data);
    auto stateData = std::make_shared<spine::AnimationStateData>(data);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> frame(0.0f, 0.4f);
    for (int run = 0; run < 50; ++run) {
        spine::AnimationState state(stateData);
        std::vector<int> completions;
        int steps = 0; // events at 0.5 s into a pass
        state.setListener([&](spine::TrackEntry&, spine::EventType type, const spine::Event* e, int loops) {
            if (type == spine::EventType::Complete) completions.push_back(loops);
            if (type == spine::EventType::Event && e->data->name == "step" && e->intValue == 3) ++steps;
        });
        spine::TrackEntry* entry = state.setAnimation(0, "events", true);
        double total = 0;
        const int frames = 1 + static_cast<int>(rng() % 200);
        for (int i = 0; i < frames; ++i) {
            float dt = frame(rng);
            state.update(dt);
            total += dt;
        }
        const float t = entry->time;
        EXPECT_NEAR(t, total, 1e-3);
        const int passes = static_cast<int>(std::floor(t));
        ASSERT_EQ(completions.size(), static_cast<std::size_t>(passes)) << "after " << t << " s";
        for (int k = 0; k < passes; ++k)
            EXPECT_EQ(completions[k], k + 1);
        const int expectedSteps = passes + (t - passes >= 0.5f ? 1 : 0);
        EXPECT_EQ(steps, expectedSteps) << "after " << t << " s";
    }
}

TEST(AtlasTextures, PagesComeFromTheCacheAndAreFreedWithTheAtlas) {
    const std::string dir = test::outputDir();
    std::vector<uint8_t> px(16 * 16 * 4, 200);
    eng::Image image;
    ASSERT_TRUE(image.initWithRawRGBA(px.data(), 16, 16, false));
    ASSERT_TRUE(image.saveToFile(dir + "/cache_page.png"));
    std::ofstream(dir + "/cache.atlas")
        << "\ncache_page.png\nsize: 99, 99\nfilter: Nearest,Nearest\nr\n  xy: 0, 0\n"
           "  size: 8, 8\n";
    eng::TextureCache& cache = eng::TextureCache::instance();
    auto atlas = spine::Atlas::createFromFile(dir + "/cache.atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->pages()[0].width, 16) << "the page size comes from the picture";
    EXPECT_FLOAT_EQ(atlas->findRegion("r")->u2, 0.5f);
    const std::string key = dir + "/cache_page.png";
    ASSERT_TRUE(cache.textureForKey(key));
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.textureForKey(key)) << "the page holds its texture";
    atlas.reset();
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.textureForKey(key));
}

} // namespace
