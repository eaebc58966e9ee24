#include "spine/Skeleton.h"
#include "Fixtures.h"
#include "spine/AnimationState.h"
#include "spine/SkeletonJson.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float EPS = 1e-3f;

struct Rig : ::testing::Test {
    void SetUp() override {
        spine::SkeletonJson json(fixtures::atlas());
        data = json.readData(fixtures::SKELETON, "fixture");
        ASSERT_TRUE(data) << json.error();
        skeleton = std::make_unique<spine::Skeleton>(data);
        stateData = std::make_shared<spine::AnimationStateData>(data);
        state = std::make_unique<spine::AnimationState>(stateData);
    }
    // Advances, poses and returns the hand's world position.
    eng::Vec2 step(float dt) {
        state->update(dt);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
        const spine::Bone* hand = skeleton->findBone("hand");
        return {hand->worldX, hand->worldY};
    }
    // Where the hand is when the arm is turned `degrees` (arm at (10, 0), hand 20 along it).
    static eng::Vec2 handAt(float degrees) {
        float r = degrees * eng::PI / 180;
        return {10 + 20 * std::cos(r), 20 * std::sin(r)};
    }

    std::shared_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::Skeleton> skeleton;
    std::shared_ptr<spine::AnimationStateData> stateData;
    std::unique_ptr<spine::AnimationState> state;
};

#define EXPECT_VEC(actual, expected)                                                                         \
    do {                                                                                                     \
        eng::Vec2 a_ = (actual), e_ = (expected);                                                            \
        EXPECT_TRUE(a_.fuzzyEquals(e_, EPS))                                                                 \
            << "(" << a_.x << ", " << a_.y << ") != (" << e_.x << ", " << e_.y << ")";                       \
    } while (0)

TEST_F(Rig, LoadsTheFixture) {
    EXPECT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->skins.size(), 3u);
    ASSERT_TRUE(data->defaultSkin);
    EXPECT_EQ(data->slots[2].blendMode, spine::BlendMode::Additive);
    EXPECT_FLOAT_EQ(data->findAnimation("move")->duration(), 2);
    EXPECT_FALSE(data->findAnimation("nope"));
    // Setup pose: the arm points along x.
    EXPECT_VEC(eng::Vec2(skeleton->findBone("hand")->worldX, skeleton->findBone("hand")->worldY),
               eng::Vec2(30, 0));
}

TEST_F(Rig, SamplesKeysLoopsAndCurves) {
    struct Case {
        const char* animation;
        bool loop;
        float time;
        eng::Vec2 hand;
    } cases[] = {
        {"turn", false, 0, handAt(0)},        // exactly the first key
        {"turn", false, 1, handAt(90)},       // exactly the last key
        {"turn", false, 0.5f, handAt(45)},    // linear
        {"turn", false, 5, handAt(90)},       // holds the last pose
        {"turn", true, 1.25f, handAt(22.5f)}, // wraps around
        {"turn", true, 3.75f, handAt(67.5f)},
        {"ease", false, 0.5f, handAt(11.25f)}, // Bézier: x(s) = s, y(0.5) = 1/8
        {"easeFields", false, 0.5f, handAt(11.25f)},
        {"move", false, 1.99f, eng::Vec2(30, 0)}, // stepped holds the first key
        {"move", false, 2, eng::Vec2(130, 50)},
    };
    for (const Case& c : cases) {
        skeleton->setToSetupPose();
        state->setAnimation(0, c.animation, c.loop);
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        EXPECT_VEC(step(c.time), c.hand);
    }
}

TEST_F(Rig, ScaleAndShearRelativeToSetup) {
    spine::Skeleton& s = *skeleton;
    data->findAnimation("grow")->apply(s, 0.5f, false);
    s.updateWorldTransform();
    const spine::Bone* hand = s.findBone("hand");
    EXPECT_NEAR(hand->scaleX, 2, EPS);
    EXPECT_NEAR(hand->scaleY, 1.5f, EPS);
    EXPECT_NEAR(hand->shearY, 15, EPS);
    // Shear tilts the y axis: b = cos(90° + 15°) · 1.5.
    EXPECT_NEAR(hand->b, std::cos(105 * eng::PI / 180) * 1.5f, EPS);
}

