// The paint canvas: strokes by touch (touch rectangle, offset, flip, modes), undo, resizing, clones,
// callbacks. Pictures are read back from the canvas texture.
#include "game/kx/paint/PaintFixture.h"

#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "support/TestPaths.h"

#include "engine/scene/Layer.h"
#include <cmath>

namespace {

using namespace painttest;
using CanvasTest = PaintTest;

// Records the canvas callbacks in order.
class Recorder : public eng::Layer {
public:
    static Recorder* create() {
        auto* r = new Recorder;
        return eng::finishCreate(r, r->init());
    }
    void began(eng::Node*, eng::Touch*) { events.push_back("began"); }
    void beganAfter(eng::Node*, eng::Touch*) { events.push_back("beganAfter"); }
    void drawing(eng::Node*, eng::Touch*) { events.push_back("drawing"); }
    void end(eng::Node* node, eng::Touch*) {
        events.push_back("end");
        drawingAtEnd = static_cast<KXCanvas*>(node)->isTouchDrawing();
    }
    void undoChanged(eng::Node*, int kind) { kinds.push_back(kind); }
    void listen(KXCanvas* canvas) {
        canvas->setOnTouchDrawBegan(this, &Recorder::began);
        canvas->setOnTouchDrawBeganAfter(this, &Recorder::beganAfter);
        canvas->setOnTouchDrawing(this, &Recorder::drawing);
        canvas->setOnTouchDrawEnd(this, &Recorder::end);
        canvas->setOnUndoChanged(this, &Recorder::undoChanged);
    }
    std::vector<std::string> events;
    std::vector<int> kinds;
    bool drawingAtEnd = false;
};

// Claims every touch it is asked about, below the canvas.
class Catcher : public eng::Layer {
public:
    static Catcher* create() {
        auto* c = new Catcher;
        return eng::finishCreate(c, c->init());
    }
    bool touchBegan(eng::Touch*) override {
        ++claimed;
        return true;
    }
    int claimed = 0;
};

TEST_F(CanvasTest, AStrokeReportsItsStepsInOrder) {
    KXCanvas* canvas = makeCanvas(32, 32, SQUARE);
    Recorder* rec = Recorder::create();
    scene->addChild(rec);
    rec->listen(canvas);
    canvas->enableUndo(true, 5);
    touches().beginTouch(1, {10, 10});
    EXPECT_TRUE(canvas->isTouchDrawing());
    touches().moveTouch(1, {12, 10});
    touches().moveTouch(1, {14, 10});
    touches().endTouch(1, {14, 10});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"began", "beganAfter", "drawing", "drawing", "end"}));
    EXPECT_EQ(rec->kinds, (std::vector<int>{KXCanvas::UNDO_PUSHED}));
    EXPECT_TRUE(rec->drawingAtEnd);
    EXPECT_FALSE(canvas->isTouchDrawing());
    // A null target keeps the recorder.
    canvas->setOnTouchDrawEnd<Recorder>(nullptr, &Recorder::began);
    EXPECT_EQ(canvas->getCallbackTarget(), rec);
}

TEST_F(CanvasTest, TouchesOutsideTheTouchRectangleAreLeftToOthers) {
    KXCanvas* canvas = makeCanvas(100, 100, SQUARE);
    canvas->setCustomizeTouchRect({20, 20, 40, 40});
    Catcher* catcher = Catcher::create();
    scene->addChild(catcher);
    catcher->setTouchMode(eng::Layer::TouchMode::OneByOne);
    catcher->setTouchPriority(10); // asked after the canvas (priority 0)
    catcher->setTouchEnabled(true);

    tap({30, 30});
    EXPECT_EQ(catcher->claimed, 0) << "inside: the canvas claims and swallows it";
    EXPECT_EQ(at(canvas, 30, 30), WHITE);
    tap({80, 80});
    EXPECT_EQ(catcher->claimed, 1) << "outside: not claimed";
    EXPECT_EQ(at(canvas, 80, 80), NONE);
    canvas->setTouchDrawOutside(true);
    tap({80, 80});
    EXPECT_EQ(catcher->claimed, 1);
    EXPECT_EQ(at(canvas, 80, 80), WHITE);
    canvas->setTouchDrawEnabled(false);
    tap({40, 40});
    EXPECT_EQ(catcher->claimed, 2) << "drawing off: nothing claimed";
    EXPECT_EQ(at(canvas, 40, 40), NONE);
}

