// Image operations: pixel access at and beyond the edges, premultiplying and back, colour matching, and
// the bucket fill: hand-drawn outlines for the cases that matter, then random pictures against a plain
// breadth-first fill written here.
#include "kx/paint/KXGraphics.h"
#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using eng::Color4B;

constexpr Color4B BLACK{0, 0, 0, 255};
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B NONE{0, 0, 0, 0};

// The buffer is sized in size_t, and the loop tests i + 3 < size rather than i < size - 3, so a 0
// x 5 image gives an empty vector and no iterations instead of an unsigned wrap-around.
eng::RefPtr<eng::Image> image(int w, int h, Color4B c = WHITE) {
    auto img = eng::RefPtr<eng::Image>::adopt(new eng::Image);
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    img->initWithRawRGBA(px.data(), w, h, false);
    return img;
}

// Rows drawn with characters: '#' black, '.' white, 'g' near-black grey, 'r' red.
eng::RefPtr<eng::Image> drawing(const std::vector<std::string>& rows) {
    // The width comes from the first row, so the rows must be equally long: a shorter one would be
    // indexed past its end. Row 0 of the strings is y = 0.
    auto img = image(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[0].size()); ++x) {
            char c = rows[size_t(y)][size_t(x)];
            // Characters other than the three tested here turn white, so a typing slip in a
            // drawing shows up as a gap and not as an error.
            KXGraphics::setPointColor(img.get(), x, y,
                                      c == '#'   ? BLACK
                                      : c == 'g' ? Color4B{10, 10, 10, 255}
                                      : c == 'r' ? RED
                                                 : WHITE);
        }
    return img;
}

