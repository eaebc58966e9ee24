// Plain data shared by the renderer and the GL backend: vertices, matrices, viewports, pixel formats.
// Nothing here depends on GL; the backend translates these values into GL calls.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>

namespace eng {

// One vertex of a textured, coloured triangle: 3 floats position (render-target units, z unused),
// 4 bytes colour (premultiplied when the texture is), 2 floats texture coordinates. 24 bytes.
struct Vertex {
    float x = 0, y = 0, z = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "the vertex layout is shared with the GL attribute pointers");

// Column-major 4x4 matrix, as GL uniforms expect.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Maps x in [left, right] and y in [bottom, top] to clip space [-1, 1].
    static Mat4 ortho(float left, float right, float bottom, float top) {
        Mat4 r;
        r.m[0] = 2.0f / (right - left);
        r.m[5] = 2.0f / (top - bottom);
        r.m[10] = -1.0f;
        r.m[12] = -(right + left) / (right - left);
        r.m[13] = -(top + bottom) / (top - bottom);
        return r;
    }
    bool operator==(const Mat4&) const = default;
};

// A rectangle of framebuffer pixels, origin at the bottom left (GL convention). May start at negative
// coordinates (the no-border policy crops the design area).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// What a draw writes into: a framebuffer name (0 = none bound), the viewport and the projection.
struct RenderTarget {
    unsigned framebuffer = 0;
    PixelRect viewport;
    Mat4 projection;
    bool operator==(const RenderTarget&) const = default;
};

// Pixel formats of textures. Images are always RGBA8888 in memory; the others are converted on upload.
enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, A8 };

// Bytes per texel of a format, for the resident-memory statistics.
constexpr int bytesPerPixel(PixelFormat f) {
    switch (f) {
    case PixelFormat::RGBA8888:
        return 4;
    case PixelFormat::RGB888:
        return 3;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444:
        return 2;
    case PixelFormat::A8:
        return 1;
    }
    return 4;
}

// Texture filters and wraps with GL's numeric values, so callers need not include GL.
namespace texparam {
inline constexpr uint32_t NEAREST = 0x2600;
inline constexpr uint32_t LINEAR = 0x2601;
inline constexpr uint32_t REPEAT = 0x2901;
inline constexpr uint32_t CLAMP_TO_EDGE = 0x812F;
inline constexpr uint32_t MIRRORED_REPEAT = 0x8370;
} // namespace texparam

struct TexParams {
    uint32_t minFilter = texparam::LINEAR;
    uint32_t magFilter = texparam::LINEAR;
    uint32_t wrapS = texparam::CLAMP_TO_EDGE;
    uint32_t wrapT = texparam::CLAMP_TO_EDGE;
};

} // namespace eng
