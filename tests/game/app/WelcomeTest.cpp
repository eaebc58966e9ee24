// The title scene: choosing and starting a heroine, the one-second throttle, taps outside, the layout by
// screen ratio, the information dialog and the parents' gate in front of everything that leaves the game.
#include "app/Welcome.h"

#include "app/TitleHandOver.h"
#include "engine/input/KeypadDispatcher.h"
#include "game/ShellFixture.h"
#include "kx/KXSpritePList.h"
#include "kx/layout/KXLayerJson.h"
#include "qz/QZModalDialog.h"
#include "scenes/world/DecorChoices.h"
#include "scenes/world/StreetScene.h"
#include "scenes/world/TreeScene.h"

#include "engine/base/Array.h"

#include <gtest/gtest.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

class WelcomeTest : public ShellTest {
protected:
    // Steps two frames after the switch so that the title is the running scene before the pointer
    // is fetched. The result is null when another scene is running, which the tests check with
    // ASSERT_NE.
    Welcome* enterTitle() {
        KXUtils::showScene(Welcome::scene(), 0);
        step(2);
        return running<Welcome>();
    }
    eng::Node* node(Welcome* w, const std::string& name) {
        return w->getLayout()->getSubNodeByKey(name.c_str());
    }
    // The number is padded to three digits, so n = 2 looks up "layer_rect002" and returns the
    // middle of that touch area.
    eng::Vec2 girl(Welcome* w, int n) { return centreOf(node(w, KXUtils::stringAddInt("layer_rect", n, 3))); }
    bool played(const std::string& key) {
        // The count comes first because at() throws for a key that was not loaded.
        return Common::sound.playlist().count(key) && Common::sound.playlist().at(key)->state == 3;
    }
    // Opens the gate's pass with `taps` bird taps (it asks for 2).
    void answerGate(int taps) {
        // The gate is looked up again before each tap, among the direct children of the running
        // title. A failed cast leaves the pointer null, so a gate that closed early or never
        // opened stops this helper at the assert. The assert returns from the helper and not from
        // the calling test.
        for (int i = 0; i < taps; ++i) {
            QZForParent* gate = nullptr;
            for (eng::Node* c : running<Welcome>()->getChildren())
                if ((gate = dynamic_cast<QZForParent*>(c))) break;
            ASSERT_NE(gate, nullptr);
            tap(centreOf(gate->picture()->getSubNodeByKey("bird")));
            wait(200);
        }
        // Callers read the outcome straight after this helper, so the wait must outlast the gate's
        // verdict.
        wait(2000);
    }
};

TEST_F(WelcomeTest, LayoutFollowsTheScreenRatio) {
    EXPECT_STREQ(Welcome::layoutFor(768, 1024), Welcome::TABLET_LAYOUT); // 1.333
    EXPECT_STREQ(Welcome::layoutFor(576, 1024), Welcome::PHONE_LAYOUT);  // 1.778
    auto& d = eng::Director::instance();
    d.setFrameSize(1080, 1920);
    d.setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
    // The scale factor is a global worked out from the frame and design sizes, so it is computed
    // again after both have changed and before the title lays itself out. A frame of 1080 x 1920
    // has the ratio 1.778 and gets the phone layout.
    TO_SCALE_WIDTH = AppDelegate::computeScaleWidth();
    Welcome* w = enterTitle();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getLayout()->getJsonFileName(), Welcome::PHONE_LAYOUT);
    EXPECT_NE(node(w, "layer_rect004"), nullptr);
    EXPECT_NE(w->getTitle(), nullptr);
    EXPECT_EQ(w->getTitle()->getParent(), w); // moved out of the layout
}

