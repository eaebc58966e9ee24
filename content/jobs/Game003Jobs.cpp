// The shopping-list game: a toy and sweet shop at night with 16 goods on four shelves, a shopping list
// of six goods on a paper note that slides up from the bottom, the games' shared status bar with five
// hearts in it, and the marks a wrong tap shows (a red cross and "-5").
//
// Each goods is drawn once, in a 100 x 100 box, for the shelf (120 points) and for the list (84 points).
// Layout (design points, y up): status bar 904-1024, shelves with boards at y 240, 405, 570 and 735,
// the list note resting at y 110 on the counter.
//
// Sections: [goods] the sixteen drawings; [shop] the background; [list] the note and its ticks;
// [hearts, marks]; [layout] the document.
#include "content/art/Canvas.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Scenery.h"
#include "content/art/Text.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/jobs/MiniGameShared.h"
#include "content/names/Game003Names.h"
#include "content/writers/Layout.h"

#include <cmath>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace gn = names::game003;
// Paints the goods, the shop and the marks of a shopping game and writes its layout, as four
// separate jobs. The jobs meet through file names and sizes: gameLayout names the pictures that
// goodsPictures and shopBackground paint, without receiving a Pic from them. Drawings count y
// downward and the layout upward, so the board at layout y 240 is painted at 1024 - 240 = 784, and
// both take it from kShelfBoards. The goods are drawn around the origin in a common box, which
// drawGoods moves and scales to the picture.
constexpr double kPi = 3.14159265358979323846;

// The lowest board comes first. gameLayout counts its rows from the top and therefore reads the
// table backward with 3 - row.
constexpr double kShelfBoards[4] = {240, 405, 570, 735}; // board tops, layout y
// Column centres, mirrored about the page's middle at 384: 129 and 639 as well as 293 and 475
// average to it. The middle gap is 182, the outer ones are 164.
constexpr double kShelfX[4] = {129, 293, 475, 639};
constexpr double kGoodsSize = 120;
constexpr double kListSize = 84;

// ---- [goods] ----
// Every goods fills the box (-50, -50)-(50, 50), y down, resting on its bottom edge.

void circle(cairo_t* cr, double x, double y, double r) {
    // Drops any path begun before, so that no line runs from an earlier point to the circle. It
    // leaves its own path for the caller to fill or stroke, and so cannot extend a larger shape.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void dot(cairo_t* cr, double x, double y, double r, const Rgb& colour) {
    circle(cr, x, y, r);
    setColour(cr, colour);
    cairo_fill(cr);
}

// The head comes first and the body after it, so that the shoulders at y -16 cover the head's
// lower edge at -13. The body's points are mirrored about x 0.
void gingerbread(cairo_t* cr) {
    const Rgb dough = hex(0xc07a3e);
    cairo_new_path(cr);
    circle(cr, 0, -30, 17);
    fillOutline(cr, radial(-5, -36, 22, dough.lighter(0.25), dough), line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -16);
    cairo_line_to(cr, -40, -8);
    cairo_line_to(cr, -36, 6);
    cairo_line_to(cr, -14, 2);
    cairo_line_to(cr, -26, 44);
    cairo_line_to(cr, -8, 48);
    cairo_line_to(cr, 0, 22);
    cairo_line_to(cr, 8, 48);
    cairo_line_to(cr, 26, 44);
    cairo_line_to(cr, 14, 2);
    cairo_line_to(cr, 36, 6);
    cairo_line_to(cr, 40, -8);
    cairo_line_to(cr, 12, -16);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutline(cr, vertical(-16, 48, dough.lighter(0.15), dough.darker(0.1)), line::normal);
    for (double y : {-2.0, 12.0})
        dot(cr, 0, y, 3.5, pal::red);
    for (double x : {-6.0, 6.0})
        dot(cr, x, -33, 2.6, pal::ink);
    cairo_new_path(cr);
    // With y down, angles between 0 and pi lie below the centre, so this arc is the lower part of
    // a circle: a smile.
    cairo_arc(cr, 0, -28, 7, 0.2 * kPi, 0.8 * kPi);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void candyCane(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 48);
    cairo_line_to(cr, 10, -22);
    // The negative direction takes the hook over the top, from (10, -22) through y -40 to (-26,
    // -22). cairo_arc would go from 0 to pi through the bottom.
    cairo_arc_negative(cr, -8, -22, 18, 0, kPi);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, pal::ink);
    // The path is kept for the strokes that follow. They are 15 wide, so this one shows as an ink
    // edge of 3.5 on either side.
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    const double dash[] = {8, 8};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, pal::red);
    cairo_stroke(cr);
    // Switches the dashes off again, or the outlines of the bow would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    bow(cr, 10, 10, 0.55, pal::pine);
}

