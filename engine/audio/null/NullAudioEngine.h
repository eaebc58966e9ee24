// The audio backend that plays nothing: used when no device opens, with --mute, and by tests.
//
// It keeps the bookkeeping a real device would: the channels and ids of the SDL_mixer backend (32
// channels, the oldest non-looping effect gives way), and the end of every non-looping sound computed
// from the file's length (WAV header, MP3 frame count) on the audio clock that update() advances.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/audio/EffectChannels.h"

#include <map>
#include <optional>

namespace eng {

class NullAudioEngine : public AudioEngine {
public:
    NullAudioEngine();

    const char* backendName() const override { return "null"; }
    std::vector<PlayingSound> playing() const override;

    // Whether `file` has been preloaded (or played, which loads it) and not unloaded.
    bool isLoaded(const std::string& file) const { return m_lengths.count(file) != 0; }

protected:
    void doPreloadMusic(const std::string& path) override;
    bool doPlayMusic(const std::string& file, const std::string& path, bool loop) override;
    void doStopMusic() override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    bool doIsMusicPlaying() const override;
    void doMusicVolume(float) override {}
    bool doPreloadEffect(const std::string& file, const std::string& path) override;
    void doUnloadEffect(const std::string& file) override;
    unsigned doPlayEffect(const std::string& file, const std::string& path, bool loop) override;
    void doStopEffect(unsigned id) override;
    void doStopAllEffects() override;
    void doPauseAllEffects() override;
    void doResumeAllEffects() override;
    void doEffectsVolume(float) override {}
    void doUpdate(double dt) override;
    void doEnd() override;

private:
    struct Sound {
        PlayingSound info;
        double elapsed = 0; // seconds played, paused time excluded
    };

    std::optional<double> lengthOf(const std::string& path);

    EffectChannels m_channels{kChannels};
    std::vector<std::optional<Sound>> m_effects; // per channel
    std::optional<Sound> m_music;
    std::map<std::string, double> m_lengths; // loaded effects by content name
};

} // namespace eng
