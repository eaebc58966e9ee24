#include "engine/actions/Action.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

namespace {
// Fixed steps of 1/60 s do not sum to round numbers in binary; a 1 s action ends after 60 steps.
constexpr double TIME_EPSILON = 1e-6;
} // namespace

Action* Action::reverse() const {
    ENG_LOG_DEBUG("Action", "this action has no reverse; running a copy instead");
    return clone();
}

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    ENG_LOG_DEBUG("Action", "this action has no reverse; running a copy instead");
    return clone();
}

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    float t = 1;
    if (m_duration > 0 && m_elapsed + TIME_EPSILON < m_duration)
        t = std::clamp(static_cast<float>(m_elapsed / m_duration), 0.0f, 1.0f);
    update(t);
}

bool ActionInterval::isDone() const {
    return m_elapsed + TIME_EPSILON >= m_duration;
}

ActionInterval* ActionInterval::reverse() const {
    ENG_LOG_DEBUG("Action", "this action has no reverse; running a copy instead");
    return clone();
}

void ActionInstant::step(float) {
    update(1);
}

ActionInstant* ActionInstant::reverse() const {
    return clone();
}

} // namespace eng