TEST_F(Rig, MixesHalfway) {
    stateData->setMix(data->findAnimation("zero"), data->findAnimation("ninety"), 1);
    state->setAnimation(0, "zero", true);
    step(0.25f);
    state->setAnimation(0, "ninety", true);
    EXPECT_VEC(step(0.5f), handAt(45));
    EXPECT_VEC(step(0.6f), handAt(90)); // the fade is over
    EXPECT_FALSE(state->getCurrent(0)->previous);
}

TEST_F(Rig, MixFadesUnkeyedBonesBackToSetup) {
    ASSERT_TRUE(stateData->setMix("turn", "move", 1));
    EXPECT_FALSE(stateData->setMix("turn", "nope", 1));
    state->setAnimation(0, "turn", false);
    step(1); // arm at 90
    state->setAnimation(0, "move", false);
    EXPECT_VEC(step(0.5f), handAt(45)); // halfway back to the setup rotation; move is still stepped at 0
}

TEST_F(Rig, SkinsAndSetupPose) {
    spine::Slot* hat = skeleton->findSlot("hat");
    ASSERT_TRUE(hat);
    EXPECT_FALSE(hat->attachment); // only named skins have a hat
    EXPECT_FALSE(skeleton->setSkinByName("nope"));
    ASSERT_TRUE(skeleton->setSkinByName("red"));
    ASSERT_TRUE(hat->attachment);
    auto path = [&] { return static_cast<spine::RegionAttachment&>(*hat->attachment).path; };
    EXPECT_EQ(path(), "hat");
    ASSERT_TRUE(skeleton->setSkinByName("blue"));
    EXPECT_EQ(path(), "hatBlue");
    // Default-skin attachments are found through any skin.
    EXPECT_TRUE(skeleton->getAttachment(skeleton->findSlotIndex("body"), "body"));

    EXPECT_TRUE(skeleton->setAttachment("hat", ""));
    EXPECT_FALSE(hat->attachment);
    EXPECT_FALSE(skeleton->setAttachment("hat", "missing"));
    EXPECT_FALSE(skeleton->setAttachment("nope", "hat"));
    hat->color = {0, 0, 0, 0};
    skeleton->findBone("arm")->rotation = 33;
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(path(), "hatBlue");
    EXPECT_FLOAT_EQ(hat->color.r, 1);
    EXPECT_FLOAT_EQ(hat->color.g, 0);
    EXPECT_FLOAT_EQ(skeleton->findBone("arm")->rotation, 33); // bones untouched
    skeleton->setToSetupPose();
    EXPECT_FLOAT_EQ(skeleton->findBone("arm")->rotation, 0);
}

TEST_F(Rig, SlotColourPersistsUnlessKeyed) {
    spine::Slot* hat = skeleton->findSlot("hat");
    hat->color = {0.5f, 0.25f, 1, 1};
    state->setAnimation(0, "turn", true);
    for (int i = 0; i < 10; ++i)
        step(0.1f);
    EXPECT_FLOAT_EQ(hat->color.r, 0.5f);
    EXPECT_FLOAT_EQ(hat->color.g, 0.25f);
    state->setAnimation(0, "colors", false);
    step(0.5f);
    EXPECT_NEAR(hat->color.g, 0.5f, EPS);
    EXPECT_NEAR(hat->color.b, 0.5f, EPS);
    EXPECT_NEAR(hat->color.a, (1 + 128 / 255.0f) / 2, EPS);
}

