// The built-in demo that runs until the game's application is linked in: a snowy evening with a holiday
// tree, falling snow, two heroines and one button, so the window, input, bridge and automation driver can be
// tried.
//
// Nodes are findable by name ("sky", "ground", "tree", "star", "button", "title", "girl", "sophie",
// "snow1".."snow40", and "gallerySurvey", which opens the kit gallery's survey page) through the
// automation registry; state variables "demo_clicks", "demo_backKeys", "demo_menuKeys", "demo_maxFingers",
// "demo_hops", "demo_lastAnswer" show what input reached it. The menu key asks a yes/no question over the
// bridge.
#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/jni/Jni.h"

namespace host {

class DemoApplication : public eng::Application {
public:
    DemoApplication();
    ~DemoApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The demo's incoming bridge entry point (what the game exports as Java_kx_utils_KXUtils_cppcallback).
    static void incoming(JNIEnv* env, jclass cls, jint tag, jstring value, jint action);
};

} // namespace host
