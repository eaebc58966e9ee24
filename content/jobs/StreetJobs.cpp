// The street hub: the tiling night background, the street layout (ground, shops, the house and tree
// plots, stars, lamps, blinking lights, posters with their twins, the boys) and the show-choice dialog.
//
// The street layout is 4096 points wide (four ground tiles of 1024) so two copies side by side join
// without a seam; its "streetContent" panel carries that width.
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/art/Items.h"
#include "content/art/Scenery.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/jobs/ShowStages.h"
#include "content/names/ShowNames.h"
#include "content/names/StreetNames.h"
#include "content/writers/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace sn = names::street;
constexpr double kPi = 3.14159265358979323846;
// The ground loop in streetLayout divides this by 1024 to get its tile count, so it has to stay a
// multiple of 1024. 4096 gives tiles at 0, 1024, 2048 and 3072; 4100 would add a fifth that sticks
// out past the street's end.
constexpr double kStreetW = 4096;
// Layout y grows upwards, while the pictures are drawn with y growing downwards. The ground tile
// is 480 high with its pavement 230 to 320 from the top, which is 160 to 250 from the bottom, so
// 190 falls on the pavement. Changing it moves the shops and their lights, but not the ground,
// which stays at y 0.
constexpr double kWalkY = 190; // the pavement line shops stand on (layout y)

// ---------------------------------------------------------------- background

