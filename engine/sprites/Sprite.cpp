#include "engine/sprites/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <utility>

namespace eng {

Sprite* Sprite::create() {
    auto* s = new Sprite;
    return finishCreate(s, s->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithFile(filename, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithSpriteFrameName(name));
}

void Sprite::resetState() {
    setAnchorPoint({0.5f, 0.5f});
    m_color = Color3B::white();
    m_opacity = 255;
    m_flipX = m_flipY = false;
    m_frameOffset = {};
    m_blendSetByUser = false;
}

bool Sprite::init() {
    // Node::init leaves the node's state alone, so a live sprite can be re-initialised.
    if (!Node::init()) return false;
    resetState();
    m_texture.reset();
    updateDefaultBlend();
    setTextureRect(Rect(), false, Size());
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* t = TextureCache::instance().addImage(filename);
    if (!t) return false; // logged by the cache with the file's name
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* t = TextureCache::instance().addImage(filename);
    if (!t) return false;
    return initWithTexture(t, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2{}, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    if (!Node::init()) return false;
    resetState();
    m_texture.reset(texture);
    updateDefaultBlend();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        ENG_LOG_WARN("content", "no sprite frame named '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture.get()) return;
    m_texture.reset(texture);
    updateDefaultBlend();
    updateColor();
    updateTexCoords();
}

void Sprite::updateDefaultBlend() {
    if (m_blendSetByUser) return;
    m_blendFunc =
        m_texture && !m_texture->hasPremultipliedAlpha() ? BlendFunc::straight() : BlendFunc::premultiplied();
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    m_blendFunc = blend;
    m_blendSetByUser = true;
}

void Sprite::setShaderProgram(GLProgram* program) {
    m_program.reset(program);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateQuadPositions();
    updateTexCoords();
    updateColor();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_frameOffset = frame->getOffset();
    if (frame->getTexture() != m_texture.get()) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrame(Ref* frame) {
    if (auto* f = dynamic_cast<SpriteFrame*>(frame)) setDisplayFrame(f);
}

Ref* Sprite::getDisplayFrame() const {
    return displayFrame();
}

SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_frameOffset,
                                          getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated && frame->getOffset() == m_frameOffset;
}

void Sprite::setFlipX(bool flip) {
    if (m_flipX == flip) return;
    m_flipX = flip;
    updateQuadPositions();
    updateTexCoords();
}

void Sprite::setFlipY(bool flip) {
    if (m_flipY == flip) return;
    m_flipY = flip;
    updateQuadPositions();
    updateTexCoords();
}

void Sprite::setColor(const Color3B& color) {
    m_color = color;
    updateColor();
}

void Sprite::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    updateColor();
}

void Sprite::updateQuadPositions() {
    // A trimmed region sits inside the untrimmed box at the frame's offset; flips mirror the offset.
    const Size& content = getContentSize();
    Vec2 offset{m_flipX ? -m_frameOffset.x : m_frameOffset.x, m_flipY ? -m_frameOffset.y : m_frameOffset.y};
    float x1 = offset.x + (content.width - m_rect.size.width) / 2;
    float y1 = offset.y + (content.height - m_rect.size.height) / 2;
    float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
    m_quad[0].x = x1, m_quad[0].y = y1;
    m_quad[1].x = x2, m_quad[1].y = y1;
    m_quad[2].x = x1, m_quad[2].y = y2;
    m_quad[3].x = x2, m_quad[3].y = y2;
}

void Sprite::updateTexCoords() {
    if (!m_texture) return;
    float w = float(m_texture->pixelsWide()), h = float(m_texture->pixelsHigh());
    // Corners in displayed order: bottom-left, bottom-right, top-left, top-right. A rotated region holds
    // the picture turned 90 degrees clockwise, so the displayed bottom-left is the region's top-left.
    float u[4], v[4];
    if (!m_rectRotated) {
        float left = m_rect.origin.x / w, right = (m_rect.origin.x + m_rect.size.width) / w;
        float top = m_rect.origin.y / h, bottom = (m_rect.origin.y + m_rect.size.height) / h;
        u[0] = left, v[0] = bottom;
        u[1] = right, v[1] = bottom;
        u[2] = left, v[2] = top;
        u[3] = right, v[3] = top;
    } else {
        float left = m_rect.origin.x / w, right = (m_rect.origin.x + m_rect.size.height) / w;
        float top = m_rect.origin.y / h, bottom = (m_rect.origin.y + m_rect.size.width) / h;
        u[0] = left, v[0] = top;
        u[1] = left, v[1] = bottom;
        u[2] = right, v[2] = top;
        u[3] = right, v[3] = bottom;
    }
    if (m_flipX) {
        std::swap(u[0], u[1]), std::swap(v[0], v[1]);
        std::swap(u[2], u[3]), std::swap(v[2], v[3]);
    }
    if (m_flipY) {
        std::swap(u[0], u[2]), std::swap(v[0], v[2]);
        std::swap(u[1], u[3]), std::swap(v[1], v[3]);
    }
    for (int i = 0; i < 4; ++i) {
        m_quad[i].u = u[i];
        m_quad[i].v = v[i];
    }
}

void Sprite::updateColor() {
    uint8_t r = m_color.r, g = m_color.g, b = m_color.b;
    if (!m_texture || m_texture->hasPremultipliedAlpha()) {
        // Premultiplied pictures fade by scaling all four channels.
        auto mul = [o = m_opacity](uint8_t c) { return uint8_t((c * o + 127) / 255); };
        r = mul(r), g = mul(g), b = mul(b);
    }
    for (Vertex& v : m_quad) {
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = m_opacity;
    }
}

void Sprite::setBatchNode(SpriteBatchNode* batch) {
    m_batchNode = batch;
    for (Node* child : getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(batch);
}

void Sprite::addChild(Node* child, int z, int tag) {
    Node::addChild(child, z, tag);
    if (m_batchNode && child && child->getParent() == this)
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(m_batchNode);
}

void Sprite::removeChild(Node* child, bool cleanup) {
    if (m_batchNode && child && child->getParent() == this)
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
    if (m_batchNode)
        for (Node* child : getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

bool Sprite::drawBounds(Rect& box, int& quads) const {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return false;
    float x0 = m_quad[0].x, x1 = m_quad[0].x, y0 = m_quad[0].y, y1 = m_quad[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, m_quad[i].x);
        x1 = std::max(x1, m_quad[i].x);
        y0 = std::min(y0, m_quad[i].y);
        y1 = std::max(y1, m_quad[i].y);
    }
    box = {x0, y0, x1 - x0, y1 - y0};
    quads = 1;
    return true;
}

void Sprite::draw() {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    DrawState state;
    state.texture = m_texture.get();
    state.program = m_program.get();
    state.blend = m_batchNode ? m_batchNode->getBlendFunc() : m_blendFunc;
    state.blendEquation = m_blendEquation;
    const AffineTransform& m = MatrixStack::modelView().top();
    Vertex* out = Renderer::current().allocateQuads(state, 1);
    for (int i = 0; i < 4; ++i) {
        out[i] = m_quad[i];
        float x = m_quad[i].x, y = m_quad[i].y;
        out[i].x = m.a * x + m.c * y + m.tx;
        out[i].y = m.b * x + m.d * y + m.ty;
    }
}

} // namespace eng
