// The colour-pouring game played through the automation driver on simulated time. One walk: a pause
// that keeps the time, a restart that starts a clean round, a wrong primary refused and emptied, the
// time standing still while the glass pours, the mix poured in the reverse order and fading without
// flicker, and the win. Another: the time running out while a right glass is held over the big glass,
// entered through its door on the street, and "play again".
#include "Game002Play.h"

#include "engine/platform/Settings.h"
#include "scenes/minigames/Game002.h"

namespace {

using game002test::Game002Play;
using game002test::otherBottle;

const char* kDropOnBigGlass = "drag-node measuringtop 540 380 0.3\n";
const char* kDropInBin = "drag-node measuringtop 86 130 0.3\n";
const std::string kTap = "tap-node ";
// From the drop to the next step: the flight and the cup's pour.
const char* kPourTime = "wait 2.8\n";

// Today's third task is the colour game's variant, so that a win counts.
void askForTheColourGame() {
    eng::Settings::instance().setIntegerForKey("gameKinds003", 2);
    eng::Settings::instance().setIntegerForKey("game003", -1);
}

// The begin dialog's "ok" and the intro: the round runs.
bool start(Game002Play& p) {
    return p.run("tap-node ok\nwait 3.2\nstate\n") && !p.flag("game002Intro") && p.flag("game002Timing");
}

TEST(Game002Play, ARoundWonWithAWrongPrimaryRefusedAndTheMixInReverseOrder) {
    Game002Play p("won");
    ASSERT_TRUE(p.enterGame());
    askForTheColourGame();
    EXPECT_EQ(p.text("game002Dialog"), "begin");
    EXPECT_FALSE(p.flag("game002Timing"));
    EXPECT_EQ(p.number("game002SecondsLeft"), 90);
    ASSERT_TRUE(start(p));

    // A colour poured, then the pause: the time stands still behind the window.
    ASSERT_TRUE(p.run(kTap + p.bottles(0)[0] + "\nwait 1.8\nstate\ntap-node pause\nwait 1.5\nstate\n"));
    const double paused = p.states().end()[-2]["game002SecondsLeft"].asNumber();
    EXPECT_EQ(p.number("game002SecondsLeft"), paused);
    EXPECT_EQ(p.text("game002Dialog"), "pause");
    EXPECT_FALSE(p.flag("game002Timing"));
    ASSERT_TRUE(p.run("tap-node continue\nwait 0.8\nstate\n"));
    EXPECT_TRUE(p.flag("game002Timing"));
    EXPECT_GE(p.number("game002SecondsLeft"), paused - 1);

    // Restart, confirmed: a clean round with new targets drawn.
    ASSERT_TRUE(
        p.run("tap-node pause\nwait 0.8\ntap-node restart\nwait 0.8\ntap-tag 10086\nwait 1.2\nstate\n"));
    EXPECT_EQ(p.text("game002Dialog"), "begin");
    EXPECT_EQ(p.number("game002Step"), 0);
    EXPECT_EQ(p.number("game002SecondsLeft"), 90);
    EXPECT_EQ(p.text("game002InGlass"), "");
    const std::string targets = p.text("game002Targets");
    EXPECT_NE(targets.substr(0, targets.find(' ')),
              targets.substr(targets.find(' ') + 1, targets.rfind(' ') - targets.find(' ') - 1))
        << "the two primary targets differ: " << targets;
    ASSERT_TRUE(start(p));

    // Step 0: a wrong primary pours, but the big glass refuses it and nothing more pours on top of it.
    const std::string right = p.bottles(0)[0];
    const std::string wrong = otherBottle({right, p.bottles(1)[0]});
    ASSERT_TRUE(p.run(kTap + wrong + "\nwait 1.8\nstate\n"));
    const std::string wrongColour = p.text("game002InGlass");
    EXPECT_FALSE(wrongColour.empty());
    ASSERT_TRUE(p.run(kTap + right + "\nwait 0.3\nstate\n"));
    EXPECT_EQ(p.text("game002InGlass"), wrongColour) << "a second colour never pours in the first steps";
    ASSERT_TRUE(p.run(std::string(kDropOnBigGlass) + "wait 0.6\nstate\n"));
    EXPECT_EQ(p.number("game002Step"), 0);
    EXPECT_FALSE(p.flag("game002Carrying"));
    EXPECT_EQ(p.text("game002InGlass"), wrongColour);
    ASSERT_TRUE(p.run(std::string(kDropInBin) + "wait 0.8\nstate\n"));
    EXPECT_EQ(p.text("game002InGlass"), "") << "the bin empties the glass";

    // The right colour: the time stands still while the glass flies and pours, and runs again after.
    ASSERT_TRUE(p.run(kTap + right + "\nwait 1.8\n" + kDropOnBigGlass +
                      "wait 0.2\nstate\nwait 1.5\nstate\nwait 1.1\nstate\n"));
    const std::vector<host::Json> pour = p.states();
    EXPECT_TRUE(pour.end()[-3]["game002Carrying"].asBool());
    EXPECT_FALSE(pour.end()[-3]["game002Timing"].asBool());
    EXPECT_EQ(pour.end()[-2]["game002SecondsLeft"].asNumber(),
              pour.end()[-3]["game002SecondsLeft"].asNumber());
    EXPECT_EQ(p.number("game002Step"), 1);
    EXPECT_TRUE(p.flag("game002Timing"));

    // Step 1, then the tips page of the mix stops the time until its "ok".
    ASSERT_TRUE(p.run(kTap + p.bottles(1)[0] + "\nwait 1.8\n" + kDropOnBigGlass + kPourTime + "state\n"));
    EXPECT_EQ(p.number("game002Step"), 2);
    EXPECT_EQ(p.text("game002Dialog"), "tips");
    EXPECT_FALSE(p.flag("game002Timing"));
    ASSERT_TRUE(p.run("tap-node ok\nwait 0.8\nstate\n"));
    EXPECT_TRUE(p.flag("game002Timing"));

    // Step 2: a colour outside the mix never pours; one part alone goes back.
    const std::vector<std::string> parts = p.bottles(2);
    ASSERT_TRUE(p.run(kTap + otherBottle(parts) + "\nwait 0.3\nstate\n"));
    EXPECT_EQ(p.text("game002InGlass"), "");
    ASSERT_TRUE(p.run(kTap + parts[1] + "\nwait 1.3\n" + kDropOnBigGlass + "wait 0.6\nstate\n"));
    EXPECT_EQ(p.number("game002Step"), 2);
    EXPECT_FALSE(p.flag("game002Carrying")) << "one part alone is sent back";

    // The other part, frame by frame: the parts only fade out, the mixed colour only comes in.
    std::string frames = "wait 0.3\n" + kTap + parts[0] + "\n";
    for (int i = 0; i < 60; ++i)
        frames += "frames 1\nstate\n";
    const std::size_t from = p.states().size();
    ASSERT_TRUE(p.run(frames));
    const std::vector<host::Json> all = p.states();
    const std::vector<host::Json> mix(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    ASSERT_EQ(mix.size(), 60u);
    for (std::size_t i = 1; i < mix.size(); ++i) {
        EXPECT_LE(mix[i]["game002PartsOpacity"].asNumber(), mix[i - 1]["game002PartsOpacity"].asNumber())
            << i;
        EXPECT_GE(mix[i]["game002MixedOpacity"].asNumber(), mix[i - 1]["game002MixedOpacity"].asNumber())
            << i;
    }
    EXPECT_EQ(mix.back()["game002PartsOpacity"].asNumber(), 0);
    EXPECT_EQ(mix.back()["game002MixedOpacity"].asNumber(), 255);

    ASSERT_TRUE(p.run("wait 0.3\n" + std::string(kDropOnBigGlass) + kPourTime + "state\n"));
    EXPECT_EQ(p.text("game002Outcome"), "won");
    EXPECT_EQ(p.number("game002Step"), 3);
    EXPECT_EQ(p.text("game002Dialog"), "complete");
    EXPECT_FALSE(p.flag("game002Timing"));
    EXPECT_EQ(eng::Settings::instance().getIntegerForKey("game003", 0), 1) << "task 3 is recorded";
}

TEST(Game002Play, TimeRunningOutWhileARightGlassIsHeldOverTheBigGlassLosesAndDeliversNothing) {
    // A shorter round: the loss is what is looked at.
    Game002::s_startSeconds = 3;
    Game002Play p("lost");
    ASSERT_TRUE(p.enterFromTheStreet());
    EXPECT_EQ(p.states().end()[-2]["scene"].asString(), "StreetScene");
    EXPECT_EQ(p.text("scene"), "Game002") << "the games corner's second door";
    EXPECT_EQ(p.text("game002Dialog"), "begin");
    askForTheColourGame();
    ASSERT_TRUE(start(p));
    ASSERT_TRUE(p.run(kTap + p.bottles(0)[0] +
                      "\nwait 1.8\ndown 0 180 430\nmove 0 300 410\nmove 0 540 380\n"
                      "wait 2\nstate\nup 0 540 380\nwait 1\nstate\n"));
    for (const auto& s : {p.states().end()[-2], p.states().back()}) {
        EXPECT_EQ(s["game002Outcome"].asString(), "lost");
        EXPECT_EQ(s["game002Dialog"].asString(), "timeUp");
        EXPECT_EQ(s["game002SecondsLeft"].asNumber(), 0);
        EXPECT_EQ(s["game002TimeShown"].asString(), "00");
        EXPECT_FALSE(s["game002Timing"].asBool());
        EXPECT_EQ(s["game002Step"].asNumber(), 0);
        EXPECT_FALSE(s["game002Carrying"].asBool());
    }
    EXPECT_NE(eng::Settings::instance().getIntegerForKey("game003", 0), 1) << "a lost round records nothing";

    // "Play again" starts a clean round.
    ASSERT_TRUE(p.run("tap-tag 10088\nwait 1.2\nstate\n"));
    EXPECT_EQ(p.text("scene"), "Game002");
    EXPECT_EQ(p.text("game002Outcome"), "");
    EXPECT_EQ(p.text("game002Dialog"), "begin");
    EXPECT_EQ(p.number("game002SecondsLeft"), 3);
    EXPECT_EQ(p.number("game002Step"), 0);
    Game002::s_startSeconds = Game002::START_SECONDS;
}

} // namespace
