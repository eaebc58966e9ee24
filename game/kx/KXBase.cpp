// Sections: [lifetime] [events] [touches] [second finger] [feedback] [selection] [registration]
// [save and restore] [actions] [types and copies]
#include "kx/KXBase.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "kx/KXActions.h"
#include "kx/KXSprite.h"
#include "kx/utils/KXUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

int KXBase::globalMovingTouchId = -1;
eng::Node* KXBase::s_toggleSelectedObj = nullptr;

namespace {
KXBase* s_toggleSelectedBase = nullptr; // the KXBase side of s_toggleSelectedObj, for the destructor

eng::Vec2 parentSpace(const eng::Node* node, const eng::Vec2& world) {
    if (const eng::Node* parent = node->getParent()) return parent->convertToNodeSpace(world);
    return world;
}

// Clamps the absolute value into [lo, hi] and keeps the sign (a mirrored node stays mirrored).
float clampKeepSign(float value, float lo, float hi) {
    float magnitude = std::clamp(std::fabs(value), lo, hi);
    return value < 0 ? -magnitude : magnitude;
}
} // namespace

// ---- [lifetime] -----------------------------------------------------------------------------------------

KXBase::KXBase() = default;

KXBase::~KXBase() {
    if (s_toggleSelectedBase == this) {
        s_toggleSelectedBase = nullptr;
        s_toggleSelectedObj = nullptr;
    }
}

// ---- [events] -------------------------------------------------------------------------------------------

void KXBase::fire(const VoidSlot& slot, void* data) {
    if (slot && m_callbackTarget) slot(m_callbackTarget, nodeInstance(), data);
}

void KXBase::doEventTouchAble(eng::Touch* touch) {
    fire(m_onTouchAble, touch);
}
void KXBase::doEventClick(eng::Touch* touch) {
    fire(m_onClick, touch);
}
void KXBase::doEventDblClick(eng::Touch* touch) {
    fire(m_onDblClick, touch);
}
bool KXBase::doEventBeforeMoving(eng::Touch* touch) {
    if (!m_onBeforeMoving || !m_callbackTarget) return true;
    return m_onBeforeMoving(m_callbackTarget, nodeInstance(), touch);
}
bool KXBase::doEventWillMoveTo(TouchEventInfo* event) {
    if (!m_onWillMoveTo || !m_callbackTarget) return true;
    return m_onWillMoveTo(m_callbackTarget, nodeInstance(), event);
}
void KXBase::doEventMoving(TouchEventInfo* event) {
    fire(m_onMoving, event);
}
void KXBase::doEventMoveEnded(TouchEventInfo* event) {
    fire(m_onMoveEnded, event);
}
void KXBase::doEventSelected() {
    if (m_onSelected && m_callbackTarget) m_onSelected(m_callbackTarget, nodeInstance());
}
void KXBase::doEventTouchEnded(TouchEventInfo* event) {
    fire(m_onTouchEnded, event);
}
void KXBase::doEventTouchCancelled(TouchEventInfo* event) {
    fire(m_onTouchCancelled, event);
}

void KXBase::registerTouchDelegates(eng::TargetedTouchDelegate* targeted,
                                    eng::StandardTouchDelegate* standard) {
    eng::TouchDispatcher* dispatcher = eng::Director::instance().touchDispatcher();
    if (targeted && (m_clickAble || m_moveAble || m_touchAble)) {
        dispatcher->addTargetedDelegate(targeted, m_touchPriority, m_swallowsTouches);
        m_touchDelegateRegistered = true;
    }
    if (standard && (m_scaleAble || m_rotateAble)) {
        dispatcher->addStandardDelegate(standard, m_touchPriority);
        m_touchDelegateRegistered = true;
    }
}

void KXBase::unregisterTouchDelegates(eng::TargetedTouchDelegate* targeted,
                                      eng::StandardTouchDelegate* standard) {
    eng::TouchDispatcher* dispatcher = eng::Director::instance().touchDispatcher();
    if (targeted) dispatcher->removeDelegate(targeted);
    if (standard) dispatcher->removeDelegate(standard);
    m_touchDelegateRegistered = false;
}

