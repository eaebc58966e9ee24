// The splash: holds the screen for at least 3 s from its creation while the title scene is built, then
// hands over to it without a transition and tells the host (bridge code 14). It shows the loading
// picture meanwhile.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

#include <cstdint>

namespace eng {
class Scene;
}

class Splash : public eng::Layer {
public:
    static constexpr int64_t HOLD_MS = 3000;
    static constexpr const char* PICTURE = "welcome/loading.png";

    static eng::Scene* scene(); // autoreleased
    static Splash* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onGotoNextSceneTimer(float dt);

    int64_t creationTime() const { return m_creationTime; }
    // Milliseconds still to wait when the title was ready at `now`; <= 0 switches at once.
    int64_t remainingAt(int64_t now) const { return HOLD_MS - (now - m_creationTime); }

private:
    Splash() = default;
    int64_t m_creationTime = 0;
    eng::RefPtr<eng::Scene> m_next;
};
