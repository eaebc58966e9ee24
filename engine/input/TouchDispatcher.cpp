// Sections: registration (add, remove, priority, pending changes), then dispatch.

#include "engine/input/TouchDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

#include <algorithm>

namespace eng {

struct TouchDispatcher::Handler {
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    RefPtr<Ref> retained;
    int priority = 0;
    uint64_t sequence = 0;
    bool swallows = false;
    bool dead = false;

    const void* delegate() const {
        return targeted ? static_cast<const void*>(targeted) : static_cast<const void*>(standard);
    }
};

struct TouchDispatcher::Active {
    RefPtr<Touch> touch;
    std::vector<std::shared_ptr<Handler>> claimers; // in asking order
    bool swallowed = false;
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> h) {
    // Ascending priority; within one priority the newest registration first.
    auto pos = std::lower_bound(list.begin(), list.end(), h, [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->sequence > b->sequence;
    });
    list.insert(pos, std::move(h));
}

void TouchDispatcher::sortList(std::vector<std::shared_ptr<Handler>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->sequence > b->sequence;
    });
}

void TouchDispatcher::changePriority(const void* delegate, bool targeted, int priority) {
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds})
        for (auto& h : *list)
            if (!h->dead && h->delegate() == delegate && (h->targeted != nullptr) == targeted)
                h->priority = priority;
    // A running dispatch walks the lists by index: re-sort only once it is over.
    m_pendingSort = true;
    if (!m_dispatching) applyPending();
}

void TouchDispatcher::setPriority(TargetedTouchDelegate* delegate, int priority) {
    if (delegate) changePriority(delegate, true, priority);
}

void TouchDispatcher::setPriority(StandardTouchDelegate* delegate, int priority) {
    if (delegate) changePriority(delegate, false, priority);
}

void TouchDispatcher::add(std::shared_ptr<Handler> h) {
    const void* d = h->delegate();
    auto live = [d](const auto& x) { return !x->dead && x->delegate() == d; };
    auto& list = h->targeted ? m_targeted : m_standard;
    if (std::any_of(list.begin(), list.end(), live) ||
        std::any_of(m_pendingAdds.begin(), m_pendingAdds.end(), live)) {
        ENG_LOG_DEBUG("Touch", "delegate registered twice; the second registration is ignored");
        return;
    }
    h->sequence = ++m_sequence;
    if (m_dispatching)
        m_pendingAdds.push_back(std::move(h));
    else
        insertSorted(list, std::move(h));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    ENG_CHECK_OR_RETURN("Touch", delegate, "no delegate given");
    auto h = std::make_shared<Handler>();
    h->targeted = delegate;
    h->retained.reset(dynamic_cast<Ref*>(delegate));
    h->priority = priority;
    h->swallows = swallowsTouches;
    add(std::move(h));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    ENG_CHECK_OR_RETURN("Touch", delegate, "no delegate given");
    auto h = std::make_shared<Handler>();
    h->standard = delegate;
    h->retained.reset(dynamic_cast<Ref*>(delegate));
    h->priority = priority;
    add(std::move(h));
}

void TouchDispatcher::remove(const void* delegate, bool targeted) {
    auto match = [&](const std::shared_ptr<Handler>& h) {
        return !h->dead && h->delegate() == delegate && (h->targeted != nullptr) == targeted;
    };
    std::vector<std::shared_ptr<Handler>> dropped;
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds})
        for (auto& h : *list)
            if (match(h)) {
                h->dead = true; // gets nothing more, even in the dispatch running now
                dropped.push_back(h);
            }
    if (dropped.empty()) return;
    m_pendingRemovals = true;
    if (!m_dispatching) applyPending();
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    if (delegate) remove(delegate, true);
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    if (delegate) remove(delegate, false);
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds})
        for (auto& h : *list)
            h->dead = true;
    m_pendingRemovals = true;
    if (!m_dispatching) applyPending();
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    auto live = [delegate](const auto& h) { return !h->dead && h->targeted == delegate; };
    return std::any_of(m_targeted.begin(), m_targeted.end(), live) ||
           std::any_of(m_pendingAdds.begin(), m_pendingAdds.end(), live);
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    auto live = [delegate](const auto& h) { return !h->dead && h->standard == delegate; };
    return std::any_of(m_standard.begin(), m_standard.end(), live) ||
           std::any_of(m_pendingAdds.begin(), m_pendingAdds.end(), live);
}

std::size_t TouchDispatcher::delegateCount() const {
    std::size_t n = 0;
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds})
        n += std::count_if(list->begin(), list->end(), [](const auto& h) { return !h->dead; });
    return n;
}

std::vector<TouchDispatcher::DelegateInfo> TouchDispatcher::delegates() const {
    // Built the way applyPending will leave the lists, so a view taken inside a handler matches the
    // order of the next touch.
    std::vector<std::shared_ptr<Handler>> targeted, standard;
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds})
        for (const auto& h : *list)
            if (!h->dead) (h->targeted ? targeted : standard).push_back(h);
    sortList(targeted);
    sortList(standard);
    std::vector<DelegateInfo> out;
    out.reserve(targeted.size() + standard.size());
    for (auto* list : {&targeted, &standard})
        for (const auto& h : *list)
            out.push_back(DelegateInfo{h->targeted, h->standard, h->priority, h->swallows, h->sequence});
    return out;
}