void cupcake(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -32, 4);
    cairo_line_to(cr, 32, 4);
    cairo_line_to(cr, 24, 46);
    cairo_line_to(cr, -24, 46);
    cairo_close_path(cr);
    fillOutline(cr, stripesFabric(pal::sky, pal::sky.lighter(0.5), 10), line::normal);
    // The icing reaches down to y 6 and covers the upper edge of the paper cup at y 4, so it has
    // to be drawn after it.
    cairo_new_path(cr);
    cairo_move_to(cr, -36, 6);
    cairo_curve_to(cr, -44, -14, -26, -26, -14, -24);
    cairo_curve_to(cr, -12, -44, 12, -44, 14, -24);
    cairo_curve_to(cr, 26, -26, 44, -14, 36, 6);
    cairo_close_path(cr);
    fillOutline(cr, radial(-8, -24, 44, pal::pinkLight, pal::pink), line::normal);
    circle(cr, 0, -40, 8);
    fillOutline(cr, pal::red, line::thin);
    // The seed is a constant and the positions are in box units, so the sprinkles fall in the same
    // places in the shelf picture and the smaller list picture.
    Rng rng(31);
    for (int i = 0; i < 9; ++i) {
        double x = rng.uniform(-26, 26), y = rng.uniform(-20, 0);
        // A pill of 6 by 2.4 centred on the random point; the corner radius of 1.2 is half its
        // height. The colours go round by i % 3, three sprinkles for each.
        roundedRect(cr, x - 3, y - 1.2, 6, 2.4, 1.2);
        setColour(cr, i % 3 == 0 ? pal::candle : (i % 3 == 1 ? pal::white : pal::pine));
        cairo_fill(cr);
    }
}

void gift(cairo_t* cr) {
    present(cr, -38, -14, 76, 62, pal::violet, pal::gold);
    bow(cr, 0, -18, 0.9, pal::gold);
}

// Built from back to front: the ears first, so that the head covers their inner halves, then the
// body and the head over it. The ribbon comes last, at y 2, and hides the joint where the head,
// ending at y 6, overlaps the body, starting at y 0.
void teddy(cairo_t* cr) {
    const Rgb fur = hex(0xc98f58);
    for (double x : {-22.0, 22.0}) {
        circle(cr, x, -36, 10);
        fillOutline(cr, fur, line::normal);
    }
    ellipse(cr, 0, 24, 28, 24);
    fillOutline(cr, radial(-6, 16, 34, fur.lighter(0.2), fur.darker(0.05)), line::normal);
    ellipse(cr, 0, 28, 14, 12);
    setColour(cr, fur.lighter(0.45));
    cairo_fill(cr);
    circle(cr, 0, -18, 24);
    fillOutline(cr, radial(-6, -26, 30, fur.lighter(0.25), fur), line::normal);
    ellipse(cr, 0, -10, 11, 8);
    setColour(cr, fur.lighter(0.45));
    cairo_fill(cr);
    ellipse(cr, 0, -13, 4, 3);
    setColour(cr, pal::ink);
    cairo_fill(cr);
    for (double x : {-9.0, 9.0})
        dot(cr, x, -22, 3, pal::ink);
    ribbon(cr, 0, 2, 26, 10, pal::red);
}

