// One finger (or the mouse) on the screen, from touch-down to touch-up.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    // Autoreleased. `location` in design points (y up); `locationInView` in window pixels (y down).
    static Touch* create(int id, const Vec2& location, const Vec2& locationInView = {});

    // Small and stable while the finger is down (the desktop mouse is 0, fingers count from 1).
    int getID() const { return m_id; }
    // Design points, origin bottom-left.
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    // Where the finger went down.
    const Vec2& getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    // Window pixels, origin top-left.
    const Vec2& getLocationInView() const { return m_locationInView; }
    const Vec2& getPreviousLocationInView() const { return m_previousInView; }

    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location, const Vec2& locationInView);

private:
    Touch() = default;

    int m_id = 0;
    Vec2 m_location, m_previous, m_start;
    Vec2 m_locationInView, m_previousInView;
};

} // namespace eng
