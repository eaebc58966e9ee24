// The face spa with touches through the engine's dispatcher, on the simulated clock. On a small fixture
// (two models, a few pages, every picture a tiny stand-in): the last child of a page gets no behaviour,
// a sideways swipe that starts on a tool turns the page, the flowers change the flower slots, a lifted
// cleanser paints the face picture and the shower washes it off, a page change in the middle of a stroke
// ends the face painting, a quick tap only hops, shampoo foams only over the hair and the dryer takes the
// towel off. On the generated content: a walk for heroine 3, what each eraser removes and where, the
// acne marks after the acne, the tweezers' rate, the cucumber slices, the dryer's cord, and the shower,
// conditioner and dirt on the way from the hair to the face.
#include "scenes/beauty/Spa.h"

#include "app/AppDelegate.h"
#include "app/Middle.h"
#include "content/names/SpaNames.h"
#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "game/GameFixture.h"
#include "kx/KXSprite.h"
#include "kx/KXSpriteAni.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/paint/KXCanvas.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUpAutomation.h"
#include "scenes/minigames/PBase.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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
        // The tools' rate limits read the clock: it moves with the frames.
        eng::Clock::setCurrent(&m_clock);
    }
    // Frames on the simulated clock.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_clock.advance(FRAME);
            GameFixture::step(1);
        }
    }
    eng::SimulatedClock m_clock{100};
    void TearDown() override {
        eng::Director::instance().touchDispatcher()->removeAllDelegates();
        eng::Clock::setCurrent(nullptr);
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

TEST_F(SpaScene, ASidewaysSwipeThatStartsOnAToolTurnsThePage) {
    Spa* s = enter();
    eng::Node* shampoo = s->getPage(0)->getSubNodeByKey("hair_001");
    const eng::Vec2 from = centreOf(shampoo);
    touches().beginTouch(1, from);
    for (int i = 1; i <= 10; ++i) {
        touches().moveTouch(1, from - eng::Vec2{30.0f * i, 0});
        step(1);
    }
    touches().endTouch(1, from - eng::Vec2{300, 0});
    step(60);
    EXPECT_EQ(s->getCurrentPage(), 1);
    EXPECT_EQ(shampoo->getPosition(), KXBase::convertToKXBase(shampoo)->getSavedPosition());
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

// The texels of a picture that show (an eraser leaves faint traces below 17).
long long shown(eng::RenderTexture* t) {
    eng::Image* image = t ? t->newImage(false) : nullptr; // autoreleased
    if (!image || !image->data()) return -1;
    long long n = 0;
    for (std::size_t i = 3; i < image->dataSize(); i += 4)
        n += image->data()[i] > 16;
    return n;
}

class GeneratedTools : public GeneratedSpa {
protected:
    // Heroine 1 on `page`, turned to through the close-up.
    Spa* open(int page) {
        g_flagModel = 1;
        Spa* s = Spa::create();
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        scene->addChild(s);
        step(3);
        for (int p = 1; p <= page; ++p) {
            s->showPage(p, false);
            step(p == 2 ? 35 : 3);
        }
        return s;
    }
    // Lifts `tool` and moves it so that the point it works at (`reach` from the finger) passes `points`
    // (world); the finger stays down.
    void rub(eng::Node* tool, eng::Vec2 reach, const std::vector<eng::Vec2>& points, int frames = 1) {
        dragUp(tool, points.front() - reach);
        for (const eng::Vec2& p : points) {
            touches().moveTouch(1, p - reach);
            step(frames);
        }
    }
    void release() {
        touches().endTouch(1, {700, 900});
        step(20);
    }
    static std::vector<eng::Vec2> sweep(eng::Rect r, float step = 8) {
        std::vector<eng::Vec2> points;
        int row = 0;
        for (float y = r.getMinY(); y <= r.getMaxY(); y += step, ++row)
            for (float i = 0; i <= r.size.width; i += step)
                points.push_back({row % 2 ? r.getMaxX() - i : r.getMinX() + i, y});
        return points;
    }
};

// What each eraser removes and where: rubbed away from its target it leaves the picture alone, over it
// the picture goes and the treatment flag is cleared. The finger is `reach` from the point the tool
// works at (where the lifted tool is drawn plus its working offset).
TEST_F(GeneratedTools, EachEraserRemovesItsPictureOnlyWhereItIsRubbed) {
    const auto spots = [] {
        std::vector<eng::Vec2> centres;
        for (const eng::Rect& r : ACNE_RECT_ARRAY)
            centres.push_back({r.getMidX(), r.getMidY()});
        return centres;
    };
    struct Case {
        const char* name;
        int page;
        const char* key;
        eng::Vec2 reach;
        KXCanvas* (Spa::*canvas)() const;
        std::uint8_t* flag;
        std::function<std::vector<eng::Vec2>()> target;
    };
    const Case cases[] = {
        {"acne", 5, "002", {-118, 100}, &Spa::getAcneCanvas, &acne, spots},
        {"eye bags",
         7,
         "001",
         {-80, 90},
         &Spa::getPouchCanvas,
         &pouch,
         [] {
             return sweep({240, 380, 300, 50});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spa::resetForTests();
        Spa* s = open(c.page);
        ASSERT_NE(s, nullptr);
        eng::Node* tool = s->getPage(c.page)->getSubNodeByKey(c.key);
        KXCanvas* canvas = (s->*c.canvas)();
        ASSERT_TRUE(tool && canvas);
        const long long before = shown(canvas->getRender());
        rub(tool, c.reach, {{250, 760}, {380, 780}, {510, 760}}); // over the towel
        release();
        EXPECT_EQ(shown(canvas->getRender()), before);
        rub(tool, c.reach, c.target());
        release();
        EXPECT_LT(shown(canvas->getRender()), before * 0.4);
        EXPECT_EQ(*c.flag, 0);
        s->removeFromParent();
        step(1);
    }
}

TEST_F(GeneratedTools, AcneMarksGoOnlyWhereTheAcneWasClearedFirstOneDabASpot) {
    Spa* s = open(5);
    ASSERT_NE(s, nullptr);
    KXLayerJson* page = s->getPage(5);
    const long long marks = shown(s->getAcneMarkCanvas()->getRender());
    const eng::Vec2 spot{ACNE_RECT_ARRAY[0].getMidX(), ACNE_RECT_ARRAY[0].getMidY()};
    rub(page->getSubNodeByKey("003"), {-66, 60}, {spot, spot + eng::Vec2{2, 0}});
    release();
    EXPECT_EQ(shown(s->getAcneMarkCanvas()->getRender()), marks);
    rub(page->getSubNodeByKey("002"), {-118, 100}, {spot, spot + eng::Vec2{2, 0}, spot});
    release();
    EXPECT_EQ(ACNE_ARRAY[0], 1);
    rub(page->getSubNodeByKey("003"), {-66, 60}, {spot, spot + eng::Vec2{2, 0}});
    release();
    EXPECT_LT(shown(s->getAcneMarkCanvas()->getRender()), marks);
}

TEST_F(GeneratedTools, TheTweezersPluckOneBrowAtMostEveryThreeTenthsOfASecond) {
    Spa* s = open(7);
    ASSERT_NE(s, nullptr);
    const auto browsShown = [s] {
        int n = 0;
        for (int i = 1; i <= 10; ++i)
            if (eng::Node* b = s->getBigModel()->getSubNodeByKey(("brow_" + std::to_string(i)).c_str()))
                n += b->isVisible() && spa::opacityOf(b) > 0;
        return n;
    };
    const int all = browsShown();
    std::vector<eng::Vec2> brows;
    for (int i = 1; i <= 10; ++i)
        brows.push_back(
            s->getBigModel()->getSubNodeByKey(("brow_" + std::to_string(i)).c_str())->getPosition());
    // Held still for a moment, then over every brow in a sixth of a second: one pluck; then slowly over
    // them all: each one goes.
    eng::Node* tweezers = s->getPage(7)->getSubNodeByKey("002");
    dragUp(tweezers, brows.front() - eng::Vec2{-45, 70});
    step(20);
    for (const eng::Vec2& b : brows) {
        touches().moveTouch(1, b - eng::Vec2{-45, 70});
        step(1);
    }
    EXPECT_TRUE(dynamic_cast<KXSpriteAni*>(tweezers)->getActionByTag(KXSpriteAni::ANIMATION_ACTION_TAG));
    step(20);
    EXPECT_EQ(browsShown(), all - 1);
    for (const eng::Vec2& b : brows) {
        touches().moveTouch(1, b - eng::Vec2{-45, 70});
        step(20);
    }
    release();
    EXPECT_EQ(browsShown(), 0);
    EXPECT_EQ(brow, 0);
}

TEST_F(GeneratedTools, CucumberSlicesStayOnTheEyesUntilTakenOffAndALooseOneFallsAway) {
    Spa* s = open(6);
    ASSERT_NE(s, nullptr);
    KXLayerJson* page = s->getPage(6);
    eng::Node* cuke1 = page->getSubNodeByKey("cuke1");
    eng::Node* cuke2 = page->getSubNodeByKey("cuke2");
    const eng::Vec2 left = s->getBigModel()->convertToWorldSpace({300, 556});
    dragUp(cuke1, left + eng::Vec2{0, 40});
    touches().moveTouch(1, left);
    step(2);
    touches().endTouch(1, left);
    step(30);
    EXPECT_TRUE(s->isLeftCukePlaced());
    EXPECT_TRUE(s->getBigModel()->getSubNodeByKey("cuke1")->isVisible());
    EXPECT_EQ(cuke1->getScale(), 0);
    // Dropped away from both eyes a slice falls off and its tool comes back.
    dragUp(cuke2, {650, 300});
    touches().moveTouch(1, {660, 300});
    step(2);
    touches().endTouch(1, {660, 300});
    step(30);
    EXPECT_FALSE(s->isRightCukePlaced());
    EXPECT_EQ(s->getCukeSlice(2), nullptr);
    EXPECT_EQ(cuke2->getScale(), KXBase::convertToKXBase(cuke2)->getSavedScale());
    // A tap on the placed slice takes it off.
    KXSprite* slice = s->getCukeSlice(1);
    ASSERT_NE(slice, nullptr);
    touches().beginTouch(2, left);
    touches().endTouch(2, left);
    step(30);
    EXPECT_FALSE(s->isLeftCukePlaced());
    EXPECT_FALSE(s->getBigModel()->getSubNodeByKey("cuke1")->isVisible());
}

// The towel wraps the wet hair, the dryer's cord brings the dryer along, and blowing dries the hair.
TEST_F(GeneratedTools, TheDryerPulledByItsCordTakesTheTowelOffAndDriesTheHair) {
    Spa* s = open(2);
    ASSERT_NE(s, nullptr);
    KXLayerJson* page = s->getPage(2);
    eng::Node* hair = s->getBigModel()->getSubNodeByKey("hair");
    eng::Node* wet = s->getBigModel()->getSubNodeByKey("hair_wet");
    EXPECT_EQ(spa::opacityOf(wet), 255);
    dragUp(page->getSubNodeByKey("towel"), {370, 780});
    release();
    ASSERT_TRUE(s->isTowelOn());
    eng::Node* dryer = page->getSubNodeByKey("dryer");
    dragUp(page->getSubNodeByKey("to_dryer"), {500, 600});
    EXPECT_EQ(KXBase::convertToKXBase(dryer)->getUserTag(), 1);
    for (int i = 0; i < 40; ++i) {
        touches().moveTouch(1, {500.0f + (i % 2) * 10, 600});
        step(1);
    }
    EXPECT_FALSE(s->isTowelOn());
    EXPECT_NE(s->getDryerParticles(), nullptr);
    release();
    EXPECT_LT(spa::opacityOf(wet), 150);
    EXPECT_GT(spa::opacityOf(hair), 150);
    EXPECT_EQ(dryer->getPosition(), KXBase::convertToKXBase(dryer)->getSavedPosition());
}

// On the way from the shampoo to the face: the shower rinses the foam and leaves drops, the conditioner
// is painted on and dropped by a page change in the middle of its stroke, and the dirt the shower did not
// wash is gone for good once the player moves on from page 4.
TEST_F(GeneratedTools, ShowerRinsesFoamConditionerStrokeEndsWithItsPageDirtGoesAfterPageFour) {
    Spa* s = open(0);
    ASSERT_NE(s, nullptr);
    eng::Node* shampoo = s->getPage(0)->getSubNodeByKey("hair_001");
    touches().beginTouch(1, centreOf(shampoo));
    touches().endTouch(1, centreOf(shampoo));
    step(5);
    touches().beginTouch(2, s->getSmallModel()->convertToWorldSpace({283, 400}));
    for (int i = 0; i < 40; ++i) {
        touches().moveTouch(2, s->getSmallModel()->convertToWorldSpace({283, 400.0f + 5 * i}));
        step(2);
    }
    touches().endTouch(2, s->getSmallModel()->convertToWorldSpace({283, 600}));
    touches().beginTouch(2, centreOf(shampoo));
    touches().endTouch(2, centreOf(shampoo));
    step(5);
    const int foam = s->bubbleCount();
    ASSERT_GT(foam, 10);
    // The water runs down to the left of the shower head: held up to the right of the hair.
    dragUp(s->getPage(0)->getSubNodeByKey("shower"), {520, 640});
    ASSERT_NE(s->getShowerParticles(), nullptr);
    for (int i = 0; i < 120; ++i) {
        touches().moveTouch(1, {520.0f + (i % 3) * 10, 600.0f + (i % 5) * 20});
        step(1);
    }
    EXPECT_EQ(s->getWaterAnim()->getUserTag(), 31);
    release();
    EXPECT_LT(s->bubbleCount(), foam / 2);
    EXPECT_GT(s->dropCount(), 0);
    EXPECT_EQ(s->getWaterAnim()->getUserTag(), 30);

    s->showPage(1, false);
    step(3);
    eng::Node* conditioner = s->getPage(1)->getSubNodeByKey("hair_001");
    touches().beginTouch(1, centreOf(conditioner));
    touches().endTouch(1, centreOf(conditioner));
    step(5);
    const eng::Vec2 hair = s->getSmallModel()->convertToWorldSpace({300, 500});
    touches().beginTouch(2, hair);
    for (int i = 0; i < 10; ++i) {
        touches().moveTouch(2, hair + eng::Vec2{15.0f * i, 10.0f * i});
        step(1);
    }
    ASSERT_TRUE(s->getHairRender()->isVisible());
    EXPECT_GT(shown(s->getHairRender()), 0);
    s->showPage(2, false);
    step(60);
    EXPECT_FALSE(s->getHairRender()->isVisible());
    EXPECT_FALSE(s->getHairCanvas()->isTouchDrawEnabled());
    touches().endTouch(2, hair);
    step(2);

    EXPECT_TRUE(s->getDirtRender()->isVisible());
    for (int p : {3, 4}) {
        s->showPage(p, false);
        step(3);
    }
    EXPECT_TRUE(s->getDirtRender()->isVisible());
    EXPECT_EQ(DIRTYFACE_TAG, 1);
    s->showPage(5, false);
    step(3);
    EXPECT_FALSE(s->getDirtRender()->isVisible());
    EXPECT_EQ(DIRTYFACE_TAG, 0);
}

} // namespace
