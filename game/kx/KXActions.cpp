#include "kx/KXActions.h"

#include "kx/KXBase.h"
#include "kx/utils/KXUtils.h"

namespace {
template <class T>
T* made(T* action) {
    return eng::finishCreate(action, true);
}
} // namespace

KXActionRemove* KXActionRemove::create() {
    return made(new KXActionRemove);
}
void KXActionRemove::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(true);
}
KXActionRemove* KXActionRemove::clone() const {
    return create();
}

KXActionShow* KXActionShow::create(eng::Node* node) {
    auto* a = new KXActionShow;
    a->m_node.reset(node);
    return made(a);
}
void KXActionShow::update(float) {
    if (m_node) m_node->setVisible(true);
}
KXActionShow* KXActionShow::clone() const {
    return create(m_node.get());
}

KXActionHide* KXActionHide::create(eng::Node* node) {
    auto* a = new KXActionHide;
    a->m_node.reset(node);
    return made(a);
}
void KXActionHide::update(float) {
    if (m_node) m_node->setVisible(false);
}
KXActionHide* KXActionHide::clone() const {
    return create(m_node.get());
}

KXActionSetZOrder* KXActionSetZOrder::create(int zOrder) {
    auto* a = new KXActionSetZOrder;
    a->m_zOrder = zOrder;
    return made(a);
}
void KXActionSetZOrder::update(float) {
    if (m_target) m_target->setZOrder(m_zOrder);
}
KXActionSetZOrder* KXActionSetZOrder::clone() const {
    return create(m_zOrder);
}

KXActionSetEnabled* KXActionSetEnabled::create(bool enabled, bool recursive) {
    auto* a = new KXActionSetEnabled;
    a->m_enabled = enabled;
    a->m_recursive = recursive;
    return made(a);
}
void KXActionSetEnabled::update(float) {
    // Plain engine nodes have no enabled state.
    if (KXBase* kx = KXBase::convertToKXBase(m_target)) kx->setEnabled(m_enabled, m_recursive);
}
KXActionSetEnabled* KXActionSetEnabled::clone() const {
    return create(m_enabled, m_recursive);
}

KXActionStopEffect* KXActionStopEffect::create(unsigned effectId) {
    auto* a = new KXActionStopEffect;
    a->m_effectId = effectId;
    return made(a);
}
void KXActionStopEffect::update(float) {
    KXUtils::stopEffect(m_effectId);
}
KXActionStopEffect* KXActionStopEffect::clone() const {
    return create(m_effectId);
}

KXActionSetUserTag* KXActionSetUserTag::create(float tag) {
    auto* a = new KXActionSetUserTag;
    a->m_tag = tag;
    return made(a);
}
void KXActionSetUserTag::update(float) {
    if (KXBase* kx = KXBase::convertToKXBase(m_target)) kx->setUserTag(m_tag);
}
KXActionSetUserTag* KXActionSetUserTag::clone() const {
    return create(m_tag);
}

KXActionDelayTimeRandom* KXActionDelayTimeRandom::create(float minimum, float maximum) {
    auto* a = new KXActionDelayTimeRandom;
    a->m_minimum = minimum;
    a->m_maximum = maximum;
    a->initWithDuration(a->drawDuration());
    return made(a);
}
float KXActionDelayTimeRandom::drawDuration() const {
    const int steps = static_cast<int>((m_maximum - m_minimum) * 10000);
    return m_minimum + static_cast<float>(KXUtils::randomInt(steps > 0 ? steps : 0)) / 10000.0f;
}
void KXActionDelayTimeRandom::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    setDuration(drawDuration());
}
void KXActionDelayTimeRandom::update(float) {}
KXActionDelayTimeRandom* KXActionDelayTimeRandom::clone() const {
    return create(m_minimum, m_maximum);
}
