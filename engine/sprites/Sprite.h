// Sprites: textured quads in the scene graph, the engine's main drawable.
//
// A sprite shows a rectangle of a texture (optionally rotated and trimmed, as sprite-sheet frames are);
// its content size in points equals the shown region's untrimmed size in texels. Colour and opacity
// multiply the texture; with a premultiplied texture the opacity also scales the RGB. The default blend
// is (ONE, ONE_MINUS_SRC_ALPHA) for premultiplied textures and (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
// otherwise; setBlendFunc overrides it until the next init. Re-initialising a live sprite (initWith...)
// swaps the picture in place and keeps the node: position, scale, rotation, visibility, z, tag,
// children and touch registration; it resets the anchor to (0.5, 0.5), colour, opacity, flips and blend.
// Sprites inside a SpriteBatchNode draw with the batch's blend. A sprite without a texture draws nothing.
#pragma once

#include "engine/actions/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

#include <string>

namespace eng {

class GLProgram;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Sprite : public Node, public RGBAProtocol, public FrameDisplay {
public:
    // All autoreleased; null when the picture or frame cannot be found (logged).
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    // `rect` in texels of the picture, y from its top.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Looks the frame up in the SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Retained. Keeps the rect; call setTextureRect to show another region. Resets the default blend
    // unless one was set explicitly.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // The region shown, in texels (y from the picture's top); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    // `untrimmedSize` becomes the content size; the region is centred in it (plus the frame offset).
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    // Shows a frame's texture and region without resetting the node's other state (Animate uses it).
    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown now, as a new autoreleased SpriteFrame.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // FrameDisplay (the Animate action): `frame` must be a SpriteFrame; others are ignored.
    void setDisplayFrame(Ref* frame) override;
    // A new autoreleased SpriteFrame of what is shown now.
    Ref* getDisplayFrame() const override;

    // Mirror the texture coordinates; the content box is unchanged.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return m_opacity; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // blend::FUNC_ADD (default), FUNC_SUBTRACT or FUNC_REVERSE_SUBTRACT, for this sprite's draws only.
    void setBlendEquation(uint32_t equation) { m_blendEquation = equation; }
    uint32_t getBlendEquation() const { return m_blendEquation; }
    // Null: the standard position-texture-colour program. Retained.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return m_program.get(); }

    // The batch node this sprite draws in, or null.
    SpriteBatchNode* getBatchNode() const { return m_batchNode; }
    // Set by SpriteBatchNode when the sprite (or its parent sprite) joins or leaves it.
    void setBatchNode(SpriteBatchNode* batch);

    void addChild(Node* child, int z, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void draw() override;
    // The box of the quad (nothing when there is no texture or the rectangle is empty).
    bool drawBounds(Rect& box, int& quads) const override;

    // The four vertices in node space (bottom-left, bottom-right, top-left, top-right), with colours and
    // texture coordinates; what draw() transforms.
    const Vertex* localQuad() const { return m_quad; }

protected:
    Sprite() = default;

private:
    void resetState();
    void updateQuadPositions();
    void updateTexCoords();
    void updateColor();
    void updateDefaultBlend();

    RefPtr<Texture2D> m_texture;
    RefPtr<GLProgram> m_program;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_frameOffset; // points, from the untrimmed centre to the region's centre
    bool m_flipX = false, m_flipY = false;
    Color3B m_color = Color3B::white();
    uint8_t m_opacity = 255;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
    bool m_blendSetByUser = false;
    uint32_t m_blendEquation = blend::FUNC_ADD;
    SpriteBatchNode* m_batchNode = nullptr; // not retained: the batch is an ancestor
    Vertex m_quad[4];
};

} // namespace eng
