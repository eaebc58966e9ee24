// The holiday tree decorating scene: the cosy room backdrop, the tree, the seven families (stand, topper,
// lights, garland, big and small ornaments, presents around) with thumbnails, bar buttons and the
// lights' flicker overlays, the ornament count bubble, and "Json/tree.json".
// Sections: [geometry] [tree] [parts] [family jobs] [layout]
#include "content/art/Canvas.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Scenery.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/DecorNames.h"
#include "content/writers/Layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace tn = names::tree;
constexpr double kPi = 3.14159265358979323846;

// ---- [geometry] ----
// The tree picture; every part is placed in its space (origin at its lower left corner, y up). Lights and
// garlands are tree-sized pictures centred on the tree, so they are drawn in the tree's own picture space.
constexpr int kTreeW = 460, kTreeH = 640;

// Picture size in pixels, then the picture's centre in the tree's space and its stacking order
// among the tree's children.
struct Place {
    int w, h;
    double x, y;
    int z;
};
// Indexed by category number, so the order must match the switch in partDrawing and the colours in
// kBarColours. The topper centre at y 632 is 8 down from the top of the tree picture, so half of
// the 130 high picture and more rises above it.
const Place kPlaces[tn::kCategories] = {
    {200, 120, 230, 40, 1},        // stand
    {130, 130, 230, 632, 5},       // topper
    {kTreeW, kTreeH, 230, 320, 2}, // lights
    {kTreeW, kTreeH, 230, 320, 3}, // garland
    {72, 86, 0, 0, 4},             // big ornaments (slots below)
    {50, 62, 0, 0, 4},             // small ornaments
    {660, 180, 230, 20, 6},        // presents around
};
// Slot centres in the tree's space (y up), filled in this order.
const std::pair<double, double> kBigSlots[tn::kSlots] = {{120, 135}, {230, 110}, {345, 135}, {175, 210},
                                                         {295, 210}, {140, 295}, {320, 295}, {230, 390}};
// Like the big slots, entry k - 1 belongs to slot k, and there must be tn::kSlots of them. To
// compare with the tier table, flip y: 445 here is 640 - 445 = 195 in the picture.
const std::pair<double, double> kSmallSlots[tn::kSlots] = {{78, 110},  {385, 110}, {236, 185}, {98, 262},
                                                           {364, 262}, {232, 290}, {182, 445}, {280, 445}};

// Tier hems (picture space, y down): a tier spans from its top to its hem, `half` wide at the hem.
struct Tier {
    double top, hem, half;
};
// Listed from the bottom up because drawTree paints in this order and each higher tier must cover
// the tip of the one below. The ranges overlap, 300 to 400 and 150 to 240, so no height between 26
// and 560 is without a tier.
const Tier kTiers[3] = {{300, 560, 220}, {150, 400, 166}, {26, 240, 112}};

// Half width of the tree's silhouette at picture height y (y down).
double halfWidthAt(double y) {
    // Treats each tier as a straight-sided triangle and takes the widest at that height. At y 170
    // the top tier gives 112 * 144 / 214 = 75.4 and the middle one 166 * 20 / 250 = 13.3, so the
    // answer is 75.4. Above the tip or below the lowest hem it stays 0.
    double best = 0;
    for (const Tier& t : kTiers)
        if (y >= t.top && y <= t.hem) best = std::max(best, t.half * (y - t.top) / (t.hem - t.top));
    return best;
}

// ---- [tree] ----
void tierPath(cairo_t* cr, const Tier& t) {
    // The outline runs from the tip down the right side, along the hem from right to left, and
    // back up the left side.
    double x = kTreeW / 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x, t.top);
    cairo_curve_to(cr, x + t.half * 0.35, t.top + (t.hem - t.top) * 0.45, x + t.half * 0.85, t.hem - 26,
                   x + t.half, t.hem - 8);
    // scalloped hem
    int scallops = int(t.half / 30);
    // The count is rounded down and the step stretched to fit, so the scallops fill the hem
    // exactly: half 220 gives 7 of about 62.9, half 112 gives 3 of about 74.7. A tier needs half
    // of at least 30 to get one.
    double step = 2 * t.half / scallops;
    for (int i = 0; i < scallops; ++i) {
        double a = x + t.half - i * step, b = a - step;
        // Each scallop starts and ends 8 above the hem and is pulled towards 14 below it. The last
        // one ends at x - half, where the left side begins.
        cairo_curve_to(cr, a - step * 0.2, t.hem + 14, b + step * 0.2, t.hem + 14, b, t.hem - 8);
    }
    cairo_curve_to(cr, x - t.half * 0.85, t.hem - 26, x - t.half * 0.35, t.top + (t.hem - t.top) * 0.45, x,
                   t.top);
    cairo_close_path(cr);
}

void drawTree(cairo_t* cr) {
    double x = kTreeW / 2.0;
    // The trunk comes first so that the lowest tier, whose hem is at 560, covers its top, which
    // starts at 530.
    roundedRect(cr, x - 26, 530, 52, 96, 10);
    fillOutline(cr, vertical(530, 626, pal::wood.lighter(0.1), pal::wood.darker(0.25)), line::thick);
    for (const Tier& t : kTiers) {
        tierPath(cr, t);
        fillOutline(cr,
                    linear(x - t.half, t.top, x + t.half, t.hem,
                           {{0, pal::pineLight}, {0.55, pal::pine}, {1, pal::pineDark}}),
                    line::thick);
        // needle strokes
        cairo_save(cr);
        // The outline is built again to serve as a clip, which keeps needle strokes from sticking
        // out of the curved sides.
        tierPath(cr, t);
        cairo_clip(cr);
        setColour(cr, pal::pineDark.withAlpha(0.45));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The seed comes from the tier's top, so each tier gets a different pattern but the same
        // one on every run. This matters because the tree is drawn again behind the light and
        // garland thumbnails.
        Rng rng(uint64_t(t.top) + 7);
        for (int i = 0; i < 26; ++i) {
            double py = rng.uniform(t.top + 40, t.hem - 10);
            // Straight-line width of this tier at the chosen height; needles stay within 80
            // percent of it because the real sides curve.
            double hw = t.half * (py - t.top) / (t.hem - t.top);
            double px = x + rng.uniform(-hw * 0.8, hw * 0.8);
            cairo_move_to(cr, px, py);
            // Needles point down and away from the trunk line on both sides.
            cairo_line_to(cr, px + (px > x ? 10 : -10), py + 10);
        }
        // One stroke for all needles, so crossing ones do not add up to darker spots in the
        // translucent colour.
        cairo_stroke(cr);
        // The clip has to end here, otherwise the snow could not overlap the tier's edge.
        cairo_restore(cr);
        // snow along the hem
        cairo_new_path(cr);
        cairo_move_to(cr, x - t.half * 0.85, t.hem - 16);
        cairo_curve_to(cr, x - t.half * 0.3, t.hem - 2, x + t.half * 0.3, t.hem - 2, x + t.half * 0.85,
                       t.hem - 16);
        cairo_curve_to(cr, x + t.half * 0.3, t.hem - 14, x - t.half * 0.3, t.hem - 14, x - t.half * 0.85,
                       t.hem - 16);
        cairo_close_path(cr);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 12);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Ink of width 12 under white of width 8 leaves a rim of 2 around the snow. The path is
        // preserved twice, so the final fill closes the middle of the same shape.
        cairo_stroke_preserve(cr);
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
}