// The picture back as characters: '#' black, 'r' red, '.' white, '?' anything else.
std::vector<std::string> rowsOf(const eng::Image* img) {
    std::vector<std::string> rows;
    for (int y = 0; y < img->height(); ++y) {
        std::string row;
        for (int x = 0; x < img->width(); ++x) {
            Color4B c;
            KXGraphics::getPointColor(img, x, y, &c);
            // The near-black grey has its own letter here too, so a picture made by drawing() and
            // left alone reads back as the same strings.
            row += c == BLACK                      ? '#'
                   : c == RED                      ? 'r'
                   : c == WHITE                    ? '.'
                   : c == Color4B{10, 10, 10, 255} ? 'g'
                                                   : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(KXGraphicsPixels, ReadsAndWritesInsideAndIgnoresEverythingOutside) {
    auto img = image(4, 3, NONE);
    KXGraphics::setPointColor(img.get(), 2, 1, {1, 2, 3, 4});
    EXPECT_EQ(KXGraphics::getPointColor(img.get(), 2, 1), 0x04030201u) << "r in the low byte";
    // For (2, 1) in a 4-wide image the offset is 4 * (2 + 1 * 4) + 2 = 26, the blue byte, which
    // was written as 3. Checking the raw buffer pins the layout independently of the getter.
    EXPECT_EQ(img->data()[4 * (2 + 1 * 4) + 2], 3) << "pixel (x, y) at 4 * (x + y * w)";
    EXPECT_EQ(KXGraphics::getImagePointColor(img.get(), 2, 1), 0x04030201u);

    // The bytes are copied before the writes outside the image. A missing bounds check would not
    // have to crash: x = 4, y = 0 works out to the same offset as pixel (0, 1), so a stray write
    // can land inside the buffer and show only in this comparison.
    const std::vector<uint8_t> before(img->data(), img->data() + img->dataSize());
    struct Case {
        int x, y;
    };
    // 4 and 3 are the width and height themselves, the first coordinates past the edge; the last
    // pair is far out on both axes.
    for (Case c : {Case{-1, 0}, Case{4, 0}, Case{0, 3}, Case{0, -1}, Case{-100000, 99999}}) {
        // The nines make sure the getter really writes transparent black for an outside point;
        // leaving the output untouched would fail.
        Color4B out{9, 9, 9, 9};
        KXGraphics::getPointColor(img.get(), c.x, c.y, &out);
        EXPECT_EQ(out, NONE) << c.x << "," << c.y;
        EXPECT_EQ(KXGraphics::getPointColor(img.get(), c.x, c.y), 0u);
        KXGraphics::setPointColor(img.get(), c.x, c.y, RED);
        KXGraphics::setImagePointColor(img.get(), c.x, c.y, RED);
    }
    EXPECT_EQ(std::vector<uint8_t>(img->data(), img->data() + img->dataSize()), before);
    // Null images and a null output pointer must be tolerated. The last two calls have no result
    // to compare, so they pass by returning.
    EXPECT_EQ(KXGraphics::getPointColor(nullptr, 0, 0), 0u);
    KXGraphics::setPointColor(nullptr, 0, 0, RED);
    KXGraphics::getPointColor(img.get(), 0, 0, nullptr);
}

// Both directions round down, so a round trip can lose a level or more. Blue 51 at alpha 128
// becomes 51 * 128 / 255 = 25.6, stored as 25, and comes back as 25 * 255 / 128 = 49.8, stored as
// 49.
TEST(KXGraphicsAlpha, PremultiplyAndBackTruncate) {
    struct Case {
        Color4B in, premultiplied, back;
    };
    const Case cases[] = {
        {{200, 100, 51, 128}, {100, 50, 25, 128}, {199, 99, 49, 128}},
        {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {{80, 7, 255, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, // alpha 0: left black
        {{255, 128, 1, 1}, {1, 0, 0, 1}, {255, 0, 0, 1}},
        {{17, 255, 34, 17}, {1, 17, 2, 17}, {15, 255, 30, 17}}, // c == a comes back as 255 exactly
    };
    for (const Case& c : cases) {
        // One image goes through both steps, so the second conversion starts from the truncated
        // bytes of the first and not from the input colour.
        auto img = image(1, 1, c.in);
        KXGraphics::blendAlpha(img.get());
        Color4B p;
        KXGraphics::getPointColor(img.get(), 0, 0, &p);
        EXPECT_EQ(p, c.premultiplied) << int(c.in.r) << "," << int(c.in.a);
        KXGraphics::unblendAlpha(img.get());
        KXGraphics::getPointColor(img.get(), 0, 0, &p);
        EXPECT_EQ(p, c.back) << int(c.in.r) << "," << int(c.in.a);
    }
    // Colours above their alpha (not premultiplied) are capped, not wrapped; alpha 0 stays as it is.
    auto straight = image(2, 1, {200, 10, 0, 100});
    // In the first pixel, red 200 at alpha 100 gives 510, which must become 255 where a wrapped
    // byte would be 254; green 10 gives 25.5 and truncates to 25. This second pixel has alpha 0,
    // where there is nothing to divide by.
    KXGraphics::setPointColor(straight.get(), 1, 0, {70, 80, 90, 0});
    KXGraphics::unblendAlpha(straight.get());
    EXPECT_EQ(KXGraphics::getPointColor(straight.get(), 0, 0), KXGraphics::pack({255, 25, 0, 100}));
    EXPECT_EQ(KXGraphics::getPointColor(straight.get(), 1, 0), KXGraphics::pack({70, 80, 90, 0}));
    KXGraphics::blendAlpha(nullptr);
    KXGraphics::unblendAlpha(image(0, 0).get());
}

TEST(KXGraphicsMatch, DistanceIsTheSumOfTheChannelDifferences) {
    const std::vector<Color4B> list{{10, 20, 30, 40}, {200, 200, 200, 255}};
    struct Case {
        Color4B colour;
        int tolerance;
        bool match;
    };
    // The differences are absolute: {11, 19, 31, 39} is 1 + 1 + 1 + 1 = 4 from the first list
    // entry, where signed differences would cancel to 0 and wrongly match at tolerance 3. The
    // tolerance is inclusive, any one list entry is enough, and -1 rejects even an identical
    // colour.
    const Case cases[] = {
        {{10, 20, 30, 40}, 0, true},   {{11, 20, 30, 40}, 0, false},     {{11, 19, 31, 39}, 4, true},
        {{11, 19, 31, 39}, 3, false},  {{195, 200, 205, 255}, 10, true}, {{0, 0, 0, 0}, 1020, true},
        {{10, 20, 30, 40}, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KXGraphics::ccc4BEqual(c.colour, list, c.tolerance), c.match)
            << int(c.colour.r) << " tolerance " << c.tolerance;
    // An empty list matches nothing, even at 1020, the largest possible distance (4 * 255). The
    // fill relies on this when it is given no boundaries.
    EXPECT_FALSE(KXGraphics::ccc4BEqual(BLACK, {}, 1020));
    EXPECT_EQ(KXGraphics::colorDistance({0, 0, 0, 0}, {255, 255, 255, 255}), 1020);
}

TEST(KXGraphicsFill, ClosedOutlineIsFilledInsideOnly) {
    auto img = drawing({
        "..........",
        ".######...",
        ".#....#...",
        ".#.##.#...",
        ".#....#...",
        ".######...",
        "..........",
    });
    // The two black pixels in the middle row split it, so the fill has to go round them through
    // the rows above and below to reach both sides.
    KXGraphics::fillColor(img.get(), {3, 2}, RED, BLACK, 0);
    EXPECT_EQ(rowsOf(img.get()), (std::vector<std::string>{
                                     "..........",
                                     ".######...",
                                     ".#rrrr#...",
                                     ".#r##r#...",
                                     ".#rrrr#...",
                                     ".######...",
                                     "..........",
                                 }));
}

TEST(KXGraphicsFill, ToleranceDecidesWhatStopsTheFill) {
    const std::vector<std::string> leaky{
        "........", ".######.", ".#....#.", ".#....g.", ".#....#.", ".######.", "........",
    };
    // The grey pixel at (6, 3) is 10 + 10 + 10 + 0 = 30 away from black. Each fill gets a fresh
    // drawing, since the first one paints over that pixel.
    auto exact = drawing(leaky);
    KXGraphics::fillColor(exact.get(), {3, 3}, RED, BLACK, 0);
    EXPECT_EQ(rowsOf(exact.get()), (std::vector<std::string>{
                                       "........",
                                       ".######.",
                                       ".#rrrr#.",
                                       ".#rrrrr.",
                                       ".#rrrr#.",
                                       ".######.",
                                       "........",
                                   }))
        << "with tolerance 0 the near-black pixel is no boundary: the fill runs through it to the frame";
    auto tolerant = drawing(leaky);
    // A tolerance of 30 equals the distance exactly, so this also pins that the limit itself still
    // counts as a boundary.
    KXGraphics::fillColor(tolerant.get(), {3, 3}, RED, BLACK, 30);
    EXPECT_EQ(rowsOf(tolerant.get())[3], ".#rrrrg.");
}

TEST(KXGraphicsFill, FrameSeedsAndSmallImages) {
    // A seed outside the image starts from the nearest pixel inside the one-pixel frame, which stays
    // unpainted.
    auto img = drawing({".....", ".....", ".....", "....."});
    // In this 5 x 4 picture the seed (-40, 9000) is clamped to (1, 2), and the fill then covers
    // the 3 x 2 interior.
    KXGraphics::fillColor(img.get(), {-40, 9000}, RED, BLACK, 0);
    EXPECT_EQ(rowsOf(img.get()), (std::vector<std::string>{".....", ".rrr.", ".rrr.", "....."}));

    // A seed on a boundary pixel paints the stretch of its row to the left of it.
    auto line = drawing({".......", "...#...", "..#.#..", "......."});
    // The seed pixel is black, so nothing is painted from it rightward, but the leftward run
    // starts at (3, 2) regardless and stops at the black pixel (2, 2). It cannot grow further:
    // above is black and below is the frame.
    KXGraphics::fillColor(line.get(), {4, 2}, RED, BLACK, 0);
    EXPECT_EQ(rowsOf(line.get()), (std::vector<std::string>{".......", "...#...", "..#r#..", "......."}));

    // With a width or height under 3 there is no pixel inside the frame, so the picture must stay
    // as it was. For the two empty sizes the check is just that the call returns.
    for (auto [w, h] :
         {std::pair{0, 5}, std::pair{5, 0}, std::pair{2, 2}, std::pair{2, 9}, std::pair{9, 2}}) {
        auto small = image(w, h);
        KXGraphics::fillColor(small.get(), {0, 0}, RED, BLACK, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(KXGraphics::getPointColor(small.get(), x, y), KXGraphics::pack(WHITE));
    }
    KXGraphics::fillColor(nullptr, {1, 1}, RED, BLACK, 0);
    // Ten words are exactly the 5 x 2 picture of the second raw call. Both calls must return 0 and
    // leave the buffer alone.
    std::vector<uint32_t> raw(10, KXGraphics::pack(WHITE));
    EXPECT_EQ(KXGraphics::fillColor(raw.data(), 0, 5, 0, 0, 0, {}, 0), 0);
    EXPECT_EQ(KXGraphics::fillColor(raw.data(), 5, 2, 2, 1, 0, {}, 0), 0);
    EXPECT_EQ(raw, std::vector<uint32_t>(10, KXGraphics::pack(WHITE)));
}

TEST(KXGraphicsFill, FillingWithTheOutlineColourStillFillsTheWholeRegion) {
    auto img = drawing({".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."});
    // The paint here equals the boundary colour. A fill that tested pixels it had already painted
    // would take its own paint for outline and could stop after the first row.
    KXGraphics::fillColor(img.get(), {2, 2}, BLACK, BLACK, 0);
    EXPECT_EQ(rowsOf(img.get()),
              (std::vector<std::string>{".......", ".#####.", ".#####.", ".#####.", ".#####.", "......."}));
}

// The fill as a plain breadth-first search: the seed's row is painted rightward from the seed and leftward
// from its left neighbour; from there the region grows sideways through any pixel that matches no boundary
// and up or down into pixels that match no boundary and were not the fill colour, never into the frame.
void referenceFill(std::vector<uint32_t>& px, int w, int h, int sx, int sy, uint32_t fill,
                   const std::vector<Color4B>& boundaries, int tolerance) {
    // This must come before the clamps: std::clamp needs its lower bound not to exceed the upper
    // one, and w = 2 would ask for the range 1 to 0.
    if (w < 3 || h < 3) return;
    sx = std::clamp(sx, 1, w - 2);
    sy = std::clamp(sy, 1, h - 2);
    // Boundary and fill-colour tests read this untouched copy, so the result does not depend on
    // the order in which pixels are painted.
    const std::vector<uint32_t> original = px;
    auto boundary = [&](int x, int y) {
        return KXGraphics::ccc4BEqual(KXGraphics::unpack(original[size_t(y * w + x)]), boundaries, tolerance);
    };
    std::vector<char> painted(px.size(), 0);
    std::deque<std::pair<int, int>> queue;
    auto paint = [&](int x, int y) {
        // Pixels are marked when queued, not when taken out, so a pixel reached from two
        // neighbours is not queued again.
        painted[size_t(y * w + x)] = 1;
        queue.emplace_back(x, y);
    };
    // The two runs are separate loops because a seed on a boundary ends this one at once while the
    // leftward one still runs. Neither looks at the fill colour, so pixels that already have it
    // are crossed.
    for (int x = sx; x < w - 1 && !boundary(x, sy); ++x)
        paint(x, sy);
    for (int x = sx - 1; x > 0 && !boundary(x, sy); --x)
        paint(x, sy);
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        for (int nx : {x - 1, x + 1})
            if (nx >= 1 && nx <= w - 2 && !painted[size_t(y * w + nx)] && !boundary(nx, y)) paint(nx, y);
        // Vertical steps are stricter than sideways ones: with a red fill, an existing red pixel
        // is crossed along its row but not entered from above or below.
        for (int ny : {y - 1, y + 1})
            if (ny >= 1 && ny <= h - 2 && !painted[size_t(ny * w + x)] && !boundary(x, ny) &&
                original[size_t(ny * w + x)] != fill)
                paint(x, ny);
    }
    for (size_t i = 0; i < px.size(); ++i)
        if (painted[i]) px[i] = fill;
}

TEST(KXGraphicsFill, MatchesAPlainBreadthFirstFillOnRandomPictures) {
    // The fixed seed repeats the same pictures on each run with the same standard library, so a
    // failing round can be reproduced from its number.
    std::mt19937 random(20261225);
    // The near colours probe the tolerances: {250, 250, 245} is exactly 20 from white, while {12,
    // 8, 3} is 23 from black, outside 20 but inside 300.
    const Color4B palette[] = {WHITE, BLACK, RED, {12, 8, 3, 255}, {250, 250, 245, 255}, {0, 0, 0, 0}};
    for (int round = 0; round < 400; ++round) {
        const int w = std::uniform_int_distribution<int>(1, round < 40 ? 80 : 24)(random);
        const int h = std::uniform_int_distribution<int>(1, round < 40 ? 60 : 24)(random);
        // Mostly one colour with blobs of others, so regions and outlines form.
        const int kinds = std::uniform_int_distribution<int>(2, 6)(random);
        // Picture, boundaries and fill all draw from the first `kinds` palette entries, so the
        // boundary and fill colours often occur in the picture and may coincide.
        std::uniform_int_distribution<int> pick(0, kinds - 1), percent(0, 99);
        const int density = std::uniform_int_distribution<int>(5, 60)(random);
        auto img = image(w, h, WHITE);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (percent(random) < density)
                    KXGraphics::setPointColor(img.get(), x, y, palette[pick(random)]);
        std::vector<Color4B> boundaries;
        for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i)
            boundaries.push_back(palette[pick(random)]);
        // At 1020 every colour matches, so one boundary of any colour blocks the whole fill; with
        // an empty list nothing does.
        const int tolerance = std::vector<int>{0, 0, 1, 20, 300, 1020}[size_t(round % 6)];
        const Color4B fill = palette[pick(random)];
        // Seeds reach two pixels past each side, which exercises the clamping as well as the
        // frame.
        const int sx = std::uniform_int_distribution<int>(-2, w + 1)(random);
        const int sy = std::uniform_int_distribution<int>(-2, h + 1)(random);

        // The expected picture has to be copied out before fillColor changes the image in place.
        std::vector<uint32_t> expected(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                expected[size_t(y * w + x)] = KXGraphics::getPointColor(img.get(), x, y);
        referenceFill(expected, w, h, sx, sy, KXGraphics::pack(fill), boundaries, tolerance);
        KXGraphics::fillColor(img.get(), {float(sx), float(sy)}, fill, boundaries, tolerance);
        // Mismatches are counted so that a bad round gives one message with its parameters, and
        // the assertion stops at the first such round.
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += KXGraphics::getPointColor(img.get(), x, y) != expected[size_t(y * w + x)];
        ASSERT_EQ(wrong, 0) << "round " << round << ": " << w << "x" << h << " seed " << sx << "," << sy
                            << " tolerance " << tolerance << ", " << boundaries.size() << " boundaries";
    }
}

} // namespace
