#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Probe : eng::Ref {
    explicit Probe(bool* deleted) : deleted(deleted) {}
    ~Probe() override { *deleted = true; }
    bool* deleted;
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    bool deleted = false;
    eng::AutoreleasePool pool;
    auto* p = new Probe(&deleted);
    p->autorelease();
    p->retain();
    pool.drain();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(p->referenceCount(), 1u);
    p->release();
    EXPECT_TRUE(deleted);
}

TEST(Ref, RefPtrRetainsAndAdoptDoesNot) {
    bool deleted = false;
    {
        auto owner = eng::RefPtr<Probe>::adopt(new Probe(&deleted));
        EXPECT_EQ(owner->referenceCount(), 1u);
        eng::RefPtr<Probe> copy = owner;
        EXPECT_EQ(owner->referenceCount(), 2u);
    }
    EXPECT_TRUE(deleted);
}

TEST(Ref, FinishCreateDropsObjectsWhoseInitialisationFailed) {
    bool deleted = false, kept = false; // outlive the pool, which deletes its objects when it goes
    eng::AutoreleasePool pool;
    EXPECT_EQ(eng::finishCreate(new Probe(&deleted), false), nullptr);
    EXPECT_TRUE(deleted);
    Probe* ok = eng::finishCreate(new Probe(&kept), true);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(pool.contains(ok));
}

} // namespace
