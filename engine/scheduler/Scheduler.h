// Timers and per-frame updates, ticked once per frame by the director.
//
// Callbacks belong to a target (any Ref, or null for engine-wide callbacks) and are keyed by a string so
// they can be unscheduled; Node wraps this with member-function overloads. The scheduler retains each
// target while it has a callback, so a callback never runs on a freed object: removing a node with
// clean-up unschedules it. Scheduling and unscheduling are safe at any time, including from inside a
// callback; callbacks added during a tick run from the next tick. Pausing is per target and never touches
// other targets (a node's children are separate targets). Main thread only.
#pragma once

#include "engine/base/Ref.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eng {

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    // Repeat count meaning "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // The action manager's update priority: before every game per-frame update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler() override;

    // Calls `callback(elapsed)` every `interval` seconds (0 = every frame) after an initial `delay`, for
    // `repeat` + 1 calls in all. `elapsed` is the sum of frame times since the previous call (or since
    // scheduling), so it is at least the interval. Scheduling an existing live key keeps its progress and
    // takes the new interval and callback. `paused` applies only when the target has no callbacks yet;
    // otherwise the target's current pause state is kept.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval = 0,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0, bool paused = false);
    // One call after `delay` seconds.
    void scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay,
                      bool paused = false);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(Ref* target, const std::string& key) const;

    // A per-frame update with dt; lower priorities run first, equal priorities in scheduling order.
    // All updates run before the interval timers. A second call for the same target replaces the first.
    void scheduleUpdate(Ref* target, int priority, Callback callback, bool paused = false);
    void unscheduleUpdate(Ref* target);
    bool hasUpdate(Ref* target) const;

    // Timers and the update of one target.
    void unscheduleAllForTarget(Ref* target);
    // Every timer and update except the system ones (priority PRIORITY_SYSTEM: the action manager's).
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    // False for targets with nothing scheduled.
    bool isTargetPaused(Ref* target) const;

    // Advances every live, unpaused callback by `dt` seconds (scaled by the time scale).
    void update(float dt);
    // 1 = real time; tests and slow-motion debugging change it.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float timeScale() const { return m_timeScale; }

    // Member-function form: `schedule(obj, &Obj::tick, 0.5f)`; the function is its own key (keyOf).
    template <class T>
    void schedule(T* target, void (T::*selector)(float), float interval = 0, unsigned repeat = REPEAT_FOREVER,
                  float delay = 0, bool paused = false) {
        schedule(
            target, keyOf(selector), [target, selector](float dt) { (target->*selector)(dt); }, interval,
            repeat, delay, paused);
    }
    template <class T>
    void unschedule(T* target, void (T::*selector)(float)) {
        unschedule(target, keyOf(selector));
    }
    // A stable key naming a member function (its class and its bytes).
    template <class T>
    static std::string keyOf(void (T::*selector)(float)) {
        std::string key = typeid(T).name();
        key += '#';
        unsigned char bytes[sizeof(selector)];
        std::memcpy(bytes, &selector, sizeof(selector));
        static constexpr char HEX[] = "0123456789abcdef";
        for (unsigned char b : bytes) {
            key += HEX[b >> 4];
            key += HEX[b & 15];
        }
        return key;
    }

    // Timers and updates currently live, for tests and statistics.
    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct Timer;
    struct Update;
    struct Target;

    Target* findTarget(Ref* target) const;
    Target& targetFor(Ref* target, bool paused);
    void releaseIfEmpty(Target& t);
    void compact();
    void mergePendingUpdates();

    std::vector<std::unique_ptr<Target>> m_targets; // in order of first scheduling
    std::unordered_map<Ref*, Target*> m_byTarget;
    std::vector<Update*> m_updates; // sorted by priority, then order of scheduling
    std::vector<Update*> m_pendingUpdates;
    float m_timeScale = 1;
    bool m_ticking = false;
    bool m_dirty = false;
    uint64_t m_updateSequence = 0;
};

} // namespace eng
