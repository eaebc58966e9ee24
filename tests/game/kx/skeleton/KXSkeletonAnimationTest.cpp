// The skeleton node: creation and sharing, playback reports, safe track and name queries, geometry,
// touch registration and hit tests, fades.
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "game/kx/LayoutTestFixture.h"
#include "kx/skeleton/KXSkeletonDataCache.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The poses, times and event values expected below come from these two files, so a change to
// either means working out the numbers in the tests again.
constexpr const char* HERO_JSON_FILE = "kxskel/hero.json";
constexpr const char* HERO_ATLAS_FILE = "kxskel/hero.atlas";

// Collects the node's callbacks.
class Listener : public eng::Ref {
public:
    void onCompleted(eng::Node*, int track) { completed.push_back(track); }
    // Packs the whole event into one string so that a test can compare lists. The float is cut to
    // three characters: 0.5 becomes 0.500000 and then 0.5, giving "step 0.5 3 left 0". Values of
    // ten or more would lose their decimals.
    void onEvent(eng::Node*, const std::string& name, float f, int i, const std::string& s, int track) {
        events.push_back(name + " " + std::to_string(f).substr(0, 3) + " " + std::to_string(i) + " " + s +
                         " " + std::to_string(track));
    }
    void onClick(eng::Node*, void*) { ++clicks; }
    std::vector<int> completed;
    std::vector<std::string> events;
    int clicks = 0;
};

// The listener is a member of the fixture, so it outlives the test body and can still be called by
// nodes that remain in the scene until TearDown.
class KXSkeletonAnimationTest : public kxtest::LayoutTest {
protected:
    KXSkeletonAnimation* hero() {
        // Every call reads the files anew and gives a node with its own skeleton data. The result
        // is not retained here, so a test that drains the autorelease pool has to hold its nodes
        // itself. A failure is only recorded, because a fatal assertion cannot be used in a
        // function that returns a value.
        KXSkeletonAnimation* node = KXSkeletonAnimation::createWithFile(HERO_JSON_FILE, HERO_ATLAS_FILE, 1);
        EXPECT_NE(node, nullptr);
        return node;
    }
    void TearDown() override {
        // The cache outlives a single test, so entries left in it would change the size checks of
        // the next one.
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        kxtest::LayoutTest::TearDown();
    }
    Listener listener;
};

TEST_F(KXSkeletonAnimationTest, CreationFromFilesAndFromSharedData) {
    KXSkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isOwnsSkeletonData());
    EXPECT_EQ(node->getSkeletonDataFile(), HERO_JSON_FILE);
    EXPECT_EQ(node->getAtlasFile(), HERO_ATLAS_FILE);
    EXPECT_EQ(node->getUserTag(), -1);
    EXPECT_FALSE(node->isTouchDelegateRegistered());

    // A missing skeleton, a missing atlas and a null holder each give null rather than a partly
    // built node. The cast gives the null pointer a definite type for the overload taking a shared
    // holder.
    EXPECT_EQ(KXSkeletonAnimation::createWithFile("kxskel/none.json", HERO_ATLAS_FILE, 1), nullptr);
    EXPECT_EQ(KXSkeletonAnimation::createWithFile(HERO_JSON_FILE, "kxskel/none.atlas", 1), nullptr);
    EXPECT_EQ(KXSkeletonAnimation::createWithData(static_cast<KXSkeletonData*>(nullptr)), nullptr);

    // The borrower uses the same data without owning it, so the original node must keep that data
    // alive for as long as the borrower is in use.
    KXSkeletonAnimation* borrower = node->cloneWithSkeletonData(false, false);
    ASSERT_NE(borrower, nullptr);
    EXPECT_FALSE(borrower->isOwnsSkeletonData());
    EXPECT_EQ(borrower->skeletonData(), node->skeletonData());
    EXPECT_EQ(borrower->getSkeletonDataFile(), HERO_JSON_FILE);

    // These values differ from a new node's, so the copy can only have them if clone carries them
    // over.
    node->setColor2({10, 20, 30});
    node->setOpacity(99);
    node->setPosition(5, 6);
    KXSkeletonAnimation* copy = node->clone(true, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getColor2(), (eng::Color3B{10, 20, 30}));
    EXPECT_EQ(copy->getOpacity(), 99);
    EXPECT_EQ(copy->getPosition(), (eng::Vec2{5, 6}));
    EXPECT_TRUE(copy->isOwnsSkeletonData()) << "without a holder the copy reads the two files again";
}

