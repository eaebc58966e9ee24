// Menus through the real touch dispatch path: touches injected into the director's dispatcher.
#include "engine/ui/Menu.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/MenuItemImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/DirectorTest.h"
#include "support/SceneGLTest.h"
#include "support/TestPaths.h"

namespace {

using namespace eng;

// An image stand-in: a plain node of a given size.
Node* image(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// A handler asked after the menu (-127 comes after -128); it claims whatever reaches it.
struct Behind : TargetedTouchDelegate {
    int began = 0;
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
};

class MenuTest : public test::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        menu = Menu::create();
        // A 100 x 50 item centred on (200, 300): its box is x 150..250, y 275..325.
        play = MenuItemSprite::create(image(100, 50), image(100, 50), image(100, 50),
                                      [this](MenuItem*) { ++activations; });
        play->setPosition(200, 300);
        menu->addChild(play);
        scene->addChild(menu);
        dispatcher()->addTargetedDelegate(&behind, -127, true);
    }
    void TearDown() override {
        dispatcher()->removeDelegate(&behind);
        DirectorTest::TearDown();
    }
    TouchDispatcher* dispatcher() { return Director::instance().touchDispatcher(); }
    void tap(Vec2 down, Vec2 up, std::vector<Vec2> moves = {}) {
        dispatcher()->beginTouch(1, down);
        for (Vec2 m : moves)
            dispatcher()->moveTouch(1, m);
        dispatcher()->endTouch(1, up);
        step();
    }

    Menu* menu = nullptr;
    MenuItemSprite* play = nullptr;
    Behind behind;
    int activations = 0;
};

