// The street's rules on their own: the scroll position saved on leaving and restored on coming back,
// the fling speed, where stars and task explanations lead, and the prompt bubble's task draw.
#include "scenes/world/StreetScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float L = 3072;

// The visual phase of a container x: where the street's pattern starts on screen, in [0, L).
float phase(float x) {
    float p = std::fmod(x, L);
    return p < 0 ? p + L : p;
}

TEST(StreetScroll, SavedPositionKeepsTheVisualOffsetWithinOneStreetWidth) {
    // Far left, just left, the copy's own place, to the right, far right: the saved value lies in
    // (-L, 0] and shows the same part of the street.
    for (float x : {-9000.5f, -3500.0f, -1.0f, -500.0f, 0.0f, 1.0f, 1200.0f, 3072.0f, 4000.0f, 20000.0f}) {
        SCOPED_TRACE(x);
        const float saved = StreetScene::savedScrollPosition(x, L, 1.0f);
        const float back = StreetScene::restoredScrollPosition(saved, L);
        EXPECT_GT(back, -L);
        EXPECT_LE(back, 0.0f);
        EXPECT_NEAR(phase(back), phase(std::trunc(x)), 1.0f);
    }
}

TEST(StreetScroll, NoStreetWidthSavesZeroInsteadOfDividingByIt) {
    for (float l : {0.0f, 0.5f, -10.0f, NAN}) {
        EXPECT_EQ(StreetScene::savedScrollPosition(-1234, l, 1), 0.0f) << l;
        EXPECT_EQ(StreetScene::savedScrollPosition(5000, l, 1), 0.0f) << l;
        EXPECT_EQ(StreetScene::restoredScrollPosition(-200, l), 0.0f) << l;
    }
}

TEST(StreetScroll, RestoredPositionIsClampedIntoTheStreet) {
    struct Case {
        float saved, expected;
    } cases[] = {
        {-1, -1},       // the first entry starts where the copy lies
        {-100, -100},   // a normal saved value is kept
        {-L, 0},        // one whole width left would show nothing: the same phase is 0
        {-L - 10, -10}, // a stale value from a longer street
        {250, 250 - L}, // a positive value
        {NAN, 0},       {INFINITY, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StreetScene::restoredScrollPosition(c.saved, L), c.expected) << c.saved;
}

TEST(StreetFling, SlowDragsStopAndFastOnesAreCapped) {
    EXPECT_EQ(StreetScene::flingSpeed(0), 0);
    EXPECT_EQ(StreetScene::flingSpeed(7), 0);
    EXPECT_EQ(StreetScene::flingSpeed(-7), 0);
    EXPECT_EQ(StreetScene::flingSpeed(7.5f), 7.5f);
    EXPECT_EQ(StreetScene::flingSpeed(-40), 40);
    EXPECT_EQ(StreetScene::flingSpeed(70), 70);
    EXPECT_EQ(StreetScene::flingSpeed(-250), 70);
}

TEST(StreetDestinations, StarsAndTasksLeadToTheirScenes) {
    const int stars[] = {0, 15, 6, 7, 8, 10, 16, 5, 1, 2, 3, 0};
    for (int n = 0; n <= 11; ++n)
        EXPECT_EQ(StreetScene::starDestination(n), stars[n]) << n;
    EXPECT_EQ(StreetScene::dutyDestination(1, 3), 7);
    EXPECT_EQ(StreetScene::dutyDestination(2, 1), 6);
    EXPECT_EQ(StreetScene::dutyDestination(3, 1), 15);
    EXPECT_EQ(StreetScene::dutyDestination(3, 2), 16);
    EXPECT_EQ(StreetScene::dutyDestination(3, 3), 0);
    EXPECT_EQ(StreetScene::dutyDestination(4, 1), 0);
    EXPECT_EQ(StreetScene::dutyExplainSound(1, 1), "task:task_01");
    EXPECT_EQ(StreetScene::dutyExplainSound(2, 3), "task:task_06");
    EXPECT_EQ(StreetScene::dutyExplainSound(3, 2), "task:task_08");
    EXPECT_EQ(StreetScene::dutyExplainSound(3, 3), "");
    EXPECT_EQ(StreetScene::dutyExplainSound(0, 1), "");
}

TEST(StreetBubble, DrawsOnlyTasksNotYetAcceptedAndNothingOnceAllWere) {
    std::vector<int> draws = {0, 0, 1, 2};
    std::size_t next = 0;
    auto random = [&](int n) {
        EXPECT_EQ(n, 3);
        return draws[next++ % draws.size()];
    };
    bool set[4] = {false, true, false, false};
    EXPECT_EQ(StreetScene::pickBubbleTask([&](int n) { return set[n]; }, random), 2) << "task 1 is skipped";
    set[2] = true;
    set[3] = true;
    next = 0;
    EXPECT_EQ(StreetScene::pickBubbleTask([&](int n) { return set[n]; }, random), 0);
}

} // namespace