void TouchDispatcher::applyPending() {
    // Claims hold their handlers by shared pointer, so a removed handler's record outlives its entry here;
    // the delegate itself is let go now.
    std::vector<RefPtr<Ref>> released;
    if (m_pendingRemovals) {
        m_pendingRemovals = false;
        for (auto* list : {&m_targeted, &m_standard})
            std::erase_if(*list, [&](const std::shared_ptr<Handler>& h) {
                if (!h->dead) return false;
                released.push_back(std::move(h->retained));
                return true;
            });
        for (auto& a : m_active)
            std::erase_if(a.claimers, [](const auto& h) { return h->dead; });
    }
    if (m_pendingSort) {
        m_pendingSort = false;
        sortList(m_targeted);
        sortList(m_standard);
    }
    auto adds = std::move(m_pendingAdds);
    m_pendingAdds.clear();
    for (auto& h : adds) {
        if (h->dead)
            released.push_back(std::move(h->retained));
        else {
            auto& list = h->targeted ? m_targeted : m_standard;
            insertSorted(list, std::move(h));
        }
    }
    // `released` goes last: a delegate's destructor may unregister other delegates.
}

std::size_t TouchDispatcher::activeTouchCount() const {
    return m_active.size();
}

Touch* TouchDispatcher::findTouch(int id) const {
    for (auto& a : m_active)
        if (a.touch->getID() == id) return a.touch.get();
    return nullptr;
}

void TouchDispatcher::setDispatchEvents(bool dispatch) {
    if (m_dispatchEvents == dispatch) return;
    if (!dispatch) cancelAllTouches();
    m_dispatchEvents = dispatch;
}

void TouchDispatcher::cancelAllTouches() {
    if (m_dispatching) {
        m_cancelRequested = true;
        return;
    }
    std::vector<int> ids;
    for (auto& a : m_active)
        ids.push_back(a.touch->getID());
    if (!ids.empty()) {
        bool was = m_dispatchEvents;
        m_dispatchEvents = true; // a cancel must get through even while dispatch is being switched off
        touchesCancelled(ids, {});
        m_dispatchEvents = was;
    }
}

void TouchDispatcher::touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatch(Phase::Began, ids, points);
}

void TouchDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatch(Phase::Moved, ids, points);
}

void TouchDispatcher::touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatch(Phase::Ended, ids, points);
}

void TouchDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatch(Phase::Cancelled, ids, points);
}

void TouchDispatcher::deliverClaimed(Phase phase, Active& a) {
    auto claimers = a.claimers; // a handler may unregister itself or others
    for (auto& h : claimers) {
        if (h->dead) continue;
        switch (phase) {
        case Phase::Moved:
            h->targeted->touchMoved(a.touch.get());
            break;
        case Phase::Ended:
            h->targeted->touchEnded(a.touch.get());
            break;
        case Phase::Cancelled:
            h->targeted->touchCancelled(a.touch.get());
            break;
        case Phase::Began:
            break;
        }
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points) {
    if (!m_dispatchEvents) return;
    if (m_dispatching) {
        ENG_LOG_WARN("Touch", "touch injected from inside a touch handler; dropped");
        return;
    }
    if (phase != Phase::Cancelled && ids.size() != points.size()) {
        ENG_LOG_WARN("Touch", "touch injection with %zu ids but %zu points; dropped", ids.size(),
                     points.size());
        return;
    }
    ++m_dispatching;
    TouchSet forStandard;
    std::vector<RefPtr<Touch>> finished;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        auto it =
            std::find_if(m_active.begin(), m_active.end(), [id](auto& a) { return a.touch->getID() == id; });
        if (phase == Phase::Began) {
            if (it != m_active.end()) {
                ENG_LOG_DEBUG("Touch", "touch %d began twice; ignored", id);
                continue;
            }
            Vec2 view = m_toView ? m_toView(points[i]) : points[i];
            m_active.push_back(Active{RefPtr<Touch>(Touch::create(id, points[i], view)), {}, false});
            // The handlers below may not touch m_active (injection is refused while dispatching), so the
            // reference stays valid.
            Active& a = m_active.back();
            for (std::size_t k = 0; k < m_targeted.size(); ++k) {
                std::shared_ptr<Handler> h = m_targeted[k];
                if (h->dead) continue;
                if (!h->targeted->touchBegan(a.touch.get())) continue;
                a.claimers.push_back(h);
                if (h->swallows) {
                    a.swallowed = true;
                    break;
                }
            }
            if (!a.swallowed) forStandard.push_back(a.touch.get());
            continue;
        }
        if (it == m_active.end()) continue;
        Active& a = *it;
        // Cancels may come without points; an end at the last location keeps the previous one intact.
        if (i < points.size() && (phase == Phase::Moved || points[i] != a.touch->getLocation()))
            a.touch->moveTo(points[i], m_toView ? m_toView(points[i]) : points[i]);
        deliverClaimed(phase, a);
        if (!a.swallowed) forStandard.push_back(a.touch.get());
        if (phase == Phase::Ended || phase == Phase::Cancelled) finished.push_back(a.touch);
    }
    if (!forStandard.empty()) {
        for (std::size_t k = 0; k < m_standard.size(); ++k) {
            std::shared_ptr<Handler> h = m_standard[k];
            if (h->dead) continue;
            switch (phase) {
            case Phase::Began:
                h->standard->touchesBegan(forStandard);
                break;
            case Phase::Moved:
                h->standard->touchesMoved(forStandard);
                break;
            case Phase::Ended:
                h->standard->touchesEnded(forStandard);
                break;
            case Phase::Cancelled:
                h->standard->touchesCancelled(forStandard);
                break;
            }
        }
    }
    for (auto& t : finished)
        std::erase_if(m_active, [&](auto& a) { return a.touch == t; });
    --m_dispatching;
    applyPending();
    if (m_cancelRequested) {
        m_cancelRequested = false;
        cancelAllTouches();
    }
}

} // namespace eng
