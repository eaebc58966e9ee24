// The director: the running scene, the frame step, and the mapping from the window to design space.
//
// Design resolution: the game is laid out in a fixed design size (768 x 1024 points). With NoBorder one
// scale factor, the larger of frame/design on the two axes, maps it to the window; the design area is
// centred and the excess cropped, so the visible part is at most the design size. getWinSize() is always
// the design size. Window pixels have their origin at the top left (as the host reports them); design
// points at the bottom left.
//
// The frame step is one function of dt, so tests and the automation driver advance time exactly and the
// host passes real time. It owns the scheduler, the action manager, the touch and keypad dispatchers.
// Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace eng {

class ActionManager;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionScene;

enum class ResolutionPolicy {
    NoBorder, // one scale (the larger ratio), centred, cropped
    ShowAll,  // one scale (the smaller ratio), centred, letterboxed
    ExactFit, // each axis scaled on its own
};

class Director {
public:
    static Director& instance();

    // ---- View ----
    // The drawable size of the window in pixels; the frame fills it.
    void setFrameSize(float width, float height);
    // A frame of `size` pixels inside a larger drawable of `drawable` pixels, its lower-left corner
    // `origin` pixels from the drawable's (a portrait frame centred in a landscape window). The viewport
    // and the window-pixel conversions then count in the drawable's pixels.
    void setFrameInDrawable(const Size& size, const Vec2& origin, const Size& drawable);
    Size getFrameSize() const { return m_frameSize; }
    // The frame's lower-left corner in the drawable, in pixels; (0, 0) when the frame fills it.
    Vec2 getFrameOrigin() const { return m_frameOrigin; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The design size, in points.
    Size getWinSize() const { return m_designSize; }
    // The part of the design area inside the window, in points; never larger than the design size.
    Size getVisibleSize() const { return m_visibleSize; }
    // The lower-left corner of the visible part, in design points.
    Vec2 getVisibleOrigin() const { return m_visibleOrigin; }
    // Pixels per design point.
    float getViewScaleX() const { return m_scaleX; }
    float getViewScaleY() const { return m_scaleY; }
    // Where the design area lands in the drawable, in pixels from its lower-left corner (GL's
    // convention); the origin is negative when the design area is cropped.
    Rect getViewport() const { return m_viewport; }
    // Window pixels (origin top-left) to design points.
    Vec2 convertToGL(const Vec2& pixel) const;
    // Design points to window pixels (origin top-left).
    Vec2 convertToUI(const Vec2& point) const;

    // ---- Scenes ----
    // Starts the first scene at once: onEnter, then onEnterTransitionDidFinish.
    void runWithScene(Scene* scene);
    // Switches at the start of the next frame; code after the call still runs. A TransitionScene leads
    // there over its duration. The scene is retained until then; a scene still waiting that this call
    // displaces is never shown and is cleaned up (its timers and actions stopped). Replacing a
    // transition that has not finished takes both its scenes off the stage (see TransitionScene).
    void replaceScene(Scene* scene);
    // The scene on stage (a transition while one runs); null before the first scene.
    Scene* getRunningScene() const { return m_runningScene.get(); }
    // The scene waiting for the next frame, or null.
    Scene* getNextScene() const { return m_nextScene.get(); }
    // Called by a TransitionScene when its time is over.
    void transitionFinished(TransitionScene* transition);

    // ---- Frames ----
    // Seconds per frame the host should aim for (default 1/60).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    // While stopped, mainLoop neither switches scenes, ticks nor draws.
    void stopAnimation();
    // The first frame after a restart gets dt = 0, so a long pause fires no timers at once.
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    // One frame: (1) pending scene switch, (2) scheduler tick (actions before the game's per-frame
    // updates), (3) draw the running scene, (4) drain the autorelease pool. `dt` in seconds.
    void mainLoop(float dt);
    // The same with dt from Clock::current()'s monotonic clock (0 on the first call).
    void mainLoop();
    // Frames stepped so far and the sum of their dt, in seconds.
    uint64_t getFrameCount() const { return m_frameCount; }
    double getTotalTime() const { return m_totalTime; }

    // ---- Services ----
    Scheduler* scheduler() const { return m_scheduler.get(); }
    ActionManager* actionManager() const { return m_actionManager.get(); }
    TouchDispatcher* touchDispatcher() const { return m_touchDispatcher.get(); }
    KeypadDispatcher* keypadDispatcher() const { return m_keypadDispatcher.get(); }

    // Ends the running and pending scenes (onExit, cleanup), stops every timer and action, drops all
    // input delegates and touches, and resets the frame counters; the view settings stay. For tests and
    // shutdown.
    void reset();

private:
    Director();
    void updateView();
    void applyNextScene();
    // Cleans up `scene`, displaced before it was shown, unless it is still on stage or to be shown.
    void discardUnshown(Scene* scene);

    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    RefPtr<TouchDispatcher> m_touchDispatcher;
    RefPtr<KeypadDispatcher> m_keypadDispatcher;

    Size m_frameSize{768, 1024};
    Vec2 m_frameOrigin;
    float m_drawableHeight = 1024;
    Size m_designSize{768, 1024};
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport{0, 0, 768, 1024};
    Size m_visibleSize{768, 1024};
    Vec2 m_visibleOrigin;

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    RefPtr<Scene> m_retiredScene; // a finished transition, kept to the end of the frame
    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = true;
    bool m_nextDeltaZero = false;
    bool m_haveClockTime = false;
    double m_lastClockTime = 0;
    uint64_t m_frameCount = 0;
    double m_totalTime = 0;
};

} // namespace eng
