// The audio layer: one looping music track, the effect registry addressed by key, the mute switches.
//
// With volume-0 mode on (the game's choice at launch), muting sets a volume of 0 and keeps things playing,
// so that unmuting needs no restart and effects still return real ids.
#include "kx/utils/KXUtils.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Settings.h"

bool KXUtils::s_volume0Mute = true;
int KXUtils::s_bgMusicMute = -1;
int KXUtils::s_effectMute = -1;
bool KXUtils::s_bgMusicIsPlaying = false;
bool KXUtils::s_bgMusicChanged = true;
float KXUtils::s_bgMusicVolume = 1.0f;
std::string KXUtils::s_currentBGMusic;
std::vector<std::string> KXUtils::s_effectKeyVector;
std::vector<std::string> KXUtils::s_effectVector;

namespace {

constexpr unsigned NO_EFFECT = 0xFFFFFFFFu;

eng::AudioEngine& audio() {
    return eng::AudioEngine::instance();
}

} // namespace

void KXUtils::playBackgroundMusic(const std::string& file) {
    s_currentBGMusic = file;
    s_bgMusicChanged = true;
    s_bgMusicIsPlaying = true;
    if (getIsBGMusicMute()) {
        if (!s_volume0Mute) return;
        audio().setBackgroundMusicVolume(0);
    }
    audio().playBackgroundMusic(file, true);
}

void KXUtils::stopBackgroundMusic() {
    if (s_bgMusicIsPlaying) audio().stopBackgroundMusic();
    s_bgMusicIsPlaying = false;
}

void KXUtils::pauseMusic() {
    s_bgMusicChanged = true;
    if (getIsBGMusicMute()) return;
    if (s_bgMusicIsPlaying) audio().stopBackgroundMusic();
    audio().stopAllEffects();
}

void KXUtils::resumeMusic() {
    if (getIsBGMusicMute() || !s_bgMusicIsPlaying) return;
    audio().playBackgroundMusic(s_currentBGMusic, true);
}

void KXUtils::pauseBackgroundMusic() {
    audio().pauseBackgroundMusic();
}
void KXUtils::resumeBackgroundMusic() {
    audio().resumeBackgroundMusic();
}

void KXUtils::setBackgroundMusicVolume(float volume) {
    s_bgMusicVolume = volume;
    if (s_volume0Mute && getIsBGMusicMute()) return;
    audio().setBackgroundMusicVolume(volume);
}

float KXUtils::getBackgroundMusicVolume() {
    return s_bgMusicVolume;
}

bool KXUtils::getIsBGMusicMute() {
    if (s_bgMusicMute < 0)
        s_bgMusicMute = eng::Settings::instance().getIntegerForKey("isBGMusicMute", 0) == 1 ? 1 : 0;
    return s_bgMusicMute == 1;
}

void KXUtils::setIsBGMusicMute(bool mute) {
    if (getIsBGMusicMute() == mute) return;
    s_bgMusicMute = mute ? 1 : 0;
    eng::Settings& settings = eng::Settings::instance();
    settings.setIntegerForKey("isBGMusicMute", s_bgMusicMute);
    settings.flush();
    if (!s_bgMusicIsPlaying) return;
    if (!mute) {
        if (s_volume0Mute)
            audio().setBackgroundMusicVolume(s_bgMusicVolume);
        else if (!s_bgMusicChanged)
            audio().resumeBackgroundMusic();
        else
            audio().playBackgroundMusic(s_currentBGMusic, true);
    } else {
        if (s_volume0Mute)
            audio().setBackgroundMusicVolume(0);
        else
            audio().pauseBackgroundMusic();
        s_bgMusicChanged = false;
    }
}

void KXUtils::setVolume0ToMute(bool volume0) {
    s_volume0Mute = volume0;
}

std::string KXUtils::effectKeyOfFile(const std::string& file) {
    std::size_t slash = file.rfind('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void KXUtils::addEffect(const std::string& key, const std::string& file) {
    s_effectKeyVector.push_back(key);
    s_effectVector.push_back(file);
    if (!file.empty()) audio().preloadEffect(file);
}

void KXUtils::addEffect(const std::string& file) {
    addEffect(effectKeyOfFile(file), file);
}

void KXUtils::addEffectOnce(const std::string& file) {
    if (getEffectIndexByKey(effectKeyOfFile(file)) < 0) addEffect(file);
}

int KXUtils::getEffectIndexByKey(const std::string& key) {
    for (std::size_t i = 0; i < s_effectKeyVector.size(); ++i)
        if (s_effectKeyVector[i] == key) return static_cast<int>(i);
    return -1;
}

unsigned KXUtils::playEffect(const std::string& key, bool loop) {
    return playEffectByIndex(getEffectIndexByKey(key), loop);
}

unsigned KXUtils::playEffectForce(const std::string& key, bool loop) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop);
}

unsigned KXUtils::playEffectByIndex(int index, bool loop) {
    if (getIsEffectMute()) {
        if (!s_volume0Mute) return NO_EFFECT;
        audio().setEffectsVolume(0);
    }
    return playEffectForceByIndex(index, loop);
}

unsigned KXUtils::playEffectForceByIndex(int index, bool loop) {
    if (index < 0 || index >= static_cast<int>(s_effectVector.size())) return NO_EFFECT;
    const std::string& file = s_effectVector[static_cast<std::size_t>(index)];
    if (file.empty()) return NO_EFFECT; // a silent key
    return audio().playEffect(file, loop);
}

void KXUtils::stopEffect(unsigned id) {
    audio().stopEffect(id);
}
void KXUtils::stopAllEffect() {
    audio().stopAllEffects();
}
void KXUtils::releaseEffect(const std::string& file) {
    audio().unloadEffect(file);
}

void KXUtils::clearEffect() {
    for (const std::string& file : s_effectVector)
        if (!file.empty()) audio().unloadEffect(file);
    s_effectKeyVector.clear();
    s_effectVector.clear();
}

bool KXUtils::getIsEffectMute() {
    if (s_effectMute < 0)
        s_effectMute = eng::Settings::instance().getIntegerForKey("isEffectMute", 0) == 1 ? 1 : 0;
    return s_effectMute == 1;
}

void KXUtils::setIsEffectMute(bool mute) {
    if (getIsEffectMute() == mute) return;
    s_effectMute = mute ? 1 : 0;
    eng::Settings& settings = eng::Settings::instance();
    settings.setIntegerForKey("isEffectMute", s_effectMute);
    settings.flush();
    if (mute) {
        if (s_volume0Mute)
            audio().setEffectsVolume(0);
        else
            audio().pauseAllEffects();
    } else {
        if (s_volume0Mute)
            audio().setEffectsVolume(1);
        else
            audio().resumeAllEffects();
    }
}

void KXUtils::resetForTests() {
    s_volume0Mute = true;
    s_bgMusicMute = -1;
    s_effectMute = -1;
    s_bgMusicIsPlaying = false;
    s_bgMusicChanged = true;
    s_bgMusicVolume = 1.0f;
    s_currentBGMusic.clear();
    s_effectKeyVector.clear();
    s_effectVector.clear();
    resetBridgeForTests();
    resetDeviceCache();
    releaseLastScreenShot();
}
