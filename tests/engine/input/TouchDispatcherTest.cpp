#include "engine/input/TouchDispatcher.h"
#include "engine/input/Touch.h"
#include "support/GeometryPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::Touch;
using eng::TouchDispatcher;
using eng::TouchSet;
using eng::Vec2;

// A targeted handler that claims when told to and logs "name:event".
struct Handler : eng::TargetedTouchDelegate {
    Handler(std::string n, std::vector<std::string>* l, bool claim = true)
        : name(std::move(n)), log(l), claims(claim) {}
    bool touchBegan(Touch*) override {
        log->push_back(name + ":began");
        return claims;
    }
    void touchMoved(Touch*) override { log->push_back(name + ":moved"); }
    void touchEnded(Touch*) override {
        log->push_back(name + ":ended");
        if (onEnded) onEnded();
    }
    void touchCancelled(Touch*) override { log->push_back(name + ":cancelled"); }

    std::string name;
    std::vector<std::string>* log;
    bool claims;
    std::function<void()> onEnded;
};

struct Multi : eng::StandardTouchDelegate {
    void touchesBegan(const TouchSet& s) override { began += static_cast<int>(s.size()); }
    void touchesMoved(const TouchSet& s) override { moved += static_cast<int>(s.size()); }
    void touchesEnded(const TouchSet& s) override { ended += static_cast<int>(s.size()); }
    void touchesCancelled(const TouchSet& s) override { cancelled += static_cast<int>(s.size()); }
    int began = 0, moved = 0, ended = 0, cancelled = 0;
};

class TouchDispatch : public ::testing::Test {
protected:
    void tap(int id = 1, Vec2 p = {10, 10}) {
        d->beginTouch(id, p);
        d->moveTouch(id, p + Vec2{1, 1});
        d->endTouch(id, p + Vec2{1, 1});
    }
    eng::RefPtr<TouchDispatcher> d = eng::RefPtr<TouchDispatcher>::adopt(new TouchDispatcher);
    std::vector<std::string> log;
};

TEST_F(TouchDispatch, EqualPrioritiesAskTheLatestRegisteredFirst) {
    Handler a("a", &log), b("b", &log);
    d->addTargetedDelegate(&a, -127, true);
    d->addTargetedDelegate(&b, -127, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "b:moved", "b:ended"}));
}

TEST_F(TouchDispatch, LowerPrioritiesAreAskedFirstWhateverTheOrderOfRegistration) {
    Handler low("low", &log, false), mid("mid", &log, false), high("high", &log, false);
    d->addTargetedDelegate(&high, 10, false);
    d->addTargetedDelegate(&low, -128, false);
    d->addTargetedDelegate(&mid, 0, false);
    d->beginTouch(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"low:began", "mid:began", "high:began"}));
}

TEST_F(TouchDispatch, ASwallowingClaimHidesTheTouchFromEveryLaterHandler) {
    Handler dialog("dialog", &log), below("below", &log);
    Multi multi;
    d->addTargetedDelegate(&below, 0, false);
    d->addTargetedDelegate(&dialog, -128, true);
    d->addStandardDelegate(&multi, -200); // even a standard handler asked "earlier" by priority
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:began", "dialog:moved", "dialog:ended"}));
    EXPECT_EQ(multi.began + multi.moved + multi.ended, 0);
}

TEST_F(TouchDispatch, NonSwallowingHandlersCanAllClaimOneTouch) {
    Handler item("item", &log), list("list", &log);
    Multi multi;
    d->addTargetedDelegate(&list, -5, false);
    d->addTargetedDelegate(&item, -6, false);
    d->addStandardDelegate(&multi, 0);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"item:began", "list:began", "item:moved", "list:moved",
                                             "item:ended", "list:ended"}));
    EXPECT_EQ(multi.began, 1);
    EXPECT_EQ(multi.ended, 1);
}

TEST_F(TouchDispatch, UnclaimedTouchesGetNoLaterEvents) {
    Handler no("no", &log, false);
    d->addTargetedDelegate(&no, 0, true);
    tap();
    EXPECT_EQ(log, std::vector<std::string>{"no:began"});
    EXPECT_EQ(d->activeTouchCount(), 0u);
}

TEST_F(TouchDispatch, HandlersChangedDuringADispatchTakeEffectAfterIt) {
    Handler self("self", &log), added("added", &log), later("later", &log);
    d->addTargetedDelegate(&later, 5, false);
    d->addTargetedDelegate(&self, 0, false);
    self.onEnded = [&] {
        d->removeDelegate(&self);
        d->removeDelegate(&later); // unregistered: gets nothing more, even from this dispatch
        d->addTargetedDelegate(&added, -10, true);
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"self:began", "later:began", "self:moved", "later:moved",
                                             "self:ended"}));
    log.clear();
    tap(2);
    EXPECT_EQ(log, (std::vector<std::string>{"added:began", "added:moved", "added:ended"}));
}

