#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "support/GeometryPrinters.h"

namespace {

using namespace eng;

// Every letter is 10 wide with an 8 × 10 bitmap hanging 2 below the baseline; spaces advance 5.
// 'A' followed by 'V' kerns by -2; '#' is not in the font.
struct FakeFont : GlyphSource {
    FontMetrics fontMetrics() const override { return {12, 16}; }
    bool glyphMetrics(char32_t c, GlyphMetrics& m) const override {
        if (c == U'#') return false;
        if (c == U' ') {
            m = {5, 0, 0, 0, 0};
            return true;
        }
        m = {10, 1, 8, 8, 10};
        return true;
    }
    float kerning(char32_t l, char32_t r) const override { return l == U'A' && r == U'V' ? -2.f : 0.f; }
};

TextLayoutResult layout(const std::string& text, Size dims = {}, TextHAlignment h = TextHAlignment::Left,
                        TextVAlignment v = TextVAlignment::Top) {
    static FakeFont font;
    return layoutText(decodeUtf8(text), font, {dims, h, v});
}

TEST(TextLayout, SingleLineSizesToItsText) {
    auto r = layout("abc");
    EXPECT_EQ(r.size, Size(30, 16));
    ASSERT_EQ(r.glyphs.size(), 3u);
    // Baseline 12 below the top of a 16-tall box; bitmaps reach 8 above it and 2 below.
    EXPECT_EQ(r.baselines[0], 4);
    EXPECT_EQ(r.glyphs[0].rect, Rect(1, 2, 8, 10));
    EXPECT_EQ(r.glyphs[2].rect, Rect(21, 2, 8, 10));
}

TEST(TextLayout, BlanksMissingGlyphsAndKerning) {
    auto r = layout("A V#AV ");
    // A(10) space(5) V(10) [# skipped] A(10) V kerned -2 (10) ; the trailing space is not measured.
    EXPECT_EQ(r.size.width, 43);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[1].rect.origin.x, 16);
    EXPECT_EQ(r.glyphs[3].rect.origin.x, 34);
}

TEST(TextLayout, ExplicitNewlinesStackLinesTopDown) {
    auto r = layout("ab\r\nabcd\n\nx");
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.size, Size(40, 64));
    EXPECT_EQ(r.lines[0], Rect(0, 48, 20, 16));
    EXPECT_EQ(r.lines[1], Rect(0, 32, 40, 16));
    EXPECT_EQ(r.lines[2], Rect(0, 16, 0, 16)); // an empty line keeps its height
    EXPECT_EQ(r.lines[3], Rect(0, 0, 10, 16));
    EXPECT_EQ(r.glyphs.back().line, 3);
}

TEST(TextLayout, AlignmentInsideAFixedBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Rect line; // the one line "abc" (30 wide, 16 tall) inside 100 x 50
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {0, 34, 30, 16}},
        {TextHAlignment::Center, TextVAlignment::Top, {35, 34, 30, 16}},
        {TextHAlignment::Right, TextVAlignment::Top, {70, 34, 30, 16}},
        {TextHAlignment::Left, TextVAlignment::Center, {0, 17, 30, 16}},
        {TextHAlignment::Center, TextVAlignment::Center, {35, 17, 30, 16}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {70, 0, 30, 16}},
    };
    for (const Case& c : cases) {
        auto r = layout("abc", {100, 50}, c.h, c.v);
        SCOPED_TRACE(testing::Message() << "h " << int(c.h) << " v " << int(c.v));
        EXPECT_EQ(r.size, Size(100, 50));
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0], c.line);
        EXPECT_EQ(r.glyphs[0].rect.origin.x, c.line.origin.x + 1);
    }
}

TEST(TextLayout, EachLineIsAlignedOnItsOwn) {
    auto r = layout("a\nabc", {}, TextHAlignment::Right);
    EXPECT_EQ(r.size.width, 30);
    EXPECT_EQ(r.lines[0].origin.x, 20);
    EXPECT_EQ(r.lines[1].origin.x, 0);
    auto c = layout("a\nabcd", {}, TextHAlignment::Center);
    EXPECT_EQ(c.lines[0].origin.x, 15);
}

TEST(TextLayout, WordWrapAtSpaces) {
    // Width 50: "ab cd" is 45 and fits; adding " ef" would reach 70.
    auto r = layout("ab cd ef gh", {50, 0});
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.size, Size(50, 32));
    EXPECT_EQ(r.lines[0].size.width, 45);
    EXPECT_EQ(r.lines[1].size.width, 45);
    EXPECT_EQ(r.glyphs[4].rect.origin.x, 1); // 'e' starts the second line; the space was dropped
    EXPECT_EQ(r.glyphs[4].line, 1);
}

TEST(TextLayout, WrapEdgeCases) {
    struct Case {
        const char* text;
        float width;
        std::vector<float> lineWidths;
    } cases[] = {
        {"abcde", 50, {50}},            // exactly the width: no wrap
        {"abcdefgh", 30, {30, 30, 20}}, // a word wider than the box breaks between letters
        {"ab   cd", 30, {20, 20}},      // a run of spaces at the break disappears
        {"  ab", 30, {30}},             // leading spaces on the first line are kept
        {"a\nbb cc", 30, {10, 20, 20}}, // newlines and wrapping together
        {"abc", 5, {10, 10, 10}},       // narrower than one letter: one letter per line, never none
        {"", 30, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = layout(c.text, {c.width, 0});
        ASSERT_EQ(r.lines.size(), c.lineWidths.size());
        for (std::size_t i = 0; i < r.lines.size(); ++i)
            EXPECT_EQ(r.lines[i].size.width, c.lineWidths[i]);
    }
}

TEST(TextLayout, TextTallerThanTheBoxOverflowsAccordingToAlignment) {
    auto top = layout("a\nb\nc", {20, 20}, TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(top.lines[0].getMaxY(), 20);
    EXPECT_EQ(top.lines[2].getMinY(), -28);
    auto bottom = layout("a\nb\nc", {20, 20}, TextHAlignment::Left, TextVAlignment::Bottom);
    EXPECT_EQ(bottom.lines[2].getMinY(), 0);
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), U"a\u00E9\u20AC\U0001F600");
    EXPECT_EQ(decodeUtf8("\xC3"), U"\uFFFD"); // truncated
    EXPECT_EQ(decodeUtf8("\xC0\xAF"
                         "b"),
              U"\uFFFD\uFFFD"
              U"b");                                              // overlong
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // surrogate
    EXPECT_EQ(decodeUtf8("\xE2\x82"
                         "x"),
              U"\uFFFD\uFFFD"
              U"x");
}

} // namespace
