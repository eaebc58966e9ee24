#include "engine/audio/sdl/SdlAudioEngine.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eng {

namespace {
int mixVolume(float v) {
    return int(v * MIX_MAX_VOLUME + 0.5f);
}

// ALSA prints a page of configuration errors when it looks for its default device on a machine with no
// sound card; it is worth asking only where a card, or an ALSA configuration of its own, exists.
bool alsaMayWork() {
    std::ifstream cards("/proc/asound/cards");
    for (std::string line; std::getline(cards, line);) {
        std::size_t p = line.find_first_not_of(' ');
        if (p != std::string::npos && std::isdigit(static_cast<unsigned char>(line[p]))) return true;
    }
    std::error_code ec;
    if (std::filesystem::exists("/etc/asound.conf", ec)) return true;
    const char* home = std::getenv("HOME");
    return home && std::filesystem::exists(std::filesystem::path(home) / ".asoundrc", ec);
}

// Starts SDL's audio with `driver` (null: SDL's own choice) and opens the device; false, with
// everything closed again, when either fails.
bool openDevice(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    const bool ok =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!ok) {
        ENG_LOG_DEBUG("audio", "no audio device through %s: %s", driver ? driver : "SDL's choice",
                      SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

// SDL picks ALSA whenever its library loads, card or not, and never goes on to another driver. Where
// ALSA cannot work only the sound servers are tried, in SDL's order: they may play to a card elsewhere,
// while the other drivers (sndio, OSS) end up in ALSA or print their own complaints.
bool openAnyDevice() {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if ((chosen && *chosen) || alsaMayWork()) return openDevice(nullptr);
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "pulseaudio" || name == "pipewire") drivers.push_back(name);
    }
    for (const std::string& name : drivers)
        if (openDevice(name.c_str())) return true;
    return false;
}
} // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open() {
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        ENG_LOG_WARN("audio", "SDL_mixer has no MP3 decoder: %s", Mix_GetError());
    if (!openAnyDevice()) {
        Mix_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine);
    Uint16 format = 0;
    Mix_QuerySpec(&engine->m_frequency, &format, &engine->m_outputChannels);
    engine->m_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kChannels);
    engine->m_channelInfo.resize(std::size_t(kChannels));
    ENG_LOG_DEBUG("audio", "SDL_mixer open: %d Hz, %d channels out, driver %s", engine->m_frequency,
                  engine->m_outputChannels, SDL_GetCurrentAudioDriver());
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    end();
}

double SdlAudioEngine::chunkLength(const Mix_Chunk* chunk) const {
    double bytesPerSecond = double(m_frequency) * m_outputChannels * m_bytesPerSample;
    return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
}

double SdlAudioEngine::effectLength(const std::string& file) const {
    auto it = m_chunks.find(file);
    return it == m_chunks.end() ? 0 : chunkLength(it->second);
}

std::vector<PlayingSound> SdlAudioEngine::playing() const {
    std::vector<PlayingSound> out;
    if (m_musicActive && Mix_PlayingMusic()) out.push_back(m_music);
    for (int ch = 0; ch < m_channels.count(); ++ch) {
        if (!Mix_Playing(ch)) continue;
        PlayingSound s = m_channelInfo[std::size_t(ch)];
        s.paused = Mix_Paused(ch) != 0;
        out.push_back(s);
    }
    return out;
}

Mix_Music* SdlAudioEngine::loadMusic(const std::string& path) {
    auto it = m_tracks.find(path);
    if (it != m_tracks.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        ENG_LOG_DEBUG("audio", "cannot load music %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_tracks[path] = music;
    return music;
}

void SdlAudioEngine::doPreloadMusic(const std::string& path) {
    loadMusic(path);
}

bool SdlAudioEngine::doPlayMusic(const std::string& file, const std::string& path, bool loop) {
    doStopMusic();
    Mix_Music* music = loadMusic(path);
    if (!music) {
        warnContent("audio", file, std::string("cannot load the music: ") + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(mixVolume(getBackgroundMusicVolume()));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        ENG_LOG_DEBUG("audio", "cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    m_music = PlayingSound{};
    m_music.file = file;
    m_music.startedAt = now();
    m_music.loop = loop;
    double duration = Mix_MusicDuration(music);
    m_music.length = duration > 0 ? duration : 0;
    m_musicActive = true;
    return true;
}

void SdlAudioEngine::doStopMusic() {
    Mix_HaltMusic();
    m_musicActive = false;
}

void SdlAudioEngine::doPauseMusic() {
    Mix_PauseMusic();
    m_music.paused = true;
}

void SdlAudioEngine::doResumeMusic() {
    Mix_ResumeMusic();
    m_music.paused = false;
}

bool SdlAudioEngine::doIsMusicPlaying() const {
    return m_musicActive && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioEngine::doMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

bool SdlAudioEngine::doPreloadEffect(const std::string& file, const std::string& path) {
    if (m_chunks.count(file)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        warnContent("audio", file, std::string("cannot decode the sound: ") + Mix_GetError());
        return false;
    }
    m_chunks[file] = chunk;
    return true;
}

void SdlAudioEngine::doUnloadEffect(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) return;
    for (int ch = 0; ch < m_channels.count(); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

unsigned SdlAudioEngine::doPlayEffect(const std::string& file, const std::string& path, bool loop) {
    if (!doPreloadEffect(file, path)) return kNoEffect;
    Mix_Chunk* chunk = m_chunks[file];
    bool evicted = false;
    auto busy = [](int ch) { return Mix_Playing(ch) != 0; };
    auto grown = [this](int count) {
        Mix_AllocateChannels(count);
        m_channelInfo.resize(std::size_t(count));
    };
    int channel = m_channels.take(busy, grown, evicted);
    if (channel < 0) {
        ENG_LOG_DEBUG("audio", "no free channel for %s", file.c_str());
        return kNoEffect;
    }
    if (evicted) Mix_HaltChannel(channel);
    Mix_Volume(channel, mixVolume(getEffectsVolume()));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        ENG_LOG_DEBUG("audio", "cannot play %s: %s", file.c_str(), Mix_GetError());
        return kNoEffect;
    }
    PlayingSound& info = m_channelInfo[std::size_t(channel)];
    info = PlayingSound{};
    info.id = m_channels.assign(channel, loop);
    info.file = file;
    info.startedAt = now();
    info.length = chunkLength(chunk);
    info.loop = loop;
    info.channel = channel;
    return info.id;
}

void SdlAudioEngine::doStopEffect(unsigned id) {
    int channel = m_channels.channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioEngine::doStopAllEffects() {
    Mix_HaltChannel(-1);
}
void SdlAudioEngine::doPauseAllEffects() {
    Mix_Pause(-1);
}
void SdlAudioEngine::doResumeAllEffects() {
    Mix_Resume(-1);
}
void SdlAudioEngine::doEffectsVolume(float volume) {
    Mix_Volume(-1, mixVolume(volume));
}

void SdlAudioEngine::doEnd() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    m_chunks.clear();
    for (auto& [path, music] : m_tracks)
        Mix_FreeMusic(music);
    m_tracks.clear();
    m_musicActive = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace eng