TEST_F(CanvasTest, TouchPointsTakeTheOffsetAndTheFlip) {
    KXCanvas* canvas = makeCanvas(64, 64, SQUARE);
    canvas->setPosition({100, 200});
    canvas->setTouchDrawOffset({-10, 5});
    tap({130, 220}); // canvas (30, 20) + offset = (20, 25)
    EXPECT_EQ(at(canvas, 20, 25), WHITE);
    canvas->clear(0, 0, 0, 0);
    canvas->setTouchDrawFlipY(true);
    EXPECT_TRUE(canvas->isTouchDrawFlipY());
    tap({130, 220}); // y = 64 - 25
    EXPECT_EQ(at(canvas, 20, 39), WHITE);
    EXPECT_EQ(at(canvas, 20, 25), NONE);
}

TEST_F(CanvasTest, UndoKeepsAtMostItsLimitAndTellsWhenTheOldestGoes) {
    KXCanvas* canvas = makeCanvas(32, 32, SQUARE);
    Recorder* rec = Recorder::create();
    scene->addChild(rec);
    rec->listen(canvas);
    canvas->enableUndo(true, 3);
    for (int i = 0; i < 4; ++i)
        tap({float(5 + 6 * i), 5});
    EXPECT_EQ(canvas->getUndoCount(), 3u);
    EXPECT_EQ(rec->kinds, (std::vector<int>{1, 1, 1, 3}));
    EXPECT_TRUE(canvas->undo());
    EXPECT_TRUE(canvas->undo());
    EXPECT_TRUE(canvas->undo());
    EXPECT_FALSE(canvas->undo()) << "empty";
    EXPECT_FALSE(canvas->isUndoAble());
    const test::Pixels p = picture(canvas);
    EXPECT_EQ(at(p, 5, 5), WHITE) << "the first stroke's snapshot was dropped, so it stays";
    EXPECT_EQ(at(p, 11, 5), NONE);
    EXPECT_EQ(rec->kinds, (std::vector<int>{1, 1, 1, 3, 2, 2, 2}));
    tap({20, 20});
    canvas->clearUndo(true);
    EXPECT_EQ(rec->kinds.back(), KXCanvas::UNDO_CLEARED);
    EXPECT_FALSE(canvas->isUndoAble());
    canvas->enableUndo(false, 3);
    EXPECT_FALSE(canvas->isEnableUndo());
}

TEST_F(CanvasTest, UndoRestoresThePictureFromBeforeTheStroke) {
    KXCanvas* canvas = makeCanvas(48, 32, SQUARE);
    canvas->clear(0, 0, 0.5f, 0.5f);
    canvas->getPen()->setPenColor({255, 0, 0});
    tap({10, 10});
    const test::Pixels before = picture(canvas);
    canvas->enableUndo(true, 4);
    touches().beginTouch(1, {20, 20});
    touches().moveTouch(1, {40, 20});
    touches().endTouch(1, {40, 20});
    EXPECT_NE(at(canvas, 30, 20), at(before, 30, 20));
    ASSERT_TRUE(canvas->undo());
    EXPECT_TRUE(test::pixelsMatch(picture(canvas), before, "canvas-undo"));
    // The restored picture is drawn on like any other.
    tap({30, 20});
    EXPECT_EQ(at(canvas, 30, 20), (eng::Color4B{255, 0, 0, 255}));
}

TEST_F(CanvasTest, DegenerateUndoAndColourSettings) {
    KXCanvas* canvas = makeCanvas(16, 16, SQUARE);
    canvas->enableUndo(true, 0);
    EXPECT_FALSE(canvas->isEnableUndo()) << "a limit of 0 keeps nothing";
    tap({8, 8});
    canvas->pushUndo();
    EXPECT_FALSE(canvas->undo());

    const eng::Color3B one[] = {{0, 255, 0}};
    canvas->setRandomCanvasColorArray(one, 0);
    canvas->clearWithRandomColor();
    EXPECT_EQ(at(canvas, 2, 2).a, 255) << "no array: a random opaque colour";
    canvas->setRandomCanvasColorArray(one, 1);
    canvas->clearWithRandomColor();
    EXPECT_EQ(at(canvas, 2, 2), (eng::Color4B{0, 255, 0, 255}));
    canvas->releaseRandomCanvasColorArray();
    canvas->clearWithRandomColor();
    EXPECT_EQ(at(canvas, 2, 2).a, 255);
}

