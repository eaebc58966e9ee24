// Headless context: EGL on Mesa's surfaceless platform, an ES 2 context with no surface, and a
// framebuffer object of the frame size (RGBA8 colour, packed depth-stencil when available).
#include "engine/base/Log.h"
#include "engine/render/gl/GLCheck.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/render/gl/MesaDriver.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace eng {

namespace {

struct EglState {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

// One display and context per process, reused by every headless context object: a GL start costs a
// third of a second, and test processes create several contexts in a row. Never terminated: the
// process ends soon after, and Mesa's teardown would unload its driver (see MesaDriver.h).
EglState& egl() {
    static EglState s;
    return s;
}

bool startEgl() {
    EglState& s = egl();
    if (s.context != EGL_NO_CONTEXT)
        return eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context);
    gl::pinMesaDriver();
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
        s.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (s.display == EGL_NO_DISPLAY) {
        ENG_LOG_ERROR("gl", "no EGL surfaceless display (eglGetPlatformDisplayEXT missing or failed)");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(s.display, &major, &minor)) {
        ENG_LOG_ERROR("gl", "eglInitialize failed (0x%x)", eglGetError());
        s.display = EGL_NO_DISPLAY;
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        ENG_LOG_ERROR("gl", "eglBindAPI(GLES) failed");
        return false;
    }
    // The default surface type is EGL_WINDOW_BIT, which the surfaceless platform has no configs for.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(s.display, configAttribs, &config, 1, &count) || count < 1) {
        ENG_LOG_ERROR("gl", "no EGL config for ES 2");
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (s.context == EGL_NO_CONTEXT) {
        ENG_LOG_ERROR("gl", "eglCreateContext failed (0x%x)", eglGetError());
        return false;
    }
    if (!eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
        ENG_LOG_ERROR("gl", "eglMakeCurrent without a surface failed (0x%x)", eglGetError());
        return false;
    }
    return true;
}

class HeadlessGLContext final : public GLContext {
public:
    bool init(int width, int height) {
        if (!startEgl()) return false;
        gl::initDevice();
        return resize(width, height);
    }

    ~HeadlessGLContext() override { release(); }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    unsigned framebuffer() const override { return m_fbo; }
    void swapBuffers() override { GL_CHECK(glFinish()); }
    std::string describe() const override { return "headless " + gl::rendererName(); }

    bool resize(int width, int height) override {
        if (width <= 0 || height <= 0) return false;
        release();
        m_width = width;
        m_height = height;
        GL_CHECK(glGenFramebuffers(1, &m_fbo));
        GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, m_fbo));
        GL_CHECK(glGenRenderbuffers(1, &m_color));
        GL_CHECK(glBindRenderbuffer(GL_RENDERBUFFER, m_color));
        // RGBA8 needs OES_rgb8_rgba8; RGBA4 is the only core ES 2 format with alpha.
        GLenum colorFormat = gl::caps().rgba8Renderbuffer ? GL_RGBA8_OES : GL_RGBA4;
        GL_CHECK(glRenderbufferStorage(GL_RENDERBUFFER, colorFormat, width, height));
        GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color));
        if (gl::caps().packedDepthStencil) {
            GL_CHECK(glGenRenderbuffers(1, &m_depthStencil));
            GL_CHECK(glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil));
            GL_CHECK(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height));
            GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                               m_depthStencil));
            GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                               m_depthStencil));
        }
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        gl::invalidateState();
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            ENG_LOG_ERROR("gl", "offscreen framebuffer %dx%d incomplete (0x%x)", width, height, status);
            return false;
        }
        return true;
    }

private:
    void release() {
        if (!m_fbo) return;
        GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
        GL_CHECK(glDeleteFramebuffers(1, &m_fbo));
        GL_CHECK(glDeleteRenderbuffers(1, &m_color));
        if (m_depthStencil) GL_CHECK(glDeleteRenderbuffers(1, &m_depthStencil));
        m_fbo = m_color = m_depthStencil = 0;
        gl::invalidateState();
    }

    int m_width = 0, m_height = 0;
    GLuint m_fbo = 0, m_color = 0, m_depthStencil = 0;
};

} // namespace

std::unique_ptr<GLContext> GLContext::createHeadless(int width, int height) {
    auto context = std::make_unique<HeadlessGLContext>();
    if (!context->init(width, height)) return nullptr;
    ENG_LOG_INFO("gl", "%s, frame %dx%d", context->describe().c_str(), width, height);
    return context;
}

} // namespace eng
