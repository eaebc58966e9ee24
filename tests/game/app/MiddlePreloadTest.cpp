// The loading screen reads the next scene ahead while it waits: the street's layouts, pictures and
// heroine arrive in the background and the street is built from them; an answer still on its way when
// the wait ends leaves the street to load itself, and arrives later without holding anything.
#include "app/MiddlePreload.h"
#include "app/Middle.h"
#include "engine/render/TextureCache.h"
#include "game/ShellFixture.h"
#include "kx/layout/KXLayerJsonPreload.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "scenes/world/StreetScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using shelltest::ShellTest;

class MiddlePreloadTest : public ShellTest {
protected:
    void TearDown() override {
        // Whatever is still in the background finishes before the next test.
        EXPECT_TRUE(settle([] {
            return KXLayerJsonPreload::getInstance()->outstandingRequests() == 0 &&
                   eng::TextureCache::instance().pendingAsyncCount() == 0;
        }));
        MiddlePreload::release();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        ShellTest::TearDown();
    }
    // Frames of no time (the router's wait does not move) until `done`; the worker gets real time.
    bool settle(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step(1, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    // Steps single frames until the loading screen has started reading ahead.
    bool enterLoadingScreen(int id) {
        Middle::goTo(id);
        for (int i = 0; i < 120 && MiddlePreload::pending() == 0; ++i)
            wait(16);
        return running<Middle>() && MiddlePreload::pending() > 0;
    }
};

TEST_F(MiddlePreloadTest, TheStreetIsBuiltFromWhatTheLoadingScreenReadAhead) {
    g_flagModel = 3;
    ASSERT_TRUE(enterLoadingScreen(11));
    const auto [json, atlas] = StreetScene::heroineSkeletonFiles(3);
    EXPECT_EQ(MiddlePreload::filesFor(11).skeletons.front().first, json);
    ASSERT_TRUE(settle([] { return MiddlePreload::pending() == 0; }));
    KXSkeletonData* heroine = KXSkeletonDataCache::getInstance()->getSkeletonData(json.c_str());
    ASSERT_NE(heroine, nullptr);
    EXPECT_GT(MiddlePreload::heldTextures(), 10u);
    EXPECT_EQ(MiddlePreload::heldSkeletons(), 1u);
    EXPECT_NE(eng::TextureCache::instance().textureForKey("show/street/plot001.png"), nullptr);
    EXPECT_NE(eng::TextureCache::instance().textureForKey(StreetScene::BACKGROUND), nullptr);

    wait(2200); // the rest of the wait, the purge just before the street, and the fade
    StreetScene* street = running<StreetScene>();
    ASSERT_NE(street, nullptr);
    ASSERT_NE(street->getModel(), nullptr);
    EXPECT_EQ(street->getModel()->getSharedData(), heroine) << "the heroine was not read a second time";
    EXPECT_EQ(street->getModel()->getSkeletonDataFile(), json);
    EXPECT_EQ(MiddlePreload::heldTextures(), 0u) << "the street holds what it uses now";

    // The next switch lets the heroine's data go once the street is gone.
    Middle::goTo(12);
    wait(3000);
    EXPECT_EQ(KXSkeletonDataCache::getInstance()->getSkeletonData(json.c_str()), nullptr);
}

TEST_F(MiddlePreloadTest, AnswersNotReadyWhenTheWaitEndsLeaveTheSceneToLoadItself) {
    g_flagModel = 1;
    ASSERT_TRUE(enterLoadingScreen(11));
    const int asked = MiddlePreload::pending();
    const MiddlePreload::Files files = MiddlePreload::filesFor(11);
    EXPECT_EQ(asked, static_cast<int>(files.layouts.size() + files.skeletons.size() + files.pictures.size()));
    // The wait ends at once: nothing has been answered, the street reads its own files.
    running<Middle>()->gotoNextScene();
    wait(700);
    StreetScene* street = running<StreetScene>();
    ASSERT_NE(street, nullptr);
    ASSERT_NE(street->getModel(), nullptr);
    EXPECT_TRUE(street->getModel()->isOwnsSkeletonData());
    EXPECT_EQ(street->getModel()->getSkeletonDataFile(), StreetScene::heroineSkeletonFiles(1).first);

    // The late answers hold nothing for a scene that no longer waits.
    ASSERT_TRUE(settle([] {
        return KXLayerJsonPreload::getInstance()->outstandingRequests() == 0 &&
               eng::TextureCache::instance().pendingAsyncCount() == 0;
    }));
    EXPECT_EQ(MiddlePreload::heldTextures(), 0u);
    EXPECT_EQ(MiddlePreload::heldSkeletons(), 0u);
    EXPECT_EQ(running<StreetScene>(), street);

    // With reading ahead switched off the loading screen asks nothing of the preloader.
    MiddlePreload::setEnabled(false);
    Middle::goTo(11);
    wait(600);
    EXPECT_EQ(KXLayerJsonPreload::getInstance()->outstandingRequests(), 0);
    wait(2400);
    EXPECT_NE(running<StreetScene>(), nullptr);
    MiddlePreload::setEnabled(true);
}

} // namespace
