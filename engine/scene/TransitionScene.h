// A scene that leads from the running scene to a new one over a duration.
//
// The director runs it like a scene: when it starts, the outgoing scene gets onExitTransitionDidStart
// and the incoming one onEnter; touch dispatch is off meanwhile. When the duration is over, the
// outgoing scene gets onExit and is released, the incoming scene becomes the running scene and gets
// onEnterTransitionDidFinish. Subclasses draw the effect by overriding `visit` (read `progress()`); the
// base class shows the outgoing scene for the first half and the incoming one for the second.
//
// Replaced before its time is over (the director shows another scene, or another transition starts
// from this one), it is abandoned: it stops where it is, never hands its incoming scene over, and when
// it leaves the stage both its scenes leave with it, each getting onExitTransitionDidStart, onExit and
// cleanup once. So nothing of a scene left during its entry (touch handlers, timers, actions) stays
// behind.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    // Autoreleased; `seconds` may be 0 (the switch then happens on the first frame).
    static TransitionScene* create(float seconds, Scene* incoming);
    bool initWithDuration(float seconds, Scene* incoming);

    Scene* getInScene() const { return m_inScene.get(); }
    // Null until the director starts the transition.
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    // 0 at the start, 1 at the end.
    float progress() const;
    bool isFinished() const { return m_finished; }

    void visit() override;
    void onEnter() override;
    // Also the moment a replaced, unfinished transition is abandoned.
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    // Called by the director when it makes this transition the running scene.
    void start(Scene* outgoing);

protected:
    TransitionScene() = default;
    // Per-frame progress; subclasses that override it call the base.
    void update(float dt) override;

private:
    void finish();

    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0;
    double m_elapsed = 0;
    bool m_finished = false;  // the incoming scene was handed to the director
    bool m_abandoned = false; // replaced before it finished; it no longer advances
    bool m_outExited = false;
};

} // namespace eng
