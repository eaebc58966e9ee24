// PNG and JPEG codecs behind Image. Internal to engine/image: use Image instead.
//
// Decoders check the picture size against Image's limits before allocating and report failures
// through the log; they return straight (not premultiplied) RGBA8888 rows, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng::codec {

struct DecodedPixels {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

std::optional<DecodedPixels> decodePng(const uint8_t* bytes, std::size_t size);
std::optional<DecodedPixels> decodeJpeg(const uint8_t* bytes, std::size_t size);

// `pixels` holds `channels` (3 or 4) bytes per pixel, rows top first, no padding.
std::optional<std::vector<uint8_t>> encodePng(const uint8_t* pixels, int width, int height, int channels);
// `rgba` holds 4 bytes per pixel; the fourth is ignored. `quality` 1..100.
std::optional<std::vector<uint8_t>> encodeJpeg(const uint8_t* rgba, int width, int height, int quality);

} // namespace eng::codec
