#include "engine/base/Log.h"
#include "engine/base/Array.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::LogLevel;

int steps = 0;

void stepUnless(bool refused) {
    ENG_CHECK_OR_RETURN("probe", !refused, "asked to stop after %d steps", steps);
    ++steps;
}

int half(int n) {
    ENG_CHECK_OR_RETURN_VALUE("probe", n % 2 == 0, -1, "%d is odd; pass an even number", n);
    return n / 2;
}

TEST(Check, AFailedCheckWarnsWithTheCategoryFunctionAndConditionThenReturns) {
    test::LogCapture log;
    steps = 0;
    stepUnless(false);
    EXPECT_TRUE(log.lines.empty());
    stepUnless(true);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(half(8), 4);
    EXPECT_EQ(half(7), -1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].category, "probe");
    EXPECT_EQ(log.lines[0].message, "stepUnless: asked to stop after 1 steps (!refused is false)");
    EXPECT_EQ(log.lines[1].message, "half: 7 is odd; pass an even number (n % 2 == 0 is false)");
}

TEST(Check, BelowTheLogLevelTheCheckStillReturns) {
    const LogLevel before = eng::logLevel();
    eng::setLogLevel(LogLevel::Error);
    test::LogCapture log;
    EXPECT_EQ(half(3), -1);
    EXPECT_TRUE(log.lines.empty());
    eng::setLogLevel(before);
}

TEST(Check, AnArrayRefusesNullsAndIndexesPastTheEndWithAWarning) {
    eng::AutoreleasePool pool;
    auto* a = eng::Array::create();
    auto* b = eng::Array::create();
    test::LogCapture log;
    a->addObject(nullptr);
    a->insertObject(b, 1);
    a->insertObject(nullptr, 0);
    EXPECT_EQ(a->count(), 0u);
    ASSERT_EQ(log.lines.size(), 3u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_EQ(line.category, "Array");
    }
    EXPECT_NE(log.lines[1].message.find("insert at 1 beyond count 0"), std::string::npos)
        << log.lines[1].message;
    log.lines.clear();
    // A list with gaps is how callers build arrays from optional pieces: skipped without a word.
    EXPECT_EQ(eng::Array::create({b, nullptr, b})->count(), 2u);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
