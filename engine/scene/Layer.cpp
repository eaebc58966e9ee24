#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace eng {

Layer* Layer::create() {
    Layer* l = new Layer;
    return finishCreate(l, l->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* d = Director::instance().touchDispatcher();
    if (m_touchMode == TouchMode::AllAtOnce)
        d->addStandardDelegate(this, m_touchPriority);
    else
        d->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
    m_touchRegistered = true;
}

void Layer::unregisterTouch() {
    if (!m_touchRegistered) return;
    m_touchRegistered = false;
    TouchDispatcher* d = Director::instance().touchDispatcher();
    d->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    d->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::reRegisterTouch() {
    if (!m_touchRegistered) return;
    unregisterTouch();
    registerWithTouchDispatcher();
    m_touchRegistered = true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode) return;
    m_touchMode = mode;
    reRegisterTouch();
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    if (!m_touchRegistered) return;
    // A move, not a new registration, so touches in progress stay with this layer.
    TouchDispatcher* d = Director::instance().touchDispatcher();
    if (m_touchMode == TouchMode::AllAtOnce)
        d->setPriority(static_cast<StandardTouchDelegate*>(this), priority);
    else
        d->setPriority(static_cast<TargetedTouchDelegate*>(this), priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches == swallows) return;
    m_swallowsTouches = swallows;
    reRegisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* k = Director::instance().keypadDispatcher();
    if (enabled)
        k->addDelegate(this);
    else
        k->removeDelegate(this);
}

void Layer::onEnter() {
    // Before the children: at equal priority the newest handler is asked first, so children that
    // register as they enter beat their layer.
    if (m_touchEnabled && !m_touchRegistered) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    }
    if (m_keypadEnabled) Director::instance().keypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    if (m_keypadEnabled) Director::instance().keypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

// ---- LayerColor ----

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new LayerColor;
    return finishCreate(l, l->initWithColor(color, width, height));
}

bool LayerColor::init() {
    Size win = Director::instance().getWinSize();
    return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    m_color = {color.r, color.g, color.b};
    m_opacity = color.a;
    setContentSize({width, height});
    return true;
}

// ---- LayerGradient ----

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    LayerGradient* l = new LayerGradient;
    return finishCreate(l, l->initWithColor(start, end, direction));
}

bool LayerGradient::init() {
    return initWithColor({0, 0, 0, 255}, {0, 0, 0, 255}, {0, -1});
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    Size win = Director::instance().getWinSize();
    if (!LayerColor::initWithColor({255, 255, 255, 255}, win.width, win.height)) return false;
    m_start = start;
    m_end = end;
    m_vector = direction;
    return true;
}

} // namespace eng