// 1024 x 563: shown at the top of the screen at 0.55 of the window height, so it tiles every 1024.
void background(Output& out) {
    // The width is also the repeat distance: the shifted copies below use it as their offset, and
    // the hills fit whole waves into it.
    const int w = 1024, h = 563;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Pattern sky = linear(0, 0, 0, h, {{0, pal::nightDeep}, {0.6, pal::night}, {1, pal::lilac.darker(0.15)}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky.get());
    cairo_fill(cr);
    // Both ends of this gradient are fully transparent, so although the whole picture is filled,
    // only the stretch between 20% and 60% of the height gets a tint, with no visible edge.
    Pattern band = linear(
        0, h * 0.2, 0, h * 0.6,
        {{0, pal::lilac.withAlpha(0)}, {0.5, pal::lilac.withAlpha(0.2)}, {1, pal::lilac.withAlpha(0)}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    // Everything that could cross an edge is drawn again one width over, so the picture tiles.
    Rng rng(701);
    // Each star draws its random values before the copy loop, so its three copies are identical.
    // The fixed seed and the fixed order of draws keep the sky the same from run to run; one more
    // draw in here would move every later star.
    for (int i = 0; i < 150; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h * 0.6), r = rng.uniform(0.8, 2.4);
        bool twinkle = rng.uniform(0, 1) < 0.12;
        // Drawn even for twinkling stars, which don't use it, so each star takes the same number
        // of random values whichever kind it turns out to be.
        double a = rng.uniform(0.5, 1);
        // A dot at x 1023 with radius 1.4 reaches 1024.4 and is cut at the right edge. Its copy at
        // x -1 reaches 0.4 and supplies the missing sliver at the left edge of the next tile.
        for (double dx : {-double(w), 0.0, double(w)}) {
            if (twinkle)
                sparkle(cr, x + dx, y, r * 3.2, pal::candleLight);
            else {
                cairo_arc(cr, x + dx, y, r * 0.7, 0, 2 * kPi);
                setColour(cr, pal::white.withAlpha(a));
                cairo_fill(cr);
            }
        }
    }
    // The moon.
    double mx = 760, my = 90, mr = 38;
    // The halo is 121.6 in radius, so it spans about 638 to 882 and never reaches an edge. That is
    // why the moon needs no shifted copies; moving it close to an edge would call for them.
    Pattern halo = radial(mx, my, mr * 3.2, pal::candleLight.withAlpha(0.3), pal::candleLight.withAlpha(0));
    cairo_arc(cr, mx, my, mr * 3.2, 0, 2 * kPi);
    cairo_set_source(cr, halo.get());
    cairo_fill(cr);
    // The crescent is built in a group of its own, because the clearing below would otherwise
    // punch a hole through the sky as well. Popping the group also restores the drawing operator,
    // so the hills are painted normally again.
    cairo_push_group(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * kPi);
    setColour(cr, pal::candleLight);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cut-out disc has radius 32.3 and sits up and to the right of the moon's centre, which
    // leaves the crescent thickest at the lower left.
    cairo_arc(cr, mx + mr * 0.45, my - mr * 0.25, mr * 0.85, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Far hills, periodic over the width, with a village of tiny lit houses and pines.
    auto hills = [&](double base, double amp, int waves, double phase, const Rgb& top, const Rgb& bottom) {
        // Draws one ridge filled down to the bottom of the picture, so a later call covers what
        // stands below its line. Calls therefore go from the farthest ridge to the nearest, with
        // houses and pines painted in between.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        // Both sines run through a whole number of waves over the width, so the ridge has the same
        // height at x 0 and x 1024 and joins itself. Steps of 8 land exactly on 1024; a step that
        // doesn't divide the width would leave the last stretch to a straight line.
        for (int x = 0; x <= w; x += 8)
            cairo_line_to(cr, x,
                          base - amp * std::sin(2 * kPi * waves * x / w + phase) -
                              amp * 0.4 * std::sin(2 * kPi * (waves + 1) * x / w + phase * 2));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        // The gradient starts at base minus 1.4 times the amplitude, the highest point the two
        // sines can reach together, so the top colour belongs to the tallest possible crest.
        Pattern p = vertical(base - amp * 1.4, h, top, bottom);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    };
    hills(400, 26, 2, 0.4, pal::lilac.darker(0.05), pal::violet.darker(0.2));
    // Houses and pines take their values from this one generator. Each house uses four, so adding
    // a house or another draw per house moves the pines too.
    Rng village(702);
    for (int i = 0; i < 9; ++i) {
        double x = 60 + i * 110 + village.uniform(-20, 20), base = 440 + village.uniform(-8, 8);
        double hw = village.uniform(22, 34), hh = village.uniform(24, 36);
        for (double dx : {-double(w), 0.0, double(w)}) {
            double cx = x + dx;
            cairo_rectangle(cr, cx - hw / 2, base - hh, hw, hh);
            setColour(cr, pal::night.lighter(0.15));
            cairo_fill(cr);
            cairo_move_to(cr, cx - hw / 2 - 5, base - hh);
            cairo_line_to(cr, cx, base - hh - hw * 0.55);
            cairo_line_to(cr, cx + hw / 2 + 5, base - hh);
            cairo_close_path(cr);
            setColour(cr, pal::ice);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 5, base - hh * 0.7, 10, 10);
            setColour(cr, pal::candle);
            cairo_fill(cr);
        }
    }
    hills(470, 22, 3, 1.3, pal::snow, pal::lilacLight);
    // The number handed to pineTree depends only on i, so the three copies of one pine get the
    // same one, while neighbouring pines get different ones.
    for (int i = 0; i < 12; ++i) {
        double x = 40 + i * 86 + village.uniform(-14, 14), ht = village.uniform(50, 90);
        for (double dx : {-double(w), 0.0, double(w)})
            pineTree(cr, x + dx, 500 + village.uniform(-2, 2), ht, false, 703 + i);
    }
    // The nearest ridge varies between about 523 and 557, so even its lowest dip stays above the
    // bottom edge at 563 and no older layer shows through below it.
    hills(540, 12, 4, 2.1, pal::ice, pal::snow);
    // Dithering works on the finished canvas, so it comes after the last hill and before the save.
    // Anything painted between the two calls would be saved undithered.
    ditherTo565(c);
    save(out, sn::kBackground, c);
}

// ---------------------------------------------------------------- street pictures

// One ground tile, 1024 x 480: the snowy road, the curb, the pavement and a snowbank with a hedge
// behind, whose top overlaps the background's lower edge. Tiles exactly every 1024 points.
Pic groundTile(Output& out) {
    // The repeated details here use steps of 64 or 32, which divide 1024 evenly. A new detail
    // needs such a step too, or its spacing will jump where two tiles meet.
    const int w = 1024, h = 480;
    return paint(out, "show/street/ground.png", w, h, [&](cairo_t* cr) {
        // hedge and snowbank (top)
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        // With 6 and 13 whole waves the edge matches at both ends. The two waves add up to at most
        // 6 points around a middle of 6, so the line stays between 0 and 12 and is never cut by
        // the top of the picture.
        for (int x = 0; x <= w; x += 8)
            cairo_line_to(cr, x, 6 + 4 * std::sin(2 * kPi * 6 * x / w) + 2 * std::sin(2 * kPi * 13 * x / w));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        Pattern hedge = vertical(0, 200, pal::pineLight.mix(pal::snow, 0.55), pal::pine.mix(pal::lilac, 0.4));
        cairo_set_source(cr, hedge.get());
        cairo_fill(cr);
        for (int i = 0; i < 16; ++i) {
            double x = i * 64.0;
            ellipse(cr, x + 32, 22 + 6 * std::sin(i * 1.7), 40, 14);
            setColour(cr, pal::ice);
            cairo_fill(cr);
        }
        // a low garden fence along the hedge
        for (int i = 0; i < 32; ++i) {
            // Pickets are 12 wide, with gaps of 20. The last one ends at 1014 and the first starts
            // at 10, so the gap across the seam is 10 + 10 = 20 as well.
            double x = i * 32.0 + 10;
            roundedRect(cr, x, 150, 12, 80, 5);
            fillOutline(cr, pal::white.mix(pal::lilacLight, 0.3), line::thin);
        }
        // The rail is painted after the pickets so that it crosses in front of them.
        cairo_rectangle(cr, 0, 175, w, 10);
        setColour(cr, pal::lilacLight);
        cairo_fill(cr);
        // pavement
        cairo_rectangle(cr, 0, 230, w, 90);
        Pattern pave = vertical(230, 320, pal::lilacLight, pal::lilac);
        cairo_set_source(cr, pave.get());
        cairo_fill(cr);
        setColour(cr, pal::violet.withAlpha(0.35));
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 16; ++i) {
            cairo_move_to(cr, i * 64.0, 230);
            cairo_line_to(cr, i * 64.0 - 16, 320);
        }
        // The slanted joints and this lengthwise line are gathered in one path and stroked
        // together. The colour is translucent, so stroking them separately would leave darker
        // spots wherever they cross.
        cairo_move_to(cr, 0, 275);
        cairo_line_to(cr, w, 275);
        cairo_stroke(cr);
        // snow along the pavement's edge
        for (int i = 0; i < 32; ++i) {
            // Centres are 32 apart and each mound reaches 22 to either side, so neighbours overlap
            // and meet halfway. The seam at 1024 is exactly such a halfway point, between 1008 and
            // 1040, so the snow line joins without extra copies.
            ellipse(cr, i * 32.0 + 16, 232, 22, 7);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        // curb
        cairo_rectangle(cr, 0, 320, w, 16);
        setColour(cr, pal::violet.lighter(0.3));
        cairo_fill(cr);
        // the snowy road
        cairo_rectangle(cr, 0, 336, w, h - 336);
        Pattern road = vertical(336, h, pal::snow, pal::ice);
        cairo_set_source(cr, road.get());
        cairo_fill(cr);
        setColour(cr, pal::sky.withAlpha(0.35));
        cairo_set_line_width(cr, 6);
        // The ruts run dead level from edge to edge, so they continue into the next tile at the
        // same heights.
        for (double y : {380.0, 396.0, 440.0, 456.0}) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
            cairo_stroke(cr);
        }
        Rng rng(711);
        for (int i = 0; i < 14; ++i) {
            double x = rng.uniform(0, w), y = rng.uniform(345, 470);
            for (double dx : {-double(w), 0.0, double(w)})
                snowflake(cr, x + dx, y, rng.uniform(4, 8), pal::white.withAlpha(0.8), 2);
        }
    });
}

// A picture centred on (cx, cy), about `size` points across: what a sign shows when no item fits.
using Emblem = std::function<void(cairo_t*, double cx, double cy, double size)>;

// A shop front w x h: snow-capped roof, coloured walls, a lit shop window with its goods, a door with a
// wreath, a scalloped striped awning and a round sign carrying the shop's item (or its emblem).
struct ShopLook {
    // Colours of the front: roof and awning name their own parts, while trim paints both the door
    // and the upright bar in the shop window.
    Rgb wall, roof, awning, trim;
    // Shown on the sign and in the window, but only when emblem is empty.
    Item item;
    // Puts the sign a fixed 70 points below the roof line instead of halfway between the roof line
    // and the awning.
    bool tall = false;
    // When set, it replaces the item on the sign and in the window. An empty one must not be
    // called, as std::function would throw, so shopFront tests it before each use.
    Emblem emblem = {};
};

// The round gold plate every shop sign is, radius r.
void signPlate(cairo_t* cr, double cx, double cy, double r) {
    // There is no new path here, so a path the caller left open would be joined to the plate by a
    // straight line. Finish or clear it before calling.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr, vertical(cy - r, cy + r, pal::goldLight, pal::gold), line::thick);
}

// The spa's emblem: a smiling face under a towel turban with cucumber slices on the eyes, and bubbles.
void spaEmblem(cairo_t* cr, double cx, double cy, double size) {
    const Rgb skin = hex(0xf8d9c6);
    // The face is set 8% of the size below the centre to make room for the turban. At size 84 the
    // radius is about 28.6; the turban's dome reaches 28 above the centre and the chin 35 below
    // it, well inside a sign plate of radius 52.
    const double r = size * 0.34, fy = cy + size * 0.08;
    cairo_arc(cr, cx, fy, r, 0, 2 * kPi);
    fillOutline(cr, vertical(fy - r, fy + r, skin.lighter(0.2), skin.darker(0.05)), line::normal);
    // the turban: a white towel wrapped round the top of the head, with a pink stripe and a twist
    cairo_new_path(cr);
    // Angles from just over pi to just under 2 pi run over the top of the head, because y grows
    // downwards. The curve that follows goes back from right to left and arches over the forehead
    // as the towel's lower edge.
    cairo_arc(cr, cx, fy - r * 0.12, r * 1.1, kPi * 1.02, kPi * 1.98);
    cairo_curve_to(cr, cx + r * 0.9, fy - r * 0.5, cx - r * 0.9, fy - r * 0.5, cx - r * 1.09, fy - r * 0.16);
    cairo_close_path(cr);
    fillOutline(cr, vertical(fy - r * 1.2, fy - r * 0.3, pal::white, pal::ice), line::normal);
    cairo_move_to(cr, cx - r * 0.95, fy - r * 0.62);
    cairo_curve_to(cr, cx - r * 0.4, fy - r * 0.92, cx + r * 0.4, fy - r * 0.92, cx + r * 0.95,
                   fy - r * 0.62);
    setColour(cr, pal::pink);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
    ellipse(cr, cx + r * 0.55, fy - r * 1.12, r * 0.34, r * 0.24);
    fillOutline(cr, pal::white, line::thin);
    // cucumber slices on the eyes
    for (double side : {-1.0, 1.0}) {
        // Side is -1 or 1 and mirrors the eye about the middle of the face; the cheeks below use
        // the same trick.
        const double ex = cx + side * r * 0.4, ey = fy + r * 0.02, er = r * 0.27;
        cairo_arc(cr, ex, ey, er, 0, 2 * kPi);
        fillOutline(cr, pal::pine, line::thin);
        cairo_arc(cr, ex, ey, er * 0.74, 0, 2 * kPi);
        setColour(cr, pal::pineLight.lighter(0.45));
        cairo_fill(cr);
        for (int k = 0; k < 5; ++k) {
            // Five seeds stand 72 degrees apart; the extra 0.3 radians turns the ring so that no
            // seed points straight sideways.
            const double a = k * 2 * kPi / 5 + 0.3;
            ellipse(cr, ex + er * 0.38 * std::cos(a), ey + er * 0.38 * std::sin(a), er * 0.09, er * 0.14);
            setColour(cr, pal::pineLight.darker(0.1));
            cairo_fill(cr);
        }
    }
    // cheeks and a smile
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, cx + side * r * 0.62, fy + r * 0.42, r * 0.16, r * 0.1);
        setColour(cr, pal::pink.withAlpha(0.7));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Between 0.15 pi and 0.85 pi the arc passes through the bottom of its circle, which makes a
    // smile. Adding pi to both angles would turn it into a frown.
    cairo_arc(cr, cx, fy + r * 0.3, r * 0.3, kPi * 0.15, kPi * 0.85);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, line::thin + 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // soap bubbles
    const double bubbles[3][3] = {{0.78, -0.62, 0.13}, {0.95, -0.3, 0.09}, {-0.9, 0.62, 0.1}};
    // The first two numbers of a row are offsets in halves of the size, and the third is a radius
    // in whole sizes. At size 84 the first bubble lies about 33 right of and 26 above the centre,
    // with radius 11.
    for (const auto& b : bubbles) {
        const double bx = cx + b[0] * size * 0.5, by = cy + b[1] * size * 0.5, br = b[2] * size;
        cairo_arc(cr, bx, by, br, 0, 2 * kPi);
        fillOutline(cr, pal::sky.lighter(0.6).withAlpha(0.85), line::thin);
        cairo_arc(cr, bx - br * 0.35, by - br * 0.35, br * 0.25, 0, 2 * kPi);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
}

// Draws from back to front: shadow, walls, roof, window, door, awning and finally the sign, so
// each part may cover the edges of the one before. Heights mix shares of h with fixed points, and
// streetLayout repeats some of these sums to hang lights and charms, so a change here has to be
// followed there.
void shopFront(cairo_t* cr, double w, double h, const ShopLook& s) {
    double roofH = h * 0.2;
    softShadow(cr, w / 2, h - 6, w * 0.48, 10, 0.3);
    // walls
    roundedRect(cr, 14, roofH, w - 28, h - roofH - 4, 14);
    fillOutline(cr, vertical(roofH, h, s.wall.lighter(0.15), s.wall.darker(0.12)), line::thick);
    // brick hints
    setColour(cr, s.wall.darker(0.2).withAlpha(0.35));
    // Rows are 34 apart and every other one is shifted, as in a bricked wall. At the heights
    // streetLayout uses, 440 to 500, all nine rows fit; the break matters for fronts lower than
    // 415, where the last rows would come too near the ground.
    for (int i = 0; i < 9; ++i) {
        double y = roofH + 30 + i * 34.0;
        if (y > h - 30) break;
        roundedRect(cr, 26 + (i % 2) * 22, y, 30, 12, 5);
        cairo_fill(cr);
        roundedRect(cr, w - 70 - (i % 2) * 18, y + 6, 30, 12, 5);
        cairo_fill(cr);
    }
    // roof with snow
    cairo_new_path(cr);
    cairo_move_to(cr, 0, roofH + 12);
    cairo_line_to(cr, w * 0.12, 10);
    cairo_line_to(cr, w * 0.88, 10);
    cairo_line_to(cr, w, roofH + 12);
    cairo_close_path(cr);
    fillOutline(cr, vertical(10, roofH, s.roof.lighter(0.1), s.roof.darker(0.15)), line::thick);
    for (int i = 0; i < 9; ++i) {
        double x = w * 0.1 + i * (w * 0.8 / 8);
        ellipse(cr, x, 16, w * 0.07, 13);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // The twelve mounds are collected into one path and filled and outlined together after the
    // loop. At width 360 they are 31.6 apart and reach about 21 to each side, so they overlap into
    // an unbroken strip of snow.
    for (int i = 0; i < 12; ++i) {
        double x = 6 + i * (w - 12) / 11;
        ellipse(cr, x, roofH + 12, (w - 12) / 20 + 4, 10);
    }
    fillOutline(cr, pal::white, line::thin);
    // shop window
    double winW = w * 0.42, winH = h * 0.3, winX = 32, winY = h - winH - 46;
    roundedRect(cr, winX, winY, winW, winH, 16);
    Pattern glow = radial(winX + winW / 2, winY + winH / 2, winW * 0.8, pal::candleLight, pal::candle);
    fillOutline(cr, glow, line::normal);
    // The emblem gets a pale disc behind it, sized by the shorter side of the window. For the spa
    // at 360 x 480 the window is 151 x 144, so the disc's radius is 57.6 and the emblem is drawn
    // at about 98.
    if (s.emblem) {
        const double r = std::min(winW, winH) * 0.4;
        cairo_arc(cr, winX + winW / 2, winY + winH * 0.55, r, 0, 2 * kPi);
        Pattern badge = radial(winX + winW / 2, winY + winH * 0.55, r, pal::white, pal::candleLight);
        fillOutline(cr, badge, line::normal);
        s.emblem(cr, winX + winW / 2, winY + winH * 0.55, r * 1.7);
    } else {
        drawItemBadge(cr, s.item, winX + winW / 2, winY + winH * 0.55, std::min(winW, winH) * 0.8);
    }
    // The bar is drawn after the goods so that they seem to stand behind the glass.
    cairo_move_to(cr, winX + winW / 2, winY);
    cairo_line_to(cr, winX + winW / 2, winY + winH);
    setColour(cr, s.trim.withAlpha(0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, winX + winW / 2, winY + winH, winW / 2 + 6, 8);
    fillOutline(cr, pal::white, line::thin);
    // door with a wreath
    double doorW = w * 0.26, doorH = h * 0.36, doorX = w - 34 - doorW, doorY = h - doorH - 6;
    // The door is 20 points taller than doorH and so ends 14 below the picture, which cuts off its
    // lower outline and lets it stand on the ground.
    roundedRect(cr, doorX, doorY, doorW, doorH + 20, doorW / 2);
    fillOutline(cr, vertical(doorY, h, s.trim.lighter(0.1), s.trim.darker(0.2)), line::thick);
    cairo_arc(cr, doorX + doorW * 0.8, doorY + doorH * 0.6, 5, 0, 2 * kPi);
    fillOutline(cr, pal::gold, line::thin);
    cairo_arc(cr, doorX + doorW / 2, doorY + doorH * 0.3, doorW * 0.28, 0, 2 * kPi);
    // One circle is stroked twice: first 4 points wider in ink, then in green. What remains of the
    // ink is a border of 2 points on each side of the wreath, which is why the first stroke keeps
    // the path.
    cairo_set_line_width(cr, doorW * 0.16 + 4);
    setColour(cr, pal::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, doorW * 0.16);
    setColour(cr, pal::pine);
    cairo_stroke(cr);
    // Six berries, 60 degrees apart, centred on the wreath's own circle; the radius of 0.28 door
    // widths has to match it.
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        cairo_arc(cr, doorX + doorW / 2 + doorW * 0.28 * std::cos(a),
                  doorY + doorH * 0.3 + doorW * 0.28 * std::sin(a), 3.5, 0, 2 * kPi);
        setColour(cr, pal::red);
        cairo_fill(cr);
    }
    // awning: scalloped stripes
    double awY = winY - 54, awH = 40;
    int stripes = 8;
    // The stripes share the width of the walls, which are 14 points in from each side. At width
    // 360 that makes each one 41.5 wide.
    double sw = (w - 28) / stripes;
    for (int i = 0; i < stripes; ++i) {
        double x = 14 + i * sw;
        cairo_new_path(cr);
        cairo_move_to(cr, x, awY);
        cairo_line_to(cr, x + sw, awY);
        cairo_line_to(cr, x + sw, awY + awH);
        cairo_arc_negative(cr, x + sw / 2, awY + awH, sw / 2, 0, kPi);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? pal::white : s.awning, line::normal);
    }
    // round sign
    double signY = roofH + (awY - roofH) / 2;
    // For a front 500 high the roof line is at 100 and the awning starts at 250, so the usual
    // place would be 175 and this one is 170. On higher fronts the gap between the two grows.
    if (s.tall) signY = roofH + 70;
    // The sign comes last and lies over whatever it touches. Its size is fixed at radius 52,
    // whatever the size of the shop.
    signPlate(cr, w / 2, signY, 52);
    if (s.emblem)
        s.emblem(cr, w / 2, signY, 84);
    else
        drawItem(cr, s.item, w / 2, signY, 70);
}

// The painter borrows the look and the sizes by reference, so it may only run while this call
// lasts; paint has to be done with it before it returns. The other picture functions that capture
// by reference rely on the same thing.
Pic shop(Output& out, const std::string& path, int w, int h, const ShopLook& s) {
    return paint(out, path, w, h, [&](cairo_t* cr) { shopFront(cr, w, h, s); });
}

// The theatre of the fashion show: a red and gold hall with a marquee and curtains.
Pic theatre(Output& out, int w, int h) {
    // The width is an int here, so w / 2 is a whole-number division. Keep the width even, or the
    // centred parts shift half a point to the left.
    return paint(out, "show/street/shop005.png", w, h, [&](cairo_t* cr) {
        softShadow(cr, w / 2, h - 6, w * 0.48, 10, 0.3);
        roundedRect(cr, 16, 120, w - 32, h - 124, 18);
        fillOutline(cr, vertical(120, h, pal::red.lighter(0.1), pal::redDark), line::thick);
        // the pediment
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 132);
        cairo_curve_to(cr, w * 0.2, 10, w * 0.8, 10, w - 4, 132);
        cairo_close_path(cr);
        fillOutline(cr, vertical(20, 132, pal::goldLight, pal::gold), line::thick);
        star(cr, w / 2, 78, 34, pal::white, line::normal);
        for (int i = 0; i < 7; ++i) {
            double x = 30 + i * (w - 60) / 6.0;
            ellipse(cr, x, 128, 30, 11);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        // marquee board
        roundedRect(cr, 40, 160, w - 80, 80, 20);
        // The board covers 160 to 240 from the top and is 40 in from each side. streetLayout
        // places the marquee lights from these numbers, so the two must change together.
        fillOutline(cr, vertical(160, 240, pal::nightDeep, pal::night), line::thick);
        for (int i = 0; i < 5; ++i)
            star(cr, 90 + i * (w - 180) / 4.0, 200, 16, pal::candle, line::thin);
        // columns
        for (double x : {44.0, double(w) - 74}) {
            // Each column is 30 wide and starts 44 from its side: the right one begins at w - 74,
            // so it ends 44 before the edge.
            roundedRect(cr, x, 260, 30, h - 270, 10);
            fillOutline(cr, vertical(260, h, pal::goldLight, pal::goldDark), line::normal);
        }
        // stage doors with curtains
        double dx = 96, dw = w - 192, dy = 270, dh = h - 276;
        roundedRect(cr, dx, dy, dw, dh + 20, 40);
        Pattern inside = radial(w / 2, dy + dh * 0.6, dw * 0.6, pal::candleLight, pal::candle.darker(0.1));
        fillOutline(cr, inside, line::thick);
        // The two curtains are mirror images. Each hangs from the door's outer edge to 38% of its
        // width and is gathered to half of that at the bottom: at width 420 the left one runs from
        // 96 to about 183 at the top and to about 139 at the foot.
        for (int side = 0; side < 2; ++side) {
            cairo_new_path(cr);
            double x0 = side ? dx + dw : dx, x1 = side ? dx + dw * 0.62 : dx + dw * 0.38;
            cairo_move_to(cr, x0, dy + 10);
            cairo_line_to(cr, x1, dy + 10);
            cairo_curve_to(cr, x1, dy + dh * 0.4, (x0 + x1) / 2, dy + dh * 0.55, (x0 + x1) / 2, dy + dh);
            cairo_line_to(cr, x0, dy + dh);
            cairo_close_path(cr);
            fillOutline(cr, vertical(dy, dy + dh, pal::berry.lighter(0.1), pal::redDark), line::normal);
        }
        star(cr, w / 2, dy + dh * 0.55, 30, pal::gold, line::normal);
        sparkle(cr, w / 2 - 50, dy + dh * 0.4, 12, pal::white);
        sparkle(cr, w / 2 + 46, dy + dh * 0.7, 10, pal::white);
    });
}

// The games corner: a toy shop with a striped canopy, a row of toy blocks and balloons on top, and three
// lit arched windows with toys in them; each game's entrance (door, sign, star) stands in front of one.
Pic gamesFront(Output& out, const std::string& path, int w, int h) {
    return paint(out, path, w, h, [&](cairo_t* cr) {
        // The canopy's lower edge is fixed at 150 from the top rather than a share of h, so a
        // taller picture only gets higher walls.
        const double roofH = 150;
        softShadow(cr, w / 2, h - 6, w * 0.48, 10, 0.3);
        // walls with candy stripes
        roundedRect(cr, 14, roofH - 10, w - 28, h - roofH + 6, 16);
        fillOutline(cr, stripesFabric(pal::sky.lighter(0.45), pal::sky.lighter(0.62), 34), line::thick);
        // balloons tied behind the canopy
        const struct {
            double x, y;
            Rgb colour;
        } balloons[] = {
            {70, 46, pal::red}, {112, 30, pal::gold}, {w - 112.0, 30, pal::pink}, {w - 70.0, 46, pal::sky}};
        // Strings end at 130 or 146 from the top, below the canopy's upper edge at 96. Since the
        // canopy is painted later, it hides their ends and the balloons look tied behind it.
        for (const auto& b : balloons) {
            cairo_move_to(cr, b.x, b.y + 30);
            cairo_curve_to(cr, b.x - 8, b.y + 60, b.x + 8, b.y + 80, b.x, b.y + 100);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            ellipse(cr, b.x, b.y, 22, 28);
            fillOutline(cr, radial(b.x - 6, b.y - 8, 30, b.colour.lighter(0.5), b.colour), line::normal);
            ellipse(cr, b.x - 8, b.y - 10, 5, 8);
            setColour(cr, pal::white.withAlpha(0.7));
            cairo_fill(cr);
        }
        // toy blocks along the top, each with its own shape
        const Rgb blockColours[5] = {pal::red, pal::gold, pal::pine, pal::violet, pal::sky.darker(0.15)};
        for (int i = 0; i < 5; ++i) {
            // Blocks are 46 wide, one every 52 points, and the extra 3 splits the gap evenly. At
            // width 560 they run from 153 to 407, which leaves 153 on both sides; the middle one
            // stands 8 higher.
            const double bs = 46, bx = w / 2.0 - 2.5 * 52 + i * 52 + 3, by = 46 - (i == 2 ? 8 : 0);
            roundedRect(cr, bx, by, bs, bs, 8);
            fillOutline(cr, vertical(by, by + bs, blockColours[i].lighter(0.2), blockColours[i]),
                        line::normal);
            const double mx = bx + bs / 2, my = by + bs / 2;
            if (i % 3 == 0)
                star(cr, mx, my, 13, pal::white, line::thin);
            else if (i % 3 == 1)
                heart(cr, mx, my + 1, 24, pal::white, line::thin);
            else {
                cairo_arc(cr, mx, my, 11, 0, 2 * kPi);
                fillOutline(cr, pal::white, line::thin);
            }
        }
        // the scalloped striped canopy
        cairo_new_path(cr);
        cairo_move_to(cr, 4, roofH);
        cairo_line_to(cr, 28, 96);
        cairo_line_to(cr, w - 28, 96);
        cairo_line_to(cr, w - 4, roofH);
        cairo_close_path(cr);
        fillOutline(cr, stripesFabric(pal::red, pal::white, 30), line::thick);
        const int scallops = 10;
        const double sw = (w - 8) / double(scallops);
        cairo_new_path(cr);
        // Each arc runs from its right end through the bottom to its left end, and cairo links it
        // to the next with a straight line along the canopy's edge. Filled as one path, they
        // become a row of half discs hanging below that edge.
        for (int i = 0; i < scallops; ++i)
            cairo_arc(cr, 4 + sw * (i + 0.5), roofH, sw / 2, 0, kPi);
        fillOutline(cr, pal::red.lighter(0.1), line::normal);
        for (int i = 0; i < 8; ++i) {
            ellipse(cr, 40 + i * (w - 80) / 7.0, 98, 30, 9);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        // three arched windows with a toy each, candy-cane pillars between them
        for (int k = 0; k < 3; ++k) {
            // Windows are 180 apart around the middle. streetLayout puts the game doors, signs and
            // stars at the same spacing, so a change here must be made there as well or the doors
            // will miss their windows.
            const double cx = w / 2.0 + (k - 1) * 180, aw = 136, top = h - 6 - 214;
            roundedRect(cr, cx - aw / 2, top, aw, 230, aw / 2);
            fillOutline(cr, pal::violet.darker(0.1), line::thick);
            roundedRect(cr, cx - aw / 2 + 10, top + 10, aw - 20, 190, (aw - 20) / 2);
            Pattern glow = radial(cx, top + 110, aw * 0.7, pal::candleLight, pal::candle);
            fillOutline(cr, glow, line::normal);
            const double ty = top + 130;
            if (k == 0) { // a ball
                cairo_arc(cr, cx, ty, 30, 0, 2 * kPi);
                fillOutline(cr, pal::red, line::normal);
                cairo_move_to(cr, cx - 30, ty);
                cairo_curve_to(cr, cx - 10, ty - 14, cx + 10, ty + 14, cx + 30, ty);
                setColour(cr, pal::white);
                cairo_set_line_width(cr, 8);
                cairo_stroke(cr);
            } else if (k == 1) { // a spinning top
                cairo_new_path(cr);
                cairo_move_to(cr, cx - 34, ty - 8);
                cairo_curve_to(cr, cx - 30, ty - 34, cx + 30, ty - 34, cx + 34, ty - 8);
                cairo_line_to(cr, cx, ty + 34);
                cairo_close_path(cr);
                fillOutline(cr, stripesFabric(pal::pine, pal::goldLight, 14), line::normal);
                roundedRect(cr, cx - 4, ty - 46, 8, 18, 3);
                fillOutline(cr, pal::wood, line::thin);
            } else { // a teddy bear's face
                for (double side : {-1.0, 1.0}) {
                    cairo_arc(cr, cx + side * 22, ty - 22, 11, 0, 2 * kPi);
                    fillOutline(cr, pal::wood, line::normal);
                }
                cairo_arc(cr, cx, ty, 28, 0, 2 * kPi);
                fillOutline(cr, pal::wood, line::normal);
                ellipse(cr, cx, ty + 9, 12, 9);
                fillOutline(cr, pal::wood.lighter(0.4), line::thin);
                for (double side : {-1.0, 1.0}) {
                    cairo_arc(cr, cx + side * 10, ty - 6, 3.5, 0, 2 * kPi);
                    setColour(cr, pal::ink);
                    cairo_fill(cr);
                }
            }
            ellipse(cr, cx, top + 200, aw / 2 - 4, 9);
            fillOutline(cr, pal::white, line::thin);
            // Pillars go only after the first two windows, halfway along the 180 points to the
            // next one.
            if (k < 2) {
                const double px = cx + 90;
                roundedRect(cr, px - 11, roofH + 20, 22, h - roofH - 30, 9);
                fillOutline(cr, pal::white, line::normal);
                cairo_save(cr);
                // The pillar's outline is built again to serve as a clip for its red stripes. The
                // save and restore around it matter: a clip can only shrink, so without them the
                // next window and the garland would be cut to this pillar.
                roundedRect(cr, px - 11, roofH + 20, 22, h - roofH - 30, 9);
                cairo_clip(cr);
                setColour(cr, pal::red);
                cairo_set_line_width(cr, 7);
                // The stripes start above the pillar's top and stick out 3 points on each side, so
                // the clip trims them and neither a blunt line end nor an unpainted corner shows.
                for (double y = roofH; y < h; y += 24) {
                    cairo_move_to(cr, px - 14, y);
                    cairo_line_to(cr, px + 14, y + 16);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            }
        }
        // a garland of little flags under the canopy
        cairo_move_to(cr, 24, roofH + 34);
        cairo_curve_to(cr, w * 0.3, roofH + 70, w * 0.7, roofH + 70, w - 24, roofH + 34);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 1; i < 12; ++i) {
            // Flags hang on the string by working out the same cubic curve that was just stroked,
            // so its four points must be the same in both places. Halfway, at t 0.5, the sums give
            // x = w / 2 and y = roofH + 61. Counting from 1 to 11 leaves the two ends of the
            // string bare.
            const double t = i / 12.0, u = 1 - t;
            const double x =
                u * u * u * 24 + 3 * u * u * t * w * 0.3 + 3 * u * t * t * w * 0.7 + t * t * t * (w - 24);
            const double y = u * u * u * (roofH + 34) + 3 * u * u * t * (roofH + 70) +
                             3 * u * t * t * (roofH + 70) + t * t * t * (roofH + 34);
            cairo_move_to(cr, x - 9, y);
            cairo_line_to(cr, x + 9, y);
            cairo_line_to(cr, x, y + 20);
            cairo_close_path(cr);
            fillOutline(cr, blockColours[i % 5].lighter(0.15), line::thin);
        }
    });
}

// A game's door in the games corner: an arched door in its own colour with a lit round window, a gold
// knob and a snowy step. Stands in front of one of the corner's windows.
Pic gameDoor(Output& out, int game) {
    const Rgb colours[3] = {pal::pine, pal::violet, pal::red};
    // Game 1 gets the first colour, game 3 the third, and a fourth would start over with the
    // first. Game numbers must begin at 1, as 0 would give index -1.
    const Rgb c = colours[(game - 1) % 3];
    const int w = 120, h = 200;
    return paint(out, sn::gameDoorPicture(game), w, h, [&](cairo_t* cr) {
        // The shape reaches 44 points below the picture, so its lower rounding, 54 in radius,
        // begins only 10 points above the bottom edge. There the snowy step covers it, and the
        // door seems to have straight sides.
        roundedRect(cr, 6, 4, w - 12, h + 40, (w - 12) / 2.0);
        fillOutline(cr, vertical(4, h, c.lighter(0.15), c.darker(0.2)), line::thick);
        // Two panels, each 32 wide: one from 22 to 54 and the other from 66 to 98, so both keep 22
        // points from the picture's side.
        for (double x : {22.0, w / 2.0 + 6}) {
            roundedRect(cr, x, 110, w / 2.0 - 28, 66, 8);
            setColour(cr, c.darker(0.3).withAlpha(0.5));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        cairo_arc(cr, w / 2.0, 58, 28, 0, 2 * kPi);
        fillOutline(cr, radial(w / 2.0, 58, 30, pal::candleLight, pal::candle), line::normal);
        cairo_move_to(cr, w / 2.0, 30);
        cairo_line_to(cr, w / 2.0, 86);
        cairo_move_to(cr, w / 2.0 - 28, 58);
        cairo_line_to(cr, w / 2.0 + 28, 58);
        setColour(cr, c.darker(0.2));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_arc(cr, w - 28, 126, 6, 0, 2 * kPi);
        fillOutline(cr, pal::gold, line::thin);
        roundedRect(cr, 2, h - 16, w - 4, 14, 6);
        fillOutline(cr, pal::white, line::thin);
    });
}

// What each game's sign shows, by picture: the goods on the shop's shelves (game 1), colours poured into a
// glass (game 2), a shopping list of pictures with ticks (game 3).
void shelvesEmblem(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.8, h = size * 0.78, x = cx - w / 2, y = cy - h / 2;
    roundedRect(cr, x, y, w, h, 6);
    fillOutline(cr, pal::wood.lighter(0.55), line::normal);
    // The top edge of each shelf. The goods are placed upwards from it by their own height, so
    // they stand on the board.
    const double board[2] = {y + h * 0.48, y + h - 7};
    for (double by : board) {
        roundedRect(cr, x - 2, by, w + 4, 7, 3);
        fillOutline(cr, pal::wood, line::thin);
    }
    // top shelf: a jar, a bottle, a box; bottom shelf: two apples and a tin
    const double t = board[0], b = board[1], u = w / 6;
    // Widths of the goods follow u, a sixth of the shelf's width, but their heights are plain
    // points chosen for the size of 76 that gameSign passes. Another size would need new heights.
    roundedRect(cr, x + u * 0.4, t - 22, u * 1.3, 22, 4);
    fillOutline(cr, pal::red, line::thin);
    roundedRect(cr, x + u * 0.3, t - 27, u * 1.5, 7, 3);
    fillOutline(cr, pal::white, line::thin);
    roundedRect(cr, x + u * 2.5, t - 30, u * 0.9, 30, 4);
    fillOutline(cr, pal::pineLight, line::thin);
    roundedRect(cr, x + u * 2.75, t - 38, u * 0.4, 9, 2);
    fillOutline(cr, pal::pine, line::thin);
    roundedRect(cr, x + u * 4, t - 20, u * 1.6, 20, 3);
    fillOutline(cr, pal::gold, line::thin);
    for (int k = 0; k < 2; ++k) {
        cairo_arc(cr, x + u * (0.9 + k * 1.5), b - 9, 9, 0, 2 * kPi);
        fillOutline(cr, k ? pal::pineLight : pal::red, line::thin);
    }
    roundedRect(cr, x + u * 3.8, b - 22, u * 1.7, 22, 5);
    fillOutline(cr, pal::sky, line::thin);
}

void glassEmblem(cairo_t* cr, double cx, double cy, double size) {
    // the glass, filled with three layers of colour
    const double gw = size * 0.44, gh = size * 0.5, gx = cx - gw / 2 + size * 0.08, gy = cy - size * 0.1;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, gx + gw, gy);
    cairo_line_to(cr, gx + gw * 0.86, gy + gh);
    cairo_line_to(cr, gx + gw * 0.14, gy + gh);
    cairo_close_path(cr);
    // Keeping the path lets the same outline act as clip and as the area for the white fill. The
    // clip then trims the colour layers, which are plain rectangles, to the glass's sloping sides.
    cairo_clip_preserve(cr);
    setColour(cr, pal::white.withAlpha(0.85));
    cairo_fill(cr);
    const Rgb layers[3] = {pal::sky, pal::gold, pal::red};
    for (int k = 0; k < 3; ++k) {
        // The layers begin a quarter of the way down, leaving the top of the glass empty. Each is
        // 1 point higher than its share, so the next overlaps it and no pale line shows between
        // two colours.
        cairo_rectangle(cr, gx - 2, gy + gh * (0.25 + k * 0.25), gw + 4, gh * 0.25 + 1);
        setColour(cr, layers[k]);
        cairo_fill(cr);
    }
    // The clip has to be gone before the outline is stroked, or the outer half of the line would
    // be cut away.
    cairo_restore(cr);
    cairo_new_path(cr);
    // Goes down the left side, along the bottom and up the right side without closing, so the
    // glass has no line across its open top.
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, gx + gw * 0.14, gy + gh);
    cairo_line_to(cr, gx + gw * 0.86, gy + gh);
    cairo_line_to(cr, gx + gw, gy);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, line::normal);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // a little bottle tipped over it, pouring its colour in
    cairo_save(cr);
    cairo_translate(cr, cx - size * 0.2, cy - size * 0.3);
    cairo_rotate(cr, 0.9);
    roundedRect(cr, -size * 0.1, -size * 0.15, size * 0.2, size * 0.26, 5);
    fillOutline(cr, pal::sky.darker(0.1), line::thin);
    roundedRect(cr, -size * 0.04, size * 0.09, size * 0.08, size * 0.1, 2);
    fillOutline(cr, pal::sky.darker(0.1), line::thin);
    cairo_restore(cr);
    cairo_move_to(cr, cx - size * 0.07, cy - size * 0.24);
    cairo_curve_to(cr, cx - size * 0.01, cy - size * 0.2, cx + size * 0.02, cy - size * 0.14,
                   cx + size * 0.04, cy + size * 0.02);
    setColour(cr, pal::sky.darker(0.1));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    sparkle(cr, gx + gw + 6, gy + 8, 7, pal::white);
}