void mitten(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -22, 30);
    cairo_line_to(cr, -26, -18);
    cairo_curve_to(cr, -26, -48, 20, -48, 22, -18);
    cairo_line_to(cr, 24, -2);
    cairo_curve_to(cr, 40, -14, 46, 4, 30, 14);
    cairo_line_to(cr, 24, 30);
    cairo_close_path(cr);
    fillOutline(cr, snowflakeFabric(pal::red, pal::white.withAlpha(0.7), 18), line::normal);
    // The cuff starts at y 26 and lies over the straight lower edge of the mitten at y 30.
    roundedRect(cr, -28, 26, 56, 20, 9);
    fillOutline(cr, pal::white, line::normal);
}

void bauble(cairo_t* cr) {
    roundedRect(cr, -10, -46, 20, 14, 3);
    fillOutline(cr, vertical(-46, -32, pal::goldLight, pal::goldDark), line::thin);
    // The ball's top is at 6 - 40 = -34 and the cap ends at -32, so drawing the ball second hides
    // the cap's lower edge.
    circle(cr, 0, 6, 40);
    fillOutline(cr, radial(-14, -8, 56, pal::sky.lighter(0.4), pal::violet), line::normal);
    cairo_new_path(cr);
    // The ends at x -39 and 39 sit just inside the ball, whose half width at this height is about
    // 39.8. A smaller ball needs a shorter band.
    cairo_move_to(cr, -39, 2);
    cairo_curve_to(cr, -20, 14, 20, 14, 39, 2);
    setColour(cr, pal::goldLight);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    snowflake(cr, 0, 24, 10, pal::white, 2.5);
    sparkle(cr, -16, -14, 8, pal::white);
}

void snowman(cairo_t* cr) {
    circle(cr, 0, 22, 26);
    fillOutline(cr, radial(-8, 14, 32, pal::white, pal::snow), line::normal);
    circle(cr, 0, -18, 19);
    fillOutline(cr, radial(-6, -24, 24, pal::white, pal::snow), line::normal);
    roundedRect(cr, -16, -50, 32, 22, 3);
    fillOutline(cr, pal::ink.lighter(0.15), line::thin);
    roundedRect(cr, -24, -32, 48, 6, 3);
    fillOutline(cr, pal::ink.lighter(0.15), line::thin);
    for (double x : {-7.0, 7.0})
        dot(cr, x, -20, 2.8, pal::ink);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -14);
    cairo_line_to(cr, 14, -11);
    cairo_line_to(cr, 0, -9);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xf08a2c), 1.5);
    // Lies over the place where the head, ending at y 1, meets the body, starting at y -4. It has
    // to follow both of them.
    ribbon(cr, 0, -2, 40, 10, pal::pine);
    for (double y : {14.0, 28.0})
        dot(cr, 0, y, 3.2, pal::ink);
}

void stocking(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -18, -34);
    cairo_line_to(cr, 16, -34);
    cairo_line_to(cr, 16, 14);
    cairo_curve_to(cr, 16, 34, 0, 46, -22, 46);
    cairo_curve_to(cr, -44, 46, -46, 22, -26, 18);
    cairo_line_to(cr, -18, 14);
    cairo_close_path(cr);
    fillOutline(cr, stripesFabric(pal::pine, pal::pineLight, 12), line::normal);
    roundedRect(cr, -24, -48, 46, 18, 8);
    fillOutline(cr, pal::white, line::normal);
    sparkle(cr, 26, -36, 7, pal::candle);
}

void bell(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -36, 28);
    cairo_curve_to(cr, -24, 18, -28, -34, 0, -36);
    cairo_curve_to(cr, 28, -34, 24, 18, 36, 28);
    cairo_close_path(cr);
    fillOutline(cr, radial(-10, -16, 56, pal::goldLight, pal::goldDark), line::normal);
    // Drawn after the bell, so the clapper's top at y 26 overlaps the rim at 28 instead of
    // vanishing behind it.
    circle(cr, 0, 34, 8);
    fillOutline(cr, pal::gold, line::thin);
    berries(cr, 0, -38, 6);
    gloss(cr, -20, -26, 12, 30, 0.4);
}

