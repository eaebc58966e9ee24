// KXBase through the real touch dispatcher: claims, the click zone, double clicks, drags, the global
// touch owner, selection, the second finger and cancellation.
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/kx/KXTestFixture.h"
#include "kx/KXLayer.h"
#include "kx/KXSprite.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The callback target: records every event it receives.
class Recorder : public eng::Node {
public:
    static Recorder* create() { return eng::finishCreate(new Recorder, true); }
    std::vector<std::string> events;
    std::vector<TouchEventInfo> infos;
    std::function<void(eng::Node*)> onClickDo;
    // The answer willMove gives, so a test can refuse single moves in the middle of a drag.
    bool allowMove = true;

    // The event is recorded before the extra handler runs, so the click is counted even when that
    // handler removes the node.
    void click(eng::Node* n, void*) {
        events.push_back("click");
        if (onClickDo) onClickDo(n);
    }
    void dbl(eng::Node*, void*) { events.push_back("dbl"); }
    // The data pointer is a TouchEventInfo. It is copied by value so that a test can compare the
    // figures after the touch is over.
    void moving(eng::Node*, void* d) {
        events.push_back("moving");
        infos.push_back(*static_cast<TouchEventInfo*>(d));
    }
    bool willMove(eng::Node*, void*) { return allowMove; }
    void moveEnded(eng::Node*, void*) { events.push_back("moveEnded"); }
    void ended(eng::Node*, void*) { events.push_back("ended"); }
    void cancelled(eng::Node*, void*) { events.push_back("cancelled"); }
    void selected(eng::Node*) { events.push_back("selected"); }
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

class KXBaseTest : public kxtest::KXTest {
protected:
    void SetUp() override {
        // The base class goes first because the recorder is added to its scene on the next lines.
        // As a child of the scene, the recorder stays alive while sprites report to it.
        KXTest::SetUp();
        rec = Recorder::create();
        scene->addChild(rec);
    }
    // A 100 x 50 sprite centred at (200, 300), reporting to `rec`.
    KXSprite* sprite(bool clickable, bool movable, eng::Node* parent = nullptr) {
        // The callbacks are set before the sprite is added, because a node chooses its touch lists
        // from its flags at the moment it enters the scene. With both arguments false it still
        // reports "ended" and "cancelled".
        KXSprite* s = KXSprite::create("kx/a.png");
        s->setPosition(200, 300);
        if (clickable) s->setOnClick(rec, &Recorder::click);
        if (movable) s->setOnMoveEnded(rec, &Recorder::moveEnded);
        s->setOnTouchEnded(rec, &Recorder::ended);
        s->setOnTouchCancelled(rec, &Recorder::cancelled);
        (parent ? parent : scene)->addChild(s);
        return s;
    }
    Recorder* rec = nullptr;
};

// The point where the finger lifts decides between a click and a move, not how far it wandered.
// The limit holds for each axis by itself: (14, -14) is almost 20 away in a straight line and
// still clicks, while 15 along one axis is a move.
TEST_F(KXBaseTest, ClickZoneIsMeasuredFromTheStartPoint) {
    struct Case {
        const char* name;
        std::vector<eng::Vec2> path; // offsets from the start; the last one is where the finger lifts
        const char* expected;
    };
    const Case cases[] = {
        {"14 out and back", {{14, 0}, {0, 0}}, "click"},
        {"ends 14 away", {{14, -14}}, "click"},
        {"ends 15 away", {{15, 0}}, "moveEnded"},
        {"wanders 40 out and comes back", {{40, 0}, {2, 1}}, "click"},
        {"ends 15 away vertically", {{0, 15}}, "moveEnded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KXSprite* s = sprite(true, true);
        rec->events.clear();
        const eng::Vec2 start{200, 300};
        touches().beginTouch(1, start);
        for (const auto& p : c.path)
            touches().moveTouch(1, start + p);
        touches().endTouch(1, start + c.path.back());
        EXPECT_EQ(rec->count(c.expected), 1);
        EXPECT_EQ(rec->count("click") + rec->count("moveEnded"), 1) << "never both";
        // The end report comes last, after the click or the move, so a listener can use it to
        // finish up.
        EXPECT_EQ(rec->events.back(), "ended");
        // -1 means that no finger owns the touch. An id left behind here would make other nodes
        // refuse the next finger.
        EXPECT_EQ(KXBase::globalMovingTouchId, -1);
        // The next case puts its sprite in the same place, so this one has to go or both could
        // answer the touch.
        s->removeFromParent();
    }
}

// The limit of 250 ms is inclusive: a gap of 250 gives a double click and 251 gives two plain
// clicks. A double click does not reset the pairing, so a third tap within the limit is a double
// click again.
TEST_F(KXBaseTest, DoubleClickNeedsAGapOfAtMostTheInterval) {
    struct Case {
        int64_t gap1, gap2;
        bool withDblSelector;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {251, 1000, true, {"click", "click"}},
        {250, 1000, true, {"click", "dbl"}},
        {250, 250, true, {"click", "dbl", "dbl"}}, // a third click 250 ms after a double click is one again
        {100, 100, false, {"click", "click", "click"}},
    };
    for (const Case& c : cases) {
        KXSprite* s = sprite(true, false);
        // Without this callback quick taps stay plain clicks, as the last case shows with three
        // taps 100 ms apart.
        if (c.withDblSelector) s->setOnDblClick(rec, &Recorder::dbl);
        rec->events.clear();
        tap({200, 300});
        clock.ms += c.gap1;
        tap({200, 300});
        // The second gap is used only by the cases that expect three events; in the others its
        // value of 1000 plays no part.
        if (c.expected.size() == 3) {
            clock.ms += c.gap2;
            tap({200, 300});
        }
        // Each tap also reports "ended". Those are dropped so that the comparison is about the
        // order of clicks and double clicks alone.
        std::erase(rec->events, "ended");
        EXPECT_EQ(rec->events, c.expected) << "gap " << c.gap1;
        s->removeFromParent();
        // Moves the clock far past the interval so that no tap of the next case can pair with one
        // from this case.
        clock.ms += 5000;
    }
}

TEST_F(KXBaseTest, TheGlobalTouchOwnerRefusesOtherFingersOnOtherNodes) {
    KXSprite* a = sprite(true, false);
    KXSprite* b = sprite(true, false);
    b->setPosition(500, 300);
    touches().beginTouch(1, {200, 300});
    EXPECT_TRUE(a->isTouching());
    EXPECT_EQ(KXBase::globalMovingTouchId, 1);
    // Finger 1 holds the global ownership, so b turns finger 2 away although nothing covers it.
    touches().beginTouch(2, {500, 300});
    EXPECT_FALSE(b->isTouching());
    touches().endTouch(2, {500, 300});
    touches().endTouch(1, {200, 300});
    EXPECT_EQ(rec->count("click"), 1);
    // Without obeying the owner, the second node takes its own finger.
    b->setObeyGlobalMovingTouch(false);
    touches().beginTouch(3, {200, 300});
    touches().beginTouch(4, {500, 300});
    EXPECT_TRUE(b->isTouching());
    touches().endTouch(4, {500, 300});
    touches().endTouch(3, {200, 300});
    // Finger 4 lifted first and finger 3 last; once both are up, nobody owns the touch.
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
}

TEST_F(KXBaseTest, HiddenParentBlocksTouchesUnlessInvisibleTouchAble) {
    eng::Node* parent = eng::Node::create();
    scene->addChild(parent);
    KXSprite* s = sprite(true, false, parent);
    parent->setVisible(false);
    tap({200, 300});
    EXPECT_EQ(rec->count("click"), 0);
    // Lifts the visibility check for this sprite; the parent stays hidden, and the same tap now
    // clicks.
    s->setInvisibleTouchAble(true);
    tap({200, 300});
    EXPECT_EQ(rec->count("click"), 1);
}

// A touch rectangle in the parent's space stays still while the node spins and shrinks, and moves with
// the parent (a spinning star on a scrolling street).
TEST_F(KXBaseTest, ParentSpaceTouchRectIgnoresTheNodesOwnTransform) {
    eng::Node* street = eng::Node::create();
    scene->addChild(street);
    KXSprite* s = sprite(true, false, street);
    // The rectangle covers x 100 to 300 and y 100 to 200 in the street's space. The unrotated
    // picture covers y 275 to 325, so a hit on one cannot be mistaken for a hit on the other.
    s->setCustomizeTouchRectInParent({100, 100, 200, 100}); // below the sprite's own picture
    // If the rotation or the scale were applied to the rectangle, the hits expected below at its
    // middle and near its corner would no longer follow from its plain numbers.
    s->setRotation(135);
    s->setScale(0.6f);
    const struct {
        eng::Vec2 streetAt, touch;
        int clicks;
    } cases[] = {
        {{0, 0}, {150, 150}, 1},    // inside the rectangle, far from the picture
        {{0, 0}, {200, 300}, 0},    // on the picture itself, outside the rectangle
        {{0, 0}, {290, 190}, 1},    // near the rectangle's far corner, whatever the rotation
        {{-300, 0}, {150, 150}, 0}, // the street moved on: the rectangle went with it
        {{-300, 0}, {-150, 150}, 1},
    };
    for (const auto& c : cases) {
        // With the street at -300 the rectangle covers x -200 to 0 on the stage. The tap at 150
        // therefore misses, and the one at -150 hits.
        street->setPosition(c.streetAt);
        rec->events.clear();
        tap(c.touch);
        EXPECT_EQ(rec->count("click"), c.clicks) << c.touch.x << ", " << c.touch.y;
    }
}

// A rectangle with a width but no height still limits the move. In the second case x goes from 300
// back to 200, the right edge, and y is held at 250 because its range has shrunk to one value.
// Only with both sides zero is there no limit.
TEST_F(KXBaseTest, MoveRectangleClampsOnlyWhenItHasASize) {
    struct Case {
        eng::Rect rect;
        eng::Vec2 expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {300, 180}},       // no limit
        {{100, 250, 100, 0}, {200, 250}}, // x clamped into [100, 200], y to exactly 250
        {{0, 0, 1000, 1000}, {300, 180}},
    };
    for (const Case& c : cases) {
        KXSprite* s = sprite(false, true);
        s->setCustomizeMoveAbleRect(c.rect);
        // The drag starts at the sprite's centre, so without a limit the sprite ends exactly where
        // the finger does.
        drag({200, 300}, {300, 180}, 100);
        EXPECT_EQ(s->getPosition(), c.expected);
        s->removeFromParent();
    }
}

TEST_F(KXBaseTest, RelativeMoveFollowsIncrementsAndWillMoveToCanRefuse) {
    KXSprite* s = sprite(false, true);
    s->setOnMoving(rec, &Recorder::moving);
    s->setOnWillMoveTo(rec, &Recorder::willMove);
    s->setRelativeMove(true);
    touches().beginTouch(1, {200, 300});
    touches().moveTouch(1, {230, 300});
    // The refusal lasts for one move. It shows that the move callback is asked each time, before
    // the position changes.
    rec->allowMove = false;
    touches().moveTouch(1, {260, 300}); // refused: the node stays, the finger's point is still taken
    rec->allowMove = true;
    touches().moveTouch(1, {270, 310});
    touches().endTouch(1, {270, 310});
    // The first step adds 30 and the refused step adds nothing. The last step adds (10, 10),
    // measured from the refused point at 260, which gives (240, 310). Measured from the last
    // accepted point, x would have jumped by 40.
    EXPECT_EQ(s->getPosition(), (eng::Vec2{240, 310}));
    // The refused move sends no "moving" event, so there are two records for three moves.
    ASSERT_EQ(rec->infos.size(), 2u);
    // The total is counted from where the finger went down, 270 - 200 = 70, and so includes the
    // refused stretch. The step is the distance from the previous finger point, 270 - 260 = 10.
    // The sprite itself moved just 40 sideways.
    EXPECT_EQ(rec->infos[1].dxWorld, 70);
    EXPECT_EQ(rec->infos[1].stepDx, 10);
    EXPECT_EQ(rec->infos[1].maxDx, 70);
}

TEST_F(KXBaseTest, SecondFingerCancelsTheClickUntilTheFirstFingerLifts) {
    KXSprite* s = sprite(true, false);
    // Being scalable asks for a second touch list, and the lists are chosen on entering the scene.
    // The sprite is already on the stage here, so it has to leave and enter again for the flag to
    // take effect.
    s->setScaleAble(true);
    s->removeFromParent();
    scene->addChild(s); // registers again, now also for two fingers
    touches().beginTouch(1, {200, 300});
    touches().beginTouch(2, {260, 300});
    EXPECT_TRUE(s->isMultiTouching());
    touches().endTouch(2, {260, 300});
    EXPECT_FALSE(s->isMultiTouching());
    // The first finger ends 1 away from its start, well inside the click zone, so the missing
    // click can only come from the second finger.
    touches().moveTouch(1, {201, 300});
    touches().endTouch(1, {201, 300});
    EXPECT_EQ(rec->count("click"), 0);
    // The block lasts for one touch: it is gone once the first finger has lifted.
    tap({200, 300});
    EXPECT_EQ(rec->count("click"), 1) << "the next touch clicks again";
}

// The size is limited to between 0.5 and 2, and the limit applies to the amount without its sign.
// A mirrored node with scale -1 therefore ends at -2 and -0.5 and never flips over.
TEST_F(KXBaseTest, PinchScaleStaysInItsLimitsAndKeepsTheSign) {
    for (float startScale : {1.0f, -1.0f}) {
        SCOPED_TRACE(startScale);
        KXSprite* s = KXSprite::create("kx/a.png");
        s->setPosition(384, 512);
        s->setScale(startScale);
        s->setClickAble(true);
        s->setScaleAble(true);
        scene->addChild(s);
        touches().beginTouch(1, {384, 512});
        touches().beginTouch(2, {394, 512});
        // The fingers go from 36 apart at the first move to 1596 at the last, more than forty
        // times as far, so the scale must stop at its upper limit.
        for (int x = 420; x <= 2000; x += 40)
            touches().moveTouch(2, {static_cast<float>(x), 512});
        EXPECT_FLOAT_EQ(std::fabs(s->getScaleX()), 2.0f);
        EXPECT_EQ(s->getScaleX() < 0, startScale < 0);
        // The way back ends at x = 400 with the fingers 16 apart, about a hundredth of the widest
        // distance, which pushes the scale down to its lower limit.
        for (int x = 2000; x >= 390; x -= 40)
            touches().moveTouch(2, {static_cast<float>(x), 512});
        EXPECT_FLOAT_EQ(std::fabs(s->getScaleX()), 0.5f);
        EXPECT_EQ(s->getScaleX() < 0, startScale < 0);
        touches().endTouch(2, {390, 512});
        touches().endTouch(1, {384, 512});
        s->removeFromParent();
    }
}

TEST_F(KXBaseTest, TwistAngleCoversTheAxesAndSkipsCoincidentFingers) {
    struct Case {
        double dx, dy;
        std::optional<double> angle;
    };
    // Angles run from 0 up to 360, so a finger straight below gives 270 and not -90. With both
    // fingers on one point there is no direction, and the answer is empty and not 0.
    const Case cases[] = {{10, 0, 0},    {10, 10, 45},   {0, 10, 90},         {-10, 0, 180},
                          {0, -10, 270}, {10, -10, 315}, {0, 0, std::nullopt}};
    for (const Case& c : cases) {
        auto a = KXBase::pinchAngle(c.dx, c.dy);
        // Compares whether there is an answer before comparing values, so both optionals hold a
        // number when they are read below.
        ASSERT_EQ(a.has_value(), c.angle.has_value()) << c.dx << "," << c.dy;
        if (a) {
            EXPECT_NEAR(*a, *c.angle, 1e-9) << c.dx << "," << c.dy;
        }
    }
    // Through the dispatcher: a quarter turn counter-clockwise of the finger pair turns the node 90
    // degrees the other way, and a second finger on top of the first leaves the rotation finite.
    KXSprite* s = KXSprite::create("kx/a.png");
    s->setPosition(384, 512);
    // The flags are set before the sprite is added, so on entering it joins the list for one
    // finger and the one for two.
    s->setClickAble(true);
    s->setRotateAble(true);
    scene->addChild(s);
    touches().beginTouch(1, {384, 512});
    touches().beginTouch(2, {484, 512});
    touches().moveTouch(2, {484, 513}); // distance recorded
    touches().moveTouch(2, {484, 512}); // angle 0 recorded (a real 0, not "none")
    touches().moveTouch(2, {384, 612}); // 90
    // The pair turned from 0 to 90, so the node turns by -90, and its rotation is kept in the
    // range from 0 to 360: 0 - 90 becomes 270.
    EXPECT_NEAR(s->getRotation(), 270, 1e-3);
    touches().moveTouch(2, {384, 512}); // on the first finger
    EXPECT_TRUE(std::isfinite(s->getRotation()));
    // Coincident fingers give no angle. The node stays as it was, and 90 remains the last angle to
    // measure from.
    EXPECT_NEAR(s->getRotation(), 270, 1e-3);
    touches().moveTouch(2, {284, 512}); // 180: another quarter
    // From the remembered 90 to 180 is another quarter, so 270 - 90 = 180. Had the coincident
    // point been stored as angle 0, the node would have turned by 180 and ended at 90.
    EXPECT_NEAR(s->getRotation(), 180, 1e-3);
    touches().endTouch(2, {284, 512});
    touches().endTouch(1, {384, 512});
}

// A cancelled touch is closed like a lifted one, with "cancelled" sent first. The click zone still
// decides what follows: with no movement it is a click, and at 60 away it is the end of a move. A
// listener that must ignore cancelled touches therefore has to remember the first event.
TEST_F(KXBaseTest, CancelFiresCancelledThenTheEndSequence) {
    KXSprite* s = sprite(true, true);
    touches().beginTouch(1, {200, 300});
    touches().cancelTouch(1);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"cancelled", "click", "ended"}));
    rec->events.clear();
    touches().beginTouch(2, {200, 300});
    touches().moveTouch(2, {260, 300});
    touches().cancelTouch(2);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"cancelled", "moveEnded", "ended"}));
    // Both marks must be cleared on a cancel too, because no end event will come from the
    // dispatcher for this finger.
    EXPECT_FALSE(s->isTouching());
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
}

