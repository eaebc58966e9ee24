// The game's sounds: music, effects and voices, made at build time.
//
// Module overview:
//   Synth       samples, instruments, filters, reverb, levelling, 16-bit conversion
//   Music/Tunes looping background pieces from note lists
//   Effects     synthesized effects, one recipe per file
//   VoiceLines  the table of every spoken line; Voice turns a line into samples with espeak-ng
//   Wav, Lame   the WAV container and MP3 encoding through lame; Process runs tools without a shell
// Depends on the content registry and on the `lame` and `espeak-ng` programs being installed.
// Levels: voices are the loudest, effects a little below, looping effects and music well under both.
// MP3 files are cached: a file whose inputs have not changed since the last run is kept without
// running the tools again. The inputs are the samples for effects; the tune's description plus a
// fingerprint of the synthesizer for music (so unchanged music is not even rendered); the text, voice
// settings and espeak-ng version for voices; and always the encoder's options and version.
#pragma once

#include "content/core/Registry.h"
#include "content/sound/Effects.h"
#include "content/sound/Music.h"
#include "content/sound/VoiceLines.h"
#include "content/sound/Wav.h"

#include <string>
#include <vector>

namespace content::sound {

// Target levels (dBFS) per kind: the RMS aimed for, and the peak that is never passed.
struct Loudness {
    double rmsDb;
    double peakDb;
};
constexpr Loudness kVoiceLevel{-16.0, -1.5};
constexpr Loudness kEffectLevel{-19.0, -3.0};
constexpr Loudness kLoopLevel{-25.0, -9.0};
constexpr Loudness kMusicLevel{-24.0, -8.0};

// The finished samples of one file, exactly as its job encodes them.
Pcm renderMusic(const Tune& tune);
Pcm renderEffect(const Effect& effect);
Pcm renderVoice(const VoiceLine& line); // runs espeak-ng

// Resource paths of every sound file the jobs write.
std::vector<std::string> soundFiles();

} // namespace content::sound

namespace content {

// Adds one job per sound file (music first, as it takes longest).
void addSoundJobs(Registry& registry);

} // namespace content
