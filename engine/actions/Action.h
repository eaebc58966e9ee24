// Actions: timed changes of a node (move, scale, fade...), run by the action manager.
//
// An action is started on one target at a time and can be started again after it finished or was
// stopped: `startWithTarget` resets all progress, so layouts can run the same action objects on every
// play. `clone()` makes a fresh copy with the same parameters. Game code subclasses ActionInstant or
// ActionInterval (see those headers) and overrides `startWithTarget`, `update` and `clone`.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A new autoreleased action with the same parameters, not started.
    virtual Action* clone() const = 0;
    // A new autoreleased action that undoes this one; actions without a natural reverse return a clone.
    virtual Action* reverse() const;

    // Resets progress and binds the action to `target`; called by the action manager (and containers).
    virtual void startWithTarget(Node* target);
    // Unbinds from the target; called when the action finishes or is removed.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by `dt` seconds (the action manager calls this once per frame).
    virtual void step(float dt);
    // Applies progress `t`, 0 at the start and 1 at the end (easings may go slightly outside 0..1).
    virtual void update(float t);

    // The node being changed; null when the action is not running.
    Node* getTarget() const { return m_target; }
    // The node the action was last started on (kept after stop, so the manager can find it).
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // Seconds; negative values count as 0.
    void setDuration(float seconds) { m_duration = seconds > 0 ? seconds : 0; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    float m_duration = 0;
};

} // namespace eng
