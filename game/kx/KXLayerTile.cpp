#include "kx/KXLayerTile.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

KXLayerTile* KXLayerTile::create(const std::string& file, float scale, int columns, int rows) {
    auto* l = new KXLayerTile;
    return eng::finishCreate(l, l->initWithFile(file, scale, columns, rows));
}

bool KXLayerTile::initWithFile(const std::string& file, float scale, int columns, int rows) {
    if (!KXLayer::init()) return false;
    if (columns < 1 || rows < 1) return false;
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(file, 29);
    if (!batch || !batch->getTexture()) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "KXLayerTile", ("cannot load " + file).c_str());
        return false;
    }
    m_fileName = file;
    m_scale = scale;
    m_columns = columns;
    m_rows = rows;
    addChild(batch);
    auto tile = [&](float x, float y) {
        eng::Sprite* s = eng::Sprite::createWithTexture(batch->getTexture());
        s->setAnchorPoint({0, 1});
        s->setScale(scale);
        s->setPosition(x, y);
        batch->addChild(s);
        return s;
    };
    const eng::Rect first = tile(0, 0)->boundingBox();
    m_tileWidth = first.size.width;
    m_tileHeight = first.size.height;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (i != 0 || j != 0) tile(j * m_tileWidth, -i * m_tileHeight);
    return true;
}
