#include "kx/KXLayer.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "kx/utils/KXUtils.h"

#include <algorithm>
#include <vector>

KXLayer* KXLayer::create() {
    auto* l = new KXLayer;
    return eng::finishCreate(l, l->init());
}

bool KXLayer::init() {
    return eng::Layer::init();
}

template <class F>
void KXLayer::eachKXChild(F&& fn) {
    std::vector<eng::RefPtr<eng::Node>> children;
    for (eng::Node* child : getChildren())
        children.emplace_back(child);
    for (auto& child : children) {
        if (!child) break;
        if (KXBase* kx = convertToKXBase(child.get())) fn(kx);
    }
}

// ---- Group operations -----------------------------------------------------------------------------------

void KXLayer::setEnabled(bool enabled, bool recursive) {
    KXBase::setEnabled(enabled, recursive);
}

void KXLayer::setColor2(const eng::Color3B& color) {
    eachKXChild([&](KXBase* kx) { kx->setColor2(color); });
}

void KXLayer::setOpacity2(uint8_t opacity) {
    eachKXChild([&](KXBase* kx) { kx->setOpacity2(opacity); });
}

eng::Color3B KXLayer::getColor2() {
    for (eng::Node* child : getChildren())
        if (KXBase* kx = convertToKXBase(child)) return kx->getColor2();
    return eng::Color3B::white();
}

void KXLayer::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopOthers) {
    if (stopOthers) {
        stopAllActions();
        unscheduleAllSelectors();
    }
    eachKXChild([&](KXBase* kx) { kx->runActionFadeTo(duration, opacity, delay, stopOthers); });
}

void KXLayer::runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopOthers) {
    if (!isVisible()) return;
    if (stopOthers) {
        stopAllActions();
        unscheduleAllSelectors();
    }
    std::vector<eng::RefPtr<eng::Node>> children;
    for (eng::Node* child : getChildren())
        children.emplace_back(child);
    for (auto& child : children) {
        if (KXBase* kx = convertToKXBase(child.get())) {
            kx->runActionFadeOut(duration, delay, depth > 0 ? hideAtEnd : false, depth - 1, stopOthers);
        } else if (child->isVisible()) {
            if (stopOthers) child->stopAllActions();
            child->runAction(eng::Sequence::create({delay > 0 ? eng::DelayTime::create(delay) : nullptr,
                                                    eng::FadeOut::create(duration),
                                                    hideAtEnd ? eng::Hide::create() : nullptr}));
        }
    }
    if (hideAtEnd)
        runAction(eng::Sequence::create({eng::DelayTime::create(duration + delay), eng::Hide::create()}));
}

void KXLayer::runActionFadeIn(float duration, float delay, bool force, int depth, bool stopOthers) {
    if (!isVisible()) {
        if (!force) return;
        if (stopOthers) stopAllActions();
        runAction(eng::Show::create());
    } else if (stopOthers) {
        stopAllActions();
    }
    const bool childForce = depth > 0 ? force : false;
    std::vector<eng::RefPtr<eng::Node>> children;
    for (eng::Node* child : getChildren())
        children.emplace_back(child);
    for (auto& child : children) {
        if (KXBase* kx = convertToKXBase(child.get())) {
            kx->runActionFadeIn(duration, delay, childForce, depth - 1, stopOthers);
        } else if (child->isVisible() || childForce) {
            if (stopOthers) child->stopAllActions();
            child->runAction(eng::Sequence::create({delay > 0 ? eng::DelayTime::create(delay) : nullptr,
                                                    eng::Show::create(), eng::FadeIn::create(duration)}));
        }
    }
}

void KXLayer::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) {
    eachKXChild([&](KXBase* kx) { kx->loadSpriteTextureAddSuffix(suffix, extra, async); });
}

void KXLayer::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
    eachKXChild([&](KXBase* kx) { kx->loadSpriteTextureRemoveSuffix(suffix, async); });
}

void KXLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    eachKXChild([&](KXBase* kx) { kx->loadSpriteTexture(async); });
}

void KXLayer::unloadSpriteTexture() {
    setVisible(false);
    eachKXChild([](KXBase* kx) { kx->unloadSpriteTexture(); });
}

// ---- Geometry -------------------------------------------------------------------------------------------

