// The house and tree decorating scenes on the generated content: building from the kept choices,
// replacing a part, stale choices, the side list, the voice line, the ornament slots, the photo and the
// album, and leaving.
#include "scenes/world/DecorChoices.h"
#include "scenes/world/HouseScene.h"
#include "scenes/world/TreeScene.h"

#include "app/Middle.h"
#include "content/names/DecorNames.h"
#include "engine/base/Array.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/text/Label.h"
#include "game/GameFixture.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/StreetScene.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace hn = content::names::house;
namespace trn = content::names::tree;

namespace {

class Decor : public test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_NE(test::glContext(), nullptr);
        GameFixture::SetUp();
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), true);
        decor::resetHouseChoices();
        decor::resetTreeChoices();
        TreeScene::resetOrnaments();
        PBase::resetForTests();
    }
    void TearDown() override {
        PBase::resetForTests();
        TreeScene::resetOrnaments();
        GameFixture::TearDown();
    }
    template <class S>
    S* enter() {
        S* s = S::create();
        EXPECT_NE(s, nullptr);
        if (s) scene->addChild(s);
        step(2);
        return s;
    }
    static std::string pictureOf(KXSprite* s) { return s ? s->getSpriteFileName() : std::string("(none)"); }
};

TEST_F(Decor, AFreshHouseShowsItemOneOfEveryCategoryAndAPickReplacesThePart) {
    HouseScene* house = enter<HouseScene>();
    ASSERT_NE(house->getContainer(), nullptr);
    EXPECT_EQ(pictureOf(house->getContainer()), hn::partPicture(1, 1, 1));
    for (int c = 0; c < HouseScene::CATEGORIES; ++c) {
        if (c == 1) continue;
        for (int k = 0; k < hn::category(c).parts; ++k)
            EXPECT_EQ(pictureOf(house->getPart(c, k)), hn::partPicture(c, 1, k + 1)) << c << " " << k;
    }
    const size_t children = house->getContainer()->getChildrenCount();

    house->chooseCategory(0); // roof
    ASSERT_NE(house->getSideList(), nullptr);
    EXPECT_EQ(house->getSideList()->getItemCount(), 6);
    house->chooseItem(2);
    EXPECT_EQ(g_flagHouseRoof, 3);
    EXPECT_EQ(pictureOf(house->getPart(0, 0)), hn::partPicture(0, 3, 1));
    EXPECT_EQ(pictureOf(house->getPart(0, 1)), hn::partPicture(0, 3, 2));
    house->chooseItem(4);
    EXPECT_EQ(pictureOf(house->getPart(0, 1)), hn::partPicture(0, 5, 2));
    // the old parts went away: only the sparkles were added
    EXPECT_EQ(house->getContainer()->getChildrenCount(), children + 1);

    // the wall takes the new picture itself
    house->chooseCategory(1);
    house->chooseItem(3);
    EXPECT_EQ(pictureOf(house->getContainer()), hn::partPicture(1, 4, 1));

    // the next visit is built from the kept choices
    house->removeFromParent();
    HouseScene* again = enter<HouseScene>();
    EXPECT_EQ(pictureOf(again->getPart(0, 0)), hn::partPicture(0, 5, 1));
    EXPECT_EQ(pictureOf(again->getContainer()), hn::partPicture(1, 4, 1));
}

TEST_F(Decor, StaleChoicesShowItemOneInsteadOfAMissingPicture) {
    g_flagHouseDoor = 42;
    g_flagHouseLights = -3;
    g_flagTreeTop = 99;
    HouseScene* house = enter<HouseScene>();
    EXPECT_EQ(pictureOf(house->getPart(2, 0)), hn::partPicture(2, 1, 1));
    EXPECT_EQ(g_flagHouseDoor, 1);
    EXPECT_EQ(pictureOf(house->getPart(6, 0)), hn::partPicture(6, 1, 1));
    EXPECT_EQ(decor::houseRowPicture(2), hn::partPicture(2, 1, 1));
    TreeScene* tree = enter<TreeScene>();
    EXPECT_EQ(pictureOf(tree->getPart(1)), trn::partPicture(1, 1));
    EXPECT_EQ(decor::treeRowPicture(1), trn::partPicture(1, 1));
    EXPECT_EQ(decor::houseRowPicture(-1), "");
    EXPECT_EQ(decor::treeRowFlicker(0), "");
}

