// 16-bit PCM sample data and the RIFF/WAVE container the encoders and the game read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace content::sound {

struct Pcm {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples; // interleaved, channels per frame

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// A canonical 44-byte-header WAV file holding `pcm`.
std::vector<uint8_t> encodeWav(const Pcm& pcm);

// Reads a 16-bit PCM WAV file. Unknown chunks are skipped; a data size larger than the file (as written
// by tools that stream to a pipe) is clipped to the bytes present. Empty when the bytes are not such a file.
std::optional<Pcm> parseWav(const std::vector<uint8_t>& bytes);

} // namespace content::sound
