#include "kx/widgets/KXWheelLayer.h"

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KXWheelItem* KXWheelItem::create(KXLayer* layer, KXBase* content) {
    if (!layer || !content) return nullptr;
    auto* item = new KXWheelItem;
    item->m_layer.reset(layer);
    item->m_content = content;
    item->m_contentNode.reset(content->nodeInstance());
    return eng::finishCreate(item, true);
}

KXWheelLayer* KXWheelLayer::create() {
    auto* w = new KXWheelLayer;
    return eng::finishCreate(w, w->init());
}

bool KXWheelLayer::init() {
    if (!KXLayer::init()) return false;
    m_items.reset(eng::Array::create());
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setMoveAble(true);
    noClickMoveEffect();
    return true;
}

void KXWheelLayer::initWithItems(eng::Array* items, float angleStep, uint8_t pressedOpacity,
                                 const eng::Color3B& pressedColor, float selectedOffset) {
    for (std::size_t i = 0; i < m_items->count(); ++i)
        if (auto* old = m_items->at<KXWheelItem>(i)) old->getLayer()->removeFromParentAndCleanup(true);
    m_items.reset(items ? items->clone() : eng::Array::create());
    m_angleStep = angleStep;
    m_selectedOffset = selectedOffset;
    m_selectedItem = m_prevSelectedItem = -1;
    const eng::Vec2 centre{getContentSize().width / 2, getContentSize().height / 2};
    for (std::size_t i = 0; i < m_items->count(); ++i) {
        auto* item = m_items->at<KXWheelItem>(i);
        if (!item) continue;
        KXLayer* layer = item->getLayer();
        KXBase* content = item->getContent();
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint({0.5f, 0.5f});
        layer->setPosition(centre);
        layer->setRotation(-90 + static_cast<float>(i) * angleStep);
        layer->setTag(static_cast<int>(i));
        content->nodeInstance()->setTag(static_cast<int>(i));
        content->setEffectOpacity(pressedOpacity);
        content->setEffectColor(pressedColor);
        content->saveCurrentPosition();
        content->setOnClick(this, &KXWheelLayer::onItemClick);
        if (!layer->getParent()) addChild(layer);
    }
    m_totalSpan = m_items->empty() ? 0 : static_cast<float>(m_items->count() - 1) * angleStep;
    m_currentRotate = 0;
    resetItemsVisible(0);
}

KXWheelItem* KXWheelLayer::getItem(int index) const {
    return index < 0 ? nullptr : m_items->at<KXWheelItem>(static_cast<std::size_t>(index));
}

float KXWheelLayer::normalRotate(float angle) {
    return std::fmod(angle, 360.0f);
}

float KXWheelLayer::getWheelLayerPointDegree(const eng::Vec2& point) const {
    const eng::Vec2 d = point - getPosition();
    return 360.0f - static_cast<float>(std::atan2(d.y, d.x) * 180.0 / std::numbers::pi);
}

void KXWheelLayer::resetItemsVisible(float r) {
    for (int i = 0; i < getItemCount(); ++i) {
        KXWheelItem* item = getItem(i);
        const float a = item->getLayer()->getRotation();
        const bool visible = a >= -r - 270 && a <= -r + 90;
        item->getLayer()->setVisible(visible);
        item->getContent()->nodeInstance()->setVisible(visible);
    }
}

void KXWheelLayer::rotateTo(float angle, bool animated, float duration) {
    stopAllActions();
    if (animated && duration > 0)
        runAction(eng::EaseSineOut::create(eng::RotateTo::create(duration, normalRotate(angle))));
    else
        setRotation(normalRotate(angle));
    m_currentRotate = angle;
    resetItemsVisible(angle);
}

void KXWheelLayer::doEventTouchAble(eng::Touch* touch) {
    stopAllActions();
    m_startRotate = m_currentRotate;
    const eng::Vec2 local =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    m_startTouchAngle = getWheelLayerPointDegree(local);
    KXLayer::doEventTouchAble(touch);
}

bool KXWheelLayer::doEventWillMoveTo(TouchEventInfo* event) {
    // The drag turns the wheel instead of moving it.
    if (event->touch) {
        const eng::Vec2 at = getParent() ? getParent()->convertToNodeSpace(event->touch->getLocation())
                                         : event->touch->getLocation();
        m_currentRotate = getWheelLayerPointDegree(at) - m_startTouchAngle + m_startRotate;
        setRotation(normalRotate(m_currentRotate));
        resetItemsVisible(m_currentRotate);
    }
    KXLayer::doEventWillMoveTo(event);
    return false;
}

void KXWheelLayer::doEventMoveEnded(TouchEventInfo* event) {
    KXLayer::doEventMoveEnded(event);
    float target = m_currentRotate;
    float seconds = 0.2f;
    if (event->elapsed > 0 && event->elapsed < 300 && std::fabs(event->dxLocal) > 30) {
        target = m_currentRotate + event->dxLocal / static_cast<float>(event->elapsed) * 20;
        seconds = 0.3f;
    }
    rotateTo(std::clamp(target, -m_totalSpan, 0.0f), true, seconds);
}

void KXWheelLayer::setSelectedItem(int index) {
    if (KXWheelItem* old = getItem(m_selectedItem)) {
        eng::Node* n = old->getContent()->nodeInstance();
        n->stopActionByTag(PICK_ACTION_TAG);
        eng::Action* back = eng::MoveTo::create(0.2f, old->getContent()->getSavedPosition());
        back->setTag(PICK_ACTION_TAG);
        n->runAction(back);
    }
    m_prevSelectedItem = m_selectedItem;
    m_selectedItem = -1;
    KXWheelItem* item = getItem(index);
    if (!item) return;
    m_selectedItem = index;
    eng::Node* n = item->getContent()->nodeInstance();
    n->stopActionByTag(PICK_ACTION_TAG);
    eng::Action* out =
        eng::MoveTo::create(0.3f, item->getContent()->getSavedPosition() + eng::Vec2{m_selectedOffset, 0});
    out->setTag(PICK_ACTION_TAG);
    n->runAction(out);
    rotateTo(-90 - item->getLayer()->getRotation(), true, 0.3f);
}

void KXWheelLayer::onItemClick(eng::Node* node, void* touch) {
    if (!node) return;
    eng::RefPtr<eng::Node> keep(node);
    setSelectedItem(node->getTag());
    if (m_onItemClick && m_callbackTarget) m_onItemClick(m_callbackTarget, node, touch);
}