void listEmblem(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.56, h = size * 0.76;
    cairo_save(cr);
    // From here to the restore, coordinates count from the middle of the sheet, so the turn tilts
    // the paper about its centre and everything written on it tilts along.
    cairo_translate(cr, cx - size * 0.04, cy);
    cairo_rotate(cr, -0.12);
    roundedRect(cr, -w / 2, -h / 2, w, h, 5);
    fillOutline(cr, pal::white, line::normal);
    // three lines, each a tick box and the picture of what to buy
    for (int k = 0; k < 3; ++k) {
        // Lines sit at 22%, 50% and 78% of the sheet. At size 80 the sheet is 60.8 high, which
        // puts them 17 above the middle, on it and 17 below it.
        const double ly = -h / 2 + h * (0.22 + k * 0.28), bx = -w / 2 + 7;
        roundedRect(cr, bx, ly - 6, 12, 12, 2);
        fillOutline(cr, pal::white, line::thin);
        // The first two lines are ticked off and the third is still open, so the list reads as
        // half done.
        if (k < 2) {
            cairo_move_to(cr, bx + 2, ly);
            cairo_line_to(cr, bx + 6, ly + 5);
            cairo_line_to(cr, bx + 14, ly - 8);
            setColour(cr, pal::pine);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        const double ix = bx + 28;
        if (k == 0) {
            cairo_arc(cr, ix, ly + 1, 7, 0, 2 * kPi);
            fillOutline(cr, pal::red, line::thin);
        } else if (k == 1) {
            roundedRect(cr, ix - 4, ly - 8, 8, 16, 3);
            fillOutline(cr, pal::pineLight, line::thin);
        } else {
            roundedRect(cr, ix - 8, ly - 6, 16, 12, 3);
            fillOutline(cr, pal::gold, line::thin);
        }
    }
    cairo_restore(cr);
    // a pencil beside it
    cairo_save(cr);
    cairo_translate(cr, cx + size * 0.3, cy + size * 0.04);
    cairo_rotate(cr, 0.35);
    roundedRect(cr, -4, -size * 0.28, 8, size * 0.46, 2);
    fillOutline(cr, pal::gold, line::thin);
    // The point starts where the barrel ends: the barrel runs from -0.28 for 0.46 of the size,
    // which is 0.18.
    cairo_move_to(cr, -4, size * 0.18);
    cairo_line_to(cr, 0, size * 0.28);
    cairo_line_to(cr, 4, size * 0.18);
    cairo_close_path(cr);
    fillOutline(cr, pal::wood.lighter(0.5), line::thin);
    cairo_restore(cr);
}

// The plate has radius 50 in a picture of 112, which leaves 6 points around it for the outline.
// Numbers other than 1 and 2 all get the shopping list, so a fourth game would need a branch of
// its own.
Pic gameSign(Output& out, int game) {
    const int size = 112;
    return paint(out, sn::gameSignPicture(game), size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        signPlate(cr, c, c, 50);
        if (game == 1)
            shelvesEmblem(cr, c, c, 76);
        else if (game == 2)
            glassEmblem(cr, c, c, 80);
        else
            listEmblem(cr, c, c, 80);
    });
}

