// A sprite frame: a region of a texture, possibly rotated and trimmed, that a sprite can show.
//
// `rect` is in texels with y counted from the top of the picture (sprite-sheet convention) and gives
// the frame's displayed size; a rotated frame occupies rect.height x rect.width texels in the texture,
// holding the picture turned 90 degrees clockwise. A trimmed frame keeps its `originalSize` (the
// sprite's content size) and its `offset` (points, y up) from the original's centre to the trimmed
// rectangle's centre.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace eng {

class SpriteFrame : public Ref {
public:
    // Autoreleased; null when `texture` is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // Loads `filename` through the texture cache; null (logged) when it is missing.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // A frame showing the whole texture of `filename`.
    static SpriteFrame* create(const std::string& filename);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    SpriteFrame* clone() const;

protected:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace eng