// ---- [parts] ----
void drawStand(cairo_t* cr, int n) {
    softShadow(cr, 100, 110, 96, 10);
    // Number 1, and any number without a case, gets the red pot in the default branch.
    switch (n) {
    case 2: // wooden bucket with hoops
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 20);
        cairo_line_to(cr, 160, 20);
        cairo_line_to(cr, 146, 108);
        cairo_line_to(cr, 54, 108);
        cairo_close_path(cr);
        fillOutline(cr, vertical(20, 108, pal::wood.lighter(0.2), pal::wood.darker(0.15)), line::thick);
        // The hoops narrow with the bucket: at y 40 one spans 41 to 159, at y 90 the other spans
        // 48.5 to 151.5, a little beyond the sides each time.
        for (double y : {40.0, 90.0}) {
            roundedRect(cr, 38 + (y - 20) * 0.15, y - 5, 124 - (y - 20) * 0.3, 10, 4);
            fillOutline(cr, pal::grey, line::thin);
        }
        break;
    case 3: // woven gold basket
        roundedRect(cr, 30, 22, 140, 88, 30);
        fillOutline(cr, vertical(22, 110, pal::goldLight, pal::goldDark), line::thick);
        setColour(cr, pal::goldDark.withAlpha(0.7));
        cairo_set_line_width(cr, 3);
        for (double y = 40; y < 106; y += 16) {
            cairo_move_to(cr, 36, y);
            cairo_line_to(cr, 164, y);
        }
        cairo_stroke(cr);
        bow(cr, 100, 36, 16, pal::red);
        break;
    case 4: // snowy tree skirt with fur trim
        cairo_new_path(cr);
        ellipse(cr, 100, 70, 96, 38);
        fillOutline(cr, vertical(32, 108, pal::red.lighter(0.15), pal::redDark), line::thick);
        for (int i = 0; i < 14; ++i) {
            // The angle goes from 9 to 171 degrees, so the fur balls run left to right along the
            // lower, front half of the ellipse. The first lies near 11, 75.
            double a = kPi * (0.05 + 0.9 * i / 13.0);
            cairo_new_path(cr);
            cairo_arc(cr, 100 - std::cos(a) * 90, 70 + std::sin(a) * 34, 9, 0, 2 * kPi);
            fillOutline(cr, pal::white, line::thin);
        }
        for (double sx : {60.0, 100.0, 140.0})
            snowflake(cr, sx, 64, 9, pal::white, 2.4);
        break;
    case 5: // a big present as the stand
        present(cr, 40, 26, 120, 84, pal::pine, pal::gold);
        break;
    case 6: // blue pot with snowflakes
        cairo_new_path(cr);
        cairo_move_to(cr, 36, 30);
        cairo_line_to(cr, 164, 30);
        cairo_curve_to(cr, 160, 80, 150, 108, 130, 110);
        cairo_line_to(cr, 70, 110);
        cairo_curve_to(cr, 50, 108, 40, 80, 36, 30);
        cairo_close_path(cr);
        fillOutline(cr, vertical(30, 110, pal::sky.lighter(0.2), pal::night.lighter(0.3)), line::thick);
        // The rim follows the body so that it covers the pot's upper edge.
        roundedRect(cr, 26, 18, 148, 22, 11);
        fillOutline(cr, pal::ice, line::normal);
        for (double sx : {72.0, 128.0})
            snowflake(cr, sx, 72, 14, pal::white, 3);
        break;
    default: // red pot with a gold band
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 30);
        cairo_line_to(cr, 160, 30);
        cairo_line_to(cr, 144, 110);
        cairo_line_to(cr, 56, 110);
        cairo_close_path(cr);
        fillOutline(cr, vertical(30, 110, pal::red.lighter(0.2), pal::redDark), line::thick);
        roundedRect(cr, 28, 16, 144, 26, 12);
        fillOutline(cr, vertical(16, 42, pal::goldLight, pal::goldDark), line::normal);
        star(cr, 100, 76, 16, pal::gold, line::thin);
        break;
    }
}

