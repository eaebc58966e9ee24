// Process-wide helpers shared by the scenes: the one audio controller, the music helpers that remember
// what they started, and the heroine's reaction voice.
#pragma once

#include "qz/QZAudioController.h"
#include "qz/SoundTemplate.h"

#include <string>

// The spa voice drawn last (1..5), 0 before the first.
extern int g_flagTheSameSound;

class Common {
public:
    // The game's one audio controller.
    static QZAudioControllerT<SoundTemplate>& sound;

    static int s_bgMusicIndex;           // last index passed to playBgMusic(int), -1 before
    static std::string s_playingBgMusic; // last name passed to playBgMusic(name)
    static int s_randomModelEffectIdx;   // last spa voice number, -1 before

    // Plays "sound/background<index>.mp3" unless `index` was the last index passed here.
    static void playBgMusic(int index);
    // Plays `name` with ".png" changed to ".mp3", unless that is the last name played through here.
    static void playBgMusic(const char* name);
    static void stopBgMusic();
    // Stops all effects, then plays the heroine's reaction for scene `sceneId` (5 spa, 6 make-up,
    // 7 dress-up, 15 house, 16 tree; other ids play nothing).
    static void playRandomModelEffect(int sceneId);
    // A hook some scenes call at happy moments; plays nothing.
    static void playModelEffectHaha() {}
    // The place for preloading effects at start; nothing to preload.
    static void loadEffect() {}

    // Back to the start-of-process values (tests).
    static void resetForTests();
};
