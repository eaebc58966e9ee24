#include "engine/text/FontFace.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/FontResolver.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TestPaths.h"

namespace {

using namespace eng;

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

TEST(FontResolver, NamesResolveToInstalledFaces) {
    // Arial is not installed; its metric-compatible stand-in is.
    EXPECT_EQ(fileName(resolveFontFile("Arial")), "LiberationSans-Regular.ttf");
    EXPECT_EQ(fileName(resolveFontFile("Liberation Serif")), "LiberationSerif-Regular.ttf");
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    EXPECT_EQ(resolveFontFile(dejavu), dejavu); // a path is used as it is
}

TEST(FontResolver, FontFilesAreFoundInTheContentSearchPaths) {
    const std::string dir = test::outputDir() + "/font-search/";
    std::filesystem::create_directories(dir + "fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
                               dir + "fonts/Kid.ttf", std::filesystem::copy_options::overwrite_existing);
    auto& files = eng::FileUtils::instance();
    const auto saved = files.searchPaths();
    files.addSearchPath(dir, true);
    EXPECT_EQ(resolveFontFile("fonts/Kid.ttf"), dir + "fonts/Kid.ttf");
    // A family name with a face bundled as fonts/<name>.ttf takes the bundled one.
    EXPECT_EQ(resolveFontFile("Kid"), dir + "fonts/Kid.ttf");
    EXPECT_EQ(fileName(resolveFontFile("Liberation Serif")), "LiberationSerif-Regular.ttf");
    files.setSearchPaths(saved);
    EXPECT_EQ(fileName(resolveFontFile("Kid")), fileName(defaultFontFile()));
}

TEST(FontResolver, UnknownNamesAndMissingFilesFallBackWithALogLine) {
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    std::string unknown = resolveFontFile("No Such Family Frostella");
    std::string missing = resolveFontFile("/nowhere/missing.ttf");
    std::string tricky = resolveFontFile("Sans:weight=200:file=/etc/passwd");
    setLogSink({});
    EXPECT_FALSE(unknown.empty());
    EXPECT_EQ(missing, defaultFontFile());
    EXPECT_NE(tricky, "/etc/passwd");
    EXPECT_GE(lines.size(), 2u);
}

TEST(FontFace, RasterisesGlyphsIntoTheAtlasOnce) {
    auto face = FontFace::get("Arial", 20);
    ASSERT_TRUE(face);
    EXPECT_EQ(FontFace::get("Arial", 20), face); // shared per file and size
    EXPECT_NE(FontFace::get("Arial", 21), face);
    FontMetrics fm = face->fontMetrics();
    EXPECT_GT(fm.lineHeight, 20);
    EXPECT_LT(fm.lineHeight, 26);
    EXPECT_GT(fm.ascender, 14);

    const FontFace::Glyph* h = face->glyph(U'H');
    ASSERT_TRUE(h);
    EXPECT_EQ(h->slot.page, 0);
    EXPECT_GT(h->metrics.width, 8);
    EXPECT_NEAR(h->metrics.top, 14, 1); // cap height of a 20 px Liberation Sans
    unsigned version = face->atlas().pageVersion(0);
    EXPECT_EQ(face->glyph(U'H'), h);
    EXPECT_EQ(face->atlas().pageVersion(0), version);

    // The bitmap landed in the atlas: the stem of the H is solid coverage.
    const uint8_t* page = face->atlas().pageData(0);
    int size = face->atlas().pageSize(), solid = 0;
    for (int y = 0; y < int(h->metrics.height); ++y)
        for (int x = 0; x < int(h->metrics.width); ++x)
            solid += page[(h->slot.y + y) * size + h->slot.x + x] == 255;
    EXPECT_GT(solid, 20);

    const FontFace::Glyph* space = face->glyph(U' ');
    ASSERT_TRUE(space);
    EXPECT_EQ(space->slot.page, -1);
    EXPECT_GT(space->metrics.advance, 0);
    EXPECT_FALSE(face->glyph(U'\x01'));
}

TEST(FontFace, WrappedParagraphFitsItsBox) {
    auto face = FontFace::get("Arial", 20);
    ASSERT_TRUE(face);
    auto text = decodeUtf8("The snowman wears a red scarf and a tall black hat");
    TextLayoutResult r = layoutText(text, *face, {{150, 0}, TextHAlignment::Center, TextVAlignment::Top});
    EXPECT_GE(r.lines.size(), 3u);
    EXPECT_EQ(r.size.width, 150);
    EXPECT_EQ(r.size.height, face->fontMetrics().lineHeight * r.lines.size());
    for (const auto& g : r.glyphs) {
        EXPECT_GE(g.rect.getMinX(), -2);
        EXPECT_LE(g.rect.getMaxX(), 152);
    }
}

TEST(FontFace, ABrokenFontFileGivesTheDefaultFace) {
    std::string path = test::outputDir() + "/broken-font.ttf";
    std::ofstream(path) << "not a font at all";
    auto face = FontFace::get(path, 18);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->file(), defaultFontFile());
    EXPECT_TRUE(face->glyph(U'A'));
}

} // namespace

namespace {

TEST(GlyphAtlas, PacksBitmapsWithoutOverlapAndRefusesWhenFull) {
    eng::GlyphAtlas atlas(32, 2);
    std::vector<uint8_t> bitmap(10 * 6);
    for (std::size_t i = 0; i < bitmap.size(); ++i)
        bitmap[i] = uint8_t(i + 1);
    std::vector<eng::GlyphAtlas::Slot> slots;
    eng::GlyphAtlas::Slot s;
    while (atlas.add(10, 6, bitmap.data(), 10, s))
        slots.push_back(s);
    // Cells of 11 x 7 after a one-texel border: 2 per row, 4 rows, 2 pages.
    EXPECT_EQ(slots.size(), 16u);
    EXPECT_EQ(atlas.pageCount(), 2);
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t k = i + 1; k < slots.size(); ++k)
            if (slots[i].page == slots[k].page) {
                EXPECT_TRUE(std::abs(slots[i].x - slots[k].x) >= 11 ||
                            std::abs(slots[i].y - slots[k].y) >= 7);
            }
    // The bitmap is where the slot says, row by row.
    const auto& last = slots.back();
    const uint8_t* page = atlas.pageData(last.page);
    EXPECT_EQ(page[last.y * 32 + last.x], 1);
    EXPECT_EQ(page[(last.y + 5) * 32 + last.x + 9], 60);
    EXPECT_FALSE(atlas.add(40, 2, bitmap.data(), 40, s)); // wider than a page
    EXPECT_FALSE(atlas.add(0, 2, bitmap.data(), 0, s));
}

} // namespace
