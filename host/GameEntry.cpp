#include "host/GameEntry.h"

#include "app/AppDelegate.h"
#include "app/ConfigLanguageSetting.h"
#include "engine/platform/Application.h"

// The game library exports these (kx/utils). Weak references: they resolve when the game's bridge is
// linked in and stay null while only the demo runs.
extern "C" void Java_kx_utils_KXUtils_cppcallback(JNIEnv* env, jclass cls, jint tag, jstring value,
                                                  jint action) __attribute__((weak));
extern "C" jstring Java_kx_utils_KXUtils_javaActionRetString(JNIEnv* env, jclass cls, jint code)
    __attribute__((weak));

namespace host {

std::unique_ptr<eng::Application> createGameApplication() {
    // The game asks the device for its language when no choice is stored; here the device is the host,
    // which sets it from --lang or the locale before the launch.
    ConfigLanguageSetting::setDeviceLanguageSource(&eng::Application::getCurrentLanguage);
    return createFrostellaApplication();
}

HostBridge::IncomingCallback gameIncomingEntry() {
    return &Java_kx_utils_KXUtils_cppcallback;
}

HostBridge::RetStringCallback gameRetStringEntry() {
    return &Java_kx_utils_KXUtils_javaActionRetString;
}

} // namespace host
