// The boyfriend's dress-up on the generated content: the first entry's defaults written back, switching
// between a one-piece and a top with trousers, the second slot, an unexpected slot value, the
// select-friend dialog's rules, the die, and the bar's "next".
#include "scenes/beauty/BoyFriend.h"

#include "app/Middle.h"
#include "content/names/BoyFriendNames.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "game/GameFixture.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "qz/QZModalDialog.h"
#include "scenes/beauty/CarriedLook.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace bn = content::names::boyfriend;
namespace fc = content::names::friendchoice;

namespace {

class BoyFriendScene : public test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_NE(test::glContext(), nullptr);
        GameFixture::SetUp();
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), true);
        carriedlook::resetAllForTests();
        g_leftOrRight = -1;
        changeBoyTimedress = 0;
    }
    void TearDown() override {
        carriedlook::resetAllForTests();
        GameFixture::TearDown();
    }
    BoyFriend* enter() {
        BoyFriend* s = BoyFriend::create();
        EXPECT_NE(s, nullptr);
        if (s) scene->addChild(s);
        step(2);
        return s;
    }
    static std::string worn(BoyFriend* s, BoyFriend::Part p) {
        KXSprite* w = s->getWorn(p);
        return w ? w->getSpriteFileName() : std::string("(none)");
    }
    static void pick(BoyFriend* s, int category, int n) {
        if (s->getOpenCategory() != category) s->chooseCategory(category);
        s->chooseItem(n - 1);
    }
};

TEST_F(BoyFriendScene, FirstEntryDressesBodyTwoInItemOneAndWritesTheDefaultsBack) {
    BoyFriend* s = enter();
    ASSERT_NE(s->getPeople(), nullptr);
    EXPECT_EQ(s->getPeople()->getSpriteFileName(), bn::body(2));
    for (BoyFriend::Part p :
         {BoyFriend::TOP, BoyFriend::TROUSERS, BoyFriend::NECKLACE, BoyFriend::EARRING, BoyFriend::TIARA,
          BoyFriend::STOCKINGS, BoyFriend::SHOE, BoyFriend::GLOVE, BoyFriend::SCARF, BoyFriend::PROP})
        EXPECT_EQ(worn(s, p), bn::worn(p, 1)) << p;
    EXPECT_EQ(s->getWorn(BoyFriend::COAT), nullptr);
    EXPECT_EQ(s->getWorn(BoyFriend::DRESS), nullptr);
    EXPECT_EQ(s->getWorn(BoyFriend::SUNGLASSES), nullptr)
        << "the second slot's parts stay off the shown friend";
    for (int* v : {&g_flagFriendWaist, &g_flagFriendPants, &g_flagFriendTiara, &g_flagFriendNecklace,
                   &g_flagFriendEarring, &g_flagFriendStockings, &g_flagFriendShoe, &g_flagFriendProp,
                   &g_flagFriendGlove, &g_flagFriendScarf})
        EXPECT_EQ(*v, 1);
    EXPECT_EQ(g_flagFriendSkin, 0);
    EXPECT_EQ(g_flagFriendCoat, 0);
    EXPECT_EQ(g_flagFriendDress, 0);
    EXPECT_EQ(g_flagFriendWaist2, 0) << "the second slot is left alone";
    // Worn pictures sit on their placeholders inside the body, at the placeholder's z-order.
    KXSprite* slot = s->getLayout()->getSubSpriteByKey("shoe");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(s->getWorn(BoyFriend::SHOE)->getParent(), s->getPeople());
    EXPECT_EQ(s->getWorn(BoyFriend::SHOE)->getPosition(), slot->getSavedPosition());
    EXPECT_EQ(s->getWorn(BoyFriend::SHOE)->getZOrder(), slot->getZOrder());
    EXPECT_FALSE(slot->isVisible());
}

