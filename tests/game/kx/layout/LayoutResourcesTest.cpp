// Every layout document and skeleton of the generated resource folder builds without a warning, and a
// layout with a skeleton and an animation draws headless (kept as layout_skeleton_shot.png).
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/kx/layout/LayoutDocs.h"
#include "kx/KXSprite.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/utils/Json.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Resource-relative names of the files under the resource folder whose JSON holds `key` at the top.
std::vector<std::string> resourceJson(const char* key) {
    std::vector<std::string> names;
    const fs::path root = test::resourceDir();
    if (!fs::is_directory(root)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        qz::Json* doc = qz::Json_create(text.str().c_str());
        if (doc && qz::Json_getItem(doc, key))
            names.push_back(fs::relative(entry.path(), root).generic_string());
        qz::Json_dispose(doc);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Widgets below the root that the loader builds (classes it knows), counted in the document.
int countWidgets(const qz::Json* widget) {
    int n = 0;
    const qz::Json* children = qz::Json_getItem(widget, "children");
    for (const qz::Json* c = children ? children->child : nullptr; c; c = c->next)
        if (KXLayerJson::getJsonNodeType(c) != JsonNodeType_None) n += 1 + countWidgets(c);
    return n;
}

class LayoutResourcesTest : public kxtest::LayoutTest {
protected:
    void SetUp() override {
        kxtest::LayoutTest::SetUp();
        if (!fs::is_directory(test::resourceDir())) GTEST_SKIP() << "no generated resources";
        eng::FileUtils::instance().addSearchPath(test::resourceDir());
        eng::setLogSink([this](eng::LogLevel level, const std::string& category, const std::string& message) {
            if (level >= eng::LogLevel::Warning) warnings.push_back(category + ": " + message);
        });
    }
    void TearDown() override {
        eng::setLogSink({});
        kxtest::LayoutTest::TearDown();
    }
    std::vector<std::string> warnings;
};

TEST_F(LayoutResourcesTest, EveryLayoutDocumentBuildsWithoutAWarning) {
    const std::vector<std::string> documents = resourceJson("widgetTree");
    for (const char* expected :
         {"Json/welcome_android.json", "Json/welcome_android_googleplay.json", "Json/infoDialog.json"})
        EXPECT_NE(std::find(documents.begin(), documents.end(), expected), documents.end()) << expected;
    for (const std::string& name : documents) {
        SCOPED_TRACE(name);
        warnings.clear();
        KXLayerJson* layer = KXLayerJson::create(name.c_str());
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        step(2);
        std::optional<std::string> text = eng::FileUtils::instance().getString(name);
        ASSERT_TRUE(text);
        qz::Json* doc = qz::Json_create(text->c_str());
        EXPECT_EQ(layer->getSubNodeCount(), countWidgets(qz::Json_getItem(doc, "widgetTree")));
        const qz::Json* actions = qz::Json_getItem(qz::Json_getItem(doc, "animation"), "actionlist");
        EXPECT_EQ(layer->getAnimationCount(), static_cast<std::size_t>(qz::Json_getSize(actions)));
        qz::Json_dispose(doc);
        layer->playAllAnimation(true);
        step(3);
        EXPECT_EQ(warnings, std::vector<std::string>{});
        layer->removeFromParent();
    }
    KXLayerJson* welcome = KXLayerJson::create("Json/welcome_android.json");
    EXPECT_NE(welcome->getSubSpriteByKey("bg"), nullptr);
    EXPECT_NE(welcome->getSubSpriteByKey("title"), nullptr);
}

TEST_F(LayoutResourcesTest, EveryShippedSkeletonBuildsAsAWidget) {
    const std::vector<std::string> skeletons = resourceJson("skeleton");
    EXPECT_NE(std::find(skeletons.begin(), skeletons.end(), "games/skeleton/Lucy/Lucy.json"),
              skeletons.end());
    std::string children;
    for (std::size_t i = 0; i < skeletons.size(); ++i) {
        const std::string atlas = skeletons[i].substr(0, skeletons[i].size() - 5) + ".atlas";
        const std::string custom =
            "{\\\"JsonFile\\\": \\\"" + skeletons[i] + "\\\", \\\"AtlasFile\\\": \\\"" + atlas + "\\\"}";
        if (i) children += ",";
        children += kxtest::widget("QZSpineView", R"("name": "s)" + std::to_string(i) +
                                                      R"(", "customProperty": ")" + custom + "\"");
    }
    KXLayerJson* layer = kxtest::loadLayout("shipped_skeletons", kxtest::document(children));
    scene->addChild(layer);
    step(2);
    EXPECT_EQ(layer->getSubNodeCount(), static_cast<int>(skeletons.size()));
    for (int i = 0; i < layer->getSubNodeCount(); ++i)
        EXPECT_NE(layer->getSubSkeletonByKey(("s" + std::to_string(i)).c_str()), nullptr) << skeletons[i];
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(LayoutResourcesTest, SkeletonAndAnimationDrawHeadless) {
    const std::string custom =
        R"({\"JsonFile\": \"games/skeleton/Lucy/Lucy.json\", \"AtlasFile\": \"games/skeleton/Lucy/Lucy.atlas\", )"
        R"(\"Skin\": \"Lucy\", \"Animation\": \"aniWave\", \"AniLoop\": true})";
    const std::string children =
        kxtest::widget("ImageView", R"("name": "bg", "x": 384, "y": 512, "ZOrder": -1,
                                     "fileNameData": {"path": "kx/snow.png"})") +
        "," +
        kxtest::widget("QZSpineView",
                       R"("name": "lucy", "x": 384, "y": 120, "customProperty": ")" + custom + "\"") +
        "," +
        kxtest::widget("ImageView",
                       R"("name": "star", "x": 100, "y": 960, "fileNameData": {"path": "kx/star.png"})");
    const std::string animation = R"("animation": {"actionlist": [{"name": "starFall", "unittime": 0.1,
        "actionnodelist": [{"name": "star", "ActionTag": 3, "actionframelist": [
            {"frameid": 0, "positionx": 100, "positiony": 960},
            {"frameid": 20, "positionx": 680, "positiony": 960, "rotation": 180, "tweenType": 6}]}]}]})";
    KXLayerJson* layer = kxtest::loadLayout("skeleton_shot", kxtest::document(children, animation));
    scene->addChild(layer);
    KXSkeletonAnimation* lucy = layer->getSubSkeletonByKey("lucy");
    ASSERT_NE(lucy, nullptr);
    layer->playAnimation("starFall", true);
    step(1, 0.001f);
    for (int i = 0; i < 60; ++i)
        step(1, 1.0f / 60);
    EXPECT_TRUE(layer->isAnimationPlaying("starFall"));
    const eng::Vec2 star = layer->getSubNodeByKey("star")->getPosition();
    EXPECT_GT(star.x, 300);
    EXPECT_LT(star.x, 680);

    test::Pixels frame = test::readFrame();
    std::printf("layout with a skeleton: %s\n", test::savePixels(frame, "layout_skeleton_shot").c_str());
    const eng::Color4B snow{200, 225, 250, 255};
    EXPECT_EQ(frame.at(20, 20), snow) << "the backdrop fills the frame";
    EXPECT_NE(frame.at(static_cast<int>(star.x), 1023 - static_cast<int>(star.y)), snow) << "the star";
    const eng::Rect box = lucy->getContentRectInWorld();
    ASSERT_GT(box.size.height, 100) << "the heroine's pose";
    int skeletonPixels = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); y += 4)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); x += 4)
            if (x >= 0 && x < 768 && y >= 0 && y < 1024 && frame.at(x, 1023 - y) != snow) ++skeletonPixels;
    EXPECT_GT(skeletonPixels, 500) << "the skeleton is drawn over the backdrop";
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

} // namespace
