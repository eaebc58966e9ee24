// The session jobs: one-shot requests to the host 2 s after launch and 2 s after a long enough resume.
#pragma once

#include "engine/base/Ref.h"

class SessionTimer : public eng::Ref {
public:
    static SessionTimer* create(); // autoreleased

    // Schedules onSessionStartTimer / onSessionResumeTimer once, 2 s from now.
    void sessionStart();
    void sessionResume();

    // Cross-promotion refresh, start-up rating check, interstitial preparation; then the first-run flag:
    // the first session after installation clears "isFirstRunAfterInstall", later ones show the
    // interstitial.
    void onSessionStartTimer(float dt);
    // Cross-promotion refresh and start-up rating check.
    void onSessionResumeTimer(float dt);

    static constexpr float DELAY = 2.0f;

private:
    SessionTimer() = default;
};