TEST_F(BoyFriendScene, OnePieceAndTopWithTrousersReplaceEachOther) {
    BoyFriend* s = enter();
    pick(s, BoyFriend::TROUSERS, 4);
    pick(s, BoyFriend::DRESS, 3);
    EXPECT_EQ(worn(s, BoyFriend::DRESS), bn::worn(BoyFriend::DRESS, 3));
    EXPECT_EQ(s->getWorn(BoyFriend::TOP), nullptr);
    EXPECT_EQ(s->getWorn(BoyFriend::TROUSERS), nullptr);
    EXPECT_EQ(g_flagFriendDress, 3);
    EXPECT_EQ(g_flagFriendPants, 4) << "the trousers are remembered";

    // A top brings back the stored trousers and ends the one-piece.
    pick(s, BoyFriend::TOP, 5);
    EXPECT_EQ(worn(s, BoyFriend::TOP), bn::worn(BoyFriend::TOP, 5));
    EXPECT_EQ(worn(s, BoyFriend::TROUSERS), bn::worn(BoyFriend::TROUSERS, 4));
    EXPECT_EQ(s->getWorn(BoyFriend::DRESS), nullptr);
    EXPECT_EQ(g_flagFriendDress, 0);

    // Trousers after a one-piece put the stored top on again.
    pick(s, BoyFriend::DRESS, 2);
    pick(s, BoyFriend::TROUSERS, 7);
    EXPECT_EQ(worn(s, BoyFriend::TOP), bn::worn(BoyFriend::TOP, 5));
    EXPECT_EQ(worn(s, BoyFriend::TROUSERS), bn::worn(BoyFriend::TROUSERS, 7));
    EXPECT_EQ(s->getWorn(BoyFriend::DRESS), nullptr);
    EXPECT_EQ(g_flagFriendDress, 0);
    int shown = 0; // the placeholders stay hidden: what shows is what is worn, and the sparkles
    for (eng::Node* child : s->getPeople()->getChildren())
        shown += child->isVisible() && child != static_cast<eng::Node*>(s->getParticles()) ? 1 : 0;
    EXPECT_EQ(shown, 10) << "no part is left behind";

    // A kept one-piece comes back on the next entry without top or trousers.
    pick(s, BoyFriend::DRESS, 9);
    s->removeFromParent();
    BoyFriend* again = enter();
    EXPECT_EQ(worn(again, BoyFriend::DRESS), bn::worn(BoyFriend::DRESS, 9));
    EXPECT_EQ(again->getWorn(BoyFriend::TOP), nullptr);
    EXPECT_EQ(again->getWorn(BoyFriend::TROUSERS), nullptr);
}

TEST_F(BoyFriendScene, TheSlotValueDecidesWhichNumbersAreRead) {
    struct Case {
        int leftOrRight;
        bool second;
    };
    for (Case c : {Case{1, true}, Case{-1, false}, Case{0, false}, Case{7, false}}) {
        SCOPED_TRACE(c.leftOrRight);
        carriedlook::resetAllForTests();
        g_leftOrRight = c.leftOrRight;
        g_flagFriendSkin = 3;
        g_flagFriendSkin2 = 4;
        g_flagFriendCoat2 = 2;
        BoyFriend* s = enter();
        EXPECT_EQ(s->editsSecondSlot(), c.second);
        EXPECT_EQ(s->getPeople()->getSpriteFileName(), bn::body(c.second ? 4 : 3));
        EXPECT_EQ(s->getWorn(BoyFriend::COAT) != nullptr, c.second);
        EXPECT_EQ(s->getWorn(BoyFriend::BAG) != nullptr, c.second);
        pick(s, BoyFriend::TIARA, 5);
        EXPECT_EQ(c.second ? g_flagFriendTiara2 : g_flagFriendTiara, 5);
        EXPECT_EQ(c.second ? g_flagFriendTiara : g_flagFriendTiara2, 0);
        pick(s, BoyFriend::GLOVE, 4);
        EXPECT_EQ(g_flagFriendGlove, 4) << "gloves are shared by both slots";
        s->removeFromParent();
    }
}

