// The checked GL call wrapper used by every file of this folder (the only place with gl* calls).
//
// Debug builds read glGetError after each wrapped call and abort with the call, file and line, so a
// bad call is found where it happens. Release builds check once per submitted batch of commands
// (checkPending): fatal when the environment variable CI is set, one error log line otherwise.
#pragma once

namespace eng::gl {

// Reads and reports every pending GL error; `what` names the call that was just made.
void checkError(const char* what, const char* file, int line);
// Release-build check at the end of a batch of work; does nothing when no error is pending.
void checkPending(const char* what);
// Whether a GL error aborts the process (debug builds, or CI set in the environment).
bool errorsAreFatal();

} // namespace eng::gl

#ifdef FROSTELLA_DEBUG
#define GL_CHECK(call)                                                                                       \
    do {                                                                                                     \
        call;                                                                                                \
        ::eng::gl::checkError(#call, __FILE__, __LINE__);                                                    \
    } while (0)
#else
#define GL_CHECK(call)                                                                                       \
    do {                                                                                                     \
        call;                                                                                                \
    } while (0)
#endif
