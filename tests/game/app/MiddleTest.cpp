// The router: every switch goes through the loading screen, which frees memory, waits and builds the
// destination; music helpers; the spa voice draw.
#include "app/Middle.h"
#include "app/Common.h"
#include "app/Welcome.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "game/ShellFixture.h"
#include "scenes/world/StreetScene.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using shelltest::ShellTest;

class MiddleTest : public ShellTest {
protected:
    std::vector<std::string> musicStarted() {
        std::vector<std::string> out;
        for (const auto& e : audio().events())
            if (e.action == "playMusic") out.push_back(e.file);
        return out;
    }
};

TEST_F(MiddleTest, SameSceneSwitchGoesThroughTheLoadingScreenAndBuildsAFreshScene) {
    KXUtils::showScene(Welcome::scene(), 0);
    step(2);
    Welcome* first = running<Welcome>();
    ASSERT_NE(first, nullptr);
    first->setTag(77);
    Middle::goTo(12);
    EXPECT_EQ(g_middleNextScene, 12);
    wait(600);
    EXPECT_NE(running<Middle>(), nullptr);
    wait(1400);
    EXPECT_NE(running<Middle>(), nullptr); // still waiting out its 1.5 s
    wait(700);
    Welcome* second = running<Welcome>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getTag(), 77);
}

TEST_F(MiddleTest, DestinationWithoutASceneGoesBackToTheSceneThatAskedAndEndsItsTask) {
    // Two router ids the game has no scene for (every named destination has one now).
    const std::vector<int> missing = {4, 9};
    for (int id : missing)
        ASSERT_FALSE(Middle::hasScene(id)) << id;
    EXPECT_TRUE(Middle::hasScene(11));
    EXPECT_EQ(Middle::musicFor(5), "sound/bgm_002_common.mp3");
    EXPECT_EQ(Middle::musicFor(12), "");
    EXPECT_EQ(Middle::musicFor(4), "");
    // No game scene asked: the title.
    Middle::goTo(missing[0]);
    wait(3000);
    Welcome* title = running<Welcome>();
    ASSERT_NE(title, nullptr);
    // The title asks for a scene the game lacks, with a task accepted for it: a fresh title, no task.
    title->setTag(77);
    g_flagDutyGlametteBool = true;
    Middle::goTo(missing[1]);
    wait(600);
    ASSERT_NE(running<Middle>(), nullptr);
    EXPECT_EQ(running<Middle>()->getReturnId(), 12);
    wait(2400);
    ASSERT_NE(running<Welcome>(), nullptr);
    EXPECT_NE(running<Welcome>()->getTag(), 77);
    EXPECT_FALSE(g_flagDutyGlametteBool);
    for (const std::string& file : musicStarted())
        EXPECT_EQ(file.find("bgm_002_common"), std::string::npos) << file;
}

TEST_F(MiddleTest, LoadingPictureByDeviceClass) {
    struct Case {
        const char* device;
        const char* picture;
        float scale;
        std::size_t children;
    } cases[] = {{"Desktop", "welcome/loading.png", 1.0f, 2},
                 {"iPad1", "welcome/loading_small.png", 2.0f, 1}};
    for (const Case& c : cases) {
        answers[33] = c.device;
        KXUtils::resetDeviceCache();
        Middle* m = Middle::create();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->getChildren().size(), c.children) << c.device;
        auto* sprite = dynamic_cast<eng::Sprite*>(m->getChildren().front());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), eng::TextureCache::instance().addImage(c.picture)) << c.device;
        EXPECT_FLOAT_EQ(sprite->getScale(), c.scale) << c.device;
        EXPECT_EQ(count(13), 1) << c.device; // the banner is hidden
        calls.clear();
    }
}

TEST_F(MiddleTest, LoadingScreenForgetsAllSoundKeys) {
    Common::sound.preload("general");
    ASSERT_FALSE(Common::sound.playlist().empty());
    Middle::goTo(12);
    wait(600);
    EXPECT_TRUE(Common::sound.playlist().empty());
}

TEST_F(MiddleTest, PlayBgMusicByIndexStartsOnlyANewIndex) {
    Common::playBgMusic(3);
    Common::playBgMusic(3);
    EXPECT_EQ(musicStarted().size(), 1u);
    KXUtils::playBackgroundMusic("sound/background7.mp3"); // the router's own call
    Common::playBgMusic(3);                                // 3 was the last index: nothing
    EXPECT_EQ(KXUtils::s_currentBGMusic, "sound/background7.mp3");
    Common::playBgMusic(4);
    EXPECT_EQ(KXUtils::s_currentBGMusic, "sound/background4.mp3");
}

TEST_F(MiddleTest, PlayBgMusicByNameSwapsThePictureExtension) {
    Common::playBgMusic("sound/theme.png");
    EXPECT_EQ(KXUtils::s_currentBGMusic, "sound/theme.mp3");
    KXUtils::stopBackgroundMusic();
    Common::playBgMusic("sound/theme.png");
    EXPECT_EQ(musicStarted().size(), 1u);
}

TEST_F(MiddleTest, SpaVoiceRedrawsARepeatOnceSoRepeatsAreRare) {
    KXUtils::seedRandom(7);
    int repeats = 0, last = 0;
    const int calls = 2000;
    for (int i = 0; i < calls; ++i) {
        Common::playRandomModelEffect(5);
        ASSERT_GE(g_flagTheSameSound, 1);
        ASSERT_LE(g_flagTheSameSound, 5);
        EXPECT_EQ(Common::s_randomModelEffectIdx, g_flagTheSameSound);
        if (g_flagTheSameSound == last) ++repeats;
        last = g_flagTheSameSound;
    }
    // Without the second draw a repeat comes one time in five; with it one time in twenty-five.
    EXPECT_GT(repeats, 0);
    EXPECT_LT(repeats, calls / 10);
}

} // namespace