void candle(cairo_t* cr) {
    // The flame comes first: its foot at y -19 is hidden by the wax, which starts at -20. In the
    // same way the plate, drawn last, covers the foot of the wax.
    ellipse(cr, 0, -34, 9, 15);
    fillOutline(cr, radial(0, -30, 16, pal::candleLight, pal::candle), line::thin);
    roundedRect(cr, -14, -20, 28, 58, 5);
    fillOutline(cr, stripesFabric(pal::red, pal::redDark, 9), line::normal);
    ellipse(cr, 0, 42, 30, 7);
    fillOutline(cr, pal::goldLight, line::normal);
}

void cookie(cairo_t* cr) {
    starPath(cr, 0, 4, 46, 26, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutline(cr, radial(-8, -6, 46, hex(0xe9b36a), hex(0xc98a4a)), line::normal);
    // The icing line is the same star about the same centre at about three quarters of the size,
    // 34 to 46 outside and 19 to 26 inside, so it keeps roughly parallel to the edge.
    starPath(cr, 0, 4, 34, 19, 5);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Rng rng(47);
    for (int i = 0; i < 6; ++i)
        dot(cr, rng.uniform(-14, 14), rng.uniform(-8, 16), 2.6, pal::pink);
}

void apple(cairo_t* cr) {
    cairo_new_path(cr);
    // Starts and ends in the dip between the two shoulders, at (0, -20), where the stalk begins as
    // well. The right and the left half use mirrored control points.
    cairo_move_to(cr, 0, -20);
    cairo_curve_to(cr, 28, -40, 52, -10, 34, 24);
    cairo_curve_to(cr, 24, 44, 8, 46, 0, 40);
    cairo_curve_to(cr, -8, 46, -24, 44, -34, 24);
    cairo_curve_to(cr, -52, -10, -28, -40, 0, -20);
    cairo_close_path(cr);
    fillOutline(cr, radial(-14, -10, 54, pal::red.lighter(0.3), pal::redDark), line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -20);
    cairo_curve_to(cr, 0, -32, 4, -40, 8, -46);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ellipse(cr, 16, -36, 12, 6);
    fillOutline(cr, pal::pineLight, line::thin);
    gloss(cr, -26, -12, 12, 20, 0.5);
}

void mug(cairo_t* cr) {
    cairo_new_path(cr);
    // The right half of a ring, from the top through angle 0 to the bottom. It is stroked in ink
    // at 13 and in red at 6, and its ends lie on x 30, the side of the mug, which is drawn
    // afterwards and covers the joint.
    cairo_arc(cr, 30, 6, 14, -0.5 * kPi, 0.5 * kPi);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 13);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::red);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, -32, -18, 62, 62, 10);
    fillOutline(cr, dotsFabric(pal::red, pal::white, 14), line::normal);
    ellipse(cr, -1, -18, 31, 8);
    fillOutline(cr, hex(0x7a4a2a), line::thin);
    for (double x : {-12.0, 4.0, 18.0}) {
        circle(cr, x, -24, 6);
        fillOutline(cr, pal::white, line::thin);
    }
    for (double x : {-14.0, 8.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, -34);
        cairo_curve_to(cr, x - 8, -40, x + 8, -44, x, -50);
        setColour(cr, pal::white.withAlpha(0.85));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void beanie(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 24);
    cairo_curve_to(cr, -42, -34, 42, -34, 40, 24);
    cairo_close_path(cr);
    fillOutline(cr, stripesFabric(pal::lilac, pal::violet, 14), line::normal);
    // The cuff covers the flat lower edge of the hat at y 24, so it comes after it.
    roundedRect(cr, -44, 16, 88, 26, 12);
    fillOutline(cr, vertical(16, 42, pal::white, pal::snow), line::normal);
    circle(cr, 0, -34, 13);
    fillOutline(cr, radial(-4, -38, 16, pal::white, pal::snow), line::normal);
}

