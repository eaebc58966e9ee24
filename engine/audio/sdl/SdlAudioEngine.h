// The audio backend that plays through SDL_mixer: music streamed with Mix_Music, effects decoded into
// chunks (MP3 and WAV), 32 mixing channels to start with.
//
// Opening needs an audio device: on a machine without a sound card set SDL_AUDIODRIVER=dummy, or let
// AudioEngine::start fall back to the null backend (quietly: ALSA is not asked where it has no card). The
// channels' finish callbacks are not used because they run on the mixer's thread; the channel state is polled
// on the main thread instead.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/audio/EffectChannels.h"

#include <map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudioEngine : public AudioEngine {
public:
    // Opens the default audio device (44.1 kHz stereo); null when it cannot be opened.
    static std::unique_ptr<SdlAudioEngine> open();
    ~SdlAudioEngine() override;

    const char* backendName() const override { return "sdl"; }
    std::vector<PlayingSound> playing() const override;

    // Playing length in seconds of a loaded effect (0 if it is not loaded), as decoded by SDL_mixer.
    double effectLength(const std::string& file) const;

protected:
    void doPreloadMusic(const std::string& path) override;
    bool doPlayMusic(const std::string& file, const std::string& path, bool loop) override;
    void doStopMusic() override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    bool doIsMusicPlaying() const override;
    void doMusicVolume(float volume) override;
    bool doPreloadEffect(const std::string& file, const std::string& path) override;
    void doUnloadEffect(const std::string& file) override;
    unsigned doPlayEffect(const std::string& file, const std::string& path, bool loop) override;
    void doStopEffect(unsigned id) override;
    void doStopAllEffects() override;
    void doPauseAllEffects() override;
    void doResumeAllEffects() override;
    void doEffectsVolume(float volume) override;
    void doUpdate(double) override {}
    void doEnd() override;

private:
    SdlAudioEngine() = default;
    Mix_Music* loadMusic(const std::string& path);
    double chunkLength(const Mix_Chunk* chunk) const;

    EffectChannels m_channels{kChannels};
    std::vector<PlayingSound> m_channelInfo; // what each channel was last given
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, Mix_Music*> m_tracks; // by full path
    PlayingSound m_music;
    bool m_musicActive = false;
    int m_frequency = 44100;
    int m_outputChannels = 2;
    int m_bytesPerSample = 2;
};

} // namespace eng
