#include "spine/Atlas.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A page loader that records the pages it was asked for and claims a 256 × 128 picture.
struct RecordingLoader {
    std::vector<std::string> paths;
    spine::AtlasTextureLoader fn() {
        return [this](spine::AtlasPage& page) {
            paths.push_back(page.path);
            page.width = 256;
            page.height = 128;
        };
    }
};

TEST(Atlas, ReadsOldDialectWithDecimalsAndCrLf) {
    RecordingLoader loader;
    std::string text = "\r\nhero.png\r\nsize: 256,128\r\nformat: RGBA8888\r\nfilter: Linear,Nearest\r\n"
                       "repeat: xy\r\nhead\r\n  rotate: false\r\n  xy: 2, 4\r\n  size: 20.5, 30\r\n"
                       "  orig: 24, 34\r\n  offset: 1, 2\r\n  index: -1\r\narm\r\n  rotate: true\r\n"
                       "  xy: 100, 0\r\n  size: 10, 40\r\n  orig: 10, 40\r\n  offset: 0, 0\r\n  index: 3\r\n"
                       "\r\nsecond.png\r\nformat: RGBA8888\r\nleg\r\n  xy: 0, 0\r\n  size: 8, 8\r\n";
    auto atlas = spine::Atlas::createFromMemory(text, "chars", loader.fn());
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(loader.paths, (std::vector<std::string>{"chars/hero.png", "chars/second.png"}));
    const auto& page = atlas->pages()[0];
    EXPECT_EQ(page.minFilter, spine::TextureFilter::Linear);
    EXPECT_EQ(page.magFilter, spine::TextureFilter::Nearest);
    EXPECT_EQ(page.uWrap, spine::TextureWrap::Repeat);
    EXPECT_EQ(page.vWrap, spine::TextureWrap::Repeat);

    const spine::AtlasRegion* head = atlas->findRegion("head");
    ASSERT_TRUE(head);
    EXPECT_FLOAT_EQ(head->width, 20.5f);
    EXPECT_FLOAT_EQ(head->originalWidth, 24);
    EXPECT_FLOAT_EQ(head->offsetY, 2);
    EXPECT_FLOAT_EQ(head->u, 2.0f / 256);
    EXPECT_FLOAT_EQ(head->v2, 34.0f / 128);

    const spine::AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_TRUE(arm->rotated());
    EXPECT_EQ(arm->index, 3);
    // Rotated regions occupy height × width in the page.
    EXPECT_FLOAT_EQ(arm->u2, 140.0f / 256);
    EXPECT_FLOAT_EQ(arm->v2, 10.0f / 128);

    const spine::AtlasRegion* leg = atlas->findRegion("leg");
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->page, 1);
    EXPECT_FLOAT_EQ(leg->originalWidth, 8); // orig defaults to size
}

TEST(Atlas, ReadsNewDialect) {
    RecordingLoader loader;
    std::string text = "page1.png\n   size: 640, 480\n   filter: Linear, Linear\n   pma: true\n"
                       "dagger\n   bounds: 372, 100, 26, 108\nbg\n   index: 0\n   rotate: 90\n"
                       "   bounds: 10, 20, 17, 38\n   offsets: 2, 3, 21, 42\n   split: 10, 10, 29, 10\n";
    auto atlas = spine::Atlas::createFromMemory(text, "", loader.fn());
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->pages()[0].premultipliedAlpha);
    EXPECT_EQ(loader.paths, std::vector<std::string>{"page1.png"});
    const spine::AtlasRegion* bg = atlas->findRegion("bg");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->degrees, 90);
    EXPECT_FLOAT_EQ(bg->x, 10);
    EXPECT_FLOAT_EQ(bg->height, 38);
    EXPECT_FLOAT_EQ(bg->offsetX, 2);
    EXPECT_FLOAT_EQ(bg->offsetY, 3);
    EXPECT_FLOAT_EQ(bg->originalHeight, 42);
    EXPECT_TRUE(atlas->findRegion("dagger"));
}

TEST(Atlas, GeneratedOneRegionForm) {
    RecordingLoader loader;
    std::string text = "\nslot_key\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nkxattachment\n"
                       "  rotate: false\n  xy: 0, 0\n  size: 120.000000, 80.500000\n"
                       "  orig: 120.000000, 80.500000\n  offset: 0, 0\n  index: -1\n";
    auto atlas = spine::Atlas::createFromMemory(text, "", loader.fn());
    ASSERT_TRUE(atlas);
    EXPECT_EQ(loader.paths, std::vector<std::string>{"slot_key"});
    const spine::AtlasRegion* r = atlas->findRegion("kxattachment");
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->height, 80.5f);
}

