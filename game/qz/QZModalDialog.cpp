#include "qz/QZModalDialog.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RGBAProtocol.h"
#include "kx/utils/KXUtils.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {
constexpr const char* kFadeKey = "QZModalDialog.maskFade";
constexpr float kFadeStep = 0.01f;
constexpr float kFadeSpeed = 300.0f; // opacity per second
} // namespace

QZModalDialog* QZModalDialog::create(KXBase* content) {
    auto* d = new QZModalDialog;
    return eng::finishCreate(d, d->initWithContent(content));
}

bool QZModalDialog::initWithContent(KXBase* content) {
    if (!KXLayer::init() || !content) return false;
    m_content = content;
    m_mask = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0});
    if (!m_mask) return false;
    addChild(m_mask, 0);
    addChild(content->nodeInstance(), 1);
    setClickAble(true);
    noClickMoveEffect();
    setSwallowsTouches(true);
    setTouchPriority(DIALOG_PRIORITY);
    content->setClickAble(true);
    content->setSwallowsTouches(true);
    content->setTouchPriority(CONTENT_PRIORITY);
    content->noClickMoveEffect();
    content->setEnabled(false, true);
    content->saveCurrentScale();
    setVisible(false);
    return true;
}

bool QZModalDialog::isShowing() const {
    return m_content && m_content->isEnabled();
}

bool QZModalDialog::contentWants(eng::Touch* touch) const {
    // Any enabled, visible, clickable or movable node of the content under the finger.
    std::function<bool(eng::Node*)> wants = [&](eng::Node* node) -> bool {
        for (eng::Node* child : node->getChildren())
            if (wants(child)) return true;
        KXBase* kx = KXBase::convertToKXBase(node);
        if (!kx || kx == m_content) return false;
        if (!kx->isEnabled() || !(kx->getClickAble() || kx->getMoveAble())) return false;
        if (!KXUtils::isVisibleInParent(node)) return false;
        return kx->containsTouchLocation(touch);
    };
    return wants(m_content->nodeInstance());
}

bool QZModalDialog::containsTouchLocation(eng::Touch* touch) {
    if (!isVisible() || !m_content) return false;
    if (contentWants(touch)) return false;
    m_touchInContent = m_content->containsTouchLocation(touch);
    return true;
}

void QZModalDialog::doEventClick(eng::Touch* touch) {
    if (m_touchInContent) return;
    KXLayer::doEventClick(touch);
}

void QZModalDialog::show(int type) {
    if (isVisible()) return;
    m_animationType = type;
    m_content->nodeInstance()->setVisible(false);
    m_content->setEnabled(true, true);
    setEnabled(true);
    setVisible(true);
    // The mask covers the window wherever the dialog itself sits.
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Vec2 a = convertToNodeSpace({0, 0});
    const eng::Vec2 b = convertToNodeSpace({win.width, win.height});
    m_mask->setPosition(std::min(a.x, b.x), std::min(a.y, b.y));
    m_mask->setContentSize({std::abs(b.x - a.x), std::abs(b.y - a.y)});
    fadeMask(true);
    doShowAnimation(type);
}

void QZModalDialog::doShowAnimation(int type) {
    eng::Node* node = m_content->nodeInstance();
    const float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    node->stopAllActions();
    node->setScale(sx * 0.5f, sy * 0.5f);
    if (type == kZoomBack) {
        node->setVisible(true);
        node->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, sx, sy)));
    } else if (type == kPopBounce) {
        node->setVisible(true);
        node->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
                                               eng::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f),
                                               eng::ScaleTo::create(0.1f, sx, sy)}));
    }
}

void QZModalDialog::close(bool remove) {
    if (!m_content || !m_content->isEnabled()) return;
    m_content->setEnabled(false, true);
    stopAllActions();
    if (remove)
        runAction(eng::Sequence::create({eng::DelayTime::create(0.6f), eng::Hide::create(),
                                         eng::DelayTime::create(0.1f), eng::RemoveSelf::create(true)}));
    else
        runAction(eng::Sequence::create({eng::DelayTime::create(0.6f), eng::Hide::create()}));
    fadeMask(false);
    doCloseAnimation(m_animationType);
}

void QZModalDialog::doCloseAnimation(int type) {
    eng::Node* node = m_content->nodeInstance();
    const float sx = m_content->getSavedScaleX(), sy = m_content->getSavedScaleY();
    node->stopAllActions();
    if (type == kZoomBack) {
        eng::FiniteTimeAction* scale = eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.5f));
        eng::FiniteTimeAction* step = scale;
        if (dynamic_cast<eng::RGBAProtocol*>(node))
            step = eng::Spawn::create({eng::FadeOut::create(0.5f), scale});
        node->runAction(eng::Sequence::create({step, eng::Hide::create()}));
    } else if (type == kPopBounce) {
        node->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                   eng::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f), eng::Hide::create()}));
    }
}

void QZModalDialog::onExit() {
    if (m_onExit) std::exchange(m_onExit, {})();
    KXLayer::onExit();
}

void QZModalDialog::stopFadeTimer() {
    if (isScheduled(kFadeKey)) unschedule(kFadeKey);
}

void QZModalDialog::fadeMask(bool in) {
    stopFadeTimer();
    schedule(
        [this, in](float dt) {
            const float step = kFadeSpeed * dt;
            float o = m_mask->getOpacity();
            o = in ? std::min<float>(MASK_OPACITY, o + step) : std::max(0.0f, o - step);
            m_mask->setOpacity(static_cast<uint8_t>(o + 0.5f));
            if ((in && o >= MASK_OPACITY) || (!in && o <= 0)) stopFadeTimer();
        },
        kFadeKey, kFadeStep);
}
