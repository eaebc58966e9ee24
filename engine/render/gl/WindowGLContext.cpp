// Windowed context: an SDL2 window with an OpenGL ES 2.0 context. The host owns event handling;
// this file only creates the window, presents frames and tracks the drawable size.
#include "engine/base/Log.h"
#include "engine/render/gl/GLCheck.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/render/gl/MesaDriver.h"

#include <SDL.h>

namespace eng {

namespace {

class WindowGLContext final : public GLContext {
public:
    bool init(const char* title, int width, int height, bool resizable) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ENG_LOG_ERROR("gl", "SDL video start failed: %s", SDL_GetError());
            return false;
        }
        m_videoStarted = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
        m_window =
            SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!m_window) {
            ENG_LOG_ERROR("gl", "SDL_CreateWindow failed: %s", SDL_GetError());
            return false;
        }
        gl::pinMesaDriver();
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            ENG_LOG_ERROR("gl", "no OpenGL ES 2.0 context: %s", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(m_window, m_context);
        // Vsync is often unavailable (Xvfb); the host caps its frame rate itself.
        SDL_GL_SetSwapInterval(1);
        gl::initDevice();
        SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
        return true;
    }

    ~WindowGLContext() override {
        if (m_context) {
            gl::shutdownDevice();
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    unsigned framebuffer() const override { return 0; }
    void swapBuffers() override { SDL_GL_SwapWindow(m_window); }
    void* nativeWindow() const override { return m_window; }
    std::string describe() const override { return "window " + gl::rendererName(); }

    bool resize(int, int) override {
        SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
        gl::invalidateState();
        return m_width > 0 && m_height > 0;
    }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_videoStarted = false;
    int m_width = 0, m_height = 0;
};

} // namespace

std::unique_ptr<GLContext> GLContext::createWindow(const char* title, int width, int height, bool resizable) {
    auto context = std::make_unique<WindowGLContext>();
    if (!context->init(title, width, height, resizable)) return nullptr;
    ENG_LOG_INFO("gl", "%s, drawable %dx%d", context->describe().c_str(), context->width(),
                 context->height());
    return context;
}

} // namespace eng