// The billboard that opens the parents' offer of more games: a frame on two legs with a snowy top.
Pic billboard(Output& out, int w, int h) {
    return paint(out, "show/street/adBoard.png", w, h, [&](cairo_t* cr) {
        for (double x : {w * 0.25, w * 0.75}) {
            roundedRect(cr, x - 10, h * 0.55, 20, h * 0.45 - 4, 6);
            fillOutline(cr, pal::wood, line::normal);
        }
        roundedRect(cr, 8, 20, w - 16, h * 0.62, 20);
        fillOutline(cr, vertical(20, h * 0.62, pal::pineLight, pal::pine), line::thick);
        roundedRect(cr, 22, 34, w - 44, h * 0.62 - 28, 12);
        fillOutline(cr, vertical(34, h * 0.62, pal::ice, pal::snow), line::normal);
        for (int i = 0; i < 8; ++i) {
            ellipse(cr, 14 + i * (w - 28) / 7.0, 22, w / 13.0, 11);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        // The icon sits low on the board: for a height of 320 its centre is 154 below the top. The
        // space above is taken by the three posters streetLayout hangs 80 below the top.
        drawIcon(cr, Icon::MoreGames, w / 2, h * 0.62 - 44, 56);
    });
}

// A little round stage for the show choice, with a curtain and a snowy canopy.
Pic kiosk(Output& out, int w, int h) {
    return paint(out, "show/street/room007.png", w, h, [&](cairo_t* cr) {
        softShadow(cr, w / 2, h - 8, w * 0.46, 10, 0.3);
        roundedRect(cr, 20, 70, w - 40, h - 80, 20);
        fillOutline(cr, vertical(70, h, pal::lilacLight, pal::lilac), line::thick);
        roundedRect(cr, 40, 110, w - 80, h - 150, 60);
        Pattern inside = radial(w / 2, h * 0.6, w * 0.5, pal::candleLight, pal::candle);
        fillOutline(cr, inside, line::normal);
        drawIcon(cr, Icon::Camera, w / 2, h * 0.62, 70);
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 86);
        cairo_curve_to(cr, w * 0.25, 0, w * 0.75, 0, w - 4, 86);
        cairo_close_path(cr);
        // Painted after the booth so that the canopy covers its upper edge; the snow along the rim
        // follows for the same reason.
        fillOutline(cr, stripesFabric(pal::red, pal::white, 26), line::thick);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, 20 + i * (w - 40) / 4.0, 84, 24, 9);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        roundedRect(cr, 10, h - 36, w - 20, 30, 12);
        fillOutline(cr, pal::violet, line::normal);
    });
}

