// The placing game on the generated content, played with touches through the engine's dispatcher: the
// set-up of a round (also from pictures with too few goods), pulling icons out of the strip, the win and
// the loss, the pause that freezes the game but not its dialog, and a restart.
#include "scenes/minigames/Game001.h"

#include "content/names/Game001Names.h"
#include "game/ShellFixture.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/Game001Dialogs.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gn = content::names::game001;

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

class Game001Test : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        PBase::resetForTests();
        int variant = 0; // every task asks for its first variant: the placing game's task 3, variant 1
        DailyTaskRecord::refreshForToday(
            "20261224", [&](int) { return variant; }, eng::Settings::instance());
    }
    void TearDown() override {
        PBase::resetForTests();
        ShellTest::TearDown();
    }

    Game001* enter(const char* layout = gn::kLayout) {
        Game001* g = Game001::create(layout);
        if (g) scene->addChild(g);
        wait(50);
        return g;
    }
    // Presses the begin dialog's "ok" and waits for the round to start.
    Game001* play() {
        Game001* g = enter();
        if (!g) return nullptr;
        wait(700);
        press("ok");
        wait(800); // the dialog has closed
        EXPECT_TRUE(g->isStarted());
        return g;
    }
    // Taps the visible node registered under `name` in any layout of the game's scene.
    void press(const char* name) {
        eng::Node* node = find(scene, name);
        ASSERT_NE(node, nullptr) << name;
        tap(centreOf(node));
    }
    eng::Node* find(eng::Node* root, const char* name) {
        if (auto* layout = dynamic_cast<KXLayerJson*>(root))
            if (eng::Node* n = layout->getSubNodeByKey(name); n && KXUtils::isVisibleInParent(n)) return n;
        for (eng::Node* child : root->getChildren())
            if (eng::Node* n = find(child, name)) return n;
        return nullptr;
    }
    const Game001::Linker* link(Game001* g, const std::string& key) {
        for (const Game001::Linker& l : g->getLinkers())
            if (l.key == key) return &l;
        return nullptr;
    }
    std::vector<std::string> missing(Game001* g) {
        std::vector<std::string> keys;
        for (const Game001::Linker& l : g->getLinkers())
            if (l.missing) keys.push_back(l.key);
        return keys;
    }
    // Scrolls the strip until the icon shows, as a finger would.
    void bringIntoView(Game001* g, KXSprite* icon) {
        KXHScrollLayer* strip = g->getStrip();
        const eng::Rect view = strip->getScrollRect();
        const float x = strip->getPositionX() + icon->getPositionX();
        if (x > view.getMaxX() - 130) strip->setPositionX(strip->getPositionX() - (x - view.getMaxX() + 130));
    }
    // A finger on the icon of `key` moving to `to` in `steps` moves, then lifting.
    void pull(Game001* g, const std::string& key, eng::Vec2 to, int steps = 12) {
        const Game001::Linker* l = link(g, key);
        ASSERT_TRUE(l && l->icon) << key;
        bringIntoView(g, l->icon);
        const eng::Vec2 from = centreOf(l->icon);
        touches().beginTouch(1, from);
        for (int i = 1; i <= steps; ++i) {
            wait(16);
            touches().moveTouch(1, from + (to - from) * (static_cast<float>(i) / steps));
        }
        wait(16);
        touches().endTouch(1, to);
        wait(16);
    }
    eng::Vec2 placeOf(Game001* g, const std::string& key) { return centreOf(link(g, key)->guide); }
    // Places the next missing goods.
    void placeNext(Game001* g) {
        const std::string key = missing(g).front();
        pull(g, key, placeOf(g, key));
        wait(300); // the strip closes its gap
    }
    int dialogs(Game001* g, bool timeUpOnly = false) {
        int n = 0;
        for (eng::Node* child : g->getChildren())
            if (auto* modal = dynamic_cast<QZModalDialog*>(child); modal && modal->isShowing())
                if (!timeUpOnly || dynamic_cast<Game001Info*>(modal->getContent())) ++n;
        return n;
    }
    // A copy of the game's layout in which the goods number `firstWithoutPlace` of every picture has lost
    // its empty place, so that set-up stops before it.
    std::string layoutWithValidGoods(int valid) {
        std::ifstream in(test::resourceDir() + "/" + gn::kLayout);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        for (int p = 1; p <= gn::kPictures; ++p) {
            const std::string from = "\"" + gn::guide(gn::goods(p, valid + 1)) + "\"";
            const std::string to = "\"" + gn::goods(p, valid + 1) + "_x\"";
            std::size_t at = json.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            for (; at != std::string::npos; at = json.find(from, at))
                json.replace(at, from.size(), to);
        }
        const std::string dir = test::outputDir() + "/game001";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/valid" + std::to_string(valid) + ".json";
        std::ofstream(path) << json;
        return path;
    }
};

