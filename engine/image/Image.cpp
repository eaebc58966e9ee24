#include "engine/image/Image.h"

#include "engine/base/Log.h"
#include "engine/image/ImageCodecs.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

namespace eng {

namespace {

constexpr const char* kCategory = "Image";

std::string lowerExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// (c * a + 127) / 255 rounds c * a / 255 to nearest for every byte pair.
void premultiply(uint8_t* p, std::size_t size) {
    for (std::size_t i = 0; i + 3 < size; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            p[i + c] = uint8_t((p[i + c] * a + 127) / 255);
    }
}

// Rounding to nearest both ways makes premultiply(unpremultiply(p)) == p for every valid pixel
// (colour <= alpha), so a premultiplied picture survives a save and reload unchanged.
void unpremultiply(uint8_t* p, std::size_t size) {
    for (std::size_t i = 0; i + 3 < size; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c)
            p[i + c] = uint8_t(std::min(255u, (p[i + c] * 255u + a / 2) / a));
    }
}

} // namespace

Image* Image::create() {
    return finishCreate(new Image, true);
}

bool Image::withinLimits(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= uint64_t(kMaxDimension) && height <= uint64_t(kMaxDimension) &&
           width * height * 4 <= kMaxDecodedBytes;
}

Image::Format Image::detectFormat(const uint8_t* bytes, std::size_t size) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes && size >= sizeof png && std::memcmp(bytes, png, sizeof png) == 0) return Format::Png;
    if (bytes && size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return Format::Jpeg;
    return Format::Unknown;
}

void Image::adopt(std::vector<uint8_t>&& pixels, int width, int height, bool hasAlpha, bool premultiplied) {
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    m_hasAlpha = hasAlpha;
    m_premultiplied = premultiplied;
}

std::optional<ImageData> Image::decodeFile(const std::string& path) {
    auto bytes = FileUtils::instance().getData(path);
    if (!bytes) {
        ENG_LOG_WARN(kCategory, "cannot read picture %s", path.c_str());
        return std::nullopt;
    }
    auto decoded = decodeData(bytes->data(), bytes->size());
    if (!decoded) ENG_LOG_WARN(kCategory, "cannot decode picture %s", path.c_str());
    return decoded;
}

std::optional<ImageData> Image::decodeData(const uint8_t* bytes, std::size_t size) {
    std::optional<codec::DecodedPixels> decoded;
    switch (detectFormat(bytes, size)) {
    case Format::Png:
        decoded = codec::decodePng(bytes, size);
        break;
    case Format::Jpeg:
        decoded = codec::decodeJpeg(bytes, size);
        break;
    case Format::Unknown:
        ENG_LOG_WARN(kCategory, "data of %zu bytes is neither PNG nor JPEG", size);
        return std::nullopt;
    }
    if (!decoded) return std::nullopt;
    ImageData data{std::move(decoded->rgba), decoded->width, decoded->height, decoded->hasAlpha, false};
    if (detectFormat(bytes, size) == Format::Png) {
        // Pictures are drawn with premultiplied blending; an opaque picture is trivially premultiplied.
        premultiply(data.pixels.data(), data.pixels.size());
        data.premultiplied = true;
    }
    return data;
}

bool Image::initWithImageData(ImageData&& data) {
    if (!withinLimits(uint64_t(std::max(data.width, 0)), uint64_t(std::max(data.height, 0))) ||
        data.pixels.size() != std::size_t(data.width) * data.height * 4) {
        ENG_LOG_ERROR(kCategory, "image data of %d x %d with %zu bytes refused", data.width, data.height,
                      data.pixels.size());
        return false;
    }
    adopt(std::move(data.pixels), data.width, data.height, data.hasAlpha, data.premultiplied);
    return true;
}

bool Image::initWithFile(const std::string& path) {
    auto data = decodeFile(path);
    return data && initWithImageData(std::move(*data));
}

bool Image::initWithData(const uint8_t* bytes, std::size_t size) {
    auto data = decodeData(bytes, size);
    return data && initWithImageData(std::move(*data));
}

bool Image::initWithRawRGBA(const uint8_t* data, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0 || !withinLimits(uint64_t(width), uint64_t(height))) {
        ENG_LOG_ERROR(kCategory, "raw image of %d x %d refused: outside 1..%d per side or above %zu MiB",
                      width, height, kMaxDimension, kMaxDecodedBytes >> 20);
        return false;
    }
    std::vector<uint8_t> pixels;
    try {
        const std::size_t size = std::size_t(width) * height * 4;
        if (data)
            pixels.assign(data, data + size);
        else
            pixels.assign(size, 0);
    } catch (const std::bad_alloc&) {
        ENG_LOG_ERROR(kCategory, "raw image of %d x %d: out of memory", width, height);
        return false;
    }
    adopt(std::move(pixels), width, height, true, premultiplied);
    return true;
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    const uint8_t* p = m_pixels.data() + 4 * (std::size_t(x) + std::size_t(y) * m_width);
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = m_pixels.data() + 4 * (std::size_t(x) + std::size_t(y) * m_width);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Image::flipVertical() {
    const std::size_t stride = std::size_t(m_width) * 4;
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(m_pixels.begin() + top * stride, m_pixels.begin() + (top + 1) * stride,
                         m_pixels.begin() + bottom * stride);
}

void Image::premultiplyAlpha() {
    if (m_premultiplied) return;
    m_premultiplied = true;
    premultiply(m_pixels.data(), m_pixels.size());
}

void Image::unpremultiplyAlpha() {
    if (!m_premultiplied) return;
    m_premultiplied = false;
    unpremultiply(m_pixels.data(), m_pixels.size());
}

std::vector<uint8_t> Image::straightPixels(bool rgb) const {
    std::vector<uint8_t> straight = m_pixels;
    if (m_premultiplied) unpremultiply(straight.data(), straight.size());
    if (!rgb) return straight;
    std::vector<uint8_t> out(std::size_t(m_width) * m_height * 3);
    for (std::size_t i = 0, j = 0; i < straight.size(); i += 4, j += 3)
        std::memcpy(&out[j], &straight[i], 3);
    return out;
}

std::optional<std::vector<uint8_t>> Image::encodePng(bool toRGB) const {
    if (empty()) return std::nullopt;
    bool rgb = toRGB || !m_hasAlpha;
    auto pixels = straightPixels(rgb);
    return codec::encodePng(pixels.data(), m_width, m_height, rgb ? 3 : 4);
}

std::optional<std::vector<uint8_t>> Image::encodeJpeg(int quality) const {
    if (empty()) return std::nullopt;
    auto pixels = straightPixels(false);
    return codec::encodeJpeg(pixels.data(), m_width, m_height, quality);
}

bool Image::saveToFile(const std::string& fullPath, bool toRGB, int jpegQuality) const {
    if (empty()) {
        ENG_LOG_WARN(kCategory, "nothing to save to %s: the image is empty", fullPath.c_str());
        return false;
    }
    const std::string ext = lowerExtension(fullPath);
    std::optional<std::vector<uint8_t>> bytes;
    if (ext == "png")
        bytes = encodePng(toRGB);
    else if (ext == "jpg" || ext == "jpeg")
        bytes = encodeJpeg(jpegQuality);
    else {
        ENG_LOG_WARN(kCategory, "cannot save %s: use .png, .jpg or .jpeg", fullPath.c_str());
        return false;
    }
    return bytes && FileUtils::writeFileAtomically(fullPath, bytes->data(), bytes->size());
}

} // namespace eng
