// Actions made of actions: one after another, all at once, a number of times, or forever.
//
// Zero-length parts are applied at once: a sequence starting with a 0 s MoveTo jumps on its first step,
// and instant parts (calls, show, hide) run exactly once when their moment is reached or passed, even
// when a long frame skips over them. Containers retain their parts. A part whose duration changes when
// it starts (a random delay) stretches a sequence from that moment on.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Sequence : public ActionInterval {
public:
    // Autoreleased; null entries are skipped. An empty sequence does nothing and ends at once.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The reversed parts in reverse order.
    Sequence* reverse() const override;
    std::size_t size() const { return m_actions.size(); }

private:
    void recompute();
    double startOf(std::size_t i) const { return i == 0 ? 0.0 : m_ends[i - 1]; }

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<double> m_ends; // cumulative end time of each part, seconds
    int m_current = -1;         // the part started last
    bool m_currentActive = false;
    bool m_currentApplied = false; // a zero-length current part has run
};

class Spawn : public ActionInterval {
public:
    // Autoreleased; null entries are skipped. Lasts as long as its longest part.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<char> m_finished; // part has received its final update
};

// Runs an action `times` times in a row; each run starts from the node's state at that moment.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times); // autoreleased; null if no action

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_completed = 0;
    bool m_innerActive = false;
};

// Runs an action again and again until stopped; time left over at the end of a run goes to the next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action); // autoreleased; null if no action

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
};

} // namespace eng
