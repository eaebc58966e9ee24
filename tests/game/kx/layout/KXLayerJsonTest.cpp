// Layout documents: placement, the registry and its changes, the reader's rules, sprite sheets, lists,
// skeleton widgets and bad documents.
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "game/kx/layout/LayoutDocs.h"
#include "kx/KXButton.h"
#include "kx/KXSprite.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using kxtest::document;
using kxtest::loadLayout;
using kxtest::widget;

const std::string PICTURE = R"("fileNameData": {"path": "kx/a.png"})";

class KXLayerJsonTest : public kxtest::LayoutTest {
protected:
    void TearDown() override {
        eng::setLogSink({});
        eng::setLogLevel(savedLevel);
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        kxtest::LayoutTest::TearDown();
    }
    // Collects every log line from now on.
    void captureLog() {
        savedLevel = eng::logLevel();
        eng::setLogLevel(eng::LogLevel::Debug);
        eng::setLogSink([this](eng::LogLevel level, const std::string& category, const std::string& message) {
            log.push_back({level, category + ": " + message});
        });
    }
    bool logged(const std::string& part) const { return countLogged(part) > 0; }
    // Lines containing `part` that a normal build prints (warnings and above).
    int countLogged(const std::string& part) const {
        int n = 0;
        for (const auto& [level, line] : log)
            if (level >= eng::LogLevel::Warning && line.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::pair<eng::LogLevel, std::string>> log;
    eng::LogLevel savedLevel = eng::logLevel();
};

TEST_F(KXLayerJsonTest, ChildrenArePlacedRelativeToTheirParentsAnchor) {
    KXLayerJson* layer = loadLayout(
        "anchor",
        document(widget("Panel", R"("name": "panel", "x": 300, "y": 400, "width": 200, "height": 100)",
                        widget("ImageView", R"("name": "pic", "x": 0, "y": 0, )" + PICTURE) + "," +
                            widget("ImageView", R"("name": "corner", "x": -100, "y": 50, )" + PICTURE))));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), (eng::Size{768, 1024}));
    EXPECT_EQ(layer->getSubNodeByKey("panel")->getPosition(), (eng::Vec2{300, 400}))
        << "the root's anchor is (0, 0)";
    KXSprite* pic = layer->getSubSpriteByKey("pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getPosition(), (eng::Vec2{100, 50}));
    EXPECT_EQ(pic->getSavedPosition(), (eng::Vec2{100, 50}));
    EXPECT_EQ(layer->getSubNodeByKey("corner")->getPosition(), (eng::Vec2{0, 100}));
    EXPECT_EQ(pic->getContentSize(), (eng::Size{100, 50}));
}

TEST_F(KXLayerJsonTest, RegistryIsInReadingOrderWithExactNames) {
    const std::string inner = widget("ImageView", R"("name": "twin", "tag": 2, )" + PICTURE);
    KXLayerJson* layer = loadLayout(
        "order",
        document(
            widget("Panel", R"("name": "a", "width": 10, "height": 10)",
                   widget("Button", R"("name": "b", "normalData": {"path": "kx/a.png"})") + "," + inner) +
            "," + widget("ImageView", R"("name": "twin", "tag": 1, )" + PICTURE) + "," +
            widget("Label", R"("name": "label", "text": "hi")") + "," + widget("ImageView", PICTURE)));
    ASSERT_EQ(layer->getSubNodeCount(), 6);
    const std::vector<std::string> names = {"a", "b", "twin", "twin", "label", ""};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(layer->getSubKeyByIndex(i), names[i]) << i;
    EXPECT_EQ(layer->getSubKeyByIndex(6), nullptr);
    EXPECT_EQ(layer->getSubKeyByIndex(-1), nullptr);
    EXPECT_EQ(layer->getSubNodeByIndex(6), nullptr);
    EXPECT_EQ(layer->getSubNodeByIndex(-1), nullptr);
    EXPECT_EQ(layer->getSubNodeIndexByKey("twin"), 2) << "the first read wins (pre-order)";
    EXPECT_EQ(layer->getSubNodeByKey("twin")->getTag(), 2);
    EXPECT_EQ(layer->getSubNodeByKey("Twin"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(layer->getSubNodeIndexByKey("none"), -1);
    EXPECT_EQ(layer->getSubKeyByNode(layer->getSubNodeByKey("b")), std::string("b"));
    EXPECT_EQ(layer->getSubKeyByNode(layer), nullptr) << "the root is never registered";

    // Typed lookups answer only for their own class.
    EXPECT_NE(layer->getSubLayerByKey("a"), nullptr);
    EXPECT_EQ(layer->getSubSpriteByKey("a"), nullptr);
    EXPECT_NE(layer->getSubButtonByKey("b"), nullptr);
    EXPECT_NE(layer->getSubSpriteByKey("b"), nullptr) << "a button is a sprite";
    EXPECT_EQ(layer->getSubButtonByKey("twin"), nullptr);
    EXPECT_EQ(layer->getSubSkeletonByKey("twin"), nullptr);
    EXPECT_EQ(layer->getSubScrollLayerByKey("a"), nullptr);
    EXPECT_EQ(layer->getSubLabelBMFontByKey("label"), nullptr);
    EXPECT_NE(layer->getSubLabelByKey("label"), nullptr);
    EXPECT_TRUE(layer->getSubButtonByKey("b")->getClickAble());

    layer->removeSubNode("twin", true);
    EXPECT_EQ(layer->getSubNodeCount(), 5);
    EXPECT_EQ(layer->getSubNodeByKey("twin")->getTag(), 1) << "removal took the first one";
    layer->removeSubNode("none", true);
    EXPECT_EQ(layer->getSubNodeCount(), 5);
    eng::Node* own = eng::Node::create();
    layer->addSubNode("own", own);
    EXPECT_EQ(layer->getSubNodeByKey("own"), own);
    EXPECT_EQ(own->getParent(), nullptr) << "the scene graph is not touched";
}

TEST_F(KXLayerJsonTest, ReplaceKeepsPlaceZOrderAndTag) {
    KXLayerJson* layer = loadLayout(
        "replace", document(widget("ImageView", R"("name": "old", "x": 50, "y": 60, "ZOrder": 7, "tag": 9,
                                                   "scaleX": 2, "rotation": 30, )" +
                                                    PICTURE)));
    eng::Node* old = layer->getSubNodeByKey("old");
    eng::RefPtr<eng::Node> keep(old);
    KXSprite* fresh = KXSprite::create("kx/a.png");
    EXPECT_EQ(layer->replaceSubNode("old", fresh, true), 0);
    EXPECT_EQ(layer->getSubNodeByKey("old"), fresh);
    EXPECT_EQ(fresh->getParent(), layer);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(fresh->getZOrder(), 7);
    EXPECT_EQ(fresh->getTag(), 9);
    EXPECT_EQ(fresh->getPosition(), (eng::Vec2{50, 60}));
    EXPECT_EQ(fresh->getScaleX(), 2);
    EXPECT_EQ(fresh->getRotation(), 30);

    KXSprite* other = KXSprite::create("kx/a.png");
    EXPECT_EQ(layer->replaceSubNode("old", other, false), 0);
    EXPECT_EQ(other->getPosition(), (eng::Vec2{0, 0})) << "no transform copied";
    EXPECT_EQ(other->getZOrder(), 7);
    EXPECT_EQ(layer->replaceSubNode("missing", KXSprite::create(), true), -1);
}

TEST_F(KXLayerJsonTest, ReaderRulesKeysBooleansAndNumbers) {
    KXLayerJson* layer = loadLayout(
        "rules",
        document(widget("ImageView", R"("name": "n", "X": 10, "x": 20, "ZOrder": 2.9, "flipX": 1,
                                                 "flipY": true, "VISIBLE": "yes", "opacity": 300, )" +
                                         PICTURE) +
                 "," + widget("ImageView", R"("name": "m", "visible": false, "zorder": -3.7, )" + PICTURE)));
    auto* n = layer->getSubSpriteByKey("n");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getPositionX(), 10) << "keys ignore case, the first occurrence wins";
    EXPECT_EQ(n->getZOrder(), 2) << "integers truncate";
    EXPECT_FALSE(n->isFlipX()) << "only the literal true is true";
    EXPECT_TRUE(n->isFlipY());
    EXPECT_FALSE(n->isVisible()) << "a string is not true";
    EXPECT_EQ(n->getOpacity2(), 300 & 0xFF);
    EXPECT_EQ(layer->getSubNodeByKey("m")->getZOrder(), -3);
    EXPECT_FALSE(layer->getSubNodeByKey("m")->isVisible());
    EXPECT_FALSE(n->getClickEffect()) << "pictures get no click effect";
    EXPECT_TRUE(n->getSwallowsTouches());
}