TEST_F(Rig, AttachmentAndDrawOrderTimelines) {
    spine::Slot* arm = skeleton->findSlot("armSlot");
    state->setAnimation(0, "attach", false);
    step(0.25f);
    EXPECT_FALSE(arm->attachment);
    step(0.25f);
    EXPECT_TRUE(arm->attachment);

    state->setAnimation(0, "order", false);
    step(0.5f);
    auto& order = skeleton->drawOrder();
    EXPECT_EQ(order[0]->data->name, "armSlot");
    EXPECT_EQ(order[1]->data->name, "hat");
    EXPECT_EQ(order[2]->data->name, "body");
    step(0.5f); // the second key restores the setup order
    EXPECT_EQ(order[0]->data->name, "body");
}

TEST_F(Rig, BoundsOfARotatedPose) {
    skeleton->setAttachment("body", "");
    skeleton->findBone("arm")->rotation = 90;
    skeleton->updateWorldTransform();
    eng::Rect box;
    ASSERT_TRUE(skeleton->getBounds(box));
    // The arm quad spans x 0..20, y -5..5 along the arm; turned 90° about (10, 0).
    EXPECT_NEAR(box.origin.x, 5, EPS);
    EXPECT_NEAR(box.origin.y, 0, EPS);
    EXPECT_NEAR(box.size.width, 10, EPS);
    EXPECT_NEAR(box.size.height, 20, EPS);
    skeleton->setAttachment("armSlot", "");
    EXPECT_FALSE(skeleton->getBounds(box));
}

// Listener events as text, for compact comparisons.
struct Recorder {
    std::vector<std::string> lines;
    spine::AnimationStateListener fn() {
        return [this](spine::TrackEntry& e, spine::EventType type, const spine::Event* ev, int loops) {
            std::string s = e.animation->name() + " ";
            switch (type) {
            case spine::EventType::Start:
                s += "start";
                break;
            case spine::EventType::End:
                s += "end";
                break;
            case spine::EventType::Complete:
                s += "complete " + std::to_string(loops);
                break;
            case spine::EventType::Event:
                s += "event " + ev->data->name + " " + std::to_string(ev->intValue) + " " +
                     std::to_string(ev->floatValue).substr(0, 4) + " '" + ev->stringValue + "'";
                break;
            }
            lines.push_back(s);
        };
    }
};

TEST_F(Rig, CompletionOncePerPass) {
    Recorder rec;
    state->setListener(rec.fn());
    state->setAnimation(0, "turn", true);
    for (int i = 0; i < 20; ++i)
        step(0.125f); // 2.5 durations
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"turn start", "turn complete 1", "turn complete 2"}));

    rec.lines.clear();
    state->setAnimation(0, "turn", false);
    for (int i = 0; i < 20; ++i)
        step(0.125f);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"turn end", "turn start", "turn complete 1"}));
    // A finished non-looping entry stays current.
    ASSERT_TRUE(state->getCurrent(0));
    EXPECT_TRUE(state->getCurrent(0)->isComplete());
    EXPECT_EQ(state->getCurrent(0)->animation->name(), "turn");

    rec.lines.clear();
    state->clearTrack(0);
    EXPECT_EQ(rec.lines, std::vector<std::string>{"turn end"});
    EXPECT_FALSE(state->getCurrent(0));
    EXPECT_FALSE(state->getCurrent(7));
}

TEST_F(Rig, SetAnimationInsideTheCompleteListener) {
    std::vector<std::string> seen;
    state->setListener([&](spine::TrackEntry& e, spine::EventType type, const spine::Event*, int) {
        seen.push_back(e.animation->name() + (type == spine::EventType::Start      ? " start"
                                              : type == spine::EventType::End      ? " end"
                                              : type == spine::EventType::Complete ? " complete"
                                                                                   : " event"));
        if (type == spine::EventType::Complete && e.animation->name() == "turn") {
            state->setAnimation(0, "move", true);
            state->clearTrack(3); // clearing an empty track from a listener is harmless too
        }
    });
    state->setAnimation(0, "turn", false);
    step(0.6f);
    step(0.6f);
    EXPECT_EQ(seen, (std::vector<std::string>{"turn start", "turn complete", "turn end", "move start"}));
    ASSERT_TRUE(state->getCurrent(0));
    EXPECT_EQ(state->getCurrent(0)->animation->name(), "move");
    EXPECT_TRUE(state->getCurrent(0)->loop);
    step(0.1f);
    EXPECT_NEAR(state->getCurrent(0)->time, 0.1f, EPS);
}