void KXBase::doOnEnter() {
    if (m_autoRegisterTouchDelegate) addTouchDelegate();
}

void KXBase::doOnExit() {
    if (m_autoRegisterTouchDelegate) resetVariable();
}

// ---- [touches] ------------------------------------------------------------------------------------------

bool KXBase::containsTouchLocation(eng::Touch* touch) {
    eng::Node* node = nodeInstance();
    const eng::Vec2 world = touch->getLocation();
    if (m_customizeTouchRectEnabled) {
        if (m_customizeTouchRectInNode)
            return m_customizeTouchRect.containsPoint(node->convertToNodeSpace(world));
        if (m_customizeTouchRectInParent && node->getParent())
            return m_customizeTouchRect.containsPoint(node->getParent()->convertToNodeSpace(world));
        return m_customizeTouchRect.containsPoint(world);
    }
    return getContentRectNotTransform().containsPoint(node->convertToNodeSpace(world));
}

bool KXBase::pressFeedbackWanted() const {
    const bool suffix = !m_selectedSpriteSuffix.empty();
    return (m_clickAble && (m_clickEffect || suffix)) || (m_moveAble && (m_moveEffect || suffix));
}

bool KXBase::touchBegan(eng::Touch* touch) {
    if (!m_moveAble && !m_clickAble) return false;
    if (!isEnabled()) return false;
    eng::Node* node = nodeInstance();
    if (!m_invisibleTouchAble && !KXUtils::isVisibleInParent(node)) return false;
    if (m_obeyGlobalMovingTouch && globalMovingTouchId != -1 && globalMovingTouchId != touch->getID())
        return false;
    if (m_touching || m_secondFingerSeen) return false;
    if (!containsTouchLocation(touch)) return false;

    m_ownTouchId = m_touchId = globalMovingTouchId = touch->getID();
    m_touching = true;
    const eng::Vec2 world = touch->getLocation();
    m_beginNodePosition = node->getPosition();
    m_beginTouchWorld = m_lastTouchWorld = m_directionAnchor = world;
    m_beginTouchLocal = m_lastTouchLocal = parentSpace(node, world);
    m_maxTouchDelta = {};
    m_beginTime = KXUtils::millisecond();
    m_prevPinchDistance = m_prevPinchAngle = 0;
    m_havePrevPinchAngle = false;
    m_firstMove = true;
    if (pressFeedbackWanted()) setEffect(true);
    m_maybeClick = true;
    doEventTouchAble(touch);
    return true;
}

void KXBase::newTouchEndedEvent(eng::Touch* touch, TouchEventInfo& e) {
    eng::Node* node = nodeInstance();
    const eng::Vec2 world = touch->getLocation();
    const eng::Vec2 local = parentSpace(node, world);
    m_maxTouchDelta.x = std::max(m_maxTouchDelta.x, std::fabs(world.x - m_beginTouchWorld.x));
    m_maxTouchDelta.y = std::max(m_maxTouchDelta.y, std::fabs(world.y - m_beginTouchWorld.y));
    const eng::Vec2 at = node->getParent() ? local : m_lastTouchLocal;
    e.x = at.x;
    e.y = at.y;
    e.dxLocal = local.x - m_beginTouchLocal.x;
    e.dyLocal = local.y - m_beginTouchLocal.y;
    e.dxWorld = world.x - m_beginTouchWorld.x;
    e.dyWorld = world.y - m_beginTouchWorld.y;
    e.maxDx = m_maxTouchDelta.x;
    e.maxDy = m_maxTouchDelta.y;
    e.stepDx = world.x - m_lastTouchWorld.x;
    e.stepDy = world.y - m_lastTouchWorld.y;
    e.dirDx = world.x - m_directionAnchor.x;
    e.dirDy = world.y - m_directionAnchor.y;
    e.elapsed = KXUtils::millisecond() - m_beginTime;
    e.touch = touch;
}

