// The game's side of the application life cycle: the host creates the window and GL context, then calls
// these on the main thread, between frames.
#pragma once

namespace eng {

class Application {
public:
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Once, after the window and GL context exist: attach the view, run the first scene. False stops
    // the host.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised or lost focus: the director's animation and the music should stop.
    virtual void applicationDidEnterBackground() = 0;
    // The window is back.
    virtual void applicationWillEnterForeground() = 0;

    // The application alive now (the last one constructed), or null.
    static Application* instance();

    // The device language as the engine numbers it: 0 English, 1 Chinese, 2 French, 3 Italian, 4 German,
    // 5 Spanish, 6 Dutch, 7 Russian, 8 Korean, 9 Japanese, 10 Hungarian, 11 Portuguese, 12 Arabic.
    // Set by the host (from --lang or the locale); other values are allowed and mean "default".
    static int getCurrentLanguage();
    static void setCurrentLanguage(int language);

protected:
    Application();
};

} // namespace eng
