// KXLayer: the game's container, an engine layer with the KXBase behaviour.
//
// A whole group (a dialog, a panel, a layout) can be clicked, dragged, faded, tinted, enabled or
// disabled as one piece: most group operations pass on to every direct child that has a KXBase part.
// The layer does not route touches to its children (each interactive child registers itself); its own
// touch handling serves the layer as a whole and is registered when it enters the stage, before its
// children. It can clip its drawing to a rectangle with the scissor box.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Layer.h"
#include "kx/KXBase.h"

class KXLayer : public eng::Layer, public KXBase {
public:
    // Autoreleased; the window's size.
    static KXLayer* create();
    bool init() override;

    // ---- Group operations (direct children with a KXBase part, in child order) ----
    void setEnabled(bool enabled, bool recursive) override;
    using KXBase::setEnabled;
    void setColor2(const eng::Color3B& color) override;
    void setOpacity2(uint8_t opacity) override;
    // The first such child's colour; white without one.
    eng::Color3B getColor2() override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopOthers) override;
    // `depth` limits how far down the hide (fade out) and force (fade in) flags reach: the direct
    // children get them only when depth >= 1.
    void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopOthers) override;
    void runActionFadeIn(float duration, float delay, bool force, int depth, bool stopOthers) override;
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;
    // Shows the layer and loads every child's picture.
    void loadSpriteTexture(bool async) override;
    // Hides the layer and unloads every child's picture.
    void unloadSpriteTexture() override;

    // ---- Geometry ----
    // The box around the world rectangles of the interactive children; without any, the layer's own
    // content rectangle in world space.
    eng::Rect getContentRectInWorld() override;
    // getContentRectInWorld in the layer's own space.
    eng::Rect getContentRectNotTransform() override;
    eng::Size getContentScaleSize() override;

    // Adds the node of `child` and places the selection frame again.
    void addChild2(KXBase* child, int z = 0, int tag = eng::Node::INVALID_TAG);

    // ---- Clipping ----
    // `rect` in the layer's own space, or in its parent's with `inParent`; also turns clipping on.
    void setClipArea(const eng::Rect& rect, bool inParent);
    void setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
    bool isClipAreaEnabled() const { return m_clipEnabled; }
    const eng::Rect& getClipRect() const { return m_clipRect; }
    // The scissor box of the last clipped draw, in framebuffer pixels.
    const eng::PixelRect& getScreenClipRect() const { return m_screenClipRect; }

    // ---- KXBase ----
    // A new autoreleased layer of the same size with copies of the interactive children (and, with
    // cloneSprites, of plain sprites).
    KXLayer* clone(bool all, bool cloneSprites) override;
    eng::Node* nodeInstance() override { return this; }
    int getKXInstanceType() const override { return 2; }
    void addTouchDelegate() override;
    void removeTouchDelegate() override;
    using KXBase::getSwallowsTouches;
    using KXBase::getTouchPriority;
    using KXBase::setSwallowsTouches;
    using KXBase::setTouchPriority;

    // ---- Engine hooks ----
    void visit() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(eng::Touch* touch) override { return KXBase::touchBegan(touch); }
    void touchMoved(eng::Touch* touch) override { KXBase::touchMoved(touch); }
    void touchEnded(eng::Touch* touch) override { KXBase::touchEnded(touch); }
    void touchCancelled(eng::Touch* touch) override { KXBase::touchCancelled(touch); }
    void touchesBegan(const eng::TouchSet& touches) override { KXBase::touchesBegan(touches); }
    void touchesMoved(const eng::TouchSet& touches) override { KXBase::touchesMoved(touches); }
    void touchesEnded(const eng::TouchSet& touches) override { KXBase::touchesEnded(touches); }
    void touchesCancelled(const eng::TouchSet& touches) override { KXBase::touchesCancelled(touches); }

protected:
    KXLayer() = default;
    // Applies `fn` to each direct child with a KXBase part (a copy of the list, so `fn` may change it).
    template <class F>
    void eachKXChild(F&& fn);

private:
    eng::Rect m_clipRect;
    bool m_clipRectInParent = false;
    eng::PixelRect m_screenClipRect;
    bool m_clipEnabled = false;
};
