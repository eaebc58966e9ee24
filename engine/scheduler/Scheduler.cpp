#include "engine/scheduler/Scheduler.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

namespace {
// Fixed steps of 1/60 s do not add up to round numbers in binary; this keeps "after 2 s" at frame 120.
constexpr double TIME_EPSILON = 1e-6;
} // namespace

struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0, delay = 0, elapsed = 0;
    unsigned repeat = REPEAT_FOREVER;
    unsigned timesExecuted = 0;
    bool useDelay = false;
    bool dead = false;
};

struct Scheduler::Update {
    Target* owner = nullptr;
    Callback callback;
    int priority = 0;
    uint64_t sequence = 0;
    bool dead = false;
};

struct Scheduler::Target {
    Ref* key = nullptr;
    RefPtr<Ref> retained;
    std::vector<std::unique_ptr<Timer>> timers;
    Update* update = nullptr;
    bool paused = false;
    bool dead = false;

    Timer* findTimer(const std::string& k) const {
        for (auto& t : timers)
            if (!t->dead && t->key == k) return t.get();
        return nullptr;
    }
    bool empty() const {
        if (update) return false;
        return std::none_of(timers.begin(), timers.end(), [](auto& t) { return !t->dead; });
    }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    m_ticking = false;
    std::vector<Ref*> targets;
    for (auto& t : m_targets)
        if (!t->dead) targets.push_back(t->key);
    for (Ref* target : targets)
        unscheduleAllForTarget(target);
    for (Update* u : m_pendingUpdates)
        delete u; // all dead now
    m_pendingUpdates.clear();
    compact();
}

Scheduler::Target* Scheduler::findTarget(Ref* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused) {
    if (Target* t = findTarget(target)) return *t;
    auto t = std::make_unique<Target>();
    t->key = target;
    t->retained.reset(target);
    t->paused = paused;
    Target* raw = t.get();
    m_targets.push_back(std::move(t));
    m_byTarget[target] = raw;
    return *raw;
}

void Scheduler::releaseIfEmpty(Target& t) {
    if (!t.empty()) return;
    t.dead = true;
    m_byTarget.erase(t.key);
    m_dirty = true;
    if (!m_ticking) compact();
}