TEST_F(CanvasTest, CanvasesSharingAStackEachUndoTheirOwnPictures) {
    KXCanvas* a = makeCanvas(32, 32, SQUARE);
    KXCanvas* b = makeCanvas(40, 24, SQUARE);
    b->setPosition({100, 0});
    eng::RefPtr<eng::Array> shared(eng::Array::create());
    a->enableUndo(true, 4, shared.get());
    b->enableUndo(true, 4, shared.get());
    a->clear(0, 0, 1, 1);
    b->clear(1, 0, 0, 1);
    const test::Pixels aBefore = picture(a), bBefore = picture(b);
    tap({10, 10});  // on A
    tap({110, 10}); // on B
    EXPECT_EQ(shared->count(), 2u);
    EXPECT_EQ(a->getUndoCount(), 1u);
    ASSERT_TRUE(a->undo());
    EXPECT_TRUE(test::pixelsMatch(picture(a), aBefore, "shared-undo-a"));
    EXPECT_EQ(at(b, 10, 10), WHITE) << "B keeps its stroke";
    EXPECT_FALSE(a->undo()) << "B's snapshot is not A's";
    EXPECT_EQ(shared->count(), 1u);
    ASSERT_TRUE(b->undo());
    EXPECT_TRUE(test::pixelsMatch(picture(b), bBefore, "shared-undo-b"));
    // One bound for both: the oldest goes first, whoever owns it.
    for (int i = 0; i < 3; ++i)
        tap({10, 10});
    for (int i = 0; i < 2; ++i)
        tap({110, 10});
    EXPECT_EQ(shared->count(), 4u);
    EXPECT_EQ(a->getUndoCount(), 2u);
    EXPECT_EQ(b->getUndoCount(), 2u);
}

TEST_F(CanvasTest, SmoothModeSkipsShortMovesAndRedrawsTheStrokeThroughItsCorners) {
    KXCanvas* canvas = makeCanvas(64, 64, SQUARE);
    canvas->setTouchDrawEnabled(true, false, true, false);
    Recorder* rec = Recorder::create();
    scene->addChild(rec);
    rec->listen(canvas);
    touches().beginTouch(1, {10, 10});
    touches().moveTouch(1, {13, 10}); // 3 points: skipped
    touches().moveTouch(1, {14, 12}); // 4.5 points: skipped
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 1u);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"began", "beganAfter"}));
    EXPECT_EQ(at(canvas, 10, 10), NONE) << "the stroke is drawn apart until it ends";
    for (int x = 20; x <= 50; x += 10)
        touches().moveTouch(1, {float(x), 10});
    for (int y = 20; y <= 50; y += 10)
        touches().moveTouch(1, {50, float(y)});
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 9u);
    touches().endTouch(1, {50, 50});
    EXPECT_EQ(canvas->getTouchDrawSmoothPoints(), (std::vector<eng::Vec2>{{10, 10}, {50, 10}, {50, 50}}))
        << "the corner is a key point";
    // Redrawn as a curve through the key points: the corner is rounded off inside the finger's path.
    const test::Pixels p = picture(canvas);
    for (eng::Vec2 k : canvas->getTouchDrawSmoothPoints())
        EXPECT_EQ(at(p, int(k.x), int(k.y)), WHITE);
    EXPECT_EQ(at(p, 30, 11), NONE) << "not the finger's straight path";
    EXPECT_NE(at(p, 30, 7).a, 0);
    EXPECT_EQ(at(p, 30, 30), NONE);
}

TEST_F(CanvasTest, KeptApartStrokesStayOutOfThePictureAndStampOnlyDrawsOneStamp) {
    KXCanvas* canvas = makeCanvas(64, 32, SQUARE);
    canvas->setTouchDrawEnabled(true, true, false, false);
    touches().beginTouch(1, {10, 10});
    touches().moveTouch(1, {40, 10});
    touches().endTouch(1, {40, 10});
    EXPECT_EQ(paintedCount(picture(canvas)), 0);

    canvas->setTouchDrawEnabled(true, false, false, true);
    touches().beginTouch(1, {10, 20});
    touches().moveTouch(1, {40, 20});
    touches().endTouch(1, {40, 20});
    const test::Pixels p = picture(canvas);
    EXPECT_EQ(paintedCount(p), 16) << "one stamp where the touch began";
    EXPECT_EQ(at(p, 10, 20), WHITE);
}

