// Layout animations: frames to timed segments, loops, tags, the tween table, and animations that
// follow replaced nodes or drop removed ones.
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "game/kx/layout/LayoutDocs.h"
#include "kx/KXSprite.h"
#include "kx/utils/Json.h"

#include <string>

namespace {

using kxtest::document;
using kxtest::loadLayout;
using kxtest::widget;

const std::string PICTURE = R"("fileNameData": {"path": "kx/a.png"})";

// Node "a" inside a 200 x 100 panel at (100, 100) anchored at its centre; frames at 0, 10 and 25.
std::string framesDocument(bool loop, int tagA = 5, int tagB = 6) {
    const std::string nodes =
        widget("Panel", R"("name": "panel", "x": 100, "y": 100, "width": 200, "height": 100)",
               widget("ImageView", R"("name": "a", )" + PICTURE));
    const std::string frames = R"([{"frameid": 0, "positionx": 0, "positiony": 0},
        {"frameid": 10, "positionx": 50, "positiony": 0, "opacity": 128, "rotation": 90},
        {"frameid": 25, "positionx": 50, "positiony": 30, "scalex": 2, "scaley": 3}])";
    return document(nodes, R"("animation": {"actionlist": [
        {"name": "move", "loop": )" +
                               std::string(loop ? "true" : "false") +
                               R"(, "unittime": 0.1, "actionnodelist": [
            {"name": "a", "ActionTag": )" +
                               std::to_string(tagA) + R"(, "actionframelist": )" + frames + R"(}]},
        {"name": "spin", "actionnodelist": [{"name": "a", "ActionTag": )" +
                               std::to_string(tagB) +
                               R"(, "actionframelist": [{"frameid": 5, "rotation": 45}]}]},
        {"name": "ghost", "actionnodelist": [{"name": "nobody", "actionframelist": [{"frameid": 5}]},
                                             {"name": "a"}, {"name": "a", "actionframelist": []}]},
        {"actionnodelist": [{"name": "a", "actionframelist": [{"frameid": 5}]}]}]})");
}

class KXJsonAnimationTest : public kxtest::LayoutTest {
protected:
    KXLayerJson* show(const std::string& name, const std::string& text) {
        KXLayerJson* layer = loadLayout(name, text);
        scene->addChild(layer);
        return layer;
    }
};

TEST_F(KXJsonAnimationTest, FramesBecomeSegmentsFromTheCurrentState) {
    KXLayerJson* layer = show("frames", framesDocument(false));
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("move"), 2.5f);
    EXPECT_FALSE(layer->isAnimationLoop("move"));
    KXSprite* a = layer->getSubSpriteByKey("a");
    a->setPosition(0, 0);
    layer->playAnimation("move", true);
    step(1, 0.001f);
    EXPECT_EQ(a->getPosition(), (eng::Vec2{100, 50})) << "frame 0 places the node at once, from the anchor";
    step(1, 0.5f);
    EXPECT_NEAR(a->getPositionX(), 125, 0.1f) << "half of the 1 s segment to frame 10";
    EXPECT_NEAR(a->getRotation(), 45, 0.1f);
    step(1, 0.5f);
    EXPECT_NEAR(a->getPositionX(), 150, 0.01f);
    EXPECT_EQ(a->getOpacity(), 128);
    step(1, 0.75f);
    EXPECT_NEAR(a->getPositionY(), 65, 0.1f) << "half of the 1.5 s segment to frame 25";
    EXPECT_TRUE(layer->isAnimationPlaying("move"));
    step(1, 0.8f);
    EXPECT_FALSE(layer->isAnimationPlaying("move"));
    EXPECT_EQ(a->getPosition(), (eng::Vec2{150, 80}));
    EXPECT_EQ(a->getScaleX(), 2);
    EXPECT_EQ(a->getScaleY(), 3);
    EXPECT_EQ(a->getOpacity(), 255);
}

TEST_F(KXJsonAnimationTest, LoopsReportOnePassAndKeepPlaying) {
    KXLayerJson* layer = show("loop", framesDocument(true));
    EXPECT_TRUE(layer->isAnimationLoop("move"));
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("move"), 2.5f);
    layer->playAnimation("move", true);
    step(6, 1.0f);
    EXPECT_TRUE(layer->isAnimationPlaying("move"));
    layer->stopAnimation("move");
    EXPECT_FALSE(layer->isAnimationPlaying("move"));
}

TEST_F(KXJsonAnimationTest, EntriesWithoutNameNodesOrFramesAreSkipped) {
    KXLayerJson* layer = show("skips", framesDocument(false));
    EXPECT_EQ(layer->getAnimationCount(), 3u) << "the entry without a name is skipped";
    ASSERT_NE(layer->getJsonAnimation("ghost"), nullptr) << "kept although it animates nothing";
    EXPECT_EQ(layer->getJsonAnimation("ghost")->nodeCount(), 0u);
    layer->playAnimation("ghost", true);
    EXPECT_FALSE(layer->isAnimationPlaying("ghost"));

    for (const char* unknown : {"nope", static_cast<const char*>(nullptr)}) {
        layer->playAnimation(unknown, true);
        layer->stopAnimation(unknown);
        EXPECT_FALSE(layer->isAnimationPlaying(unknown));
        EXPECT_FALSE(layer->isAnimationLoop(unknown));
        EXPECT_EQ(layer->getAnimationDuration(unknown), 0);
    }
}