// The house and tree plots: a snowy yard with a little fence, where the decorated miniature stands.
Pic plot(Output& out, const std::string& path, int w, int h, const Rgb& tint) {
    return paint(out, path, w, h, [&](cairo_t* cr) {
        ellipse(cr, w / 2, h - 34, w / 2 - 6, 30);
        fillOutline(cr, vertical(h - 64, h, pal::white, tint), line::normal);
        for (int i = 0; i < 9; ++i) {
            double x = 16 + i * (w - 32) / 8.0;
            // The pickets follow the curve of the yard: the middle one starts highest, and each
            // step away from it lowers the top by 4, so the outermost two stand 16 lower.
            roundedRect(cr, x - 6, h - 78 + std::abs(i - 4) * 4, 12, 46, 5);
            fillOutline(cr, pal::white.mix(tint, 0.3), line::thin);
        }
        sparkle(cr, 30, h - 90, 9, pal::white);
        sparkle(cr, w - 30, h - 84, 8, pal::candleLight);
    });
}

Pic glowBulb(Output& out, const std::string& path, int size, const Rgb& colour) {
    return paint(out, path, size, size, [&](cairo_t* cr) {
        double c = size / 2.0;
        // The halo reaches zero opacity exactly at the picture's edge, so the glow ends softly and
        // no square shows around it. The bright core takes a fifth of the size as its radius, 6.8
        // for a bulb of 34.
        Pattern halo = radial(c, c, c, colour.lighter(0.4).withAlpha(0.85), colour.withAlpha(0));
        cairo_arc(cr, c, c, c, 0, 2 * kPi);
        cairo_set_source(cr, halo.get());
        cairo_fill(cr);
        cairo_arc(cr, c, c, size * 0.2, 0, 2 * kPi);
        setColour(cr, colour.lighter(0.7));
        cairo_fill(cr);
    });
}

// A lantern hanging from the top centre (anchor (0.5, 1) makes it swing from its hook).
Pic lantern(Output& out, const std::string& path, const Rgb& frame) {
    return paint(out, path, 44, 86, [&](cairo_t* cr) {
        // The hook line must start at the top centre of the picture, since that is the point the
        // layout pins to the lamp post's arm.
        cairo_move_to(cr, 22, 0);
        cairo_line_to(cr, 22, 16);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The glow is painted before the glass, so only the part that reaches past the frame stays
        // visible.
        Pattern halo = radial(22, 52, 24, pal::candleLight.withAlpha(0.9), pal::candle.withAlpha(0));
        cairo_arc(cr, 22, 52, 24, 0, 2 * kPi);
        cairo_set_source(cr, halo.get());
        cairo_fill(cr);
        roundedRect(cr, 8, 26, 28, 44, 10);
        fillOutline(cr, vertical(26, 70, pal::candleLight, pal::candle), line::normal);
        roundedRect(cr, 4, 16, 36, 12, 5);
        fillOutline(cr, frame, line::normal);
        roundedRect(cr, 6, 68, 32, 9, 4);
        fillOutline(cr, frame, line::normal);
        ellipse(cr, 22, 18, 16, 4);
        setColour(cr, pal::white);
        cairo_fill(cr);
    });
}

// A bauble hanging on a thread (anchor (0.5, 1)).
Pic charm(Output& out, const std::string& path, const Rgb& colour, bool starShape) {
    return paint(out, path, 40, 70, [&](cairo_t* cr) {
        cairo_move_to(cr, 20, 0);
        cairo_line_to(cr, 20, 30);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        if (starShape)
            star(cr, 20, 48, 17, colour, line::normal);
        else {
            cairo_arc(cr, 20, 48, 15, 0, 2 * kPi);
            fillOutline(cr, radial(15, 42, 18, colour.lighter(0.5), colour), line::normal);
            // The little gold cap belongs to the ball shape only; the star hangs straight from its
            // thread.
            roundedRect(cr, 15, 29, 10, 6, 2);
            fillOutline(cr, pal::gold, line::thin);
        }
    });
}

Pic lampPost(Output& out) {
    return paint(out, "show/street/lamppost.png", 120, 440, [](cairo_t* cr) {
        roundedRect(cr, 52, 40, 16, 390, 8);
        fillOutline(cr, vertical(40, 430, pal::night.lighter(0.3), pal::nightDeep), line::normal);
        roundedRect(cr, 40, 416, 40, 20, 8);
        fillOutline(cr, pal::night, line::normal);
        // two curled arms
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 60);
        // The arms end at x 14 and x 106, 46 to each side of the middle, and 48 from the top.
        // streetLayout hangs the lanterns from these points with the same numbers, so a new arm
        // shape must be carried over there.
        cairo_curve_to(cr, 40, 20, 14, 26, 14, 48);
        cairo_move_to(cr, 60, 60);
        cairo_curve_to(cr, 80, 20, 106, 26, 106, 48);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 9);
        // Stroked twice on one path: 9 wide in ink, then 4 wide in the post's colour, which leaves
        // a dark border of 2.5 on each side.
        cairo_stroke_preserve(cr);
        setColour(cr, pal::night.lighter(0.3));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // holly ribbon on the post
        ribbon(cr, 60, 150, 56, 20, pal::red);
        for (int i = 0; i < 5; ++i) {
            double y = 190 + i * 44;
            cairo_move_to(cr, 52, y);
            cairo_line_to(cr, 68, y + 18);
            setColour(cr, pal::red.withAlpha(0.9));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        ellipse(cr, 60, 40, 14, 6);
        setColour(cr, pal::white);
        cairo_fill(cr);
    });
}