void drawTopper(cairo_t* cr, int n) {
    // Middle of the 130 by 130 topper picture; the shapes below are placed from it.
    double c = 65;
    // The halo lies behind every style and fades to nothing at radius 64, just inside the
    // picture's edge.
    Pattern halo = radial(c, c, 64, pal::candleLight.withAlpha(0.7), pal::candleLight.withAlpha(0));
    cairo_arc(cr, c, c, 64, 0, 2 * kPi);
    cairo_set_source(cr, halo.get());
    cairo_fill(cr);
    switch (n) {
    case 2: // silver star with a snowflake heart
        star(cr, c, c + 4, 52, pal::ice, line::thick);
        snowflake(cr, c, c + 6, 14, pal::sky, 3);
        break;
    case 3: // big red bow
        bow(cr, c, c - 4, 44, pal::red);
        break;
    case 4: // snowflake
        // An outline made of two passes: the wide ink one shows 2.5 on either side of the white
        // one.
        snowflake(cr, c, c, 50, pal::ink, 13);
        snowflake(cr, c, c, 50, pal::white, 8);
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 12, 0, 2 * kPi);
        fillOutline(cr, pal::sky, line::thin);
        break;
    case 5: // heart
        heart(cr, c, c, 88, pal::pink, line::thick);
        break;
    case 6: { // golden bell
        cairo_new_path(cr);
        cairo_move_to(cr, c - 42, c + 34);
        cairo_curve_to(cr, c - 40, c - 10, c - 30, c - 46, c, c - 46);
        cairo_curve_to(cr, c + 30, c - 46, c + 40, c - 10, c + 42, c + 34);
        cairo_close_path(cr);
        fillOutline(cr, radial(c - 14, c - 20, 70, pal::goldLight, pal::goldDark), line::thick);
        cairo_new_path(cr);
        cairo_arc(cr, c, c + 40, 10, 0, 2 * kPi);
        fillOutline(cr, pal::goldDark, line::normal);
        bow(cr, c, c - 48, 18, pal::red);
        break;
    }
    case 7: { // crown
        cairo_new_path(cr);
        cairo_move_to(cr, c - 48, c + 36);
        cairo_line_to(cr, c - 52, c - 22);
        cairo_line_to(cr, c - 24, c);
        cairo_line_to(cr, c, c - 36);
        cairo_line_to(cr, c + 24, c);
        cairo_line_to(cr, c + 52, c - 22);
        cairo_line_to(cr, c + 48, c + 36);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillOutline(cr, vertical(c - 36, c + 36, pal::goldLight, pal::goldDark), line::thick);
        // The first element spells out std::tuple so that the element type can be deduced; the
        // others can then be plain braces.
        for (auto [x, y, col] : {std::tuple{c, c + 16, pal::red},
                                 {c - 28, c + 20, pal::sky},
                                 {c + 28, c + 20, pal::pineLight}}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 7, 0, 2 * kPi);
            fillOutline(cr, col, line::thin);
        }
        break;
    }
    case 8: // eight-point glowing star
        starPath(cr, c, c, 56, 22, 8);
        fillOutline(cr, radial(c - 10, c - 12, 60, pal::white, pal::candle), line::thick);
        sparkle(cr, c, c, 22, pal::white);
        break;
    // Also the picture for number 1.
    default: // classic gold star
        star(cr, c, c + 4, 56, pal::gold, line::thick);
        break;
    }
}

// Drapes of lights and garlands: sagging lines across the tree at these heights (picture space).
std::vector<std::pair<double, double>> drape(double y, double reach) {
    // Measures the tree 20 below the line, as the right end hangs 16 lower than the left. A reach
    // below 1 keeps the ends inside the silhouette. For y 150 and reach 0.92 the half width is
    // 75.4 * 0.92 = 69.3, so the ends are about 160.7, 150 and 299.3, 166.
    double hw = halfWidthAt(y + 20) * reach;
    return {{kTreeW / 2.0 - hw, y}, {kTreeW / 2.0 + hw, y + 16}};
}

// Called with lit false for the normal picture and lit true for the flicker overlay. Both use the
// same strings and positions, so the overlay fits over the picture.
void drawTreeLights(cairo_t* cr, int n, bool lit) {
    // styles 8 and 9 mix the house's bulbs: twinkling white stars and rainbow globes
    int style = n <= 7 ? n : (n == 8 ? 6 : 2);
    for (double y : {150.0, 270.0, 380.0, 490.0}) {
        lightString(cr, style, drape(y, 0.92), 34, 36, 8.5, lit);
    }
    // Number 8 gets its stars in the unlit picture alone; the overlay leaves them out.
    if (n == 8) {
        for (auto [x, y] :
             {std::pair{230.0, 80.0}, {180.0, 200.0}, {300.0, 320.0}, {150.0, 430.0}, {330.0, 520.0}})
            if (!lit) sparkle(cr, x, y, 10, pal::white);
    }
}

void drawGarlandDrapes(cairo_t* cr, int n) {
    // These heights fall between the light strings at 150, 270, 380 and 490, so lights and garland
    // can both be seen.
    for (double y : {205.0, 325.0, 440.0}) {
        auto pts = drape(y, 0.95);
        const double x0 = pts[0].first, y0 = pts[0].second;
        const double x1 = pts[1].first, y1 = pts[1].second;
        // Point at t from 0 to 1 on a cubic curve between the ends. Both inner control points hang
        // 40 below the straight line, which makes the middle sag by 0.75 * 40 = 30. The path and
        // the beads, sparkles and snowflakes all use it, so they stay on the same curve.
        auto along = [&](double t) {
            double u = 1 - t;
            double cx0 = x0 + (x1 - x0) * 0.3, cy0 = y0 + (y1 - y0) * 0.3 + 40;
            double cx1 = x0 + (x1 - x0) * 0.7, cy1 = y0 + (y1 - y0) * 0.7 + 40;
            return std::pair{u * u * u * x0 + 3 * u * u * t * cx0 + 3 * u * t * t * cx1 + t * t * t * x1,
                             u * u * u * y0 + 3 * u * u * t * cy0 + 3 * u * t * t * cy1 + t * t * t * y1};
        };
        cairo_new_path(cr);
        // After cairo_new_path the first line_to acts as a move_to, so the 31 points form one open
        // line with no stray start. The styles below stroke this path.
        for (int i = 0; i <= 30; ++i) {
            auto [x, yy] = along(i / 30.0);
            cairo_line_to(cr, x, yy);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        switch (n) {
        case 2: { // fuzzy gold tinsel
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 16);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::gold);
            cairo_set_line_width(cr, 11);
            cairo_stroke(cr);
            // Seeded by the drape's height, so the three drapes differ from one another yet come
            // out the same on each run.
            Rng rng{uint64_t(y)};
            for (int i = 0; i < 40; ++i) {
                auto [x, yy] = along(rng.uniform(0, 1));
                sparkle(cr, x + rng.uniform(-5, 5), yy + rng.uniform(-5, 5), 6, pal::goldLight);
            }
            break;
        }
        case 3: { // pearl beads
            // The string is stroked before the beads so that they cover it, and the stroke also
            // empties the path for them.
            cairo_set_line_width(cr, 2);
            setColour(cr, pal::grey);
            cairo_stroke(cr);
            // Twenty-three pearls, including one on each end because t reaches both 0 and 1.
            for (int i = 0; i <= 22; ++i) {
                auto [x, yy] = along(i / 22.0);
                cairo_new_path(cr);
                cairo_arc(cr, x, yy, 6, 0, 2 * kPi);
                fillOutline(cr, radial(x - 2, yy - 2, 8, pal::white, pal::lilacLight), 1.5);
            }
            break;
        }
        case 4: { // candy-stripe ribbon
            candyStripeStroke(cr, 15, 10, 9);
            break;
        }
        case 5: { // icy blue tinsel with snowflakes
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 14);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::sky.lighter(0.3));
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            // Five flakes at t 1/6 to 5/6; the ends are left free.
            for (int i = 1; i < 6; ++i) {
                auto [x, yy] = along(i / 6.0);
                snowflake(cr, x, yy + 4, 9, pal::white, 3);
            }
            break;
        }
        default: { // red ribbon with a gold edge
            // Three strokes over one path, widest first. Widths 16, 12 and 7 leave 2 of ink and
            // 2.5 of gold on each side of the red.
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 16);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::gold);
            cairo_set_line_width(cr, 12);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::red);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            break;
        }
        }
        // Just number 1 has bows at its ends. Another number that falls into the default branch
        // gets the ribbon without them.
        if (n == 1) {
            bow(cr, x0 + 4, y0, 12, pal::red);
            bow(cr, x1 - 4, y1, 12, pal::red);
        }
    }
}

