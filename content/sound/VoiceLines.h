// Every spoken line of the game: the file, the sound key it plays under, who says it and the words.
#pragma once

#include <string>
#include <vector>

namespace content::sound {

enum class Speaker {
    Lucy,
    Sophie,
    Angela,
    Vivian,
    Girl, // lines any of the four heroines may say (the scene does not know which one is playing)
    Boy1, // the four boys: friends 1-4 of the show, who also walk the street
    Boy2,
    Boy3,
    Boy4,
};

struct VoiceLine {
    std::string file; // resource path, "sound/street_girl_01.mp3"
    std::string key;  // the sound-table key(s) that play it (space separated), or its effect key
    Speaker speaker;
    std::string text;
};

const std::vector<VoiceLine>& voiceLines();

} // namespace content::sound
