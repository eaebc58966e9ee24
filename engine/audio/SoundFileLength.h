// Playing length of a WAV or MP3 file read from its headers, without decoding the audio.
//
// The null audio backend needs to know when an effect would end without an audio device, and SDL_mixer
// can only decode once a device is open. WAV: the data chunk size over the byte rate. MP3: the MPEG
// audio frames are counted (ID3v2 tags skipped); a Xing/Info frame is not counted, and the LAME tag's
// encoder delay and padding are removed as gapless decoders do. Free-format MP3 is not supported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace eng {

// Length in seconds of a WAV (RIFF/WAVE) or MPEG audio file; nullopt when the bytes are neither.
std::optional<double> soundFileLength(const std::uint8_t* data, std::size_t size);

} // namespace eng
