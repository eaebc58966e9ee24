// Sections: Sequence, Spawn, Repeat, RepeatForever.

#include "engine/actions/CompositeActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double TIME_EPSILON = 1e-6;

std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : actions)
        if (a) out.emplace_back(a);
    return out;
}

std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (auto& a : actions)
        out.push_back(a->clone());
    return out;
}
} // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence;
    s->m_actions = collect(actions);
    s->recompute();
    return finishCreate(s, true);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Sequence::recompute() {
    m_ends.resize(m_actions.size());
    double sum = 0;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        sum += m_actions[i]->getDuration();
        m_ends[i] = sum;
    }
    setDuration(static_cast<float>(sum));
}

void Sequence::startWithTarget(Node* target) {
    if (m_currentActive && m_current >= 0) m_actions[static_cast<std::size_t>(m_current)]->stop();
    ActionInterval::startWithTarget(target);
    recompute();
    m_current = -1;
    m_currentActive = false;
    m_currentApplied = false;
}

void Sequence::update(float t) {
    if (m_actions.empty() || !m_target) return;
    const int n = static_cast<int>(m_actions.size());
    const double time = t * static_cast<double>(m_duration);
    // The part whose span holds `time`; zero-length parts have no span and are only passed over (or
    // reached as the last part).
    int found = n - 1;
    for (int i = 0; i < n; ++i)
        if (time + TIME_EPSILON < m_ends[static_cast<std::size_t>(i)]) {
            found = i;
            break;
        }
    auto part = [this](int i) { return m_actions[static_cast<std::size_t>(i)].get(); };

    if (found > m_current) {
        // Finish the running part and run every part passed over, in order, so each one's end state
        // (and each call) happens exactly once.
        for (int i = std::max(m_current, 0); i < found; ++i) {
            if (i == m_current) {
                if (m_currentActive && !m_currentApplied) part(i)->update(1);
                if (m_currentActive) part(i)->stop();
            } else {
                part(i)->startWithTarget(m_target);
                part(i)->update(1);
                part(i)->stop();
            }
            if (!m_target) return; // a call removed the node and stopped this sequence
        }
        part(found)->startWithTarget(m_target);
        m_current = found;
        m_currentActive = true;
        m_currentApplied = false;
        recompute(); // the part may have drawn a new duration as it started
    } else if (found < m_current) {
        // Going back (an easing that swings): rewind the later part, then restart the earlier one.
        if (m_currentActive) {
            part(m_current)->update(0);
            part(m_current)->stop();
        }
        part(found)->startWithTarget(m_target);
        m_current = found;
        m_currentActive = true;
        m_currentApplied = false;
    }
    if (!m_currentActive || !m_target) return;
    FiniteTimeAction* current = part(found);
    const double length = current->getDuration();
    if (length <= 0) {
        if (m_currentApplied) return;
        m_currentApplied = true;
        current->update(1);
        return;
    }
    current->update(static_cast<float>((time - startOf(static_cast<std::size_t>(found))) / length));
}

void Sequence::stop() {
    if (m_currentActive && m_current >= 0) {
        m_currentActive = false;
        m_actions[static_cast<std::size_t>(m_current)]->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    return create(clones(m_actions));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        r.push_back((*it)->reverse());
    return create(r);
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn;
    s->m_actions = collect(actions);
    float longest = 0;
    for (auto& a : s->m_actions)
        longest = std::max(longest, a->getDuration());
    s->setDuration(longest);
    return finishCreate(s, true);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    float longest = 0;
    for (auto& a : m_actions) {
        a->startWithTarget(target);
        longest = std::max(longest, a->getDuration());
    }
    setDuration(longest);
    m_finished.assign(m_actions.size(), 0);
}

void Spawn::update(float t) {
    const double time = t * static_cast<double>(m_duration);
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        FiniteTimeAction* a = m_actions[i].get();
        const double length = a->getDuration();
        const double local = length > 0 ? time / length : 1.0;
        if (local + TIME_EPSILON >= 1) {
            if (m_finished[i]) continue; // shorter parts hold their end state; calls run once
            m_finished[i] = 1;
            a->update(1);
        } else {
            m_finished[i] = 0;
            a->update(static_cast<float>(local));
        }
    }
}

void Spawn::stop() {
    for (auto& a : m_actions)
        a->stop();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return create(clones(m_actions));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> r;
    for (auto& a : m_actions)
        r.push_back(a->reverse());
    return create(r);
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    ENG_CHECK_OR_RETURN_VALUE("actions", action, nullptr, "nothing to repeat (a create() that failed?)");
    auto* r = new Repeat;
    r->m_inner.reset(action);
    r->m_times = times;
    r->setDuration(action->getDuration() * static_cast<float>(times));
    return finishCreate(r, true);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerActive = false;
    if (m_times == 0) return;
    m_inner->startWithTarget(target);
    m_innerActive = true;
    setDuration(m_inner->getDuration() * static_cast<float>(m_times));
}

void Repeat::update(float t) {
    if (!m_innerActive || !m_target) return;
    const double length = m_inner->getDuration();
    const double runs = t * static_cast<double>(m_times); // how many runs fit in t
    while (m_completed < m_times && (length <= 0 || runs + TIME_EPSILON >= m_completed + 1.0)) {
        m_inner->update(1);
        m_inner->stop();
        ++m_completed;
        m_innerActive = false;
        if (!m_target) return; // a call inside removed the node
        if (m_completed < m_times) {
            m_inner->startWithTarget(m_target);
            m_innerActive = true;
        }
        if (length <= 0 && t < 1) break; // zero-length runs: one per update until the end
    }
    if (m_innerActive && length > 0) m_inner->update(static_cast<float>(runs - m_completed));
}

bool Repeat::isDone() const {
    return m_completed >= m_times || ActionInterval::isDone();
}

void Repeat::stop() {
    if (m_innerActive) {
        m_innerActive = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    return create(m_inner->reverse(), m_times);
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    ENG_CHECK_OR_RETURN_VALUE("actions", action, nullptr, "nothing to repeat (a create() that failed?)");
    auto* r = new RepeatForever;
    r->m_inner.reset(action);
    return finishCreate(r, true);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    m_inner->step(dt);
    if (!m_target || !m_inner->isDone()) return;
    // Carry the time past the end into the next run, so the loop does not drift.
    float over = 0;
    if (auto* interval = dynamic_cast<ActionInterval*>(m_inner.get()))
        over = std::max(0.0f, interval->getElapsed() - interval->getDuration());
    m_inner->startWithTarget(m_target);
    m_inner->step(0);
    if (over > 0 && m_target) m_inner->step(over);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    return create(m_inner->reverse());
}

} // namespace eng
