// Start-up: the scale factors, the splash's three seconds, the 30-second resume rule and the first-run
// flag, through the application object and the director.
#include "app/AppDelegate.h"
#include "app/SessionTimer.h"
#include "app/Splash.h"
#include "app/Welcome.h"
#include "game/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

using shelltest::ShellTest;

class AppDelegateTest : public ShellTest {
protected:
    void TearDown() override {
        app.reset();
        ShellTest::TearDown();
    }
    void launch() {
        eng::Director::instance().reset(); // the application starts the first scene itself
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }
    std::unique_ptr<AppDelegate> app;
};

TEST_F(AppDelegateTest, ScaleWidthFollowsTheVisibleWidth) {
    struct Case {
        float w, h, scale;
    } cases[] = {
        {768, 1024, 1.0f},   // 3:4
        {1536, 2048, 1.0f},  // 3:4, twice the pixels
        {1080, 1920, 0.75f}, // 9:16: the sides are cropped
        {1125, 2436, 1125.0f / (2436.0f / 1024.0f) / 768.0f},
        {900, 1024, 1.0f}, // wider than 3:4: the height is cropped instead
    };
    auto& d = eng::Director::instance();
    for (const Case& c : cases) {
        d.setFrameSize(c.w, c.h);
        d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        EXPECT_NEAR(AppDelegate::computeScaleWidth(), c.scale, 1e-4) << c.w << "x" << c.h;
    }
    d.setFrameSize(1080, 1920);
    launch();
    EXPECT_NEAR(TO_SCALE_WIDTH, 0.75f, 1e-4);
    EXPECT_EQ(TO_SCALE_HEIGHT, 1.0f);
}

TEST_F(AppDelegateTest, SplashHoldsThreeSecondsFromItsCreation) {
    launch();
    EXPECT_NE(running<Splash>(), nullptr);
    wait(2900);
    EXPECT_NE(running<Splash>(), nullptr);
    EXPECT_EQ(count(14), 0);
    wait(150);
    EXPECT_NE(running<Welcome>(), nullptr);
    EXPECT_EQ(count(14), 1);
}

TEST_F(AppDelegateTest, SplashSwitchesAtOnceWhenTheTitleTookLongerThanThreeSeconds) {
    eng::Director::instance().reset();
    eng::Scene* splash = Splash::scene();
    ASSERT_NE(splash, nullptr);
    auto* layer = dynamic_cast<Splash*>(splash->getChildren().front());
    EXPECT_EQ(layer->remainingAt(layer->creationTime() + 3000), 0);
    clock.ms += 3200; // building took long
    eng::Director::instance().runWithScene(splash);
    EXPECT_EQ(count(14), 1); // no timer: the switch was asked for in the same call
    step(1);
    EXPECT_NE(running<Welcome>(), nullptr);
}

TEST_F(AppDelegateTest, ResumeJobsRunOnlyAfterThirtySecondsAway) {
    struct Case {
        int64_t away;
        int interstitials;
    } cases[] = {{29999, 0}, {30000, 1}, {120000, 1}};
    launch();
    wait(2100); // the start-up jobs are done
    for (const Case& c : cases) {
        calls.clear();
        app->applicationDidEnterBackground();
        EXPECT_FALSE(eng::Director::instance().isAnimating());
        clock.ms += c.away;
        app->applicationWillEnterForeground();
        EXPECT_TRUE(eng::Director::instance().isAnimating());
        EXPECT_EQ(count(42), c.interstitials) << c.away;
        wait(2100);
        EXPECT_EQ(count(21), c.interstitials) << c.away; // the resume job's cross-promotion refresh
        EXPECT_EQ(count(22), c.interstitials) << c.away;
    }
}

TEST_F(AppDelegateTest, ForegroundWithoutABackgroundAsksForNothing) {
    launch();
    wait(2100);
    calls.clear();
    app->applicationWillEnterForeground();
    wait(2100);
    EXPECT_EQ(count(42), 0);
    EXPECT_EQ(count(21), 0);
}

TEST_F(AppDelegateTest, FirstRunAfterInstallShowsNoInterstitialLaterRunsDo) {
    launch();
    wait(1900);
    EXPECT_EQ(count(41), 0);
    wait(200);
    EXPECT_EQ(count(21), 1);
    EXPECT_EQ(count(41), 1);
    EXPECT_EQ(count(42), 0);
    EXPECT_FALSE(eng::Settings::instance().getBoolForKey("isFirstRunAfterInstall", true));

    calls.clear();
    SessionTimer* timer = app->sessionTimer();
    timer->sessionStart(); // the next launch's job
    wait(2100);
    EXPECT_EQ(count(42), 1);
}

} // namespace