TEST_F(KXLayerJsonTest, SpriteSheetsOnlyWhenTheCountsAgree) {
    kxtest::writeText("kxlayout/sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>sheet_star.png</key><dict><key>frame</key><string>{{0,0},{40,30}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{40,30}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)");
    kxtest::picture("kxlayout/sheet.png", 64, 64);
    const std::string pic = widget("ImageView", R"("name": "p", "fileNameData": {"path": "sheet_star.png"})");
    KXLayerJson* sheets =
        loadLayout("sheets", document(pic, R"("textures": ["sheet.plist"], "texturesPng": ["sheet.png"])"));
    EXPECT_EQ(sheets->getSubSpriteByKey("p")->getContentSize(), (eng::Size{40, 30}))
        << "a frame of the sheet";
    EXPECT_TRUE(sheets->getSubSpriteByKey("p")->isFromSpriteFrame());

    const std::string file = widget("ImageView", R"("name": "p", )" + PICTURE);
    KXLayerJson* mismatch = loadLayout(
        "mismatch",
        document(file, R"("textures": ["sheet.plist", "sheet.plist"], "texturesPng": ["sheet.png"])"));
    EXPECT_FALSE(mismatch->getSubSpriteByKey("p")->isFromSpriteFrame())
        << "counts differ: pictures are files";
    EXPECT_EQ(mismatch->getSubSpriteByKey("p")->getContentSize(), (eng::Size{100, 50}));
}