TEST_F(Game001Test, ARoundShowsOnePictureWithTwoGoodsInPlaceAndTheOthersInTheStrip) {
    Game001* g = enter();
    ASSERT_NE(g, nullptr);
    KXLayerJson* layout = g->getLayout();
    int shown = 0;
    for (int p = 1; p <= gn::kPictures; ++p)
        if (layout->getSubNodeByKey(gn::picture(p).c_str())) ++shown;
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(g->getLinkers().size(), static_cast<std::size_t>(gn::kGoodsPerPicture));
    int placed = 0;
    for (const Game001::Linker& l : g->getLinkers()) {
        EXPECT_EQ(l.goods->isVisible(), !l.missing) << l.key;
        placed += !l.missing;
    }
    EXPECT_EQ(placed, Game001::PREPLACED);
    EXPECT_EQ(g->getStrip()->getItemCount(), gn::kGoodsPerPicture - Game001::PREPLACED);
    EXPECT_EQ(layout->getSubNodeByKey(gn::kIconGroup), nullptr);
    EXPECT_FALSE(g->isStarted());
    EXPECT_EQ(g->getStatusBar().shownTime(), "30");
    EXPECT_EQ(g->getStatusBar().shownScore(), "0");
}

TEST_F(Game001Test, PicturesWithFewGoodsEndTheirSetUpAndOnlyRoundsWithFiveToPlaceAreBuilt) {
    struct Case {
        int valid;
        bool built;
        int preplaced;
    };
    for (const Case c :
         {Case{1, false, 0}, Case{2, false, 0}, Case{5, true, 0}, Case{6, true, 1}, Case{7, true, 2}}) {
        Game001* g = Game001::create(layoutWithValidGoods(c.valid).c_str());
        ASSERT_EQ(g != nullptr, c.built) << c.valid;
        if (!g) continue;
        EXPECT_EQ(g->getLinkers().size(), static_cast<std::size_t>(c.valid));
        EXPECT_EQ(static_cast<int>(g->getLinkers().size() - missing(g).size()), c.preplaced) << c.valid;
        EXPECT_EQ(static_cast<int>(missing(g).size()), Game001::WIN_PLACEMENTS) << c.valid;
    }
}

TEST_F(Game001Test, OnlyAnUpwardPullLiftsAnIconASidewaysDragScrollsTheStrip) {
    Game001* g = play();
    ASSERT_NE(g, nullptr);
    const std::string key = missing(g).front();
    const eng::Vec2 at = centreOf(link(g, key)->icon);
    KXHScrollLayer* strip = g->getStrip();
    const float stripX = strip->getPositionX();

    pull(g, key, at + eng::Vec2{-200, 0});
    EXPECT_EQ(g->getFloatingCopy(), nullptr);
    EXPECT_NE(strip->getPositionX(), stripX) << "the strip follows a sideways drag";
    wait(1500); // it settles
    strip->setPositionX(stripX);

    pull(g, key, at + eng::Vec2{0, 40}, 4);
    EXPECT_EQ(g->getFloatingCopy(), nullptr) << "40 points up is not a pull yet";

    // Lifted, then dropped far from its place: it flies back and the goods stays missing.
    const Game001::Linker* l = link(g, key);
    touches().beginTouch(1, at);
    for (int i = 1; i <= 6; ++i) {
        wait(16);
        touches().moveTouch(1, at + eng::Vec2{0, 15.0f * i});
    }
    ASSERT_NE(g->getFloatingCopy(), nullptr);
    EXPECT_FALSE(l->icon->isVisible());
    EXPECT_TRUE(strip->isScrollPaused());
    touches().endTouch(1, at + eng::Vec2{0, 90});
    wait(400);
    EXPECT_EQ(g->getFloatingCopy(), nullptr);
    EXPECT_TRUE(l->icon->isVisible());
    EXPECT_TRUE(l->missing);
    EXPECT_FALSE(strip->isScrollPaused());
    EXPECT_EQ(g->getPlacedCount(), 0);
}