// The scene holds the sprite, so removing it inside its own click handler takes away its owner
// while the touch is still being handled. Both ways of ending a touch are tried, since each of
// them sends a click.
TEST_F(KXBaseTest, ClickHandlerMayRemoveTheOnlyOwnerOfTheNode) {
    for (bool viaCancel : {false, true}) {
        KXSprite* s = sprite(true, false);
        // Counted with the sprite already made, so a lower number afterwards shows that it was
        // freed.
        const long before = eng::Ref::liveObjects();
        (void)s;
        rec->onClickDo = [](eng::Node* n) { n->removeFromParent(); };
        rec->events.clear();
        touches().beginTouch(1, {200, 300});
        if (viaCancel)
            touches().cancelTouch(1);
        else
            touches().endTouch(1, {200, 300});
        EXPECT_EQ(rec->count("click"), 1);
        EXPECT_EQ(rec->count("ended"), 0) << "nothing more is reported by a node that left the stage";
        // The ownership has to be given back even though the node left halfway through the end of
        // its touch; otherwise the id would block other nodes.
        EXPECT_EQ(KXBase::globalMovingTouchId, -1);
        // The handler is cleared so that it takes effect only for the touch under test.
        rec->onClickDo = nullptr;
        // The removed sprite need not be freed at once; it is expected to be gone after one more
        // frame.
        step();
        EXPECT_LT(eng::Ref::liveObjects(), before) << "the removed sprite is gone";
    }
}

