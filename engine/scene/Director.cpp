#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace eng {

Director& Director::instance() {
    // Never destroyed: objects released during static destruction must still find their director.
    static Director* director = new Director;
    return *director;
}

Director::Director()
    : m_scheduler(RefPtr<Scheduler>::adopt(new Scheduler)),
      m_actionManager(RefPtr<ActionManager>::adopt(new ActionManager)),
      m_touchDispatcher(RefPtr<TouchDispatcher>::adopt(new TouchDispatcher)),
      m_keypadDispatcher(RefPtr<KeypadDispatcher>::adopt(new KeypadDispatcher)) {
    ActionManager* am = m_actionManager.get();
    m_scheduler->scheduleUpdate(am, Scheduler::PRIORITY_SYSTEM, [am](float dt) { am->update(dt); });
    m_touchDispatcher->setViewConverter([this](const Vec2& p) { return convertToUI(p); });
    updateView();
}

// ---- View ----

void Director::setFrameSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        ENG_LOG_WARN("Director", "frame size %g x %g ignored", width, height);
        return;
    }
    m_frameSize = {width, height};
    m_frameOrigin = {};
    m_drawableHeight = height;
    updateView();
}

void Director::setFrameInDrawable(const Size& size, const Vec2& origin, const Size& drawable) {
    if (!(size.width > 0) || !(size.height > 0) || !(drawable.height > 0)) {
        ENG_LOG_WARN("Director", "frame %g x %g in a drawable %g x %g ignored", size.width, size.height,
                     drawable.width, drawable.height);
        return;
    }
    m_frameSize = size;
    m_frameOrigin = origin;
    m_drawableHeight = drawable.height;
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0) || !(height > 0)) {
        ENG_LOG_WARN("Director", "design size %g x %g ignored", width, height);
        return;
    }
    m_designSize = {width, height};
    m_policy = policy;
    updateView();
}

void Director::updateView() {
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::NoBorder:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::ShowAll:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::ExactFit:
        break;
    }
    m_scaleX = sx;
    m_scaleY = sy;
    float w = m_designSize.width * sx, h = m_designSize.height * sy;
    m_viewport = {m_frameOrigin.x + (m_frameSize.width - w) / 2,
                  m_frameOrigin.y + (m_frameSize.height - h) / 2, w, h};
    m_visibleSize = {std::min(m_designSize.width, m_frameSize.width / sx),
                     std::min(m_designSize.height, m_frameSize.height / sy)};
    m_visibleOrigin = {(m_designSize.width - m_visibleSize.width) / 2,
                       (m_designSize.height - m_visibleSize.height) / 2};
}

Vec2 Director::convertToGL(const Vec2& pixel) const {
    return {(pixel.x - m_viewport.origin.x) / m_scaleX,
            (m_drawableHeight - pixel.y - m_viewport.origin.y) / m_scaleY};
}

Vec2 Director::convertToUI(const Vec2& point) const {
    return {point.x * m_scaleX + m_viewport.origin.x,
            m_drawableHeight - (point.y * m_scaleY + m_viewport.origin.y)};
}

// ---- Scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENG_LOG_WARN("Director", "runWithScene without a scene");
        return;
    }
    if (m_runningScene) {
        ENG_LOG_DEBUG("Director", "runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    m_nextScene.reset(scene);
    applyNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENG_LOG_WARN("Director", "replaceScene without a scene");
        return;
    }
    RefPtr<Scene> displaced = std::move(m_nextScene);
    m_nextScene.reset(scene);
    if (displaced) discardUnshown(displaced.get());
}

namespace {
// True when `holder` is `scene` or a transition leading from or to it.
bool involves(const Scene* holder, const Scene* scene) {
    if (!holder || !scene) return false;
    if (holder == scene) return true;
    auto* t = dynamic_cast<const TransitionScene*>(holder);
    return t && (involves(t->getInScene(), scene) || involves(t->getOutScene(), scene));
}
} // namespace

void Director::discardUnshown(Scene* scene) {
    // Scenes usually start timers and actions while they are built; the scheduler and the action manager
    // hold them (and the scene) until cleanup, which a scene never shown would not otherwise get.
    auto staged = [this](const Scene* s) {
        return s && (s->isRunning() || involves(m_runningScene.get(), s) || involves(m_nextScene.get(), s));
    };
    if (staged(scene)) return;
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    if (transition && staged(transition->getInScene())) return; // its scene is still to be shown
    scene->cleanup();
}

void Director::applyNextScene() {
    RefPtr<Scene> next = std::move(m_nextScene);
    m_nextScene.reset();
    if (!next || next == m_runningScene) return;
    RefPtr<Scene> old = m_runningScene;
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene stays on stage until the transition is over.
        transition->start(old.get());
        m_runningScene = next;
        next->onEnter();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::transitionFinished(TransitionScene* transition) {
    if (!transition || m_runningScene.get() != transition) return;
    m_retiredScene = m_runningScene; // we are inside its update; it dies at the end of the frame
    RefPtr<Scene> in(transition->getInScene());
    m_runningScene = in;
    transition->onExit();
    transition->cleanup();
    if (in) in->onEnterTransitionDidFinish();
}

// ---- Frames ----

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) m_animationInterval = seconds;
}

void Director::stopAnimation() {
    m_animating = false;
}

void Director::startAnimation() {
    if (m_animating) return;
    m_animating = true;
    m_nextDeltaZero = true;
}

void Director::mainLoop() {
    double now = Clock::current().monotonicSeconds();
    double dt = m_haveClockTime ? now - m_lastClockTime : 0.0;
    m_haveClockTime = true;
    m_lastClockTime = now;
    mainLoop(static_cast<float>(dt));
}

void Director::mainLoop(float dt) {
    if (m_animating) {
        if (m_nextDeltaZero || !(dt > 0)) dt = 0;
        m_nextDeltaZero = false;
        if (m_nextScene) applyNextScene();
        m_scheduler->update(dt);
        Renderer& renderer = Renderer::current();
        renderer.beginFrame();
        if (m_runningScene) m_runningScene->visit();
        renderer.endFrame();
        ++m_frameCount;
        m_totalTime += dt;
    }
    m_retiredScene.reset();
    AutoreleasePool::current().drain();
}

void Director::reset() {
    RefPtr<Scene> running = std::move(m_runningScene);
    m_runningScene.reset();
    m_nextScene.reset();
    if (running) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    running.reset();
    m_retiredScene.reset();
    // Keep the action manager's own update; drop everything else.
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    ActionManager* am = m_actionManager.get();
    m_scheduler->scheduleUpdate(am, Scheduler::PRIORITY_SYSTEM, [am](float dt) { am->update(dt); });
    m_scheduler->setTimeScale(1);
    m_touchDispatcher->removeAllDelegates();
    m_touchDispatcher->setDispatchEvents(true);
    m_touchDispatcher->cancelAllTouches();
    m_keypadDispatcher->removeAllDelegates();
    m_animating = true;
    m_nextDeltaZero = false;
    m_haveClockTime = false;
    m_frameCount = 0;
    m_totalTime = 0;
    AutoreleasePool::current().drain();
}

} // namespace eng