void KXBase::touchMoved(eng::Touch* touch) {
    eng::Node* node = nodeInstance();
    // Callbacks may remove the node from its parent; it must outlive this call.
    eng::RefPtr<eng::Node> keep(node);
    const eng::Vec2 world = touch->getLocation();
    const eng::Vec2 local = parentSpace(node, world);
    auto remember = [&] {
        m_lastTouchLocal = local;
        m_lastTouchWorld = world;
    };
    if (m_multiTouching) {
        remember();
        return;
    }
    m_maybeClick = !m_secondFingerSeen && std::fabs(world.x - m_beginTouchWorld.x) < CLICK_ZONE &&
                   std::fabs(world.y - m_beginTouchWorld.y) < CLICK_ZONE;
    if (!doEventBeforeMoving(touch)) {
        remember();
        return;
    }
    if (m_moveAble) {
        TouchEventInfo event;
        newTouchEndedEvent(touch, event);
        const bool wasUp = m_movingUp, wasRight = m_movingRight;
        const float dy = world.y - m_lastTouchWorld.y, dx = world.x - m_lastTouchWorld.x;
        if (dy > 20) m_movingUp = true;
        if (dy < -20) m_movingUp = false;
        if (dx > 20) m_movingRight = true;
        if (dx < -20) m_movingRight = false;
        if (!m_firstMove && (wasUp != m_movingUp || wasRight != m_movingRight))
            m_directionAnchor = m_lastTouchWorld;
        m_firstMove = false;
        if (m_moveAbleX || m_moveAbleY) {
            eng::Vec2 pos = m_relativeMove ? node->getPosition() : m_beginNodePosition;
            const eng::Vec2 delta = m_relativeMove ? local - m_lastTouchLocal : local - m_beginTouchLocal;
            if (m_moveAbleX) pos.x += delta.x;
            if (m_moveAbleY) pos.y += delta.y;
            const eng::Rect& r = m_customizeMoveAbleRect;
            if (r.size.width != 0 || r.size.height != 0) {
                pos.x = std::clamp(pos.x, r.getMinX(), r.getMaxX());
                pos.y = std::clamp(pos.y, r.getMinY(), r.getMaxY());
            }
            event.x = pos.x;
            event.y = pos.y;
            if (!doEventWillMoveTo(&event)) {
                remember();
                return;
            }
            node->setPosition(eng::Vec2{event.x, event.y});
        } else {
            event.x = local.x;
            event.y = local.y;
        }
        doEventMoving(&event);
    }
    if (m_clickAble && !m_maybeClick && !m_moveAble && (m_clickEffect || !m_selectedSpriteSuffix.empty()))
        setEffect(m_isSelected);
    remember();
}

void KXBase::finishTouch(eng::Touch* touch) {
    eng::Node* node = nodeInstance();
    // A click handler may remove this node (a bubble that pops, a replaced picture): hold it until the end
    // sequence is over, and fire nothing more once it has left the stage.
    eng::RefPtr<eng::Node> keep(node);
    const bool wasRunning = node->isRunning();
    if (pressFeedbackWanted()) setEffect(m_isSelected);
    if (m_clickAble && m_maybeClick && !m_secondFingerSeen && isEnabled()) {
        if (m_toggleSelect) setIsSelected(!m_isSelected);
        const int64_t now = KXUtils::millisecond();
        if (now - m_lastClickTime > m_doubleClickInterval || !m_onDblClick)
            doEventClick(touch);
        else
            doEventDblClick(touch);
        m_lastClickTime = now;
    }
    // Taken off the stage by a callback: its exit step has forgotten the touch; report nothing more.
    const bool left = wasRunning && !node->isRunning();
    TouchEventInfo event;
    newTouchEndedEvent(touch, event);
    if (!left && m_moveAble && (!m_maybeClick || !m_clickAble)) {
        if (m_toggleSelect) setIsSelected(true);
        doEventMoveEnded(&event);
    }
    if (m_ownTouchId == globalMovingTouchId) globalMovingTouchId = -1;
    m_ownTouchId = -1;
    m_touching = false;
    m_secondFingerSeen = false;
    if (!left && !(wasRunning && !node->isRunning())) doEventTouchEnded(&event);
}