void lollipop(cairo_t* cr) {
    roundedRect(cr, -4, 0, 8, 48, 4);
    fillOutline(cr, pal::white, line::thin);
    circle(cr, 0, -14, 32);
    fillOutline(cr, pal::pink, line::normal);
    cairo_new_path(cr);
    // A spiral of three turns whose radius grows from 0 to just under 30 within the candy's 32.
    // The radius gains 10 per turn, so the 5 wide line leaves 5 of pink between the turns. Steps
    // of 0.1 radians are short enough to look round.
    for (double a = 0; a < 6 * kPi; a += 0.1) {
        double r = 30 * a / (6 * kPi);
        double x = r * std::cos(a), y = -14 + r * std::sin(a);
        // The exact comparison works because a starts at exactly 0; just the first pass starts the
        // path, and later ones extend it.
        if (a == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    bow(cr, 0, 18, 0.5, pal::red);
}

// Draws goods n into a square picture of the given size. The save and restore pair keeps the move,
// the scale and the pen settings of one drawing from reaching the next.
void drawGoods(cairo_t* cr, int n, double cx, double cy, double size) {
    // The order decides which number shows which goods, so swapping two entries changes the
    // pictures behind the names. There has to be a function for each of the kGoods entries; C++
    // would fill missing ones with null pointers.
    static void (*const drawings[gn::kGoods])(cairo_t*) = {
        gingerbread, candyCane, cupcake, gift,   teddy, mitten, bauble, snowman,
        stocking,    bell,      candle,  cookie, apple, mug,    beanie, lollipop};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Dividing by 110 instead of the box's 100 leaves a margin for outlines: at size 120 the box
    // becomes about 109 wide, with 5.5 free on either side. Line widths scale along, so the small
    // pictures get thinner outlines.
    cairo_scale(cr, size / 110, size / 110);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Numbers start at 1: 1 picks the first entry, 16 the last, and 17 would wrap to the first.
    // Zero is not allowed, because -1 % 16 stays -1 in C++.
    drawings[(n - 1) % gn::kGoods](cr);
    cairo_restore(cr);
}

// Paints two files per goods from one drawing, so that shelf and list agree. The list picture is
// drawn at its own size and not shrunk from the large one, which keeps its edges sharp.
void goodsPictures(Output& out) {
    for (int n = 1; n <= gn::kGoods; ++n) {
        paint(out, gn::goodsPicture(n), kGoodsSize, kGoodsSize,
              [n](cairo_t* cr) { drawGoods(cr, n, kGoodsSize / 2, kGoodsSize / 2, kGoodsSize); });
        paint(out, gn::listPicture(n), kListSize, kListSize,
              [n](cairo_t* cr) { drawGoods(cr, n, kListSize / 2, kListSize / 2, kListSize); });
    }
}

// ---- [shop] ----

void shopBackground(Output& out) {
    paint(out, "games/game003/bg.png", 768, 1024, [](cairo_t* cr) {
        // the back wall: warm candle-lit wallpaper
        cairo_rectangle(cr, 0, 0, 768, 1024);
        cairo_set_source(cr, stripesFabric(pal::candleLight, pal::candle.withAlpha(0.35), 36).get());
        cairo_fill(cr);
        // A half-transparent light over the wallpaper, white in the middle and lilac toward the
        // edges, so that the stripes still show through.
        Pattern light = radial(384, 420, 620, pal::white.withAlpha(0.35), pal::lilac.withAlpha(0.35));
        cairo_rectangle(cr, 0, 0, 768, 1024);
        cairo_set_source(cr, light.get());
        cairo_fill(cr);
        // the shelving unit (y down: board tops at 1024 - layout y)
        roundedRect(cr, 30, 140, 708, 680, 24);
        fillOutline(cr, vertical(140, 820, pal::wood.lighter(0.15), pal::wood.darker(0.2)), line::thick);
        roundedRect(cr, 50, 160, 668, 640, 16);
        setColour(cr, pal::wood.darker(0.35));
        cairo_fill(cr);
        // Paints the boards at y 784, 619, 454 and 289. They are 716 wide against the unit's 708
        // and so stick out by 4 on either side. The board's height also goes to snowCapLine, which
        // gives the four caps different values there.
        for (double board : kShelfBoards) {
            const double y = 1024 - board;
            roundedRect(cr, 26, y, 716, 22, 8);
            fillOutline(cr, vertical(y, y + 22, pal::wood.lighter(0.3), pal::wood), line::normal);
            snowCapLine(cr, 40, 728, y + 1, 7, static_cast<uint64_t>(board));
        }
        // a garland of lights along the top of the shelves
        stringLights(cr, 20, 146, 390, 152, 20, 8, 5);
        stringLights(cr, 378, 152, 748, 146, 20, 8, 6);
        // the counter the shopping list lies on, with a candy-stripe edge
        roundedRect(cr, -10, 800, 788, 260, 18);
        // The counter comes after the shelves and covers their foot from y 800 to 820. Its
        // rectangle reaches past the page on the left, the right and below, which leaves just the
        // upper edge of the outline in view.
        fillOutline(cr, vertical(800, 1024, pal::redDark.lighter(0.2), pal::redDark), line::thick);
        cairo_move_to(cr, 0, 812);
        cairo_line_to(cr, 768, 812);
        candyStripeStroke(cr, 16, 10, 14);
    });
}

// A soft round shadow under each goods on its shelf.
Pic shadowPicture(Output& out) {
    // Wider than it is high, and 10 narrower than a goods picture. gameLayout places it 4 above
    // the board's top, behind the goods.
    return paint(out, "games/game003/shadow.png", 110, 24,
                 [](cairo_t* cr) { softShadow(cr, 55, 12, 50, 9, 0.45); });
}

// ---- [list] ----

Pic listPaper(Output& out) {
    return paint(out, "games/game003/shopList.png", 720, 190, [](cairo_t* cr) {
        // a paper note pinned with two stars, lined like a notebook
        roundedRect(cr, 10, 18, 700, 164, 22);
        setColour(cr, pal::ink.withAlpha(0.25));
        cairo_fill(cr);
        // The same shape as the shadow before it, shifted by 4 to the left and 10 up, so the
        // shadow shows along the right and the lower edge.
        roundedRect(cr, 6, 8, 700, 164, 22);
        fillOutline(cr, vertical(8, 172, pal::white, pal::ice), line::thick);
        // The three lines are gathered in one path and stroked together after the loop. The stroke
        // would miss them if something in the loop cleared the path.
        for (double y : {60.0, 100.0, 140.0}) {
            cairo_move_to(cr, 30, y);
            cairo_line_to(cr, 684, y);
        }
        setColour(cr, pal::sky.withAlpha(0.45));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (double x : {60.0, 650.0})
            star(cr, x, 16, 16, pal::red, line::normal);
    });
}

// In spite of its file name the picture holds a ringed tick, not a line. gameLayout hangs one over
// every list entry.
Pic strikePicture(Output& out) {
    return paint(out, "games/game003/line.png", 104, 104, [](cairo_t* cr) {
        // a tick in a green ring: this one is in the basket
        circle(cr, 52, 52, 44);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::pineLight);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, 26, 56);
        cairo_line_to(cr, 46, 76);
        cairo_line_to(cr, 82, 30);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // As with the ring, a wide ink stroke goes under a narrower green one: 17 against 10
        // leaves an edge of 3.5. The path is kept in between.
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 17);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::pine.lighter(0.2));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    });
}

