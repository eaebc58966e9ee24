#include "engine/scene/TransitionScene.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace eng {

TransitionScene* TransitionScene::create(float seconds, Scene* incoming) {
    TransitionScene* t = new TransitionScene;
    return finishCreate(t, t->initWithDuration(seconds, incoming));
}

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    m_duration = std::max(0.0f, seconds);
    m_inScene.reset(incoming);
    return true;
}

float TransitionScene::progress() const {
    if (m_finished || m_duration <= 0) return m_finished ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(m_elapsed / m_duration), 0.0f, 1.0f);
}

void TransitionScene::start(Scene* outgoing) {
    m_outScene.reset(outgoing);
}

void TransitionScene::visit() {
    Scene* shown = progress() < 0.5f && m_outScene ? m_outScene.get() : m_inScene.get();
    if (shown) shown->visit();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::instance().touchDispatcher()->setDispatchEvents(false);
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_finished || m_abandoned) return;
    m_elapsed += dt;
    if (m_elapsed + 1e-6 >= m_duration) finish();
}

void TransitionScene::finish() {
    m_finished = true;
    unscheduleUpdate();
    // The old scene goes first so its memory is free before the new scene's
    // onEnterTransitionDidFinish (which often purges unused textures).
    if (m_outScene) {
        RefPtr<Scene> out = std::move(m_outScene);
        m_outExited = true;
        out->onExit();
        out->cleanup();
    }
    Director::instance().touchDispatcher()->setDispatchEvents(true);
    Director::instance().transitionFinished(this);
}

void TransitionScene::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    if (m_finished || m_abandoned) return;
    // Replaced before its time was over. Left running, it would finish later behind the new scene and
    // its incoming scene would never be taken off the stage: stop here instead and let both scenes
    // leave with this one. The outgoing scene was told at the start.
    m_abandoned = true;
    unscheduleUpdate();
    if (m_inScene && m_inScene->isRunning()) m_inScene->onExitTransitionDidStart();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().touchDispatcher()->setDispatchEvents(true);
    if (m_finished) return; // the incoming scene is the director's now
    // Replaced before it finished: both scenes leave the stage with it.
    if (!m_abandoned) {
        m_abandoned = true;
        if (m_inScene && m_inScene->isRunning()) m_inScene->onExitTransitionDidStart();
    }
    if (m_outScene && !m_outExited) {
        m_outExited = true;
        if (m_outScene->isRunning()) m_outScene->onExit();
        m_outScene->cleanup();
    }
    if (m_inScene && m_inScene->isRunning()) m_inScene->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!m_finished && m_inScene) m_inScene->cleanup();
    m_outScene.reset();
}

} // namespace eng
