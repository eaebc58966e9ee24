// A GL texture with its pixel size, format and premultiplication flag.
//
// Pixel data given to a texture is RGBA8888 with the first row at texture coordinate t = 0; for
// decoded pictures that is the top row, so a sprite maps t = 0 to the top of its quad. Render
// textures store their rows bottom-up, which is why the sprite showing one is flipped. Content size in
// points equals the pixel size (1 texel = 1 point). Without a GL context a texture keeps its sizes and
// flags but has GL name 0. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    // Autoreleased; null when the data is missing or the size is not positive.
    static Texture2D* createWithData(const uint8_t* rgba, int width, int height, bool premultiplied,
                                     PixelFormat format = PixelFormat::RGBA8888);
    // Uploads an image in the default alpha pixel format. Null when the image is empty.
    static Texture2D* createWithImage(const Image* image);
    // An empty texture with one reference owned by the caller (for owners such as the cache).
    Texture2D() = default;
    ~Texture2D() override;

    // `rgba` may be null for an uninitialised texture (render textures).
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied,
                      PixelFormat format = PixelFormat::RGBA8888);
    // Uses defaultAlphaPixelFormat() and the image's premultiplication flag.
    bool initWithImage(const Image* image);

    // Replaces the texels of a sub-rectangle (x, y in texels from the first row), RGBA8888 input.
    void updateData(int x, int y, int width, int height, const uint8_t* rgba);

    unsigned name() const { return m_name; }
    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    // In points (= texels).
    Size getContentSize() const { return {float(m_width), float(m_height)}; }
    PixelFormat pixelFormat() const { return m_format; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // GL memory this texture takes, in bytes.
    std::size_t bytes() const;

    // LINEAR filtering, CLAMP_TO_EDGE wrapping.
    void setAntiAliasTexParameters();
    // NEAREST filtering, CLAMP_TO_EDGE wrapping.
    void setAliasTexParameters();
    void setTexParameters(const TexParams& params);
    const TexParams& texParameters() const { return m_params; }

    // The format textures made from images get (RGBA8888, RGB565, RGBA4444 are converted on upload).
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat defaultAlphaPixelFormat();

    // Live textures and the GL memory they take (for the frame statistics).
    static int residentCount();
    static std::size_t residentBytes();

private:
    void releaseGL();

    unsigned m_name = 0;
    int m_width = 0, m_height = 0;
    PixelFormat m_format = PixelFormat::RGBA8888;
    bool m_premultiplied = false;
    bool m_counted = false;
    TexParams m_params;
};

} // namespace eng