void KXBase::touchEnded(eng::Touch* touch) {
    finishTouch(touch);
}

void KXBase::touchCancelled(eng::Touch* touch) {
    eng::RefPtr<eng::Node> keep(nodeInstance());
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "touchCancelled", "touch cancelled",
             touch->getID());
    const bool wasRunning = nodeInstance()->isRunning();
    TouchEventInfo event;
    newTouchEndedEvent(touch, event);
    doEventTouchCancelled(&event);
    if (wasRunning && !nodeInstance()->isRunning()) {
        // The cancel handler took the node off the stage; its exit step has already forgotten the touch.
        if (m_ownTouchId == globalMovingTouchId) globalMovingTouchId = -1;
        m_ownTouchId = -1;
        m_touching = m_secondFingerSeen = false;
        return;
    }
    finishTouch(touch);
}

// ---- [second finger] ------------------------------------------------------------------------------------

std::optional<double> KXBase::pinchAngle(double dx, double dy) {
    if (dx == 0 && dy == 0) return std::nullopt;
    double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return a;
}

void KXBase::touchesBegan(const eng::TouchSet& touches) {
    if (!m_touching || !(m_scaleAble || m_rotateAble)) return;
    for (eng::Touch* t : touches)
        if (t->getID() != m_touchId) {
            m_multiTouching = m_secondFingerSeen = true;
            m_maybeClick = false;
            return;
        }
}

void KXBase::touchesMoved(const eng::TouchSet& touches) {
    if (!m_touching || !m_multiTouching) return;
    eng::Touch* second = nullptr;
    for (eng::Touch* t : touches)
        if (t->getID() != m_touchId) {
            second = t;
            break;
        }
    if (!second) return;
    eng::Node* node = nodeInstance();
    const eng::Vec2 p = second->getLocation();
    const double dx = p.x - m_lastTouchWorld.x, dy = p.y - m_lastTouchWorld.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Both fingers on one point give no direction; wait for them to part.
    if (distance == 0) return;
    if (m_prevPinchDistance != 0) {
        if (m_scaleAble) {
            const double width = eng::Director::instance().getWinSize().width;
            const float factor = static_cast<float>(1 + 2 * (distance - m_prevPinchDistance) / width);
            const float sx = clampKeepSign(node->getScaleX() * factor, m_minScale, m_maxScale);
            if (node->getScaleX() == node->getScaleY())
                node->setScale(sx);
            else
                node->setScale(sx, clampKeepSign(node->getScaleY() * factor, m_minScale, m_maxScale));
        }
        if (m_rotateAble) {
            const double a = *pinchAngle(dx, dy);
            if (m_havePrevPinchAngle) {
                double r = node->getRotation() - (a - m_prevPinchAngle);
                if (r > 360) r -= 360;
                if (r < 0) r += 360;
                node->setRotation(static_cast<float>(r));
            }
            m_prevPinchAngle = a;
            m_havePrevPinchAngle = true;
        }
    }
    m_prevPinchDistance = distance;
}

void KXBase::touchesEnded(const eng::TouchSet&) {
    m_multiTouching = false;
    m_prevPinchDistance = m_prevPinchAngle = 0;
    m_havePrevPinchAngle = false;
}

void KXBase::touchesCancelled(const eng::TouchSet&) {
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "touchesCancelled", "touches cancelled");
    resetVariable();
}

void KXBase::resetVariable() {
    if (m_ownTouchId != -1 && m_ownTouchId == globalMovingTouchId) globalMovingTouchId = -1;
    m_ownTouchId = -1;
    m_touching = false;
    m_secondFingerSeen = false;
    m_multiTouching = false;
    m_prevPinchDistance = m_prevPinchAngle = 0;
    m_havePrevPinchAngle = false;
}

// ---- [feedback] -----------------------------------------------------------------------------------------

