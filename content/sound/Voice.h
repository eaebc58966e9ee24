// Spoken lines: espeak-ng reads the text, then the samples are cleaned up and levelled.
//
// Each speaker has a fixed espeak-ng voice, pitch and speed; the text goes to espeak-ng on its standard
// input (never on the command line) and the WAV comes back on its standard output. The processing
// trims the silence espeak-ng leaves around a line, takes off rumble and the harshest highs, adds a
// little low warmth and a small room, and fades both ends.
#pragma once

#include "content/sound/Synth.h"
#include "content/sound/VoiceLines.h"

#include <string>

namespace content::sound {

struct VoiceSettings {
    const char* voice; // espeak-ng voice and variant, "en-us+f3"
    int pitch;         // espeak-ng pitch, 0..99
    int speed;         // words per minute
};

VoiceSettings voiceSettings(Speaker speaker);

// What espeak-ng is asked for (text, voice settings, tool version): with the same description and the
// same processing (see cleanSpeech), two lines sound the same.
std::string describeVoice(const VoiceLine& line);

// First line of `espeak-ng --version` (cached), "" when it cannot be run.
const std::string& espeakVersion();

// The spoken line at 44.1 kHz, before levelling; throws std::runtime_error when espeak-ng fails.
Buffer speak(const VoiceLine& line);

// The processing speak() applies to espeak-ng's output (any rate, mono or stereo).
Buffer cleanSpeech(const Pcm& pcm);

} // namespace content::sound