// Big ornaments 1..11 (1 is only the remove thumbnail: a plain silver bauble).
void drawBauble(cairo_t* cr, int n) {
    // The ball fills the 72 by 86 picture down to y 82 and leaves the top for the hook and cap.
    double cx = 36, cy = 52, r = 30;
    // hook and cap
    cairo_new_path(cr);
    cairo_arc(cr, cx, 8, 6, 0, 2 * kPi);
    setColour(cr, pal::goldDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const Rgb colours[] = {pal::grey.lighter(0.3),
                           pal::red,
                           pal::sky,
                           pal::gold,
                           pal::pine,
                           pal::violet,
                           pal::pink,
                           pal::candle,
                           pal::night,
                           pal::lilac,
                           pal::red};
    // Number 1 takes the first colour, and numbers past 11 start again, so 12 would be red like 2.
    // n must be at least 1, as the remainder of a negative number is negative.
    Rgb c = colours[(n - 1) % 11];
    cairo_new_path(cr);
    if (n == 8)
        starPath(cr, cx, cy, r + 4, r * 0.55, 5);
    else if (n == 9) {
        cairo_move_to(cr, cx, cy - r - 4);
        cairo_curve_to(cr, cx + r * 1.1, cy - 4, cx + r * 0.8, cy + r, cx, cy + r + 2);
        cairo_curve_to(cr, cx - r * 0.8, cy + r, cx - r * 1.1, cy - 4, cx, cy - r - 4);
        cairo_close_path(cr);
    } else if (n == 7)
        heartPath(cr, cx, cy, r * 2.1);
    else
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The shape is needed three times: for the fill, as the clip for the decoration and for the
    // final outline. The copy keeps it whatever the drawing in between does to the current path.
    // It belongs to this function and is released at the end.
    cairo_path_t* shape = cairo_copy_path(cr);
    fillOutline(cr, radial(cx - r * 0.35, cy - r * 0.4, r * 1.5, c.lighter(0.5), c.darker(0.1)),
                line::normal);
    cairo_save(cr);
    cairo_append_path(cr, shape);
    // With the clip in place the bands, stripes and glitter can be drawn across the full picture
    // width and still end at the ornament's edge, also for the star, drop and heart shapes.
    cairo_clip(cr);
    switch (n) {
    case 2: // gold band with dots
        cairo_rectangle(cr, 0, cy - 7, 72, 14);
        fillOutline(cr, pal::gold, line::thin);
        for (double x = 12; x < 64; x += 12) {
            cairo_new_path(cr);
            cairo_arc(cr, x, cy, 2.5, 0, 2 * kPi);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        break;
    case 3:
        snowflake(cr, cx, cy, 18, pal::white, 3.5);
        break;
    case 4: // glitter
    {
        // A fixed seed keeps the glitter identical in the part picture and its thumbnail.
        Rng rng(1100);
        for (int i = 0; i < 30; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, rng.uniform(8, 64), rng.uniform(24, 82), rng.uniform(1, 2.4), 0, 2 * kPi);
            setColour(cr, pal::white.withAlpha(0.85));
            cairo_fill(cr);
        }
        break;
    }
    case 5: // stripes
        setColour(cr, pal::white.withAlpha(0.85));
        cairo_set_line_width(cr, 7);
        // Three stripes starting at y 32, 52 and 72, each falling by 6 towards the right.
        for (double y = cy - 20; y <= cy + 20; y += 20) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, 72, y + 6);
        }
        cairo_stroke(cr);
        break;
    case 6: // dots
        for (auto [x, y] : {std::pair{24.0, 40.0}, {46.0, 46.0}, {30.0, 64.0}, {50.0, 68.0}, {36.0, 28.0}}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 4.5, 0, 2 * kPi);
            setColour(cr, pal::candleLight);
            cairo_fill(cr);
        }
        break;
    case 10: // little stars
        for (auto [x, y] : {std::pair{24.0, 44.0}, {48.0, 52.0}, {34.0, 68.0}})
            star(cr, x, y, 7, pal::white, 1.2);
        break;
    case 11: { // candy swirl
        cairo_new_path(cr);
        // The radius grows by 0.5 a step to 29.5, just short of the ball's 30, while the angle
        // makes a little over three turns.
        for (int i = 0; i < 60; ++i) {
            double a = i * 0.35, rr = i * 0.5;
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        break;
    }
    // Numbers 1, 7, 8 and 9 have no decoration; for the last three the shape itself makes the
    // difference.
    default:
        break;
    }
    // shine
    cairo_new_path(cr);
    ellipse(cr, cx - r * 0.4, cy - r * 0.42, r * 0.22, r * 0.13);
    setColour(cr, pal::white.withAlpha(0.85));
    cairo_fill(cr);
    // Ends the clip before the outline, whose outer half lies beyond the shape.
    cairo_restore(cr);
    cairo_new_path(cr);
    // Stroked again because the decoration and the shine may have covered the inner half of the
    // first outline.
    cairo_append_path(cr, shape);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, line::normal);
    cairo_stroke(cr);
    cairo_path_destroy(shape);
    // The cap is drawn last, across the top of the outline at y 22.
    roundedRect(cr, cx - 9, 12, 18, 12, 3);
    fillOutline(cr, vertical(12, 24, pal::goldLight, pal::goldDark), line::thin);
}