// With equal priorities the child is asked before its panel. Both swallow touches, so whichever is
// asked first keeps the finger to itself. The panel would have reported "ended", and the child
// reports "click", so the recorded events tell which one got it.
TEST_F(KXBaseTest, ChildrenAndLaterNodesAreAskedFirstAtEqualPriority) {
    KXLayer* panel = KXLayer::create();
    panel->setClickAble(true);
    panel->setSwallowsTouches(true);
    panel->setOnTouchEnded(rec, &Recorder::ended);
    KXSprite* child = KXSprite::create("kx/a.png");
    child->setPosition(200, 300);
    child->setSwallowsTouches(true);
    child->setOnClick(rec, &Recorder::click);
    panel->addChild(child);
    scene->addChild(panel);
    tap({200, 300});
    EXPECT_EQ(rec->events, std::vector<std::string>{"click"}) << "the child swallowed the touch";
    // A dialog that arrives later at the same priority comes before both.
    KXSprite* dialog = KXSprite::create("kx/big.png");
    dialog->setPosition(200, 300);
    dialog->setSwallowsTouches(true);
    // The dialog has no plain click callback, so a "click" in the record could come only from the
    // child underneath.
    dialog->setOnDblClick(rec, &Recorder::dbl);
    scene->addChild(dialog);
    rec->events.clear();
    tap({200, 300});
    // A gap of 10 ms is within the double click interval, so the two taps form a pair for the
    // dialog.
    clock.ms += 10;
    tap({200, 300});
    // Neither tap reached the child, although its picture lies at the same point.
    EXPECT_EQ(rec->count("click"), 0);
}