void KXBase::setEffect(bool pressed) {
    if (!m_selectedSpriteSuffix.empty()) {
        if (pressed)
            loadSpriteTextureAddSuffix(m_selectedSpriteSuffix, m_selectedFileName, m_selectedSuffixFlag);
        else
            loadSpriteTextureRemoveSuffix(m_selectedSpriteSuffix, m_selectedSuffixFlag);
    }
    if (m_showSelectedFrame) showSelectedFrame(pressed);
    if (m_colorEffect) setColor2(pressed ? m_effectColor : eng::Color3B::white());
    if (m_opacityEffect) setOpacity2(pressed ? m_effectOpacity : 255);
}

void KXBase::noClickMoveEffect() {
    m_moveEffect = m_clickEffect = m_colorEffect = m_opacityEffect = false;
    m_effectColor = eng::Color3B::white();
    m_effectOpacity = 255;
}

void KXBase::defaultClickMoveEffect() {
    m_moveEffect = m_clickEffect = m_colorEffect = m_opacityEffect = true;
    m_effectColor = DEFAULT_EFFECT_COLOR;
    m_effectOpacity = 180;
}

void KXBase::setSelectedSpriteSuffix(const std::string& suffix, const std::string& file, bool flag) {
    m_selectedSpriteSuffix = suffix;
    m_selectedFileName = file;
    m_selectedSuffixFlag = flag;
}

void KXBase::setDisabledSpriteSuffix(const std::string& suffix, const std::string& file) {
    m_disabledSpriteSuffix = suffix;
    m_disabledFileName = file;
}

void KXBase::setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace) {
    m_customizeTouchRect = rect;
    m_customizeTouchRectInNode = inNodeSpace;
    m_customizeTouchRectInParent = false;
    m_customizeTouchRectEnabled = true;
}

void KXBase::setCustomizeTouchRectInParent(const eng::Rect& rect) {
    setCustomizeTouchRect(rect, false);
    m_customizeTouchRectInParent = true;
}

void KXBase::showSelectedFrame(bool show) {
    eng::Node* node = nodeInstance();
    if (!m_selectedFrame[0]) {
        for (int i = 0; i < 4; ++i) {
            KXSprite* corner = KXSprite::create(SELECTED_FRAME_FILE);
            if (!corner) return; // the picture is missing: no frame
            corner->setFlipX(i == 1 || i == 2);
            corner->setFlipY(i == 2 || i == 3);
            corner->setAutoRegisterTouchDelegate(false, false);
            m_selectedFrame[i].reset(corner);
        }
    }
    for (auto& corner : m_selectedFrame) {
        if (corner->getParent() != node) {
            if (corner->getParent()) corner->removeFromParent();
            node->addChild(corner.get());
        }
        corner->setVisible(show);
    }
    resetSelectedFramePos();
}

void KXBase::resetSelectedFramePos() {
    if (!m_selectedFrame[0]) return;
    const eng::Rect r = getContentRectNotTransform();
    const eng::Vec2 corners[4] = {{r.getMinX(), r.getMaxY()},
                                  {r.getMaxX(), r.getMaxY()},
                                  {r.getMaxX(), r.getMinY()},
                                  {r.getMinX(), r.getMinY()}};
    for (int i = 0; i < 4; ++i)
        m_selectedFrame[i]->setPosition(corners[i]);
}

// ---- [selection] ----------------------------------------------------------------------------------------

void KXBase::setIsSelected(bool selected) {
    m_isSelected = selected;
    setEffect(selected);
    if (selected && m_toggleSelect && m_singleSelect) {
        if (s_toggleSelectedBase && s_toggleSelectedBase != this) {
            KXBase* previous = s_toggleSelectedBase;
            s_toggleSelectedBase = nullptr;
            previous->setIsSelected(false);
        }
        s_toggleSelectedBase = this;
        s_toggleSelectedObj = nodeInstance();
    }
    doEventSelected();
}

// ---- [registration] -------------------------------------------------------------------------------------

