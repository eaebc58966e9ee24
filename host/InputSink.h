// Where the automation driver sends its input: straight into the host when headless, or as synthetic
// SDL events through the window's own event handling, so both paths are exercised the same way.
#pragma once

#include "engine/base/Geometry.h"

namespace host {

class Host;

enum class TouchPhase { Down, Move, Up };

class InputSink {
public:
    virtual ~InputSink() = default;
    // `pixel` in window pixels, origin top-left.
    virtual void touch(TouchPhase phase, int id, eng::Vec2 pixel) = 0;
    virtual void key(bool back) = 0;
    // Focus lost (background) or regained (foreground).
    virtual void focus(bool gained) = 0;
    // The window (the headless surface) takes this size in pixels; the game's frame keeps its shape.
    virtual void resize(int width, int height) = 0;
    // Delivers what is pending before the next frame or inspection; false when the window was closed.
    virtual bool flush() = 0;
};

// Calls the host directly.
class DirectInput : public InputSink {
public:
    explicit DirectInput(Host& host) : m_host(host) {}
    void touch(TouchPhase phase, int id, eng::Vec2 pixel) override;
    void key(bool back) override;
    void focus(bool gained) override;
    void resize(int width, int height) override;
    bool flush() override { return true; }

private:
    Host& m_host;
};

} // namespace host