TEST_F(KXSkeletonAnimationTest, ABrokenSkeletonIsOneWarningNamingTheFile) {
    // The text breaks off inside the bones array, so the file can be found but not parsed.
    kxtest::writeText("kxskel/broken.json", R"({"bones": [)");
    std::vector<std::string> warnings;
    eng::setLogSink([&](eng::LogLevel level, const std::string&, const std::string& message) {
        if (level >= eng::LogLevel::Warning) warnings.push_back(message);
    });
    // Each attempt has to fail, not just the first, while only the first is logged.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KXSkeletonAnimation::createWithFile("kxskel/broken.json", HERO_ATLAS_FILE, 1), nullptr);
    // The sink writes to the local vector, so it is removed before that goes out of scope.
    eng::setLogSink({});
    ASSERT_EQ(warnings.size(), 1u) << "once per file";
    EXPECT_NE(warnings[0].find("kxskel/broken.json: malformed JSON"), std::string::npos) << warnings[0];
}

TEST_F(KXSkeletonAnimationTest, CachedDataIsSharedAndFreedOnlyWhenUnused) {
    KXSkeletonDataCache* cache = KXSkeletonDataCache::getInstance();
    EXPECT_EQ(cache->addSkeletonData("kxskel/none.json", HERO_ATLAS_FILE), nullptr);
    EXPECT_EQ(cache->size(), 0u) << "a file that cannot be read caches nothing";

    KXSkeletonData* data = cache->addSkeletonData(HERO_JSON_FILE, HERO_ATLAS_FILE);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(cache->addSkeletonData(HERO_JSON_FILE, HERO_ATLAS_FILE), data);
    EXPECT_EQ(cache->getSkeletonData(HERO_JSON_FILE), data);
    // This overload takes ready-made data and returns false when the name is taken. The existing
    // entry, whose data is passed here, stays as it was.
    EXPECT_FALSE(cache->addSkeletonData(HERO_JSON_FILE, data->skeletonData(), data->atlas()))
        << "a cached name keeps the first data";

    {
        eng::RefPtr<KXSkeletonAnimation> a(KXSkeletonAnimation::createWithData(data));
        eng::RefPtr<KXSkeletonAnimation> b(KXSkeletonAnimation::createWithData(data));
        // After this drain the two RefPtrs are what keeps the nodes alive, so the later reset
        // really destroys the first one.
        eng::AutoreleasePool::current().drain();
        EXPECT_EQ(a->skeletonData(), b->skeletonData()) << "one copy of the data";
        EXPECT_FALSE(a->isOwnsSkeletonData());
        KXSkeletonAnimation* copy = a->clone(false, false);
        EXPECT_EQ(copy->getSharedData(), data) << "a copy of a shared node shares the holder";
        // The copy is held by the pool alone. Draining it leaves two users of the data; otherwise
        // the copy would still count as one and blur the checks that follow.
        eng::AutoreleasePool::current().drain();
        cache->removeUnusedSkeletonData();
        EXPECT_EQ(cache->getSkeletonData(HERO_JSON_FILE), data) << "still used by two nodes";
        a.reset();
        cache->removeUnusedSkeletonData();
        EXPECT_EQ(cache->getSkeletonData(HERO_JSON_FILE), data) << "still used by one node";
    }
    // The second node went with the block, so only the cache still holds the data, and the purge
    // may now drop it.
    cache->removeUnusedSkeletonData();
    EXPECT_EQ(cache->getSkeletonData(HERO_JSON_FILE), nullptr);
    EXPECT_EQ(cache->size(), 0u);
}

TEST_F(KXSkeletonAnimationTest, LoopingAnimationReportsEveryPassAndItsEvents) {
    KXSkeletonAnimation* node = hero();
    node->setOnSkeletonCompleted<Listener>(&listener, &Listener::onCompleted);
    node->setOnSkeletonEventsTrigger<Listener>(&listener, &Listener::onEvent);
    scene->addChild(node);
    node->playAnimation("walk", true, 0);
    // Passes end at 1 s and 2 s, which makes two completions. The third is 0.25 s in and has
    // neither finished nor fired its event, so there are two events as well.
    run(2.25f);
    EXPECT_EQ(listener.completed, (std::vector<int>{0, 0})) << "once per one-second pass";
    EXPECT_EQ(listener.events, (std::vector<std::string>{"step 0.5 3 left 0", "step 0.5 3 left 0"}));
    EXPECT_TRUE(node->isAnimationLoop(0));
    EXPECT_EQ(node->getPlayingAnimationName(0), "walk");
}

