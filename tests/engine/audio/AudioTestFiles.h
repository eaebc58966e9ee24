// Sound files for the audio tests: WAVs written on the fly, two tiny MP3 fixtures made with lame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

// A 16-bit PCM WAV of `seconds` of silence; `extraChunk` inserts an odd-sized LIST chunk before the data.
std::vector<std::uint8_t> makeWav(double seconds, int rate, int channels, bool extraChunk = false);
// Writes the bytes under the test output folder and returns the full path.
std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
// Full path of a committed fixture.
std::string fixture(const std::string& name);
// A resolver that maps "sound/NAME" to files of a folder holding the WAVs and the fixtures.
void installResolver();

} // namespace audiotest