TEST_F(KXLayerJsonTest, ListsChooseTheirDirectionAndAlignTheFirstItem) {
    auto item = [](int y) {
        return widget("ImageView", R"("name": "item", "x": 50, "y": )" + std::to_string(y) +
                                       R"(, "width": 100, "height": 40, "ignoreSize": false, )" + PICTURE);
    };
    KXLayerJson* layer = loadLayout(
        "lists",
        document(
            widget(
                "ListView",
                R"("name": "v", "direction": 1, "width": 100, "height": 300, "anchorPointX": 0, "anchorPointY": 0)",
                item(320) + "," + item(250)) +
            "," + widget("ListView", R"("name": "h0", "direction": 0, "width": 100, "height": 300)") + "," +
            widget("ScrollView", R"("name": "h3", "direction": 3, "width": 100, "height": 300)") + "," +
            widget("PageView", R"("name": "page", "width": 100, "height": 300)") + "," +
            widget("ListView", R"("name": "empty", "direction": 1, "width": 100, "height": 300)")));
    ASSERT_NE(layer->getSubScrollLayerByKey("v"), nullptr);
    EXPECT_FALSE(layer->getSubScrollLayerByKey("v")->isHScrollbox());
    EXPECT_FALSE(layer->getSubScrollLayerByKey("v")->getPageMode());
    EXPECT_EQ(layer->getSubNodeIndexByKey("item"), 1);
    const eng::Node* first = layer->getSubNodeByIndex(1);
    const eng::Node* second = layer->getSubNodeByIndex(2);
    EXPECT_EQ(first->getPositionY(), 280) << "lowered by 320 + 20 - 300";
    EXPECT_EQ(second->getPositionY(), 210);
    EXPECT_EQ(layer->getSubScrollLayerByKey("v")->getItemCount(), 2);
    EXPECT_TRUE(dynamic_cast<KXHScrollLayer*>(layer->getSubNodeByKey("h0")));
    EXPECT_TRUE(dynamic_cast<KXHScrollLayer*>(layer->getSubNodeByKey("h3")));
    EXPECT_TRUE(layer->getSubScrollLayerByKey("page")->getPageMode());
    ASSERT_NE(layer->getSubScrollLayerByKey("empty"), nullptr) << "a list filled by code starts empty";
    EXPECT_EQ(layer->getSubScrollLayerByKey("empty")->getItemCount(), 0);
}

