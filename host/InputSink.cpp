/*
 * Forwards each input to the matching Host method within the same call, with nothing queued in
 * between. The sink keeps only a reference, so the Host must outlive it, and effects are visible
 * as soon as a call returns.
 */
#include "host/InputSink.h"

#include "host/Host.h"

namespace host {

void DirectInput::touch(TouchPhase phase, int id, eng::Vec2 pixel) {
    switch (phase) {
    case TouchPhase::Down:
        m_host.touchDown(id, pixel);
        break;
    case TouchPhase::Move:
        m_host.touchMove(id, pixel);
        break;
    case TouchPhase::Up:
        m_host.touchUp(id, pixel);
        break;
    }
}

void DirectInput::key(bool back) {
    if (back)
        m_host.keyBack();
    else
        m_host.keyMenu();
}

void DirectInput::focus(bool gained) {
    if (gained)
        m_host.enterForeground();
    else
        m_host.enterBackground();
}

void DirectInput::resize(int width, int height) {
    m_host.resize(width, height);
}

} // namespace host
