#include "engine/render/gl/GLContext.h"

#include "engine/render/gl/GLDevice.h"

namespace eng {

namespace {
GLContext* g_current = nullptr;
}

GLContext::GLContext() {
    g_current = this;
}

GLContext::~GLContext() {
    if (g_current == this) {
        gl::shutdownDevice();
        g_current = nullptr;
    }
}

GLContext* GLContext::current() {
    return g_current;
}

} // namespace eng
