// The face spa with touches through the engine's dispatcher, on a small fixture (two models, a few
// pages, every picture a tiny stand-in): the last child of a page gets no behaviour, the flowers change
// the flower slots, a lifted cleanser paints the face picture and the shower washes it off, a page change
// in the middle of a stroke ends the face painting, a quick tap only hops, shampoo foams only over the
// hair and the dryer takes the towel off; and on the generated content, one walk for heroine 3 that also rubs
// the eye bags away.
#include "scenes/beauty/Spa.h"

#include "app/AppDelegate.h"
#include "app/Middle.h"
#include "content/names/SpaNames.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "game/GameFixture.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/paint/KXCanvas.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUpAutomation.h"
#include "scenes/minigames/PBase.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string fixtureDir() {
    return test::outputDir() + "/spa-fixture/";
}

struct Part {
    std::string name, picture;
    float x, y, scale;
};

std::string document(const std::vector<Part>& parts) {
    std::ostringstream json;
    json
        << R"({"designWidth":768,"designHeight":1024,"textures":[],"texturesPng":[],"widgetTree":{)"
        << R"("classname":"Panel","name":"root","options":{"classname":"Panel","name":"root","x":0,"y":0,)"
        << R"("width":768,"height":1024,"anchorPointX":0,"anchorPointY":0,"scaleX":1,"scaleY":1,"rotation":0,)"
        << R"("ZOrder":0,"tag":0,"visible":true,"ignoreSize":true},"children":[)";
    int i = 0;
    for (const Part& p : parts) {
        if (i) json << ",";
        json << R"({"classname":"ImageView","name":")" << p.name << R"(","options":{"classname":"ImageView",)"
             << R"("name":")" << p.name << R"(","x":)" << p.x << R"(,"y":)" << p.y
             << R"(,"width":10,"height":10,"anchorPointX":0.5,"anchorPointY":0.5,"scaleX":)" << p.scale
             << R"(,"scaleY":)" << p.scale << R"(,"rotation":0,"ZOrder":)" << i + 1
             << R"(,"tag":0,"visible":true,"ignoreSize":true,"fileNameData":{"path":")" << p.picture
             << R"(","plistFile":"","resourceType":0}},"children":[]})";
        ++i;
    }
    json << "]}}";
    return json.str();
}

void writeFixture() {
    const std::string dir = fixtureDir();
    auto put = [&](const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(dir + name).parent_path());
        std::ofstream(dir + name) << text;
    };
    const std::string stand = test::resourceDir() + "/dotWhite.png";
    for (const char* picture :
         {"spa/01_shampoo.png", "spa/bubbleAndFlower/001.png", "spa/03_towel.png", "spa/03_dryer.png",
          "spa/01_flower1.png", "spa/00_shower.png", "spa/04_cleanser.png", "spa/face.png",
          "spa/bubbleAndFlower/flower/flowers/001_001.png"}) {
        fs::create_directories(fs::path(dir + picture).parent_path());
        fs::copy_file(stand, dir + picture, fs::copy_options::overwrite_existing);
    }
    put("spa/json/spaModelSmall001.json", document({{"body", "spa/face.png", 384, 295, 1},
                                                    {"hair", "spa/face.png", 384, 500, 8},
                                                    {"hair_wet", "spa/face.png", 384, 500, 8},
                                                    {"closedEye", "spa/face.png", 384, 550, 1},
                                                    {"flower001", "spa/face.png", 300, 600, 1},
                                                    {"flower002", "spa/face.png", 460, 600, 1}}));
    // The face layer covers the whole face rectangle.
    put("spa/json/spaModelBig001.json", document({{"body", "spa/face.png", 384, 0, 1},
                                                  {"towel", "spa/face.png", 384, 800, 8},
                                                  {"hair", "spa/face.png", 384, 800, 8},
                                                  {"hair_wet", "spa/face.png", 384, 800, 8},
                                                  {"closedEye", "spa/face.png", 384, 560, 1},
                                                  {"faceBubble", "spa/face.png", 380, 490, 60}}));
    put("spa/json/spaPage001.json", document({{"flower001", "spa/01_flower1.png", 200, 80, 4},
                                              {"hair_001", "spa/01_shampoo.png", 400, 80, 4},
                                              {"scrollBg", "spa/face.png", 384, 79, 1}}));
    put("spa/json/spaPage003.json", document({{"towel", "spa/03_towel.png", 200, 80, 4},
                                              {"dryer", "spa/03_dryer.png", 500, 80, 4},
                                              {"scrollBg", "spa/face.png", 384, 79, 1}}));
    // The last child is a tool too: it must stay without behaviour.
    put("spa/json/spaPage004.json", document({{"002", "spa/04_cleanser.png", 300, 80, 4},
                                              {"shower", "spa/00_shower.png", 500, 80, 4},
                                              {"003", "spa/04_cleanser.png", 650, 80, 4}}));
}

