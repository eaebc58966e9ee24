// The snapshot layer: framing a capture, the flash that keeps the buttons dead, buttons hidden for good,
// the album JPEG, and the parents' gate before a picture leaves by e-mail or sharing.
#include "qz/QZSnapshotLayer.h"

#include "engine/image/Image.h"
#include "engine/scene/Layer.h"
#include "game/ShellFixture.h"
#include "kx/KXSpritePList.h"
#include "support/GLTestContext.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using shelltest::centreOf;
using shelltest::ShellTest;

struct Owner : eng::Ref {
    std::vector<int> pressed;
    void onButton(eng::Node* n, void*) { pressed.push_back(n ? n->getTag() : -1); }
};

class QZSnapshotLayerTest : public ShellTest {
protected:
    void SetUp() override {
        ASSERT_NE(test::glContext(), nullptr);
        ShellTest::SetUp();
        scene->addChild(eng::LayerColor::create({40, 120, 200, 255}), 0);
        snapshot = QZSnapshotLayer::create();
        ASSERT_NE(snapshot, nullptr);
        close = snapshot->addButton("button/back.png", qztag::kCloseSnapshot, 0.8f, 0, 0);
        album = snapshot->addButton("button/done.png", qztag::kAlbum, 0.8f, 0, 0);
        hidden = snapshot->addButton("button/rate.png", qztag::kShare, 0.8f, 0, 0);
        hidden->setVisible(false);
        snapshot->setOnButtonClick<Owner>(&owner, &Owner::onButton);
        scene->addChild(snapshot, QZSnapshotLayer::Z_ORDER);
        step(1);
    }
    Owner owner;
    QZSnapshotLayer* snapshot = nullptr;
    KXSprite *close = nullptr, *album = nullptr, *hidden = nullptr;
};

TEST_F(QZSnapshotLayerTest, AMissingPictureShowsNothing) {
    EXPECT_FALSE(snapshot->snapShow("missing.png", true));
    EXPECT_FALSE(snapshot->show(nullptr, false));
    EXPECT_FALSE(snapshot->isVisible());
    EXPECT_FALSE(close->isEnabled());
}

TEST_F(QZSnapshotLayerTest, TheFlashKeepsTheButtonsDeadAndHiddenButtonsStayHidden) {
    ASSERT_TRUE(snapshot->snapShow(scene, true, false));
    EXPECT_TRUE(snapshot->isVisible());
    tap(centreOf(close));
    EXPECT_TRUE(owner.pressed.empty());
    wait(600);
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(album->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    // The photo sits inside the frame, the buttons below the photo.
    const eng::Rect frame = snapshot->getFrame()->boundingBox();
    const eng::Rect photo = snapshot->getPhoto()->boundingBox();
    EXPECT_TRUE(frame.containsPoint({photo.getMidX(), photo.getMidY()}));
    EXPECT_LT(album->getPositionY(), photo.getMinY());
    tap(centreOf(close));
    EXPECT_EQ(owner.pressed, std::vector<int>{qztag::kCloseSnapshot});
    EXPECT_FALSE(snapshot->isVisible());
}

TEST_F(QZSnapshotLayerTest, HideWithNotifyReportsTheCloseButton) {
    snapshot->snapShow(scene, false, false);
    snapshot->hide(true);
    EXPECT_EQ(owner.pressed, std::vector<int>{qztag::kCloseSnapshot});
}

TEST_F(QZSnapshotLayerTest, TheAlbumGetsARealJpeg) {
    const std::string folder = test::outputDir() + "/snapshot-album-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    answers[5] = folder;
    ASSERT_TRUE(snapshot->snapShow(scene, false, false));
    EXPECT_TRUE(snapshot->handleSharedButton(qztag::kAlbum, scene));
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".jpg");
    eng::RefPtr<eng::Image> image(eng::Image::create());
    ASSERT_TRUE(image->initWithFile(files[0].string()));
    EXPECT_EQ(image->width(), 768);
    EXPECT_EQ(image->height(), 1024);
    const eng::Color4B c = image->pixel(100, 100);
    EXPECT_NEAR(c.b, 200, 8); // the scene's blue, through JPEG
    ASSERT_EQ(count(17), 1);
    EXPECT_EQ(callsWithCode(17)[0].argument, files[0].string());
}

TEST_F(QZSnapshotLayerTest, EmailAndSharingWaitForTheParentsGate) {
    QZForParent::setRequiredTapsForTests(2);
    const std::string temp = test::outputDir() + "/snapshot-tmp-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(temp);
    answers[40] = temp;
    ASSERT_TRUE(snapshot->snapShow(scene, false, false));
    struct Case {
        int tag, code;
    } cases[] = {{qztag::kEmail, 2}, {qztag::kShare, 8}};
    for (const Case& c : cases) {
        calls.clear();
        snapshot->handleSharedButton(c.tag, scene);
        wait(500);
        EXPECT_EQ(count(c.code), 0);
        QZForParent* gate = nullptr;
        for (eng::Node* n : scene->getChildren())
            if ((gate = dynamic_cast<QZForParent*>(n))) break;
        ASSERT_NE(gate, nullptr);
        for (int i = 0; i < 2; ++i) {
            tap(centreOf(gate->picture()->getSubNodeByKey("bird")));
            wait(200);
        }
        wait(2000);
        ASSERT_EQ(count(c.code), 1) << c.tag;
        EXPECT_NE(callsWithCode(c.code)[0].argument.find(temp), std::string::npos);
    }
}

TEST_F(QZSnapshotLayerTest, NothingIsSentWhenThePictureCouldNotBeWritten) {
    answers[40] = ""; // no temporary folder
    ASSERT_TRUE(snapshot->snapShow(scene, false, false));
    EXPECT_FALSE(snapshot->sendSharedPicture(qztag::kEmail));
    EXPECT_EQ(count(2), 0);
}

} // namespace
