// The window's event handling: SDL events to the host's touches, keys, lifecycle and resizes.
//
// The mouse is finger 0; SDL finger events keep their own fingers (ids from 1). Holding Ctrl while
// dragging adds a second finger mirrored about the window centre, for pinch and twist. Escape or
// Backspace is the back key, F1 or Menu the menu key. Minimising or losing focus sends the game to the
// background (touches in progress are cancelled); restoring or regaining focus brings it back. As an
// InputSink it pushes synthetic SDL events that pump() then handles like real ones.
#pragma once

#include "host/InputSink.h"

#include <cstdint>
#include <map>
#include <set>

namespace host {

class QuestionDialog;

class WindowEvents : public InputSink {
public:
    explicit WindowEvents(Host& host);

    // Handles every pending event; false once the window is closed.
    bool pump();
    // Waits up to `ms` milliseconds for an event (used while in the background), then pumps.
    bool waitAndPump(int ms);
    void setFullscreen(bool on);
    // While this dialog is open it gets the yes/no keys instead of the game.
    void setDialog(QuestionDialog* dialog) { m_dialog = dialog; }
    bool closed() const { return m_closed; }

    void touch(TouchPhase phase, int id, eng::Vec2 pixel) override;
    void key(bool back) override;
    void focus(bool gained) override;
    void resize(int width, int height) override;
    bool flush() override { return pump(); }

private:
    void handle(const void* event);
    int fingerId(std::int64_t device, std::int64_t finger, bool allocate);
    int freeId();
    eng::Vec2 mirrored(eng::Vec2 p) const;

    Host& m_host;
    QuestionDialog* m_dialog = nullptr;
    std::uint32_t m_windowId = 0;
    bool m_closed = false;
    bool m_mouseDown = false;
    bool m_mirror = false; // Ctrl was held when the mouse went down
    int m_mirrorId = -1;
    bool m_minimized = false;
    std::map<std::pair<std::int64_t, std::int64_t>, int> m_fingers;
    std::set<int> m_usedIds;
};

} // namespace host