TEST(Atlas, RefusesPagesOutsideTheFolder) {
    for (const char* name : {"/etc/passwd", "../secret.png", "a/../../b.png", "..\\x.png", "C:x.png"}) {
        RecordingLoader loader;
        std::string text =
            std::string("\n") + name + "\nr\n  xy: 0, 0\n  size: 4, 4\n\nok.png\nq\n  xy: 0,0\n  size: 4,4\n";
        auto atlas = spine::Atlas::createFromMemory(text, "dir", loader.fn());
        ASSERT_TRUE(atlas) << name;
        EXPECT_EQ(loader.paths, std::vector<std::string>{"dir/ok.png"}) << name;
        EXPECT_FALSE(atlas->findRegion("r")) << name;
        EXPECT_TRUE(atlas->findRegion("q")) << name;
    }
    EXPECT_TRUE(spine::isContainedRelativePath("a/b..c/d.png"));
}

TEST(Atlas, MalformedInputFailsCleanly) {
    RecordingLoader loader;
    EXPECT_FALSE(spine::Atlas::createFromFile("/nonexistent/x.atlas", loader.fn()));
    EXPECT_FALSE(spine::Atlas::createFromMemory("", "", loader.fn()));
    EXPECT_FALSE(spine::Atlas::createFromMemory("\n\n\r\n", "", loader.fn()));
    // Bad numbers, negative and huge sizes: the region is skipped, the rest loads.
    std::string text =
        "\np.png\nbad\n  xy: a, b\n  size: 4, 4\nneg\n  xy: 0, 0\n  size: -4, 4\n"
        "huge\n  xy: 0, 0\n  size: 1e30, 4\nnan\n  xy: 0,0\n  size: nan, 4\ngood\n  xy: 1, 1\n  size: 2, 2\n";
    auto atlas = spine::Atlas::createFromMemory(text, "", loader.fn());
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->regions().size(), 1u);
    EXPECT_TRUE(atlas->findRegion("good"));
}

TEST(Atlas, ReadsFile) {
    std::string dir = ::testing::TempDir();
    std::string path = dir + "/t.atlas";
    std::ofstream(path) << "\np.png\nsize: 8,8\nr\n  xy: 0, 0\n  size: 4, 4\n";
    RecordingLoader loader;
    auto atlas = spine::Atlas::createFromFile(path, loader.fn());
    ASSERT_TRUE(atlas);
    std::string folder = path.substr(0, path.find_last_of('/'));
    EXPECT_EQ(loader.paths, std::vector<std::string>{folder + "/p.png"});
}

TEST(Atlas, AnOverlayReplacingOnlyTheAtlasFindsThePageInTheBase) {
    namespace fs = std::filesystem;
    const std::string root = ::testing::TempDir() + "/atlas-overlay";
    const std::string base = root + "/base/", overlay = root + "/overlay/";
    fs::create_directories(base + "skel");
    fs::create_directories(overlay + "skel");
    std::ofstream(base + "skel/hero.atlas") << "\nhero.png\nsize: 8,8\nr\n  xy: 0, 0\n  size: 4, 4\n";
    std::ofstream(base + "skel/hero.png") << "the page";
    std::ofstream(overlay + "skel/hero.atlas") << "\nhero.png\nsize: 8,8\nr\n  xy: 0, 0\n  size: 8, 8\n";
    eng::FileUtils& files = eng::FileUtils::instance();
    const std::vector<std::string> saved = files.searchPaths();
    files.setSearchPaths({overlay, base});
    RecordingLoader loader;
    auto atlas = spine::Atlas::createFromFile("skel/hero.atlas", loader.fn());
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->findRegion("r")->width, 8) << "the overlay's atlas";
    ASSERT_EQ(loader.paths.size(), 1u);
    EXPECT_EQ(files.fullPathForFilename(loader.paths[0]), base + "skel/hero.png")
        << "the page is looked up through the search paths: " << loader.paths[0];
    files.setSearchPaths(saved);
    fs::remove_all(root);
}

} // namespace