template <class F>
void KXBase::forEachKXChild(F&& fn) {
    // A copy: the operation may change the children of the nodes it visits.
    std::vector<eng::RefPtr<eng::Node>> children;
    for (eng::Node* child : nodeInstance()->getChildren())
        children.emplace_back(child);
    for (auto& child : children) {
        if (!child) break;
        if (KXBase* kx = convertToKXBase(child.get())) fn(kx);
    }
}

void KXBase::setEnabled(bool enabled, bool recursive) {
    m_enabled = enabled;
    if (recursive) forEachKXChild([enabled](KXBase* kx) { kx->setEnabled(enabled, true); });
}

void KXBase::setNewTouchPriority(int priority) {
    m_touchPriority = priority;
    if (m_touchDelegateRegistered) {
        removeTouchDelegate();
        addTouchDelegate();
    }
}

void KXBase::setAutoRegisterTouchDelegate(bool value, bool recursive) {
    m_autoRegisterTouchDelegate = value;
    if (recursive) forEachKXChild([value](KXBase* kx) { kx->setAutoRegisterTouchDelegate(value, true); });
}

void KXBase::saveCurrentEnabled(bool recursive) {
    m_savedEnabled = isEnabled();
    if (recursive) forEachKXChild([](KXBase* kx) { kx->saveCurrentEnabled(true); });
}

void KXBase::restoreSavedEnabled(bool recursive) {
    setEnabled(m_savedEnabled, false);
    if (recursive) forEachKXChild([](KXBase* kx) { kx->restoreSavedEnabled(true); });
}

// ---- [save and restore] ---------------------------------------------------------------------------------

void KXBase::saveCurrentPosition() {
    m_savedPosition = nodeInstance()->getPosition();
}

void KXBase::restoreSavedPosition(float duration) {
    if (duration > 0)
        nodeInstance()->runAction(eng::MoveTo::create(duration, m_savedPosition));
    else
        nodeInstance()->setPosition(m_savedPosition);
}

void KXBase::saveCurrentScale() {
    m_savedScaleX = nodeInstance()->getScaleX();
    m_savedScaleY = nodeInstance()->getScaleY();
}

void KXBase::restoreSavedScale(float duration) {
    if (duration > 0)
        nodeInstance()->runAction(eng::ScaleTo::create(duration, m_savedScaleX, m_savedScaleY));
    else
        nodeInstance()->setScale(m_savedScaleX, m_savedScaleY);
}

void KXBase::saveCurrentZOrder() {
    m_savedZOrder = nodeInstance()->getZOrder();
}

void KXBase::restoreSavedZOrder() {
    nodeInstance()->setZOrder(m_savedZOrder);
}

void KXBase::saveCurrentRotate() {
    m_savedRotate = nodeInstance()->getRotation();
}

void KXBase::restoreSavedRotate(float duration) {
    if (duration > 0)
        nodeInstance()->runAction(eng::RotateTo::create(duration, m_savedRotate));
    else
        nodeInstance()->setRotation(m_savedRotate);
}

// ---- [actions] ------------------------------------------------------------------------------------------

void KXBase::runActionRotateForever(float secondsPerTurn) {
    nodeInstance()->runAction(eng::RepeatForever::create(eng::RotateBy::create(secondsPerTurn, 360)));
}

void KXBase::runActionScaleTo(float duration, float scale) {
    nodeInstance()->runAction(eng::ScaleTo::create(duration, scale));
}

void KXBase::runActionScaleTo(float duration, float scaleX, float scaleY) {
    nodeInstance()->runAction(eng::ScaleTo::create(duration, scaleX, scaleY));
}

void KXBase::runActionMoveTo(float duration, const eng::Vec2& position, float delay) {
    eng::Node* node = nodeInstance();
    if (delay > 0)
        node->runAction(
            eng::Sequence::create({eng::DelayTime::create(delay), eng::MoveTo::create(duration, position)}));
    else
        node->runAction(eng::MoveTo::create(duration, position));
}

void KXBase::runActionMoveIn(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* node = nodeInstance();
    const eng::Vec2 start = node->getPosition();
    node->setPosition(start + offset);
    node->setVisible(false);
    node->runAction(eng::Sequence::create({delay > 0 ? eng::DelayTime::create(delay) : nullptr,
                                           eng::Show::create(), eng::MoveTo::create(duration, start)}));
}

