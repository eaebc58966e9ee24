// The shopping-list game on the generated content, with touches through the engine's dispatcher and
// simulated time: the list never repeats and shows its goods, a wrong goods costs 5 seconds once while
// its mark shows, penalties below zero end the round at the next tick with 00 on the clock, a found goods
// counts once even when tapped again during its flight, after the sixth find neither the clock nor
// wrong taps can turn the win into a loss, and the pause holds the clock until "no" resumes the round
// or "yes" starts a clean one.
#include "scenes/minigames/Game003.h"

#include "content/names/Game003Names.h"
#include "game/ShellFixture.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/PBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

// Outcomes print by name in failures.
inline void PrintTo(Game003::Outcome o, std::ostream* os) {
    *os << (o == Game003::Outcome::Won ? "Won" : o == Game003::Outcome::Lost ? "Lost" : "Playing");
}

namespace {

namespace gn = content::names::game003;
using shelltest::centreOf;
using shelltest::ShellTest;

class Game003Test : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        PBase::resetForTests();
        g_isFromActivityToGame = false;
    }
    void TearDown() override {
        PBase::resetForTests();
        g_isFromActivityToGame = true;
        ShellTest::TearDown();
    }
    // A round in play: the list in, the clock at 59 after its first second began.
    Game003* start() {
        Game003* g = Game003::create();
        EXPECT_NE(g, nullptr);
        if (!g) return nullptr;
        scene->addChild(g);
        wait(600);
        return g;
    }
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
        wait(16);
    }
    std::string picture(eng::Node* node) {
        auto* s = dynamic_cast<KXSprite*>(node);
        return s ? s->getSpriteFileName() : "";
    }
};

TEST_F(Game003Test, TheListNeverRepeatsAndShowsItsGoods) {
    for (int round = 0; round < 12; ++round) {
        clock.ms += 1000; // the shuffle is seeded with the time in seconds
        Game003* g = Game003::create();
        ASSERT_NE(g, nullptr);
        const auto& list = g->getList();
        std::set<int> distinct(list.begin(), list.end());
        EXPECT_EQ(distinct.size(), std::size_t(Game003::LIST_LENGTH)) << "round " << round;
        for (int k = 1; k <= Game003::LIST_LENGTH; ++k) {
            EXPECT_GE(list[k - 1], 1);
            EXPECT_LE(list[k - 1], Game003::GOODS_COUNT);
            EXPECT_EQ(picture(g->getLayout()->getSubNodeByKey(gn::listEntry(k).c_str())),
                      gn::listPicture(list[k - 1]));
            EXPECT_EQ(g->getShopListPos(g->listGoods(k)), k);
        }
        for (int i = 1; i <= Game003::GOODS_COUNT - Game003::LIST_LENGTH; ++i)
            EXPECT_EQ(g->getShopListPos(g->wrongGoods(i)), 0) << i;
        EXPECT_EQ(g->wrongGoods(Game003::GOODS_COUNT - Game003::LIST_LENGTH + 1), nullptr);
    }
}

TEST_F(Game003Test, AWrongGoodsCostsFiveSecondsOnceWhileItsMarkShows) {
    Game003* g = start();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getTimeLeft(), 59);
    tapNode(g->wrongGoods(1));
    tapNode(g->wrongGoods(1));
    EXPECT_EQ(g->getTimeLeft(), 54) << "twice in a row within its mark's second";
    // A tap on the shop floor takes a heart, not time.
    tap({384, 180});
    wait(250);
    EXPECT_EQ(g->heartsLeft(), 4);
    EXPECT_EQ(g->getTimeLeft(), 54);
    wait(900);
    EXPECT_EQ(g->getTimeLeft(), 53);
    tapNode(g->wrongGoods(1));
    EXPECT_EQ(g->getTimeLeft(), 48) << "its mark is gone: it costs again";
    tapNode(g->wrongGoods(2));
    EXPECT_EQ(g->getTimeLeft(), 43);
    EXPECT_EQ(g->getOutcome(), Game003::Outcome::Playing);
}

TEST_F(Game003Test, PenaltiesBelowZeroLoseAtTheNextTickWithZeroOnTheClock) {
    Game003* g = start();
    ASSERT_NE(g, nullptr);
    for (int i = 1; i <= 10; ++i)
        tapNode(g->wrongGoods(i));
    tapNode(g->wrongGoods(1));
    tapNode(g->wrongGoods(2));
    EXPECT_LT(g->getTimeLeft(), 0);
    EXPECT_EQ(g->getOutcome(), Game003::Outcome::Playing);
    wait(1000);
    EXPECT_EQ(g->getOutcome(), Game003::Outcome::Lost);
    EXPECT_EQ(picture(g->getTimeTens()), "games/gameUI/statusBar/timing/0.png");
    EXPECT_EQ(picture(g->getTimeUnits()), "games/gameUI/statusBar/timing/0.png");
    wait(3000);
    EXPECT_EQ(picture(g->getTimeUnits()), "games/gameUI/statusBar/timing/0.png") << "the clock stays stopped";
}

