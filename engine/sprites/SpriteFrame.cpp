#include "engine/sprites/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* f = new SpriteFrame;
    return finishCreate(f, f->init(texture, rect, rotated, offset, originalSize));
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(filename), rect);
}

SpriteFrame* SpriteFrame::create(const std::string& filename) {
    Texture2D* t = TextureCache::instance().addImage(filename);
    if (!t) return nullptr;
    return createWithTexture(t, Rect(Vec2{}, t->getContentSize()));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    m_texture.reset(texture);
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

} // namespace eng
