#include "engine/audio/null/NullAudioEngine.h"

#include "AudioTestFiles.h"

#include <gtest/gtest.h>

namespace {

using eng::AudioEngine;
using eng::NullAudioEngine;

class NullAudio : public ::testing::Test {
protected:
    void SetUp() override { audiotest::installResolver(); }
    void TearDown() override { AudioEngine::setPathResolver(nullptr); }

    void advance(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i)
            audio.update(1.0 / 60);
    }
    std::vector<unsigned> playingIds() const {
        std::vector<unsigned> ids;
        for (const auto& s : audio.playing())
            if (s.id != AudioEngine::kNoEffect) ids.push_back(s.id);
        return ids;
    }
    bool plays(unsigned id) const {
        for (unsigned i : playingIds())
            if (i == id) return true;
        return false;
    }

    NullAudioEngine audio;
};

TEST_F(NullAudio, NonLoopingEffectsEndAfterTheirLengthAndLoopsKeepGoing) {
    unsigned once = audio.playEffect("sound/one-second.wav");
    unsigned looped = audio.playEffect("sound/one-second.wav", true);
    unsigned mp3 = audio.playEffect("fixtures/tone-22k-mono.mp3");
    ASSERT_NE(once, AudioEngine::kNoEffect);
    ASSERT_NE(looped, AudioEngine::kNoEffect);
    ASSERT_NE(mp3, AudioEngine::kNoEffect);
    EXPECT_NE(once, looped);
    advance(0.45);
    EXPECT_TRUE(plays(mp3));
    advance(0.1);
    EXPECT_FALSE(plays(mp3));
    EXPECT_TRUE(plays(once));
    advance(0.5);
    EXPECT_FALSE(plays(once));
    advance(5);
    EXPECT_TRUE(plays(looped));
}

TEST_F(NullAudio, StopByIdStopsOnlyThatEffectAndStaleIdsAreHarmless) {
    unsigned a = audio.playEffect("sound/long.wav");
    unsigned b = audio.playEffect("sound/long.wav");
    audio.stopEffect(a);
    EXPECT_EQ(playingIds(), std::vector<unsigned>{b});
    // a's channel is free again; a new effect reuses it, and the old id must not stop the new one.
    unsigned c = audio.playEffect("sound/long.wav");
    audio.stopEffect(a);
    audio.stopEffect(AudioEngine::kNoEffect);
    audio.stopEffect(0x12345678u);
    EXPECT_TRUE(plays(b));
    EXPECT_TRUE(plays(c));
    audio.stopAllEffects();
    EXPECT_TRUE(playingIds().empty());
}

TEST_F(NullAudio, PausedEffectsHoldTheirPosition) {
    unsigned id = audio.playEffect("sound/one-second.wav");
    advance(0.5);
    audio.pauseAllEffects();
    advance(3);
    ASSERT_TRUE(plays(id));
    EXPECT_TRUE(audio.playing()[0].paused);
    audio.resumeAllEffects();
    advance(0.4);
    EXPECT_TRUE(plays(id));
    advance(0.2);
    EXPECT_FALSE(plays(id));
}

TEST_F(NullAudio, WhenAllChannelsAreBusyTheOldestNonLoopingEffectGivesWay) {
    unsigned loop = audio.playEffect("sound/long.wav", true);
    std::vector<unsigned> ids;
    for (int i = 1; i < AudioEngine::kChannels; ++i) {
        ids.push_back(audio.playEffect("sound/long.wav"));
        audio.update(0.01);
    }
    ASSERT_EQ(playingIds().size(), std::size_t(AudioEngine::kChannels));
    unsigned extra = audio.playEffect("sound/one-second.wav");
    ASSERT_NE(extra, AudioEngine::kNoEffect);
    EXPECT_TRUE(plays(loop)); // the oldest effect loops, so it is spared
    EXPECT_FALSE(plays(ids[0]));
    EXPECT_TRUE(plays(ids[1]));
    EXPECT_TRUE(plays(extra));
    EXPECT_EQ(playingIds().size(), std::size_t(AudioEngine::kChannels));
}

TEST_F(NullAudio, LoopsOnEveryChannelOpenMoreChannels) {
    for (int i = 0; i < AudioEngine::kChannels; ++i)
        audio.playEffect("sound/one-second.wav", true);
    unsigned extra = audio.playEffect("sound/one-second.wav");
    EXPECT_NE(extra, AudioEngine::kNoEffect);
    EXPECT_EQ(playingIds().size(), std::size_t(AudioEngine::kChannels + 1));
}

TEST_F(NullAudio, MissingOrBrokenFilesPlayNothing) {
    EXPECT_EQ(audio.playEffect("sound/missing.wav"), AudioEngine::kNoEffect);
    EXPECT_EQ(audio.playEffect("sound/broken.wav"), AudioEngine::kNoEffect);
    audio.playBackgroundMusic("sound/missing.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.playing().empty());
}

TEST_F(NullAudio, VolumesAreClampedAndZeroVolumeStillPlays) {
    audio.setEffectsVolume(0);
    unsigned id = audio.playEffect("sound/one-second.wav");
    ASSERT_NE(id, AudioEngine::kNoEffect);
    EXPECT_TRUE(plays(id));
    audio.stopEffect(id);
    EXPECT_FALSE(plays(id));
    audio.setEffectsVolume(1.5f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-1);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    audio.playBackgroundMusic("sound/one-second.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(NullAudio, MusicLoopsPausesResumesAndIsReplaced) {
    audio.playBackgroundMusic("sound/one-second.wav", true);
    advance(3);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("fixtures/tone-44k-stereo.mp3", false);
    auto now = audio.playing();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].file, "fixtures/tone-44k-stereo.mp3");
    EXPECT_NEAR(now[0].length, 0.3, 1e-3);
    advance(0.5);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sound/one-second.wav");
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(NullAudio, UnloadStopsTheEffectAndTheLogRecordsEveryCall) {
    audio.preloadEffect("sound/long.wav");
    EXPECT_TRUE(audio.isLoaded("sound/long.wav"));
    advance(1);
    unsigned id = audio.playEffect("sound/long.wav", true);
    audio.unloadEffect("sound/long.wav");
    EXPECT_FALSE(audio.isLoaded("sound/long.wav"));
    EXPECT_FALSE(plays(id));
    auto events = audio.takeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].action, "preloadEffect");
    EXPECT_EQ(events[1].action, "playEffect");
    EXPECT_EQ(events[1].id, id);
    EXPECT_TRUE(events[1].loop);
    EXPECT_NEAR(events[1].time, 1.0, 1e-9);
    EXPECT_EQ(events[2].action, "unloadEffect");
    EXPECT_TRUE(audio.takeEvents().empty());
}

TEST_F(NullAudio, AfterEndNothingPlays) {
    audio.playBackgroundMusic("sound/one-second.wav");
    audio.end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playEffect("sound/one-second.wav"), AudioEngine::kNoEffect);
    EXPECT_TRUE(audio.playing().empty());
}

TEST(AudioEngineInstance, StartsWithTheNullBackendAndMutedStartKeepsIt) {
    EXPECT_STREQ(AudioEngine::instance().backendName(), "null");
    EXPECT_STREQ(AudioEngine::start(true).backendName(), "null");
    AudioEngine::shutdown();
    EXPECT_STREQ(AudioEngine::instance().backendName(), "null");
}

} // namespace