TEST_F(BoyFriendScene, SelectFriendDialogSkipsTheCurrentBodyAndNeedsAPick) {
    g_flagFriendSkin = 3;
    BoyFriend* s = enter();
    s->onButtonTag(BoyFriend::TAG_SELECT_FRIEND);
    step(2);
    KXLayerJson* dialog = s->getSelectPeopleLayout();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(s->getFriendList(), nullptr);
    EXPECT_EQ(s->getFriendList()->getItemCount(), 4);
    EXPECT_FALSE(dialog->getSubNodeByKey(fc::kShowConfirm)->isVisible());
    EXPECT_FALSE(dialog->getSubNodeByKey(fc::kShowDress)->isVisible());
    KXSprite* taken = dialog->getSubSpriteByKey(fc::mark(3).c_str());
    EXPECT_TRUE(taken->isVisible());
    EXPECT_EQ(taken->getSpriteFileName(), fc::kTakenMark);
    // The current friend cannot be picked.
    KXBase::convertToKXBase(dialog->getSubNodeByKey(fc::person(3).c_str()))->doEventClick(nullptr);
    EXPECT_FALSE(dialog->getSubNodeByKey(fc::kConfirm)->isVisible());

    // Confirming with nothing picked leaves the dialog open and the body as it was.
    dialog->getSubNodeByKey(fc::kConfirm)->setVisible(true);
    KXBase::convertToKXBase(dialog->getSubNodeByKey(fc::kConfirm))->doEventClick(nullptr);
    EXPECT_NE(s->getSelectPeopleDialog(), nullptr);
    EXPECT_EQ(g_flagFriendSkin, 3);

    // Picking friend 1, then friend 4: only the last pick is marked; the taken mark stays.
    KXBase::convertToKXBase(dialog->getSubNodeByKey(fc::person(1).c_str()))->doEventClick(nullptr);
    KXBase::convertToKXBase(dialog->getSubNodeByKey(fc::person(4).c_str()))->doEventClick(nullptr);
    EXPECT_FALSE(dialog->getSubNodeByKey(fc::mark(1).c_str())->isVisible());
    EXPECT_TRUE(dialog->getSubNodeByKey(fc::mark(4).c_str())->isVisible());
    EXPECT_TRUE(taken->isVisible());
    pick(s, BoyFriend::COAT, 2); // clothes stay when the body changes
    KXBase::convertToKXBase(dialog->getSubNodeByKey(fc::kConfirm))->doEventClick(nullptr);
    EXPECT_EQ(g_flagFriendSkin, 4);
    EXPECT_EQ(s->getSelectPeopleDialog(), nullptr);
    EXPECT_EQ(s->getPeople()->getSpriteFileName(), bn::body(4));
    EXPECT_EQ(worn(s, BoyFriend::COAT), bn::worn(BoyFriend::COAT, 2));
}

TEST_F(BoyFriendScene, TheDieDressesAWholeOutfitThatKeepsTheOnePieceRule) {
    BoyFriend* s = enter();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        s->shuffle();
        const bool onePiece = s->getWorn(BoyFriend::DRESS) != nullptr;
        EXPECT_EQ(onePiece, g_flagFriendDress != 0);
        EXPECT_EQ(s->getWorn(BoyFriend::TOP) != nullptr, !onePiece);
        EXPECT_EQ(s->getWorn(BoyFriend::TROUSERS) != nullptr, !onePiece);
        EXPECT_EQ(s->getWorn(BoyFriend::COAT) != nullptr, g_flagFriendCoat != 0);
        for (BoyFriend::Part p :
             {BoyFriend::NECKLACE, BoyFriend::EARRING, BoyFriend::TIARA, BoyFriend::STOCKINGS,
              BoyFriend::SHOE, BoyFriend::GLOVE, BoyFriend::SCARF, BoyFriend::PROP})
            ASSERT_NE(s->getWorn(p), nullptr) << p;
        EXPECT_EQ(worn(s, BoyFriend::PROP), bn::worn(BoyFriend::PROP, g_flagFriendProp));
    }
    EXPECT_NE(s->getParticles(), nullptr) << "a roll sparkles like a pick";
}

TEST_F(BoyFriendScene, NextGuaranteesAFriendAndKeepsChosenValues) {
    struct Case {
        int show, skin, wantShow, wantSkin;
    };
    for (Case c : {Case{0, 0, 1, 2}, Case{3, 4, 3, 4}}) {
        carriedlook::resetAllForTests();
        g_flagShow = c.show;
        g_flagFriendSkin = c.skin;
        BoyFriend* s = enter();
        s->chooseCategory(BoyFriend::CATEGORIES);
        EXPECT_EQ(g_flagShow, c.wantShow);
        EXPECT_EQ(g_flagFriendSkin, c.wantSkin);
        EXPECT_EQ(g_boyIsHere, 1);
        EXPECT_EQ(g_middleNextScene, BoyFriend::SCENE_SHOW);
        s->removeFromParent();
    }
}

} // namespace