// At most one toggling node is selected at a time. The two sprites know nothing of each other; the
// current one is kept by KXBase for them both, so selecting b takes the selection away from a.
TEST_F(KXBaseTest, ToggleAndSingleSelection) {
    KXSprite* a = sprite(true, false);
    KXSprite* b = sprite(true, false);
    b->setPosition(500, 300);
    for (KXSprite* s : {a, b}) {
        s->setToggleSelect(true);
        s->setOnSelected(rec, &Recorder::selected);
    }
    tap({200, 300});
    EXPECT_TRUE(a->getIsSelected());
    EXPECT_EQ(KXBase::getToggleSelectedObj(), a);
    // The taps are kept a full second apart, far beyond the double click interval, so each counts
    // as a separate click.
    clock.ms += 1000;
    tap({500, 300});
    EXPECT_TRUE(b->getIsSelected());
    EXPECT_FALSE(a->getIsSelected());
    clock.ms += 1000;
    tap({500, 300});
    EXPECT_FALSE(b->getIsSelected()) << "a click flips the selection";
    b->removeFromParent();
    a->removeFromParent();
    step();
}

TEST_F(KXBaseTest, PressFeedbackDimsAndTintsWhilePressed) {
    KXSprite* s = sprite(true, false);
    touches().beginTouch(1, {200, 300});
    // This is the press look a clickable sprite has without further setup: slightly transparent
    // and darkened. It is set when the finger goes down, before it is known whether the touch
    // becomes a click.
    EXPECT_EQ(s->getOpacity(), 200);
    EXPECT_EQ(s->getColor(), (eng::Color3B{166, 166, 166}));
    // At 40 to the side the touch is past the limit of 15, so the look is taken back while the
    // finger is still down.
    touches().moveTouch(1, {240, 300}); // out of the click zone: the press look goes
    EXPECT_EQ(s->getOpacity(), 255);
    touches().endTouch(1, {240, 300});
    EXPECT_EQ(s->getColor(), eng::Color3B::white());
    // Chooses another press look, with opacity 180 in place of 200.
    s->defaultClickMoveEffect();
    touches().beginTouch(2, {200, 300});
    EXPECT_EQ(s->getOpacity(), 180);
    touches().endTouch(2, {200, 300});
    // Turns the press look off, so the sprite stays at 255 while it is held.
    s->noClickMoveEffect();
    touches().beginTouch(3, {200, 300});
    EXPECT_EQ(s->getOpacity(), 255);
    touches().endTouch(3, {200, 300});
}

