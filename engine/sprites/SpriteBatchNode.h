// A batch node: sprites on one texture drawn in one pass, with one blend function for all of them.
//
// Children must be Sprites showing the batch's texture (a sprite on another texture is drawn with its
// own, logged once, which costs an extra draw call). The batch's blend function applies to every
// child quad. Drawing follows the usual visit order (z, then arrival; invisible children skipped), so
// a batch draws correctly into a render texture too. `capacity` only reserves room.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned DEFAULT_CAPACITY = 29;

    // Autoreleased; null when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& filename, unsigned capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = DEFAULT_CAPACITY);
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture);
    unsigned getCapacity() const { return m_capacity; }

    // Defaults by the texture's premultiplication, as for sprites.
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // Only sprites are accepted (others are refused with a log line).
    void addChild(Node* child, int z, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
    unsigned m_capacity = DEFAULT_CAPACITY;
};

} // namespace eng
