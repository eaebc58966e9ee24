#include "engine/audio/null/NullAudioEngine.h"

#include "engine/audio/SoundFileLength.h"
#include "engine/base/Log.h"

#include <fstream>
#include <iterator>

namespace eng {

NullAudioEngine::NullAudioEngine() : m_effects(std::size_t(kChannels)) {}

std::optional<double> NullAudioEngine::lengthOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return soundFileLength(bytes.data(), bytes.size());
}

std::vector<PlayingSound> NullAudioEngine::playing() const {
    std::vector<PlayingSound> out;
    if (m_music) out.push_back(m_music->info);
    for (const auto& e : m_effects)
        if (e) out.push_back(e->info);
    return out;
}

void NullAudioEngine::doPreloadMusic(const std::string&) {}

bool NullAudioEngine::doPlayMusic(const std::string& file, const std::string& path, bool loop) {
    m_music.reset();
    auto length = lengthOf(path);
    if (!length) {
        warnContent("audio", file, "not a WAV or MP3 sound");
        return false;
    }
    Sound s;
    s.info.file = file;
    s.info.startedAt = now();
    s.info.length = *length;
    s.info.loop = loop;
    m_music = s;
    return true;
}

void NullAudioEngine::doStopMusic() {
    m_music.reset();
}
void NullAudioEngine::doPauseMusic() {
    if (m_music) m_music->info.paused = true;
}
void NullAudioEngine::doResumeMusic() {
    if (m_music) m_music->info.paused = false;
}
bool NullAudioEngine::doIsMusicPlaying() const {
    return m_music && !m_music->info.paused;
}

bool NullAudioEngine::doPreloadEffect(const std::string& file, const std::string& path) {
    if (m_lengths.count(file)) return true;
    auto length = lengthOf(path);
    if (!length) return false;
    m_lengths[file] = *length;
    return true;
}

void NullAudioEngine::doUnloadEffect(const std::string& file) {
    for (auto& e : m_effects)
        if (e && e->info.file == file) e.reset();
    m_lengths.erase(file);
}

unsigned NullAudioEngine::doPlayEffect(const std::string& file, const std::string& path, bool loop) {
    if (!doPreloadEffect(file, path)) {
        warnContent("audio", file, "not a WAV or MP3 sound");
        return kNoEffect;
    }
    bool evicted = false;
    auto busy = [this](int ch) { return m_effects[std::size_t(ch)].has_value(); };
    auto grown = [this](int count) { m_effects.resize(std::size_t(count)); };
    int channel = m_channels.take(busy, grown, evicted);
    if (channel < 0) {
        ENG_LOG_DEBUG("audio", "no free channel for %s", file.c_str());
        return kNoEffect;
    }
    Sound s;
    s.info.id = m_channels.assign(channel, loop);
    s.info.file = file;
    s.info.startedAt = now();
    s.info.length = m_lengths[file];
    s.info.loop = loop;
    s.info.channel = channel;
    m_effects[std::size_t(channel)] = s;
    return s.info.id;
}

void NullAudioEngine::doStopEffect(unsigned id) {
    int channel = m_channels.channelOf(id);
    if (channel >= 0) m_effects[std::size_t(channel)].reset();
}

void NullAudioEngine::doStopAllEffects() {
    for (auto& e : m_effects)
        e.reset();
}

void NullAudioEngine::doPauseAllEffects() {
    for (auto& e : m_effects)
        if (e) e->info.paused = true;
}

void NullAudioEngine::doResumeAllEffects() {
    for (auto& e : m_effects)
        if (e) e->info.paused = false;
}

void NullAudioEngine::doUpdate(double dt) {
    auto advance = [dt](std::optional<Sound>& s) {
        if (!s || s->info.paused) return;
        s->elapsed += dt;
        // A sound of unknown or zero length ends at once unless it loops.
        if (!s->info.loop && s->elapsed >= s->info.length) s.reset();
    };
    advance(m_music);
    for (auto& e : m_effects)
        advance(e);
}

void NullAudioEngine::doEnd() {
    m_music.reset();
    doStopAllEffects();
    m_lengths.clear();
}

} // namespace eng