class SpaScene : public test::GameFixture {
protected:
    virtual bool useFixture() const { return true; }
    static constexpr int kFrameW = 192, kFrameH = 256;
    void SetUp() override {
        ASSERT_NE(test::glContext(kFrameW, kFrameH), nullptr);
        GameFixture::SetUp();
        eng::Director::instance().setFrameSize(kFrameW, kFrameH);
        eng::Director::instance().setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        writeFixture();
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), true);
        if (useFixture()) eng::FileUtils::instance().addSearchPath(fixtureDir(), true);
        carriedlook::resetAllForTests();
        PBase::resetForTests();
        Spa::resetForTests();
        Spa::s_isFirstRun = false;
        TO_SCALE_WIDTH = 1;
    }
    void TearDown() override {
        eng::Director::instance().touchDispatcher()->removeAllDelegates();
        Spa::resetForTests();
        carriedlook::resetAllForTests();
        GameFixture::TearDown();
    }
    Spa* enter() {
        g_flagModel = 1;
        Spa* s = Spa::create();
        EXPECT_NE(s, nullptr);
        if (s) scene->addChild(s);
        step(3);
        return s;
    }
    eng::TouchDispatcher& touches() { return *eng::Director::instance().touchDispatcher(); }
    static eng::Vec2 centreOf(eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Takes the tool up out of the bar and over `to` in a few frames; the finger stays down.
    void dragUp(eng::Node* tool, eng::Vec2 to) {
        const eng::Vec2 from = centreOf(tool);
        touches().beginTouch(1, from);
        step(1);
        touches().moveTouch(1, from + eng::Vec2{0, 120});
        step(15); // the tool comes to the finger
        for (int i = 1; i <= 6; ++i) {
            touches().moveTouch(1, from + eng::Vec2{0, 120} + (to - from - eng::Vec2{0, 120}) * (i / 6.0f));
            step(1);
        }
    }
};

TEST_F(SpaScene, TheLastChildOfAPageGetsNoBehaviour) {
    Spa* s = enter();
    KXLayerJson* page = s->getPage(3);
    ASSERT_NE(page, nullptr);
    KXBase* tool = KXBase::convertToKXBase(page->getSubNodeByKey("002"));
    KXBase* last = KXBase::convertToKXBase(page->getSubNodeByKey("003"));
    ASSERT_TRUE(tool && last);
    EXPECT_TRUE(tool->getMoveAble());
    EXPECT_FALSE(last->getMoveAble());
}

TEST_F(SpaScene, CleanserPaintsTheFaceTheShowerWashesItAndAPageChangeEndsTheStroke) {
    Spa* s = enter();
    s->showPage(3, false);
    step(3);
    ASSERT_EQ(s->getCurrentPage(), 3);
    eng::Node* cleanser = s->getPage(3)->getSubNodeByKey("002");

    // A quick tap hops and does not lift.
    const eng::Vec2 home = cleanser->getPosition();
    touches().beginTouch(1, centreOf(cleanser));
    touches().endTouch(1, centreOf(cleanser));
    step(10);
    EXPECT_FALSE(s->getFaceRender()->isVisible());
    step(40);
    EXPECT_EQ(cleanser->getPosition(), home);

    dragUp(cleanser, {380, 500});
    for (int i = 0; i < 8; ++i) {
        touches().moveTouch(1, {330.0f + 15 * i, 450.0f + 10 * i});
        step(1);
    }
    touches().endTouch(1, {450, 530});
    step(2);
    ASSERT_TRUE(s->getFaceRender()->isVisible());
    const float painted = s->paintedShare();
    EXPECT_GT(painted, 0.01f);

    eng::Node* shower = s->getPage(3)->getSubNodeByKey("shower");
    dragUp(shower, {520, 700});
    for (int i = 0; i < 40; ++i) {
        touches().moveTouch(1, {470.0f + (i % 8) * 15, 640.0f + (i % 4) * 20});
        step(1);
    }
    touches().endTouch(1, {500, 700});
    step(40);
    EXPECT_LT(s->paintedShare(), painted);

    // A stroke still going when the page changes is ended with it.
    dragUp(cleanser, {380, 500});
    ASSERT_TRUE(s->getFaceCanvas()->isTouchDrawEnabled());
    s->showPage(4, false);
    step(3);
    EXPECT_FALSE(s->getFaceCanvas()->isTouchDrawEnabled());
    EXPECT_FALSE(s->getFaceRender()->isVisible());
    touches().endTouch(1, {380, 500});
    step(2);
}

TEST_F(SpaScene, AFlowerChoiceDressesTheHairWithItsFlowers) {
    Spa* s = enter();
    auto* slot = dynamic_cast<KXSprite*>(s->getSmallModel()->getSubNodeByKey("flower001"));
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->isVisible());
    eng::Node* choice = s->getPage(0)->getSubNodeByKey("flower001");
    touches().beginTouch(1, centreOf(choice));
    touches().endTouch(1, centreOf(choice));
    step(120);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(slot->getSpriteFileName(), "spa/bubbleAndFlower/flower/flowers/001_001.png");
}

