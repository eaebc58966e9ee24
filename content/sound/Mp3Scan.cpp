#include "content/sound/Mp3Scan.h"

#include <algorithm>
#include <cstring>

namespace content::sound {

namespace {

struct Header {
    int version; // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int sampleRate;
    int channels;
    size_t length;   // bytes, header included
    int samples;     // per frame
    size_t sideInfo; // bytes of side information after the header
};

std::optional<Header> readHeader(const uint8_t* p, size_t available) {
    if (available < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    int versionBits = (p[1] >> 3) & 3, layerBits = (p[1] >> 1) & 3;
    int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt; // reserved values, or not layer III
    static const int kbpsV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kbpsV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int rates[] = {44100, 48000, 32000};
    Header h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.sampleRate = rates[rateIndex] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
    h.channels = (p[3] >> 6) == 3 ? 1 : 2;
    int kbps = (h.version == 1 ? kbpsV1 : kbpsV2)[bitrateIndex];
    h.samples = h.version == 1 ? 1152 : 576;
    h.length = size_t(h.samples / 8 * kbps * 1000 / h.sampleRate + padding);
    if (h.version == 1)
        h.sideInfo = h.channels == 1 ? 17 : 32;
    else
        h.sideInfo = h.channels == 1 ? 9 : 17;
    return h;
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

} // namespace

std::optional<Mp3Info> scanMp3(const std::vector<uint8_t>& bytes) {
    size_t pos = 0;
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        size_t size = (size_t(bytes[6] & 0x7F) << 21) | (size_t(bytes[7] & 0x7F) << 14) |
                      (size_t(bytes[8] & 0x7F) << 7) | size_t(bytes[9] & 0x7F);
        pos = 10 + size;
    }
    // The first sync that is followed by a second valid frame where its length says.
    std::optional<Header> first;
    for (; pos + 4 <= bytes.size(); ++pos) {
        first = readHeader(bytes.data() + pos, bytes.size() - pos);
        if (!first) continue;
        size_t next = pos + first->length;
        if (next + 4 <= bytes.size() && readHeader(bytes.data() + next, bytes.size() - next)) break;
        first.reset();
    }
    if (!first) return std::nullopt;

    Mp3Info info;
    info.sampleRate = first->sampleRate;
    info.channels = first->channels;
    long long infoFrames = -1;
    int delay = 0, padding = 0;
    // The info frame lies inside the first frame, so only that frame's bytes are read for it.
    const size_t tag = pos + 4 + first->sideInfo;
    const size_t frameEnd = std::min(bytes.size(), pos + first->length);
    auto has = [&](size_t at, size_t n) { return at + n <= frameEnd; };
    if (has(tag, 8) &&
        (std::memcmp(&bytes[tag], "Xing", 4) == 0 || std::memcmp(&bytes[tag], "Info", 4) == 0)) {
        info.hasInfoFrame = true;
        uint32_t flags = be32(&bytes[tag + 4]);
        size_t at = tag + 8;
        if ((flags & 1) && has(at, 4)) infoFrames = be32(&bytes[at]);
        at += (flags & 1) ? 4 : 0;
        at += (flags & 2) ? 4 : 0;
        at += (flags & 4) ? 100 : 0;
        at += (flags & 8) ? 4 : 0;
        // The LAME extension keeps the encoder delay and the end padding (12 bits each) 21 bytes in.
        if (has(at, 24) && std::memcmp(&bytes[at], "LAME", 4) == 0) {
            delay = (bytes[at + 21] << 4) | (bytes[at + 22] >> 4);
            padding = ((bytes[at + 22] & 0x0F) << 8) | bytes[at + 23];
        }
    }
    size_t frames = 0;
    while (pos + 4 <= bytes.size()) {
        std::optional<Header> h = readHeader(bytes.data() + pos, bytes.size() - pos);
        if (!h || pos + h->length > bytes.size()) break;
        ++frames;
        pos += h->length;
    }
    info.frames = info.hasInfoFrame && frames > 0 ? frames - 1 : frames;
    if (info.frames == 0) return std::nullopt;
    long long samples =
        infoFrames >= 0 ? infoFrames * first->samples : (long long)info.frames * first->samples;
    samples -= delay + padding;
    if (samples < 0) samples = 0;
    info.seconds = double(samples) / info.sampleRate;
    return info;
}

} // namespace content::sound