TEST_F(KXSkeletonAnimationTest, FinishedAnimationKeepsItsNameOnlyAsTheLastStarted) {
    KXSkeletonAnimation* node = hero();
    node->setOnSkeletonCompleted<Listener>(&listener, &Listener::onCompleted);
    scene->addChild(node);
    // Track 1 is used while track 0 stays empty, so the callback has to report the real track
    // number and not just the first one.
    node->playAnimation("idle", false, 1);
    run(0.1f);
    EXPECT_EQ(node->getPlayingAnimationName(1), "idle");
    EXPECT_FALSE(node->isSkeletonAniCompleted(1));
    // After 0.7 s in all the animation is over. From here the two queries differ: the playing name
    // is empty, while getAnimationName still gives the last one started.
    run(0.6f);
    EXPECT_TRUE(node->isSkeletonAniCompleted(1));
    EXPECT_EQ(node->getPlayingAnimationName(1), "");
    EXPECT_EQ(node->getAnimationName(1), "idle");
    EXPECT_EQ(listener.completed, (std::vector<int>{1}));

    // An unknown name must change nothing. A valid one queued behind the finished animation then
    // starts within the next frames and replaces the remembered name.
    node->playAnimation("no such animation", false, 1);
    EXPECT_EQ(node->getAnimationName(1), "idle");
    node->addAnimation("wave", false, 1, 0);
    run(0.1f);
    EXPECT_EQ(node->getAnimationName(1), "wave");
}

