// The heroine's wardrobe on a small fixture model (every placeholder at its own place, every worn picture
// a tiny stand-in), with touches through the engine's dispatcher: a heroine's own clothes with nothing
// chosen, switching between a dress and a top with trousers, the daily task that gives back the whole
// look and whose variants are not met by what it puts on itself, reset, the make-up textures read back
// onto her face, and the shuffle die against the dress-or-top-and-trousers rule.
#include "scenes/beauty/DressUp.h"

#include "app/AppDelegate.h"
#include "content/names/DressUpNames.h"
#include "engine/base/Array.h"
#include "engine/image/Image.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "game/GameFixture.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/DressUpLook.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/StreetScene.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace dn = content::names::dressUp;
namespace fs = std::filesystem;

namespace {

// The placeholders of the fixture model, each at its own point and z-order.
const char* const kPlaceholders[] = {
    "model",     "hand",    "hair",  "eye",    "eyeLid", "eyeBase",  "eyeWhite", "lashDefault",
    "closedEye", "drawing", "bag",   "shadow", "lip",    "blusher",  "lash",     "liner",
    "waist",     "pants",   "dress", "coat",   "tiara",  "necklace", "earring",  "bracelet",
    "stockings", "shoe",    "scarf", "glove",  "prop"};

// The trailing slash matters: names are appended by plain concatenation, as in dir +
// dn::kModelLayout.
std::string fixtureDir() {
    return test::outputDir() + "/dressup-fixture/";
}

// Writes the layout and pictures once and returns at once when the layout is already there. After
// a change to the placeholders or to the picture list below, the old fixture directory has to be
// deleted, or the tests go on using the earlier files.
void writeFixture() {
    const std::string dir = fixtureDir();
    if (fs::exists(dir + dn::kModelLayout)) return;
    // An ofstream creates no directories, so the folder is made before the layout is opened.
    fs::create_directories(dir + "dressUp");
    std::ostringstream json;
    // The root panel sits at 0,0 with scale 1 and no rotation, so the children's coordinates are
    // plain design coordinates on the 768 by 1024 page.
    json
        << R"({"designWidth":768,"designHeight":1024,"textures":[],"texturesPng":[],"widgetTree":{)"
        << R"("classname":"Panel","name":"root","options":{"classname":"Panel","name":"root","x":0,"y":0,)"
        << R"("width":768,"height":1024,"anchorPointX":0,"anchorPointY":0,"scaleX":1,"scaleY":1,"rotation":0,)"
        << R"("ZOrder":0,"tag":0,"visible":true,"ignoreSize":true},"children":[)";
    // The index spreads the placeholders so that no two share a point or a z-order. The necklace
    // has index 21, so it gets x 100 + 420 = 520, y 300 + 315 = 615 and z-order 22; it alone also
    // has scaleX 0.5 and rotation 10, which shows whether a worn picture takes them over.
    int i = 0;
    for (const char* name : kPlaceholders) {
        // JSON allows no comma before the first element, so the first child is written without
        // one.
        if (i) json << ",";
        json
            << R"({"classname":"ImageView","name":")" << name << R"(","options":{"classname":"ImageView",)"
            << R"("name":")" << name << R"(","x":)" << 100 + 20 * i << R"(,"y":)" << 300 + 15 * i
            << R"(,"width":10,"height":10,"anchorPointX":0.5,"anchorPointY":0.5,"scaleX":)"
            << (std::string(name) == "necklace" ? 0.5 : 1) << R"(,"scaleY":1,"rotation":)"
            << (std::string(name) == "necklace" ? 10 : 0) << R"(,"ZOrder":)" << i + 1
            << R"(,"tag":0,"visible":false,"ignoreSize":true,"fileNameData":{"path":"dotGray.png","plistFile":"",)"
            << R"("resourceType":0}},"children":[]})";
        ++i;
    }
    // Closes the children array, the widget tree and the outer object, in that order.
    json << "]}}";
    // The temporary stream is flushed and closed at the end of this statement, so the layout is
    // complete before a scene reads it.
    std::ofstream(dir + dn::kModelLayout) << json.str();
    // Every worn and thumbnail picture a tiny stand-in.
    const std::string stand = test::resourceDir() + "/dotWhite.png";
    // Makes the parent folder first, because copy_file needs it. Overwriting is allowed since
    // copy_file would otherwise throw when a target exists, for example when a run stopped half
    // way or two names are equal.
    auto put = [&](const std::string& name) {
        fs::create_directories(fs::path(dir + name).parent_path());
        fs::copy_file(stand, dir + name, fs::copy_options::overwrite_existing);
    };
    // Categories count from 0 but the values in them from 1, since 0 in a look means nothing
    // chosen. A category with 12 pictures gets numbers 1 to 12.
    for (int c = 0; c < dn::kCategories; ++c)
        for (int n = 1; n <= dn::category(c).count; ++n) {
            put(dn::wornPicture(c, n));
            put(dn::thumbPicture(c, n));
        }
    // The icons are numbered from 1 up to and including kCategories, unlike the categories in the
    // loop above.
    for (int c = 1; c <= dn::kCategories; ++c)
        put(dn::categoryIcon(c));
    for (int h = 1; h <= 4; ++h) {
        put(dn::modelPicture(h));
        put(dn::closedEyePicture(h));
    }
    for (int n = 1; n <= 5; ++n)
        put(content::names::numbered(dn::kHairFolder, n, ".png"));
    put(dn::kShuffleButton);
    put(dn::kBackground);
}

// Drives a real DressUp scene on the fixture model. Choices are made by touches on the category
// bar and side list, and results are read both from the worn sprites and from the g_flag globals
// that carry the look between scenes.
class Wardrobe : public test::GameFixture {
protected:
    // A quarter of the design size on both axes (192 / 768 = 256 / 1024), so the NoBorder policy
    // cuts nothing off and design points stay inside the frame.
    static constexpr int kFrameW = 192, kFrameH = 256;
    void SetUp() override {
        // A failed ASSERT returns from SetUp and the test body is skipped, so nothing below runs
        // without a GL context. TearDown still runs in that case.
        ASSERT_NE(test::glContext(kFrameW, kFrameH), nullptr);
        GameFixture::SetUp();
        eng::Director::instance().setFrameSize(kFrameW, kFrameH);
        eng::Director::instance().setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        writeFixture();
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), true);
        eng::FileUtils::instance().addSearchPath(fixtureDir(), true);
        // The look and the scene's first-run state live in globals and statics that outlive a
        // scene. They are cleared here as well as in TearDown, so that a test does not depend on
        // what ran before it.
        carriedlook::resetAllForTests();
        DressUp::resetForTests();
        // No intro slides: lists open where they are.
        DressUp::dressScrollMenuIsFirstRun = false;
        DressUp::dressSideScrollIsFirstRun.fill(false);
        PBase::resetForTests();
        g_flagDutyGlametteBool = false;
        TO_SCALE_WIDTH = 1;
    }
    // Touch delegates go first, so no scene gets touches while the rest is taken down. The base
    // class comes last, in the reverse of SetUp.
    void TearDown() override {
        eng::Director::instance().touchDispatcher()->removeAllDelegates();
        DressUp::resetForTests();
        carriedlook::resetAllForTests();
        PBase::resetForTests();
        g_flagDutyGlametteBool = false;
        GameFixture::TearDown();
    }

    // Sets the heroine and the task flag before create(), because the scene works out its look
    // from these globals. The check is an EXPECT since gtest's ASSERT macros need a void function;
    // on failure null is returned, and the caller would use it unchecked.
    DressUp* enter(int heroine, bool task = false) {
        g_flagModel = heroine;
        g_flagDutyGlametteBool = task;
        DressUp* d = DressUp::create();
        EXPECT_NE(d, nullptr);
        if (d) scene->addChild(d);
        step(3);
        return d;
    }
    // Taking the scene out of its parent is what ends it, and the daily task gives the look back
    // on this path. Treat the pointer as gone afterwards.
    void leave(DressUp* d) {
        d->removeFromParent();
        step(1);
    }

    eng::TouchDispatcher& touches() { return *eng::Director::instance().touchDispatcher(); }
    // Works from the middle of the node's own content box, so the node's scale, rotation and
    // parents are taken in by the conversion. A 10 by 10 node is asked for its local point 5,5.
    static eng::Vec2 centreOf(eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // A frame passes between down and up, so the scene sees a real press. Both calls use touch id
    // 1, which ties the lift to its press.
    void tap(eng::Vec2 at) {
        touches().beginTouch(1, at);
        step(1);
        touches().endTouch(1, at);
        step(1);
    }
    // A failed ASSERT here leaves only this helper and not the test that called it. The same holds
    // for tapItem and pick.
    void tapNode(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        tap(centreOf(n));
    }
    // Item `index` (0-based) of `list` scrolled into its window and tapped.
    void tapItem(KXScrollLayer* list, int index) {
        ASSERT_NE(list, nullptr);
        ASSERT_LT(index, list->getItemCount());
        // A slide still running on the list would move the item away between working out its
        // position and the tap.
        list->stopAllActions();
        // The first item shows at the list's start; item n scrolls to where item n - 1 would start.
        const float start = list->isHScrollbox() ? list->getMaxPosition() : list->getMinPosition();
        // Index 0 has no item before it and takes the start, the largest position in a horizontal
        // list and the smallest in a vertical one. Index 4 asks for getItemScrollPosition(3).
        const float pos = index == 0 ? start : list->getItemScrollPosition(index - 1);
        if (list->isHScrollbox())
            list->setPositionX(pos);
        else
            list->setPositionY(pos);
        // The list is moved by setting its position and not by a drag, so the page at that
        // position is loaded by hand before its item is looked up and tapped.
        list->lazyLoadPage(list->getPageFromPosition(pos), false);
        step(1);
        tapNode(list->getItem(index)->getContentNode());
    }
    // Opens `category` on the bar and picks value `value` (1-based) from its side list.
    void pick(DressUp* d, int category, int value) {
        // The icon is tapped only when its category is not open yet, since a second tap on an open
        // category closes the list. The bar index is the category itself, while the side list
        // counts from 0: value 3 is item 2.
        if (d->getOpenCategory() != category) tapItem(d->getCategoryBar(), category);
        ASSERT_EQ(d->getOpenCategory(), category);
        tapItem(d->getSideList(), value - 1);
    }
    // A missing sprite and a hidden one both give an empty string. The daily task test relies on
    // this, because there the player's own pieces are hidden.
    static std::string worn(DressUp* d, int category) {
        KXSprite* s = d->getWorn(category);
        return s && s->isVisible() ? s->getSpriteFileName() : "";
    }
};

