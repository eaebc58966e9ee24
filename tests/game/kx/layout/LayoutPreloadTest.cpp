// What is read ahead draws exactly what is read on the spot: the street's layout built from pictures the
// preloader put in the texture cache, and a heroine built from skeleton data it cached, against the same
// built cold, pixel for pixel.
#include "engine/render/TextureCache.h"
#include "game/kx/LayoutTestFixture.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/layout/KXLayerJsonPreload.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "support/TestPaths.h"

#include <chrono>
#include <thread>

namespace {

constexpr const char* STREET = "Json/streetScene.json";
constexpr const char* HEROINE_JSON = "games/skeleton/Angela/Angela.json";
constexpr const char* HEROINE_ATLAS = "games/skeleton/Angela/Angela.atlas";

class LayoutPreloadTest : public kxtest::LayoutTest {
protected:
    void SetUp() override {
        kxtest::LayoutTest::SetUp();
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), false);
    }
    void TearDown() override {
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        eng::TextureCache::instance().removeUnusedTextures();
        kxtest::LayoutTest::TearDown();
    }
    struct Shots {
        test::Pixels street, heroine;
    };
    Shots draw() {
        Shots s;
        eng::RefPtr<KXLayerJson> layout(KXLayerJson::create(STREET));
        EXPECT_GT(layout->getSubNodeCount(), 10);
        layout->setScale(0.5f);
        s.street = render(layout.get(), 1024, 512);
        eng::RefPtr<KXSkeletonAnimation> heroine(
            KXSkeletonAnimation::createWithFile(HEROINE_JSON, HEROINE_ATLAS, 1));
        EXPECT_NE(heroine, nullptr);
        if (heroine) {
            heroine->setScale(0.6f);
            heroine->setPosition(200, 20);
            s.heroine = render(heroine.get(), 400, 600);
        }
        return s;
    }
};

TEST_F(LayoutPreloadTest, ReadAheadDrawsExactlyWhatIsReadOnTheSpot) {
    eng::TextureCache::instance().removeUnusedTextures();
    const Shots cold = draw();
    step(1, 0); // drains the autorelease pool
    eng::TextureCache::instance().removeUnusedTextures();
    ASSERT_EQ(eng::TextureCache::instance().textureForKey("show/street/plot001.png"), nullptr);

    KXLayerJsonPreload* preload = KXLayerJsonPreload::getInstance();
    int answers = 0;
    auto count = [&answers](const std::string&, void*) { ++answers; };
    ASSERT_TRUE(preload->asyncPreload(STREET, nullptr, count));
    ASSERT_TRUE(preload->asyncPreloadSpine(HEROINE_JSON, HEROINE_ATLAS, nullptr, count));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answers < 2 && std::chrono::steady_clock::now() < deadline) {
        step(1, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answers, 2);
    // Held by nothing but the caches now: what the drawing below finds there was read ahead.
    KXSkeletonData* data = KXSkeletonDataCache::getInstance()->getSkeletonData(HEROINE_JSON);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(eng::TextureCache::instance().textureForKey("show/street/plot001.png"), nullptr);

    const Shots preloaded = draw();
    EXPECT_EQ(KXSkeletonAnimation::createWithFile(HEROINE_JSON, HEROINE_ATLAS, 1)->getSharedData(), data);
    EXPECT_TRUE(test::pixelsMatch(preloaded.street, cold.street, "preload_street"));
    EXPECT_TRUE(test::pixelsMatch(preloaded.heroine, cold.heroine, "preload_heroine"));
}

} // namespace
