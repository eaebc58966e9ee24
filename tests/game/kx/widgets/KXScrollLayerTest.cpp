// The scroll lists through the real touch dispatcher: pages, rubber band, fling and bounce, lazy
// loading, item clicks against drags, drag-out, and a randomized touch storm.
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "game/kx/KXTestFixture.h"
#include "kx/KXSprite.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXTrackBar.h"
#include "kx/widgets/KXVScrollLayer.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

class ListTarget : public eng::Node {
public:
    static ListTarget* create() { return eng::finishCreate(new ListTarget, true); }
    std::vector<int> clicks;
    int stops = 0;
    std::vector<std::pair<int, int>> pages;
    bool acceptDrag = true;
    int dragMoves = 0, dragEnds = 0;
    void click(eng::Node* n, void*) { clicks.push_back(n->getTag()); }
    void stopped(eng::Node*) { ++stops; }
    void page(eng::Node*, int now, int before) { pages.emplace_back(now, before); }
    bool dragBegan(eng::Node*, void*) { return acceptDrag; }
    void dragMoving(eng::Node*, void*) { ++dragMoves; }
    void dragEnded(eng::Node*, void*) { ++dragEnds; }
};

class KXScrollLayerTest : public kxtest::KXTest {
protected:
    void SetUp() override {
        KXTest::SetUp();
        target = ListTarget::create();
        scene->addChild(target);
    }
    // `count` 20 x 20 dots in cells of `cell` x 100, window (0, 100, window, 100); not yet on the stage.
    KXHScrollLayer* makeList(int count, float cell = 100, float window = 300, bool lazy = false,
                             bool pageMode = true) {
        std::vector<std::string> files(count, "kx/dot.png");
        eng::Array* items = KXScrollItem::itemsSpriteWithFileVector(files, lazy, 0, 150, 1, cell, 100);
        KXHScrollLayer* list = KXHScrollLayer::create();
        list->setPageMode(pageMode);
        list->initWithItems(items, {0, 100, window, 100}, nullptr, lazy, target, &ListTarget::click, 130,
                            {200, 200, 200}, true, true, true, 0, false);
        list->setOnScrollStoped(target, &ListTarget::stopped);
        list->setOnPageChange(target, &ListTarget::page);
        return list;
    }
    KXHScrollLayer* onStage(KXHScrollLayer* list) {
        scene->addChild(list);
        return list;
    }
    eng::Vec2 itemCentre(int i, float cell = 100) const { return {cell * i + cell / 2, 150}; }
    ListTarget* target = nullptr;
};

TEST_F(KXScrollLayerTest, PageCountAndEmptyOrZeroWindows) {
    struct Case {
        int items;
        float cell, window, pages;
    };
    const Case cases[] = {
        {0, 100, 300, 0},    {3, 100, 0, 1}, {3, 100, 300, 1}, {2, 130, 250, 1}, // 1.04 windows
        {2, 132.5f, 250, 2},                                                     // 1.06 windows
        {10, 100, 300, 4},   {1, 5, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " x " << c.cell << " in " << c.window);
        KXHScrollLayer* list = makeList(c.items, c.cell, c.window);
        EXPECT_EQ(list->getPageCount(), c.pages);
        onStage(list); // shows its page on entering
        list->showPage(0, true, false);
        list->showPage(-1, true, true);
        list->lazyLoadPage(0, true);
        int first = -1, last = -1;
        float offset = 0;
        list->getPageItems(0, first, last, offset);
        EXPECT_TRUE(std::isfinite(list->getPositionX()));
        list->removeFromParent();
    }
}

TEST_F(KXScrollLayerTest, RubberBandHalvesTheFingerFiftyPointsPastTheEnd) {
    KXHScrollLayer* list = onStage(makeList(10, 100, 300, false, false));
    touches().beginTouch(1, {150, 150});
    touches().moveTouch(1, {200, 150}); // from inside the range: follows fully
    EXPECT_FLOAT_EQ(list->getPositionX(), 50);
    touches().moveTouch(1, {210, 150});
    EXPECT_FLOAT_EQ(list->getPositionX(), 55);
    touches().moveTouch(1, {220, 150}); // 55 past: 10 * 50 / 105
    EXPECT_NEAR(list->getPositionX(), 55 + 500.0f / 105, 1e-4);
    clock.ms += 400;
    touches().endTouch(1, {220, 150});
    wait(300);
    EXPECT_FLOAT_EQ(list->getPositionX(), 0) << "settles back to the end";
}