void candyCane(cairo_t* cr, double x, double top, double len, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, top + len);
    cairo_line_to(cr, x + r, top + r);
    // The negative direction takes the arc over the top; the ordinary one would pass underneath.
    // The hook therefore opens to the left. With x 20, top 10, len 46 and r 8 the stick stands at
    // x 28 from y 56 up to 18, and the hook ends at 12, 18.
    cairo_arc_negative(cr, x, top + r, r, 0, kPi);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    candyStripeStroke(cr, r * 1.2, r * 0.75, r * 0.6);
}

// All measures are shares of s: the head's top is 0.85 s above cy and the feet end 0.6 s below it.
void gingerbreadMan(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.55, s * 0.3, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    roundedRect(cr, cx - s * 0.28, cy - s * 0.3, s * 0.56, s * 0.62, s * 0.2);
    cairo_new_sub_path(cr);
    roundedRect(cr, cx - s * 0.6, cy - s * 0.22, s * 1.2, s * 0.22, s * 0.11);
    cairo_new_sub_path(cr);
    roundedRect(cr, cx - s * 0.32, cy + s * 0.1, s * 0.22, s * 0.5, s * 0.11);
    cairo_new_sub_path(cr);
    roundedRect(cr, cx + s * 0.1, cy + s * 0.1, s * 0.22, s * 0.5, s * 0.11);
    // With the winding rule, places where limbs and body overlap count as inside and are filled;
    // an even-odd rule could leave holes there. It is also cairo's default.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillOutline(cr, hex(0xc98452), line::thin);
    for (double ex : {-0.1, 0.1}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + ex * s, cy - s * 0.6, s * 0.045, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    for (double by : {-0.15, 0.05}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + by * s, s * 0.05, 0, 2 * kPi);
        setColour(cr, pal::red);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // From 36 to 144 degrees the arc passes the lowest point of the circle, which makes a smile
    // with y down.
    cairo_arc(cr, cx, cy - s * 0.52, s * 0.1, 0.2 * kPi, 0.8 * kPi);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
}

// Small ornaments 1..14 (1 only the remove thumbnail: a small silver ball).
void drawSmall(cairo_t* cr, int n) {
    // Middle of the ornament in the 50 by 62 picture. The thread above it is drawn before the
    // switch, so every style has it and covers its lower end where they meet.
    double cx = 25, cy = 36;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, 14);
    setColour(cr, pal::goldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Shared by numbers 7 and 8 and the default branch, which differ just in colour.
    auto ball = [&](const Rgb& c) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 18, 0, 2 * kPi);
        fillOutline(cr, radial(cx - 6, cy - 7, 26, c.lighter(0.5), c.darker(0.1)), line::normal);
        cairo_new_path(cr);
        ellipse(cr, cx - 7, cy - 7, 4, 2.5);
        setColour(cr, pal::white.withAlpha(0.85));
        cairo_fill(cr);
        roundedRect(cr, cx - 6, 13, 12, 7, 2);
        fillOutline(cr, pal::gold, 1.5);
    };
    switch (n) {
    case 2:
        candyCane(cr, 20, 10, 46, 8);
        break;
    case 3: { // bell
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 17, cy + 14);
        cairo_curve_to(cr, cx - 16, cy - 4, cx - 10, cy - 20, cx, cy - 20);
        cairo_curve_to(cr, cx + 10, cy - 20, cx + 16, cy - 4, cx + 17, cy + 14);
        cairo_close_path(cr);
        fillOutline(cr, radial(cx - 6, cy - 10, 30, pal::goldLight, pal::goldDark), line::normal);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + 17, 5, 0, 2 * kPi);
        fillOutline(cr, pal::goldDark, line::thin);
        break;
    }
    case 4:
        gingerbreadMan(cr, cx, cy + 4, 40);
        break;
    case 5:
        star(cr, cx, cy, 21, pal::gold, line::normal);
        break;
    case 6:
        heart(cr, cx, cy + 2, 38, pal::red, line::normal);
        break;
    case 7:
        ball(pal::red);
        break;
    case 8:
        ball(pal::sky);
        break;
    case 9: { // stocking
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 16);
        cairo_line_to(cr, 16, 38);
        cairo_curve_to(cr, 16, 44, 6, 46, 6, 52);
        cairo_curve_to(cr, 6, 60, 18, 61, 26, 56);
        cairo_curve_to(cr, 34, 51, 36, 46, 36, 38);
        cairo_line_to(cr, 36, 16);
        cairo_close_path(cr);
        fillOutline(cr, vertical(16, 60, pal::red.lighter(0.2), pal::redDark), line::normal);
        roundedRect(cr, 12, 10, 28, 12, 6);
        fillOutline(cr, pal::white, line::thin);
        break;
    }
    case 10: { // mitten
        cairo_new_path(cr);
        roundedRect(cr, 10, 18, 28, 36, 13);
        cairo_new_sub_path(cr);
        ellipse(cr, 39, 32, 7, 10);
        fillOutline(cr, pal::pine, line::normal);
        roundedRect(cr, 8, 46, 32, 12, 6);
        fillOutline(cr, pal::white, line::thin);
        snowflake(cr, 24, 32, 7, pal::white, 2);
        break;
    }
    case 11:
        snowflake(cr, cx, cy, 20, pal::ink, 7);
        snowflake(cr, cx, cy, 20, pal::white, 4);
        break;
    case 12:
        present(cr, 10, 22, 30, 30, pal::violet, pal::candle);
        break;
    case 13: { // a little red bird
        cairo_new_path(cr);
        ellipse(cr, cx, cy + 4, 18, 14);
        fillOutline(cr, radial(cx - 6, cy - 4, 26, pal::red.lighter(0.3), pal::redDark), line::normal);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 16, cy + 2);
        cairo_line_to(cr, cx + 24, cy + 5);
        cairo_line_to(cr, cx + 16, cy + 8);
        cairo_close_path(cr);
        fillOutline(cr, pal::gold, 1.5);
        cairo_new_path(cr);
        cairo_arc(cr, cx + 8, cy, 2.5, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipse(cr, cx - 4, cy + 6, 8, 5);
        fillOutline(cr, pal::redDark, 1.5);
        break;
    }
    case 14: { // wrapped sweet
        cairo_new_path(cr);
        ellipse(cr, cx, cy, 12, 10);
        fillOutline(cr, stripesFabric(pal::pink, pal::white, 8), line::normal);
        // The two wrapper ends are mirror images: side is the sign of every x offset, so they
        // reach x 2 and x 48.
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + side * 11, cy);
            cairo_line_to(cr, cx + side * 23, cy - 9);
            cairo_line_to(cr, cx + side * 23, cy + 9);
            cairo_close_path(cr);
            fillOutline(cr, pal::pinkLight, line::thin);
        }
        break;
    }
    // Reached by number 1 and by any number past 14.
    default:
        ball(pal::grey.lighter(0.3));
        break;
    }
}

