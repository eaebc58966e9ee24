// Base of the actions that take time. A subclass overrides `update(t)` (t from 0 to 1) and
// `startWithTarget` (call the base first; a subclass may set a new duration there, before the interval
// begins, which is how a random delay draws its length again on every start).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
public:
    // Seconds; 0 makes the action apply its end state on its first step.
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    // The first step after a start applies t = 0 and ignores dt (the frame's time was spent before the
    // start); the following steps add their dt.
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since the start.
    float getElapsed() const { return static_cast<float>(m_elapsed); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    double m_elapsed = 0;
    bool m_firstTick = true;
};

} // namespace eng