// ---- [hearts, marks] ----

Pic heartPicture(Output& out) {
    return paint(out, "games/game003/heart.png", 40, 38,
                 [](cairo_t* cr) { heart(cr, 20, 20, 32, pal::red); });
}

void wrongMarks(Output& out) {
    // Both pictures are painted for their files alone: gameLayout places neither of them, and the
    // names from gn are the link to their user.
    paint(out, gn::kTouchWrong, 84, 84, [](cairo_t* cr) {
        circle(cr, 42, 42, 36);
        fillOutline(cr, pal::white.withAlpha(0.85), line::normal);
        cairo_move_to(cr, 26, 26);
        cairo_line_to(cr, 58, 58);
        cairo_move_to(cr, 58, 26);
        cairo_line_to(cr, 26, 58);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 17);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::red);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    });
    paint(out, gn::kFive, 110, 70, [](cairo_t* cr) {
        TextStyle s;
        s.size = 54;
        s.top = pal::red.lighter(0.4);
        s.bottom = pal::redDark;
        s.outline = 9;
        displayText(cr, "-5", 55, 58, s);
    });
}

// ---- [layout] ----

void gameLayout(Output& out) {
    // Paints the small pictures that belong to the layout and keeps their Pics. The goods and the
    // background are painted by other jobs, so their Pics are put together from name and size.
    Pic shadow = shadowPicture(out);
    Pic paper = listPaper(out);
    Pic strike = strikePicture(out);
    Pic heartPic = heartPicture(out);
    // Path and size repeat what shopBackground passes to paint. The compiler cannot notice a
    // difference, so both places have to be changed together.
    Pic bg{"games/game003/bg.png", 768, 1024};

    layout::Document doc(Widget::panel("root", 768, 1024));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(384, 512));
    for (int n = 1; n <= gn::kGoods; ++n) {
        // Fills the shelves from the top left, four to a row. Goods 6 has row 1 and column 1,
        // which gives x 293 and board 570; goods 16 ends at x 639 on board 240. A number above 16
        // would make 3 - row negative.
        const int row = (n - 1) / 4, col = (n - 1) % 4;
        const double x = kShelfX[col], board = kShelfBoards[3 - row];
        root.add(Widget::image(gn::goodsShadow(n), shadow).at(x, board + 4).z(2));
        // Half the size lifts the picture onto the board, and the 4 taken off makes up for the
        // margin that drawGoods leaves: the box then ends about 1.5 above the board's top.
        root.add(Widget::image(gn::goods(n), Pic{gn::goodsPicture(n), kGoodsSize, kGoodsSize})
                     .at(x, board + kGoodsSize / 2 - 4)
                     .z(3));
    }
    // The note starts below the screen; the game slides it up to "shopListPos".
    root.add(Widget::panel(gn::kShopListPos, 10, 10).at(384, 110));
    // The note is 190 high, so at y -140 its upper edge is at -45, out of sight. Resting at 110 it
    // covers y 15 to 205 and stays clear of the lowest shelf board, which is painted down to 218.
    Widget& list = root.add(Widget::image(gn::kShopList, paper).at(384, -140).z(10));
    for (int k = 1; k <= gn::kListLength; ++k) {
        // Entries are 112 apart and 84 wide, which leaves 28 between them. Six of them have their
        // centres at x 80 to 640 within the 720 wide note.
        const double x = 80 + (k - 1) * 112, y = 88;
        list.add(
            Widget::image(gn::listEntry(k), Pic{gn::listPicture(k), kListSize, kListSize}).at(x, y).z(1));
        // The tick sits 8 to the right of the goods and 6 lower, in front of it, and starts
        // hidden. At 104 it is larger than the 84 wide entry, so its ring goes round the goods.
        list.add(Widget::image(gn::strikeLine(k), strike).at(x + 8, y - 6).z(2).hidden());
    }
    // The shared status bar (clock, basket count, pause) with the hearts between the count and pause.
    Widget& status = minigame::addStatusBar(out, root, 384, 1024 - minigame::kStatusBarHeight / 2);
    // The hearts are children of the bar, so their positions count from its corner and move with
    // it. Five hearts at steps of 36 have their centres at x 470 to 614.
    for (int k = 1; k <= gn::kHearts; ++k)
        status.add(Widget::image(gn::heart(k), heartPic).at(470 + (k - 1) * 36, 62).z(2));
    layout::write(out, gn::kLayout, doc);
}

} // namespace

// No job takes a value from another; what ties them together are the names in gn and the sizes at
// the top. A new size for the goods therefore has to reach both the goods and the layout job.
void addGame003Jobs(Registry& r) {
    r.add("game003/goods", goodsPictures);
    r.add("game003/shop", shopBackground);
    r.add("game003/marks", wrongMarks);
    r.add("game003/layout", gameLayout);
}

} // namespace content