TEST_F(KXScrollLayerTest, FlingDependsOnSpeedAndDistance) {
    struct Case {
        int64_t ms;
        float distance, expected;
    };
    const Case cases[] = {
        {150, -80, -460}, // 200 div 150 = 1: another 80
        {50, -80, -700},  // k = 4: 320 more, exactly to the end
        {300, -80, -380}, // too slow
        {150, -30, -330}, // too short
        {0, -80, -380},   // no time: no speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        KXHScrollLayer* list = onStage(makeList(10, 100, 300, false, false));
        list->setPositionX(-300);
        drag({150, 150}, {150 + c.distance, 150}, c.ms);
        wait(500);
        EXPECT_FLOAT_EQ(list->getPositionX(), c.expected);
        list->removeFromParent();
    }
}

TEST_F(KXScrollLayerTest, FlingBeyondTheEndBounces) {
    KXHScrollLayer* list = onStage(makeList(10, 100, 300, false, false));
    list->setPositionX(-600);
    target->stops = 0;
    drag({150, 150}, {70, 150}, 50); // target -1000 is beyond min -700
    wait(112);                       // the first frame after the start applies t = 0
    EXPECT_NEAR(list->getPositionX(), -750, 6);
    EXPECT_EQ(target->stops, 0);
    wait(400);
    EXPECT_FLOAT_EQ(list->getPositionX(), -700);
    EXPECT_EQ(target->stops, 1);
    // With limit scroll there is no overshoot.
    list->setLimitScroll(true, 0, 0);
    list->setPositionX(-600);
    drag({150, 150}, {70, 150}, 50);
    EXPECT_GE(list->getPositionX(), -700) << "the drag itself is clamped";
    wait(48);
    EXPECT_GE(list->getPositionX(), -700);
}

TEST_F(KXScrollLayerTest, PagingSnapsBySwipeLength) {
    KXHScrollLayer* list = onStage(makeList(10));
    drag({250, 150}, {149, 150}, 200); // 101 points to the left
    wait(400);
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(list->getPositionX(), -300);
    ASSERT_EQ(target->pages.size(), 1u);
    EXPECT_EQ(target->pages[0], (std::pair<int, int>{1, 0}));
    drag({250, 150}, {150, 150}, 200); // exactly 100: the same page again
    wait(400);
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(list->getPositionX(), -300);
    drag({100, 150}, {250, 150}, 200);
    wait(400);
    EXPECT_EQ(list->getCurrentPage(), 0);
    // Below 0: page 0 while animating pages, the last page without.
    list->showPage(-1, false, false);
    EXPECT_EQ(list->getCurrentPage(), 0);
    list->setIsPageScrollAni(false);
    list->showPage(-1, false, false);
    EXPECT_EQ(list->getCurrentPage(), 3);
    list->showPage(4, false, false);
    EXPECT_EQ(list->getCurrentPage(), 0);
}

TEST_F(KXScrollLayerTest, VerticalListsPageDownwardsFromTheTop) {
    std::vector<std::string> files(6, "kx/dot.png");
    KXVScrollLayer* list = KXVScrollLayer::create();
    list->initWithItems(KXScrollItem::itemsSpriteWithFileVector(files, false, 150, 0, 1, 100, 100),
                        {100, 300, 100, 200}, nullptr, false, target, &ListTarget::click, 130,
                        {200, 200, 200}, true, true, true, 0, false);
    scene->addChild(list);
    EXPECT_EQ(list->getPageCount(), 3);
    EXPECT_FLOAT_EQ(list->getItem(0)->getContentNode()->getPositionY(), 450) << "first cell at the top";
    EXPECT_FLOAT_EQ(list->getItem(1)->getContentNode()->getPositionY(), 350);
    drag({150, 350}, {150, 460}, 200); // up by 110: the next page
    wait(400);
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(list->getPositionY(), 200);
    EXPECT_FLOAT_EQ(list->getMaxPosition(), 400);
    tap({150, 250 + 200 - 100}); // item 3 now sits at y 350 + 200 - 200 = 350
    ASSERT_EQ(target->clicks.size(), 1u);
    EXPECT_EQ(target->clicks[0], 3);
}

TEST_F(KXScrollLayerTest, LazyPagesLoadAroundTheCurrentPage) {
    KXHScrollLayer* list = onStage(makeList(10, 100, 300, true));
    eng::TextureCache::instance().waitForAsyncLoads();
    auto loaded = [&](int i) {
        auto* s = dynamic_cast<KXSprite*>(list->getItem(i)->getContentNode());
        return s->isSpriteLoaded() && s->isVisible() &&
               s->getTexture() == eng::TextureCache::instance().addImage("kx/dot.png");
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(loaded(i), i <= 5) << i;
    list->showPage(2, false, false);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(loaded(i), i >= 3) << i;
        EXPECT_EQ(list->getItem(i)->getContentNode()->isVisible(), i >= 3) << i;
    }
}

