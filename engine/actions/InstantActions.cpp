#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() {
    return finishCreate(new Show, true);
}
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return finishCreate(new Hide, true);
}
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return finishCreate(new ToggleVisibility, true);
}
void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place;
    a->m_position = position;
    return finishCreate(a, true);
}
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}
Place* Place::clone() const {
    return create(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf;
    a->m_cleanup = cleanup;
    return finishCreate(a, true);
}
void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc;
    a->m_fn = std::move(fn);
    return finishCreate(a, true);
}
void CallFunc::update(float) {
    // A copy: the call may stop this action and release it, function and all.
    RefPtr<Action> keep(this);
    if (auto fn = m_fn) fn();
}
CallFunc* CallFunc::clone() const {
    return create(m_fn);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN;
    a->m_fn = std::move(fn);
    return finishCreate(a, true);
}
void CallFuncN::update(float) {
    RefPtr<Action> keep(this);
    RefPtr<Node> target(m_target);
    if (auto fn = m_fn) fn(target.get());
}
CallFuncN* CallFuncN::clone() const {
    return create(m_fn);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    auto* a = new CallFuncND;
    a->m_fn = std::move(fn);
    a->m_data = data;
    return finishCreate(a, true);
}
void CallFuncND::update(float) {
    RefPtr<Action> keep(this);
    RefPtr<Node> target(m_target);
    if (auto fn = m_fn) fn(target.get(), m_data);
}
CallFuncND* CallFuncND::clone() const {
    return create(m_fn, m_data);
}

} // namespace eng
