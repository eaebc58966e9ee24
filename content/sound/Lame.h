// MP3 encoding through the `lame` command-line encoder (constant bit rate, no replay-gain scan, so the
// same samples always give the same bytes). WAV data goes in through a pipe; the MP3 comes back through
// a private temporary file, so that lame can write its gapless info frame.
#pragma once

#include "content/sound/Wav.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content::sound {

// Encodes `pcm` (mono or stereo) at `kbps`; throws std::runtime_error when lame is missing or fails.
std::vector<uint8_t> encodeMp3(const Pcm& pcm, int kbps);

// The options encodeMp3 passes for this channel count and rate (part of every cache fingerprint).
std::string mp3Options(int channels, int kbps);

// First line of `lame --version` (cached), "" when lame cannot be run.
const std::string& lameVersion();

// How many times encodeMp3 has run lame in this process (lets tests see the cache working).
size_t mp3EncodeCount();

} // namespace content::sound