TEST_F(KXLayerJsonTest, UnknownClassesAreSkippedWithTheirSubtree) {
    KXLayerJson* layer = loadLayout(
        "unknown",
        document(widget("Slider", R"("name": "s")", widget("ImageView", R"("name": "inside", )" + PICTURE)) +
                 "," + widget("imageview", R"("name": "lower")") + "," +
                 widget("ImageView", R"("name": "after", )" + PICTURE)));
    EXPECT_EQ(layer->getSubNodeCount(), 1);
    EXPECT_NE(layer->getSubSpriteByKey("after"), nullptr);
    EXPECT_EQ(layer->getSubNodeByKey("inside"), nullptr);
    EXPECT_EQ(layer->getSubNodeByKey("lower"), nullptr) << "class names are exact";
}

TEST_F(KXLayerJsonTest, NamesOutsideTheContentAreRefused) {
    // A picture outside every search folder, of a size no content picture has.
    const std::string outside = test::outputDir() + "/kx-outside.png";
    std::vector<uint8_t> px(7 * 3 * 4, 255);
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
    ASSERT_TRUE(image->initWithRawRGBA(px.data(), 7, 3, false) && image->saveToFile(outside));
    captureLog();
    const std::string names[] = {outside, "../kx-outside.png", "kx/../../kx-outside.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        log.clear();
        KXLayerJson* layer = loadLayout(
            "outside", document(widget("ImageView", R"("name": "pic", "fileNameData": {"path": ")" + name +
                                                        R"("}, "x": 0, "y": 0)")));
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->getSubSpriteByKey("pic"), nullptr) << "the node is still built";
        EXPECT_NE(layer->getSubSpriteByKey("pic")->getContentSize(), (eng::Size{7, 3}));
        EXPECT_TRUE(logged(name)) << "the refusal is a warning naming the file";
    }
    std::filesystem::remove(outside);
}

TEST_F(KXLayerJsonTest, BadDocumentsGiveAnEmptyLayerAndSayWhere) {
    captureLog();
    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"truncated", R"({"widgetTree": {"classname": "Panel", "options": {)", "truncated.json: offset"},
        {"array", R"([1, 2])", "not an object"},
        {"empty", "", "empty.json"},
        {"no_tree", R"({"textures": []})", "no widgetTree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        KXLayerJson* layer = loadLayout(c.name, c.text);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getSubNodeCount(), 0);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_EQ(layer->getSubNodeByKey("bg"), nullptr);
        EXPECT_EQ(countLogged(c.says), 1) << "a warning a normal build prints";
        KXLayerJson::create((std::string("kxlayout/") + c.name + ".json").c_str());
        EXPECT_EQ(countLogged(c.says), 1) << "once per file";
    }
    log.clear();
    KXLayerJson* missing = KXLayerJson::create("kxlayout/not_there.json");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getSubNodeCount(), 0);
    EXPECT_TRUE(logged("kxlayout/not_there.json: missing or unreadable"));
    EXPECT_EQ(missing->getJsonFileName(), "kxlayout/not_there.json");
    KXLayerJson* none = KXLayerJson::create(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getSubNodeByKey("x"), nullptr);
}

TEST_F(KXLayerJsonTest, ReadingAgainReplacesChildrenRegistryAndAnimations) {
    const std::string animated = R"("animation": {"actionlist": [{"name": "go", "actionnodelist": [
        {"name": "a", "actionframelist": [{"frameid": 10, "positionx": 300}]}]}]})";
    kxtest::writeText("kxlayout/first.json",
                      document(widget("ImageView", R"("name": "a", )" + PICTURE), animated));
    kxtest::writeText("kxlayout/second.json", document(widget("ImageView", R"("name": "b", )" + PICTURE)));
    KXLayerJson* layer = KXLayerJson::create("kxlayout/first.json");
    eng::RefPtr<eng::Node> a(layer->getSubNodeByKey("a"));
    EXPECT_EQ(layer->getAnimationCount(), 1u);
    ASSERT_TRUE(layer->initFromJsonFile("kxlayout/second.json"));
    EXPECT_EQ(layer->getSubNodeCount(), 1);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_NE(layer->getSubNodeByKey("b"), nullptr);
    EXPECT_EQ(layer->getAnimationCount(), 0u) << "the old document's animations go with it";
    layer->playAnimation("go", true);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

