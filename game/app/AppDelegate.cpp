#include "app/AppDelegate.h"

#include "app/Common.h"
#include "app/SessionTimer.h"
#include "app/ShellState.h"
#include "app/Splash.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/layout/KXLayerJsonPreload.h"
#include "kx/utils/KXUtils.h"
#include "scenes/world/DecorChoices.h"

float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;

namespace {
constexpr int kShowInterstitial = 42;
}

AppDelegate::AppDelegate() {
    ShellState::registerAll();
}

AppDelegate::~AppDelegate() {
    ShellState::unregisterAll();
    if (m_sessionTimer) {
        if (eng::Scheduler* s = eng::Director::instance().scheduler())
            s->unscheduleAllForTarget(m_sessionTimer);
        m_sessionTimer->release();
    }
    eng::AudioEngine::shutdown();
    // No reading thread outlives the game: what is queued is finished, then the workers end.
    KXLayerJsonPreload::shutdown();
    eng::TextureCache::instance().stopWorker();
}

float AppDelegate::computeScaleWidth() {
    return eng::Director::instance().getVisibleSize().width / 768.0f;
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    // The host attached its drawing surface and frame size before calling us.
    director.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
    TO_SCALE_WIDTH = computeScaleWidth();
    director.setAnimationInterval(1.0 / 60.0);
    // The house and the tree as the child left them last time.
    decor::loadChoices();
    eng::Scene* splash = Splash::scene();
    if (!splash) return false;
    director.runWithScene(splash);
    if (!m_sessionTimer) {
        m_sessionTimer = SessionTimer::create();
        m_sessionTimer->retain();
    }
    m_sessionTimer->sessionStart();
    KXUtils::setVolume0ToMute(true);
    Common::loadEffect();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    KXUtils::pauseMusic();
    m_backgroundTime = KXUtils::millisecond();
    m_wentToBackground = true;
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    KXUtils::resumeMusic();
    // A foreground call without a background before it has nothing to measure.
    if (!m_wentToBackground) return;
    m_wentToBackground = false;
    if (KXUtils::millisecond() - m_backgroundTime >= RESUME_AFTER_MS) {
        KXUtils::callaction_void(kShowInterstitial, "");
        if (m_sessionTimer) m_sessionTimer->sessionResume();
    } else {
        ENG_LOG_DEBUG("KXUtils", "%s: %s %d", "applicationWillEnterForeground",
                      "session resume less than:", static_cast<int>(RESUME_AFTER_MS));
    }
}

std::unique_ptr<eng::Application> createFrostellaApplication() {
    return std::make_unique<AppDelegate>();
}