void Scheduler::compact() {
    if (!m_dirty || m_ticking) return; // a running tick walks these lists by index
    m_dirty = false;
    std::erase_if(m_updates, [](Update* u) {
        if (!u->dead) return false;
        delete u;
        return true;
    });
    // Releasing a target can delete it, and its destructor may call back into the scheduler: move the
    // dead records out first and let them go once the lists are consistent again.
    std::vector<std::unique_ptr<Target>> dead;
    for (auto& t : m_targets) {
        if (t->dead)
            dead.push_back(std::move(t));
        else
            std::erase_if(t->timers, [](auto& tm) { return tm->dead; });
    }
    std::erase_if(m_targets, [](auto& t) { return !t; });
    dead.clear();
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    ENG_CHECK_OR_RETURN("Scheduler", callback,
                        "schedule \"%s\" without a callback (a member function of another class?)",
                        key.c_str());
    Target& t = targetFor(target, paused);
    auto timer = std::make_unique<Timer>();
    if (Timer* old = t.findTimer(key)) {
        // The old timer may be the one running right now: replace it instead of assigning over its
        // callback, and carry its progress over.
        *timer = *old;
        old->dead = true;
        m_dirty = true;
    } else {
        timer->key = key;
        timer->repeat = repeat;
        timer->delay = std::max(0.0f, delay);
        timer->useDelay = delay > 0;
    }
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->dead = false;
    t.timers.push_back(std::move(timer));
    if (!m_ticking) compact();
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay,
                             bool paused) {
    schedule(target, key, std::move(callback), 0, 0, delay, paused);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    Target* t = findTarget(target);
    if (!t) return;
    Timer* timer = t->findTimer(key);
    if (!timer) return;
    timer->dead = true;
    m_dirty = true;
    releaseIfEmpty(*t);
    if (!m_ticking) compact();
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const {
    Target* t = findTarget(target);
    return t && t->findTimer(key);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback, bool paused) {
    ENG_CHECK_OR_RETURN("Scheduler", callback, "scheduleUpdate without a callback");
    Target& t = targetFor(target, paused);
    if (t.update) {
        t.update->dead = true;
        t.update = nullptr;
        m_dirty = true;
    }
    auto* u = new Update{&t, std::move(callback), priority, m_updateSequence++, false};
    t.update = u;
    m_pendingUpdates.push_back(u);
    if (!m_ticking) {
        compact();
        mergePendingUpdates();
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Target* t = findTarget(target);
    if (!t || !t->update) return;
    t->update->dead = true;
    t->update = nullptr;
    m_dirty = true;
    releaseIfEmpty(*t);
    if (!m_ticking) compact();
}

bool Scheduler::hasUpdate(Ref* target) const {
    Target* t = findTarget(target);
    return t && t->update;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Target* t = findTarget(target);
    if (!t) return;
    for (auto& timer : t->timers)
        timer->dead = true;
    if (t->update) {
        t->update->dead = true;
        t->update = nullptr;
    }
    m_dirty = true;
    releaseIfEmpty(*t);
}

void Scheduler::unscheduleAll() {
    std::vector<Ref*> targets;
    for (auto& t : m_targets)
        if (!t->dead && !(t->update && t->update->priority == PRIORITY_SYSTEM)) targets.push_back(t->key);
    for (Ref* target : targets)
        unscheduleAllForTarget(target);
    compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (Target* t = findTarget(target)) t->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Target* t = findTarget(target)) t->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    Target* t = findTarget(target);
    return t && t->paused;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (auto& t : m_targets)
        if (!t->dead)
            n += std::count_if(t->timers.begin(), t->timers.end(), [](auto& tm) { return !tm->dead; });
    return n;
}

std::size_t Scheduler::updateCount() const {
    std::size_t n = 0;
    for (Update* u : m_updates)
        n += !u->dead;
    for (Update* u : m_pendingUpdates)
        n += !u->dead;
    return n;
}

void Scheduler::mergePendingUpdates() {
    // Updates scheduled during a tick join the sorted list afterwards, so a tick never sees it change.
    if (!m_pendingUpdates.empty()) {
        for (Update* u : m_pendingUpdates) {
            if (u->dead) {
                delete u;
                continue;
            }
            auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), u, [](Update* a, Update* b) {
                return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
            });
            m_updates.insert(pos, u);
        }
        m_pendingUpdates.clear();
    }
}

void Scheduler::update(float frameDt) {
    if (m_ticking) return; // a callback stepping the scheduler again would re-enter the lists
    mergePendingUpdates();
    m_ticking = true;
    const float dt = frameDt * m_timeScale;
    for (std::size_t i = 0, n = m_updates.size(); i < n; ++i) {
        Update* u = m_updates[i];
        if (!u->dead && !u->owner->paused) u->callback(dt);
    }
    for (std::size_t i = 0, n = m_targets.size(); i < n; ++i) {
        Target* t = m_targets[i].get();
        for (std::size_t j = 0, k = t->timers.size(); j < k; ++j) {
            if (t->dead || t->paused) break; // an earlier callback can pause or drop this target
            Timer* timer = t->timers[j].get();
            if (timer->dead) continue;
            timer->elapsed += dt;
            double passed = 0;
            if (timer->useDelay) {
                if (timer->elapsed + TIME_EPSILON < timer->delay) continue;
                passed = timer->elapsed;
                timer->elapsed = std::max(0.0, timer->elapsed - timer->delay);
                timer->useDelay = false;
            } else {
                if (timer->elapsed + TIME_EPSILON < timer->interval) continue;
                passed = timer->elapsed;
                timer->elapsed = 0;
            }
            ++timer->timesExecuted;
            if (timer->repeat != REPEAT_FOREVER && timer->timesExecuted > timer->repeat) {
                // Dead before the call, so the callback sees itself unscheduled and may schedule again.
                timer->dead = true;
                m_dirty = true;
            }
            timer->callback(static_cast<float>(passed));
            if (timer->dead && !t->dead) releaseIfEmpty(*t);
        }
    }
    m_ticking = false;
    compact();
}

} // namespace eng