// A boy on the street, in the boyfriend's figure drawing.
Pic boyPicture(Output& out, int n) {
    const double s = 0.34;
    // The sizes are cut down to whole points. streetLayout reads them back from the picture to
    // size the boy's touch panel, so a new scale carries through by itself.
    int w = int(figure::width * s), h = int(figure::height * s);
    return paint(out, names::numbered("show/street/boy/boy", n, ".png"), w, h, [&](cairo_t* cr) {
        softShadow(cr, w / 2.0, h - 5, w * 0.36, 7, 0.3);
        // The shadow above is measured in points of this picture; from here on the units are those
        // of the full-size figure. Anything added after this line shrinks to 34%.
        cairo_scale(cr, s, s);
        drawBoyfriendFigure(cr, boyfriend(n));
    });
}

Pic attentionMark(Output& out) {
    return paint(out, "show/street/boy/attention.png", 70, 70, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, 35, 30, 26, 0, 2 * kPi);
        fillOutline(cr, pal::white, line::normal);
        // The bubble's tail points down to the left, with its tip at x 18 of 70. The layout
        // anchors the picture near that tip rather than at its centre.
        cairo_move_to(cr, 24, 50);
        cairo_line_to(cr, 18, 66);
        cairo_line_to(cr, 36, 54);
        fillOutline(cr, pal::white, line::normal);
        heart(cr, 35, 31, 28, pal::red, line::thin);
    });
}

