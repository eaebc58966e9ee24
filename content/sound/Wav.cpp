#include "content/sound/Wav.h"

#include <algorithm>
#include <cstring>

namespace content::sound {

namespace {

void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
uint32_t get32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t get16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

} // namespace

// Appends the four characters of a chunk tag. (Inserting an initializer list trips a false g++ 12
// -Wstringop-overflow warning in release builds.)
static void putTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}

std::vector<uint8_t> encodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1); // integer PCM
    put16(b, uint16_t(pcm.channels));
    put32(b, uint32_t(pcm.sampleRate));
    put32(b, uint32_t(pcm.sampleRate * pcm.channels * 2));
    put16(b, uint16_t(pcm.channels * 2));
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    b.resize(44 + dataBytes);
    uint8_t* out = b.data() + 44;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        uint16_t s = uint16_t(pcm.samples[i]);
        out[2 * i] = uint8_t(s);
        out[2 * i + 1] = uint8_t(s >> 8);
    }
    return b;
}

std::optional<Pcm> parseWav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Pcm pcm;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t size = get32(chunk + 4);
        size_t body = pos + 8;
        size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return std::nullopt;
            const uint8_t* f = bytes.data() + body;
            if (get16(f) != 1 || get16(f + 14) != 16) return std::nullopt; // only 16-bit integer PCM
            pcm.channels = get16(f + 2);
            pcm.sampleRate = int(get32(f + 4));
            if (pcm.channels < 1 || pcm.channels > 8 || pcm.sampleRate < 1000 || pcm.sampleRate > 192000)
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            size = std::min(size, available);
            size -= size % size_t(2 * pcm.channels);
            pcm.samples.resize(size / 2);
            const uint8_t* in = bytes.data() + body;
            int16_t* out = pcm.samples.data();
            for (size_t i = 0; i < size / 2; ++i)
                out[i] = int16_t(get16(in + 2 * i));
            return pcm;
        }
        if (size > available) return std::nullopt;
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace content::sound
