#include "engine/input/Touch.h"

namespace eng {

Touch* Touch::create(int id, const Vec2& location, const Vec2& locationInView) {
    Touch* t = new Touch;
    t->m_id = id;
    t->m_location = t->m_previous = t->m_start = location;
    t->m_locationInView = t->m_previousInView = locationInView;
    return finishCreate(t, true);
}

void Touch::moveTo(const Vec2& location, const Vec2& locationInView) {
    m_previous = m_location;
    m_previousInView = m_locationInView;
    m_location = location;
    m_locationInView = locationInView;
}

} // namespace eng