TEST_F(Decor, TheSameCategoryTwiceClosesThePanelAndLightsBlink) {
    HouseScene* house = enter<HouseScene>();
    house->chooseCategory(6);
    EXPECT_TRUE(house->getSidePanel()->isVisible());
    EXPECT_EQ(house->getOpenCategory(), 6);
    house->chooseCategory(6);
    EXPECT_FALSE(house->getSidePanel()->isVisible());
    EXPECT_EQ(house->getSideList(), nullptr);
    EXPECT_EQ(house->getOpenCategory(), -1);
    house->chooseItem(3); // no list open: nothing
    EXPECT_EQ(g_flagHouseLights, 1);
    // both light strings carry their blinking overlay
    for (int k = 0; k < 2; ++k) {
        ASSERT_NE(house->getPart(6, k), nullptr);
        EXPECT_EQ(house->getPart(6, k)->getChildrenCount(), 1u) << k;
    }
}

TEST_F(Decor, TheVoiceLineComesAfterEnoughPicksOfOtherItemsThanTheFirst) {
    HouseScene* house = enter<HouseScene>();
    house->chooseCategory(4);
    for (int i = 0; i < 5; ++i)
        house->chooseItem(0);
    EXPECT_EQ(changeHouseTimedress, 0);
    for (int i = 1; i <= 3; ++i)
        house->chooseItem(i);
    EXPECT_EQ(changeHouseTimedress, 3);
    house->chooseItem(1); // the fourth: the line plays and the count starts again
    EXPECT_EQ(changeHouseTimedress, 0);

    TreeScene* tree = enter<TreeScene>();
    tree->chooseCategory(0);
    for (int i = 1; i <= 4; ++i)
        tree->chooseItem(i);
    EXPECT_EQ(changeTreeTimedress, 4);
    tree->chooseItem(1);
    EXPECT_EQ(changeTreeTimedress, 0);
}

TEST_F(Decor, OrnamentsFillSlotsInOrderIgnoreANinthAndRemoveFromTheTop) {
    TreeScene* tree = enter<TreeScene>();
    ASSERT_NE(tree->getCountLabel(), nullptr);
    auto slot = [&](int k) {
        return tree->getLayout()->getSubSpriteByKey(trn::slot(TreeScene::ORNAMENTS, k).c_str());
    };
    tree->chooseCategory(TreeScene::ORNAMENTS);
    EXPECT_TRUE(tree->getTips()->isVisible());
    // remove on an empty kind: nothing changes, the count shows 0
    tree->chooseItem(0);
    tree->chooseItem(0);
    EXPECT_EQ(TreeScene::s_christmasArray->count(), 0u);
    EXPECT_EQ(tree->getCountLabel()->getString(), "0");
    for (int i = 0; i < 9; ++i)
        tree->chooseItem(1 + i % 10);
    EXPECT_EQ(TreeScene::s_christmasArray->count(), 8u);
    EXPECT_EQ(tree->getCountLabel()->getString(), "8");
    for (int k = 1; k <= 8; ++k)
        EXPECT_TRUE(slot(k)->isVisible()) << k;
    EXPECT_EQ(pictureOf(slot(1)), trn::partPicture(TreeScene::ORNAMENTS, 2));
    tree->chooseItem(0);
    EXPECT_FALSE(slot(8)->isVisible());
    EXPECT_TRUE(slot(7)->isVisible());
    EXPECT_EQ(tree->getCountLabel()->getString(), "7");
    // another category hides the count, the small ornaments show theirs
    tree->chooseCategory(1);
    EXPECT_FALSE(tree->getTips()->isVisible());
    tree->chooseCategory(TreeScene::SMALL_ORNAMENTS);
    EXPECT_EQ(tree->getCountLabel()->getString(), "0");

    // the next visit hangs the same seven ornaments
    tree->removeFromParent();
    TreeScene* again = enter<TreeScene>();
    EXPECT_FALSE(again->isRestoring());
    for (int k = 1; k <= 8; ++k) {
        KXSprite* s = again->getLayout()->getSubSpriteByKey(trn::slot(TreeScene::ORNAMENTS, k).c_str());
        EXPECT_EQ(s->isVisible(), k <= 7) << k;
    }
    EXPECT_EQ(pictureOf(again->getLayout()->getSubSpriteByKey(trn::slot(TreeScene::ORNAMENTS, 3).c_str())),
              trn::partPicture(TreeScene::ORNAMENTS, 4));
}

