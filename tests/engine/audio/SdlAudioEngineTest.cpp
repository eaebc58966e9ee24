#include "engine/audio/sdl/SdlAudioEngine.h"

#include "AudioTestFiles.h"
#include "engine/audio/SoundFileLength.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using eng::AudioEngine;

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // No sound card here: the dummy driver mixes in real time and outputs nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audiotest::installResolver();
        audio = eng::SdlAudioEngine::open();
        ASSERT_TRUE(audio) << "SDL_mixer did not open with SDL_AUDIODRIVER="
                           << std::getenv("SDL_AUDIODRIVER");
    }
    void TearDown() override {
        audio.reset();
        AudioEngine::setPathResolver(nullptr);
    }
    bool plays(unsigned id) const {
        for (const auto& s : audio->playing())
            if (s.id == id) return true;
        return false;
    }

    std::unique_ptr<eng::SdlAudioEngine> audio;
};

TEST_F(SdlAudio, DecodesMp3AndWavToTheirFileLength) {
    const char* files[] = {"sound/half-second.wav", "fixtures/tone-22k-mono.mp3",
                           "fixtures/tone-44k-stereo.mp3"};
    for (const char* f : files) {
        audio->preloadEffect(f);
        double decoded = audio->effectLength(f);
        std::string path = AudioEngine::resolvePath(f);
        std::vector<std::uint8_t> bytes;
        {
            FILE* in = std::fopen(path.c_str(), "rb");
            ASSERT_TRUE(in) << path;
            int ch;
            while ((ch = std::fgetc(in)) != EOF)
                bytes.push_back(std::uint8_t(ch));
            std::fclose(in);
        }
        auto fromHeaders = eng::soundFileLength(bytes.data(), bytes.size());
        ASSERT_TRUE(fromHeaders) << f;
        EXPECT_GT(decoded, 0.0) << f;
        // The null backend times sounds from the headers; it must agree with what the mixer decodes
        // to within one MPEG frame.
        EXPECT_NEAR(decoded, *fromHeaders, 0.03) << f;
    }
}

TEST_F(SdlAudio, PlaysStopsAndReplacesEffects) {
    unsigned a = audio->playEffect("sound/long.wav");
    unsigned b = audio->playEffect("fixtures/tone-44k-stereo.mp3", true);
    ASSERT_NE(a, AudioEngine::kNoEffect);
    ASSERT_NE(b, AudioEngine::kNoEffect);
    EXPECT_TRUE(plays(a));
    EXPECT_TRUE(plays(b));
    audio->stopEffect(a);
    EXPECT_FALSE(plays(a));
    EXPECT_TRUE(plays(b));
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->playing().back().paused);
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playing().empty());
    EXPECT_EQ(audio->playEffect("sound/broken.wav"), AudioEngine::kNoEffect);
}

TEST_F(SdlAudio, OldestNonLoopingEffectGivesWayWhenChannelsRunOut) {
    std::vector<unsigned> ids;
    for (int i = 0; i < AudioEngine::kChannels; ++i)
        ids.push_back(audio->playEffect("sound/long.wav"));
    unsigned extra = audio->playEffect("sound/long.wav");
    ASSERT_NE(extra, AudioEngine::kNoEffect);
    EXPECT_FALSE(plays(ids[0]));
    EXPECT_TRUE(plays(ids[1]));
    EXPECT_TRUE(plays(extra));
}

TEST_F(SdlAudio, MusicPlaysPausesAndResumes) {
    audio->playBackgroundMusic("fixtures/tone-22k-mono.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, StartPicksTheDeviceBackendWhenOneOpens) {
    audio.reset();
    EXPECT_STREQ(AudioEngine::start(false).backendName(), "sdl");
    AudioEngine::shutdown();
    EXPECT_STREQ(AudioEngine::instance().backendName(), "null");
}

} // namespace
