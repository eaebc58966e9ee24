// The picker demo drawn headless on the GLES2 path: swipe to the second page, tap a present, and keep
// the frame as picker_demo.png in the test output folder.
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "game/kx/KXTestFixture.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/PickerDemo.h"
#include "support/SceneGLTest.h"

namespace {

class PickerDemoShotTest : public test::SceneGLTest {
protected:
    void SetUp() override {
        test::useTemporaryWritableFolder();
        SceneGLTest::SetUp();
        eng::Clock::setCurrent(&clock);
        KXBase::globalMovingTouchId = -1;
    }
    void TearDown() override {
        SceneGLTest::TearDown();
        eng::Clock::setCurrent(nullptr);
    }
    void wait(int64_t ms) {
        for (; ms > 0; ms -= 16) {
            clock.ms += 16;
            step(1, 0.016f);
        }
    }
    eng::TouchDispatcher& touches() { return *eng::Director::instance().touchDispatcher(); }
    test::MillisecondClock clock;
};

TEST_F(PickerDemoShotTest, SwipeThenTapReportsThePickedPresent) {
    PickerDemo* demo = PickerDemo::create();
    scene->addChild(demo);
    eng::TextureCache::instance().waitForAsyncLoads();
    wait(100);
    KXHScrollLayer* list = demo->getList();
    EXPECT_EQ(list->getPageCount(), 4);

    const float y = demo->thumbnailCentre(0).y;
    touches().beginTouch(1, {500, y});
    for (int i = 1; i <= 6; ++i) {
        clock.ms += 30;
        touches().moveTouch(1, {500.0f - 40 * i, y});
    }
    touches().endTouch(1, {260, y});
    wait(500);
    EXPECT_EQ(list->getCurrentPage(), 1);
    eng::TextureCache::instance().waitForAsyncLoads();
    wait(50);

    const eng::Vec2 present5 = demo->thumbnailCentre(4);
    touches().beginTouch(2, present5);
    touches().endTouch(2, present5);
    wait(100);
    EXPECT_EQ(demo->getLastPicked(), 4);
    EXPECT_EQ(list->getSelectedItem(), 4);

    test::Pixels frame = test::readFrame();
    std::string path = test::savePixels(frame, "picker_demo");
    std::printf("picker demo frame: %s\n", path.c_str());
    // The list is clipped to its window: left of it, where page 0's last present would be, only the
    // backdrop shows, the same as far right of the window at the same height.
    const int row = 1024 - static_cast<int>(y);
    EXPECT_EQ(frame.at(24, row), frame.at(750, row));
    // A present is drawn in the first slot of the window.
    const eng::Color4B inside = frame.at(static_cast<int>(demo->thumbnailCentre(3).x) + 40, row + 40);
    EXPECT_NE(inside, frame.at(750, row));
}

} // namespace