// Poster twins: the path holds "ad001"; the flip shows the "ad002" picture.
void posterPair(Output& out, int n, Pic& front) {
    // Both sides of a poster share one size and one frame, so the picture can be swapped without
    // the poster changing shape.
    const int w = 84, h = 112;
    auto frameIt = [&](cairo_t* cr, const Rgb& top, const Rgb& bottom) {
        roundedRect(cr, 3, 3, w - 6, h - 6, 12);
        fillOutline(cr, vertical(3, h, top, bottom), line::normal);
        roundedRect(cr, 10, 10, w - 20, h - 20, 8);
        setColour(cr, pal::white.withAlpha(0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    // One item per poster for its reverse side, picked with n - 1. n must stay within 1 to 7;
    // another poster needs another entry here and more room in StreetArt's array.
    const Item items[7] = {Item::Dress,   Item::Lipstick, Item::Coat, Item::Boots,
                           Item::Palette, Item::House,    Item::Tree};
    std::string suffix = names::numbered("_", n, ".png");
    front = paint(out, "show/street/poster/ad001" + suffix, w, h, [&](cairo_t* cr) {
        frameIt(cr, pal::ice, pal::lilacLight);
        cairo_save(cr);
        roundedRect(cr, 10, 10, w - 20, h - 30, 8);
        cairo_clip(cr);
        // The four heroines take turns: posters 1 to 4 show numbers 1 to 4, and poster 5 starts
        // again with 1. The clip keeps the portrait inside the frame and is lifted before the
        // ribbon, which is wider than the clipped area.
        drawPortrait(cr, heroine(1 + (n - 1) % 4), w / 2.0, 48, 52);
        cairo_restore(cr);
        ribbon(cr, w / 2.0, h - 22, w - 16, 20, pal::red);
    });
    // The returned picture is dropped on purpose: the layout only places the front, and the
    // reverse is written just to be there under its matching name.
    paint(out, "show/street/poster/ad002" + suffix, w, h, [&](cairo_t* cr) {
        frameIt(cr, pal::candleLight, pal::gold);
        drawItemBadge(cr, items[n - 1], w / 2.0, 48, 62);
        for (int i = 0; i < 3; ++i)
            star(cr, 22 + i * 20, h - 22, 8, pal::white, line::thin);
    });
}

Pic starPic(Output& out) {
    return paint(out, "show/street/star.png", 120, 120, [](cairo_t* cr) {
        Pattern halo = radial(60, 60, 60, pal::candleLight.withAlpha(0.9), pal::candleLight.withAlpha(0));
        cairo_arc(cr, 60, 60, 60, 0, 2 * kPi);
        cairo_set_source(cr, halo.get());
        cairo_fill(cr);
        star(cr, 60, 62, 44, pal::gold, line::thick);
        // A smaller, lighter star inside the gold one acts as a highlight; it has no outline of
        // its own.
        starPath(cr, 60, 62, 26, 13, 5);
        setColour(cr, pal::goldLight);
        cairo_fill(cr);
        sparkle(cr, 46, 48, 7, pal::white);
    });
}

Pic ticket(Output& out) {
    return paint(out, "show/street/destination001.png", 120, 90, [](cairo_t* cr) {
        roundedRect(cr, 6, 10, 108, 70, 16);
        fillOutline(cr, vertical(10, 80, pal::goldLight, pal::gold), line::thick);
        roundedRect(cr, 16, 20, 88, 50, 10);
        setColour(cr, pal::white.withAlpha(0.8));
        cairo_set_line_width(cr, 2.5);
        double dash[] = {5, 5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        // The dash pattern stays on the context until it is switched off. Without this line the
        // outline of the star below would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        star(cr, 60, 46, 18, pal::red, line::normal);
        sparkle(cr, 104, 10, 10, pal::white);
    });
}

Pic spotlight(Output& out) {
    return paint(out, "show/street/destination002.png", 200, 70, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 100, 35);
        // Squashing the height to 0.32 turns the circle of radius 98 into an ellipse about 31 high
        // on either side of the middle, which fits the picture's 35. The gradient is squashed with
        // it, so the light fades evenly all the way round.
        cairo_scale(cr, 1, 0.32);
        Pattern p = radial(0, 0, 98, pal::candleLight.withAlpha(0.9), pal::candle.withAlpha(0));
        cairo_arc(cr, 0, 0, 98, 0, 2 * kPi);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

Pic neon(Output& out, const std::string& path, const Rgb& colour, bool heartShape) {
    return paint(out, path, 64, 64, [&](cairo_t* cr) {
        Pattern halo = radial(32, 32, 32, colour.withAlpha(0.6), colour.withAlpha(0));
        cairo_arc(cr, 32, 32, 32, 0, 2 * kPi);
        cairo_set_source(cr, halo.get());
        cairo_fill(cr);
        if (heartShape)
            heartPath(cr, 32, 34, 34);
        else
            starPath(cr, 32, 33, 20, 9, 5);
        cairo_set_line_width(cr, 6);
        setColour(cr, colour);
        // The same outline is stroked broad in colour and then thin in white, which gives the look
        // of a lit glass tube. The first stroke must keep the path for the second.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColour(cr, pal::white);
        cairo_stroke(cr);
    });
}

// ---------------------------------------------------------------- the street layout

struct StreetArt {
    // Each picture is painted once and then used by as many widgets as need it, so the eight
    // marquee bulbs, for instance, refer to one file.
    Pic ground, shop2, shop3, shop4, shop5, shop7, games, board, kiosk, housePlot, treePlot, star, post,
        lanternA, lanternB, charmPink, charmStar, charmBlue, bulbGold, bulbRed, bulbPink, bulbGreen, bulbBig,
        neonHeart, neonStar, boardBulb, markDot, glowBubble, ticket, spot, attention;
    // These arrays count from 0 while file and widget names count from 1, hence the n - 1 wherever
    // they are filled or read.
    Pic boys[4], posters[7];
};

// Where the shops stand (the centre of each front, layout x). From the left: the house plot, the make-up
// salon and the spa on the first screen, then the boutique, the billboard, the outfitter, the games
// corner, the theatre, the tree plot and the show-choice stage just left of where the street repeats.
namespace at {
// Centres are chosen so the fronts don't overlap: the salon, 360 wide, covers 520 to 880 and the
// spa starts at 960. The stage, 210 wide, ends at 4094, just short of the 4096 where the street
// repeats, so it can't move further right. Check the widths passed in streetLayout before moving
// or widening anything.
constexpr double house = 260, salon = 700, spa = 1140, boutique = 1570, board = 1910, outfitter = 2260,
                 games = 2772, theatre = 3324, tree = 3734, kiosk = 3989;
} // namespace at

// First paints the shared pictures, then builds the widget tree from left to right, and writes it
// out at the end. Which widget lies in front is set through the z values: ground at -10, touch
// panels at 1, fronts at 2, lights and posters around 5 to 8, lamp posts at 14, boys at 20, stars
// at 30. Positions of lights and charms repeat numbers from the picture functions, so changes
// there must be followed here.
void streetLayout(Output& out) {
    StreetArt a;
    a.ground = groundTile(out);
    // The sizes given to these calls come back as plain numbers in the light and charm positions
    // below, such as 470 for the salon. Change them in both places.
    a.shop2 = shop(out, "show/street/shop002.png", 360, 470,
                   {pal::pinkLight, pal::berry, pal::pink, pal::berry.lighter(0.1), Item::Lipstick});
    a.shop3 = shop(out, "show/street/shop003.png", 360, 500,
                   {pal::lilacLight, pal::violet, pal::violet, pal::violet.darker(0.1), Item::Dress, true});
    a.shop4 = shop(out, "show/street/shop004.png", 340, 440,
                   {pal::sky.lighter(0.35), pal::night.lighter(0.2), pal::pine, pal::pine, Item::Coat});
    a.shop5 = theatre(out, 420, 560);
    // The look is filled in by position, so an item and the tall flag have to be given to get to
    // the emblem. As the emblem is set, the brush is not drawn.
    a.shop7 = shop(out, sn::kSpaShopPicture, 360, 480,
                   {pal::pineLight.lighter(0.6), pal::pine.lighter(0.1), pal::sky, pal::sky.darker(0.25),
                    Item::Brush, false, spaEmblem});
    a.games = gamesFront(out, sn::kGamesShopPicture, 560, 500);
    a.board = billboard(out, 300, 320);
    a.kiosk = kiosk(out, 210, 300);
    a.housePlot = plot(out, "show/street/plot001.png", 380, 130, pal::snow);
    a.treePlot = plot(out, "show/street/plot006.png", 320, 130, pal::lilacLight);
    a.star = starPic(out);
    a.post = lampPost(out);
    a.lanternA = lantern(out, "show/street/light/lantern_red.png", pal::red);
    a.lanternB = lantern(out, "show/street/light/lantern_green.png", pal::pine);
    a.charmPink = charm(out, "show/street/light/charm_pink.png", pal::pink, false);
    a.charmStar = charm(out, "show/street/light/charm_star.png", pal::gold, true);
    a.charmBlue = charm(out, "show/street/light/charm_blue.png", pal::sky, false);
    a.bulbGold = glowBulb(out, "show/street/light/bulb_gold.png", 34, pal::candle);
    a.bulbRed = glowBulb(out, "show/street/light/bulb_red.png", 34, pal::red);
    a.bulbPink = glowBulb(out, "show/street/light/bulb_pink.png", 26, pal::pink);
    a.bulbGreen = glowBulb(out, "show/street/light/bulb_green.png", 30, pal::pineLight);
    a.bulbBig = glowBulb(out, "show/street/light/bulb_big.png", 80, pal::candle);
    a.neonHeart = neon(out, "show/street/light/neon_heart.png", pal::pink, true);
    a.neonStar = neon(out, "show/street/light/neon_star.png", pal::sky, false);
    a.boardBulb = glowBulb(out, "show/street/light/bulb_board.png", 40, pal::goldLight);
    a.markDot = paint(out, "show/street/light/mark.png", 10, 10, [](cairo_t* cr) {
        cairo_arc(cr, 5, 5, 3, 0, 2 * kPi);
        setColour(cr, pal::goldDark.withAlpha(0.8));
        cairo_fill(cr);
    });
    a.glowBubble = glowBulb(out, "show/street/light/bubble.png", 150, pal::violet.lighter(0.3));
    a.ticket = ticket(out);
    a.spot = spotlight(out);
    a.attention = attentionMark(out);
    for (int n = 1; n <= 4; ++n)
        a.boys[n - 1] = boyPicture(out, n);
    for (int n = 1; n <= 7; ++n)
        posterPair(out, n, a.posters[n - 1]);

    layout::Document doc(Widget::panel("root", kStreetW, 1024));
    Widget& root = doc.root();
    root.add(Widget::panel(sn::kContent, kStreetW, 1024).anchor(0, 0).at(0, 0).z(-20));
    // Tiles are placed by their lower left corner, 1024 apart, so they touch without a gap. Widget
    // names count from 1.
    for (int i = 0; i < kStreetW / 1024; ++i)
        root.add(
            Widget::image(names::numbered("ground", i + 1), a.ground).anchor(0, 0).at(i * 1024.0, 0).z(-10));

    // Fronts stand on the pavement line by the middle of their lower edge, so shops of different
    // heights share one ground level.
    auto building = [&](const std::string& name, const Pic& pic, double cx) -> Widget& {
        return root.add(Widget::image(name, pic).anchor(0.5, 0).at(cx, kWalkY).z(2));
    };
    // A star is its shop's button and takes its touches in the panel behind it: the panel covers the shop
    // and reaches above the star (radius about 46 points), so a tap on the star itself counts.
    auto starAt = [&](int n, double x, double y, double rw, double rh, double rx, double ry) {
        root.add(Widget::image(sn::star(n), a.star).at(x, y).z(30));
        // The panel is at least rh high but always reaches 60 above the star's centre, 14 more
        // than the star's radius. For the house plot that is max(520, 720 + 60 - 190) = 590. It
        // lies at z 1, below the front, and is found through the same number n as the star.
        root.add(Widget::panel(sn::touchRect(n), rw, std::max(rh, y + 60 - ry)).anchor(0, 0).at(rx, ry).z(1));
    };
    // Strings of four bulbs along the snowy roof edges of the salon, the boutique, the outfitter and the spa.
    auto roofLights = [&](int n, double cx, double w, double y) {
        // The bulbs go at -0.36, -0.12, 0.12 and 0.36 of the width, so they are evenly spread
        // about cx: about 130 and 43 to each side at width 360. n counts the strings and is not
        // the shop's number: 1 is the salon, 2 the boutique, 3 the outfitter and 4 the spa.
        for (int j = 1; j <= 4; ++j)
            root.add(Widget::image(sn::decLight(n, j), j % 2 ? a.bulbRed : a.bulbGold)
                         .at(cx - w * 0.36 + (j - 1) * w * 0.24, y)
                         .z(8)
                         .hidden());
    };

    // 1: the house plot. The miniature (about 560 x 640) is drawn at the centre of "room001"; panels are
    // placed by their lower left corner.
    root.add(Widget::image("plot001", a.housePlot).anchor(0.5, 0).at(at::house, kWalkY - 40).z(1));
    // The panel keeps its full inner size and is shrunk to 55%, to about 308 x 352 on the street.
    // Since it is placed by its corner, half of its scaled width, 154, is taken off to centre it
    // on the plot.
    root.add(Widget::panel(sn::room(1), 560, 640)
                 .anchor(0, 0)
                 .scale(0.55)
                 .at(at::house - 280 * 0.55, kWalkY - 20)
                 .z(3));
    starAt(1, at::house, 720, 380, 520, at::house - 190, kWalkY);

    // 2: the make-up salon.
    building("shop002", a.shop2, at::salon);
    starAt(2, at::salon, 760, 360, 520, at::salon - 180, kWalkY);
    // Six charms, 60 apart, with pink ones on odd numbers and stars on even ones. The height works
    // out at 197 above the pavement line, 4 points below the bottom of the awning's straight sides
    // at 201, so the threads start right under it.
    for (int i = 1; i <= 6; ++i)
        root.add(Widget::image(sn::salonCharm(i), i % 2 ? a.charmPink : a.charmStar)
                     .anchor(0.5, 1)
                     .at(at::salon - 152 + (i - 1) * 60, kWalkY + 470 * 0.8 - 40 - 470 * 0.3 + 2)
                     .z(6));
    {
        // 26 pins round the salon's sign
        double cx = at::salon, cy = kWalkY + 470 - 94 - 20, r = 64;
        // The pins are 360 / 26, or about 13.8 degrees, apart. The first sits at the far right,
        // and since y grows upwards here, the numbers run anticlockwise. Using i - 1 keeps the
        // last pin one step short of the first instead of on top of it.
        for (int i = 1; i <= 26; ++i) {
            double ang = 2 * kPi * (i - 1) / 26;
            root.add(Widget::image(sn::salonPin(i), a.bulbPink)
                         .at(cx + r * std::cos(ang), cy + r * std::sin(ang))
                         .z(7)
                         .hidden());
        }
        root.add(Widget::image("r002_neon001_left", a.neonHeart).at(cx - 120, cy + 10).z(7).hidden());
        root.add(Widget::image("r002_neon001_right", a.neonHeart).at(cx + 120, cy + 10).z(7).hidden());
        root.add(Widget::image("r002_neon002_left", a.neonStar).at(cx - 140, cy - 60).z(7).hidden());
        root.add(Widget::image("r002_neon002_right", a.neonStar).at(cx + 140, cy - 60).z(7).hidden());
        root.add(Widget::image("r002_neon002", a.bulbBig).at(cx, cy).z(1).hidden());
    }
    root.add(Widget::image(sn::poster(1), a.posters[0]).at(at::salon - 140, kWalkY + 290).z(5));
    // The height is that of the front less its roof share and 2 more: 470 * 0.2 + 2 = 96. The
    // other three calls follow the same rule, with 98 for the spa, 102 for the boutique and 90 for
    // the outfitter, so a new shop height changes both numbers.
    roofLights(1, at::salon, 360, kWalkY + 470 - 96);

    // 7: the spa, its door and sign painted on its front, blue charms under the awning.
    building(sn::kSpaShop, a.shop7, at::spa);
    starAt(sn::kSpaStar, at::spa, 770, 360, 530, at::spa - 180, kWalkY);
    roofLights(4, at::spa, 360, kWalkY + 480 - 98);
    // Charms start 135 left of the middle and are 90 apart, which centres a row of four. A
    // different count needs a new starting point. The drop of 202 is 2 below the awning's lower
    // edge at 204.
    for (int i = 1; i <= sn::kSpaCharms; ++i)
        root.add(Widget::image(sn::spaCharm(i), i % 2 ? a.charmBlue : a.charmStar)
                     .anchor(0.5, 1)
                     .at(at::spa - 135 + (i - 1) * 90, kWalkY + 480 * 0.5 - 38)
                     .z(6));

    // 3: the boutique.
    building("shop003", a.shop3, at::boutique);
    roofLights(2, at::boutique, 360, kWalkY + 500 - 102);
    starAt(3, at::boutique, 790, 360, 550, at::boutique - 180, kWalkY);
    // Four stars, 80 apart, from 120 left of the middle to 120 right of it.
    for (int i = 1; i <= 4; ++i)
        root.add(Widget::image(sn::boutiqueStar(i), a.charmStar)
                     .anchor(0.5, 1)
                     .at(at::boutique - 120 + (i - 1) * 80, kWalkY + 500 - 150 - 54 + 2)
                     .z(6));
    root.add(Widget::image("r003_bubble", a.glowBubble).at(at::boutique, kWalkY + 500 - 170).z(1).hidden());
    root.add(Widget::image(sn::poster(2), a.posters[1]).at(at::boutique + 128, kWalkY + 300).z(5).scale(0.9));

    // The billboard (more games, behind the parents' gate) with three posters.
    const double bx = at::board;
    root.add(Widget::image(sn::kAdBoard, a.board).anchor(0.5, 0).at(bx, kWalkY).z(2));
    // Posters 3 to 5 come from array places 2 to 4. At 85% they are about 71 wide, so a step of 85
    // leaves some 14 points between them.
    for (int i = 0; i < 3; ++i)
        root.add(Widget::image(sn::poster(3 + i), a.posters[2 + i])
                     .at(bx - 85 + i * 85, kWalkY + 240)
                     .z(4)
                     .scale(0.85));
    root.add(Widget::image(sn::boardLamp(1), a.bulbGold).at(bx - 130, kWalkY + 305).z(5).hidden());
    root.add(Widget::image(sn::boardLamp(2), a.bulbGold).at(bx + 130, kWalkY + 305).z(5).hidden());
    // The flag tells the two bulbs of a pair apart: true is the left one and false the right one.
    root.add(Widget::image(sn::boardBulb(1, true), a.boardBulb).at(bx - 130, kWalkY + 120).z(5).hidden());
    root.add(Widget::image(sn::boardBulb(1, false), a.boardBulb).at(bx + 130, kWalkY + 120).z(5).hidden());
    root.add(Widget::image(sn::boardBulb(2, true), a.boardBulb).at(bx - 80, kWalkY + 318).z(5).hidden());
    root.add(Widget::image(sn::boardBulb(2, false), a.boardBulb).at(bx + 80, kWalkY + 318).z(5).hidden());
    root.add(Widget::image("ad_light002_002_up", a.bulbBig).at(bx, kWalkY + 322).z(1).hidden());
    for (int i = 1; i <= 4; ++i)
        root.add(Widget::image(sn::boardCharm(i), i % 2 ? a.charmBlue : a.charmStar)
                     .anchor(0.5, 1)
                     .at(bx - 90 + (i - 1) * 60, kWalkY + 122)
                     .z(5));

    // 4: the boys' outfitter, with the boys in front of it.
    building("shop004", a.shop4, at::outfitter);
    starAt(4, at::outfitter, 720, 340, 500, at::outfitter - 170, kWalkY);
    root.add(
        Widget::image(sn::shopLamp(4, 1), a.bulbGold).at(at::outfitter - 140, kWalkY + 250).z(5).hidden());
    root.add(
        Widget::image(sn::shopLamp(4, 2), a.bulbGold).at(at::outfitter + 140, kWalkY + 250).z(5).hidden());
    roofLights(3, at::outfitter, 340, kWalkY + 440 - 90);
    const double boyX = at::outfitter - 270;
    // The four boys share one spot and start hidden, so showing two at once would draw them on top
    // of each other. Their feet are 120 below the pavement line, at y 70, which is out on the
    // snowy road.
    for (int n = 1; n <= 4; ++n) {
        const Pic& b = a.boys[n - 1];
        root.add(Widget::image(sn::boy(n), b).anchor(0.5, 0).at(boyX, kWalkY - 120).z(20).hidden());
        // This panel covers the same rectangle as the picture: the boy is placed by the middle of
        // his lower edge and the panel by its corner, hence the half width taken off. It is not
        // hidden along with him.
        root.add(
            Widget::panel(sn::touchRectBoy(n), b.w, b.h).anchor(0, 0).at(boyX - b.w / 2, kWalkY - 120).z(1));
    }
    // Anchored a fifth of the way in from the left, close to the tip of the bubble's tail, so the
    // tail decides where the bubble points. One z step above the boys keeps it in front of them.
    root.add(Widget::image(sn::kAttention, a.attention).anchor(0.2, 0).at(boyX + 40, kWalkY + 150).z(21));

    // The games corner: each game's entrance stands in front of one of its three windows.
    building(sn::kGamesShop, a.games, at::games);
    // Offsets of -180, 0 and 180 match the windows drawn by gamesFront; the g - 2 assumes there
    // are three games.
    for (int g = 1; g <= sn::kGames; ++g) {
        const double gx = at::games + (g - 2) * 180;
        // The sn call gives the widget's name, while the function of the same name in this file
        // paints the picture. Door and sign are painted here in the loop, since each is used once.
        root.add(Widget::image(sn::gameDoor(g), gameDoor(out, g)).anchor(0.5, 0).at(gx, kWalkY + 4).z(4));
        root.add(Widget::image(sn::gameSign(g), gameSign(out, g)).at(gx, kWalkY + 282).z(5));
        // The touch panel is 176 wide at a spacing of 180, which leaves 4 points between
        // neighbours, so a tap never falls into two games.
        starAt(sn::gameStar(g), gx, 760, 176, 530, gx - 88, kWalkY);
    }

    // 5: the theatre of the fashion show, with its marquee lights.
    const double tx = at::theatre;
    building("shop005", a.shop5, tx);
    starAt(5, tx, 840, 420, 620, tx - 210, kWalkY);
    root.add(Widget::image(sn::shopLamp(5, 1), a.bulbGold).at(tx - 160, kWalkY + 400).z(5).hidden());
    root.add(Widget::image(sn::shopLamp(5, 2), a.bulbGold).at(tx + 160, kWalkY + 400).z(5).hidden());
    root.add(Widget::image(sn::theatreLight(2), a.bulbBig).at(tx - 90, kWalkY + 360).z(5).hidden());
    root.add(Widget::image(sn::theatreLight(3), a.bulbBig).at(tx + 90, kWalkY + 360).z(5).hidden());
    {
        // Eight lights run along the marquee board: four along the top edge, four along the bottom.
        double x0 = tx - 210 + 40 + 20, x1 = tx + 210 - 40 - 20, top = kWalkY + 560 - 165,
               bottom = kWalkY + 560 - 235;
        // The inner ends of the board lie 150 to each side of the theatre's centre, so the run of
        // 300 splits into four pieces of 75.
        double seg = (x1 - x0) / 4;
        for (int i = 1; i <= 8; ++i) {
            bool upper = i <= 4;
            int k = (i - 1) % 4;
            // The top edge runs left to right and the bottom edge right to left, so the numbers go
            // clockwise round the board. With x0 at 3174 and x1 at 3474, light 4 goes from 3399 to
            // 3474 along the top, and light 5 from 3474 back to 3399 along the bottom.
            double sx = upper ? x0 + k * seg : x1 - k * seg, ex = upper ? sx + seg : sx - seg;
            double y = upper ? top : bottom;
            // Each light is a pair: a hidden bulb at the start of its piece and a small visible
            // mark at the end. The mark's position is the only record of where the piece ends.
            root.add(Widget::image(sn::marqueeLight(i, 1), a.bulbGold).at(sx, y).z(8).hidden());
            root.add(Widget::image(sn::marqueeLight(i, 2), a.markDot).at(ex, y).z(7));
        }
    }
    root.add(Widget::image(sn::poster(6), a.posters[5]).at(tx + 250, kWalkY + 90).z(5).scale(0.8));

    // 6: the tree plot; 7: the show-choice stage.
    root.add(Widget::image("plot006", a.treePlot).anchor(0.5, 0).at(at::tree, kWalkY - 40).z(1));
    // As with the house: the panel keeps its inner size of 560 x 700, is drawn at half scale, and
    // moves left by half of its scaled width, 140, to sit centred on the plot.
    root.add(Widget::panel(sn::room(6), 560, 700)
                 .anchor(0, 0)
                 .scale(0.5)
                 .at(at::tree - 280 * 0.5, kWalkY - 10)
                 .z(3));
    starAt(6, at::tree, 700, 320, 480, at::tree - 160, kWalkY);
    // Room 7 is a picture, unlike rooms 1 and 6, which are empty panels.
    root.add(Widget::image(sn::room(7), a.kiosk).anchor(0.5, 0).at(at::kiosk, kWalkY).z(2));
    // The ticket hangs above the stage at z 25 and the pool of light lies at its foot at z 19, so
    // a boy at z 20 is drawn over the light but under the ticket.
    root.add(Widget::image(sn::destination(1), a.ticket).at(at::kiosk, kWalkY + 360).z(25));
    root.add(Widget::image(sn::destination(2), a.spot).at(at::kiosk, kWalkY - 10).z(19));
    root.add(Widget::image(sn::poster(7), a.posters[6]).at(at::kiosk + 45, kWalkY + 240).z(5).scale(0.7));

    // Lamp posts along the pavement edge, between the fronts, two lanterns each.
    const double posts[sn::kStreetLights / 2] = {10, 490, 920, 1350, 1755, 2075, 2475, 3069, 3554, 3884};
    for (int k = 0; k < sn::kStreetLights / 2; ++k) {
        // A post is 440 high and stands 70 below the pavement line. Its arms end 46 to each side
        // and 48 below the top, which gives the lantern positions below; the lanterns are pinned
        // by their top and sit one z step in front.
        double x = posts[k];
        root.add(
            Widget::image(names::numbered("post", k + 1), a.post).anchor(0.5, 0).at(x, kWalkY - 70).z(14));
        // Odd numbers are left lanterns and even ones right. The colours swap from post to post:
        // post 1 has red on the left and green on the right, post 2 the other way round.
        root.add(Widget::image(sn::streetLight(2 * k + 1), k % 2 ? a.lanternB : a.lanternA)
                     .anchor(0.5, 1)
                     .at(x - 46, kWalkY - 70 + 440 - 48)
                     .z(15));
        root.add(Widget::image(sn::streetLight(2 * k + 2), k % 2 ? a.lanternA : a.lanternB)
                     .anchor(0.5, 1)
                     .at(x + 46, kWalkY - 70 + 440 - 48)
                     .z(15));
    }
    layout::write(out, sn::kLayout, doc);
}

// ---------------------------------------------------------------- show-choice dialog

void showChoice(Output& out) {
    namespace sc = names::showChoice;
    const int w = 640, h = 500;
    Pic bg = paint(out, "show/street/sheld/bg.png", w, h, [&](cairo_t* cr) {
        dialogPanel(cr, 0, 0, w, h, pal::ice, pal::lilacLight);
        snowfall(cr, w, h, 26, 731, 4);
        ribbon(cr, w / 2.0, 66, 360, 64, pal::red);
        // The middle star is larger and 6 points higher, so the three form a small arch on the
        // ribbon.
        for (int i = 0; i < 3; ++i)
            star(cr, w / 2.0 - 50 + i * 50, 62 - (i == 1 ? 6 : 0), i == 1 ? 22 : 16, pal::goldLight,
                 line::normal);
    });
    // Each choice shows a small copy of the very stage it opens, its visible band filling the frame.
    auto stage = [&](int n) {
        return paint(out, names::numbered("show/street/sheld/scene", n, ".png"), 170, 230, [&](cairo_t* cr) {
            // The frame is smaller than its 170 x 230 picture, which leaves room for the thick
            // outline and for the shadow, set 2 to the right and 6 down.
            const double fx = 4, fy = 4, fw = 158, fh = 214, fr = 22;
            roundedRect(cr, fx + 2, fy + 6, fw, fh, fr);
            setColour(cr, pal::ink.withAlpha(0.25));
            cairo_fill(cr);
            cairo_save(cr);
            roundedRect(cr, fx, fy, fw, fh, fr);
            cairo_clip(cr);
            // Taking the larger of the two scales makes the backdrop cover the frame in both
            // directions, with the surplus clipped. The band of 1024 fills the height of 214 at a
            // scale of about 0.209; the width decides only if the backdrop is narrower than about
            // 756.
            const double s = std::max(fw / names::show::kBackdropW, fh / 1024.0);
            cairo_translate(cr, fx + fw / 2, fy + fh / 2);
            cairo_scale(cr, s, s);
            // Read from the last call back to the first: the backdrop's centre is moved to the
            // origin, scaled there, and then carried to the middle of the frame. Changing the
            // order would scale the offsets too and push the scene out of view.
            cairo_translate(cr, -names::show::kBackdropW / 2, -names::show::kBackdropH / 2);
            drawShowStage(cr, sc::backdrop(n));
            cairo_restore(cr);
            // The outline is drawn after the clip is lifted; under the clip only the inner half of
            // the thick line would remain.
            roundedRect(cr, fx, fy, fw, fh, fr);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, line::thick);
            cairo_stroke(cr);
            sparkle(cr, 146, 22, 10, pal::white);
        });
    };
    Pic s1 = stage(1), s2 = stage(2), s3 = stage(3);
    Pic close = save(out, "show/street/sheld/close.png", roundButton(Icon::Close, pal::red, 80));
    layout::Document doc(Widget::panel("root", w, h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(w / 2.0, h / 2.0));
    // Centres at 120, 320 and 520 put the middle choice in the centre of the 640 wide dialog, with
    // 30 points between pictures 170 wide.
    root.add(Widget::button(sc::scene(1), s1).at(120, 210).z(2));
    root.add(Widget::button(sc::scene(2), s2).at(320, 210).z(2));
    root.add(Widget::button(sc::scene(3), s3).at(520, 210).z(2));
    // The button is made at 80, so a centre 40 from both edges fits it exactly into the top right
    // corner; y grows upwards here.
    root.add(Widget::button(sc::kClose, close).at(w - 40, h - 40).z(5));
    layout::write(out, sc::kLayout, doc);
}

} // namespace

// Registers three jobs that share no variables in this file: each makes its own canvases, its own
// layout and its own seeded random numbers. None needs another to have run first, and a further
// street job only has to be added to this list.
void addStreetJobs(Registry& r) {
    r.add("street/background", background);
    r.add("street/layout", streetLayout);
    r.add("street/showChoice", showChoice);
}

} // namespace content