TEST_F(Game001Test, ACopyDroppedAwayFliesBackAndTheStripSlidesBackInsideItsLimits) {
    Game001* g = play();
    ASSERT_NE(g, nullptr);
    KXHScrollLayer* strip = g->getStrip();
    const std::string key = missing(g).front();
    const eng::Vec2 at = centreOf(link(g, key)->icon);
    // Dragged past the strip's start (it gives like a rubber band), then pulled up and dropped.
    touches().beginTouch(1, at);
    for (int i = 1; i <= 8; ++i) {
        wait(16);
        touches().moveTouch(1, at + eng::Vec2{20.0f * i, 0});
    }
    ASSERT_GT(strip->getPositionX(), strip->getMaxPosition());
    const eng::Vec2 side = at + eng::Vec2{160, 0};
    for (int i = 1; i <= 6; ++i) {
        wait(16);
        touches().moveTouch(1, side + eng::Vec2{0, 15.0f * i});
    }
    ASSERT_NE(g->getFloatingCopy(), nullptr);
    touches().endTouch(1, side + eng::Vec2{0, 90});
    wait(100);
    EXPECT_TRUE(g->isBlocking()) << "no touches while the strip slides back";
    wait(600);
    EXPECT_FLOAT_EQ(strip->getPositionX(), strip->getMaxPosition());
    EXPECT_FALSE(g->isBlocking());
    EXPECT_EQ(g->getFloatingCopy(), nullptr);
    EXPECT_TRUE(link(g, key)->icon->isVisible());
    EXPECT_TRUE(link(g, key)->missing);
}

TEST_F(Game001Test, TheStripButtonsScrollWhileHeldAndShowOnlyWhereThereIsMoreToSee) {
    Game001* g = play();
    ASSERT_NE(g, nullptr);
    KXHScrollLayer* strip = g->getStrip();
    eng::Node* left = g->getLayout()->getSubNodeByKey(gn::kLeft);
    eng::Node* right = g->getLayout()->getSubNodeByKey(gn::kRight);
    ASSERT_FLOAT_EQ(strip->getPositionX(), strip->getMaxPosition());
    EXPECT_FALSE(right->isVisible());
    EXPECT_TRUE(left->isVisible());
    touches().beginTouch(2, centreOf(left));
    wait(200);
    EXPECT_NEAR(strip->getPositionX(), strip->getMaxPosition() - 100, 10) << "500 points a second";
    EXPECT_TRUE(right->isVisible());
    wait(3000);
    EXPECT_FLOAT_EQ(strip->getPositionX(), strip->getMinPosition());
    EXPECT_FALSE(left->isVisible());
    touches().endTouch(2, centreOf(left));
    const float stopped = strip->getPositionX();
    wait(200);
    EXPECT_FLOAT_EQ(strip->getPositionX(), stopped);
}

TEST_F(Game001Test, FivePlacementsWinOnceRecordTheTaskAndTheButtonsGoWhenTwoIconsAreLeft) {
    Game001* g = play();
    ASSERT_NE(g, nullptr);
    KXLayerJson* layout = g->getLayout();
    for (int n = 1; n <= Game001::WIN_PLACEMENTS; ++n) {
        placeNext(g);
        EXPECT_EQ(g->getPlacedCount(), n);
        EXPECT_EQ(g->getStatusBar().shownScore(), std::to_string(n));
        EXPECT_EQ(g->getStrip()->getItemCount(), gn::kGoodsPerPicture - Game001::PREPLACED - n);
        if (g->getStrip()->getItemCount() <= 2) {
            EXPECT_FALSE(layout->getSubNodeByKey(gn::kLeft)->isVisible());
            EXPECT_FALSE(layout->getSubNodeByKey(gn::kRight)->isVisible());
        }
    }
    EXPECT_FALSE(missing(g).empty()) << "the fifth placement wins with a goods still in the strip";
    wait(600);
    EXPECT_EQ(g->getOutcome(), Game001::kWon);
    EXPECT_EQ(DailyTaskRecord::state(3), DailyTaskRecord::DONE);
    EXPECT_EQ(DailyTaskRecord::starCount(), 1);
    EXPECT_TRUE(PBase::isDutyFinishDialogOpened());
}

TEST_F(Game001Test, TheFifthPlacementWithLittleTimeLeftWinsAndTheTimeCannotRunOutAnyMore) {
    Game001* g = play();
    ASSERT_NE(g, nullptr);
    for (int n = 1; n < Game001::WIN_PLACEMENTS; ++n)
        placeNext(g);
    // Wait until about 0.4 s are left, then place the fifth goods: the pull takes about 0.2 s, and the
    // win follows 0.5 s later, after the time would have run out.
    while (g->getSecondsLeft() > 1)
        wait(16);
    wait(600);
    ASSERT_EQ(g->getSecondsLeft(), 1);
    placeNext(g);
    ASSERT_EQ(g->getPlacedCount(), Game001::WIN_PLACEMENTS);
    wait(2000);
    EXPECT_EQ(g->getOutcome(), Game001::kWon);
    EXPECT_EQ(g->getWinCount(), 1);
    EXPECT_EQ(g->getLoseCount(), 0);
    EXPECT_EQ(g->getSecondsLeft(), 1) << "the countdown stopped at the fifth placement";
    EXPECT_EQ(dialogs(g, true), 0) << "no time-up popup";
    EXPECT_TRUE(PBase::isDutyFinishDialogOpened());
    EXPECT_EQ(DailyTaskRecord::starCount(), 1);
}

