#include "host/GameEntry.h"

#include "app/AppDelegate.h"
#include "engine/platform/Application.h"

// The game library exports these (kx/utils). Weak references: they resolve when the game's bridge is
// linked in and stay null while only the demo runs.
extern "C" void Java_kx_utils_KXUtils_cppcallback(JNIEnv* env, jclass cls, jint tag, jstring value,
                                                  jint action) __attribute__((weak));
extern "C" jstring Java_kx_utils_KXUtils_javaActionRetString(JNIEnv* env, jclass cls, jint code)
    __attribute__((weak));

namespace host {

std::unique_ptr<eng::Application> createGameApplication() {
    return createFrostellaApplication();
}

HostBridge::IncomingCallback gameIncomingEntry() {
    return &Java_kx_utils_KXUtils_cppcallback;
}

HostBridge::RetStringCallback gameRetStringEntry() {
    return &Java_kx_utils_KXUtils_javaActionRetString;
}

} // namespace host