TEST_F(KXScrollLayerTest, ATapIsTheItemsClickAndADragScrollsTheList) {
    KXHScrollLayer* list = onStage(makeList(10));
    list->selectOnClick = true;
    tap(itemCentre(1));
    EXPECT_EQ(target->clicks, std::vector<int>{1});
    EXPECT_EQ(list->getSelectedItem(), 1);
    EXPECT_EQ(list->getPreSelectedItem(), -1);
    auto* item = dynamic_cast<KXSprite*>(list->getItem(2)->getContentNode());
    touches().beginTouch(2, itemCentre(2));
    EXPECT_EQ(item->getOpacity(), 130) << "pressed";
    touches().moveTouch(2, itemCentre(2) + eng::Vec2{-60, 0});
    EXPECT_EQ(item->getOpacity(), 255) << "the press look goes once the finger leaves the zone";
    EXPECT_FLOAT_EQ(list->getPositionX(), -60);
    touches().endTouch(2, itemCentre(2) + eng::Vec2{-60, 0});
    EXPECT_EQ(target->clicks.size(), 1u) << "no click for a drag";
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
    wait(400);
    EXPECT_FLOAT_EQ(list->getPositionX(), 0) << "snapped back to its page";
    // An item outside the window is on the stage but takes no click.
    tap(itemCentre(4));
    EXPECT_EQ(target->clicks.size(), 1u);
}

TEST_F(KXScrollLayerTest, NoPressedEffectWithOpaqueWhite) {
    std::vector<std::string> files(3, "kx/dot.png");
    KXHScrollLayer* list = KXHScrollLayer::create();
    list->initWithItems(KXScrollItem::itemsSpriteWithFileVector(files, false, 0, 150, 1, 100, 100),
                        {0, 100, 300, 100}, nullptr, false, 255, eng::Color3B::white(), true, true, true, 0,
                        false);
    scene->addChild(list);
    auto* item = dynamic_cast<KXSprite*>(list->getItem(0)->getContentNode());
    EXPECT_FALSE(item->getClickEffect());
    EXPECT_FALSE(item->getMoveEffect());
    touches().beginTouch(1, itemCentre(0));
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_EQ(item->getColor(), eng::Color3B::white());
    touches().endTouch(1, itemCentre(0));
}

TEST_F(KXScrollLayerTest, DragOutHandsTheItemToTheScene) {
    std::vector<std::string> files(5, "kx/dot.png");
    KXHScrollLayer* list = KXHScrollLayer::create();
    list->setPageMode(false);
    list->initWithItems(KXScrollItem::itemsSpriteWithFileVector(files, false, 0, 150, 1, 100, 100),
                        {0, 100, 300, 100}, nullptr, false, target, &ListTarget::click, 130, {200, 200, 200},
                        true, true, true, 0, true);
    list->setOnDragBegan(target, &ListTarget::dragBegan);
    list->setOnDragMoving(target, &ListTarget::dragMoving);
    list->setOnDragEnded(target, &ListTarget::dragEnded);
    scene->addChild(list);
    touches().beginTouch(1, itemCentre(1));
    wait(320);
    touches().moveTouch(1, itemCentre(1) + eng::Vec2{-40, 80});
    touches().moveTouch(1, itemCentre(1) + eng::Vec2{-80, 160});
    EXPECT_FLOAT_EQ(list->getPositionX(), 0) << "the list holds still while an item is dragged";
    EXPECT_EQ(target->dragMoves, 2);
    touches().endTouch(1, itemCentre(1) + eng::Vec2{-80, 160});
    EXPECT_EQ(target->dragEnds, 1);
    EXPECT_TRUE(target->clicks.empty());
    // Moving along the list before the timer fires keeps it a scroll.
    touches().beginTouch(2, itemCentre(1));
    touches().moveTouch(2, itemCentre(1) + eng::Vec2{-20, 0});
    wait(320);
    touches().moveTouch(2, itemCentre(1) + eng::Vec2{-40, 0});
    EXPECT_FLOAT_EQ(list->getPositionX(), -40);
    touches().endTouch(2, itemCentre(1) + eng::Vec2{-40, 0});
    EXPECT_EQ(target->dragEnds, 1);
}

