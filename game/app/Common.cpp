#include "app/Common.h"

#include "kx/utils/KXUtils.h"

#include <cstdio>

namespace {
// Created on first use and never destroyed: scheduler callbacks may reach it until the process ends.
QZAudioControllerT<SoundTemplate>& controller() {
    static auto* c = new QZAudioControllerT<SoundTemplate>;
    return *c;
}
} // namespace

int g_flagTheSameSound = 0;

QZAudioControllerT<SoundTemplate>& Common::sound = controller();
int Common::s_bgMusicIndex = -1;
std::string Common::s_playingBgMusic;
int Common::s_randomModelEffectIdx = -1;

void Common::playBgMusic(int index) {
    if (index == s_bgMusicIndex) return;
    s_bgMusicIndex = index;
    char file[48];
    std::snprintf(file, sizeof file, "sound/background%d.mp3", index);
    KXUtils::playBackgroundMusic(file);
}

void Common::playBgMusic(const char* name) {
    if (!name) return;
    std::string file = KXUtils::replace(name, ".png", ".mp3");
    if (file == s_playingBgMusic) return;
    s_playingBgMusic = file;
    KXUtils::playBackgroundMusic(file);
}

void Common::stopBgMusic() {
    KXUtils::stopBackgroundMusic();
}

void Common::playRandomModelEffect(int sceneId) {
    KXUtils::stopAllEffect();
    switch (sceneId) {
    case 5: {
        int n = KXUtils::randomInt(5);
        // One more draw when it repeats the last voice; the second draw stands even if it repeats too.
        if (n + 1 == g_flagTheSameSound) n = KXUtils::randomInt(5);
        n += 1;
        g_flagTheSameSound = n;
        s_randomModelEffectIdx = n;
        char key[24];
        std::snprintf(key, sizeof key, "dub_common_%02d", n);
        KXUtils::playEffect(key, false);
        break;
    }
    case 6:
        sound.play("choose:makeup");
        break;
    case 7:
        sound.play("choose:dressup");
        break;
    case 15:
        sound.play("house:girl_enter");
        break;
    case 16:
        sound.play("tree:girl_enter");
        break;
    default:
        break;
    }
}

void Common::resetForTests() {
    s_bgMusicIndex = -1;
    s_playingBgMusic.clear();
    s_randomModelEffectIdx = -1;
    g_flagTheSameSound = 0;
}