TEST_F(Game003Test, AFoundGoodsCountsOnceAndTheSixthFindCannotBeLost) {
    Game003* g = start();
    ASSERT_NE(g, nullptr);
    for (int i = 1; i <= 10; ++i)
        tapNode(g->wrongGoods(i));
    wait(1100); // the marks are gone
    ASSERT_EQ(g->getTimeLeft(), 8);
    // A, then B, then A again while it still flies.
    tapNode(g->listGoods(1));
    tapNode(g->listGoods(2));
    tapNode(g->listGoods(1));
    EXPECT_EQ(g->getFoundCount(), 2);
    EXPECT_EQ(picture(g->getScoreDigit()), "games/gameUI/statusBar/timing/2.png");
    for (int k = 3; k <= Game003::LIST_LENGTH; ++k)
        tapNode(g->listGoods(k));
    EXPECT_EQ(g->getFoundCount(), 6);
    EXPECT_TRUE(g->isFinished());
    const int left = g->getTimeLeft();
    // Five wrong taps within the 0.8 s before the win would cost 25 s.
    for (int i = 1; i <= 5; ++i)
        tapNode(g->wrongGoods(i));
    EXPECT_EQ(g->getTimeLeft(), left);
    wait(2000);
    EXPECT_EQ(g->getOutcome(), Game003::Outcome::Won);
    EXPECT_EQ(g->getTimeLeft(), left) << "the clock stopped at the sixth find";
    EXPECT_TRUE(PBase::isDutyFinishDialogOpened());
    EXPECT_EQ(DailyTaskRecord::starCount(), 0) << "variant 3 of task 3 is never the task of the day";
}

TEST_F(Game003Test, ALateWinAgainstARunningOutClockIsStillAWin) {
    Game003* g = start();
    ASSERT_NE(g, nullptr);
    // Penalties bring the clock to its last second, then the six are found.
    for (int i = 1; i <= 10; ++i)
        tapNode(g->wrongGoods(i));
    tapNode(g->wrongGoods(1));
    EXPECT_EQ(g->getTimeLeft(), 59 - 55);
    wait(3800); // the clock shows 01; the next tick would show 00 within the win's 0.8 s
    ASSERT_EQ(g->getTimeLeft(), 0);
    ASSERT_EQ(g->getOutcome(), Game003::Outcome::Playing);
    for (int k = 1; k <= Game003::LIST_LENGTH; ++k)
        tapNode(g->listGoods(k));
    wait(2000);
    EXPECT_EQ(g->getOutcome(), Game003::Outcome::Won);
}

// Taps the named button of the open question or pause popup.
void pressIn(Game003* g, const char* name) {
    eng::Node* button = nullptr;
    std::function<void(eng::Node*)> find = [&](eng::Node* n) {
        if (auto* layout = dynamic_cast<KXLayerJson*>(n))
            if (layout != g->getLayout())
                if (eng::Node* b = layout->getSubNodeByKey(name); b && b->isVisible()) button = b;
        for (eng::Node* child : n->getChildren())
            find(child);
    };
    find(g);
    ASSERT_NE(button, nullptr) << name;
    eng::TouchDispatcher& touches = *eng::Director::instance().touchDispatcher();
    touches.beginTouch(1, centreOf(button));
    touches.endTouch(1, centreOf(button));
}

TEST_F(Game003Test, PauseHoldsTheClockAndRestartYesStartsACleanRound) {
    Game003* g = start();
    ASSERT_NE(g, nullptr);
    tapNode(g->listGoods(1));
    tapNode(g->wrongGoods(1));
    tapNode(g->getLayout()->getSubNodeByKey("pause"));
    wait(600);
    ASSERT_EQ(g->openPopupName(), "pause");
    const int left = g->getTimeLeft();
    wait(3000);
    EXPECT_EQ(g->getTimeLeft(), left);
    // Restart, then "no": back to the same round, still running.
    pressIn(g, "restart");
    wait(700);
    ASSERT_EQ(g->openPopupName(), "restart");
    pressIn(g, "restartNo");
    wait(300); // the clock had run 0.65 s of its second before the pause
    EXPECT_EQ(g->openPopupName(), "");
    EXPECT_FALSE(g->isPaused());
    EXPECT_EQ(g->getTimeLeft(), left);
    wait(1000);
    EXPECT_EQ(g->getTimeLeft(), left - 1);
    // Restart, then "yes": a new round at once, without the explanation.
    tapNode(g->getLayout()->getSubNodeByKey("pause"));
    wait(600);
    pressIn(g, "restart");
    wait(700);
    pressIn(g, "restartYes");
    wait(100);
    Game003* again = running<Game003>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTimeLeft(), 59);
    EXPECT_EQ(again->getFoundCount(), 0);
    EXPECT_EQ(again->heartsLeft(), 5);
    EXPECT_EQ(again->openPopupName(), "");
}

} // namespace
