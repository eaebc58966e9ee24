// The make-up table on the generated content, with touches through the engine's dispatcher and the
// make-up textures read back: the heroines' own hair and eyes, the side lists, the face drawing over
// sunglasses, reset, and the painting: every kind in its own texture at its placeholder's z-order
// whatever the order of painting, a lipstick stroke only inside the lips, tap mode's one clone that flies
// back, the cotton wiping only the page's kind, a quick tap that never lifts, and undo.
#include "scenes/beauty/MakeUp.h"

#include "app/AppDelegate.h"
#include "content/names/MakeUpNames.h"
#include "engine/base/Array.h"
#include "engine/image/Image.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "game/GameFixture.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUpAutomation.h"
#include "scenes/minigames/PBase.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace mn = content::names::makeUp;

namespace {

// Short names for the kinds. They are also the indexes into the make-up array and into the result
// of painted().
constexpr int kLiner = MakeUp::LINER, kShadow = MakeUp::SHADOW, kMascara = MakeUp::MASCARA;
constexpr int kBlusher = MakeUp::BLUSHER, kLip = MakeUp::LIPSTICK;

// Works on a real MakeUp scene with touches, and judges painting by reading the five make-up
// textures back. These sit in a global array that outlives a scene, so it is reset on both sides
// of a test.
class MakeUpTable : public test::GameFixture {
protected:
    static constexpr int kFrameW = 192, kFrameH = 256;
    void SetUp() override {
        // A small frame: the checks read the make-up textures, not the screen, and every step draws it.
        ASSERT_NE(test::glContext(kFrameW, kFrameH), nullptr);
        GameFixture::SetUp();
        eng::Director::instance().setFrameSize(kFrameW, kFrameH);
        eng::Director::instance().setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), true);
        carriedlook::resetAllForTests();
        MakeUp::resetForTests();
        // No intro slides: the bar starts on page 0 and lists open where they are.
        MakeUp::s_firstRun.fill(false);
        PBase::resetForTests();
        TO_SCALE_WIDTH = 1;
    }
    void TearDown() override {
        eng::Director::instance().touchDispatcher()->removeAllDelegates();
        MakeUp::resetForTests();
        carriedlook::resetAllForTests();
        PBase::resetForTests();
        GameFixture::TearDown();
    }

    MakeUp* enter(int heroine) {
        g_flagModel = heroine;
        MakeUp* m = MakeUp::create();
        EXPECT_NE(m, nullptr);
        if (m) scene->addChild(m);
        step(3);
        return m;
    }
    // Turns the page without the animation, then lets three frames pass before a test looks for
    // the page's nodes.
    void turnTo(MakeUp* m, int page) {
        m->showPage(page, false);
        step(3);
        ASSERT_EQ(m->getCurrentPage(), page);
    }

    eng::TouchDispatcher& touches() { return *eng::Director::instance().touchDispatcher(); }
    static eng::Vec2 centreOf(eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // A finger down at `from`, moved in `frames` frames to `to` and lifted (unless `lift` is false).
    void drag(eng::Vec2 from, eng::Vec2 to, int frames, bool lift = true, int id = 1) {
        touches().beginTouch(id, from);
        step(1);
        // Moves in equal parts with a frame after each one: 40 points in 10 frames is 4 points a
        // frame. The last move lands exactly on `to`, so the lift adds no distance.
        for (int i = 1; i <= frames; ++i) {
            touches().moveTouch(id, from + (to - from) * (float(i) / float(frames)));
            step(1);
        }
        // With `lift` false the finger stays down, and the caller has to end the touch with the
        // same id.
        if (lift) {
            touches().endTouch(id, to);
            step(1);
        }
    }
    void tap(eng::Vec2 at, int id = 1) {
        touches().beginTouch(id, at);
        step(1);
        touches().endTouch(id, at);
        step(1);
    }

    // Gives null when the entry is not a render texture, so a wrong entry cannot be read as one.
    static eng::RenderTexture* texture(int kind) {
        return dynamic_cast<eng::RenderTexture*>(g_makeUpArray->objectAtIndex(kind));
    }
    // Counts the painted pixels of each kind. Comparing two results shows which textures a step
    // touched, but not a change of colour over the same pixels.
    static std::array<long long, MakeUp::KINDS> painted() {
        std::array<long long, MakeUp::KINDS> n{};
        for (int k = 0; k < MakeUp::KINDS; ++k)
            n[k] = makeup::paintedPixels(texture(k));
        return n;
    }
    // The world point over the middle of the visible part of a full-face colour picture.
    eng::Vec2 areaCentre(MakeUp* m, const std::string& picture) {
        eng::RefPtr<eng::Image> image(eng::Image::create());
        EXPECT_TRUE(image->initWithFile(eng::FileUtils::instance().fullPathForFilename(picture))) << picture;
        // The box starts inside out, with the minimum at the far edge and the maximum at -1, so
        // the first visible pixel sets all four sides.
        int x0 = image->width(), y0 = image->height(), x1 = -1, y1 = -1;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if (image->pixel(x, y).a > 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        // Image rows run down while model y runs up, so the row is taken off the top edge of the
        // rectangle. Visible rows 400 to 420 give a point 410 below that edge. One pixel counts as
        // one point.
        const eng::Vec2 inModel{MAKEUP_RECT.origin.x + (x0 + x1) / 2.0f,
                                MAKEUP_RECT.origin.y + MAKEUP_RECT.size.height - (y0 + y1) / 2.0f};
        return m->getModel()->convertToWorldSpace(inModel);
    }
    // Drags `applier` of the page shown out of the bar and over the face so that the paint (the touch
    // plus the kind's draw offset) crosses `target`.
    // The first move, up and out of the bar, lifts the applier at once.
    void paintWith(MakeUp* m, const std::string& applier, eng::Vec2 target, eng::Vec2 drawOffset,
                   float sweep = 20) {
        eng::Node* a = m->getPage(m->getCurrentPage())->getSubNodeByKey(applier.c_str());
        ASSERT_NE(a, nullptr) << applier;
        const eng::Vec2 from = centreOf(a);
        // The paint lands beside the finger, so the finger is put back by the offset. With the
        // lipstick's -90, 90 it goes 90 to the right of the target and 90 below it.
        const eng::Vec2 over = target - drawOffset;
        touches().beginTouch(1, from);
        step(1);
        touches().moveTouch(1, from + eng::Vec2{0, 80});
        touches().moveTouch(1, over - eng::Vec2{sweep, 0});
        step(1);
        // With a sweep of 20 the finger stands at -10, 0, 10 and 20 after a start at -20, so the
        // stroke runs through the target and out on the other side.
        for (int i = 1; i <= 4; ++i) {
            touches().moveTouch(1, over + eng::Vec2{-sweep + sweep * i / 2, 0});
            step(1);
        }
        touches().endTouch(1, over);
        // Gives the applier time to settle after the lift before the next stroke or reading.
        step(20);
    }
};

TEST_F(MakeUpTable, EachHeroineWithoutAChoiceGetsHerOwnHairAndEyes) {
    const struct { int heroine, hair, eye; } cases[] = {{1, 4, 1}, {2, 2, 2}, {3, 1, 3}, {4, 3, 6}};
    for (const auto& c : cases) {
        // The scene writes her own hair and eyes into these globals. Without clearing them the
        // second heroine would seem to have chosen the hair 4 and eyes 1 of the first.
        g_flagHair = g_flagEye = 0;
        MakeUp* m = enter(c.heroine);
        EXPECT_EQ(g_flagHair, c.hair) << c.heroine;
        EXPECT_EQ(g_flagEye, c.eye) << c.heroine;
        ASSERT_NE(m->getHair(), nullptr);
        EXPECT_EQ(m->getHair()->getSpriteFileName(), mn::picture(mn::kWornHair, c.hair));
        ASSERT_NE(m->getEyes(), nullptr);
        EXPECT_EQ(m->getEyes()->getSpriteFileName(), mn::picture(mn::kWornEyes, c.eye));
        m->removeFromParent();
        step(1);
    }
}

TEST_F(MakeUpTable, APageItemOpensItsListAndASecondClickClosesIt) {
    MakeUp* m = enter(2);
    eng::Node* hair = m->getPage(0)->getSubNodeByKey(mn::pageItem(mn::kHairItemTag).c_str());
    ASSERT_NE(hair, nullptr);
    tap(centreOf(hair));
    ASSERT_NE(m->getSideList(), nullptr);
    EXPECT_EQ(m->getOpenList(), MakeUp::HAIR_LIST);
    EXPECT_EQ(m->getSideList()->getItemCount(), mn::kHairThumbs.count);
    EXPECT_TRUE(m->getSideBarHolder()->isVisible());
    // The same point is tapped again; this time the list must go away entirely, leaving a null
    // pointer and a hidden holder.
    tap(centreOf(hair));
    EXPECT_EQ(m->getSideList(), nullptr);
    EXPECT_FALSE(m->getSideBarHolder()->isVisible());
    EXPECT_EQ(m->getOpenListTag(), -2);
}

TEST_F(MakeUpTable, TheFirstOpeningOfAListSlidesFromItsEndLaterOnesDoNot) {
    MakeUp::s_firstRun.fill(true);
    // Entry 0 belongs to the page bar and the lists follow from 1, which is why HAIR_LIST + 1 is
    // read below. The bar's own slide is turned off, so that the hair item stays where it is
    // tapped.
    MakeUp::s_firstRun[0] = false;
    MakeUp* m = enter(1);
    eng::Node* hair = m->getPage(0)->getSubNodeByKey(mn::pageItem(mn::kHairItemTag).c_str());
    ASSERT_NE(hair, nullptr);
    tap(centreOf(hair));
    ASSERT_NE(m->getSideList(), nullptr);
    // Taken right after the tap and compared ten frames later, so a list that slides has moved and
    // one that rests has not.
    const float start = m->getSideList()->getPositionY();
    step(10);
    EXPECT_NE(m->getSideList()->getPositionY(), start) << "the first opening slides";
    EXPECT_FALSE(MakeUp::s_firstRun[MakeUp::HAIR_LIST + 1]);
    // The first tap closes the list and the second opens it again.
    tap(centreOf(hair));
    tap(centreOf(hair));
    ASSERT_NE(m->getSideList(), nullptr);
    const float again = m->getSideList()->getPositionY();
    step(10);
    EXPECT_EQ(m->getSideList()->getPositionY(), again);
}

TEST_F(MakeUpTable, AFaceDrawingTakesThePlaceOfTheSunglassesAndResetClearsTheLook) {
    g_flagSunglasses = 1;
    g_flagEarring = 2;
    MakeUp* m = enter(3);
    // The sunglasses picture comes with the dress-up content; without it the slot starts empty.
    eng::RefPtr<eng::Node> sunglasses(m->getSunglassesOrDrawing());
    turnTo(m, mn::kAccessoryPage);
    eng::Node* mask = m->getPage(8)->getSubNodeByKey(mn::pageItem(mn::kMaskItemTag).c_str());
    ASSERT_NE(mask, nullptr);
    tap(centreOf(mask));
    ASSERT_EQ(m->getOpenList(), MakeUp::DRAWING_LIST);
    ASSERT_NE(m->getSideList(), nullptr);
    // Item 2 is the third one, as items count from 0, and it must give drawing 3. The tap goes to
    // the picture inside the item.
    eng::Node* third = m->getSideList()->getItem(2)->getContentNode()->getChildren().front();
    tap(centreOf(third));
    EXPECT_EQ(g_flagMask, 3);
    // The reference taken above keeps the sprite alive after it leaves the model; otherwise asking
    // for its parent would read a freed object.
    if (sunglasses) EXPECT_EQ(sunglasses->getParent(), nullptr) << "the sunglasses picture left the model";
    ASSERT_NE(m->getSunglassesOrDrawing(), nullptr);
    EXPECT_EQ(m->getSunglassesOrDrawing()->getSpriteFileName(), mn::picture(mn::kWornDrawings, 3));

    // Paint a little, then reset: the page stays, the look and the make-up are gone.
    turnTo(m, mn::kLipPage);
    paintWith(m, mn::applier(1), areaCentre(m, mn::lipPicture(1)), {-90, 90});
    // Makes sure there is paint to remove, or the empty textures after the reset would prove
    // nothing.
    ASSERT_GT(painted()[kLip], 0);
    m->onDialogCallBack(MakeUp::TAG_RESET, "Yes");
    step(3);
    EXPECT_EQ(m->getCurrentPage(), mn::kLipPage);
    for (int v : {g_flagMask, g_flagEarring, g_flagSunglasses, g_flagTiara, g_flagNecklace})
        EXPECT_EQ(v, 0);
    // Reset keeps five textures in the array and leaves them blank. Code that indexes the array by
    // kind can therefore go on.
    EXPECT_EQ(g_makeUpArray->count(), 5u);
    EXPECT_EQ(painted(), (std::array<long long, 5>{}));
    EXPECT_EQ(m->getSunglassesOrDrawing(), nullptr);
}

TEST_F(MakeUpTable, ALipstickDragPaintsOnlyInsideTheLipsOfTextureOne) {
    MakeUp* m = enter(2);
    turnTo(m, mn::kLipPage);
    paintWith(m, mn::applier(1), areaCentre(m, mn::lipPicture(1)), {-90, 90});
    const auto n = painted();
    EXPECT_GT(n[kLip], 0);
    // Checked kind by kind and not as a sum, so that a failure names the texture that took the
    // paint.
    for (int k : {kShadow, kBlusher, kMascara, kLiner})
        EXPECT_EQ(n[k], 0) << "texture " << k;
    // Every painted pixel lies where the lip picture has colour.
    eng::RefPtr<eng::Image> lips(eng::Image::create());
    ASSERT_TRUE(lips->initWithFile(eng::FileUtils::instance().fullPathForFilename(mn::lipPicture(1))));
    eng::RefPtr<eng::Image> got(texture(kLip)->newImage(true));
    ASSERT_EQ(got->width(), lips->width());
    long long outside = 0;
    for (int y = 0; y < got->height(); ++y)
        for (int x = 0; x < got->width(); ++x)
            if (got->pixel(x, y).a > 0 && lips->pixel(x, y).a == 0) ++outside;
    // A single painted pixel over a transparent one of the lip picture is enough to fail. The
    // stroke is wider than its target, so this also covers the edges.
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(m->getStrokeTexture()->isVisible(), false) << "the stroke texture hides after the stroke";
}

TEST_F(MakeUpTable, KindsKeepTheirOwnLayersAtTheirPlaceholdersWhateverTheOrder) {
    MakeUp* m = enter(1);
    turnTo(m, mn::kLinerPage);
    paintWith(m, mn::applier(1), areaCentre(m, mn::linerPicture(1)), {-20, 145});
    const long long liner1 = painted()[kLiner];
    // Shadow goes between two liner strokes on purpose: layers must follow the kind and not the
    // time of painting.
    turnTo(m, mn::kShadowPage);
    paintWith(m, mn::applier(1), areaCentre(m, mn::shadowPicture(1)), {-41, 70});
    turnTo(m, mn::kLinerPage);
    // Moved 30 to the right to reach pixels the first stroke left bare. The count covers painted
    // pixels, so a second stroke on the same spot might not raise it.
    paintWith(m, mn::applier(1), areaCentre(m, mn::linerPicture(1)) + eng::Vec2{30, 0}, {-20, 145});
    const auto n = painted();
    EXPECT_GT(liner1, 0);
    EXPECT_GT(n[kLiner], liner1) << "the second liner stroke adds to the first";
    EXPECT_GT(n[kShadow], 0);
    // Counts are never negative, so a sum of 0 means that all three are 0.
    EXPECT_EQ(n[kLip] + n[kBlusher] + n[kMascara], 0);
    // Listed in the order of the kinds, since k indexes both this table and the texture array.
    const char* placeholders[MakeUp::KINDS] = {mn::kShadowLayer, mn::kLipLayer, mn::kBlusherLayer,
                                               mn::kLashLayer, mn::kLinerLayer};
    for (int k = 0; k < MakeUp::KINDS; ++k) {
        eng::Node* slot = m->getModel()->getSubNodeByKey(placeholders[k]);
        ASSERT_NE(slot, nullptr) << placeholders[k];
        EXPECT_EQ(texture(k)->getZOrder(), slot->getZOrder()) << placeholders[k];
        EXPECT_EQ(texture(k)->getParent(), m->getModel());
    }
}

TEST_F(MakeUpTable, TapModePaintsWithOneCloneThatFliesBackToTheBar) {
    MakeUp* m = enter(4);
    turnTo(m, mn::kLipPage);
    eng::Node* applier = m->getPage(6)->getSubNodeByKey(mn::applier(2).c_str());
    ASSERT_NE(applier, nullptr);
    const eng::Vec2 home = centreOf(applier);
    // A tap on the applier, not a drag, is what starts tap mode; the draw layer shows once it is
    // on.
    tap(home);
    step(30);
    EXPECT_TRUE(m->getDrawLayer()->isVisible());
    const eng::Vec2 lips = areaCentre(m, mn::lipPicture(2)) - eng::Vec2{-90, 90};
    // The finger is left down so that the copy can be looked at while it paints.
    drag(lips, lips + eng::Vec2{40, 0}, 10, false);
    EXPECT_EQ(m->cloneCount(), 1);
    EXPECT_FALSE(applier->isVisible()) << "the applier in the bar hides while its copy paints";
    touches().endTouch(1, lips + eng::Vec2{40, 0});
    step(1);
    EXPECT_GT(painted()[kLip], 0);
    // While the copy flies back, a new touch makes no second copy.
    KXSprite* flying = m->getClone(kLip);
    ASSERT_NE(flying, nullptr);
    // Uses touch id 2, a second finger as the dispatcher sees it. The count stays at 1 and the
    // pointer stays the same, so the flying copy is neither doubled nor replaced.
    drag(lips, lips + eng::Vec2{10, 0}, 3, false, 2);
    EXPECT_EQ(m->cloneCount(), 1);
    EXPECT_EQ(m->getClone(kLip), flying);
    touches().endTouch(2, lips);
    // By now the copy has reached the bar and is gone, and the applier it stood for shows again.
    step(25);
    EXPECT_EQ(m->cloneCount(), 0);
    EXPECT_TRUE(applier->isVisible());
}

// Blusher and lipstick are both painted first. Wiping on a blusher page then has to lower one
// count and leave the other exactly as it was.
TEST_F(MakeUpTable, TheCottonWipesOnlyThePagesKind) {
    MakeUp* m = enter(2);
    turnTo(m, mn::kBlusherPage);
    paintWith(m, mn::applier(1), areaCentre(m, mn::blusherPicture(1)), {-50, 40});
    turnTo(m, mn::kLipPage);
    paintWith(m, mn::applier(1), areaCentre(m, mn::lipPicture(1)), {-90, 90});
    const auto before = painted();
    ASSERT_GT(before[kBlusher], 0);
    ASSERT_GT(before[kLip], 0);
    turnTo(m, mn::kBlusherPage2);
    ASSERT_NE(m->getPage(5), nullptr);
    eng::Node* cotton = m->getPage(5)->getSubNodeByKey(mn::kCleansingCotton);
    ASSERT_NE(cotton, nullptr);
    // The cotton paints 30 points above the finger; sweep it over the whole face.
    const eng::Vec2 face = areaCentre(m, mn::blusherPicture(1));
    touches().beginTouch(1, centreOf(cotton));
    step(1);
    // Six rows 40 apart, from -100 to 100, with eleven stops each from -200 to 200. The 30 taken
    // off puts the finger under the point to be wiped.
    for (int row = 0; row < 6; ++row)
        for (int i = 0; i <= 10; ++i) {
            touches().moveTouch(1, face + eng::Vec2{-200.0f + 40 * i, -100.0f + 40 * row - 30});
            step(1);
        }
    // Read before the lift, because cleaning belongs to the stroke in progress.
    EXPECT_TRUE(m->isCleaningMode());
    touches().endTouch(1, face);
    step(25);
    const auto after = painted();
    EXPECT_LT(after[kBlusher], before[kBlusher]);
    EXPECT_EQ(after[kLip], before[kLip]);
    // Pages without make-up of their own wipe nothing.
    for (int page : {mn::kHairPage, mn::kAccessoryPage}) {
        // A page need not have a cotton, and one without it has nothing to test here.
        if (!m->getPage(page)->getSubNodeByKey(mn::kCleansingCotton)) continue;
        turnTo(m, page);
        eng::Node* c = m->getPage(page)->getSubNodeByKey(mn::kCleansingCotton);
        drag(centreOf(c), face, 20);
        EXPECT_EQ(painted(), after) << "page " << page;
    }
}

TEST_F(MakeUpTable, AQuickTapOnAnApplierNeverLiftsIt) {
    MakeUp* m = enter(1);
    turnTo(m, mn::kLipPage);
    auto* applier = dynamic_cast<KXSprite*>(m->getPage(6)->getSubNodeByKey(mn::applier(3).c_str()));
    ASSERT_NE(applier, nullptr);
    const eng::Vec2 saved = applier->getSavedPosition();
    // Down and up lie one frame apart, well short of the 0.2 s after which a held applier lifts.
    tap(centreOf(applier));
    step(6); // past the 0.2 s the lift would have waited
    EXPECT_NE(applier->getUserTag(), 1.0f);
    EXPECT_FALSE(m->isStrokeActive());
    EXPECT_EQ(applier->getRotation(), applier->getSavedRotate());
    // Read in the middle of the hop. Thirty frames later the applier must be exactly on its saved
    // position, or repeated taps would make it drift along the bar.
    EXPECT_GT(applier->getPositionY(), saved.y) << "it hops";
    step(30);
    EXPECT_EQ(applier->getPosition(), saved);
    EXPECT_EQ(painted()[kLip], 0);
}

TEST_F(MakeUpTable, UndoTakesBackStrokesAndWipesUpToItsBound) {
    MakeUp* m = enter(3);
    turnTo(m, mn::kLipPage);
    const eng::Vec2 lips = areaCentre(m, mn::lipPicture(1));
    // Copies the whole picture as bytes, because a second colour over the same pixels can leave
    // the painted count unchanged.
    auto pixels = [] {
        eng::RefPtr<eng::Image> i(texture(kLip)->newImage(true));
        return std::vector<uint8_t>(i->data(), i->data() + i->dataSize());
    };
    paintWith(m, mn::applier(1), lips, {-90, 90});
    const std::vector<uint8_t> first = pixels();
    ASSERT_GT(painted()[kLip], 0);
    paintWith(m, mn::applier(4), lips, {-90, 90}); // another colour over it
    ASSERT_NE(pixels(), first);
    // One step for each stroke, however many moves it had.
    EXPECT_EQ(MakeUp::undoDepth(), 2u);
    // The first undo must bring back the earlier colour and not just remove paint; the second
    // leaves the texture empty.
    tap(centreOf(m->getUndoButton()));
    EXPECT_EQ(pixels(), first);
    tap(centreOf(m->getUndoButton()));
    EXPECT_EQ(painted()[kLip], 0);
    EXPECT_FALSE(m->undoLastStroke()) << "nothing left to take back";
    // A wipe is a step too.
    paintWith(m, mn::applier(1), lips, {-90, 90});
    const long long full = painted()[kLip];
    eng::Node* cotton = m->getPage(6)->getSubNodeByKey(mn::kCleansingCotton);
    ASSERT_NE(cotton, nullptr);
    drag(centreOf(cotton), lips - eng::Vec2{0, 30}, 4);
    ASSERT_LT(painted()[kLip], full);
    EXPECT_TRUE(m->undoLastStroke());
    // The same stroke as at the start of the test gives the same bytes, so `first` serves again
    // for the state before the wipe.
    EXPECT_EQ(pixels(), first);
    // The bound: the oldest steps go first.
    for (std::size_t i = 0; i < MakeUp::UNDO_STEPS + 2; ++i)
        paintWith(m, mn::applier(1 + int(i % 4)), lips, {-90, 90}, 5);
    // One step was left from before the loop and the loop adds UNDO_STEPS + 2, so three steps had
    // to be dropped to stay at the bound.
    EXPECT_EQ(MakeUp::undoDepth(), MakeUp::UNDO_STEPS);
}

} // namespace
