#include "engine/audio/AudioEngine.h"

#include "engine/audio/null/NullAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace eng {

namespace {

std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

AudioEngine::PathResolver& resolver() {
    static AudioEngine::PathResolver r;
    return r;
}

// The log is for tests and the driver; a long unattended session must not grow it without bound.
constexpr std::size_t kMaxEvents = 4096;

} // namespace

AudioEngine& AudioEngine::instance() {
    if (!current()) current() = std::make_unique<NullAudioEngine>();
    return *current();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    if (current()) current()->end();
    current() = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
}

AudioEngine& AudioEngine::start(bool muted) {
    if (!muted) {
        if (auto sdl = SdlAudioEngine::open()) {
            install(std::move(sdl));
            return instance();
        }
        ENG_LOG_INFO("audio", "no audio device: sounds are tracked but not played");
    }
    install(std::make_unique<NullAudioEngine>());
    return instance();
}

void AudioEngine::shutdown() {
    install(nullptr);
}

void AudioEngine::setPathResolver(PathResolver r) {
    resolver() = std::move(r);
}

std::string AudioEngine::resolvePath(const std::string& name) {
    if (name.empty()) return {};
    if (resolver()) return resolver()(name);
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec) ? name : std::string();
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::record(const char* action, const std::string& file, unsigned id, bool loop, float volume) {
    if (m_events.size() >= kMaxEvents) m_events.erase(m_events.begin(), m_events.begin() + kMaxEvents / 2);
    m_events.push_back({m_time, action, file, id, loop, volume});
}

std::vector<AudioEvent> AudioEngine::takeEvents() {
    return std::exchange(m_events, {});
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (m_ended) return;
    std::string path = resolvePath(file);
    if (path.empty()) {
        warnContent("audio", file, "missing music file");
        return;
    }
    doPreloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playMusic", file, kNoEffect, loop, m_musicVolume);
    if (m_ended) return;
    std::string path = resolvePath(file);
    if (path.empty()) {
        warnContent("audio", file, "missing music file");
        doStopMusic();
        return;
    }
    if (!doPlayMusic(file, path, loop)) warnContent("audio", file, "the music cannot be played");
}

void AudioEngine::stopBackgroundMusic() {
    record("stopMusic");
    if (!m_ended) doStopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseMusic");
    if (!m_ended) doPauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeMusic");
    if (!m_ended) doResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return !m_ended && doIsMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    record("musicVolume", {}, kNoEffect, false, m_musicVolume);
    if (!m_ended) doMusicVolume(m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    if (m_ended) return;
    std::string path = resolvePath(file);
    if (path.empty()) {
        warnContent("audio", file, "missing sound file");
        return;
    }
    if (!doPreloadEffect(file, path)) warnContent("audio", file, "the sound cannot be decoded");
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    if (!m_ended) doUnloadEffect(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    unsigned id = kNoEffect;
    if (!m_ended) {
        std::string path = resolvePath(file);
        if (path.empty())
            warnContent("audio", file, "missing sound file");
        else
            id = doPlayEffect(file, path, loop);
    }
    record("playEffect", file, id, loop, m_effectsVolume);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", {}, id);
    if (!m_ended && id != kNoEffect) doStopEffect(id);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    if (!m_ended) doStopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    if (!m_ended) doPauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    if (!m_ended) doResumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    record("effectsVolume", {}, kNoEffect, false, m_effectsVolume);
    if (!m_ended) doEffectsVolume(m_effectsVolume);
}

void AudioEngine::update(double dt) {
    if (dt <= 0) return;
    m_time += dt;
    if (!m_ended) doUpdate(dt);
}

void AudioEngine::end() {
    if (m_ended) return;
    doEnd();
    m_ended = true;
}

} // namespace eng
