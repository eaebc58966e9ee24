// The game's application: start-up, the two global scale factors, and what happens when the host sends
// the game to the background and back.
//
// Launch fixes the 768 x 1024 design with no-border fitting, sets TO_SCALE_WIDTH, runs the splash and
// starts the session jobs. Coming back after 30 s or more in the background asks for an interstitial and
// runs the resume jobs. Main thread only.
#pragma once

#include "engine/platform/Application.h"

#include <cstdint>
#include <memory>

class SessionTimer;

// Visible width of the design area / 768 (1.0 on 3:4 screens, below 1.0 on taller ones); set at launch.
extern float TO_SCALE_WIDTH;
// Always 1.0; read as a scale by the loading screen and the title.
extern float TO_SCALE_HEIGHT;

class AppDelegate : public eng::Application {
public:
    static constexpr int64_t RESUME_AFTER_MS = 30000;

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // visible width / 768 for the director's current frame and design.
    static float computeScaleWidth();
    SessionTimer* sessionTimer() const { return m_sessionTimer; }

private:
    SessionTimer* m_sessionTimer = nullptr; // retained
    int64_t m_backgroundTime = 0;           // milliseconds, valid once m_wentToBackground
    bool m_wentToBackground = false;
};

// The game's application object for the host.
std::unique_ptr<eng::Application> createFrostellaApplication();