TEST_F(MenuTest, ActivatesOnlyWhenTheTouchEndsOverTheItem) {
    struct Case {
        const char* what;
        Vec2 down, up;
        std::vector<Vec2> moves;
        int activations;
        int behindBegan; // the touch reached the handler behind the menu
    } cases[] = {
        {"tap on the item", {200, 300}, {200, 300}, {}, 1, 0},
        {"tap on the item's edges", {150, 275}, {250, 325}, {}, 1, 0},
        {"ended elsewhere, no move reported", {200, 300}, {400, 600}, {}, 0, 0},
        {"dragged off and ended elsewhere", {200, 300}, {400, 600}, {{300, 400}, {400, 600}}, 0, 0},
        {"dragged off and back", {200, 300}, {210, 310}, {{400, 600}, {210, 310}}, 1, 0},
        {"began beside the item", {260, 300}, {200, 300}, {{200, 300}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activations = 0;
        behind.began = 0;
        tap(c.down, c.up, c.moves);
        EXPECT_EQ(activations, c.activations);
        EXPECT_EQ(behind.began, c.behindBegan);
        EXPECT_FALSE(play->isSelected());
    }
}

TEST_F(MenuTest, ShowsTheSelectedImageWhilePressedAndTheDisabledOneWhenDisabled) {
    dispatcher()->beginTouch(1, {200, 300});
    EXPECT_TRUE(play->isSelected());
    EXPECT_EQ(menu->selectedItem(), play);
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    EXPECT_TRUE(play->getSelectedImage()->isVisible());
    dispatcher()->moveTouch(1, {500, 500});
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(play->getNormalImage()->isVisible());
    dispatcher()->cancelTouch(1);
    EXPECT_EQ(activations, 0);

    play->setEnabled(false);
    EXPECT_TRUE(play->getDisabledImage()->isVisible());
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    tap({200, 300}, {200, 300});
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(behind.began, 1); // a disabled item does not claim the touch
}

TEST_F(MenuTest, TakesPartOnlyWhileVisibleAndEnabled) {
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    } cases[] = {
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"parent hidden", [&] { scene->setVisible(false); }, [&] { scene->setVisible(true); }},
        {"item hidden", [&] { play->setVisible(false); }, [&] { play->setVisible(true); }},
        {"menu off stage",
         [&] {
             menu->retain();
             menu->removeFromParentAndCleanup(false);
         },
         [&] {
             scene->addChild(menu);
             menu->release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activations = behind.began = 0;
        c.change();
        tap({200, 300}, {200, 300});
        EXPECT_EQ(activations, 0);
        EXPECT_EQ(behind.began, 1);
        c.undo();
        tap({200, 300}, {200, 300});
        EXPECT_EQ(activations, 1);
        EXPECT_EQ(behind.began, 1);
    }
}

TEST_F(MenuTest, TopItemWinsAndPriorityCanChange) {
    int second = 0;
    MenuItemSprite* over =
        MenuItemSprite::create(image(40, 40), nullptr, nullptr, [&](MenuItem*) { ++second; });
    over->setPosition(200, 300);
    menu->addChild(over, 1);
    tap({200, 300}, {200, 300});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(activations, 0);
    tap({240, 300}, {240, 300}); // outside the small item, inside the big one
    EXPECT_EQ(activations, 1);

    // Behind the other handler now: it is asked first and swallows the touch.
    menu->setTouchPriority(-100);
    tap({240, 300}, {240, 300});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(behind.began, 1);
    EXPECT_EQ(Menu::create()->getTouchPriority(), Menu::DEFAULT_PRIORITY);
}

struct Host : Layer {
    int clicks = 0;
    Ref* sender = nullptr;
    void onPlay(Ref* s) {
        ++clicks;
        sender = s;
    }
    static Host* create() {
        auto* h = new Host;
        return finishCreate(h, h->init());
    }
};

TEST_F(MenuTest, MemberFunctionTargetsAndCallbacksThatRemoveTheMenu) {
    Host* host = Host::create();
    scene->addChild(host);
    MenuItemSprite* item = MenuItemSprite::create(image(60, 60), nullptr, nullptr, host, &Host::onPlay);
    item->setPosition(500, 500);
    host->addChild(Menu::createWithItems({item}));
    tap({500, 500}, {500, 500});
    EXPECT_EQ(host->clicks, 1);
    EXPECT_EQ(host->sender, item);

    // A callback that tears the whole menu down (as a dialog's close button does) is safe.
    play->setCallback([this](MenuItem*) {
        ++activations;
        menu->removeFromParentAndCleanup(true);
    });
    tap({200, 300}, {200, 300});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tap({200, 300}, {200, 300});
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, RemovingTheSelectedItemDuringATouch) {
    dispatcher()->beginTouch(1, {200, 300});
    ASSERT_EQ(menu->selectedItem(), play);
    menu->removeChild(play, true);
    EXPECT_EQ(menu->selectedItem(), nullptr);
    dispatcher()->endTouch(1, {200, 300});
    step();
    EXPECT_EQ(activations, 0);
}

} // namespace

namespace {

using namespace eng;

// Image items drawn through a frame: the picture under the finger changes while it is pressed.
class MenuItemImageTest : public test::SceneGLTest {
protected:
    std::string picture(const std::string& name, Color4B c) {
        std::string dir = test::outputDir() + "/menu/";
        std::filesystem::create_directories(dir);
        std::vector<uint8_t> px(40 * 20 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4)
            px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        RefPtr<Image> image(Image::create());
        image->initWithRawRGBA(px.data(), 40, 20, true);
        image->saveToFile(dir + name);
        return dir + name;
    }
};

TEST_F(MenuItemImageTest, PressedItemShowsItsSelectedPicture) {
    const std::string normal = picture("button.png", {255, 0, 0, 255});
    const std::string selected = picture("button_selected.png", {0, 255, 0, 255});
    const std::string disabled = picture("button_disabled.png", {90, 90, 90, 255});
    int clicks = 0;
    MenuItemImage* item = MenuItemImage::create(normal, selected, disabled, [&](MenuItem*) { ++clicks; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    item->setPosition(100, 100);
    Menu* menu = Menu::createWithItems({item});
    scene->addChild(menu);
    TouchDispatcher* d = Director::instance().touchDispatcher();

    step();
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{255, 0, 0, 255}));
    d->beginTouch(0, {100, 100});
    step();
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{0, 255, 0, 255}));
    d->endTouch(0, {100, 100});
    step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{255, 0, 0, 255}));
    item->setEnabled(false);
    step();
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{90, 90, 90, 255}));

    // A new normal picture (as a music on/off button swaps its sprite).
    item->setEnabled(true);
    item->setNormalImage(Sprite::create(selected));
    step();
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{0, 255, 0, 255}));
}

TEST_F(MenuItemImageTest, MissingPicturesGiveAnEmptyItem) {
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    MenuItemImage* item = MenuItemImage::create("menu/none.png", "", "");
    setLogSink({});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), Size());
    scene->addChild(Menu::createWithItems({item}));
    step();
}

} // namespace
