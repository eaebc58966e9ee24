#include "engine/render/gl/GLCheck.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>
#include <cstdlib>

namespace eng::gl {

namespace {

const char* errorName(GLenum e) {
    switch (e) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}

void report(GLenum e, const char* what, const char* file, int line) {
    ENG_LOG_ERROR("gl", "%s (0x%04x) after %s at %s:%d", errorName(e), e, what, file ? file : "?", line);
    if (errorsAreFatal()) std::abort();
}

} // namespace

bool errorsAreFatal() {
#ifdef FROSTELLA_DEBUG
    return true;
#else
    static const bool ci = [] {
        const char* v = std::getenv("CI");
        return v && *v;
    }();
    return ci;
#endif
}

void checkError(const char* what, const char* file, int line) {
    // Several flags can be pending; a context that is lost keeps returning errors, hence the bound.
    for (int i = 0; i < 8; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        report(e, what, file, line);
    }
}

void checkPending(const char* what) {
    checkError(what, nullptr, 0);
}

} // namespace eng::gl
