#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

struct ActionManager::Entry {
    Node* key = nullptr;
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions; // null slots are removed after the update
    bool paused = false;
    bool dead = false;

    std::size_t live() const {
        return std::count_if(actions.begin(), actions.end(), [](auto& a) { return bool(a); });
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    m_updating = false;
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENG_CHECK_OR_RETURN("actions", action, "no action given (a create() that failed?)");
    ENG_CHECK_OR_RETURN("actions", target, "an action without a target node");
    RefPtr<Action> keep(action);
    if (action->getTarget()) removeAction(action); // one target at a time
    Entry* e = find(target);
    if (!e) {
        auto entry = std::make_unique<Entry>();
        entry->key = target;
        entry->target.reset(target);
        entry->paused = paused;
        e = entry.get();
        m_entries.push_back(std::move(entry));
        m_byTarget[target] = e;
    }
    e->actions.push_back(keep);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& e, std::size_t index) {
    RefPtr<Action> action = std::move(e.actions[index]); // keeps it alive while it stops
    if (m_updating)
        m_dirty = true; // the slot stays (null) so indexes of the running update stay valid
    else
        e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (action && action->getTarget()) action->stop();
    dropIfEmpty(e);
}

void ActionManager::dropIfEmpty(Entry& e) {
    if (e.dead || e.live() > 0) return;
    e.dead = true;
    m_byTarget.erase(e.key);
    m_dirty = true;
    if (!m_updating) compact();
}

void ActionManager::compact() {
    if (!m_dirty || m_updating) return; // a running update walks these lists by index
    m_dirty = false;
    // Dropping the last reference to a target can delete it, and its destructor may call back here.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : m_entries) {
        if (e->dead)
            dead.push_back(std::move(e));
        else
            std::erase_if(e->actions, [](auto& a) { return !a; });
    }
    std::erase_if(m_entries, [](auto& e) { return !e; });
    dead.clear();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i].get() == action) return removeAt(*e, i);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) return removeAt(*e, i);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    RefPtr<Node> keep(target);
    // Take the actions out first (leaving null slots for a running update), then stop them: a stop
    // may call back into the manager.
    std::vector<RefPtr<Action>> taken;
    for (auto& a : e->actions)
        if (a) taken.push_back(std::move(a));
    m_dirty = true;
    dropIfEmpty(*e);
    if (!m_updating) compact();
    for (auto& a : taken)
        if (a->getTarget() == target) a->stop();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : m_entries)
        if (!e->dead) targets.push_back(e->key);
    for (Node* t : targets)
        removeAllActionsFromTarget(t);
    compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (Entry* e = find(target))
        for (auto& a : e->actions)
            if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Entry* e = find(target);
    return e ? e->live() : 0;
}

std::size_t ActionManager::numberOfRunningActions() const {
    std::size_t n = 0;
    for (auto& e : m_entries)
        if (!e->dead) n += e->live();
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (m_updating) return;
    m_updating = true;
    for (std::size_t i = 0, n = m_entries.size(); i < n; ++i) {
        Entry* e = m_entries[i].get();
        for (std::size_t j = 0, k = e->actions.size(); j < k; ++j) {
            if (e->dead || e->paused) break; // an earlier action's callback may have paused or cleared it
            if (!e->actions[j]) continue;
            RefPtr<Action> action = e->actions[j];
            action->step(dt);
            // The step may have stopped this action (or restarted it elsewhere); only finish it here
            // when it is still this slot's running action.
            if (j < e->actions.size() && e->actions[j] == action && action->isDone()) removeAt(*e, j);
        }
    }
    m_updating = false;
    compact();
}

} // namespace eng