TEST_F(CanvasTest, ResizingKeepsThePictureCentred) {
    KXCanvas* canvas = makeCanvas(20, 20, SQUARE);
    canvas->getPen()->setPenColor({0, 0, 255});
    tap({4, 4});
    canvas->getCanvasSprite()->setBlendFunc({eng::blend::ZERO, eng::blend::SRC_ALPHA});
    eng::RenderTexture* render = canvas->getRender();
    canvas->setCanvasSize(20, 20);
    EXPECT_EQ(canvas->getRender(), render) << "same size: nothing changes";
    canvas->setCustomizeTouchRect({0, 0, 5, 5});
    canvas->setCanvasSize(40, 30);
    EXPECT_EQ(canvas->getCanvasSize(), (eng::Size{40, 30}));
    EXPECT_EQ(canvas->getTouchRect(), (eng::Rect{0, 0, 40, 30}));
    const test::Pixels p = picture(canvas);
    EXPECT_EQ(p.width, 40);
    EXPECT_EQ(p.height, 30);
    EXPECT_EQ(at(p, 14, 9), (eng::Color4B{0, 0, 255, 255})) << "(4, 4) moved by (10, 5)";
    EXPECT_EQ(paintedCount(p), 16);
    EXPECT_EQ(canvas->getCanvasSprite()->getBlendFunc(),
              (eng::BlendFunc{eng::blend::ZERO, eng::blend::SRC_ALPHA}));
    tap({35, 25});
    EXPECT_EQ(at(canvas, 35, 25), (eng::Color4B{0, 0, 255, 255}));
}

TEST_F(CanvasTest, SettingTheCurrentPenAgainKeepsIt) {
    KXCanvas* canvas = makeCanvas(32, 32, nullptr);
    canvas->setPen(KXPen::create(SQUARE));
    step(1); // the pen's autorelease is drained: the canvas holds the only reference
    canvas->setPen(canvas->getPen());
    ASSERT_NE(canvas->getPen(), nullptr);
    tap({10, 10});
    EXPECT_EQ(at(canvas, 10, 10), WHITE);
    canvas->setPen(KXPen::create(BIG_SQUARE));
    EXPECT_EQ(canvas->getPen()->getPenImageFileName(), BIG_SQUARE);
    EXPECT_EQ(canvas->getPen()->getParent(), canvas);
    KXCanvas* other = makeCanvas(32, 32, nullptr);
    other->setPen(canvas->getPen());
    EXPECT_EQ(canvas->getPen(), nullptr) << "a pen paints on one canvas at a time";
    EXPECT_EQ(other->getPen()->getParent(), other);
    canvas->setPen(nullptr);
    tap({20, 20});
    EXPECT_EQ(at(canvas, 20, 20), NONE) << "no pen: nothing drawn";
}

TEST_F(CanvasTest, CloneToCopiesThePictureAndThePen) {
    KXCanvas* a = makeCanvas(24, 24, SQUARE);
    a->getPen()->setPenColor({0, 255, 0});
    a->getPen()->setPenSize(2, 0);
    tap({6, 6});
    KXCanvas* b = makeCanvas(24, 24, nullptr);
    b->setPosition({200, 0});
    b->clear(1, 0, 0, 1);
    a->cloneTo(b);
    EXPECT_TRUE(test::pixelsMatch(picture(b), picture(a), "canvas-clone"));
    ASSERT_NE(b->getPen(), nullptr);
    EXPECT_NE(b->getPen(), a->getPen());
    EXPECT_EQ(b->getPen()->getPenColor(), (eng::Color3B{0, 255, 0}));
    EXPECT_EQ(b->getPen()->getPenSize(), 2);
}

