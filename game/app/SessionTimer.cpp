#include "app/SessionTimer.h"

#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "kx/utils/KXUtils.h"

namespace {
// Host codes: refresh cross-promotion data, rating check at start-up, prepare / show an interstitial.
constexpr int kCrossPromotionRefresh = 21;
constexpr int kRatingCheck = 22;
constexpr int kPrepareInterstitial = 41;
constexpr int kShowInterstitial = 42;
} // namespace

SessionTimer* SessionTimer::create() {
    auto* t = new SessionTimer;
    return eng::finishCreate(t, true);
}

void SessionTimer::sessionStart() {
    if (eng::Scheduler* s = eng::Director::instance().scheduler())
        s->schedule(this, &SessionTimer::onSessionStartTimer, 0, 0, DELAY);
}

void SessionTimer::sessionResume() {
    if (eng::Scheduler* s = eng::Director::instance().scheduler())
        s->schedule(this, &SessionTimer::onSessionResumeTimer, 0, 0, DELAY);
}

void SessionTimer::onSessionStartTimer(float) {
    KXUtils::callaction_void(kCrossPromotionRefresh, "");
    KXUtils::callaction_void(kRatingCheck, "");
    KXUtils::callaction_void(kPrepareInterstitial, "");
    eng::Settings& settings = eng::Settings::instance();
    if (settings.getBoolForKey("isFirstRunAfterInstall", true)) {
        settings.setBoolForKey("isFirstRunAfterInstall", false);
        settings.flush();
        return;
    }
    KXUtils::callaction_void(kShowInterstitial, "");
}

void SessionTimer::onSessionResumeTimer(float) {
    if (eng::Scheduler* s = eng::Director::instance().scheduler())
        s->unschedule(this, &SessionTimer::onSessionResumeTimer);
    KXUtils::callaction_void(kCrossPromotionRefresh, "");
    KXUtils::callaction_void(kRatingCheck, "");
}
