#include "qz/QZAudioController.h"

#include "engine/base/Clock.h"
#include "game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using Table = ConfigDataTemplate<SoundTemplate>;

class AudioController : public test::GameFixture {
protected:
    // Adds a key with its own files and mode to the table (after the table is built).
    void addKey(const std::string& key, const std::string& files, const std::string& mode) {
        Table::Tem("general:camera"); // builds the table
        auto record = std::make_unique<SoundTemplate>();
        record->key = key;
        record->files = files;
        record->mode = mode;
        Table::insert(std::move(record));
    }
    // Files of the effects started since the last call.
    std::vector<std::string> playedFiles() {
        std::vector<std::string> files;
        for (const eng::AudioEvent& e : audio().takeEvents())
            if (e.action == "playEffect") files.push_back(e.file);
        return files;
    }
    std::vector<std::string> actions() {
        std::vector<std::string> out;
        for (const eng::AudioEvent& e : audio().takeEvents())
            out.push_back(e.action);
        return out;
    }
    QZAudioControllerT<SoundTemplate>& sound = Common::sound;
};

TEST_F(AudioController, NoRepetitionRandomNeverPlaysAFileTwiceInARow) {
    addKey("test:three", "a.mp3:b.mp3:c.mp3", "NoRepetitionRandom");
    addKey("test:one", "solo.mp3", "NoRepetitionRandom");
    audio().takeEvents();
    for (int i = 0; i < 60; ++i)
        sound.play("test:three");
    std::vector<std::string> files = playedFiles();
    ASSERT_EQ(files.size(), 60u);
    for (std::size_t i = 1; i < files.size(); ++i)
        EXPECT_NE(files[i], files[i - 1]) << i;
    for (int i = 0; i < 5; ++i)
        sound.play("test:one");
    EXPECT_EQ(playedFiles(), std::vector<std::string>(5, "solo.mp3"));
}

TEST_F(AudioController, OrderWrapsAroundAndStartsAgainAfterClearAll) {
    addKey("test:order", "a.mp3:b.mp3:c.mp3", "Order");
    audio().takeEvents();
    for (int i = 0; i < 4; ++i)
        sound.play("test:order");
    EXPECT_EQ(playedFiles(), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3", "a.mp3"}));
    sound.clearAll();
    sound.play("test:order");
    EXPECT_EQ(playedFiles(), (std::vector<std::string>{"a.mp3"}));
}

TEST_F(AudioController, MutedEffectsPlayAtVolumeZeroOnlyInVolumeZeroMode) {
    KXUtils::setIsEffectMute(true);
    unsigned id = sound.play("general:camera");
    EXPECT_NE(id, QZAudioControllerT<SoundTemplate>::NO_EFFECT);
    EXPECT_EQ(audio().getEffectsVolume(), 0);
    EXPECT_EQ(eng::Settings::instance().getIntegerForKey("isEffectMute", 0), 1);

    KXUtils::setVolume0ToMute(false);
    sound.clearAll();
    id = sound.play("general:camera");
    EXPECT_EQ(id, QZAudioControllerT<SoundTemplate>::NO_EFFECT);
    EXPECT_EQ(sound.playlist().at("general:camera")->effectId, QZAudioControllerT<SoundTemplate>::NO_EFFECT);
}

TEST_F(AudioController, UnknownAndSilentKeysPlayNothing) {
    EXPECT_EQ(sound.play("nowhere:nothing"), QZAudioControllerT<SoundTemplate>::NO_EFFECT);
    EXPECT_TRUE(sound.playlist().empty());
    EXPECT_TRUE(sound.containsKey("general:vantry_button"));
    audio().takeEvents();
    EXPECT_EQ(sound.play("general:vantry_button"), QZAudioControllerT<SoundTemplate>::NO_EFFECT);
    EXPECT_TRUE(playedFiles().empty());
}

TEST_F(AudioController, DelaysAndTimeLimitsRunOnTheUpdateStep) {
    audio().takeEvents();
    unsigned first = sound.play("general:camera", 0, 0.5f, false);
    EXPECT_EQ(first, QZAudioControllerT<SoundTemplate>::NO_EFFECT); // nothing started yet
    EXPECT_TRUE(playedFiles().empty());
    step(36); // 0.6 s
    EXPECT_EQ(playedFiles(), (std::vector<std::string>{"sound/camera.wav"}));

    unsigned cut = sound.play("general:button_confirm", 0.3f, 0, true);
    ASSERT_NE(cut, QZAudioControllerT<SoundTemplate>::NO_EFFECT);
    step(30); // 0.5 s
    bool stopped = false;
    for (const eng::AudioEvent& e : audio().takeEvents())
        if (e.action == "stopEffect" && e.id == cut) stopped = true;
    EXPECT_TRUE(stopped);
}

TEST_F(AudioController, PreloadRegistersAGroupsFilesOnce) {
    sound.preload("general");
    EXPECT_EQ(sound.playlist().size(), 10u);
    EXPECT_EQ(sound.loadedFiles().at("sound/button.mp3"), 2); // button_confirm and finish
    EXPECT_GE(KXUtils::getEffectIndexByKey("button"), 0);     // raw effect keys sound after a preload
    sound.clearAll();
    EXPECT_EQ(KXUtils::getEffectIndexByKey("button"), -1);
    EXPECT_TRUE(sound.loadedFiles().empty());
}

TEST_F(AudioController, MusicRestartRulesAfterUnmuteAndBackground) {
    KXUtils::setVolume0ToMute(false);
    KXUtils::playBackgroundMusic("sound/background1.mp3");
    KXUtils::setIsBGMusicMute(true);
    audio().takeEvents();
    KXUtils::setIsBGMusicMute(false); // not changed while muted: the paused track resumes
    EXPECT_EQ(actions(), (std::vector<std::string>{"resumeMusic"}));

    KXUtils::setIsBGMusicMute(true);
    KXUtils::playBackgroundMusic("sound/background2.mp3"); // muted, not started
    audio().takeEvents();
    KXUtils::setIsBGMusicMute(false); // changed while muted: the remembered track starts
    std::vector<eng::AudioEvent> events = audio().takeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().action, "playMusic");
    EXPECT_EQ(events.back().file, "sound/background2.mp3");

    KXUtils::pauseMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    KXUtils::resumeMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().takeEvents().back().file, "sound/background2.mp3"); // from the beginning
}

TEST_F(AudioController, MuteSwitchesPersist) {
    EXPECT_FALSE(KXUtils::getIsBGMusicMute());
    KXUtils::setIsBGMusicMute(true);
    KXUtils::resetForTests(); // a new start
    EXPECT_TRUE(KXUtils::getIsBGMusicMute());
    KXUtils::playBackgroundMusic("sound/background1.mp3"); // volume-0 mode: playing, silent
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0);
}

} // namespace
