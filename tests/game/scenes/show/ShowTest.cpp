// The fashion show on the generated content: the heroine rebuilt exactly from the carried look (every number
// drawn at its placeholder of the wardrobe's model layout and in its order, for a dress and for a top with
// trousers, defaults written back), the make-up
// textures read back onto her face, choosing a friend clearing the edited slot's clothes but its gloves
// and scarf, the augmented-reality camera asking nothing of the host before the parents' gate passes,
// no advertisement on entering, and the camera's answers checked before any is used.
#include "scenes/show/Show.h"

#include "app/AppDelegate.h"
#include "content/names/DressUpNames.h"
#include "engine/base/Array.h"
#include "engine/image/Image.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "game/GameFixture.h"
#include "kx/KXSprite.h"
#include "kx/KXSpritePList.h"
#include "kx/layout/KXLayerJson.h"
#include "qz/QZForParent.h"
#include "qz/QZSnapshotLayer.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/DressUp.h"
#include "scenes/beauty/DressUpLook.h"
#include "scenes/show/ShowAutomation.h"
#include "scenes/show/ShowModels.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace dn = content::names::dressUp;
namespace fs = std::filesystem;

namespace {

class ShowTest : public test::GameFixture {
protected:
    static constexpr int kFrameW = 192, kFrameH = 256;
    void SetUp() override {
        ASSERT_NE(test::glContext(kFrameW, kFrameH), nullptr);
        GameFixture::SetUp();
        eng::Director::instance().setFrameSize(kFrameW, kFrameH);
        eng::Director::instance().setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::NoBorder);
        eng::FileUtils::instance().addSearchPath(test::resourceDir(), true);
        carriedlook::resetAllForTests();
        DressUp::resetForTests();
        DressUp::dressScrollMenuIsFirstRun = false;
        DressUp::dressSideScrollIsFirstRun.fill(false);
        TO_SCALE_WIDTH = 1;
        tmp = test::outputDir() + "/show-tmp/";
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        answers[40] = tmp;
    }
    void TearDown() override {
        eng::Director::instance().touchDispatcher()->removeAllDelegates();
        if (QZForParent::s_open) QZForParent::s_open->closeMe();
        QZForParent::setRequiredTapsForTests(0);
        carriedlook::resetAllForTests();
        DressUp::resetForTests();
        g_boyIsHere = 0;
        GameFixture::TearDown();
    }
    Show* enterShow() {
        Show* s = Show::create();
        EXPECT_NE(s, nullptr);
        if (s) scene->addChild(s);
        step(3);
        return s;
    }
    // A look with a number in every category, the rest of the heroine's numbers too.
    static void dressEverything(int dressType) {
        g_flagDressType = dressType;
        g_flagDress = 5, g_flagWaist = 3, g_flagPants = 2, g_flagCoat = 2, g_flagTiara = 4,
        g_flagNecklace = 3;
        g_flagEarring = 2, g_flagBracelet = 3, g_flagStockings = 2, g_flagShoe = 4, g_flagScarf = 3;
        g_flagGlove = 2, g_flagProp = 2, g_flagHair = 5, g_flagEye = 4, g_flagMask = 2;
    }
    void tapNode(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        const eng::Vec2 at =
            n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2});
        auto& touches = *eng::Director::instance().touchDispatcher();
        touches.beginTouch(1, at);
        step(1);
        touches.endTouch(1, at);
        step(1);
    }
    std::string tmp;
};

// The node of `parent` showing `picture`, or null.
eng::Node* childShowing(eng::Node* parent, const std::string& picture) {
    for (eng::Node* c : parent->getChildren())
        if (auto* s = dynamic_cast<KXSprite*>(c); s && s->getSpriteFileName() == picture) return c;
    return nullptr;
}