void smallSnowman(cairo_t* cr, double cx, double base, double s) {
    // base is the ground line, and the balls are placed above it in shares of s. The lower ball
    // touches the ground and the head ends at 0.92 s, so s 150 gives a figure 138 high.
    for (auto [y, r] : {std::pair{-0.28, 0.28}, {-0.72, 0.2}}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, base + y * s, r * s, 0, 2 * kPi);
        fillOutline(cr,
                    radial(cx - r * s * 0.3, base + y * s - r * s * 0.4, r * s * 1.6, pal::white, pal::snow),
                    line::normal);
    }
    // The scarf covers the join, where the head reaches down to 0.52 s and the lower ball up to
    // 0.56 s.
    roundedRect(cr, cx - s * 0.18, base - s * 0.56, s * 0.36, s * 0.08, s * 0.04);
    fillOutline(cr, pal::red, line::thin);
    for (double ex : {-0.07, 0.07}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + ex * s, base - s * 0.76, s * 0.025, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx, base - s * 0.72);
    cairo_line_to(cr, cx + s * 0.14, base - s * 0.7);
    cairo_line_to(cr, cx, base - s * 0.68);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xf59a3a), 1.2);
}

void toyTrain(cairo_t* cr, double x, double base) {
    const Rgb cars[] = {pal::red, pal::sky, pal::pineLight};
    for (int i = 0; i < 3; ++i) {
        // Cars are 58 wide on a step of 64, leaving gaps of 6. The whole train is 186 wide, so at
        // x 440 it ends at 626, within the 660 wide picture.
        double cx = x + i * 64;
        roundedRect(cr, cx, base - 56, 58, 40, 8);
        fillOutline(cr, cars[i], line::normal);
        if (i == 0) {
            roundedRect(cr, cx + 6, base - 90, 26, 36, 5);
            fillOutline(cr, pal::red.darker(0.1), line::normal);
            roundedRect(cr, cx + 38, base - 78, 14, 24, 4);
            fillOutline(cr, pal::night, line::thin);
        } else {
            // The load takes the next car's colour, so it differs from the car under it: the
            // second car carries the third colour and the last car carries the first. Its lower
            // edge meets the car's top at base - 56.
            present(cr, cx + 12, base - 82, 32, 26, cars[(i + 1) % 3], pal::gold);
        }
        for (double wx : {cx + 14, cx + 44}) {
            cairo_new_path(cr);
            cairo_arc(cr, wx, base - 12, 11, 0, 2 * kPi);
            fillOutline(cr, pal::night, line::normal);
            cairo_new_path(cr);
            cairo_arc(cr, wx, base - 12, 4, 0, 2 * kPi);
            setColour(cr, pal::gold);
            cairo_fill(cr);
        }
    }
}

void drawAround(cairo_t* cr, int n) {
    // Ground line of the 180 high picture. Presents standing on the floor pair their top and
    // height to end 2 above it, for example base - 80 with height 78.
    double base = 172;
    softShadow(cr, 330, base - 6, 320, 14);
    // the left and right groups frame the stand in the middle (x 230..430 stays clear)
    switch (n) {
    case 2: // a drum and presents
        present(cr, 30, base - 80, 80, 78, pal::pine, pal::gold);
        cairo_new_path(cr);
        ellipse(cr, 170, base - 20, 52, 16);
        cairo_rectangle(cr, 118, base - 96, 104, 76);
        cairo_new_sub_path(cr);
        ellipse(cr, 170, base - 96, 52, 16);
        fillOutline(cr, pal::red, line::normal);
        // The upper ellipse is drawn a second time in a light colour, turning the top of the red
        // drum into its skin.
        cairo_new_path(cr);
        ellipse(cr, 170, base - 96, 52, 16);
        fillOutline(cr, pal::ice, line::normal);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, 122 + i * 24, base - 88);
            cairo_line_to(cr, 134 + i * 24, base - 28);
        }
        cairo_stroke(cr);
        present(cr, 460, base - 96, 90, 94, pal::violet, pal::candle);
        present(cr, 560, base - 64, 70, 62, pal::red, pal::white);
        break;
    case 3:
        toyTrain(cr, 440, base);
        present(cr, 40, base - 90, 90, 88, pal::red, pal::gold);
        break;
    case 4:
        smallSnowman(cr, 90, base, 150);
        smallSnowman(cr, 175, base, 110);
        smallSnowman(cr, 500, base, 140);
        present(cr, 560, base - 60, 70, 58, pal::pine, pal::red);
        break;
    case 5:
        for (double x : {40.0, 80.0, 520.0, 600.0})
            candyCane(cr, x, base - 140, 132, 14);
        present(cr, 110, base - 74, 90, 72, pal::sky, pal::white);
        present(cr, 430, base - 90, 80, 88, pal::red, pal::gold);
        break;
    case 6:
        gingerbreadMan(cr, 80, base - 70, 130);
        gingerbreadMan(cr, 560, base - 70, 130);
        present(cr, 130, base - 76, 80, 74, pal::pink, pal::gold);
        present(cr, 440, base - 70, 76, 68, pal::pine, pal::white);
        break;
    case 7: // lanterns and presents
        for (double x : {60.0, 600.0}) {
            // The glow goes down before the lantern so that it shines out from behind it.
            Pattern glow =
                radial(x, base - 70, 70, pal::candleLight.withAlpha(0.8), pal::candle.withAlpha(0));
            cairo_arc(cr, x, base - 70, 70, 0, 2 * kPi);
            cairo_set_source(cr, glow.get());
            cairo_fill(cr);
            roundedRect(cr, x - 26, base - 112, 52, 106, 12);
            fillOutline(cr, pal::night.lighter(0.2), line::normal);
            roundedRect(cr, x - 18, base - 96, 36, 74, 8);
            fillOutline(cr, radial(x, base - 60, 40, pal::white, pal::candle), line::thin);
            roundedRect(cr, x - 30, base - 122, 60, 14, 7);
            fillOutline(cr, pal::gold, line::thin);
        }
        present(cr, 110, base - 84, 90, 82, pal::red, pal::gold);
        present(cr, 460, base - 78, 86, 76, pal::violet, pal::candle);
        break;
    default: // presents on both sides
        present(cr, 20, base - 100, 100, 98, pal::red, pal::gold);
        present(cr, 126, base - 70, 80, 68, pal::pine, pal::white);
        // This one is stacked: it ends at base - 104, just above the first present, whose top is
        // at base - 100.
        present(cr, 60, base - 150, 62, 46, pal::sky, pal::red);
        present(cr, 450, base - 90, 90, 88, pal::violet, pal::candle);
        present(cr, 548, base - 120, 96, 118, pal::gold, pal::red);
        break;
    }
}