TEST_F(Decor, ThePhotoHidesTheFrameAndTheAlbumGetsANewJpeg) {
    const std::string album = test::outputDir() + "/decor-album-" + std::to_string(::getpid());
    std::filesystem::remove_all(album);
    std::filesystem::create_directories(album);
    answers[5] = album;
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which ? "tree" : "house");
        DecorScene* s = which ? static_cast<DecorScene*>(enter<TreeScene>()) : enter<HouseScene>();
        s->chooseCategory(2);
        s->chooseItem(1);
        s->onButtonTag(DecorScene::TAG_CAMERA);
        EXPECT_TRUE(s->isShowingPhoto());
        EXPECT_FALSE(s->getBottomBar()->isVisible());
        EXPECT_FALSE(s->getCategoryBar()->isVisible());
        EXPECT_FALSE(s->getSidePanel()->isVisible());
        ASSERT_NE(KXUtils::getLastScreenShotImage(), nullptr);
        const size_t before = std::distance(std::filesystem::directory_iterator(album), {});
        s->onButtonTag(DecorScene::TAG_PHOTOS);
        const size_t after = std::distance(std::filesystem::directory_iterator(album), {});
        EXPECT_EQ(after, before + 1);
        // the back key closes the photo and brings the frame back, list included
        s->keyBackClicked();
        EXPECT_FALSE(s->isShowingPhoto());
        EXPECT_TRUE(s->getBottomBar()->isVisible());
        EXPECT_TRUE(s->getSidePanel()->isVisible());
        EXPECT_EQ(s->getRequestedScene(), 0);
        s->keyBackClicked();
        EXPECT_EQ(s->getRequestedScene(), DecorScene::SCENE_STREET);
        s->removeFromParent();
        KXUtils::releaseLastScreenShot();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // album names carry the second
    }
    for (const auto& e : std::filesystem::directory_iterator(album))
        EXPECT_EQ(e.path().extension(), ".jpg");
}

TEST_F(Decor, HomeAsksFirstAndOnlyAYesLeavesForTheTitle) {
    HouseScene* house = enter<HouseScene>();
    house->onButtonTag(DecorScene::TAG_HOME);
    EXPECT_EQ(house->getRequestedScene(), 0);
    house->onDialogCallBack(DecorScene::TAG_HOME, "No");
    EXPECT_EQ(house->getRequestedScene(), 0);
    house->onDialogCallBack(DecorScene::TAG_HOME, "Yes");
    EXPECT_EQ(house->getRequestedScene(), DecorScene::SCENE_TITLE);
    EXPECT_EQ(g_middleNextScene, DecorScene::SCENE_TITLE);
    // once on the way, a second tap changes nothing
    house->onButtonTag(DecorScene::TAG_DONE);
    EXPECT_EQ(house->getRequestedScene(), DecorScene::SCENE_TITLE);
    TreeScene* tree = enter<TreeScene>();
    tree->onButtonTag(DecorScene::TAG_DONE);
    EXPECT_EQ(g_middleNextScene, DecorScene::SCENE_STREET);
}

TEST_F(Decor, InTaskModeOnlyTheTasksCategoriesFulfilTheTask) {
    // Today's task 3 asks for the house (variant 1) or the tree (variant 2).
    for (int variant : {1, 2}) {
        SCOPED_TRACE(variant);
        eng::Settings& store = eng::Settings::instance();
        store.setIntegerForKey(DailyTaskRecord::key("game", 3).c_str(), DailyTaskRecord::OPEN);
        store.setIntegerForKey(DailyTaskRecord::key("gameKinds", 3).c_str(), variant);
        g_flagDutyGlametteBool = true;
        HouseScene* house = enter<HouseScene>();
        ASSERT_TRUE(house->isTaskMode());
        for (int c = 0; c <= 4; ++c) { // roof .. fence never fulfil it
            house->chooseCategory(c);
            house->chooseItem(1);
        }
        EXPECT_EQ(DailyTaskRecord::state(3), DailyTaskRecord::OPEN);
        house->taskFinishButtonOnClick();
        EXPECT_TRUE(PBase::isDutyFinishFailDialogOpened());
        PBase::resetForTests();
        house->keyBackClicked(); // the back key leaves a task without asking
        EXPECT_EQ(house->getRequestedScene(), DecorScene::SCENE_STREET);
        EXPECT_FALSE(g_flagDutyGlametteBool);
        house->removeFromParent();

        g_flagDutyGlametteBool = true;
        DecorScene* s = variant == 1 ? static_cast<DecorScene*>(enter<HouseScene>()) : enter<TreeScene>();
        s->chooseCategory(variant == 1 ? 6 : 1);
        s->chooseItem(2);
        EXPECT_EQ(DailyTaskRecord::state(3), DailyTaskRecord::DONE);
        s->taskFinishButtonOnClick();
        EXPECT_TRUE(PBase::isDutyFinishDialogOpened());
        PBase::resetForTests();
        s->taskExplainButtonOnClick();
        ASSERT_NE(s->getTaskDialogLayout(), nullptr);
        const std::string variantNode = variant == 1 ? "task_003_001" : "task_003_002";
        EXPECT_TRUE(s->getTaskDialogLayout()->getSubNodeByKey(variantNode.c_str())->isVisible());
        s->removeFromParent(); // leaving through a task dialog ends the task mode too
        EXPECT_FALSE(g_flagDutyGlametteBool);
    }
}

} // namespace