TEST_F(CanvasTest, DrawingByCodeAndThroughTheRenderVisit) {
    KXCanvas* canvas = makeCanvas(32, 32, SQUARE);
    canvas->beginDrawWithClear(0, 0, 0, 1);
    canvas->drawPoint({8, 8});
    canvas->endDraw();
    EXPECT_EQ(at(canvas, 8, 8), WHITE);
    EXPECT_EQ(at(canvas, 20, 20), (eng::Color4B{0, 0, 0, 255}));
    eng::Sprite* sprite = eng::Sprite::create(SQUARE);
    sprite->setColor({255, 0, 0});
    canvas->drawSprite(sprite, {20, 20});
    EXPECT_EQ(at(canvas, 20, 20), (eng::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(sprite->getParent(), nullptr);
    auto* layer = eng::LayerColor::create({0, 0, 255, 255}, 4, 4);
    layer->setPosition({24, 2});
    canvas->beginRenderVisit();
    layer->visit();
    canvas->endRenderVisit();
    EXPECT_EQ(at(canvas, 25, 3), (eng::Color4B{0, 0, 255, 255}));
}

TEST_F(CanvasTest, EveryMoveOfALongStrokeIsStampedWhenItArrives) {
    // 100 moves of 3 points, stamps every 2: after each move the picture already reaches the new point.
    KXCanvas* canvas = makeCanvas(320, 16, DOT);
    canvas->getPen()->setDrawStep(2);
    touches().beginTouch(1, {4.5f, 8.5f});
    long stamps = canvas->getPen()->getStampCount();
    for (int i = 1; i <= 100; ++i) {
        const float x = 4.5f + 3 * i;
        touches().moveTouch(1, {x, 8.5f});
        step(1);
        const long now = canvas->getPen()->getStampCount();
        EXPECT_GE(now - stamps, 1) << "move " << i;
        stamps = now;
        const int last = 4 + (3 * i) / 2 * 2; // the last whole step before the touch
        const test::Pixels p = picture(canvas);
        ASSERT_EQ(at(p, last, 8), WHITE) << "move " << i;
        ASSERT_EQ(at(p, last + 1, 8), NONE) << "move " << i;
    }
    touches().endTouch(1, {304.5f, 8.5f});
    EXPECT_EQ(paintedInRow(picture(canvas), 8).size(), 151u);
}

TEST_F(CanvasTest, KeyPointsOfAStroke) {
    struct Case {
        const char* name;
        std::vector<eng::Vec2> points, keys;
    };
    const Case cases[] = {
        {"two points", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
        {"a straight line", {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, {{0, 0}, {40, 0}}},
        {"a right angle",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20}, {30, 30}},
         {{0, 0}, {30, 0}, {30, 30}}},
        {"the same point", {{3, 3}, {3, 3}, {3, 3}}, {{3, 3}, {3, 3}}},
    };
    for (const Case& c : cases) {
        std::vector<eng::Vec2> keys;
        KXCanvas::computeBezierCurveKeyPoint(c.points, keys);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

} // namespace

namespace {

TEST_F(CanvasTest, TheMakeUpBrushPaintsAnUnbrokenStrokeAndErasesOne) {
    eng::FileUtils::instance().addSearchPath(test::resourceDir(), false);
    KXCanvas* canvas = makeCanvas(400, 200, "pen/solid_32.png");
    ASSERT_NE(canvas->getPen(), nullptr);
    canvas->getPen()->setPenColor({220, 60, 120});
    canvas->clear(1, 1, 1, 1);
    // A finger moving fast: about 70 points between touch samples.
    touches().beginTouch(1, {30, 30});
    for (int i = 1; i <= 6; ++i)
        touches().moveTouch(1, {30.0f + 55 * i, i % 2 ? 170.0f : 30.0f});
    touches().endTouch(1, {360, 30});
    // An eraser stroke straight across the middle.
    auto* eraser = KXPen::create("pen/solid_32.png");
    eraser->setPenSize(0.5f);
    eraser->setPenEraserMode(true);
    canvas->setPen(eraser);
    touches().beginTouch(1, {10, 100});
    touches().moveTouch(1, {390, 100});
    touches().endTouch(1, {390, 100});
    const test::Pixels p = picture(canvas);
    test::savePixels(p, "canvas-makeup-brush");
    // Along the first leg of the zigzag, away from the eraser, the colour never breaks.
    for (int i = 0; i <= 40; ++i) {
        const eng::Vec2 q = eng::Vec2{30, 30} + eng::Vec2{55, 140} * (float(i) / 40);
        if (std::fabs(q.y - 100) < 20) continue;
        EXPECT_EQ(at(p, int(q.x), int(q.y)), (eng::Color4B{220, 60, 120, 255})) << i;
    }
    EXPECT_EQ(at(p, 200, 100), NONE) << "erased";
    EXPECT_EQ(at(p, 30, 180), WHITE) << "untouched";
}

} // namespace
