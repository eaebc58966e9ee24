#include "kx/utils/KXUtils.h"

#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "game/GameFixture.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Capture : public test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_NE(test::glContext(), nullptr);
        GameFixture::SetUp();
        album = test::outputDir() + "/album-" + std::to_string(::getpid());
        std::filesystem::remove_all(album);
        std::filesystem::create_directories(album);
    }
    // A half red, half transparent layer captured as the last screenshot.
    void captureSomething() {
        auto* layer = eng::LayerColor::create({255, 0, 0, 255}, 384, 1024);
        scene->addChild(layer);
        ASSERT_NE(KXUtils::captureScreen(scene, false), nullptr);
    }
    std::string album;
};

TEST_F(Capture, AZeroWidthRectangleCapturesTheVisibleDesignArea) {
    captureSomething();
    eng::Image* image = KXUtils::getLastScreenShotImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 768);
    EXPECT_EQ(image->height(), 1024);
    EXPECT_EQ(image->pixel(10, 10), (eng::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(image->pixel(700, 10).a, 0);
    EXPECT_EQ(scene->getPosition(), eng::Vec2(0, 0)); // put back
    ASSERT_NE(KXUtils::getLastScreenShotTexture(), nullptr);
    KXUtils::releaseLastScreenShot();
    EXPECT_EQ(KXUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(KXUtils::getLastScreenShotTexture(), nullptr);
}

TEST_F(Capture, TheAlbumSaveTellsTheTruth) {
    struct Case {
        std::optional<std::string> folder;
        bool screenshot;
        bool saved;
    };
    const Case cases[] = {
        {"", true, false},               // the host gave no folder
        {std::nullopt, true, false},     // a null answer
        {"/no/such/album", true, false}, // the write fails
        {"ALBUM", false, false},         // nothing captured
        {"ALBUM", true, true},
    };
    for (const Case& c : cases) {
        calls.clear();
        KXUtils::releaseLastScreenShot();
        if (c.screenshot) captureSomething();
        answers[5] = c.folder && *c.folder == "ALBUM" ? std::optional<std::string>(album) : c.folder;
        bool saved = KXUtils::saveLastScreenShotToSystemAlbum("Frostella", true, true);
        EXPECT_EQ(saved, c.saved) << c.folder.value_or("(null)");
        auto registered = callsWithCode(17);
        auto messages = callsWithCode(7);
        ASSERT_EQ(messages.size(), 1u);
        if (c.saved) {
            ASSERT_EQ(registered.size(), 1u);
            EXPECT_TRUE(registered[0].argument.rfind(album + "/Frostella", 0) == 0) << registered[0].argument;
            EXPECT_TRUE(std::filesystem::exists(registered[0].argument));
            EXPECT_TRUE(messages[0].argument.rfind("Success!", 0) == 0);
        } else {
            EXPECT_TRUE(registered.empty());
            EXPECT_EQ(messages[0].argument.rfind("Success!", 0), std::string::npos);
        }
    }
}

TEST_F(Capture, AnAlbumNameCannotLeaveTheFolder) {
    captureSomething();
    answers[5] = album;
    ASSERT_TRUE(KXUtils::saveLastScreenShotToSystemAlbum("../../evil", true, false));
    std::string path = callsWithCode(17).at(0).argument;
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(album));
}

TEST_F(Capture, SavedPicturesDecodeWithTheirAlpha) {
    captureSomething();
    std::string path = album + "/shot.png";
    ASSERT_TRUE(KXUtils::saveLastScreenShot(path, false, true));
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
    ASSERT_TRUE(image->initWithFile(path));
    EXPECT_EQ(image->pixel(10, 10), (eng::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(image->pixel(700, 10).a, 0);
}

} // namespace
