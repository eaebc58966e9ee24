#include "engine/text/BMFontConfiguration.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/GeometryPrinters.h"

namespace {

using namespace eng;

const char* const GOOD =
    R"(info face="Snow Sans" size=32 bold=0 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=36 base=28 scaleW=128 scaleH=64 pages=1 packed=0
page id=0 file="snow sans.png"
chars count=3
char id=32   x=0   y=0   width=0   height=0   xoffset=0  yoffset=0  xadvance=9   page=0  chnl=15
char id=65   x=2   y=2   width=20  height=24  xoffset=1  yoffset=4  xadvance=21  page=0  chnl=15
char id=86   x=24  y=2   width=20  height=24  xoffset=0  yoffset=4  xadvance=20  page=0  chnl=15
kernings count=1
kerning first=65  second=86  amount=-3
)";

TEST(BMFontConfiguration, ReadsLinesCharsKerningAndPages) {
    auto font = BMFontConfiguration::parse(GOOD, "fonts/snow.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "Snow Sans");
    EXPECT_EQ(font->lineHeight(), 36);
    EXPECT_EQ(font->base(), 28);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    EXPECT_EQ(font->pageFiles()[0], "fonts/snow sans.png"); // quoted names keep their spaces
    EXPECT_EQ(font->characterCount(), 3u);
    const BMFontChar* a = font->character(U'A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(font->kerning(U'A', U'V'), -3);
    EXPECT_EQ(font->kerning(U'V', U'A'), 0);

    GlyphMetrics m;
    ASSERT_TRUE(font->glyphMetrics(U'A', m));
    EXPECT_EQ(m.top, 24); // base 28 minus yoffset 4
    EXPECT_FALSE(font->glyphMetrics(U'Z', m));

    // The shared layout places bitmap glyphs: A at the pen + xoffset, V kerned.
    auto r = layoutText(U"AV", *font, {});
    EXPECT_EQ(r.size, Size(38, 36));
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[0].rect, Rect(1, 8, 20, 24));
    EXPECT_EQ(r.glyphs[1].rect.origin.x, 18);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(BMFontConfiguration, RefusesFilesItCannotUse) {
    const std::string good = GOOD;
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary noise", std::string("\x00\xff\x13\x37garbage\x00", 13)},
        {"no common line", replaced(good, "common", "commun")},
        {"zero line height", replaced(good, "lineHeight=36", "lineHeight=0")},
        {"huge page", replaced(good, "scaleW=128", "scaleW=100000")},
        {"page count out of range", replaced(good, "pages=1", "pages=999")},
        {"page id outside the count", replaced(good, "page id=0", "page id=1")},
        {"page missing its file", replaced(good, "file=\"snow sans.png\"", "")},
        {"second page never named", replaced(good, "pages=1", "pages=2")},
        {"page name that is only a folder", replaced(good, "\"snow sans.png\"", "pictures/..")},
        {"empty page name", replaced(good, "\"snow sans.png\"", "\"\"")},
        {"truncated before any char", good.substr(0, good.find("chars"))},
        {"number with junk", replaced(good, "lineHeight=36", "lineHeight=36px")},
    };
    std::vector<std::string> logged;
    setLogSink([&](LogLevel, const std::string&, const std::string& m) { logged.push_back(m); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        EXPECT_FALSE(BMFontConfiguration::parse(c.text, "f.fnt"));
        EXPECT_FALSE(logged.empty());
    }
    setLogSink({});
}

TEST(BMFontConfiguration, PageNamesStayInsideTheFontsFolder) {
    const std::string good = GOOD;
    struct Case {
        const char* written;
        const char* page;
    } cases[] = {
        {"/Users/artist/export/snow.png", "fonts/snow.png"}, // an exporter's absolute path
        {"../../secret.png", "fonts/secret.png"},
        {"C:\\fonts\\snow.png", "fonts/snow.png"},
        {"pages/snow.png", "fonts/pages/snow.png"}, // a sub-folder is fine
    };
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        auto font =
            BMFontConfiguration::parse(replaced(good, "\"snow sans.png\"", c.written), "fonts/snow.fnt");
        ASSERT_TRUE(font);
        EXPECT_EQ(font->pageFiles()[0], c.page);
    }
    setLogSink({});
}

TEST(BMFontConfiguration, SkipsImpossibleCharLinesAndKeepsTheRest) {
    std::string text =
        std::string(GOOD) +
        "char id=66 x=120 y=0 width=20 height=10 xoffset=0 yoffset=0 xadvance=5 page=0\n" // off page
        "char id=67 x=0 y=0 width=-4 height=10 xoffset=0 yoffset=0 xadvance=5 page=0\n"   // negative
        "char id=68 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=3\n"     // no page 3
        "char id=99999999 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n"      // not a code point
        "char id=69 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=99999\n"        // absurd advance
        "kerning first=65 second=\n"
        "char id=70 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n" // fine, page 0
        "char id=71 x=1 y=1 width=4\n";                                        // truncated
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    auto font = BMFontConfiguration::parse(text, "f.fnt");
    setLogSink({});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->characterCount(), 4u);
    EXPECT_TRUE(font->character(U'F'));
    for (char32_t c : {U'B', U'C', U'D', U'E', U'G'})
        EXPECT_FALSE(font->character(c));
}

TEST(BMFontConfiguration, EveryTruncationIsHandled) {
    const std::string good = GOOD;
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    for (std::size_t n = 0; n <= good.size(); ++n) {
        auto font = BMFontConfiguration::parse(good.substr(0, n), "f.fnt");
        if (font) {
            for (const auto& p : font->pageFiles())
                EXPECT_FALSE(p.empty());
            EXPECT_GT(font->characterCount(), 0u);
        }
    }
    setLogSink({});
}

TEST(BMFontConfiguration, LoadRefusesMissingFiles) {
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    EXPECT_FALSE(BMFontConfiguration::load("/nowhere/none.fnt"));
    setLogSink({});
}

} // namespace
