// KXSpriteTile: a KXSprite whose rectangle may be larger than its picture, which then repeats.
#pragma once

#include "kx/KXSprite.h"

class KXSpriteTile : public KXSprite {
public:
    // Autoreleased. `rect` in texels (y from the top); the texture gets linear filtering and repeat
    // wrapping, which GLES2 honours only for power-of-two pictures.
    static KXSpriteTile* create(const std::string& file, const eng::Rect& rect);

protected:
    KXSpriteTile() = default;
};
