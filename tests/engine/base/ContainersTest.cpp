#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using eng::Array;
using eng::String;

TEST(Array, RetainsWhatItHoldsAndReleasesOnRemoval) {
    eng::AutoreleasePool pool;
    auto* a = String::create("a");
    auto* b = String::create("b");
    auto* arr = Array::create({a, nullptr, b});
    EXPECT_EQ(arr->count(), 2u);
    EXPECT_EQ(a->referenceCount(), 2u);
    arr->insertObject(b, 0);
    EXPECT_EQ(b->referenceCount(), 3u);
    EXPECT_EQ(arr->indexOfObject(b), 0u);
    arr->removeObject(b); // the first occurrence only
    EXPECT_EQ(arr->at<String>(1), b);
    EXPECT_EQ(b->referenceCount(), 2u);
    arr->removeAllObjects();
    EXPECT_EQ(a->referenceCount(), 1u);
}

TEST(Array, OutOfRangeIndexesNeitherCrashNorChangeAnything) {
    eng::AutoreleasePool pool;
    auto* arr = Array::create({String::create("x")});
    EXPECT_EQ(arr->objectAtIndex(5), nullptr);
    arr->removeObjectAtIndex(5);
    arr->insertObject(String::create("y"), 7);
    arr->replaceObjectAtIndex(3, String::create("z"));
    EXPECT_EQ(arr->count(), 1u);
    EXPECT_EQ(arr->at<Array>(0), nullptr); // wrong type
    EXPECT_EQ(arr->indexOfObject(nullptr), Array::NOT_FOUND);
}

TEST(Array, SortIsStableAndCloneSharesTheObjects) {
    eng::AutoreleasePool pool;
    auto* arr = Array::create({String::create("b1"), String::create("a"), String::create("b2")});
    arr->sort([](eng::Ref* x, eng::Ref* y) {
        return static_cast<String*>(x)->getString()[0] < static_cast<String*>(y)->getString()[0];
    });
    std::string order;
    for (eng::Ref* o : *arr)
        order += static_cast<String*>(o)->getString() + " ";
    EXPECT_EQ(order, "a b1 b2 ");
    auto* copy = arr->clone();
    EXPECT_EQ(copy->objectAtIndex(2), arr->objectAtIndex(2));
    arr->reverseObjects();
    EXPECT_EQ(arr->firstObject(), copy->lastObject());
}

TEST(String, NumbersAndTruthFromText) {
    eng::AutoreleasePool pool;
    struct Case {
        const char* text;
        int i;
        float f;
        bool b;
    };
    for (const Case& c : {Case{"42", 42, 42, true}, Case{" -7px", -7, -7, true}, Case{"3.5", 3, 3.5f, true},
                          Case{"", 0, 0, false}, Case{"0", 0, 0, false}, Case{"FALSE", 0, 0, false},
                          Case{"abc", 0, 0, true}, Case{"99999999999", INT_MAX, 1e11f, true}}) {
        auto* s = String::create(c.text);
        EXPECT_EQ(s->intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s->floatValue(), c.f) << c.text;
        EXPECT_EQ(s->boolValue(), c.b) << c.text;
    }
    EXPECT_EQ(String::createWithFormat("%s,%d", "name", 5)->getString(), "name,5");
    EXPECT_TRUE(String::create("x")->isEqual(String::create("x")));
}

TEST(Clock, SimulatedTimeMovesOnlyWhenAdvancedAndWallChangesLeaveDurationsAlone) {
    eng::SimulatedClock sim(10, 1000);
    {
        eng::ScopedClock use(sim);
        auto& c = eng::Clock::current();
        EXPECT_EQ(c.monotonicSeconds(), 10);
        for (int i = 0; i < 60; ++i)
            sim.advance(1.0 / 60.0);
        EXPECT_NEAR(c.monotonicSeconds(), 11, 1e-9);
        EXPECT_EQ(c.wallMilliseconds(), 2000); // sixty 16.67 ms steps make exactly one second
        sim.setWallMilliseconds(0);            // the device clock set back
        sim.advance(0.5);
        EXPECT_EQ(c.monotonicMilliseconds(), 11500);
        sim.advance(-3); // ignored
        EXPECT_NEAR(c.monotonicSeconds(), 11.5, 1e-9);
    }
    EXPECT_EQ(&eng::Clock::current(), &eng::SystemClock::instance());
    double a = eng::Clock::current().monotonicSeconds();
    EXPECT_GE(eng::Clock::current().monotonicSeconds(), a);
    EXPECT_GT(eng::Clock::current().wallMilliseconds(), 1'600'000'000'000);
}

} // namespace