TEST_F(ShowTest, EveryNumberIsDrawnAtItsPlaceholderInItsOrder) {
    // The model layout's placeholders describe the heroine relative to its "model" node: each piece sits
    // at its placeholder's offset from "model", over or under her by the z-orders' difference.
    eng::RefPtr<KXLayerJson> layout(KXLayerJson::create(dn::kModelLayout));
    ASSERT_NE(layout.get(), nullptr);
    eng::Node* model = layout->getSubNodeByKey(dn::kModel);
    ASSERT_NE(model, nullptr);
    for (int dressType : {1, 2}) {
        for (int heroine : {1, 3}) {
            SCOPED_TRACE("heroine " + std::to_string(heroine) + ", dress type " + std::to_string(dressType));
            carriedlook::resetAllForTests();
            g_flagModel = heroine;
            dressEverything(dressType);
            eng::RefPtr<KXSprite> girl(showmodels::buildHeroine());
            ASSERT_NE(girl.get(), nullptr);
            EXPECT_EQ(girl->getSpriteFileName(), dn::modelPicture(heroine));
            const eng::Size size = girl->getContentSize();
            const eng::Vec2 corner{size.width * girl->getAnchorPoint().x,
                                   size.height * girl->getAnchorPoint().y};
            std::vector<std::pair<std::string, const char*>> pieces = {
                {dn::wornPicture(dn::kCoat, 2), "coat"},
                {dn::wornPicture(dn::kTiara, 4), "tiara"},
                {dn::wornPicture(dn::kNecklace, 3), "necklace"},
                {dn::wornPicture(dn::kEarring, 2), "earring"},
                {dn::wornPicture(dn::kBracelet, 3), "bracelet"},
                {dn::wornPicture(dn::kShoe, 4), "shoe"},
                {dn::wornPicture(dn::kScarf, 3), "scarf"},
                {dn::wornPicture(dn::kGlove, 2), "glove"},
                {dn::wornPicture(dn::kProp, 2), "prop"},
                {"dressUp/hair/hairLeft/005.png", "hair"},
                {"makeUp/eye/eye/004.png", "eye"},
                {dn::eyeLidPicture(heroine), "eyeLid"},
                {dn::eyeBasePicture(heroine), "eyeBase"},
                {dn::kEyeWhitePicture, "eyeWhite"},
                {dn::kLashDefaultPicture, "lashDefault"},
                {"makeUp/drawing/drawing/002.png", "drawing"}};
            if (dressType == 2) {
                pieces.push_back({dn::wornPicture(dn::kDress, 5), "dress"});
            } else {
                pieces.push_back({dn::wornPicture(dn::kTop, 3), "waist"});
                pieces.push_back({dn::wornPicture(dn::kTrousers, 2), "pants"});
            }
            for (const auto& [picture, placeholder] : pieces) {
                eng::Node* slot = layout->getSubNodeByKey(placeholder);
                ASSERT_NE(slot, nullptr) << placeholder;
                eng::Node* shown = childShowing(girl.get(), picture);
                ASSERT_NE(shown, nullptr) << picture;
                const eng::Vec2 want = slot->getPosition() - model->getPosition();
                const eng::Vec2 got = shown->getPosition() - corner;
                EXPECT_NEAR(got.x, want.x, 0.01) << picture;
                EXPECT_NEAR(got.y, want.y, 0.01) << picture;
                EXPECT_EQ(shown->getZOrder(), slot->getZOrder() - model->getZOrder()) << picture;
            }
            // Only the dress or the top with trousers.
            EXPECT_EQ(childShowing(girl.get(), dn::wornPicture(dn::kDress, 5)) != nullptr, dressType == 2);
            EXPECT_EQ(childShowing(girl.get(), dn::wornPicture(dn::kTop, 3)) != nullptr, dressType == 1);
        }
    }
}

