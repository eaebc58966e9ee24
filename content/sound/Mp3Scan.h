// Reads the frame structure of an MP3 file without decoding it: enough to check that a file is a real
// MP3 and to know how long it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace content::sound {

struct Mp3Info {
    int sampleRate = 0;
    int channels = 0;
    size_t frames = 0;         // audio frames found by walking the headers (an encoder info frame excluded)
    double seconds = 0;        // playing time: the info frame's frame count and encoder delay/padding when
                               // present, else frames x samples per frame
    bool hasInfoFrame = false; // a Xing/Info header (with the encoder's gapless data) was found
};

// Walks the frames from the first sync (after an ID3v2 tag, if any). Empty when no run of two consecutive
// frame headers is found, or no complete audio frame.
std::optional<Mp3Info> scanMp3(const std::vector<uint8_t>& bytes);

} // namespace content::sound
