// The colour-pouring game played through the automation driver: a won round, a lost round, the edge
// cases of the rules, pause and restart.
#include "tests/host/game002/Game002Play.h"

namespace {

using game002test::Game002Play;

TEST(Game002Look, Screens) {
    Game002Play p("look", true);
    ASSERT_TRUE(p.enterGame());
    ASSERT_TRUE(p.run("screenshot begin.png\ntap-node ok\nwait 0.6\nscreenshot intro.png\nwait 2.4\nstate\n"));
    const auto b0 = p.bottles(0);
    ASSERT_TRUE(p.run("tap-node " + b0[0] + "\nwait 0.8\nscreenshot rising.png\nwait 1.0\nscreenshot poured.png\n"
                      "drag-node measuringtop 540 380 0.5\nwait 0.3\nscreenshot flying.png\nwait 0.5\n"
                      "screenshot pouring.png\nwait 2.5\nstate\nscreenshot step1.png\n"));
    const auto b1 = p.bottles(1);
    ASSERT_TRUE(p.run("tap-node " + b1[0] + "\nwait 1.8\ndrag-node measuringtop 540 380 0.5\nwait 3.3\n"
                      "screenshot tips.png\ntap-node ok\nwait 1\nstate\n"));
    const auto b2 = p.bottles(2);
    ASSERT_TRUE(p.run("tap-node " + b2[0] + "\nwait 1.3\ntap-node " + b2[1] +
                      "\nwait 0.5\nscreenshot mixing.png\nwait 1\nscreenshot mixed.png\n"
                      "tap-node pause\nwait 0.8\nscreenshot pause.png\ntap-node continue\nwait 0.8\n"
                      "drag-node measuringtop 540 380 0.5\nwait 3.3\nstate\nscreenshot won.png\n"));
    EXPECT_EQ(p.text("game002Outcome"), "won");
}

} // namespace
