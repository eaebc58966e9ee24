#include "engine/platform/NotificationCenter.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::NotificationCenter;

class Listener {
public:
    void heard(eng::Ref* o) { got.push_back(o ? static_cast<eng::String*>(o)->getString() : "(null)"); }
    std::vector<std::string> got;
};

class Notifications : public ::testing::Test {
protected:
    void TearDown() override {
        nc.removeAllObservers(&a);
        nc.removeAllObservers(&b);
        EXPECT_EQ(nc.observerCount(), 0u);
    }
    NotificationCenter& nc = NotificationCenter::instance();
    eng::AutoreleasePool pool;
    Listener a, b;
};

TEST_F(Notifications, PostsReachObserversOfTheNameWithThePayload) {
    nc.addObserver(&a, &Listener::heard, "share");
    nc.addObserver(&b, &Listener::heard, "other");
    nc.postNotification("share", eng::String::create("payload"));
    nc.postNotification("share");
    EXPECT_EQ(a.got, (std::vector<std::string>{"payload", "(null)"}));
    EXPECT_TRUE(b.got.empty());
}

TEST_F(Notifications, ASenderFilterLetsOnlyThatObjectThrough) {
    auto* mine = eng::String::create("mine");
    nc.addObserver(&a, &Listener::heard, "n", mine);
    nc.postNotification("n", eng::String::create("theirs"));
    nc.postNotification("n", mine);
    EXPECT_EQ(a.got, std::vector<std::string>{"mine"});
}

TEST_F(Notifications, ObserversChangedDuringAPostApplyAfterIt) {
    nc.addObserver(&a, "n", [&](eng::Ref*) {
        a.got.push_back("a");
        nc.removeAllObservers(&b);
        nc.addObserver(&a, "n", [&](eng::Ref*) { a.got.push_back("a2"); }); // replaces itself
    });
    nc.addObserver(&b, "n", [&](eng::Ref*) { b.got.push_back("b"); });
    nc.postNotification("n");
    nc.postNotification("n");
    EXPECT_EQ(a.got, (std::vector<std::string>{"a", "a2"}));
    EXPECT_TRUE(b.got.empty());
}

} // namespace
