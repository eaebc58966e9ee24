#include "engine/platform/FileUtils.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Two search folders (an overlay in front of the base) in a fresh temporary folder, and a log sink.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/frostella-fileutils-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        base = root + "/base/";
        overlay = root + "/overlay/";
        fs::create_directories(base + "spa");
        fs::create_directories(overlay + "spa");
        write(base + "spa/bg.png", "base-bg");
        write(base + "spa/only-base.txt", "base");
        write(overlay + "spa/bg.png", "overlay-bg");
        write(root + "/outside.txt", "secret");
        saved = utils().searchPaths();
        utils().setSearchPaths({base});
        utils().addSearchPath(overlay, true);
        eng::setLogSink(
            [this](eng::LogLevel, const std::string&, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override {
        eng::setLogSink({});
        utils().setSearchPaths(saved);
        utils().setWritablePath("");
        fs::remove_all(root);
    }
    static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static eng::FileUtils& utils() { return eng::FileUtils::instance(); }

    std::string root, base, overlay;
    std::vector<std::string> saved, logged;
};

TEST_F(FileUtilsTest, OverlayIsSearchedBeforeTheBase) {
    EXPECT_EQ(utils().fullPathForFilename("spa/bg.png"), overlay + "spa/bg.png");
    EXPECT_EQ(utils().getString("spa/bg.png"), "overlay-bg");
    EXPECT_EQ(utils().getString("spa/only-base.txt"), "base");
    EXPECT_EQ(utils().fullPathForFilename("spa/missing.png"), "");
    EXPECT_FALSE(utils().getData("spa/missing.png"));
    EXPECT_EQ(utils().listContentDirectory("spa"), (std::vector<std::string>{"bg.png", "only-base.txt"}));
}

TEST_F(FileUtilsTest, PathsThatWouldEscapeTheirRootAreRefused) {
    struct Case {
        std::string name;
        bool viaFullPathCall; // fullPathForFilename accepts existing full paths
        bool viaContentCall;  // fullPathForContent never does
    };
    const Case cases[] = {
        {"spa/bg.png", true, true},
        {"./spa/bg.png", true, true},
        {"../outside.txt", false, false},
        {"spa/../../outside.txt", false, false},
        {"spa/..", false, false},
        {"", false, false},
        {root + "/outside.txt", true, false},
        {root + "/base/../outside.txt", false, false},
        {std::string("spa/bg.png\0x", 12), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!utils().fullPathForFilename(c.name).empty(), c.viaFullPathCall);
        EXPECT_EQ(!utils().fullPathForContent(c.name).empty(), c.viaContentCall);
        EXPECT_EQ(utils().getData(c.name).has_value(), c.viaFullPathCall);
    }
    EXPECT_FALSE(logged.empty()); // refusals say so
}

TEST_F(FileUtilsTest, RelativeFileIsFoundNextToItsDocumentFirst) {
    fs::create_directories(base + "particles/spa");
    fs::create_directories(overlay + "particles");
    write(base + "particles/snow.plist", "<plist/>");
    write(base + "particles/spa/bg.png", "next-to-plist");
    write(base + "particles/flake.png", "base-flake");
    write(overlay + "particles/flake.png", "overlay-flake");
    write(root + "/elsewhere.png", "host");
    const std::string plist = utils().fullPathForFilename("particles/snow.plist");
    ASSERT_EQ(plist, base + "particles/snow.plist");
    struct Case {
        std::string name, document, expected;
    };
    const Case cases[] = {
        {"spa/bg.png", plist, base + "particles/spa/bg.png"},
        {"flake.png", plist, overlay + "particles/flake.png"},    // the overlay replaces a neighbour too
        {"spa/only-base.txt", plist, base + "spa/only-base.txt"}, // falls back to the search paths
        {"elsewhere.png", root + "/doc.plist", root + "/elsewhere.png"}, // a document outside the roots
        {"../outside.txt", plist, ""},
        {root + "/outside.txt", plist, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utils().fullPathFromRelativeFile(c.name, c.document), c.expected);
    }
}

TEST_F(FileUtilsTest, WritablePathHonoursTheOverrideAndIsCreated) {
    utils().setWritablePath(root + "/save/deep");
    EXPECT_EQ(utils().writablePath(), root + "/save/deep/");
    EXPECT_TRUE(fs::is_directory(root + "/save/deep"));
    utils().setWritablePath("");
    EXPECT_NE(utils().writablePath(), root + "/save/deep/");
    EXPECT_EQ(utils().writablePath().back(), '/');
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = root + "/state.bin";
    write(path, "old");
    ASSERT_TRUE(eng::FileUtils::writeFileAtomically(path, "new!", 4));
    EXPECT_EQ(utils().getString(path), "new!");
    EXPECT_EQ(eng::FileUtils::listDirectory(root),
              (std::vector<std::string>{"base", "outside.txt", "overlay", "state.bin"}));
    EXPECT_FALSE(eng::FileUtils::writeFileAtomically(root + "/no/such/folder/x", "x", 1));
}

} // namespace