// The tree is never put on the stage, as the flags need no scene. Setting the whole tree
// overwrites the single states, so saving must come before the first change; otherwise b, which
// was off from the start, would come back switched on.
TEST_F(KXBaseTest, RecursiveEnabledSaveAndRestore) {
    KXLayer* root = KXLayer::create();
    KXSprite* a = KXSprite::create("kx/a.png");
    KXLayer* inner = KXLayer::create();
    KXSprite* b = KXSprite::create("kx/a.png");
    root->addChild(a);
    root->addChild(eng::Node::create()); // plain children are skipped
    root->addChild(inner);
    inner->addChild(b);
    b->setEnabled(false);
    root->saveCurrentEnabled(true);
    root->setEnabled(false, true);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    // Switching on again is not the same as restoring: b becomes enabled here, and only the
    // restore below returns it to its saved state.
    root->setEnabled(true, true);
    EXPECT_TRUE(b->isEnabled());
    root->restoreSavedEnabled(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    // The answer is 1 for a sprite and 2 for a layer. Plain nodes and null both give -1, so
    // callers need no null check of their own.
    EXPECT_EQ(KXBase::nodeKXInstanceType(a), 1);
    EXPECT_EQ(KXBase::nodeKXInstanceType(root), 2);
    EXPECT_EQ(KXBase::nodeKXInstanceType(eng::Node::create()), -1);
    EXPECT_EQ(KXBase::nodeKXInstanceType(nullptr), -1);
}

TEST_F(KXBaseTest, SaveRestoreAndMoveShortcuts) {
    KXSprite* s = sprite(false, false);
    // The save must come before the position and scale are changed, as these values are what the
    // two restores below go back to.
    s->saveCurrentPosition();
    s->saveCurrentScale();
    s->setPosition(0, 0);
    s->setScale(3);
    // A duration of 0 puts the position back at once, so it can be checked without waiting. The
    // scale takes half a second and is checked after 600 ms.
    s->restoreSavedPosition(0);
    s->restoreSavedScale(0.5f);
    EXPECT_EQ(s->getPosition(), (eng::Vec2{200, 300}));
    wait(600);
    EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
    // The two times add up to 0.3 s, so the wait of 400 ms covers the whole action.
    s->runActionMoveOut(0.2f, {100, 0}, 0.1f);
    wait(400);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getPosition(), (eng::Vec2{200, 300})) << "jumps back after hiding";
    s->runActionMoveIn(0.2f, {0, 50}, 0.1f);
    // Moving in hides the node at once and places it at its position plus the offset, 300 + 50 =
    // 350. The action then brings it back to where it was, so the caller sets the final position
    // beforehand.
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getPosition(), (eng::Vec2{200, 350}));
    wait(400);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->getPosition(), (eng::Vec2{200, 300}));
    // The scene's hold on the sprite ends with the delayed removal. This second owner keeps it
    // alive so that its parent can still be read afterwards.
    eng::RefPtr<eng::Node> keep(s);
    s->runActionDelayRemove(0.1f);
    wait(200);
    EXPECT_EQ(s->getParent(), nullptr);
}

