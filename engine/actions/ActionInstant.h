// Base of the actions that happen at once: the first step calls `update(1)` and the action is done.
// Subclasses override `update` (and `clone`).
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;
};

} // namespace eng
