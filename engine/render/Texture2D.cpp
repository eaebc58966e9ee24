#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/gl/GLDevice.h"

#include "engine/image/Image.h"

namespace eng {

namespace {
PixelFormat g_defaultFormat = PixelFormat::RGBA8888;
int g_count = 0;
std::size_t g_bytes = 0;
} // namespace

Texture2D* Texture2D::createWithData(const uint8_t* rgba, int width, int height, bool premultiplied,
                                     PixelFormat format) {
    if (!rgba) return nullptr;
    auto* t = new Texture2D;
    return finishCreate(t, t->initWithData(rgba, width, height, premultiplied, format));
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    auto* t = new Texture2D;
    return finishCreate(t, t->initWithImage(image));
}

Texture2D::~Texture2D() {
    releaseGL();
}

void Texture2D::releaseGL() {
    gl::deleteTexture(m_name);
    m_name = 0;
    if (m_counted) {
        --g_count;
        g_bytes -= bytes();
        m_counted = false;
    }
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied,
                             PixelFormat format) {
    if (width <= 0 || height <= 0) {
        ENG_LOG_WARN("render", "texture of size %dx%d refused", width, height);
        return false;
    }
    if (gl::available() && (width > gl::caps().maxTextureSize || height > gl::caps().maxTextureSize)) {
        ENG_LOG_ERROR("render", "texture %dx%d exceeds the GL limit of %d", width, height,
                      gl::caps().maxTextureSize);
        return false;
    }
    releaseGL();
    m_width = width;
    m_height = height;
    m_format = format;
    m_premultiplied = premultiplied;
    m_name = gl::createTexture(width, height, format, rgba, m_params);
    m_counted = true;
    ++g_count;
    g_bytes += bytes();
    return true;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->width() <= 0 || image->height() <= 0 || !image->data()) return false;
    return initWithData(image->data(), image->width(), image->height(), image->isPremultiplied(),
                        g_defaultFormat);
}

void Texture2D::updateData(int x, int y, int width, int height, const uint8_t* rgba) {
    ENG_CHECK_OR_RETURN("render",
                        x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= m_width &&
                            y + height <= m_height,
                        "texture update %d,%d %dx%d outside %dx%d", x, y, width, height, m_width, m_height);
    gl::updateTexture(m_name, x, y, width, height, m_format, rgba);
}

std::size_t Texture2D::bytes() const {
    return static_cast<std::size_t>(m_width) * m_height * bytesPerPixel(m_format);
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters({texparam::LINEAR, texparam::LINEAR, texparam::CLAMP_TO_EDGE, texparam::CLAMP_TO_EDGE});
}

void Texture2D::setAliasTexParameters() {
    setTexParameters(
        {texparam::NEAREST, texparam::NEAREST, texparam::CLAMP_TO_EDGE, texparam::CLAMP_TO_EDGE});
}

void Texture2D::setTexParameters(const TexParams& params) {
    m_params = params;
    // Core ES 2 samples a non-power-of-two texture with REPEAT as black; only OES_texture_npot allows it.
    auto pot = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    bool repeat = params.wrapS != texparam::CLAMP_TO_EDGE || params.wrapT != texparam::CLAMP_TO_EDGE;
    if (repeat && gl::available() && !gl::caps().npot && !(pot(m_width) && pot(m_height))) {
        ENG_LOG_WARN("render", "repeat wrap on a %dx%d texture needs OES_texture_npot: clamping", m_width,
                     m_height);
        m_params.wrapS = m_params.wrapT = texparam::CLAMP_TO_EDGE;
    }
    gl::setTexParams(m_name, m_params);
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    g_defaultFormat = format;
}

PixelFormat Texture2D::defaultAlphaPixelFormat() {
    return g_defaultFormat;
}

int Texture2D::residentCount() {
    return g_count;
}

std::size_t Texture2D::residentBytes() {
    return g_bytes;
}

} // namespace eng
