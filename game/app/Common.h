// Process-wide helpers shared by the scenes.
#pragma once

#include "qz/QZAudioController.h"
#include "qz/SoundTemplate.h"

class Common {
public:
    // The game's one audio controller.
    static QZAudioControllerT<SoundTemplate>& sound;
};
