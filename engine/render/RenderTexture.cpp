#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLContext.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Open render textures, innermost last: their ends must come in the reverse order of their begins.
std::vector<RenderTexture*>& openStack() {
    static std::vector<RenderTexture*> stack;
    return stack;
}
} // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, bool depthStencil) {
    auto* rt = new RenderTexture;
    return finishCreate(rt, rt->initWithSize(width, height, format, depthStencil));
}

RenderTexture::~RenderTexture() {
    if (m_active) {
        ENG_LOG_WARN("render", "render texture destroyed between begin and end");
        end();
    }
    // Draws into this framebuffer may still be waiting for submission.
    if (m_framebuffer.framebuffer) Renderer::current().flush();
    gl::deleteFramebuffer(m_framebuffer);
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format, bool depthStencil) {
    if (width <= 0 || height <= 0) {
        ENG_LOG_WARN("render", "render texture of size %dx%d refused", width, height);
        return false;
    }
    if (format != PixelFormat::RGBA8888) {
        // Only RGBA8888 is colour-renderable everywhere in ES 2; other formats are not needed.
        ENG_LOG_WARN("render", "render texture format other than RGBA8888 requested: using RGBA8888");
    }
    RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D);
    if (!texture->initWithData(nullptr, width, height, true, PixelFormat::RGBA8888)) return false;
    texture->setAntiAliasTexParameters();
    gl::Framebuffer fb;
    if (gl::available()) {
        fb = gl::createFramebuffer(texture->name(), width, height, depthStencil);
        if (!fb.framebuffer) return false;
    }
    if (m_framebuffer.framebuffer) {
        Renderer::current().flush();
        gl::deleteFramebuffer(m_framebuffer);
    }
    if (!Node::init()) return false;
    if (m_sprite) removeChild(m_sprite.get(), true);
    m_sprite.reset(Sprite::createWithTexture(texture.get()));
    if (!m_sprite) return false;
    // Storage is bottom-up; flipping the sprite shows the picture upright.
    m_sprite->setFlipY(true);
    m_sprite->setBlendFunc(BlendFunc::premultiplied());
    m_sprite->setAnchorPoint({0, 0});
    addChild(m_sprite.get());
    setContentSize({float(width), float(height)});
    setAnchorPoint({0.5f, 0.5f});
    m_texture = texture;
    m_framebuffer = fb;
    m_width = width;
    m_height = height;
    m_depthStencil = depthStencil && gl::caps().packedDepthStencil;
    // New storage is undefined in GL; start transparent so a first read is predictable.
    clear(0, 0, 0, 0);
    return true;
}

int RenderTexture::activeCount() {
    return int(openStack().size());
}

void RenderTexture::begin() {
    ENG_CHECK_OR_RETURN("render", !m_active, "render texture begun twice; end() it first");
    Renderer& r = Renderer::current();
    RenderTarget target;
    target.framebuffer = m_framebuffer.framebuffer;
    target.viewport = {0, 0, m_width, m_height};
    target.projection = Mat4::ortho(0, float(m_width), 0, float(m_height));
    r.pushTarget(target);
    // Scissor boxes are frame pixels; they mean nothing inside the texture.
    m_savedScissorEnabled = r.scissorEnabled();
    m_savedScissor = r.scissorBox();
    r.setScissor(false);
    MatrixStack::modelView().pushAbsolute(AffineTransform::identity());
    m_active = true;
    openStack().push_back(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    Renderer::current().clear({r, g, b, a}, m_depthStencil);
}

void RenderTexture::end() {
    ENG_CHECK_OR_RETURN("render", m_active, "render texture ended without begin()");
    // Ending an outer render texture first would pop the inner one's target; end the inner ones too.
    while (!openStack().empty() && openStack().back() != this) {
        ENG_LOG_WARN("render", "render texture ended while a nested one was still open: ending that first");
        openStack().back()->end();
    }
    Renderer& r = Renderer::current();
    MatrixStack::modelView().pop();
    r.popTarget();
    r.setScissor(m_savedScissorEnabled, m_savedScissor);
    m_active = false;
    if (!openStack().empty()) openStack().pop_back();
    if (!r.inFrame()) r.flush();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visit() {
    if (!isVisible()) return;
    if (m_autoDraw) {
        begin();
        if (m_autoClear) Renderer::current().clear(m_clearColor, m_depthStencil);
        for (Node* child : getChildren()) {
            if (child == m_sprite.get()) continue;
            RefPtr<Node> keep(child);
            child->visit();
        }
        end();
    }
    MatrixStack::modelView().push(nodeToParentTransform());
    if (m_sprite) m_sprite->visit();
    MatrixStack::modelView().pop();
}

Image* RenderTexture::newImage(bool flipUpright) {
    if (!m_framebuffer.framebuffer) return nullptr;
    Renderer::current().flush();
    std::vector<uint8_t> pixels(size_t(m_width) * m_height * 4);
    if (!gl::readPixels(m_framebuffer.framebuffer, {0, 0, m_width, m_height}, pixels.data())) return nullptr;
    auto* image = new Image;
    if (!image->initWithRawRGBA(pixels.data(), m_width, m_height, false)) {
        image->release();
        return nullptr;
    }
    // GL returns the bottom row first; decoded pictures have the top row first.
    if (flipUpright) image->flipVertical();
    image->autorelease();
    return image;
}

Image* RenderTexture::captureNode(Node* node, int width, int height) {
    if (!node) return nullptr;
    RefPtr<RenderTexture> rt(create(width, height));
    if (!rt) return nullptr;
    rt->beginWithClear(0, 0, 0, 0);
    node->visit();
    rt->end();
    return rt->newImage(true);
}

Image* RenderTexture::captureFrame() {
    GLContext* ctx = GLContext::current();
    if (!ctx || !gl::available()) return nullptr;
    Renderer::current().flush();
    int w = ctx->width(), h = ctx->height();
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    if (!gl::readPixels(ctx->framebuffer(), {0, 0, w, h}, pixels.data())) return nullptr;
    auto* image = new Image;
    if (!image->initWithRawRGBA(pixels.data(), w, h, true)) {
        image->release();
        return nullptr;
    }
    image->flipVertical();
    image->autorelease();
    return image;
}

bool RenderTexture::saveToFile(const std::string& fullPath, bool toRGB) {
    Image* image = newImage(true);
    if (!image) return false;
    // Mark the colours as what they are so the encoder writes straight ones.
    RefPtr<Image> premultiplied = RefPtr<Image>::adopt(new Image);
    premultiplied->initWithRawRGBA(image->data(), image->width(), image->height(), true);
    bool ok = premultiplied->saveToFile(fullPath, toRGB);
    if (!ok) ENG_LOG_WARN("render", "cannot save render texture to '%s'", fullPath.c_str());
    return ok;
}

} // namespace eng