TEST_F(KXJsonAnimationTest, StopAllFalseKeepsOtherActionsAndSharedTagsStopEachOther) {
    KXLayerJson* layer = show("tags", framesDocument(false));
    KXSprite* a = layer->getSubSpriteByKey("a");
    eng::Action* other = eng::RotateBy::create(10, 360);
    other->setTag(77);
    a->runAction(other);
    layer->playAnimation("move", false);
    layer->playAnimation("spin", false);
    EXPECT_NE(a->getActionByTag(77), nullptr) << "stopAll false leaves the node's other actions";
    EXPECT_TRUE(layer->isAnimationPlaying("move"));
    EXPECT_TRUE(layer->isAnimationPlaying("spin"));
    layer->playAnimation("move", false);
    EXPECT_EQ(a->numberOfRunningActions(), 3u) << "replaying restarts only its own action";
    layer->playAnimation("spin", true);
    EXPECT_EQ(a->getActionByTag(77), nullptr) << "stopAll stops everything on the node";
    EXPECT_FALSE(layer->isAnimationPlaying("move"));

    KXLayerJson* shared = show("shared_tag", framesDocument(false, 5, 5));
    shared->playAnimation("move", false);
    shared->playAnimation("spin", false);
    EXPECT_TRUE(shared->isAnimationPlaying("move")) << "asked by tag, both answer for the one action";
    EXPECT_EQ(shared->getSubSpriteByKey("a")->numberOfRunningActions(), 1u) << "the second stopped the first";
    shared->stopAllAnimation();
    EXPECT_FALSE(shared->isAnimationPlaying("spin"));
    shared->playAllAnimation(true);
    EXPECT_EQ(shared->getSubSpriteByKey("a")->numberOfRunningActions(), 1u);
}

TEST_F(KXJsonAnimationTest, AnimationsFollowReplacedNodesAndDropRemovedOnes) {
    KXLayerJson* layer = show("retarget", framesDocument(false));
    eng::RefPtr<eng::Node> old(layer->getSubNodeByKey("a"));
    KXSprite* fresh = KXSprite::create("kx/a.png");
    layer->replaceSubNode("a", fresh, true);
    eng::AutoreleasePool::current().drain();
    layer->playAnimation("move", true);
    step(1, 0.001f); // the first frame starts the action
    step(1, 1.0f);
    EXPECT_NEAR(fresh->getPositionX(), 150, 0.01f) << "the new node animates";
    EXPECT_EQ(old->numberOfRunningActions(), 0u);

    layer->removeSubNode("a", true);
    eng::AutoreleasePool::current().drain();
    layer->playAnimation("move", true);
    layer->playAnimation("spin", false);
    EXPECT_FALSE(layer->isAnimationPlaying("move"));
    EXPECT_EQ(layer->getJsonAnimation("move")->nodeCount(), 0u);
    step(2, 0.1f);
}

TEST_F(KXJsonAnimationTest, TweenTable) {
    auto spawn = [] { return eng::MoveBy::create(1, {10, 0}); };
    struct Row {
        int tween;
        eng::Easing easing; // Linear: no easing wrapper
    };
    const Row rows[] = {
        {0, eng::Easing::Linear},      {1, eng::Easing::SineIn},     {3, eng::Easing::SineInOut},
        {6, eng::Easing::QuadInOut},   {9, eng::Easing::CubicInOut}, {12, eng::Easing::QuartInOut},
        {15, eng::Easing::QuintInOut}, {18, eng::Easing::ExpoInOut}, {21, eng::Easing::CircleInOut},
        {22, eng::Easing::ElasticIn},  {23, eng::Easing::BackOut},   {24, eng::Easing::BackInOut},
        {25, eng::Easing::BounceIn},   {26, eng::Easing::BounceOut}, {27, eng::Easing::BounceInOut},
        {28, eng::Easing::Linear},     {30, eng::Easing::Linear},    {-2, eng::Easing::Linear}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tween);
        eng::ActionInterval* inner = spawn();
        eng::ActionInterval* eased = KXJsonAnimation::applyTween(inner, row.tween, nullptr);
        if (row.easing == eng::Easing::Linear) {
            EXPECT_EQ(eased, inner);
        } else {
            auto* ease = dynamic_cast<eng::EaseAction*>(eased);
            ASSERT_NE(ease, nullptr);
            EXPECT_EQ(ease->getEasing(), row.easing);
        }
    }
    qz::Json* eight = qz::Json_create("[9, 9, 0.1, 0.2, 0.3, 0.4, 9, 9]");
    qz::Json* six = qz::Json_create("[0, 0, 0.1, 0.2, 0.3, 0.4]");
    auto* bezier = dynamic_cast<eng::EaseAction*>(KXJsonAnimation::applyTween(spawn(), -1, eight));
    ASSERT_NE(bezier, nullptr);
    EXPECT_EQ(bezier->getEasing(), eng::Easing::Bezier);
    EXPECT_EQ(bezier->getParams().bezier, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    eng::ActionInterval* plain = spawn();
    EXPECT_EQ(KXJsonAnimation::applyTween(plain, -1, six), plain) << "six numbers: no easing";
    EXPECT_EQ(KXJsonAnimation::applyTween(plain, -1, nullptr), plain);
    qz::Json_dispose(eight);
    qz::Json_dispose(six);
}

TEST_F(KXJsonAnimationTest, FramesOutOfOrderStartAtOnce) {
    KXLayerJson* layer = show("backwards", document(widget("ImageView", R"("name": "a", )" + PICTURE),
                                                    R"("animation": {"actionlist": [
            {"name": "back", "actionnodelist": [{"name": "a", "actionframelist": [
                {"frameid": 20, "positionx": 100}, {"frameid": 10, "positionx": 200}]}]}]})"));
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("back"), 2.0f);
    layer->playAnimation("back", true);
    step(1, 0.001f);
    step(1, 2.0f);
    step(1, 0.001f);
    EXPECT_EQ(layer->getSubNodeByKey("a")->getPositionX(), 200);
}

} // namespace
