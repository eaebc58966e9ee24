// Background music and sound effects for the game, behind one interface with two backends.
//
// audio/sdl plays through SDL_mixer (MP3 and WAV, at least 32 mixing channels); audio/null plays nothing
// but keeps the same bookkeeping on the audio clock (what plays, since when, at which volume, looping
// or not, and when it ends from the file's length). start() falls back to the null backend when no
// device opens, so the game never fails to start for lack of sound. Every call is recorded in an event
// log that tests and the automation driver read. Main thread only. Content names are resolved through
// the path resolver the host installs (FileUtils); a missing or undecodable file plays nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One call made on the audio engine, as recorded in its event log.
struct AudioEvent {
    double time = 0;    // seconds on the audio clock
    std::string action; // playMusic stopMusic pauseMusic resumeMusic musicVolume preloadEffect unloadEffect
                        // playEffect stopEffect stopAllEffects pauseAllEffects resumeAllEffects effectsVolume
    std::string file;   // content name as the caller gave it
    unsigned id = 0xFFFFFFFFu; // playEffect's result, stopEffect's argument
    bool loop = false;
    float volume = 0; // the volume in effect after the call (music or effects)
};

// A music track or effect that is playing (or paused) right now.
struct PlayingSound {
    unsigned id = 0xFFFFFFFFu; // effect id; kNoEffect for the music
    std::string file;
    double startedAt = 0; // audio clock, seconds
    double length = 0;    // seconds of one pass; 0 when unknown
    bool loop = false;
    bool paused = false;
    int channel = -1; // mixing channel; -1 for the music
};

class AudioEngine {
public:
    static constexpr unsigned kNoEffect = 0xFFFFFFFFu; // "nothing played"
    static constexpr int kChannels = 32;               // mixing channels opened at start

    // The current backend; a null backend until start() or install() chooses another.
    static AudioEngine& instance();
    // Replaces the current backend (ending the old one); null installs a fresh null backend.
    static void install(std::unique_ptr<AudioEngine> engine);
    // Installs the SDL_mixer backend, or the null backend when `muted` or when no device opens.
    static AudioEngine& start(bool muted);
    // end()s the current backend and installs a fresh null backend (application shutdown).
    static void shutdown();

    // Maps a content name ("sound/click.mp3") to a full path, "" when missing. Default: the name itself
    // when such a file exists.
    using PathResolver = std::function<std::string(const std::string& name)>;
    static void setPathResolver(PathResolver resolver);
    static std::string resolvePath(const std::string& name);

    virtual ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // "sdl" or "null".
    virtual const char* backendName() const = 0;

    // Music: one track at a time; playing another replaces it.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    // Pause keeps the position; resume continues from it.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track plays and is not paused (a volume of 0 still counts as playing).
    bool isBackgroundMusicPlaying() const;
    // 0..1 (clamped); applies to the current and later tracks.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    // Effects: decoded once and kept until unloaded.
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file); // stops the effect's channels first
    // Starts an effect and returns its id, or kNoEffect when the file cannot be played. When every
    // channel is busy the oldest non-looping effect is stopped to make room.
    unsigned playEffect(const std::string& file, bool loop = false);
    // Stops one effect; an id that has ended or was replaced does nothing.
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // 0..1 (clamped); applies to playing effects and to later ones.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

    // Advances the audio clock by `dt` seconds; the main loop calls it once per frame.
    void update(double dt);
    // Seconds on the audio clock since the backend started.
    double now() const { return m_time; }
    // Stops everything and releases the device; later calls do nothing audible.
    void end();

    // The music (id kNoEffect) and the effects playing or paused now, effects in channel order.
    virtual std::vector<PlayingSound> playing() const = 0;
    // Every call since the last takeEvents(), oldest first.
    std::vector<AudioEvent> takeEvents();
    const std::vector<AudioEvent>& events() const { return m_events; }

protected:
    AudioEngine() = default;
    void record(const char* action, const std::string& file = {}, unsigned id = kNoEffect, bool loop = false,
                float volume = -1);

    virtual void doPreloadMusic(const std::string& path) = 0;
    virtual bool doPlayMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void doStopMusic() = 0;
    virtual void doPauseMusic() = 0;
    virtual void doResumeMusic() = 0;
    virtual bool doIsMusicPlaying() const = 0;
    virtual void doMusicVolume(float volume) = 0;
    virtual bool doPreloadEffect(const std::string& file, const std::string& path) = 0;
    virtual void doUnloadEffect(const std::string& file) = 0;
    virtual unsigned doPlayEffect(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void doStopEffect(unsigned id) = 0;
    virtual void doStopAllEffects() = 0;
    virtual void doPauseAllEffects() = 0;
    virtual void doResumeAllEffects() = 0;
    virtual void doEffectsVolume(float volume) = 0;
    virtual void doUpdate(double dt) = 0;
    virtual void doEnd() = 0;

private:
    double m_time = 0;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    bool m_ended = false;
    std::vector<AudioEvent> m_events;
};

} // namespace eng
