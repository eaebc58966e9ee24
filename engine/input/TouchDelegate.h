// The two kinds of touch handlers the touch dispatcher calls.
#pragma once

#include <vector>

namespace eng {

class Touch;
using TouchSet = std::vector<Touch*>;

// One touch at a time. A handler that returns true from touchBegan claims the touch and then receives
// its moved, ended or cancelled events.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    // The touch will not end normally (focus lost, a scene transition started).
    virtual void touchCancelled(Touch*) {}
};

// Every touch no swallowing handler claimed, as sets (for pinch and twist gestures).
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
};

} // namespace eng
