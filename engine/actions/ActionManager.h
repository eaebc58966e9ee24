// Runs the actions of every node, once per frame, before the game's per-frame updates.
//
// The manager retains each running action and its target. Actions of a paused target (a node off stage,
// or one paused explicitly) keep their progress and wait; pausing one target never pauses another, so a
// node's children keep animating. Adding and removing actions is safe at any time, including from an
// action's own callback; actions added during an update take their first step in the next update.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts `action` on `target` (retaining both). An action already running elsewhere is stopped there
    // first. `paused` applies only when the target has no running actions yet.
    void addAction(Action* action, Node* target, bool paused);
    // Stops the action and forgets it; no effect when it is not running.
    void removeAction(Action* action);
    // The first running action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // The first running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;
    std::size_t numberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // Steps every running action of every unpaused target by `dt` seconds.
    void update(float dt);

private:
    struct Entry;
    Entry* find(Node* target) const;
    void removeAt(Entry& e, std::size_t index);
    void dropIfEmpty(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<Node*, Entry*> m_byTarget;
    bool m_updating = false;
    bool m_dirty = false;
};

} // namespace eng
