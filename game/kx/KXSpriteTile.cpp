#include "kx/KXSpriteTile.h"

#include "engine/render/Texture2D.h"

KXSpriteTile* KXSpriteTile::create(const std::string& file, const eng::Rect& rect) {
    auto* s = new KXSpriteTile;
    bool ok = s->initWithFile(file, rect);
    if (ok && s->getTexture())
        s->getTexture()->setTexParameters(
            {eng::texparam::LINEAR, eng::texparam::LINEAR, eng::texparam::REPEAT, eng::texparam::REPEAT});
    return eng::finishCreate(s, ok);
}