TEST_F(WelcomeTest, FirstTapChoosesSecondTapAfterASecondStarts) {
    Welcome* w = enterTitle();
    ASSERT_NE(w, nullptr);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(node(w, KXUtils::stringAddInt("name_", n, 3))->isVisible());
    tap(girl(w, 2));
    EXPECT_EQ(w->getSelectedGirl(), 2);
    EXPECT_TRUE(played("home:greet"));
    wait(700);
    eng::Node* card = node(w, "frameCard002");
    EXPECT_TRUE(card->isVisible());
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    EXPECT_TRUE(node(w, "name_002")->isVisible());
    tap(girl(w, 2)); // 0.7 s after the first: refused
    step(2);
    // The same pointer still running, with no model chosen, shows that the refused tap started
    // nothing.
    EXPECT_EQ(running<Welcome>(), w);
    EXPECT_EQ(g_flagModel, 0);
    // This brings the time to 1.1 s after the first tap but only 0.4 s after the refused one. The
    // next tap is accepted, so a refused tap does not start the second over again.
    wait(400);
    tap(girl(w, 2));
    EXPECT_EQ(g_flagModel, 2);
    EXPECT_EQ(g_middleNextScene, 11);
    EXPECT_EQ(g_flagEnterFromWelcome, 1);
    EXPECT_EQ(count(20), 1); // cross-promotion button hidden
    // The heroine's scene is not entered directly: goTo shows the loading screen first, and that
    // is what runs at this point.
    wait(600);
    EXPECT_NE(running<Middle>(), nullptr);
}

TEST_F(WelcomeTest, TappingAnotherGirlOnlyMovesTheChoice) {
    Welcome* w = enterTitle();
    tap(girl(w, 2));
    // The wait is longer than the throttle, so the second tap is a valid one and starts nothing
    // purely because it lands on a different girl.
    wait(1100);
    tap(girl(w, 3));
    wait(700);
    EXPECT_EQ(w->getSelectedGirl(), 3);
    EXPECT_FALSE(node(w, "frameCard002")->isVisible());
    EXPECT_TRUE(node(w, "frameCard003")->isVisible());
    EXPECT_FALSE(node(w, "name_002")->isVisible());
    EXPECT_TRUE(node(w, "name_003")->isVisible());
    EXPECT_EQ(g_flagModel, 0);
    EXPECT_EQ(running<Welcome>(), w);
}

TEST_F(WelcomeTest, TapOutsideTheGirlsChoosesNobody) {
    Welcome* w = enterTitle();
    // This point lies outside the four touch areas, so the selection keeps its starting value of
    // 0.
    tap({740, 720});
    wait(700);
    EXPECT_EQ(w->getSelectedGirl(), 0);
}

TEST_F(WelcomeTest, EnteringTheTitleForgetsTheLookOrnamentsAndTaskButTheFaceDrawingScarfHouseAndTree) {
    g_flagDress = 4;
    g_flagHair = 2;
    g_flagMask = 3;
    g_flagScarf = 1;
    g_flagFriendCoat = 2;
    g_flagHouseRoof = 3;
    g_flagTreeTop = 5;
    g_flagDutyGlametteBool = true;
    if (!TreeScene::s_christmasArray) {
        TreeScene::s_christmasArray = eng::Array::create();
        TreeScene::s_christmasArray->retain(); // kept for the run, as the tree keeps it
    }
    // One entry is added beforehand, so the count of 0 below proves that the title empties the
    // array and keeps the array itself.
    TreeScene::s_christmasArray->addObject(eng::Node::create());
    enterTitle();
    EXPECT_EQ(g_flagDress, 0);
    EXPECT_EQ(g_flagHair, 0);
    EXPECT_EQ(g_flagMask, 3);
    EXPECT_EQ(g_flagScarf, 1);
    EXPECT_EQ(g_flagFriendCoat, 2);
    EXPECT_EQ(g_streetScrollPos, -1);
    EXPECT_EQ(TreeScene::s_christmasArray->count(), 0u);
    EXPECT_FALSE(g_flagDutyGlametteBool);
    EXPECT_EQ(g_flagHouseRoof, 3);
    EXPECT_EQ(g_flagTreeTop, 5);
    // The house and tree choices outlive the title, as just checked, so the test has to put them
    // back itself.
    decor::resetHouseChoices();
    decor::resetTreeChoices();
}