class ClickTarget : public eng::Ref {
public:
    void onClick(eng::Node* node, void*) { clicked.push_back(node); }
    std::vector<eng::Node*> clicked;
};

TEST_F(KXLayerJsonTest, ClickHandlersAttachByName) {
    KXLayerJson* layer = loadLayout(
        "clicks",
        document(widget("Button", R"("name": "b", "x": 200, "y": 200, "normalData": {"path": "kx/a.png"},
                                              "pressedData": {"path": "kx/a.png"})") +
                 "," + widget("Label", R"("name": "text", "text": "x")")));
    ClickTarget target;
    layer->setSubNodeOnClick<ClickTarget>("b", &target, &ClickTarget::onClick, 1, -128, true);
    layer->setSubNodeOnClick<ClickTarget>("text", &target, &ClickTarget::onClick, 1, -128, true);
    layer->setSubNodeOnClick<ClickTarget>("none", &target, &ClickTarget::onClick, 1, -128, true);
    KXButton* b = layer->getSubButtonByKey("b");
    EXPECT_TRUE(b->getClickEffect()) << "effect 1 switches the default effect on";
    EXPECT_EQ(b->getTouchPriority(), -128);
    scene->addChild(layer);
    clock.ms += 1000;
    touches().beginTouch(1, {200, 200});
    touches().endTouch(1, {200, 200});
    EXPECT_EQ(target.clicked, (std::vector<eng::Node*>{b}));
    layer->setSubNodeOnClick<ClickTarget>("b", &target, &ClickTarget::onClick, 0, 5, false);
    EXPECT_FALSE(b->getClickEffect());
    EXPECT_FALSE(b->getSwallowsTouches());
    layer->removeFromParent();
}

// ---- Skeleton widgets ----

std::string spine(const std::string& name, const std::string& custom, const std::string& more = "") {
    std::string escaped;
    for (char c : custom) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return widget("QZSpineView", R"("name": ")" + name + R"(", "customProperty": ")" + escaped + "\"" + more);
}

const std::string HERO = R"({"JsonFile": "kxskel/hero.json", "AtlasFile": "kxskel/hero.atlas")";

