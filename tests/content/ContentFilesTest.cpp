// Every file the shell names exists in the generated resource folder, decodes, and has a sensible size.
#include "GeneratedContent.h"

#include "content/names/Numbered.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using content::Json;
using content::names::numbered;
using namespace contenttest;

namespace {

std::string full(const std::string& rel) {
    return generatedRoot() + "/" + rel;
}

struct PicCase {
    std::string path;
    int minW, minH, maxW, maxH;
};

std::vector<PicCase> namedPictures() {
    std::vector<PicCase> v;
    auto add = [&](const std::string& p, int minSide = 16, int maxSide = 256) {
        v.push_back({p, minSide, minSide, maxSide, maxSide});
    };
    add("base/none.png", 1, 8);
    add("base/frameleft.png");
    for (const char* b : {"menu", "menu_opened", "home", "music_on", "music_off", "music_def_on",
                          "music_def_off", "camera", "rate", "street", "moregame", "reset", "done", "next",
                          "back", "task", "arcamera", "info", "parents"})
        add(std::string("button/") + b + ".png", 60, 128); // large touch targets
    for (int i = 1; i <= 4; ++i) {
        add(numbered("button/showFriends/selectButton/", i, ".png"), 60, 128);
        add(numbered("button/showFriends/", i, ".png"), 60, 128);
        add(numbered("button/showFriends/", i, "_opened.png"), 60, 128);
    }
    v.push_back({"snapshotBg.png", 600, 800, 1024, 1400});
    add("snapshotEffect.png", 64, 512);
    add("button/snapshot/close.png", 60, 128);
    for (const char* b : {"photos", "email", "facebook"}) {
        add(std::string("button/snapshot/") + b + ".png", 60, 128);
        add(std::string("button/snapshot/") + b + "_selected.png", 60, 128);
    }
    add("welcome/titleSmall.png", 60, 400);
    add("dotGray.png", 8, 64);
    add("dotWhite.png", 8, 64);
    add("pen/solid_brush.png", 16, 64);
    add("pen/solid_32.png", 16, 64);
    for (const char* p : {"ui/task/hint/button.png", "ui/task/hint/button002.png", "games/game004/button.png",
                          "games/game004/button002.png", "games/game004/button003.png",
                          "ui/task/menu/status_done.png", "ui/task/icon/dialog.png"})
        add(p, 24, 300);
    for (auto [n, k] : {std::pair{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}})
        add(numbered(numbered("ui/task/icon/icon_", n, "_"), k, ".png"), 48, 256);
    for (int d = 0; d <= 9; ++d)
        add("games/gameUI/statusBar/timing/" + std::to_string(d) + ".png", 16, 128);
    for (int n = 2; n <= 4; ++n)
        add(numbered("forParent/", n, ".png"), 32, 256);
    for (int f = 1; f <= 4; ++f)
        add("forParent/bird" + std::to_string(f) + ".png", 32, 256);
    v.push_back({"welcome/loading.png", 768, 1024, 1024, 1400});
    v.push_back({"welcome/loading_small.png", 384, 512, 512, 700});
    v.push_back({"welcome/bg.png", 512, 683, 1024, 1400}); // shown at 1.5 over the design area
    v.push_back({"welcome/bottom.png", 768, 40, 1024, 200});
    return v;
}

TEST(ContentFiles, NamedPicturesDecodeWithSensibleSizes) {
    for (const PicCase& c : namedPictures()) {
        SCOPED_TRACE(c.path);
        std::optional<std::pair<int, int>> size = pngSize(full(c.path));
        ASSERT_TRUE(size) << "missing or not a PNG";
        EXPECT_GE(size->first, c.minW);
        EXPECT_GE(size->second, c.minH);
        EXPECT_LE(size->first, c.maxW);
        EXPECT_LE(size->second, c.maxH);
    }
}

TEST(ContentFiles, PensAreSoftRoundBrushes) {
    for (const char* pen : {"pen/solid_brush.png", "pen/solid_32.png"}) {
        SCOPED_TRACE(pen);
        cairo_surface_t* s = cairo_image_surface_create_from_png(full(pen).c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; }; // little-endian ARGB
        EXPECT_GT(alpha(w / 2, h / 2), 240);                                     // solid centre
        EXPECT_EQ(alpha(0, 0), 0);                                               // clear corners
        int mid = alpha(w / 2 + w / 4 + 1, h / 2);
        EXPECT_GT(mid, 20); // a soft falloff, not a hard disc
        EXPECT_LT(mid, 240);
        cairo_surface_destroy(s);
    }
}

TEST(ContentFiles, TitleBackgroundSurvivesSixteenBitLoading) {
    // The title loads it as a 5-6-5 texture without alpha: opaque, and every colour already a 5-6-5 one.
    cairo_surface_t* s = cairo_image_surface_create_from_png(full("welcome/bg.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s), bad = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            bool ok = (p >> 24) == 0xff && r == ((r & 0xf8) | (r >> 5)) && g == ((g & 0xfc) | (g >> 6)) &&
                      b == ((b & 0xf8) | (b >> 5));
            bad += ok ? 0 : 1;
        }
    EXPECT_EQ(bad, 0);
    cairo_surface_destroy(s);
}

TEST(ContentFiles, ParticleDescriptionsParseAndNameTheirTextures) {
    const std::set<std::string> bursts = {"eyebrow", "game001succeed"};
    for (const char* name : {"loading", "firefly", "flower-hd", "dress", "shower2", "steam", "dryer",
                             "fendiye", "fendi", "eyebrow", "shine", "snow3", "snow2", "game001succeed"}) {
        SCOPED_TRACE(name);
        std::optional<std::string> text = readText(full(std::string("particles/") + name + ".plist"));
        ASSERT_TRUE(text);
        std::optional<Json> plist = parsePlist(*text);
        ASSERT_TRUE(plist && plist->isObject());
        const Json* tex = plist->find("textureFileName");
        ASSERT_TRUE(tex && tex->isString());
        EXPECT_TRUE(pngSize(full("particles/" + tex->string())));
        const Json* duration = plist->find("duration");
        ASSERT_TRUE(duration && duration->isNumber());
        if (bursts.count(name)) {
            EXPECT_GT(duration->number(), 0);
            // Emission runs at maxParticles / lifespan per second: a burst must still emit a handful.
            double emitted = plist->find("maxParticles")->number() * duration->number() /
                             plist->find("particleLifespan")->number();
            EXPECT_GE(emitted, 8);
        } else
            EXPECT_EQ(duration->number(), -1);
        for (const char* key : {"maxParticles", "particleLifespan", "emitterType", "startParticleSize",
                                "blendFuncSource", "blendFuncDestination", "startColorAlpha"})
            EXPECT_TRUE(plist->find(key)) << key;
        EXPECT_GT(plist->find("maxParticles")->number(), 0);
    }
}

TEST(ContentFiles, ParentGatePlistNamesItsSubSpritesAtTheirIndices) {
    std::optional<std::string> text = readText(full("forParent/dialog.plist"));
    ASSERT_TRUE(text);
    std::optional<Json> plist = parsePlist(*text);
    ASSERT_TRUE(plist);
    const Json* root = plist->find("filename");
    ASSERT_TRUE(root);
    EXPECT_TRUE(pngSize(full(root->string())));
    const Json* subs = plist->find("subSprite");
    ASSERT_TRUE(subs && subs->isObject());
    for (auto [key, index] : {std::pair{"btnClose", "1"}, {"bird", "2"}, {"num", "0"}}) {
        SCOPED_TRACE(key);
        const Json* sub = subs->find(key);
        ASSERT_TRUE(sub);
        ASSERT_TRUE(sub->find("index"));
        EXPECT_EQ(sub->find("index")->string(), index);
        ASSERT_TRUE(sub->find("filename"));
        EXPECT_TRUE(pngSize(full(sub->find("filename")->string())));
    }
}

TEST(ContentFiles, FontsAreCopiedWithTheirLicence) {
    std::error_code ec;
    EXPECT_GT(fs::file_size(full("fonts/Arial.ttf"), ec), 10000u);
    std::optional<std::string> licence = readText(full("fonts/LiberationSans-LICENSE.txt"));
    ASSERT_TRUE(licence);
    EXPECT_NE(licence->find("General Public License"), std::string::npos);
}

TEST(ContentFiles, ManifestListsEveryFileWithItsSize) {
    std::optional<std::string> manifest = readText(full("manifest.txt"));
    ASSERT_TRUE(manifest);
    std::set<std::string> listed;
    std::istringstream lines(*manifest);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string path, kind, info;
        std::getline(fields, path, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, info, '\t');
        EXPECT_FALSE(listed.count(path)) << path << " is written twice";
        listed.insert(path);
        if (kind == "png") {
            std::optional<std::pair<int, int>> size = pngSize(full(path));
            ASSERT_TRUE(size) << path;
            EXPECT_EQ(info, std::to_string(size->first) + "x" + std::to_string(size->second)) << path;
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(generatedRoot())) {
        if (!entry.is_regular_file()) continue;
        std::string rel = fs::relative(entry.path(), generatedRoot()).generic_string();
        if (rel == "manifest.txt" || rel.rfind(".fingerprints/", 0) == 0) continue;
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest";
    }
}

} // namespace