TEST_F(WelcomeTest, InformationButtonsThatLeaveTheGameWaitForTheParentsGate) {
    QZForParent::setRequiredTapsForTests(2);
    answers[18] = "1.0";
    struct Case {
        const char* button;
        int code;
    } cases[] = {{"btnLikeUs", 1}, {"btnContactUs", 2}, {"btnRateForUs", 23}};
    for (const Case& c : cases) {
        // With two taps required, three is a failure: the count must match exactly and not merely
        // be reached. The title and its dialog are opened afresh for each of the six runs.
        for (int taps : {3, 2}) { // a failed gate sends nothing; a passed one sends the call
            Welcome* w = enterTitle();
            tap(centreOf(w->getToolbar()->getItemByTag(qztag::kInfo)));
            ASSERT_NE(w->getInfoDialog(), nullptr);
            wait(600);
            // Cleared after the dialog is open, so the counts below cover just this button and its
            // gate.
            calls.clear();
            tap(centreOf(
                dynamic_cast<KXLayerJson*>(w->getInfoDialog()->getContent())->getSubNodeByKey(c.button)));
            wait(600);
            EXPECT_EQ(count(c.code), 0) << c.button;
            EXPECT_EQ(QZForParent::s_isShowing, 1) << c.button;
            answerGate(taps);
            EXPECT_EQ(count(c.code), taps == 2 ? 1 : 0) << c.button << " after " << taps << " taps";
        }
    }
}

TEST_F(WelcomeTest, ParentsButtonOpensTheHostPageOnlyAfterTheGate) {
    QZForParent::setRequiredTapsForTests(2);
    Welcome* w = enterTitle();
    tap(centreOf(w->getParentsButton()));
    wait(600);
    EXPECT_EQ(count(63), 0);
    answerGate(2);
    ASSERT_EQ(count(63), 1);
    EXPECT_EQ(callsWithCode(63)[0].argument, std::string("frostella|") + Welcome::PARENTS_PAGE);
}

TEST_F(WelcomeTest, FeedbackMailKeepsItsFourFieldsWhateverTheVersionSays) {
    QZForParent::setRequiredTapsForTests(2);
    // The version answer holds two field separators and a line break. Passed on unchanged, the two
    // bars would turn the four fields into six.
    answers[18] = "1.0|x|/data/secret\nBcc: someone";
    Welcome* w = enterTitle();
    // Calls the step that follows a passed gate directly, so no bird taps are needed here.
    w->onGatePassed(12, "");
    ASSERT_EQ(count(2), 1);
    std::vector<std::string> fields;
    std::string arg = callsWithCode(2)[0].argument;
    std::size_t start = 0;
    // Cuts the argument at each bar. The text after the last bar is added below the loop, so an
    // empty last field still counts as one.
    for (std::size_t at; (at = arg.find('|', start)) != std::string::npos; start = at + 1)
        fields.push_back(arg.substr(start, at - start));
    fields.push_back(arg.substr(start));
    ASSERT_EQ(fields.size(), 4u) << arg;
    EXPECT_EQ(fields[0], Welcome::FEEDBACK_ADDRESS);
    EXPECT_EQ(fields[3], "");
    EXPECT_EQ(fields[1].find('\n'), std::string::npos);
}

TEST_F(WelcomeTest, BackKeyClosesTheInformationDialogFirst) {
    Welcome* w = enterTitle();
    w->showInfoDialog();
    wait(600);
    eng::Director::instance().keypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(w->getInfoDialog(), nullptr);
    // The first press is used up by closing the dialog, so the host gets no call 16 until the
    // second press finds no dialog open.
    EXPECT_EQ(count(16), 0);
    wait(800);
    eng::Director::instance().keypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(count(16), 1);
}

} // namespace