void KXBase::runActionMoveOut(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* node = nodeInstance();
    const eng::Vec2 start = node->getPosition();
    node->runAction(eng::Sequence::create({delay > 0 ? eng::DelayTime::create(delay) : nullptr,
                                           eng::MoveTo::create(duration, start + offset), eng::Hide::create(),
                                           eng::Place::create(start)}));
}

void KXBase::runActionDelayRemove(float delay) {
    nodeInstance()->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), KXActionRemove::create()}));
}

// ---- [types and copies] ---------------------------------------------------------------------------------

int KXBase::nodeKXInstanceType(const eng::Node* node) {
    if (const KXBase* kx = dynamic_cast<const KXBase*>(node)) return kx->getKXInstanceType();
    return -1;
}

KXBase* KXBase::convertToKXBase(eng::Node* node) {
    KXBase* kx = dynamic_cast<KXBase*>(node);
    return kx && kx->getKXInstanceType() > 0 ? kx : nullptr;
}

void KXBase::copyProperties(KXBase* from, KXBase* to, bool all) {
    if (!from || !to) return;
    eng::Node* src = from->nodeInstance();
    eng::Node* dst = to->nodeInstance();
    dst->setScaleX(src->getScaleX());
    dst->setScaleY(src->getScaleY());
    dst->setRotation(src->getRotation());
    dst->setAnchorPoint(src->getAnchorPoint());
    dst->setPosition(src->getPosition());
    dst->setVisible(src->isVisible());
    if (from->m_customizeTouchRectEnabled) {
        to->setCustomizeTouchRect(from->m_customizeTouchRect, from->m_customizeTouchRectInNode);
        to->m_customizeTouchRectInParent = from->m_customizeTouchRectInParent;
    }
    to->m_toggleSelect = from->m_toggleSelect;
    to->m_singleSelect = from->m_singleSelect;
    to->m_showSelectedFrame = from->m_showSelectedFrame;
    to->setSelectedSpriteSuffix(from->m_selectedSpriteSuffix, from->m_selectedFileName,
                                from->m_selectedSuffixFlag);
    to->setIsSelected(from->m_isSelected);
    to->m_enabled = from->m_enabled;
    to->m_userData2 = from->m_userData2;
    to->m_invisibleTouchAble = from->m_invisibleTouchAble;
    to->m_relativeMove = from->m_relativeMove;
    to->m_userTag = from->m_userTag;
    if (!all) return;
    to->m_callbackTarget = from->m_callbackTarget;
    to->m_onTouchAble = from->m_onTouchAble;
    to->m_onClick = from->m_onClick;
    to->m_onDblClick = from->m_onDblClick;
    to->m_onMoveEnded = from->m_onMoveEnded;
    to->m_onTouchEnded = from->m_onTouchEnded;
    to->m_onMoving = from->m_onMoving;
    to->m_onBeforeMoving = from->m_onBeforeMoving;
    to->m_onWillMoveTo = from->m_onWillMoveTo;
    to->m_onSelected = from->m_onSelected;
    to->m_moveAble = from->m_moveAble;
    to->m_moveAbleX = from->m_moveAbleX;
    to->m_moveAbleY = from->m_moveAbleY;
    to->m_clickAble = from->m_clickAble;
    to->m_touchPriority = from->m_touchPriority;
    to->m_swallowsTouches = from->m_swallowsTouches;
    to->m_moveEffect = from->m_moveEffect;
    to->m_clickEffect = from->m_clickEffect;
    to->m_effectColor = from->m_effectColor;
    to->m_effectOpacity = from->m_effectOpacity;
    to->m_colorEffect = from->m_colorEffect;
    to->m_opacityEffect = from->m_opacityEffect;
    to->m_scaleAble = from->m_scaleAble;
    to->m_minScale = from->m_minScale;
    to->m_maxScale = from->m_maxScale;
    to->m_rotateAble = from->m_rotateAble;
}
