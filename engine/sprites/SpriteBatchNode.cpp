#include "engine/sprites/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, unsigned capacity) {
    return createWithTexture(TextureCache::instance().addImage(filename), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* b = new SpriteBatchNode;
    return finishCreate(b, b->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture || !Node::init()) return false;
    m_capacity = capacity ? capacity : DEFAULT_CAPACITY;
    setTexture(texture);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    m_texture.reset(texture);
    m_blendFunc =
        texture && !texture->hasPremultipliedAlpha() ? BlendFunc::straight() : BlendFunc::premultiplied();
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    ENG_CHECK_OR_RETURN("render", sprite, "a sprite batch node takes only sprites; %s refused",
                        child ? child->describe().c_str() : "no node");
    if (sprite->getTexture() != m_texture.get())
        ENG_LOG_WARN("render", "sprite on another texture added to a batch node: drawn on its own");
    Node::addChild(child, z, tag);
    if (child->getParent() == this) sprite->setBatchNode(this);
    if (getChildrenCount() > m_capacity) m_capacity = unsigned(getChildrenCount());
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == this)
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

} // namespace eng