TEST_F(SpaScene, ShampooFoamsOnlyOverTheHairAndTheTowelComesOffForTheDryer) {
    Spa* s = enter();
    eng::Node* shampoo = s->getPage(0)->getSubNodeByKey("hair_001");
    touches().beginTouch(1, centreOf(shampoo));
    touches().endTouch(1, centreOf(shampoo));
    step(5);
    EXPECT_EQ(s->getBubbleStyle(), 1);
    // Away from the hair nothing foams; over its left length it does.
    touches().beginTouch(2, {700, 900});
    touches().moveTouch(2, {710, 905});
    touches().endTouch(2, {710, 905});
    EXPECT_EQ(s->bubbleCount(), 0);
    const eng::Vec2 hair = s->getSmallModel()->convertToWorldSpace({283, 470});
    touches().beginTouch(2, hair);
    step(2);
    touches().moveTouch(2, hair + eng::Vec2{3, 3});
    touches().endTouch(2, hair);
    step(2);
    EXPECT_GT(s->bubbleCount(), 0);

    s->showPage(1, false);
    step(3);
    EXPECT_EQ(s->bubbleCount(), 0);
    s->showPage(2, false);
    step(60);
    eng::Node* towel = s->getPage(2)->getSubNodeByKey("towel");
    dragUp(towel, {370, 760});
    touches().endTouch(1, {370, 760});
    step(30);
    EXPECT_TRUE(s->isTowelOn());
    EXPECT_FALSE(towel->isVisible());

    eng::Node* dryer = s->getPage(2)->getSubNodeByKey("dryer");
    dragUp(dryer, {400, 500});
    touches().endTouch(1, {400, 500});
    step(30);
    EXPECT_FALSE(s->isTowelOn());
    EXPECT_TRUE(towel->isVisible());
}

} // namespace

namespace {

// The generated spa: heroine 3's documents, the shampoo foaming over her hair, the shower rinsing it
// wet, the cleanser painting her face, and "next" on the last page asking for the make-up table.
class GeneratedSpa : public SpaScene {
protected:
    bool useFixture() const override { return false; }
};

TEST_F(GeneratedSpa, HeroineThreeIsWashedCleansedAndSentOnToTheMakeUpTable) {
    g_flagModel = 3;
    Spa* s = Spa::create();
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    step(3);
    ASSERT_NE(s->getSmallModel()->getSubNodeByKey("hair"), nullptr);

    eng::Node* shampoo = s->getPage(0)->getSubNodeByKey("hair_001");
    ASSERT_NE(shampoo, nullptr);
    touches().beginTouch(1, centreOf(shampoo));
    touches().endTouch(1, centreOf(shampoo));
    step(5);
    const eng::Vec2 hair = s->getSmallModel()->convertToWorldSpace({283, 470});
    touches().beginTouch(2, hair);
    for (int i = 0; i < 10; ++i) {
        touches().moveTouch(2, hair + eng::Vec2{0, 8.0f * i});
        step(2);
    }
    touches().endTouch(2, hair);
    EXPECT_GT(s->bubbleCount(), 0);

    eng::Node* shower = s->getPage(0)->getSubNodeByKey("shower");
    dragUp(shower, {450, 700});
    for (int i = 0; i < 40; ++i) {
        touches().moveTouch(1, {450.0f + (i % 2) * 10, 700});
        step(1);
    }
    touches().endTouch(1, {450, 700});
    EXPECT_EQ(spa::opacityOf(s->getSmallModel()->getSubNodeByKey("hair_wet")), 255);

    for (int page : {1, 2, 3}) {
        s->showPage(page, false);
        step(60);
    }
    eng::Node* cleanser = s->getPage(3)->getSubNodeByKey("002");
    dragUp(cleanser, {380, 500});
    for (int i = 0; i < 8; ++i) {
        touches().moveTouch(1, {330.0f + 15 * i, 450.0f + 10 * i});
        step(1);
    }
    touches().endTouch(1, {450, 530});
    step(2);
    EXPECT_GT(s->paintedShare(), 0.005f);

    // The eye-bag tool rubs the eye bags away.
    for (int page : {4, 5, 6, 7}) {
        s->showPage(page, false);
        step(3);
    }
    ASSERT_NE(s->getPouchCanvas(), nullptr);
    const long long bags = makeup::paintedPixels(s->getPouchCanvas()->getRender());
    EXPECT_GT(bags, 0);
    dragUp(s->getPage(7)->getSubNodeByKey("001"), {300, 350});
    for (int i = 0; i < 40; ++i) {
        touches().moveTouch(1, {300.0f + 10 * i, 330.0f + (i % 8) * 6});
        step(1);
    }
    touches().endTouch(1, {600, 350});
    step(2);
    EXPECT_LT(makeup::paintedPixels(s->getPouchCanvas()->getRender()), bags);
    EXPECT_EQ(pouch, 0);

    s->showPage(8, false);
    step(3);
    eng::Node* next = s->getPage(8)->getSubNodeByKey("next");
    ASSERT_NE(next, nullptr);
    touches().beginTouch(1, centreOf(next));
    touches().endTouch(1, centreOf(next));
    step(2);
    EXPECT_EQ(g_middleNextScene, 6);
}

} // namespace