TEST_F(Game001Test, TimeUpReturnsAPulledCopyAndShowsThePopupWhoseAgainStartsACleanRound) {
    Game001* g = play();
    ASSERT_NE(g, nullptr);
    placeNext(g);
    wait(28'000);
    // A finger holds a lifted icon when the time runs out.
    const std::string key = missing(g).front();
    const eng::Vec2 at = centreOf(link(g, key)->icon);
    touches().beginTouch(1, at);
    for (int i = 1; i <= 6; ++i) {
        wait(16);
        touches().moveTouch(1, at + eng::Vec2{0, 15.0f * i});
    }
    ASSERT_NE(g->getFloatingCopy(), nullptr);
    wait(2000);
    EXPECT_EQ(g->getOutcome(), Game001::kLost);
    EXPECT_EQ(g->getStatusBar().shownTime(), "00");
    EXPECT_EQ(g->getFloatingCopy(), nullptr) << "the copy flew back";
    // Dragging on over its place no longer places it.
    touches().moveTouch(1, placeOf(g, key));
    touches().endTouch(1, placeOf(g, key));
    EXPECT_TRUE(link(g, key)->missing);
    EXPECT_EQ(dialogs(g, true), 1);
    EXPECT_EQ(DailyTaskRecord::starCount(), 0);

    press("failAgain");
    wait(700);
    Game001* again = running<Game001>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, g);
    EXPECT_EQ(again->getPlacedCount(), 0);
    EXPECT_EQ(again->getSecondsLeft(), Game001::START_SECONDS);
    EXPECT_EQ(again->getStrip()->getItemCount(), gn::kGoodsPerPicture - Game001::PREPLACED);
    EXPECT_FALSE(again->isStarted());
    EXPECT_EQ(again->getOutcome(), Game001::kPlaying);
}

TEST_F(Game001Test, PauseFreezesTheGameAndKeepsTheTimeLeftToTheFrameWhileItsDialogsAnswer) {
    Game001* g = play();
    ASSERT_NE(g, nullptr);
    wait(1500); // 29 shown, half a second towards the next
    ASSERT_EQ(g->getSecondsLeft(), 29);
    // A goods dropped away is flying back when the pause button is pressed.
    const std::string key = missing(g).front();
    const eng::Vec2 at = centreOf(link(g, key)->icon);
    touches().beginTouch(1, at);
    for (int i = 1; i <= 6; ++i) {
        wait(16);
        touches().moveTouch(1, at + eng::Vec2{0, 15.0f * i});
    }
    touches().endTouch(1, at + eng::Vec2{0, 90});
    ASSERT_NE(g->getFloatingCopy(), nullptr);
    press("pause");
    EXPECT_TRUE(g->isPaused());
    wait(5000);
    EXPECT_EQ(g->getSecondsLeft(), 29);
    EXPECT_NE(g->getFloatingCopy(), nullptr) << "the game's own actions wait";
    eng::Node* cont = find(scene, "continue");
    ASSERT_NE(cont, nullptr) << "the pause window's own animation has run";
    EXPECT_FLOAT_EQ(cont->getParent()->getParent()->getScale(), 1.0f);

    // Restart? No: back to the same round, still paused until the answer.
    press("restart");
    wait(800);
    EXPECT_TRUE(g->isPaused());
    press("restartNo");
    wait(100);
    EXPECT_FALSE(g->isPaused());
    wait(700);
    EXPECT_EQ(g->getFloatingCopy(), nullptr);
    EXPECT_TRUE(link(g, key)->icon->isVisible());
    // 0.7 s of the second ran before the pause and 0.8 s after it: exactly one more second went.
    EXPECT_EQ(g->getSecondsLeft(), 28);

    // Restart? Yes: a clean round.
    press("pause");
    wait(800);
    press("restart");
    wait(800);
    press("restartYes");
    wait(700);
    Game001* again = running<Game001>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, g);
    EXPECT_EQ(again->getSecondsLeft(), Game001::START_SECONDS);
    EXPECT_FALSE(again->isPaused());
}

} // namespace