PartDrawing partDrawing(int category, int n) {
    // Category numbers follow the order of kPlaces. The returned function holds its own copy of n,
    // so it can be kept and run after this call. Lights come back unlit here; treeFamily draws the
    // lit overlay directly.
    switch (category) {
    case 0:
        return [n](cairo_t* cr) { drawStand(cr, n); };
    case 1:
        return [n](cairo_t* cr) { drawTopper(cr, n); };
    case 2:
        return [n](cairo_t* cr) { drawTreeLights(cr, n, false); };
    case 3:
        return [n](cairo_t* cr) { drawGarlandDrapes(cr, n); };
    case 4:
        return [n](cairo_t* cr) { drawBauble(cr, n); };
    case 5:
        return [n](cairo_t* cr) { drawSmall(cr, n); };
    // Category 6, the presents around the stand.
    default:
        return [n](cairo_t* cr) { drawAround(cr, n); };
    }
}

// Thumbnails of lights and garlands show them on a small tree so they read at thumbnail size.
void drawThumb(cairo_t* cr, int category, int n) {
    if (category == 2 || category == 3) {
        // the middle of the tree, close up
        cairo_translate(cr, -90, -190);
        drawTree(cr);
        partDrawing(category, n)(cr);
    } else
        partDrawing(category, n)(cr);
}

// One colour per category, used for both the thumbnail cards and the bar button, so a button
// matches the list it belongs to.
const Rgb kBarColours[tn::kCategories] = {pal::red,
                                          pal::gold,
                                          pal::violet,
                                          pal::pink.darker(0.1),
                                          pal::sky.darker(0.15),
                                          pal::pineLight.darker(0.1),
                                          pal::wood};

// ---- [family jobs] ----
void treeFamily(Output& out, int category) {
    const tn::Category& cat = tn::category(category);
    const Place& p = kPlaces[category];
    bool ornaments = category == tn::kOrnaments || category == tn::kSmallOrnaments;
    // Item 1 of the ornament families means remove, so it gets a thumbnail but no part picture.
    // Their first part picture is number 2.
    for (int n = ornaments ? 2 : 1; n <= cat.items; ++n)
        paint(out, tn::partPicture(category, n), p.w, p.h, partDrawing(category, n));
    for (int n = 1; n <= cat.items; ++n) {
        int h = cat.itemHeight - 12;
        auto draw = [category, n](cairo_t* cr) { drawThumb(cr, category, n); };
        // The source size given to the card must match what drawThumb paints: the 280 by 240
        // close-up for lights and garlands, the whole part for the rest.
        double sw = (category == 2 || category == 3) ? 280 : p.w,
               sh = (category == 2 || category == 3) ? 240 : p.h;
        if (ornaments && n == 1)
            save(out, tn::thumbnail(category, n), removeCard(112, h, sw, sh, draw));
        else
            save(out, tn::thumbnail(category, n), thumbnailCard(112, h, kBarColours[category], sw, sh, draw));
    }
    // The overlays have the same size as the light pictures, so they can be laid over them at the
    // same position without an offset.
    if (category == 2)
        for (int n = 1; n <= cat.items; ++n)
            paint(out, tn::flickerPicture(n), p.w, p.h, [n](cairo_t* cr) { drawTreeLights(cr, n, true); });
}

void barIcons(Output& out) {
    for (int c = 0; c < tn::kCategories; ++c) {
        const Place& p = kPlaces[c];
        // Ornaments use item 2 on the button because item 1 is the remove entry.
        int n = (c == tn::kOrnaments || c == tn::kSmallOrnaments) ? 2 : 1;
        double sw = (c == 2 || c == 3) ? 280 : p.w, sh = (c == 2 || c == 3) ? 240 : p.h;
        save(out, tn::barIcon(c),
             categoryButton(96, kBarColours[c], sw, sh, [c, n](cairo_t* cr) { drawThumb(cr, c, n); }));
    }
}