eng::Rect KXLayer::getContentRectInWorld() {
    float minX = 99999, minY = 99999, maxX = -99999, maxY = -99999;
    bool found = false;
    for (eng::Node* child : getChildren()) {
        KXBase* kx = convertToKXBase(child);
        if (!kx) continue;
        const eng::Rect r = kx->getContentRectInWorld();
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
        found = true;
    }
    if (found) return {minX, minY, maxX - minX, maxY - minY};
    return nodeToWorldTransform().apply(eng::Rect(eng::Vec2{}, getContentSize()));
}

eng::Rect KXLayer::getContentRectNotTransform() {
    return worldToNodeTransform().apply(getContentRectInWorld());
}

eng::Size KXLayer::getContentScaleSize() {
    return getContentRectInWorld().size;
}

void KXLayer::addChild2(KXBase* child, int z, int tag) {
    if (!child) return;
    addChild(child->nodeInstance(), z, tag);
    resetSelectedFramePos();
}

// ---- Clipping -------------------------------------------------------------------------------------------

void KXLayer::setClipArea(const eng::Rect& rect, bool inParent) {
    m_clipRect = rect;
    m_clipRectInParent = inParent;
    m_clipEnabled = true;
}

void KXLayer::visit() {
    if (!m_clipEnabled || !isVisible()) {
        eng::Layer::visit();
        return;
    }
    // While a capture draws into its own target the view mapping does not apply, so the box of the
    // last frame is reused.
    if (!KXUtils::s_isCaptureScreen) {
        const eng::AffineTransform toWorld =
            m_clipRectInParent
                ? (getParent() ? getParent()->nodeToWorldTransform() : eng::AffineTransform::identity())
                : nodeToWorldTransform();
        const eng::Rect world = toWorld.apply(m_clipRect);
        const eng::Director& d = eng::Director::instance();
        const float sx = d.getViewScaleX(), sy = d.getViewScaleY();
        const eng::Rect viewport = d.getViewport();
        m_screenClipRect = {static_cast<int>(sx * world.getMinX() + viewport.getMinX()),
                            static_cast<int>(sy * world.getMinY() + viewport.getMinY()),
                            static_cast<int>(world.size.width * sx),
                            static_cast<int>(world.size.height * sy)};
    }
    eng::Renderer& renderer = eng::Renderer::current();
    const bool wasEnabled = renderer.scissorEnabled();
    const eng::PixelRect wasBox = renderer.scissorBox();
    renderer.setScissor(true, m_screenClipRect);
    eng::Layer::visit();
    renderer.setScissor(wasEnabled, wasBox);
}

// ---- KXBase ---------------------------------------------------------------------------------------------

void KXLayer::addTouchDelegate() {
    registerTouchDelegates(this, this);
}

void KXLayer::removeTouchDelegate() {
    unregisterTouchDelegates(this, this);
}

void KXLayer::onEnter() {
    doOnEnter();
    eng::Layer::onEnter();
}

void KXLayer::onExit() {
    doOnExit();
    if (m_autoRegisterTouchDelegate && m_touchDelegateRegistered) removeTouchDelegate();
    eng::Layer::onExit();
}

KXLayer* KXLayer::clone(bool all, bool cloneSprites) {
    KXLayer* copy = create();
    if (!copy) return nullptr;
    copy->setContentSize(getContentSize());
    copy->ignoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    KXBase::copyProperties(this, copy, all);
    for (eng::Node* child : getChildren()) {
        eng::Node* made = nullptr;
        if (KXBase* kx = convertToKXBase(child)) {
            if (KXBase* c = kx->clone(all, cloneSprites)) made = c->nodeInstance();
        } else if (auto* sprite = dynamic_cast<eng::Sprite*>(child); sprite && cloneSprites) {
            eng::Sprite* s = eng::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(),
                                                            sprite->isTextureRectRotated());
            if (!s) s = eng::Sprite::create();
            s->setPosition(sprite->getPosition());
            s->setScaleX(sprite->getScaleX());
            s->setScaleY(sprite->getScaleY());
            s->setRotation(sprite->getRotation());
            s->setVisible(sprite->isVisible());
            s->setAnchorPoint(sprite->getAnchorPoint());
            s->setBlendFunc(sprite->getBlendFunc());
            made = s;
        }
        if (made) copy->addChild(made, child->getZOrder(), child->getTag());
    }
    return copy;
}
