// Touch input: routes touches injected by the host (or a test) to the registered handlers.
//
// Targeted handlers are asked in ascending priority; among equal priorities the one registered most
// recently goes first. A handler that claims a touch gets its later events; several non-swallowing
// handlers can claim the same touch, and a swallowing claim hides it from every later handler, targeted
// or standard. Standard handlers get the touches no swallowing handler claimed. Handlers added or
// removed while a touch is being dispatched take effect after that dispatch (a removed one gets nothing
// more at once). Delegates that are Ref objects are retained while registered. Visibility and hit areas
// are the handlers' business. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class TouchDispatcher : public Ref {
public:
    TouchDispatcher();
    ~TouchDispatcher() override;

    // Lower priorities are asked first. Registering a registered delegate again is ignored.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Moves a registered delegate to another priority; touches it has claimed stay claimed. During a
    // dispatch the new order applies after it.
    void setPriority(TargetedTouchDelegate* delegate, int priority);
    void setPriority(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;
    std::size_t delegateCount() const;

    // One registered delegate as the dispatcher sees it (exactly one of the two pointers is set).
    struct DelegateInfo {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        bool swallows = false;     // always false for standard delegates
        uint64_t registration = 0; // grows with each registration; a priority change keeps it
    };
    // The live delegates in the order the next touch will ask them: the targeted ones, then the
    // standard ones. Registrations and changes made during a dispatch are shown as they will apply.
    // The pointers are borrowed; read-only, for diagnostics.
    std::vector<DelegateInfo> delegates() const;

    // While off, injected touches are dropped; switching off cancels the touches in progress.
    void setDispatchEvents(bool dispatch);
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // Injection: touch ids with their locations in design points. Unknown ids (for moved/ended) and ids
    // already down (for began) are ignored. `ids` and `points` have the same length.
    void touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& points);
    // Single-touch shorthands.
    void beginTouch(int id, const Vec2& point) { touchesBegan({id}, {point}); }
    void moveTouch(int id, const Vec2& point) { touchesMoved({id}, {point}); }
    void endTouch(int id, const Vec2& point) { touchesEnded({id}, {point}); }
    void cancelTouch(int id) { touchesCancelled({id}, {}); }
    // Cancels every touch in progress (focus lost); deferred to the end of a running dispatch.
    void cancelAllTouches();
    std::size_t activeTouchCount() const;
    // The touch with `id` that is down, or null.
    Touch* findTouch(int id) const;

    // Maps design points to window pixels for Touch::getLocationInView (the director installs it).
    void setViewConverter(std::function<Vec2(const Vec2&)> toView) { m_toView = std::move(toView); }

private:
    struct Handler;
    struct Active;
    enum class Phase { Began, Moved, Ended, Cancelled };

    void add(std::shared_ptr<Handler> h);
    void remove(const void* delegate, bool targeted);
    void insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> h);
    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);
    void deliverClaimed(Phase phase, Active& a);
    void applyPending();
    void changePriority(const void* delegate, bool targeted, int priority);
    static void sortList(std::vector<std::shared_ptr<Handler>>& list);

    std::vector<std::shared_ptr<Handler>> m_targeted; // in asking order
    std::vector<std::shared_ptr<Handler>> m_standard;
    std::vector<std::shared_ptr<Handler>> m_pendingAdds;
    std::vector<Active> m_active;
    std::function<Vec2(const Vec2&)> m_toView;
    uint64_t m_sequence = 0;
    int m_dispatching = 0;
    bool m_dispatchEvents = true;
    bool m_cancelRequested = false;
    bool m_pendingRemovals = false;
    bool m_pendingSort = false;
};

} // namespace eng