TEST_F(KXLayerJsonTest, SkeletonWidgetsTakeSkinAnimationAndTouchSize) {
    scene->addChild(loadLayout(
        "skeleton",
        document(spine("hero", HERO + R"(, "Skin": "party", "Animation": "walk", "AniLoop": true})",
                       R"(, "x": 200, "y": 100, "ignoreSize": false, "width": 80, "height": 60,
                                      "anchorPointX": 0.5, "anchorPointY": 0)"))));
    auto* layer = static_cast<KXLayerJson*>(scene->getChildren().back());
    KXSkeletonAnimation* hero = layer->getSubSkeletonByKey("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPosition(), (eng::Vec2{200, 100}));
    EXPECT_EQ(hero->getPlayingAnimationName(0), "walk");
    EXPECT_TRUE(hero->isAnimationLoop(0));
    ASSERT_NE(hero->skeleton().skin(), nullptr);
    EXPECT_EQ(hero->skeleton().skin()->name(), "party");
    EXPECT_TRUE(hero->isCustomizeTouchRectEnabled());
    EXPECT_EQ(hero->getCustomizeTouchRect(), eng::Rect(-40, 0, 80, 60));
    EXPECT_FALSE(hero->getClickEffect());
    EXPECT_EQ(hero->getSkeletonDataFile(), "kxskel/hero.json");
    run(0.1f);
}

TEST_F(KXLayerJsonTest, BrokenSkeletonWidgetsAreDroppedAndNothingIsCached) {
    const std::string broken[] = {
        widget("QZSpineView", R"("name": "absent")"),
        spine("notjson", "not json"),
        spine("nojson", R"({"AtlasFile": "kxskel/hero.atlas"})"),
        spine("noatlas", R"({"JsonFile": "kxskel/hero.json"})"),
        spine("missing", R"({"JsonFile": "kxskel/none.json", "AtlasFile": "kxskel/hero.atlas"})"),
        spine("missing2", R"({"JsonFile": "kxskel/none.json", "AtlasFile": "kxskel/hero.atlas"})"),
        spine("badatlas", R"({"JsonFile": "kxskel/hero.json", "AtlasFile": "kxskel/none.atlas"})"),
    };
    std::string children;
    for (const std::string& w : broken)
        children += widget("Panel", R"("name": "holder", "width": 10, "height": 10)", w) + ",";
    children += spine("good", HERO + "}");
    KXLayerJson* layer = loadLayout("broken_skeletons", document(children));
    EXPECT_EQ(layer->getSubNodeCount(), 8) << "seven holders and the good skeleton";
    EXPECT_NE(layer->getSubSkeletonByKey("good"), nullptr);
    for (const char* name : {"absent", "notjson", "nojson", "noatlas", "missing", "missing2", "badatlas"})
        EXPECT_EQ(layer->getSubNodeByKey(name), nullptr) << name;
    EXPECT_EQ(KXSkeletonDataCache::getInstance()->size(), 0u);
}

TEST_F(KXLayerJsonTest, SkeletonsOfOneFileShareDataThatOutlivesTheFirst) {
    scene->addChild(loadLayout(
        "shared", document(spine("first", HERO + R"(, "Animation": "walk", "AniLoop": true})") + "," +
                           spine("second", HERO + R"(, "Animation": "idle", "AniLoop": true})",
                                 R"(, "x": 300, "y": 300)"))));
    auto* layer = static_cast<KXLayerJson*>(scene->getChildren().back());
    KXSkeletonAnimation* first = layer->getSubSkeletonByKey("first");
    KXSkeletonAnimation* second = layer->getSubSkeletonByKey("second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->skeletonData(), second->skeletonData()) << "the file is read once";
    ASSERT_NE(first->getSharedData(), nullptr);
    EXPECT_EQ(first->getSharedData(), second->getSharedData());
    layer->removeSubNode("first", true);
    eng::AutoreleasePool::current().drain();
    run(0.2f); // drawn with the shared data after the first node is gone
    EXPECT_EQ(second->getPlayingAnimationName(0), "idle");
}

TEST_F(KXLayerJsonTest, CachedSkeletonDataIsUsedFirst) {
    KXSkeletonData* cached =
        KXSkeletonDataCache::getInstance()->addSkeletonData("kxskel/hero.json", "kxskel/hero.atlas");
    ASSERT_NE(cached, nullptr);
    KXLayerJson* layer = loadLayout("cached", document(spine("hero", HERO + "}")));
    ASSERT_NE(layer->getSubSkeletonByKey("hero"), nullptr);
    EXPECT_EQ(layer->getSubSkeletonByKey("hero")->getSharedData(), cached);
}

// ---- Buttons and labels ----

TEST_F(KXLayerJsonTest, ButtonAndLabelOptions) {
    KXLayerJson* layer = loadLayout(
        "controls",
        document(widget("Button", R"("name": "plain", "normalData": {"path": "kx/a.png"}, "colorG": 10)") +
                 "," + widget("Button", R"("name": "pressed", "normalData": {"path": "kx/a.png"},
                                     "pressedData": {"path": "kx/star.png"}, "disabledData": {}, "text": "Go",
                                     "fontSize": 30)") +
                 "," + widget("Label", R"("name": "label", "text": "Snow", "fontSize": 24, "areaWidth": 200,
                                   "areaHeight": 0, "hAlignment": 2, "colorR": 0)")));
    KXButton* plain = layer->getSubButtonByKey("plain");
    KXButton* pressed = layer->getSubButtonByKey("pressed");
    ASSERT_TRUE(plain && pressed);
    EXPECT_TRUE(plain->getClickEffect()) << "no pressed picture: the default effect stays";
    EXPECT_FALSE(pressed->getClickEffect());
    EXPECT_EQ(plain->getNormalFileName(), "kx/a.png");
    EXPECT_EQ(plain->getColor2(), (eng::Color3B{255, 10, 255}));
    EXPECT_EQ(pressed->getSelectedSpriteSuffix(), "|");
    if (eng::Label* title = pressed->getTitleControl()) {
        EXPECT_EQ(title->getString(), "Go");
        EXPECT_EQ(title->getFontSize(), 30);
    }
    eng::Label* label = layer->getSubLabelByKey("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Snow");
    EXPECT_EQ(label->getDimensions(), (eng::Size{0, 0})) << "both area sizes are needed";
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(label->getColor(), (eng::Color3B{0, 255, 255}));
}

} // namespace