TEST_F(Rig, EventPayloads) {
    Recorder rec;
    state->setListener(rec.fn());
    state->setAnimation(0, "events", true);
    rec.lines.clear();
    step(0.25f);
    step(0.25f);
    step(0.5f);
    step(0.25f);
    EXPECT_EQ(rec.lines,
              (std::vector<std::string>{"events event bare 0 0.00 ''", "events event step 3 0.50 'left'",
                                        "events event step 7 0.50 'right'", "events complete 1",
                                        "events event bare 0 0.00 ''"}));
}

TEST_F(Rig, QueuedAnimations) {
    Recorder rec;
    state->setListener(rec.fn());
    state->setAnimation(0, "turn", false);
    ASSERT_TRUE(state->addAnimation(0, "move", false, 0));
    EXPECT_FALSE(state->addAnimation(0, "nope", false, 0));
    step(0.75f);
    EXPECT_EQ(state->getCurrent(0)->animation->name(), "turn");
    step(0.5f);
    EXPECT_EQ(state->getCurrent(0)->animation->name(), "move");
    EXPECT_NEAR(state->getCurrent(0)->time, 0.25f, EPS);
    EXPECT_EQ(rec.lines,
              (std::vector<std::string>{"turn start", "turn complete 1", "turn end", "move start"}));

    // With a mix, "delay <= 0" starts the next entry the mix earlier.
    stateData->setMix(data->findAnimation("move"), data->findAnimation("turn"), 0.5f);
    state->addAnimation(0, "turn", false, 0);
    step(1.0f); // move at 1.25 of 2: not yet
    EXPECT_EQ(state->getCurrent(0)->animation->name(), "move");
    step(0.5f); // 1.75 > 2 - 0.5
    EXPECT_EQ(state->getCurrent(0)->animation->name(), "turn");
    EXPECT_TRUE(state->getCurrent(0)->previous);

    // A positive delay counts from the start of the previous entry; tracks grow on demand.
    state->setAnimation(2, "zero", true);
    state->addAnimation(2, "ninety", true, 0.3f);
    EXPECT_EQ(state->trackCount(), 3u);
    step(0.2f);
    EXPECT_EQ(state->getCurrent(2)->animation->name(), "zero");
    step(0.2f);
    EXPECT_EQ(state->getCurrent(2)->animation->name(), "ninety");

    rec.lines.clear();
    state->clearTracks();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"turn end", "ninety end"}));
    EXPECT_FALSE(state->getCurrent(0));
}

TEST_F(Rig, TimeScales) {
    state->timeScale = 2;
    state->setAnimation(0, "turn", false)->timeScale = 0.5f;
    EXPECT_VEC(step(0.5f), handAt(45));
}

TEST_F(Rig, HigherTracksApplyOverLowerOnes) {
    state->setAnimation(0, "turn", false);
    state->setAnimation(1, "move", false);
    EXPECT_VEC(step(2), eng::Vec2(100, 50) + handAt(90));
}

} // namespace

namespace {

TEST_F(Rig, AListenerMayDestroyTheState) {
    int calls = 0;
    state->setListener([&](spine::TrackEntry&, spine::EventType type, const spine::Event*, int) {
        ++calls;
        if (type == spine::EventType::Complete) state.reset(); // e.g. the node owning it was freed
    });
    state->setAnimation(0, "turn", true);
    state->update(2.5f); // two completions pending; the first one frees the state
    EXPECT_FALSE(state);
    EXPECT_EQ(calls, 2); // start, then the first completion
}

} // namespace