TEST_F(TouchDispatch, CancelAllTouchesCancelsOnlyTheClaimers) {
    Handler a("a", &log), b("b", &log, false);
    Multi multi;
    d->addTargetedDelegate(&a, 0, false);
    d->addTargetedDelegate(&b, 1, false);
    d->addStandardDelegate(&multi, 0);
    d->beginTouch(1, {0, 0});
    d->beginTouch(2, {5, 5});
    log.clear();
    d->cancelAllTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"a:cancelled", "a:cancelled"}));
    EXPECT_EQ(multi.cancelled, 2);
    EXPECT_EQ(d->activeTouchCount(), 0u);
    d->endTouch(1, {0, 0}); // already gone
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchDispatch, SwitchingDispatchOffCancelsAndDropsNewTouches) {
    Handler a("a", &log);
    d->addTargetedDelegate(&a, 0, true);
    d->beginTouch(1, {0, 0});
    d->setDispatchEvents(false);
    d->beginTouch(2, {0, 0});
    d->setDispatchEvents(true);
    d->endTouch(2, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled"}));
}

TEST_F(TouchDispatch, TouchesKeepTheirStartAndPreviousLocations) {
    struct Recorder : eng::TargetedTouchDelegate {
        bool touchBegan(Touch* t) override {
            touch.reset(t);
            return true;
        }
        eng::RefPtr<Touch> touch;
    } r;
    d->addTargetedDelegate(&r, 0, true);
    d->beginTouch(3, {1, 2});
    d->moveTouch(3, {4, 6});
    d->moveTouch(3, {10, 20});
    ASSERT_TRUE(r.touch);
    EXPECT_EQ(r.touch->getID(), 3);
    EXPECT_EQ(r.touch->getStartLocation(), Vec2(1, 2));
    EXPECT_EQ(r.touch->getPreviousLocation(), Vec2(4, 6));
    EXPECT_EQ(r.touch->getLocation(), Vec2(10, 20));
    EXPECT_EQ(r.touch->getDelta(), Vec2(6, 14));
    d->endTouch(3, {10, 20});
}

TEST_F(TouchDispatch, RefDelegatesAreRetainedWhileRegistered) {
    struct RefHandler : eng::Ref, eng::TargetedTouchDelegate {
        bool touchBegan(Touch*) override { return false; }
    };
    auto* h = new RefHandler;
    d->addTargetedDelegate(h, 0, true);
    EXPECT_EQ(h->referenceCount(), 2u);
    d->removeDelegate(h);
    EXPECT_EQ(h->referenceCount(), 1u);
    h->release();
}

} // namespace

namespace {

TEST_F(TouchDispatch, AChangedPriorityReordersAndKeepsClaimedTouches) {
    Handler a("a", &log), b("b", &log);
    d->addTargetedDelegate(&a, 0, false);
    d->addTargetedDelegate(&b, 10, false);
    d->beginTouch(1, {0, 0});
    d->setPriority(&b, -10);
    d->endTouch(1, {0, 0});
    d->beginTouch(2, {0, 0});
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:began", "b:began", "a:ended", "b:ended", "b:began", "a:began"}));
    d->cancelAllTouches();
}

} // namespace

namespace {

// The names of the targeted delegates in the order the listing gives them; standard ones as "multi".
std::vector<std::string> listed(const TouchDispatcher& d) {
    std::vector<std::string> names;
    for (const auto& info : d.delegates())
        names.push_back(info.targeted ? static_cast<Handler*>(info.targeted)->name : "multi");
    return names;
}

// The targeted delegates asked by one touch nobody claims.
std::vector<std::string> asked(TouchDispatcher& d, std::vector<std::string>& log, int id) {
    log.clear();
    d.beginTouch(id, {0, 0});
    d.endTouch(id, {0, 0});
    std::vector<std::string> names;
    for (const auto& line : log)
        if (line.ends_with(":began")) names.push_back(line.substr(0, line.size() - 6));
    log.clear();
    return names;
}

TEST_F(TouchDispatch, TheListingShowsEachDelegateInAskingOrderWithItsSettings) {
    Handler a("a", &log, false), b("b", &log, false), c("c", &log, false);
    Multi multi;
    d->addStandardDelegate(&multi, -50); // standard ones come after every targeted one
    d->addTargetedDelegate(&a, 0, true);
    d->addTargetedDelegate(&b, -5, false);
    d->addTargetedDelegate(&c, 0, false);
    d->setPriority(&a, 0); // a priority change keeps the registration order

    auto infos = d->delegates();
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(listed(*d), (std::vector<std::string>{"b", "c", "a", "multi"}));
    EXPECT_EQ(infos[0].priority, -5);
    EXPECT_FALSE(infos[0].swallows);
    EXPECT_TRUE(infos[2].swallows);
    EXPECT_EQ(infos[3].standard, &multi);
    EXPECT_EQ(infos[3].targeted, nullptr);
    EXPECT_EQ(infos[3].priority, -50);
    // Registration order: multi, a, b, c.
    EXPECT_LT(infos[3].registration, infos[2].registration);
    EXPECT_LT(infos[2].registration, infos[0].registration);
    EXPECT_LT(infos[0].registration, infos[1].registration);

    std::vector<std::string> order = listed(*d);
    order.pop_back();
    EXPECT_EQ(asked(*d, log, 1), order);
}

TEST_F(TouchDispatch, AListingTakenDuringADispatchShowsTheOrderOfTheNextTouch) {
    Handler self("self", &log), gone("gone", &log, false), moved("moved", &log, false),
        added("added", &log, false);
    d->addTargetedDelegate(&gone, 1, false);
    d->addTargetedDelegate(&moved, 2, false);
    d->addTargetedDelegate(&self, 0, false);
    std::vector<std::string> during;
    self.onEnded = [&] {
        d->removeDelegate(&gone);
        d->setPriority(&moved, -20);
        d->addTargetedDelegate(&added, -10, false);
        during = listed(*d);
    };
    tap();
    EXPECT_EQ(during, (std::vector<std::string>{"moved", "added", "self"}));
    EXPECT_EQ(listed(*d), during);
    EXPECT_EQ(asked(*d, log, 2), during);
    d->removeAllDelegates();
    EXPECT_TRUE(d->delegates().empty());
}

} // namespace
