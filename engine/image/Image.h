// Pictures in memory: PNG and JPEG decoding and encoding, RGBA8888 pixels.
//
// Every image holds 4 bytes per pixel (R, G, B, A), rows top to bottom with no padding, so pixel
// (x, y) starts at byte 4 * (x + y * width). PNG pictures are premultiplied on load (what the
// renderer's pictures assume); JPEG pictures are opaque and left straight. Decoding refuses pictures
// wider or taller than 8192 pixels or larger than 256 MiB decoded; corrupt or truncated files give no
// image and a log line. Encoding writes no metadata. Depends on libpng and libjpeg-turbo.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Decoded pixels without the reference-counted wrapper (layout as Image::data()). Ref counts are not
// atomic, so worker threads decode into this and the main thread wraps it with initWithImageData.
struct ImageData {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool premultiplied = false;
};

class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg };

    static constexpr int kMaxDimension = 8192;
    static constexpr std::size_t kMaxDecodedBytes = std::size_t(256) << 20;
    static constexpr int kDefaultJpegQuality = 90;

    Image() = default;
    // An empty image, autoreleased.
    static Image* create();

    // Decodes a PNG or JPEG file (a full path or a content name resolved by FileUtils). On failure the
    // image keeps what it held and false is returned.
    bool initWithFile(const std::string& path);
    // Decodes PNG or JPEG bytes, recognised by their signature; the bytes are not kept.
    bool initWithData(const uint8_t* bytes, std::size_t size);
    // Takes over decoded pixels (see ImageData); false for empty or inconsistent data.
    bool initWithImageData(ImageData&& data);
    // Copies `width * height * 4` bytes of RGBA8888, row 0 first; null data gives transparent black.
    // `premultiplied` says what the colours already are; nothing is converted.
    bool initWithRawRGBA(const uint8_t* data, int width, int height, bool premultiplied);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // RGBA8888 pixels, row 0 = top; null when empty.
    const uint8_t* data() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    uint8_t* data() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    std::size_t dataSize() const { return m_pixels.size(); }
    bool empty() const { return m_pixels.empty(); }
    // False for pictures decoded without an alpha channel (JPEG, PNG without alpha or transparency).
    bool hasAlpha() const { return m_hasAlpha; }
    bool isPremultiplied() const { return m_premultiplied; }

    // Pixel at (x, y), y counted from the top; out-of-range coordinates read transparent black and
    // writes are ignored.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B colour);

    // Writes a PNG or JPEG chosen by the extension (.png, .jpg, .jpeg; any case). `toRGB` drops alpha
    // from a PNG; a JPEG never has alpha. Premultiplied pixels are un-premultiplied in the written file.
    bool saveToFile(const std::string& fullPath, bool toRGB = false,
                    int jpegQuality = kDefaultJpegQuality) const;
    std::optional<std::vector<uint8_t>> encodePng(bool toRGB = false) const;
    // `quality` 1..100 (clamped).
    std::optional<std::vector<uint8_t>> encodeJpeg(int quality = kDefaultJpegQuality) const;

    // Mirrors the rows (top becomes bottom), e.g. for GL read-back, which is bottom-up.
    void flipVertical();
    // Converts between straight and premultiplied colour, rounding to nearest; no-op when already so.
    void premultiplyAlpha();
    void unpremultiplyAlpha();

    // Decoding as initWithFile/initWithData does it (PNG premultiplied), touching no shared state:
    // safe on any thread.
    static std::optional<ImageData> decodeFile(const std::string& path);
    static std::optional<ImageData> decodeData(const uint8_t* bytes, std::size_t size);

    static Format detectFormat(const uint8_t* bytes, std::size_t size);
    // True when a picture of this size is within the decoding limits.
    static bool withinLimits(uint64_t width, uint64_t height);

private:
    void adopt(std::vector<uint8_t>&& pixels, int width, int height, bool hasAlpha, bool premultiplied);
    // Straight RGBA (or RGB when `rgb`) rows for the encoders.
    std::vector<uint8_t> straightPixels(bool rgb) const;

    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    bool m_premultiplied = false;
};

} // namespace eng
