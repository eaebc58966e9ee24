#include "engine/audio/SoundFileLength.h"

#include <cstring>

namespace eng {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

std::optional<double> wavLength(const std::uint8_t* data, std::size_t size) {
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        std::uint32_t chunkSize = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16 && pos + 8 + 16 <= size) {
            byteRate = le32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // Writers that stream sometimes leave the size at 0 or larger than the file: trust the file.
            std::size_t available = size - (pos + 8);
            std::size_t bytes = chunkSize == 0 || chunkSize > available ? available : chunkSize;
            return double(bytes) / byteRate;
        }
        // Chunks are padded to an even size.
        pos += 8 + std::size_t(chunkSize) + (chunkSize & 1);
    }
    return std::nullopt;
}

struct FrameHeader {
    int version;    // 1, 2 or 25 (MPEG 2.5)
    int layer;      // 1..3
    int sampleRate; // Hz
    int samples;    // per frame
    std::size_t length;
};

std::optional<FrameHeader> parseFrameHeader(const std::uint8_t* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    int versionBits = (p[1] >> 3) & 3;
    int layerBits = (p[1] >> 1) & 3;
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    int padding = (p[2] >> 1) & 1;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static const int kBitrates[2][3][15] = {
        // MPEG 1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.layer = 4 - layerBits;
    h.sampleRate = kRates[rateIndex] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
    int bitrate = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex] * 1000;
    if (h.layer == 1) {
        h.samples = 384;
        h.length = std::size_t((12 * bitrate / h.sampleRate + padding) * 4);
    } else if (h.layer == 2 || h.version == 1) {
        h.samples = 1152;
        h.length = std::size_t(144 * bitrate / h.sampleRate + padding);
    } else {
        h.samples = 576;
        h.length = std::size_t(72 * bitrate / h.sampleRate + padding);
    }
    return h;
}

// Offset of the Xing/Info tag inside a layer III frame: after the 4-byte header and the side information.
std::size_t xingOffset(const FrameHeader& h, const std::uint8_t* frame) {
    bool mono = ((frame[3] >> 6) & 3) == 3;
    if (h.version == 1) return 4 + (mono ? 17 : 32);
    return 4 + (mono ? 9 : 17);
}

std::optional<double> mp3Length(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 0;
    // ID3v2 tags (possibly several) come first; their size is a 28-bit synchsafe integer.
    while (pos + 10 <= size && std::memcmp(data + pos, "ID3", 3) == 0) {
        const std::uint8_t* s = data + pos + 6;
        std::size_t tagSize = std::size_t(s[0] & 0x7F) << 21 | std::size_t(s[1] & 0x7F) << 14 |
                              std::size_t(s[2] & 0x7F) << 7 | std::size_t(s[3] & 0x7F);
        bool footer = data[pos + 5] & 0x10;
        pos += 10 + tagSize + (footer ? 10 : 0);
    }
    long long samples = 0;
    long long trimmed = 0;
    int sampleRate = 0;
    int frames = 0;
    while (pos + 4 <= size) {
        auto h = parseFrameHeader(data + pos);
        // A frame only counts when the next one follows where its length says (or the file ends there),
        // so stray sync bits inside tags or garbage do not add frames.
        if (h && h->length >= 4 && pos + h->length <= size &&
            (pos + h->length + 4 > size || parseFrameHeader(data + pos + h->length) ||
             std::memcmp(data + pos + h->length, "TAG", 3) == 0)) {
            bool infoFrame = false;
            if (frames == 0 && h->layer == 3) {
                std::size_t x = pos + xingOffset(*h, data + pos);
                if (x + 8 <= pos + h->length &&
                    (std::memcmp(data + x, "Xing", 4) == 0 || std::memcmp(data + x, "Info", 4) == 0)) {
                    infoFrame = true;
                    std::uint32_t flags = be32(data + x + 4);
                    std::size_t lame = x + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) +
                                       (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
                    if (lame + 24 <= pos + h->length && std::memcmp(data + lame, "LAME", 4) == 0) {
                        const std::uint8_t* d = data + lame + 21;
                        int delay = d[0] << 4 | d[1] >> 4;
                        int pad = (d[1] & 0x0F) << 8 | d[2];
                        trimmed = delay + pad;
                    }
                }
            }
            if (!infoFrame) {
                samples += h->samples;
                if (sampleRate == 0) sampleRate = h->sampleRate;
            }
            ++frames;
            pos += h->length;
        } else {
            ++pos;
        }
    }
    if (sampleRate == 0) return std::nullopt;
    if (trimmed < samples) samples -= trimmed;
    return double(samples) / sampleRate;
}

} // namespace

std::optional<double> soundFileLength(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 4) return std::nullopt;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return wavLength(data, size);
    return mp3Length(data, size);
}

} // namespace eng