// What is drawn and what is chosen are kept apart: dress 4 and shoe 2 are on her while both flags
// stay 0. Dress type, hair and eyes are different, as the scene writes those back to the globals.
TEST_F(Wardrobe, HeroineThreeWithNothingChosenWearsHerOwnClothesWithoutChoosingThem) {
    DressUp* d = enter(3);
    EXPECT_EQ(worn(d, dn::kDress), dn::wornPicture(dn::kDress, 4));
    EXPECT_EQ(worn(d, dn::kShoe), dn::wornPicture(dn::kShoe, 2));
    EXPECT_EQ(worn(d, dn::kTop), "");
    EXPECT_EQ(worn(d, dn::kTrousers), "");
    EXPECT_EQ(g_flagDress, 0);
    EXPECT_EQ(g_flagShoe, 0);
    EXPECT_EQ(g_flagDressType, 2) << "the dress type is written back";
    EXPECT_EQ(g_flagHair, 1);
    EXPECT_EQ(g_flagEye, 3);
    ASSERT_NE(d->getHeroine(), nullptr);
    EXPECT_EQ(d->getHeroine()->getTag(), DressUp::TAG_HEROINE);
    // A worn picture sits below its placeholder; the necklace takes its scale and rotation.
    pick(d, dn::kNecklace, 2);
    // The expected values are read from the placeholder and not written out again, so this part
    // holds wherever the layout puts the necklace. Only the drop of 170 is a fixed number.
    eng::Node* slot = d->getModel()->getSubNodeByKey("necklace");
    KXSprite* necklace = d->getWorn(dn::kNecklace);
    ASSERT_NE(necklace, nullptr);
    EXPECT_FLOAT_EQ(necklace->getPositionY(), slot->getPositionY() - 170);
    EXPECT_FLOAT_EQ(necklace->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(necklace->getRotation(), 10);
    EXPECT_EQ(necklace->getZOrder(), slot->getZOrder());
}

TEST_F(Wardrobe, ADressAndATopWithTrousersTakeEachOtherOff) {
    // One row holds the look before, a single pick and the look expected after it. A dress type of
    // 1 means a top with trousers and 2 means a dress; a 0 in the look before means nothing
    // chosen.
    struct Case {
        int heroine;
        int waist, pants, dress, dressType;   // the look before
        int category, value;                  // the pick
        int wornTop, wornTrousers, wornDress; // 0 = none
        int dressTypeAfter;
    };
    // In the second row top 7 is still stored beside dress 9 with type 2, so the dress is worn.
    // Picking trousers 5 takes the dress off and brings back top 7, not the top 1 that the first
    // row gets with no top stored.
    const Case cases[] = {
        // heroine 3 wears her own dress 4; trousers put on top 1 with them
        {3, 0, 0, 0, 0, dn::kTrousers, 5, 1, 5, 0, 1},
        // the last top chosen comes back with new trousers
        {3, 7, 0, 9, 2, dn::kTrousers, 5, 7, 5, 0, 1},
        // a top over heroine 2's own dress: trousers 1
        {2, 0, 0, 0, 0, dn::kTop, 3, 3, 1, 0, 1},
        // heroine 1 in her own top and trousers picks a dress: both go
        {1, 0, 0, 0, 0, dn::kDress, 6, 0, 0, 6, 2},
        // top and trousers stay together: a new top keeps the trousers worn
        {4, 2, 8, 0, 1, dn::kTop, 11, 11, 8, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("heroine " + std::to_string(c.heroine) + " category " + std::to_string(c.category));
        // Each row starts from an empty look. Otherwise the pick of the row before would count as
        // chosen clothes, and a heroine's own clothes would not show.
        carriedlook::resetAllForTests();
        // The look has to be in the globals before enter(), which builds the scene from them.
        g_flagWaist = c.waist, g_flagPants = c.pants, g_flagDress = c.dress, g_flagDressType = c.dressType;
        DressUp* d = enter(c.heroine);
        pick(d, c.category, c.value);
        EXPECT_EQ(worn(d, dn::kTop), c.wornTop ? dn::wornPicture(dn::kTop, c.wornTop) : "");
        EXPECT_EQ(worn(d, dn::kTrousers),
                  c.wornTrousers ? dn::wornPicture(dn::kTrousers, c.wornTrousers) : "");
        EXPECT_EQ(worn(d, dn::kDress), c.wornDress ? dn::wornPicture(dn::kDress, c.wornDress) : "");
        EXPECT_EQ(g_flagDressType, c.dressTypeAfter);
        // The scene is removed before the next row, so that two wardrobes never sit under the same
        // touches.
        leave(d);
    }
}

TEST_F(Wardrobe, TheFirstThumbnailCountsNoChangeAndTheDressVoiceComesOncePerRun) {
    DressUp* d = enter(1);
    // Coat 1 is the first thumbnail and leaves the count at 0; coat 3 then brings it to 1.
    pick(d, dn::kCoat, 1);
    EXPECT_EQ(changeTimedress, 0) << "the first thumbnail is no change";
    pick(d, dn::kCoat, 3);
    EXPECT_EQ(changeTimedress, 1);
    EXPECT_TRUE(DressUp::s_isFirstDress);
    // The count stood at 1 before this pick. Without the restart it would now be 2; it goes back
    // to 0 and the dress itself counts as 1.
    pick(d, dn::kDress, 3);
    EXPECT_FALSE(DressUp::s_isFirstDress);
    EXPECT_EQ(changeTimedress, 1) << "the first dress starts the count again";
    EXPECT_EQ(g_flagCoat, 3);
    EXPECT_EQ(g_flagDress, 3);
    // The same icon again closes the list.
    tapItem(d->getCategoryBar(), dn::kDress);
    // Closing leaves no list object at all: the open category is -1, the list pointer is null and
    // the layer is hidden.
    EXPECT_EQ(d->getOpenCategory(), -1);
    EXPECT_EQ(d->getSideList(), nullptr);
    EXPECT_FALSE(d->getSideLayer()->isVisible());
}

// Two tiaras in a row must leave one glitter. On a device counted as slow the tiara is worn and
// stored as usual, but no glitter is made.
TEST_F(Wardrobe, TheTiaraGlitterFollowsTheTiaraExceptOnSlowDevices) {
    DressUp* d = enter(1);
    pick(d, dn::kTiara, 4);
    ASSERT_NE(d->getTiaraGlitter(), nullptr);
    EXPECT_EQ(d->getTiaraGlitter()->getSpriteFileName(), dn::tiaraGlitterPicture(4));
    pick(d, dn::kTiara, 5);
    // The glitter is asked for again after the second pick, because the sprite of tiara 4 has been
    // replaced.
    ASSERT_NE(d->getTiaraGlitter(), nullptr);
    EXPECT_EQ(d->getTiaraGlitter()->getSpriteFileName(), dn::tiaraGlitterPicture(5)) << "the old one is gone";
    // Counts the model's children whose picture comes from the glitter folder. The getter shows
    // just the current glitter, so one left behind by tiara 4 would be noticed only here, as a
    // count of 2.
    int glitters = 0;
    for (eng::Node* n : d->getModel()->getChildren())
        if (auto* s = dynamic_cast<KXSprite*>(n))
            glitters += KXUtils::startWith(s->getSpriteFileName(), dn::kTiaraGlitterFolder);
    EXPECT_EQ(glitters, 1);
    leave(d);

    answers[33] = "Android";
    // The device answers are cached, so a new answer takes effect only after the cache is dropped.
    // It is dropped again at the end, so that later tests do not inherit the slow device.
    KXUtils::resetDeviceCache();
    d = enter(1);
    pick(d, dn::kTiara, 6);
    EXPECT_NE(d->getWorn(dn::kTiara), nullptr);
    EXPECT_EQ(d->getTiaraGlitter(), nullptr) << "no glitter on a low-performance device";
    EXPECT_EQ(g_flagTiara, 6);
    KXUtils::resetDeviceCache();
}

TEST_F(Wardrobe, LeavingTheDailyTaskGivesBackTheWholeLook) {
    g_flagNecklace = 3, g_flagEarring = 4, g_flagScarf = 5, g_flagGlove = 6;
    g_flagDress = 8, g_flagDressType = 2, g_flagShoe = 0, g_flagHair = 7, g_flagEye = 2;
    // Taken before enter(), since the task puts its own outfit on while the scene is being built.
    const dressup::LookRecord before = dressup::LookRecord::current();
    DressUp* d = enter(2, true);
    ASSERT_TRUE(d->isTaskMode());
    // The task's own outfit is on, the player's is hidden.
    EXPECT_EQ(worn(d, dn::kDress), dn::wornPicture(dn::kDress, dn::kTaskDress));
    EXPECT_EQ(worn(d, dn::kShoe), dn::wornPicture(dn::kShoe, dn::kTaskShoe));
    // The player had necklace 3, so an empty result shows that it is hidden during the task.
    EXPECT_EQ(worn(d, dn::kNecklace), "");
    // The order counts: trousers come last and take the task's dress off, which is why the dress
    // type is 1 afterwards although it was 2 at the start.
    for (int c : {dn::kNecklace, dn::kEarring, dn::kScarf, dn::kGlove, dn::kShoe, dn::kTrousers})
        pick(d, c, 9);
    EXPECT_EQ(g_flagNecklace, 9);
    EXPECT_EQ(g_flagDressType, 1);
    leave(d);
    // Single pieces are checked first so that a failure names the piece. The comparison of the
    // whole record then covers the rest, such as shoe 0, which must come back as 0 and not as the
    // 9 picked.
    EXPECT_EQ(g_flagNecklace, 3);
    EXPECT_EQ(g_flagEarring, 4);
    EXPECT_EQ(g_flagScarf, 5);
    EXPECT_EQ(g_flagGlove, 6);
    EXPECT_TRUE(dressup::LookRecord::current() == before);
    EXPECT_FALSE(g_flagDutyGlametteBool);
}

// The task dresses her itself, so Finish with no pick must fail for all three kinds. Each kind
// also gets one pick that meets it and one that does not: shoe 2 meets kind 3 but not kind 2.
TEST_F(Wardrobe, TheTaskIsMetOnlyByWhatTheChildPutsOn) {
    struct Case {
        int kind;
        int category, value; // the pick before Finish; -1 = none
        bool complete;
    };
    const Case cases[] = {
        {3, -1, 0, false}, {3, dn::kShoe, 2, true},   {3, dn::kShoe, 6, false},
        {1, -1, 0, false}, {1, dn::kCoat, 4, true},   {1, dn::kDress, 5, false},
        {2, -1, 0, false}, {2, dn::kTiara, 11, true}, {2, dn::kShoe, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " pick " + std::to_string(c.category) + "/" +
                     std::to_string(c.value));
        eng::Settings& store = eng::Settings::instance();
        // -1 is the state of an unfinished task and 1 that of a finished one. Both keys are stored
        // before enter(), so the scene starts with the kind of this row.
        store.setIntegerForKey("game001", -1);
        store.setIntegerForKey("gameKinds001", c.kind);
        // The two dialog states are static in PBase, so a dialog opened by the row before has to
        // be cleared.
        PBase::resetForTests();
        carriedlook::resetAllForTests();
        DressUp* d = enter(1, true);
        if (c.category >= 0) pick(d, c.category, c.value);
        tapNode(d->getTaskButton(2));
        step(2);
        // Exactly one of the two dialogs may open, hence the opposite expectations.
        EXPECT_EQ(PBase::isDutyFinishDialogOpened(), c.complete);
        EXPECT_EQ(PBase::isDutyFinishFailDialogOpened(), !c.complete);
        // The default of 0 is neither expected value, so a missing key fails in both outcomes.
        EXPECT_EQ(store.getIntegerForKey("game001", 0), c.complete ? 1 : -1);
        leave(d);
    }
}

TEST_F(Wardrobe, ResetTakesOffEverythingButHairEyesAndScarf) {
    g_flagHair = 5, g_flagEye = 4, g_flagScarf = 2, g_flagMask = 3, g_flagBag = 1;
    DressUp* d = enter(4);
    pick(d, dn::kCoat, 2);
    pick(d, dn::kDress, 3);
    pick(d, dn::kShoe, 7);
    // Calls the dialog's answer directly with "Y", so the dialog itself is not needed here.
    d->onDialogCallBack(DressUp::TAG_RESET, "Y");
    step(1);
    // Mask and bag were set before the scene was entered, the others picked in it or left at 0;
    // reset has to clear both sorts alike.
    for (int v : {g_flagDress, g_flagCoat, g_flagShoe, g_flagMask, g_flagBag, g_flagWaist, g_flagPants})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(g_flagHair, 5);
    EXPECT_EQ(g_flagEye, 4);
    EXPECT_EQ(g_flagScarf, 2);
    EXPECT_EQ(g_flagDressType, 1) << "heroine 4's own dress type, written back";
    // Top 3 and trousers 2 are heroine 4's own clothes. They are drawn again although the flags
    // for both are 0, as when she enters with nothing chosen.
    EXPECT_EQ(worn(d, dn::kTop), dn::wornPicture(dn::kTop, 3));
    EXPECT_EQ(worn(d, dn::kTrousers), dn::wornPicture(dn::kTrousers, 2));
    EXPECT_EQ(worn(d, dn::kScarf), dn::wornPicture(dn::kScarf, 2));
    EXPECT_EQ(d->getOpenCategory(), -1);
}

TEST_F(Wardrobe, TheFaceShowsTheMakeUpTexturesReadBackUnderTheirKeys) {
    // Five make-up textures, each with its own colour block, as the make-up table leaves them.
    eng::Array* array = carriedlook::makeUpArray();
    const int w = 484, h = 653;
    // Colour and place both depend on i, so swapped textures cannot pass. For i = 4 the colour is
    // 200, 200, 90 and the block's centre is at 340, 460, inside the 484 by 653 texture.
    for (int i = 0; i < 5; ++i) {
        eng::RenderTexture* t = eng::RenderTexture::create(w, h);
        ASSERT_NE(t, nullptr);
        t->clear(0, 0, 0, 0);
        eng::Sprite* block = eng::Sprite::create("dotWhite.png");
        ASSERT_NE(block, nullptr);
        block->setColor({static_cast<uint8_t>(50 * i), 200, static_cast<uint8_t>(250 - 40 * i)});
        block->setScale(6);
        block->setPosition(60.0f + 70 * i, 100.0f + 90 * i);
        // What is visited between begin() and end() is drawn into the texture and not on the
        // screen.
        t->begin();
        block->visit();
        t->end();
        // The position in the array is the number of the make-up texture, so the order of adding
        // matters.
        array->addObject(t);
    }
    // An older picture under the lipstick's key is replaced.
    eng::RefPtr<eng::Image> old(eng::Image::create());
    ASSERT_TRUE(old->initWithFile(eng::FileUtils::instance().fullPathForFilename("dotGray.png")));
    eng::Texture2D* stale = eng::TextureCache::instance().addImage(old.get(), dn::makeUpTextureKey(1));
    ASSERT_NE(stale, nullptr);
    // Holds the replaced texture alive until the end of the test. If it were freed, the new
    // texture could get the same address and the check that the two differ would mean nothing.
    eng::RefPtr<eng::Texture2D> keepStale(stale);

    DressUp* d = enter(1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("texture " + std::to_string(i));
        eng::Sprite* face = d->getMakeUpSprite(i);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getTag(), DressUp::TAG_FIRST_MAKEUP + i);
        EXPECT_FLOAT_EQ(face->getScale(), static_cast<float>(dn::kFaceScale));
        EXPECT_FLOAT_EQ(face->getPositionX(), static_cast<float>(dn::kFaceX));
        EXPECT_FLOAT_EQ(face->getPositionY(), static_cast<float>(dn::kFaceY));
        EXPECT_EQ(face->getZOrder(), d->getModel()->getSubNodeByKey(dn::kMakeUpLayers[i])->getZOrder());
        eng::Texture2D* registered = eng::TextureCache::instance().textureForKey(dn::makeUpTextureKey(i));
        ASSERT_NE(registered, nullptr);
        // The cache and the sprite must share one texture object; an equal picture in a second
        // object is not enough.
        EXPECT_EQ(registered, face->getTexture());
        if (i == 1) EXPECT_NE(registered, stale);
        // Draw the face's picture at full size and compare it with the make-up texture at a few points.
        eng::RenderTexture* copy = eng::RenderTexture::create(w, h);
        copy->clear(0, 0, 0, 0);
        eng::Sprite* plain = eng::Sprite::createWithTexture(registered);
        // Uses the face's own blend function, so the copy is blended in the same way as the
        // picture on her.
        plain->setBlendFunc(face->getBlendFunc());
        plain->setPosition(w / 2.0f, h / 2.0f);
        copy->begin();
        plain->visit();
        copy->end();
        auto* source = dynamic_cast<eng::RenderTexture*>(array->objectAtIndex(i));
        eng::Image* a = source->newImage(true);
        eng::Image* b = copy->newImage(true);
        ASSERT_TRUE(a && b);
        // Image rows count from the top and drawing positions from the bottom, so y is turned
        // over: 653 - 100 = 553 for the first block and 653 - 460 = 193 for the last.
        const int bx = 60 + 70 * i, by = h - (100 + 90 * i);
        for (auto [x, y] :
             {std::pair{bx, by}, std::pair{bx + 10, by - 10}, std::pair{5, 5}, std::pair{400, 600}}) {
            const auto pa = a->pixel(x, y), pb = b->pixel(x, y);
            EXPECT_EQ(pa.r, pb.r) << x << "," << y;
            EXPECT_EQ(pa.g, pb.g) << x << "," << y;
            EXPECT_EQ(pa.b, pb.b) << x << "," << y;
            EXPECT_EQ(pa.a, pb.a) << x << "," << y;
        }
        // Two empty pictures would agree at all the points above, so this makes sure that
        // something was drawn.
        EXPECT_GT(a->pixel(bx, by).a, 0) << "the point is inside the block";
    }
}

TEST_F(Wardrobe, HairEyesAndClothesAllSitAtTheirPlaceholdersMovedDownAlike) {
    // One offset for everything on her: hair and eyes placed without it float above her head.
    g_flagCoat = 2;
    DressUp* d = enter(2);
    const eng::Vec2 offset{static_cast<float>(dn::kWornOffsetX), static_cast<float>(dn::kWornOffsetY)};
    // Pairs a sprite with its placeholder's key. The body, the hair, both eye pictures and a coat
    // are covered, so a part placed without the shared offset is named in the failure.
    const struct {
        eng::Node* sprite;
        const char* placeholder;
    } cases[] = {{d->getHeroine(), "model"},
                 {d->getHair(), "hair"},
                 {d->getEyes(), "eye"},
                 {d->getClosedEye(), "closedEye"},
                 {d->getWorn(dn::kCoat), "coat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placeholder);
        ASSERT_NE(c.sprite, nullptr);
        eng::Node* slot = d->getModel()->getSubNodeByKey(c.placeholder);
        ASSERT_NE(slot, nullptr);
        EXPECT_FLOAT_EQ(c.sprite->getPositionX(), slot->getPositionX() + offset.x);
        EXPECT_FLOAT_EQ(c.sprite->getPositionY(), slot->getPositionY() + offset.y);
    }
}

TEST_F(Wardrobe, TheDieAlwaysGivesADressOrATopWithTrousersAndTheChildGoesOnFromThere) {
    DressUp* d = enter(2);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        tapNode(d->getShuffleButton());
        const bool dress = !worn(d, dn::kDress).empty();
        const bool top = !worn(d, dn::kTop).empty(), trousers = !worn(d, dn::kTrousers).empty();
        // Reads as exclusive or: one of the two outfits must be on, but not both.
        EXPECT_NE(dress, top && trousers) << "a dress or a top with trousers";
        // Closes a gap in the check before it: a dress with a top but no trousers would pass
        // there, and fails here because top and trousers differ.
        EXPECT_EQ(top, trousers);
        EXPECT_EQ(g_flagDressType, dress ? 2 : 1);
        if (dress)
            EXPECT_EQ(worn(d, dn::kDress), dn::wornPicture(dn::kDress, g_flagDress));
        else
            EXPECT_EQ(worn(d, dn::kTop), dn::wornPicture(dn::kTop, g_flagWaist));
        EXPECT_EQ(worn(d, dn::kShoe), dn::wornPicture(dn::kShoe, g_flagShoe));
        // 0 is allowed, as a category may be left empty. The upper bound is the category's last
        // picture.
        for (int c = 0; c < dn::kCategories; ++c) {
            EXPECT_GE(dressup::categoryValue(c), 0);
            EXPECT_LE(dressup::categoryValue(c), dn::category(c).count);
        }
        ASSERT_NE(d->getParticles(), nullptr) << "the same sparkle as a pick";
    }
    // A pick after the die works as always.
    pick(d, dn::kTrousers, 4);
    EXPECT_EQ(g_flagDressType, 1);
    EXPECT_EQ(worn(d, dn::kDress), "");
    EXPECT_EQ(worn(d, dn::kTrousers), dn::wornPicture(dn::kTrousers, 4));
}

// Tests the shuffle by itself, without a scene or GL, so it can afford thousands of rounds.
TEST(DressUpLook, ShuffledOutfitsCoverTheRangeAndKeepTheRule) {
    // The standard fixes the output of mt19937 for a given seed, so the counts below come out the
    // same on each run.
    std::mt19937 gen(7);
    // Gives 0 to n - 1, and 0 for an n of 0 or less, where the remainder would divide by zero.
    auto random = [&](int n) { return n > 0 ? static_cast<int>(gen() % static_cast<unsigned>(n)) : 0; };
    std::array<int, dn::kCategories> seenMax{}, seenMin{};
    // Starts far above the 1 expected at the end. A category that is never filled keeps 1000 and
    // fails there.
    seenMin.fill(1000);
    int dresses = 0;
    for (int i = 0; i < 2000; ++i) {
        carriedlook::resetAllForTests();
        dressup::shuffleOutfit(random);
        ASSERT_TRUE(g_flagDressType == 1 || g_flagDressType == 2);
        if (g_flagDressType == 2) {
            ++dresses;
            ASSERT_GE(g_flagDress, 1);
            ASSERT_EQ(g_flagWaist + g_flagPants, 0);
        } else {
            ASSERT_GE(g_flagWaist, 1);
            ASSERT_GE(g_flagPants, 1);
            ASSERT_EQ(g_flagDress, 0);
        }
        ASSERT_GE(g_flagShoe, 1);
        for (int c = 0; c < dn::kCategories; ++c) {
            seenMax[c] = std::max(seenMax[c], dressup::categoryValue(c));
            // 0 means nothing chosen and is left out, or the smallest value would say nothing
            // about the pictures.
            if (dressup::categoryValue(c) > 0) seenMin[c] = std::min(seenMin[c], dressup::categoryValue(c));
        }
    }
    // An even choice gives about 1000 dresses in 2000 rounds; the bounds leave 200 on either side.
    EXPECT_GT(dresses, 800);
    EXPECT_LT(dresses, 1200);
    for (int c = 0; c < dn::kCategories; ++c) {
        // Both ends of the range must turn up. A shuffle that forgot to add 1 to random(count)
        // would stop at count - 1 and fail here.
        EXPECT_EQ(seenMax[c], dn::category(c).count) << "category " << c;
        EXPECT_EQ(seenMin[c], 1) << "category " << c;
    }
    // There is no fixture whose TearDown would clear the look, so it is done by hand.
    carriedlook::resetAllForTests();
}

} // namespace