TEST_F(ShowTest, DefaultsAreWornAndWrittenBack) {
    struct Case {
        int heroine;
        const char* picture;
    } cases[] = {{3, "dressUp/dress/dress/004.png"}, {1, nullptr}};
    for (const Case& c : cases) {
        carriedlook::resetAllForTests();
        g_flagModel = c.heroine;
        eng::RefPtr<KXSprite> girl(showmodels::buildHeroine());
        ASSERT_NE(girl.get(), nullptr);
        // No shoes chosen: the default pair.
        const std::string picture = c.picture ? c.picture : dn::wornPicture(dn::kShoe, dressup::DEFAULT_SHOE);
        EXPECT_NE(childShowing(girl.get(), picture), nullptr) << picture;
        EXPECT_EQ(childShowing(girl.get(), dn::wornPicture(dn::kCoat, 1)), nullptr)
            << "no coat chosen, none worn";
    }
    carriedlook::resetAllForTests();
    g_flagModel = 1;
    eng::RefPtr<KXSprite> girl(showmodels::buildHeroine());
    EXPECT_EQ(g_flagHair, 4);
    EXPECT_NE(childShowing(girl.get(), "dressUp/hair/hairLeft/004.png"), nullptr);
}

TEST_F(ShowTest, TheMakeUpTexturesAreReadBackOntoHerFace) {
    g_flagModel = 2;
    eng::Array* array = carriedlook::makeUpArray();
    const int w = 64, h = 64;
    const eng::Color3B colours[5] = {
        {200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}, {40, 200, 200}};
    for (const eng::Color3B& c : colours) {
        eng::RenderTexture* t = eng::RenderTexture::create(w, h);
        ASSERT_NE(t, nullptr);
        t->clear(0, 0, 0, 0);
        eng::Sprite* block = eng::Sprite::create("dotWhite.png");
        ASSERT_NE(block, nullptr);
        block->setColor(c);
        block->setScale(20);
        block->setPosition(w / 2.0f, h / 2.0f);
        t->begin();
        block->visit();
        t->end();
        array->addObject(t);
    }
    eng::RefPtr<KXSprite> girl(showmodels::buildHeroine());
    ASSERT_NE(girl.get(), nullptr);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        eng::Texture2D* registered = eng::TextureCache::instance().textureForKey(dn::makeUpTextureKey(i));
        ASSERT_NE(registered, nullptr);
        auto* face = dynamic_cast<eng::Sprite*>(girl->getChildByTag(showmodels::TAG_FIRST_MAKEUP + i));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getTexture(), registered);
        EXPECT_FLOAT_EQ(face->getScale(), 0.22f);
        EXPECT_NEAR(face->getPositionX(), dn::kFaceOnModelX, 1e-3);
        EXPECT_NEAR(face->getPositionY(), dn::kFaceOnModelY, 1e-3);
        // What the face shows, drawn alone: the painted colour.
        eng::RenderTexture* copy = eng::RenderTexture::create(w, h);
        copy->clear(0, 0, 0, 0);
        eng::Sprite* plain = eng::Sprite::createWithTexture(registered);
        plain->setBlendFunc(face->getBlendFunc());
        plain->setPosition(w / 2.0f, h / 2.0f);
        copy->begin();
        plain->visit();
        copy->end();
        eng::RefPtr<eng::Image> image(copy->newImage(true));
        ASSERT_TRUE(image && image->data());
        eng::RefPtr<eng::Image> painted(
            dynamic_cast<eng::RenderTexture*>(array->objectAtIndex(i))->newImage(true));
        ASSERT_TRUE(painted && painted->data());
        const std::size_t at = (std::size_t(h / 2) * w + w / 2) * 4;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(image->data()[at + k], painted->data()[at + k]) << k;
        EXPECT_GT(painted->data()[at + 3], 0) << "something was painted";
    }
    // The mascara layer is the one the blink hides.
    EXPECT_LT(girl->getChildByTag(showmodels::TAG_FIRST_MAKEUP)->getZOrder(),
              girl->getChildByTag(showmodels::TAG_FIRST_MAKEUP + 3)->getZOrder());
}