// The first argument decides whether the callbacks come along. Plain values such as the tag are
// copied either way, but a copy without callbacks is not clickable, since the clickable state goes
// with them.
TEST_F(KXBaseTest, CopyPropertiesCopiesCallbacksOnlyWithAll) {
    KXSprite* a = sprite(true, true);
    a->setUserTag(7);
    a->setTouchPriority(-5);
    KXSprite* some = a->clone(false, false);
    KXSprite* all = a->clone(true, false);
    EXPECT_EQ(some->getUserTag(), 7);
    EXPECT_EQ(all->getUserTag(), 7);
    EXPECT_FALSE(some->getClickAble());
    EXPECT_TRUE(all->getClickAble());
    EXPECT_EQ(all->getTouchPriority(), -5);
    EXPECT_EQ(all->getCallbackTarget(), rec);
    // The copy is moved away from the original at (200, 300), so the click must come from the
    // copy. It reaches the same recorder because the callback target was copied as well.
    all->setPosition(600, 600);
    scene->addChild(all);
    tap({600, 600});
    EXPECT_EQ(rec->count("click"), 1);
}

} // namespace

namespace {

// Which dispatcher lists a node joins on entering follows its flags, for layers and sprites alike, and
// leaving takes it off both.
TEST_F(KXBaseTest, EnteringRegistersWithTheListsTheFlagsAskForAndLeavingUnregisters) {
    struct Case {
        bool click, scale, rotate;
        bool targeted, standard;
    };
    // Being clickable asks for the targeted list, being scalable or rotatable for the standard
    // one. A node with both kinds of flag joins both, and one with none of them joins neither.
    const Case cases[] = {
        {false, false, false, false, false},
        {true, false, false, true, false},
        {false, true, false, false, true},
        {true, false, true, true, true},
    };
    for (const Case& c : cases)
        for (bool layer : {false, true}) {
            // Layer and sprite are different types, so both branches are cast to their shared
            // KXBase before the conditional can choose between them.
            KXBase* kx = layer ? static_cast<KXBase*>(KXLayer::create())
                               : static_cast<KXBase*>(KXSprite::create("kx/a.png"));
            kx->setClickAble(c.click);
            kx->setScaleAble(c.scale);
            kx->setRotateAble(c.rotate);
            eng::Node* node = kx->nodeInstance();
            // The dispatcher knows a node by its delegate interfaces. Both are fetched from the
            // same node up front, so the checks after the removal can ask about the same pointers.
            auto* targeted = dynamic_cast<eng::TargetedTouchDelegate*>(node);
            auto* standard = dynamic_cast<eng::StandardTouchDelegate*>(node);
            scene->addChild(node);
            SCOPED_TRACE(std::string(layer ? "layer" : "sprite") + " click " + std::to_string(c.click) +
                         " scale " + std::to_string(c.scale) + " rotate " + std::to_string(c.rotate));
            EXPECT_EQ(touches().isRegistered(targeted), c.targeted);
            EXPECT_EQ(touches().isRegistered(standard), c.standard);
            // This flag covers the two lists together: it is set as soon as the node is on one of
            // them.
            EXPECT_EQ(kx->isTouchDelegateRegistered(), c.targeted || c.standard);
            // The node is still read after it has left, so no step may come in between: a frame
            // could free it.
            node->removeFromParent();
            EXPECT_FALSE(touches().isRegistered(targeted));
            EXPECT_FALSE(touches().isRegistered(standard));
            EXPECT_FALSE(kx->isTouchDelegateRegistered());
        }
}

} // namespace
