// An OpenGL ES 2.0 context and the framebuffer a frame is drawn into.
//
// Two implementations: headless (EGL on Mesa's surfaceless platform with an offscreen framebuffer of
// the frame size; no display, no window) and windowed (an SDL2 window with an ES 2.0 context, used by
// the desktop host). One context per process: creating one makes it current and initialises the GL
// device (engine/render/gl/GLDevice.h). Only ES 2.0 calls and GLSL ES 1.00 shaders are used, even
// though Mesa hands out a 3.2 context.
#pragma once

#include <memory>
#include <string>

namespace eng {

class GLContext {
public:
    virtual ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Frame size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The framebuffer a frame is drawn into (the offscreen one when headless, 0 for a window).
    virtual unsigned framebuffer() const = 0;
    // Presents the frame (windowed); headless contexts finish the GL work.
    virtual void swapBuffers() = 0;
    // Headless: reallocates the offscreen framebuffer. Windowed: follows the window's new size.
    virtual bool resize(int width, int height) = 0;
    // The SDL_Window of a windowed context (null when headless), for the host's event handling.
    virtual void* nativeWindow() const { return nullptr; }
    // "headless" or "window", plus the GL renderer string.
    virtual std::string describe() const = 0;

    // Null (with an error log line) when EGL or the ES 2 context is unavailable.
    static std::unique_ptr<GLContext> createHeadless(int width, int height);
    // Null (with an error log line) when SDL cannot open a window with an ES 2.0 context.
    static std::unique_ptr<GLContext> createWindow(const char* title, int width, int height, bool resizable);

    // The context created last and still alive, or null.
    static GLContext* current();

protected:
    GLContext();
};

} // namespace eng
