// Layers: the window-sized nodes a screen is built from, with optional touch and keypad input, and the
// state of the coloured layers (the render module draws them).
#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace eng {

// Content size = the window size; ignores its anchor for positioning. Touch input (off by default):
// AllAtOnce registers a standard delegate (touchesBegan...), OneByOne a targeted one (touchBegan...).
// Registration happens in onEnter before the children enter, and ends in onExit.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    // Autoreleased.
    static Layer* create();
    bool init() override;

    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchMode(TouchMode mode);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);
    // OneByOne only: a claimed touch is hidden from later handlers (default true).
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool swallows);
    // Registers with the director's touch dispatcher according to the mode; override to register otherwise.
    virtual void registerWithTouchDispatcher();

    // While on stage, an enabled layer gets keyBackClicked() and keyMenuClicked().
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool enabled);

    void onEnter() override;
    void onExit() override;

    // Targeted handler defaults: claims nothing.
    bool touchBegan(Touch*) override { return false; }

protected:
    Layer() = default;

private:
    void unregisterTouch();
    void reRegisterTouch();

    bool m_touchEnabled = false;
    bool m_touchRegistered = false;
    bool m_keypadEnabled = false;
    bool m_swallowsTouches = true;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
};

// A rectangle of one colour (content size, colour and opacity; starts as the window's size).
class LayerColor : public Layer, public RGBAProtocol {
public:
    // Autoreleased; the window's size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    bool init() override;

    void setColor(const Color3B& color) override { m_color = color; }
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    uint8_t getOpacity() const override { return m_opacity; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    // Drawn by the render module (engine/render/LayerDraw.cpp): one quad of the colour, straight alpha.
    void draw() override;
    // The content rectangle (the gradient's quad too).
    bool drawBounds(Rect& box, int& quads) const override;

protected:
    LayerColor() = default;

private:
    Color3B m_color{0, 0, 0};
    uint8_t m_opacity = 0;
    BlendFunc m_blendFunc = BlendFunc::straight();
};

// A rectangle shaded from a start colour to an end colour along a direction (drawn as a quad with
// vertex colours). The node's own colour and opacity (LayerColor's) multiply both ends.
class LayerGradient : public LayerColor {
public:
    // Autoreleased; the window's size; direction (0, -1) runs from the top (start) to the bottom (end).
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction = {0, -1});
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction);
    bool init() override;

    const Color4B& getStartColor() const { return m_start; }
    void setStartColor(const Color4B& c) { m_start = c; }
    const Color4B& getEndColor() const { return m_end; }
    void setEndColor(const Color4B& c) { m_end = c; }
    // The direction of the change of colour in the layer's space; need not be normalised.
    const Vec2& getVector() const { return m_vector; }
    void setVector(const Vec2& v) { m_vector = v; }
    // When on, the colours reach the corners along the direction (not only the edge midpoints).
    bool isCompressedInterpolation() const { return m_compressed; }
    void setCompressedInterpolation(bool on) { m_compressed = on; }

    // One quad with a colour per corner (engine/render/LayerDraw.cpp).
    void draw() override;

protected:
    LayerGradient() = default;

private:
    Color4B m_start{0, 0, 0, 255};
    Color4B m_end{0, 0, 0, 255};
    Vec2 m_vector{0, -1};
    bool m_compressed = true;
};

} // namespace eng