TEST_F(ShowTest, ChoosingAFriendClearsTheSlotButKeepsGlovesAndScarf) {
    for (bool second : {false, true}) {
        int* slot[] = {second ? &g_flagFriendWaist2 : &g_flagFriendWaist,
                       second ? &g_flagFriendCoat2 : &g_flagFriendCoat,
                       second ? &g_flagFriendShoe2 : &g_flagFriendShoe,
                       second ? &g_flagFriendBag2 : &g_flagFriendBag};
        int* other = second ? &g_flagFriendWaist : &g_flagFriendWaist2;
        for (int* v : slot)
            *v = 3;
        *other = 5;
        g_flagFriendGlove = 2;
        g_flagFriendScarf = 4;
        showmodels::removeAllClothes(second);
        for (int* v : slot)
            EXPECT_EQ(*v, 0);
        EXPECT_EQ(*other, 5) << "the other slot keeps its clothes";
        EXPECT_EQ(g_flagFriendGlove, 2);
        EXPECT_EQ(g_flagFriendScarf, 4);
    }
}

TEST_F(ShowTest, TheArCameraWaitsForTheGateAndNoAdvertIsAsked) {
    g_flagModel = 1;
    Show* s = enterShow();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(callsWithCode(42).empty()) << "no interstitial on entering";
    KXSprite* ar = s->getTopLeftButton(Show::TAG_AR_CAMERA);
    ASSERT_NE(ar, nullptr);
    QZForParent::setRequiredTapsForTests(2);
    tapNode(ar);
    ASSERT_NE(QZForParent::s_open, nullptr) << "the gate is open";
    ASSERT_NE(QZForParent::s_open->picture(), nullptr);
    eng::Node* bird = QZForParent::s_open->picture()->getChildByTag(QZForParent::BIRD_TAG);
    ASSERT_NE(bird, nullptr);
    tapNode(bird);
    step(6);
    tapNode(bird);
    step(30);
    EXPECT_TRUE(callsWithCode(30).empty()) << "nothing asked before the gate passes";
    step(90);
    const auto camera = callsWithCode(30);
    ASSERT_EQ(camera.size(), 1u);
    EXPECT_EQ(camera[0].tag, Show::AR_DIALOG);
    // The couple's picture the camera gets lies in the host's temporary folder.
    const std::string path = camera[0].argument.substr(0, camera[0].argument.find('|'));
    EXPECT_EQ(path.rfind(tmp, 0), 0u) << path;
    EXPECT_TRUE(fs::exists(path));
    // The girl and the friend layer are back on the stage.
    EXPECT_EQ(s->getGirlLayer()->getParent(), s);
}

TEST_F(ShowTest, ABadCameraAnswerChangesNothing) {
    g_flagModel = 1;
    Show* s = enterShow();
    ASSERT_NE(s, nullptr);
    std::ofstream(tmp + "notapicture.jpg") << "hello";
    const std::string outside = test::outputDir() + "/show-outside.png";
    fs::copy_file(test::resourceDir() + "/dotWhite.png", outside, fs::copy_options::overwrite_existing);
    const std::string good = tmp + "camera.png";
    fs::copy_file(test::resourceDir() + "/" + dn::modelPicture(1), good,
                  fs::copy_options::overwrite_existing);
    struct Case {
        std::string answer;
        bool framed;
    } cases[] = {{"", false},
                 {"N", false},
                 {"/nope.jpg", false},
                 {outside, false},
                 {tmp + "../show-outside.png", false},
                 {tmp + "notapicture.jpg", false},
                 {good, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        s->onDialogCallBack(Show::AR_DIALOG, c.answer.c_str());
        step(2);
        EXPECT_EQ(s->isShowingPhoto(), c.framed);
        // The buttons stay (or, under the photo, wait for it to close).
        EXPECT_EQ(s->getTopLeftButton(Show::TAG_CAMERA)->isVisible(), !c.framed);
        EXPECT_TRUE(fs::exists(c.framed ? good : outside));
    }
    EXPECT_EQ(eng::TextureCache::instance().textureForKey(good), nullptr) << "the camera's picture is let go";
}

} // namespace