// ---- [layout] ----
Pic roomBackground(Output& out) {
    Canvas canvas(768, 1024);
    cairo_t* cr = canvas.cr();
    // lilac wallpaper with snowflakes
    cairo_rectangle(cr, 0, 0, 768, 1024);
    Pattern paper = snowflakeFabric(pal::lilacLight, pal::white.withAlpha(0.5), 80);
    cairo_set_source(cr, paper.get());
    cairo_fill(cr);
    Pattern shade = vertical(0, 1024, pal::violet.withAlpha(0.05), pal::violet.withAlpha(0.3));
    cairo_rectangle(cr, 0, 0, 768, 1024);
    cairo_set_source(cr, shade.get());
    cairo_fill(cr);
    // a tall window showing the snowy night
    double wx = 470, wy = 120, ww = 240, wh = 380;
    cairo_save(cr);
    roundedRect(cr, wx, wy, ww, wh, 110);
    cairo_clip(cr);
    // The scenery functions are given a size but no position, so the origin moves to the window's
    // corner. The clip set before keeps the landscape inside the rounded pane.
    cairo_translate(cr, wx, wy);
    nightSky(cr, ww, wh, 1201);
    snowHills(cr, ww, wh, wh * 0.78, 1202);
    pineTree(cr, 60, wh * 0.86, 110, true, 1203);
    snowfall(cr, ww, wh, 40, 1204, 4);
    // Drops the clip and the shift together; the frame is placed in room coordinates and half of
    // its stroke lies outside the pane.
    cairo_restore(cr);
    roundedRect(cr, wx, wy, ww, wh, 110);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, wx + ww / 2, wy + 4);
    cairo_line_to(cr, wx + ww / 2, wy + wh - 4);
    cairo_move_to(cr, wx + 4, wy + wh * 0.45);
    cairo_line_to(cr, wx + ww - 4, wy + wh * 0.45);
    cairo_stroke(cr);
    roundedRect(cr, wx - 20, wy + wh - 6, ww + 40, 22, 10);
    fillOutline(cr, pal::white, line::normal);
    // bunting along the top of the wall
    for (int i = 0; i < 12; ++i) {
        // Flags are 44 wide on a step of 66, which leaves gaps of 22. The sine moves them up and
        // down by at most 4, so the row looks hand hung.
        double x = 20 + i * 66, y = 40 + std::sin(i * 1.1) * 4;
        const Rgb cs[] = {pal::red, pal::gold, pal::pine, pal::sky};
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 44, y);
        cairo_line_to(cr, x + 44, y + 24);
        // With y down, 0 to pi passes the lowest point and gives the flag a round bottom.
        cairo_arc(cr, x + 22, y + 24, 22, 0, kPi);
        cairo_close_path(cr);
        fillOutline(cr, cs[i % 4], line::thin);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 38);
    cairo_line_to(cr, 768, 38);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // wainscot and wooden floor
    roundedRect(cr, -10, 640, 788, 150, 0);
    // The panel reaches 10 beyond the picture on both sides, so its left and right outlines are
    // cut off and just the top and bottom ones show.
    fillOutline(cr, vertical(640, 790, pal::ice, pal::snow), line::normal);
    for (double x = 30; x < 768; x += 90) {
        roundedRect(cr, x, 664, 64, 104, 12);
        setColour(cr, pal::white.withAlpha(0.6));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 790, 768, 234);
    setColour(cr, pal::wood.lighter(0.2));
    cairo_fill(cr);
    setColour(cr, pal::wood.darker(0.15).withAlpha(0.6));
    cairo_set_line_width(cr, 2.5);
    for (double y = 820; y < 1024; y += 36) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 768, y);
    }
    cairo_stroke(cr);
    // A heavier line over the seam between wall and floor, drawn after both have been painted up
    // to y 790.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 790);
    cairo_line_to(cr, 768, 790);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // a round rug under the tree
    cairo_new_path(cr);
    // The rug covers y 800 to 940 from the top. Once the scene has lowered the tree by 200, the
    // tree picture's foot is at 732 - 200 - 320 = 212 from the bottom, or 812 from the top, which
    // is on the rug.
    ellipse(cr, 320, 870, 300, 70);
    fillOutline(cr, vertical(800, 940, pal::red.lighter(0.1), pal::redDark), line::thick);
    cairo_new_path(cr);
    ellipse(cr, 320, 870, 260, 52);
    setColour(cr, pal::gold);
    double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The dash pattern stays with the context until it is cleared, so a later stroke would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Makes cairo finish its pending drawing before the surface is handed on for saving.
    cairo_surface_flush(canvas.surface());
    return save(out, "tree/bg.png", canvas);
}

void treeLayout(Output& out) {
    Pic bg = roomBackground(out);
    Pic treePic = paint(out, tn::kTreePicture, kTreeW, kTreeH, [](cairo_t* cr) { drawTree(cr); });
    Pic tips = paint(out, "tree/tips.png", 170, 96, [](cairo_t* cr) {
        roundedRect(cr, 6, 6, 158, 78, 36);
        fillOutline(cr, vertical(6, 84, pal::white, pal::lilacLight), line::thick);
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 80);
        cairo_line_to(cr, 30, 94);
        cairo_line_to(cr, 58, 82);
        fillOutline(cr, pal::lilacLight, line::normal);
        cairo_save(cr);
        cairo_translate(cr, 18, 10);
        // The shift comes before the scaling, so 18, 10 are picture pixels. The 72 by 86 bauble
        // becomes about 58 by 69 and fits the left part of the bubble.
        cairo_scale(cr, 0.8, 0.8);
        drawBauble(cr, 2);
        cairo_restore(cr);
    });
    layout::Document doc(Widget::panel("root", 768, 1024));
    Widget& root = doc.root();
    root.add(Widget::image(tn::kBg, bg).at(384, 512).z(-1));
    // The scene moves the tree and the count bubble 200 points down, onto the rug. The bubble stays left
    // of x 598, where the side panel of the ornament list begins on every screen.
    Widget& tree = root.add(Widget::image(tn::kTree, treePic).at(310, 732).z(1));
    // Parts are children of the tree, so their places count from its lower left corner and they
    // move with it.
    for (int c = 0; c < tn::kCategories; ++c) {
        const Place& p = kPlaces[c];
        if (c == tn::kOrnaments || c == tn::kSmallOrnaments) {
            const auto& slots = c == tn::kOrnaments ? kBigSlots : kSmallSlots;
            // Refers to the picture by path and size without painting it; treeFamily creates the
            // file in another job, so path and size must agree with what it paints. Number 2 is
            // the lowest ornament that has a picture.
            Pic pic{tn::partPicture(c, 2), double(p.w), double(p.h)};
            // Every slot gets a hidden sprite with a starting picture. Slots count from 1 in the
            // node names and from 0 in the table.
            for (int k = 1; k <= tn::kSlots; ++k)
                tree.add(Widget::image(tn::slot(c, k), pic)
                             .at(slots[k - 1].first, slots[k - 1].second)
                             .z(p.z)
                             .hidden());
            continue;
        }
        // The other families have one sprite each, visible from the start with item 1, at the
        // place in kPlaces.
        Pic pic{tn::partPicture(c, 1), double(p.w), double(p.h)};
        tree.add(Widget::image(tn::category(c).placeholder, pic).at(p.x, p.y).z(p.z));
    }
    Widget& tipsLayer =
        root.add(Widget::panel(tn::kTips, 170, 96).anchor(0.5, 0.5).at(470, 990).z(40).hidden());
    tipsLayer.add(Widget::image("tipsBg", tips).at(85, 48));
    tipsLayer.add(Widget::label(tn::kCount, "0", "Arial", 44).at(118, 48).textColour(0x1f, 0x2a, 0x5a).z(1));
    layout::write(out, tn::kLayout, doc);
}

} // namespace

void addTreeJobs(Registry& r) {
    r.add("tree/layout", treeLayout);
    // The job name takes up to nine characters of the folder after skipping the first five. A
    // folder shorter than five would make substr throw, and two folders alike in those nine would
    // give the same name. The loop number is captured by value because each job needs its own.
    for (int c = 0; c < tn::kCategories; ++c)
        r.add("tree/" + std::string(tn::category(c).folder).substr(5, 9),
              [c](Output& out) { treeFamily(out, c); });
    r.add("tree/buttons", barIcons);
}

} // namespace content