TEST_F(KXSkeletonAnimationTest, TrackAndNameQueriesOutsideTheSkeletonAnswerSafely) {
    KXSkeletonAnimation* node = hero();
    node->setPosition(40, 50);
    node->playAnimation("walk", false, 0);
    node->playAnimation("idle", true, 1);
    // Covers the first track past those in use, two further out and a negative one. Each must be
    // answered as an idle track, without reading outside the track list.
    for (int track : {2, 5, 1000, -1}) {
        SCOPED_TRACE(track);
        EXPECT_FALSE(node->isAnimationLoop(track));
        EXPECT_TRUE(node->isSkeletonAniCompleted(track));
        EXPECT_EQ(node->getPlayingAnimationName(track), "");
        EXPECT_EQ(node->getAnimationName(track), "");
        node->stopAnimation(track);
    }
    // Stopping the unused tracks above must not have disturbed the loop on track 1.
    EXPECT_TRUE(node->isAnimationLoop(1));
    // An unknown slot or bone falls back to the node's own position, so a caller placing something
    // there still gets a usable point.
    EXPECT_EQ(node->getSlotWorldPosition("nope"), (eng::Vec2{40, 50}));
    EXPECT_EQ(node->getBoneWorldPosition("nope"), (eng::Vec2{40, 50}));
    EXPECT_EQ(node->getSlotAnchorPoint("nope"), (eng::Vec2{0, 0}));
    EXPECT_EQ(node->getSlotAnchorPoint("empty"), (eng::Vec2{0, 0})) << "a slot showing nothing";
    // The lookup fails before any output is needed, so null pointers for all four are fine here.
    EXPECT_FALSE(node->getSlotInfo("nope", nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(node->getAnimation("nope"), nullptr);
    EXPECT_NE(node->getAnimation("walk"), nullptr);

    node->stopAnimation(0);
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
    node->clearAllAnimation();
    EXPECT_FALSE(node->isAnimationLoop(1));
}

TEST_F(KXSkeletonAnimationTest, SlotAndBoneGeometry) {
    KXSkeletonAnimation* node = hero();
    node->setPosition(300, 10);
    node->setScale(3); // not applied to the answers
    // The bone is 100 above the node: 10 + 100 = 110. Had the scale been applied, the answer would
    // be 310.
    EXPECT_EQ(node->getBoneWorldPosition("body"), (eng::Vec2{300, 110}));
    EXPECT_EQ(node->getSlotWorldPosition("face"), node->getBoneWorldPosition("head"));

    EXPECT_EQ(node->getSlotAnchorPoint("dress"), (eng::Vec2{0.5f, 0.5f})) << "a region at (0, 0)";
    // The face region sits at (10, 20) turned 30 degrees: the bone origin, seen from the picture.
    const eng::Vec2 face = node->getSlotAnchorPoint("face");
    // From the picture's centre the bone is at (-10, -20). Turned back by 30 degrees that is
    // (-18.660, -12.321); divided by the size of 60 and moved by 0.5 to count from the corner, it
    // gives (0.18899, 0.29466).
    EXPECT_NEAR(face.x, 0.18899f, 1e-4);
    EXPECT_NEAR(face.y, 0.29466f, 1e-4);

    eng::Vec2 anchor, position;
    eng::Size size;
    float rotation = 0;
    ASSERT_TRUE(node->getSlotInfo("face", &anchor, &position, &size, &rotation));
    EXPECT_EQ(anchor, face);
    EXPECT_EQ(size, (eng::Size{60, 60}));
    // The bone's 5 degrees are reported, not the 30 by which the region is turned on it.
    EXPECT_EQ(rotation, 5) << "the bone's local rotation";
}

TEST_F(KXSkeletonAnimationTest, MixListSetsEveryOrderedPair) {
    KXSkeletonAnimation* node = hero();
    const char* names[] = {"walk", "idle", "wave"};
    node->setAnimationMix(names, 3, 0.2f);
    const spine::AnimationStateData& mixes = node->animationStateData();
    int pairs = 0;
    for (const char* a : names)
        for (const char* b : names)
            if (mixes.getMix(node->getAnimation(a), node->getAnimation(b)) == 0.2f) ++pairs;
    // Three names make nine combinations, three of them a name with itself. The other six must
    // carry the mix time, in both directions. Comparing floats exactly works because the value is
    // stored and read back without arithmetic.
    EXPECT_EQ(pairs, 6);
    EXPECT_EQ(mixes.getMix(node->getAnimation("walk"), node->getAnimation("walk")), 0);
}

TEST_F(KXSkeletonAnimationTest, RegistersForTouchesOnlyWhenItTakesThem) {
    KXSkeletonAnimation* still = hero();
    still->setPosition(200, 100);
    still->setSwallowsTouches(true);
    scene->addChild(still);
    EXPECT_FALSE(still->isTouchDelegateRegistered());
    // Swallowing touches is not enough to register; it only matters for a node that takes them.
    // The cast asks for the delegate base, the type under which the registry knows a node.
    EXPECT_FALSE(touches().isRegistered(static_cast<eng::TargetedTouchDelegate*>(still)));

    KXSkeletonAnimation* clickable = hero();
    clickable->setPosition(500, 100);
    clickable->setOnClick<Listener>(&listener, &Listener::onClick);
    scene->addChild(clickable);
    EXPECT_TRUE(touches().isRegistered(static_cast<eng::TargetedTouchDelegate*>(clickable)));
    // Lets the skeleton take its pose before the hit tests, which depend on where its pictures
    // are.
    run(0.05f);

    // The pose box: the dress spans (-60..60, 0..200) around the node, the face sits above.
    touches().beginTouch(1, {500, 150});
    touches().endTouch(1, {500, 150});
    EXPECT_EQ(listener.clicks, 1);
    // The node is at x = 500, so 580 is 80 to the right of it and beyond the 60 that the dress
    // reaches.
    touches().beginTouch(2, {580, 150});
    touches().endTouch(2, {580, 150});
    EXPECT_EQ(listener.clicks, 1) << "outside the pose";

    // With this anchor the touch area is centred on x and starts at the node's y: 350 to 650 by
    // 100 to 140. The point (640, 120) lies inside. The point (500, 200) would hit the dress but
    // is 60 above the area.
    clickable->setAnchorPoint({0.5f, 0});
    clickable->setTouchAbleSize({300, 40});
    touches().beginTouch(3, {640, 120});
    touches().endTouch(3, {640, 120});
    EXPECT_EQ(listener.clicks, 2) << "inside the touch size, outside the pose";
    touches().beginTouch(4, {500, 200});
    touches().endTouch(4, {500, 200});
    EXPECT_EQ(listener.clicks, 2) << "the touch size replaces the pose box";

    clickable->removeFromParent();
    EXPECT_FALSE(touches().isRegistered(static_cast<eng::TargetedTouchDelegate*>(clickable)));
}

TEST_F(KXSkeletonAnimationTest, FadesWaitTheirDelayAndHideOrShow) {
    KXSkeletonAnimation* node = hero();
    scene->addChild(node);
    // Delay and fade add up to 0.3 s. The first check, at 0.05 s, falls into the wait and still
    // finds full opacity; the second, at 0.45 s, comes after the end and finds the node hidden.
    node->runActionFadeOut(0.2f, 0.1f, true, 0, false);
    run(0.05f);
    EXPECT_EQ(node->getOpacity(), 255);
    run(0.4f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());
    // Starts from the hidden, fully transparent node left by the fade-out, so the fade-in has to
    // restore visibility as well as opacity.
    node->runActionFadeIn(0.2f, 0, true, 0, true);
    run(0.3f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    node->runActionFadeTo(0.1f, 128, 0, true);
    run(0.2f);
    EXPECT_EQ(node->getOpacity(), 128);
}

} // namespace