TEST_F(KXScrollLayerTest, SubNodesBecomeItemsWithCellsMeetingHalfway) {
    KXHScrollLayer* list = KXHScrollLayer::create();
    list->setContentSize({300, 100});
    list->initWithSubNodes(true);
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_EQ(list->getPageCount(), 0) << "no children, no pages";
    for (float x : {250.f, 50.f, 150.f}) {
        KXSprite* s = KXSprite::create("kx/dot.png"); // 20 wide
        s->setPosition(x, 50);
        list->addChild(s);
    }
    list->addChild(eng::Node::create());
    list->initWithSubNodes(true);
    ASSERT_EQ(list->getItemCount(), 3);
    EXPECT_FLOAT_EQ(list->getItem(0)->getWidth(), 100); // 0 .. 100
    EXPECT_FLOAT_EQ(list->getItem(1)->getWidth(), 100); // 100 .. 200
    EXPECT_FLOAT_EQ(list->getItem(2)->getWidth(), 60);  // 200 .. 260
    EXPECT_EQ(list->getItem(0)->getContentNode()->getPositionX(), 50) << "sorted by x";
    EXPECT_FLOAT_EQ(list->getContentLength(), 260);
    EXPECT_EQ(list->getPageCount(), 1);
}

TEST_F(KXScrollLayerTest, ArrowsFollowThePositionAndTurnPages) {
    KXHScrollLayer* list = onStage(makeList(10));
    list->showScrollButton("kx/dot.png", "kx/dotsel.png", 1, "", scene, 0, 0, 0, 0);
    KXSprite* prev = list->getScrollButtonLeft();
    KXSprite* next = list->getScrollButtonRight();
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->getTag(), KXScrollLayer::PREV_BUTTON_TAG);
    EXPECT_EQ(prev->getPosition(), (eng::Vec2{10, 150}));
    EXPECT_EQ(next->getPosition(), (eng::Vec2{290, 150}));
    EXPECT_FALSE(prev->isVisible());
    EXPECT_TRUE(next->isVisible());
    tap(next->getPosition());
    wait(400);
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_TRUE(target->clicks.empty()) << "the arrow swallowed the touch";
    EXPECT_TRUE(prev->isVisible());
    list->setVisible(false);
    EXPECT_FALSE(next->isVisible());
    KXTrackBar* bar = KXTrackBar::create();
    bar->setSpriteFile("kx/dot.png", "kx/dotsel.png", 0.6f, 10);
    scene->addChild(bar);
    list->setPageChangedTrackbar(bar);
    EXPECT_EQ(bar->getCount(), 4);
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    list->showPage(3, false, false);
    EXPECT_EQ(bar->getSelectedIndex(), 3);
}

// Random fingers over a list: whatever happens, once every finger is up and the list has settled it is
// inside its range (free mode) or on a page (page mode), and neither it nor anybody owns a touch.
TEST_F(KXScrollLayerTest, RandomTouchesLeaveTheListInsideItsBounds) {
    std::mt19937 rng(20261223);
    for (int round = 0; round < 60; ++round) {
        const bool pageMode = round % 2 == 0;
        KXHScrollLayer* list = onStage(makeList(12, 100, 300, round % 3 == 0, pageMode));
        list->setScaleAble(round % 4 == 1); // sometimes also a two-finger listener
        std::vector<int> down;
        std::uniform_real_distribution<float> x(-50, 400), y(50, 250);
        for (int stepNo = 0; stepNo < 80; ++stepNo) {
            const int action = std::uniform_int_distribution<int>(0, 9)(rng);
            if (action < 2 && down.size() < 2) {
                int id = 1 + std::uniform_int_distribution<int>(0, 3)(rng);
                if (std::find(down.begin(), down.end(), id) == down.end()) {
                    touches().beginTouch(id, {x(rng), y(rng)});
                    down.push_back(id);
                }
            } else if (action < 7 && !down.empty()) {
                touches().moveTouch(down[rng() % down.size()], {x(rng), y(rng)});
            } else if (action < 9 && !down.empty()) {
                const int id = down[rng() % down.size()];
                touches().endTouch(id, {x(rng), y(rng)});
                std::erase(down, id);
            } else if (!down.empty()) {
                const int id = down[rng() % down.size()];
                touches().cancelTouch(id);
                std::erase(down, id);
            }
            wait(std::uniform_int_distribution<int>(0, 120)(rng));
        }
        for (int id : down)
            touches().endTouch(id, {100, 150});
        wait(1000);
        const float p = list->getPositionX();
        if (pageMode) {
            EXPECT_FLOAT_EQ(p, -300 * list->getCurrentPage()) << "round " << round;
        } else {
            EXPECT_GE(p, list->getMinPosition() - 1e-3) << "round " << round;
            EXPECT_LE(p, list->getMaxPosition() + 1e-3) << "round " << round;
        }
        EXPECT_FALSE(list->isTouching()) << "round " << round;
        EXPECT_EQ(list->getOwnTouchId(), -1) << "round " << round;
        EXPECT_EQ(KXBase::globalMovingTouchId, -1) << "round " << round;
        EXPECT_EQ(touches().activeTouchCount(), 0u);
        list->removeFromParent();
    }
}

} // namespace
