// The fashion show's backdrops: four winter stages the dressed couple stands in front of (a snowy town
// square at night, a frozen lake with lanterns, a festive ballroom, a sleigh ride under the aurora), each
// a 768 x 1366 stage picture with its moving decorations as separate pictures on top, and the
// girlfriend's layout.
//
// The couple fills the centre from the floor to about 270 points below the top of the picture's
// visible band, so every stage keeps its big shapes at the sides and its floor open. Every node the game
// moves is cut on its own: lights that blink or fade are glows over a dim lamp drawn in the stage, and
// ornaments that rock or swing hang from their top centre (their anchor), so they turn about their
// string.
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Scenery.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/jobs/ShowStages.h"
#include "content/names/ShowNames.h"
#include "content/writers/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace sn = names::show;
constexpr double kPi = 3.14159265358979323846;
constexpr int kW = int(sn::kBackdropW), kH = int(sn::kBackdropH);
// The band a 768 x 1024 window shows of the stage (picture y, down).
constexpr double kTop = (kH - 1024) / 2.0, kBottom = kTop + 1024;

void glowDisc(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double alpha) {
    Pattern p = radial(cx, cy, r, c.withAlpha(alpha), c.withAlpha(0));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// A rope (or garland, or ribbon) between two points sagging by `sag`; ornaments hang from points on it.
struct Rope {
    double x0, y0, x1, y1, sag;
    // The cubic's control points: both at the sagging middle's height.
    double midY() const { return (y0 + y1) / 2 + sag; }
    double c0x() const { return x0 + ((x0 + x1) / 2 - x0) * 0.5; }
    double c1x() const { return x1 - (x1 - (x0 + x1) / 2) * 0.5; }
    std::pair<double, double> at(double t) const {
        double u = 1 - t;
        return {u * u * u * x0 + 3 * u * u * t * c0x() + 3 * u * t * t * c1x() + t * t * t * x1,
                u * u * u * y0 + 3 * u * u * t * midY() + 3 * u * t * t * midY() + t * t * t * y1};
    }
    // The rope's height over x (x grows along the rope).
    double yAt(double x) const {
        double lo = 0, hi = 1;
        for (int i = 0; i < 40; ++i) {
            double mid = (lo + hi) / 2;
            (at(mid).first < x ? lo : hi) = mid;
        }
        return at(lo).second;
    }
    void draw(cairo_t* cr, const Rgb& c, double width) const {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, c0x(), midY(), c1x(), midY(), x1, y1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, width + 2);
        cairo_stroke_preserve(cr);
        setColour(cr, c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
};

// A short string from the top centre of an ornament picture down to its hook.
void hangString(cairo_t* cr, double cx, double y1) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 2);
    cairo_line_to(cr, cx, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, 4, 3.5, 0, 2 * kPi);
    fillOutline(cr, pal::goldLight, line::thin);
}

// One backdrop being built: its stage picture and layout, and the nodes on it.
class Stage {
public:
    Stage(Output& out, int n) : m_out(out), m_n(n), m_doc(Widget::panel("root", kW, kH)) {}

    template <class Draw>
    void background(Draw&& draw) {
        Canvas c(kW, kH);
        draw(c.cr());
        ditherTo565(c);
        Pic bg = save(m_out, sn::backdropFolder(m_n) + "bg.png", c);
        m_doc.root().add(Widget::image(sn::kBg, bg).at(kW / 2.0, kH / 2.0).z(0));
    }

    // A w x h picture drawn in its own space (y down), placed with anchor (ax, ay) (y up, like the engine)
    // on the stage point (px, py) (picture space, y down).
    template <class Draw>
    Widget& node(const std::string& name, int w, int h, double ax, double ay, double px, double py,
                 Draw&& draw) {
        Pic pic = paint(m_out, sn::backdropFolder(m_n) + name + ".png", w, h, std::forward<Draw>(draw));
        return m_doc.root().add(Widget::image(name, pic).anchor(ax, ay).at(px, kH - py).z(++m_z));
    }
    // A glow centred on (px, py).
    Widget& glow(const std::string& name, double px, double py, double r, const Rgb& c, double alpha = 0.85) {
        int s = int(std::ceil(r * 2));
        return node(name, s, s, 0.5, 0.5, px, py, [&](cairo_t* cr) {
            glowDisc(cr, s / 2.0, s / 2.0, r, c, alpha);
            glowDisc(cr, s / 2.0, s / 2.0, r * 0.35, pal::candleLight, 0.9);
        });
    }
    // An ornament hanging from (px, py) by its top centre.
    template <class Draw>
    Widget& hanging(const std::string& name, int w, int h, double px, double py, Draw&& draw) {
        return node(name, w, h, 0.5, 1, px, py, std::forward<Draw>(draw));
    }
    Widget& marker(const std::string& name, double px, double py) {
        return m_doc.root().add(Widget::image(name, Pic{sn::kNone, 2, 2}).at(px, kH - py).hidden());
    }
    void write() { layout::write(m_out, sn::backdropLayout(m_n), m_doc); }

private:
    Output& m_out;
    int m_n;
    layout::Document m_doc;
    int m_z = 0;
};

// ---------------------------------------------------------------- shared stage pieces

// A round snowy floor patch the couple stands on, centred low in the visible band.
void standingSpot(cairo_t* cr, double cy, const Rgb& c) {
    glowDisc(cr, 330, cy, 300, c, 0.35);
    cairo_save(cr);
    cairo_translate(cr, 330, cy);
    cairo_scale(cr, 1, 0.22);
    glowDisc(cr, 0, 0, 260, pal::white, 0.5);
    cairo_restore(cr);
}

// A street lamp post standing on (x, baseY), `h` tall, with its lamp at the top (dim: the glow is a node).
void lampPost(cairo_t* cr, double x, double baseY, double h) {
    roundedRect(cr, x - 5, baseY - h, 10, h, 4);
    fillOutline(cr, vertical(baseY - h, baseY, pal::night.lighter(0.3), pal::nightDeep), line::thin);
    roundedRect(cr, x - 14, baseY - 16, 28, 16, 5);
    fillOutline(cr, pal::nightDeep, line::thin);
    roundedRect(cr, x - 15, baseY - h - 34, 30, 36, 8);
    fillOutline(cr, vertical(baseY - h - 34, baseY - h, pal::candleLight, pal::candle), line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 20, baseY - h - 32);
    cairo_line_to(cr, x, baseY - h - 48);
    cairo_line_to(cr, x + 20, baseY - h - 32);
    cairo_close_path(cr);
    fillOutline(cr, pal::nightDeep, line::thin);
    ellipse(cr, x, baseY - h - 46, 16, 6);
    fillOutline(cr, pal::white, line::thin);
}

// A lantern of warm glass hanging below (x, y): the ring, a cap and the glass.
void lantern(cairo_t* cr, double x, double y, double s, const Rgb& metal) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y + s * 0.1, s * 0.16, 0, 2 * kPi);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, line::thin);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.42, y + s * 0.5);
    cairo_line_to(cr, x, y + s * 0.22);
    cairo_line_to(cr, x + s * 0.42, y + s * 0.5);
    cairo_close_path(cr);
    fillOutline(cr, metal, line::thin);
    roundedRect(cr, x - s * 0.32, y + s * 0.5, s * 0.64, s * 0.78, s * 0.14);
    fillOutline(cr, radial(x, y + s * 0.88, s * 0.5, pal::candleLight, pal::candle.darker(0.05)),
                line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + s * 0.5);
    cairo_line_to(cr, x, y + s * 1.28);
    setColour(cr, metal);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, x - s * 0.38, y + s * 1.26, s * 0.76, s * 0.14, s * 0.06);
    fillOutline(cr, metal, line::thin);
}

// ---------------------------------------------------------------- 1: the town square

void townHouse(cairo_t* cr, double x, double baseY, double w, double h, const Rgb& wall, uint64_t seed) {
    Rng rng(seed);
    double top = baseY - h;
    roundedRect(cr, x, top, w, h + 10, 6);
    fillOutline(cr, vertical(top, baseY, wall.lighter(0.12), wall.darker(0.15)), line::normal);
    int cols = w > 130 ? 3 : 2, rows = int(h / 110);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            double wx = x + w * (c + 0.5) / cols, wy = top + 60 + r * 105;
            if (wy + 60 > baseY - 80) continue;
            bool lit = rng.uniform(0, 1) < 0.7;
            roundedRect(cr, wx - 16, wy, 32, 46, 10);
            if (lit)
                fillOutline(cr, radial(wx, wy + 23, 30, pal::candleLight, pal::candle), line::thin);
            else
                fillOutline(cr, pal::night.lighter(0.2), line::thin);
            cairo_new_path(cr);
            cairo_move_to(cr, wx, wy + 2);
            cairo_line_to(cr, wx, wy + 44);
            cairo_move_to(cr, wx - 15, wy + 22);
            cairo_line_to(cr, wx + 15, wy + 22);
            setColour(cr, pal::ink.withAlpha(0.7));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            snowCapLine(cr, wx - 20, wx + 20, wy + 46, 6, seed + r * 7 + c);
        }
    // the gable with a thick snow roof
    cairo_new_path(cr);
    cairo_move_to(cr, x - 10, top + 6);
    cairo_line_to(cr, x + w / 2, top - w * 0.45);
    cairo_line_to(cr, x + w + 10, top + 6);
    cairo_close_path(cr);
    fillOutline(cr, vertical(top - w * 0.45, top, wall.darker(0.05), wall.darker(0.25)), line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 14, top + 10);
    cairo_line_to(cr, x + w / 2, top - w * 0.45 - 8);
    cairo_line_to(cr, x + w + 14, top + 10);
    cairo_curve_to(cr, x + w * 0.8, top + 2, x + w * 0.65, top - w * 0.2, x + w / 2, top - w * 0.3);
    cairo_curve_to(cr, x + w * 0.35, top - w * 0.2, x + w * 0.2, top + 2, x - 14, top + 10);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, line::thin);
    // a round attic window
    cairo_new_path(cr);
    cairo_arc(cr, x + w / 2, top - w * 0.12, 12, 0, 2 * kPi);
    fillOutline(cr, pal::candle, line::thin);
}

constexpr Rope kTownGarland{-10, kTop + 10, kW + 10, kTop + 20, 70};
constexpr double kHatX = 150, kToyX = 590;
constexpr std::pair<double, double> kTownStars[sn::kStars] = {{250, 255}, {400, 272}, {540, 250}};

void townSquare(cairo_t* cr) {
    nightSky(cr, kW, kH, 1101);
    // distant rooftops and a clock tower, low behind the square
    for (int i = 0; i < 8; ++i) {
        double x = i * 104 - 20, h = 80 + (i * 37 % 60);
        roundedRect(cr, x, 820 - h, 100, h + 40, 8);
        setColour(cr, pal::lilac.darker(0.25 + (i % 2) * 0.08));
        cairo_fill(cr);
    }
    roundedRect(cr, 520, 560, 70, 300, 8);
    fillOutline(cr, vertical(560, 860, pal::lilac.darker(0.1), pal::violet.darker(0.2)), line::normal);
    cairo_new_path(cr);
    cairo_arc(cr, 555, 620, 26, 0, 2 * kPi);
    fillOutline(cr, pal::candleLight, line::thin);
    cairo_new_path(cr);
    cairo_move_to(cr, 555, 620);
    cairo_line_to(cr, 555, 602);
    cairo_move_to(cr, 555, 620);
    cairo_line_to(cr, 568, 626);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 512, 562);
    cairo_line_to(cr, 555, 500);
    cairo_line_to(cr, 598, 562);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, line::normal);
    // the houses round the square, tall at the sides
    townHouse(cr, -20, 1000, 150, 560, pal::red.darker(0.15), 1102);
    townHouse(cr, 120, 990, 110, 380, pal::lilac.darker(0.05), 1103);
    townHouse(cr, 610, 1000, 180, 600, pal::pine.darker(0.05), 1104);
    // the town tree beside the clock tower
    pineTree(cr, 660, 1010, 330, true, 1105);
    // the snowy square: cobbles under snow, fading to the front
    cairo_rectangle(cr, 0, 980, kW, kH - 980);
    Pattern ground = vertical(980, kH, pal::snow, pal::ice);
    cairo_set_source(cr, ground.get());
    cairo_fill(cr);
    Rng rng(1106);
    for (int row = 0; row < 14; ++row) {
        double y = 1000 + row * row * 2.2 + row * 14, s = 1 + row * 0.18;
        for (double x = (row % 2) * 20 * s; x < kW + 40; x += 40 * s) {
            ellipse(cr, x + rng.uniform(-4, 4), y, 15 * s, 4 * s);
            setColour(cr, pal::lilac.withAlpha(0.25));
            cairo_fill(cr);
        }
    }
    snowCapLine(cr, 0, kW, 980, 14, 1107);
    standingSpot(cr, 1120, pal::candleLight);
    // the lamp post on the right: its lantern hangs from a curled arm
    double px = 738;
    roundedRect(cr, px - 7, 470, 14, 640, 5);
    fillOutline(cr, vertical(470, 1110, pal::night.lighter(0.3), pal::nightDeep), line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, px, 480);
    cairo_curve_to(cr, px - 40, 440, px - 110, 440, px - 130, 480);
    cairo_arc(cr, px - 118, 488, 12, kPi, 2 * kPi);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    lantern(cr, px - 130, 480, 70, pal::nightDeep);
    // the garland across the top the ornaments hang from, with three dim stars in the middle
    kTownGarland.draw(cr, pal::pine, 7);
    for (double x : {40.0, 170.0, 300.0, 440.0, 600.0, 730.0})
        bow(cr, x, kTownGarland.yAt(x), 22, pal::red);
    for (auto [x, y] : kTownStars)
        star(cr, x, y, 18, pal::goldDark.mix(pal::lilac, 0.3), line::thin);
    snowfall(cr, kW, kH, 140, 1108, 5);
}

void backdrop1(Output& out) {
    Stage s(out, 1);
    s.background(townSquare);
    s.glow(sn::kPendant, 608, 542, 95, pal::candle);
    for (int i = 1; i <= sn::kStars; ++i)
        s.node(sn::star(i), 80, 80, 0.5, 0.5, kTownStars[i - 1].first, kTownStars[i - 1].second,
               [](cairo_t* cr) {
                   glowDisc(cr, 40, 40, 40, pal::candle, 0.7);
                   star(cr, 40, 40, 19, pal::goldLight, line::thin);
                   sparkle(cr, 48, 32, 6, pal::white);
               });
    // the Santa hat and the nutcracker hang from the garland at the sides
    s.hanging(sn::kHat, 96, 150, kHatX, kTownGarland.yAt(kHatX), [](cairo_t* cr) {
        hangString(cr, 48, 40);
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 120);
        cairo_curve_to(cr, 18, 70, 40, 42, 58, 36);
        cairo_curve_to(cr, 70, 40, 84, 70, 84, 120);
        cairo_close_path(cr);
        fillOutline(cr, vertical(36, 120, pal::red.lighter(0.15), pal::redDark), line::normal);
        roundedRect(cr, 6, 112, 84, 26, 13);
        fillOutline(cr, pal::white, line::normal);
        cairo_new_path(cr);
        cairo_arc(cr, 54, 40, 11, 0, 2 * kPi);
        fillOutline(cr, pal::white, line::thin);
        gloss(cr, 20, 60, 40, 40, 0.2);
    });
    s.hanging(sn::kToy, 80, 190, kToyX, kTownGarland.yAt(kToyX), [](cairo_t* cr) {
        hangString(cr, 40, 24);
        // a nutcracker soldier ornament
        roundedRect(cr, 22, 24, 36, 34, 8); // hat
        fillOutline(cr, pal::nightDeep, line::normal);
        roundedRect(cr, 20, 52, 40, 8, 4);
        fillOutline(cr, pal::gold, line::thin);
        cairo_new_path(cr);
        cairo_arc(cr, 40, 74, 17, 0, 2 * kPi);
        fillOutline(cr, hex(0xfde3d2), line::normal);
        ellipse(cr, 40, 86, 12, 6);
        fillOutline(cr, pal::white, line::thin);
        for (double x : {34.0, 46.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, 72, 2.5, 0, 2 * kPi);
            setColour(cr, pal::ink);
            cairo_fill(cr);
        }
        roundedRect(cr, 20, 92, 40, 50, 10);
        fillOutline(cr, vertical(92, 142, pal::red.lighter(0.1), pal::redDark), line::normal);
        for (double y : {104.0, 116.0, 128.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, 40, y, 3, 0, 2 * kPi);
            fillOutline(cr, pal::goldLight, 1.2);
        }
        for (double x : {24.0, 42.0}) {
            roundedRect(cr, x, 140, 14, 40, 6);
            fillOutline(cr, pal::ink.lighter(0.2), line::thin);
        }
    });
    s.write();
}

// ---------------------------------------------------------------- 2: the frozen lake

constexpr double kShoreY = 640; // the far shore road the car drives along
constexpr Rope kSkateRope{-10, kTop + 16, kW + 10, kTop + 10, 60};
constexpr double kLakePosts[sn::kLakeFlickers] = {30, 106, 592, 700}; // lantern posts on the near bank

void frozenLake(cairo_t* cr) {
    Pattern sky = linear(0, 0, 0, kShoreY,
                         {{0, pal::nightDeep}, {0.55, pal::night}, {0.85, pal::violet}, {1, pal::pink}});
    cairo_rectangle(cr, 0, 0, kW, kShoreY + 10);
    cairo_set_source(cr, sky.get());
    cairo_fill(cr);
    Rng rng(1201);
    for (int i = 0; i < 120; ++i) {
        double x = rng.uniform(0, kW), y = rng.uniform(0, kShoreY - 120);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, rng.uniform(0.6, 1.6), 0, 2 * kPi);
        setColour(cr, pal::white.withAlpha(rng.uniform(0.5, 1)));
        cairo_fill(cr);
    }
    // the far shore: hills, pines and the road
    snowHills(cr, kW, kShoreY + 40, kShoreY - 60, 1202, pal::lilacLight);
    for (int i = 0; i < 10; ++i)
        pineTree(cr, 30 + i * 80 + rng.uniform(-15, 15), kShoreY - 24, rng.uniform(60, 110), false, 1203 + i);
    cairo_rectangle(cr, 0, kShoreY - 22, kW, 26);
    setColour(cr, pal::snow.darker(0.08));
    cairo_fill(cr);
    // the two tall shore lamps
    for (double x : {110.0, 660.0})
        lampPost(cr, x, kShoreY - 10, 150);
    // the ice: glossy, with soft reflections and skating tracks
    Pattern ice = vertical(kShoreY, 1010, pal::sky.lighter(0.25), pal::ice);
    cairo_rectangle(cr, 0, kShoreY, kW, 480);
    cairo_set_source(cr, ice.get());
    cairo_fill(cr);
    for (double x : {110.0, 660.0}) {
        cairo_rectangle(cr, x - 18, kShoreY + 4, 36, 200);
        Pattern refl =
            vertical(kShoreY, kShoreY + 200, pal::candle.withAlpha(0.45), pal::candle.withAlpha(0));
        cairo_set_source(cr, refl.get());
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {
        double y = kShoreY + 60 + i * 48;
        cairo_new_path(cr);
        cairo_move_to(cr, rng.uniform(0, 200), y);
        cairo_curve_to(cr, 250, y - 30, 500, y + 30, rng.uniform(560, 768), y - 6);
        setColour(cr, pal::white.withAlpha(0.5));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // the near bank of snow, and the four lantern posts along the edge of the ice
    snowHills(cr, kW, kH, 1010, 1204, pal::ice);
    standingSpot(cr, 1130, pal::sky);
    for (double x : kLakePosts) {
        roundedRect(cr, x - 6, 950, 12, 140, 5);
        fillOutline(cr, pal::wood, line::thin);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 954);
        cairo_line_to(cr, x + 22, 930);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        lantern(cr, x + 22, 926, 48, pal::redDark);
    }
    // the rope across the top the skates hang from
    kSkateRope.draw(cr, pal::wood.lighter(0.2), 5);
    snowfall(cr, kW, kH, 90, 1205, 4);
}

void skate(cairo_t* cr, const Rgb& boot) {
    hangString(cr, 48, 26);
    // laces tied together: the string ends at the boot's top
    roundedRect(cr, 28, 24, 40, 74, 14);
    fillOutline(cr, vertical(24, 98, boot.lighter(0.2), boot.darker(0.1)), line::normal);
    roundedRect(cr, 22, 16, 52, 16, 8);
    fillOutline(cr, pal::white, line::thin);
    for (double y : {44.0, 58.0, 72.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 40, y);
        cairo_line_to(cr, 56, y + 6);
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 84);
    cairo_curve_to(cr, 28, 104, 46, 110, 78, 110);
    cairo_curve_to(cr, 86, 110, 86, 92, 66, 90);
    cairo_line_to(cr, 66, 84);
    cairo_close_path(cr);
    fillOutline(cr, vertical(84, 110, boot.lighter(0.2), boot.darker(0.1)), line::normal);
    // the blade
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 120);
    cairo_line_to(cr, 80, 120);
    cairo_curve_to(cr, 90, 120, 90, 110, 84, 110);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::grey.lighter(0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {38.0, 66.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 110);
        cairo_line_to(cr, x, 120);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void car(cairo_t* cr) {
    // a little red car with a holiday tree tied on its roof, facing right
    softShadow(cr, 80, 100, 70, 6, 0.3);
    pineTree(cr, 72, 38, 40, false, 1206);
    cairo_rectangle(cr, 48, 36, 50, 4);
    setColour(cr, pal::wood);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 58);
    cairo_curve_to(cr, 50, 40, 58, 38, 80, 38);
    cairo_curve_to(cr, 100, 38, 108, 44, 118, 58);
    cairo_close_path(cr);
    fillOutline(cr, pal::sky.lighter(0.4), line::normal);
    roundedRect(cr, 10, 56, 136, 34, 16);
    fillOutline(cr, vertical(56, 90, pal::red.lighter(0.2), pal::redDark), line::normal);
    gloss(cr, 14, 58, 128, 14, 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, 80, 40);
    cairo_line_to(cr, 80, 58);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, 140, 68, 6, 5);
    fillOutline(cr, pal::candleLight, line::thin);
    for (double x : {40.0, 116.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, 92, 14, 0, 2 * kPi);
        fillOutline(cr, pal::ink.lighter(0.15), line::normal);
        cairo_new_path(cr);
        cairo_arc(cr, x, 92, 5, 0, 2 * kPi);
        fillOutline(cr, pal::grey.lighter(0.3), line::thin);
    }
}

void backdrop2(Output& out) {
    Stage s(out, 2);
    s.background(frozenLake);
    for (int i = 1; i <= sn::kLakeFlickers; ++i)
        s.glow(sn::flicker(i), kLakePosts[i - 1] + 22, 968, 48, pal::candle);
    const double lamps[sn::kLakeLights] = {110, 660};
    for (int i = 1; i <= sn::kLakeLights; ++i)
        s.glow(sn::light(i), lamps[i - 1], kShoreY - 10 - 150 - 16, 80, pal::candle, 0.8);
    const double shoes[sn::kShoes] = {150, 410, 600};
    const Rgb boots[sn::kShoes] = {pal::white.darker(0.05), pal::pink, pal::sky};
    for (int i = 1; i <= sn::kShoes; ++i) {
        double x = shoes[i - 1], y = kSkateRope.yAt(x);
        Rgb boot = boots[i - 1];
        s.hanging(sn::shoe(i), 96, 128, x, y, [&](cairo_t* cr) { skate(cr, boot); });
    }
    // the car starts just off the left edge and drives to the marker just off the right edge
    s.node(sn::kCar, 160, 112, 0.5, 0, -90, kShoreY - 6, car);
    s.marker(sn::kCarTarget, kW + 90, kShoreY - 6);
    s.write();
}

// ---------------------------------------------------------------- 3: the ballroom

constexpr double kFloorY = 960;
constexpr double kChandeliers[sn::kBallroomLights] = {200, 568};

void chandelier(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, kTop - 40);
    cairo_line_to(cr, x, y);
    setColour(cr, pal::goldDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int arm = -2; arm <= 2; ++arm) {
        double ax = x + arm * 38, ay = y + 40 - std::abs(arm) * 8;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 50);
        cairo_curve_to(cr, x + arm * 10, y + 70, ax, ay + 30, ax, ay);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        roundedRect(cr, ax - 5, ay - 24, 10, 24, 3);
        fillOutline(cr, pal::white, line::thin);
        ellipse(cr, ax, ay - 30, 4, 7);
        fillOutline(cr, pal::candle, 1.5);
    }
    ellipse(cr, x, y + 48, 22, 14);
    fillOutline(cr, vertical(y + 34, y + 62, pal::goldLight, pal::goldDark), line::normal);
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        ellipse(cr, x + i * 14, y + 78 + (2 - std::abs(i)) * 6, 4, 7);
        fillOutline(cr, pal::ice, 1.2);
    }
}

void ballroom(cairo_t* cr) {
    // the walls
    cairo_rectangle(cr, 0, 0, kW, kFloorY);
    Pattern wall = vertical(0, kFloorY, pal::violet.darker(0.25), pal::lilac.darker(0.05));
    cairo_set_source(cr, wall.get());
    cairo_fill(cr);
    Pattern paper = snowflakeFabric(pal::violet.withAlpha(0), pal::lilacLight.withAlpha(0.12), 64);
    cairo_rectangle(cr, 0, 0, kW, kFloorY);
    cairo_set_source(cr, paper.get());
    cairo_fill(cr);
    // three tall arched windows on the snowy night
    for (double cx : {128.0, 384.0, 640.0}) {
        double x = cx - 78, y = 330, w = 156, h = 470;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + w / 2);
        cairo_arc(cr, cx, y + w / 2, w / 2, kPi, 2 * kPi);
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        Pattern night = vertical(y, y + h, pal::nightDeep, pal::night.lighter(0.2));
        cairo_set_source(cr, night.get());
        cairo_fill_preserve(cr);
        Rng rng(uint64_t(cx) + 1301);
        for (int i = 0; i < 40; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, rng.uniform(x, x + w), rng.uniform(y, y + h), rng.uniform(1, 3.5), 0, 2 * kPi);
            setColour(cr, pal::white.withAlpha(0.8));
            cairo_fill(cr);
        }
        snowHills(cr, x + w, y + h, y + h - 60, uint64_t(cx), pal::snow);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + w / 2);
        cairo_arc(cr, cx, y + w / 2, w / 2, kPi, 2 * kPi);
        cairo_line_to(cr, x + w, y + h);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 14);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::goldLight);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, y + 6);
        cairo_line_to(cr, cx, y + h);
        cairo_move_to(cr, x, y + h * 0.45);
        cairo_line_to(cr, x + w, y + h * 0.45);
        setColour(cr, pal::goldLight);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        roundedRect(cr, x - 16, y + h - 4, w + 32, 20, 8);
        fillOutline(cr, pal::white, line::normal);
    }
    // gold pillars between the windows
    for (double x : {256.0, 512.0}) {
        roundedRect(cr, x - 24, 250, 48, kFloorY - 240, 10);
        fillOutline(
            cr,
            linear(x - 24, 0, x + 24, 0, {{0, pal::goldDark}, {0.35, pal::goldLight}, {1, pal::goldDark}}),
            line::normal);
        roundedRect(cr, x - 34, 240, 68, 24, 8);
        fillOutline(cr, pal::gold, line::normal);
        roundedRect(cr, x - 34, kFloorY - 30, 68, 30, 8);
        fillOutline(cr, pal::gold, line::normal);
    }
    // the polished floor, checked in lilac and white, with the room's glow on it
    cairo_rectangle(cr, 0, kFloorY, kW, kH - kFloorY);
    setColour(cr, pal::lilacLight);
    cairo_fill(cr);
    for (int row = 0; row < 12; ++row) {
        double y0 = kFloorY + row * row * 3.0 + row * 12,
               y1 = kFloorY + (row + 1) * (row + 1) * 3.0 + (row + 1) * 12;
        double cell = 48 + row * 14;
        for (int c = -8; c <= 8; ++c) {
            if ((c + row) % 2 == 0) continue;
            double xa = 384 + c * (48 + row * 6), xb = 384 + (c + 1) * (48 + row * 6);
            double xc = 384 + (c + 1) * (48 + (row + 1) * 6), xd = 384 + c * (48 + (row + 1) * 6);
            (void)cell;
            cairo_new_path(cr);
            cairo_move_to(cr, xa, y0);
            cairo_line_to(cr, xb, y0);
            cairo_line_to(cr, xc, y1);
            cairo_line_to(cr, xd, y1);
            cairo_close_path(cr);
            setColour(cr, pal::white.withAlpha(0.75));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 0, kFloorY - 6, kW, 10);
    setColour(cr, pal::goldDark);
    cairo_fill(cr);
    standingSpot(cr, 1130, pal::candleLight);
    // red curtains swagged at both sides
    for (int side = 0; side < 2; ++side) {
        double dir = side ? -1 : 1, edge = side ? kW : 0;
        cairo_new_path(cr);
        cairo_move_to(cr, edge, 0);
        cairo_line_to(cr, edge + dir * 150, 0);
        cairo_curve_to(cr, edge + dir * 140, 300, edge + dir * 40, 480, edge + dir * 70, kFloorY + 40);
        cairo_line_to(cr, edge, kFloorY + 40);
        cairo_close_path(cr);
        fillOutline(
            cr, linear(edge, 0, edge + dir * 150, 0, {{0, pal::redDark}, {0.6, pal::red}, {1, pal::redDark}}),
            line::normal);
        roundedRect(cr, edge + dir * 60 - 22, 500, 44, 26, 12);
        fillOutline(cr, pal::gold, line::normal);
    }
    // the tree in the right corner and presents on the left
    pineTree(cr, 660, kFloorY + 40, 300, true, 1302);
    present(cr, 40, kFloorY - 20, 80, 70, pal::pine, pal::gold);
    present(cr, 110, kFloorY + 10, 60, 50, pal::red, pal::white);
    // two chandeliers, and the dim garland along the top
    for (double x : kChandeliers)
        chandelier(cr, x, kTop + 60);
    lightString(cr, 2, {{0, kTop + 40}, {256, kTop + 70}, {512, kTop + 70}, {768, kTop + 40}}, 50, 42, 9,
                false);
}

void backdrop3(Output& out) {
    Stage s(out, 3);
    s.background(ballroom);
    for (int i = 1; i <= sn::kBallroomLights; ++i)
        s.glow(sn::light(i), kChandeliers[i - 1], kTop + 80, 130, pal::candle, 0.6);
    s.node(sn::flicker(sn::kBallroomFlicker), kW, 360, 0.5, 1, kW / 2.0, 0, [](cairo_t* cr) {
        lightString(cr, 2, {{0, kTop + 40}, {256, kTop + 70}, {512, kTop + 70}, {768, kTop + 40}}, 50, 42, 9,
                    true);
    });
    s.write();
}

// ---------------------------------------------------------------- 4: the sleigh ride

void aurora(cairo_t* cr, double y, double amp, double phase, const Rgb& c, double alpha) {
    for (int layer = 0; layer < 3; ++layer) {
        cairo_new_path(cr);
        double off = layer * 30;
        cairo_move_to(cr, -20, y + off);
        for (int x = -20; x <= kW + 20; x += 16)
            cairo_line_to(cr, x, y + off + amp * std::sin(x / 140.0 + phase + layer * 0.4));
        for (int x = kW + 20; x >= -20; x -= 16)
            cairo_line_to(cr, x, y + off + 120 + amp * 0.6 * std::sin(x / 110.0 + phase * 1.3));
        cairo_close_path(cr);
        Pattern p =
            vertical(y + off - amp, y + off + 120 + amp, c.withAlpha(0), c.withAlpha(alpha / (layer + 1)));
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

constexpr double kAuroraY[2] = {230, 380};
constexpr Rope kBellRibbon{-10, kTop + 4, 330, kTop - 10, 50};
constexpr double kBellX = 190;

void sleighRide(cairo_t* cr) {
    nightSky(cr, kW, kH, 1401);
    aurora(cr, kAuroraY[0], 40, 0.3, pal::pineLight, 0.25);
    aurora(cr, kAuroraY[1], 50, 2.1, pal::lilac, 0.2);
    snowHills(cr, kW, kH, 760, 1402, pal::lilacLight);
    Rng rng(1403);
    for (int i = 0; i < 9; ++i) {
        double x = i < 4 ? 20 + i * 50 : 560 + (i - 4) * 48;
        pineTree(cr, x + rng.uniform(-10, 10), 790 + rng.uniform(-10, 10), rng.uniform(110, 190), false,
                 1404 + i);
    }
    snowHills(cr, kW, kH, 930, 1405, pal::ice);
    // the sleigh tracks winding to the front
    for (double off : {-30.0, 30.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 500 + off * 0.4, 900);
        cairo_curve_to(cr, 420 + off, 1000, 200 + off * 1.5, 1100, 300 + off * 2, kH);
        setColour(cr, pal::snow.darker(0.1));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    standingSpot(cr, 1130, pal::pineLight);
    // the red sleigh waiting at the right, with two lantern posts
    double sx = 510, sy = 830;
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy + 130);
    cairo_line_to(cr, sx + 250, sy + 130);
    cairo_curve_to(cr, sx + 290, sy + 130, sx + 290, sy + 96, sx + 262, sy + 96);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::goldLight);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, sx + 20, sy + 110);
    cairo_curve_to(cr, sx - 10, sy + 40, sx + 10, sy, sx + 50, sy + 10);
    cairo_line_to(cr, sx + 80, sy + 60);
    cairo_line_to(cr, sx + 200, sy + 60);
    cairo_curve_to(cr, sx + 240, sy + 60, sx + 260, sy + 80, sx + 250, sy + 110);
    cairo_close_path(cr);
    fillOutline(cr, vertical(sy, sy + 110, pal::red.lighter(0.15), pal::redDark), line::thick);
    cairo_new_path(cr);
    cairo_move_to(cr, sx + 30, sy + 90);
    cairo_curve_to(cr, sx + 90, sy + 100, sx + 170, sy + 100, sx + 230, sy + 90);
    setColour(cr, pal::goldLight);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double x : {sx + 40, sx + 210}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, sy + 110);
        cairo_line_to(cr, x, sy + 128);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    present(cr, sx + 100, sy + 20, 56, 44, pal::pine, pal::gold);
    present(cr, sx + 150, sy + 30, 40, 34, pal::lilac, pal::red);
    for (double x : {sx + 60, sx + 240}) {
        roundedRect(cr, x - 4, sy - 20, 8, 90, 3);
        fillOutline(cr, pal::goldDark, line::thin);
        lantern(cr, x, sy - 70, 50, pal::goldDark);
    }
    // a lantern on a pole at the left, and the ribbon at the top the bells hang from
    roundedRect(cr, 52, 880, 10, 220, 4);
    fillOutline(cr, pal::wood, line::thin);
    lantern(cr, 57, 830, 50, pal::redDark);
    kBellRibbon.draw(cr, pal::red, 10);
    snowfall(cr, kW, kH, 110, 1406, 4);
}

void bells(cairo_t* cr) {
    hangString(cr, 60, 30);
    bow(cr, 60, 34, 26, pal::red);
    for (auto [x, y, r] : {std::tuple{36.0, 78.0, 22.0}, {84.0, 80.0, 22.0}, {60.0, 108.0, 26.0}}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        fillOutline(cr, radial(x - r * 0.3, y - r * 0.3, r * 1.5, pal::candleLight, pal::gold), line::normal);
        // the sleigh bell's slot: a groove round the lower half ending in two round holes
        cairo_new_path(cr);
        cairo_arc(cr, x, y - r * 0.35, r * 0.85, kPi * 0.3, kPi * 0.7);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x + side * r * 0.85 * std::cos(kPi * 0.3),
                      y - r * 0.35 + r * 0.85 * std::sin(kPi * 0.3), r * 0.13, 0, 2 * kPi);
            cairo_fill(cr);
        }
        // a band round its middle
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.95, y - r * 0.1);
        cairo_curve_to(cr, x - r * 0.5, y + r * 0.08, x + r * 0.5, y + r * 0.08, x + r * 0.95, y - r * 0.1);
        setColour(cr, pal::goldDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        sparkle(cr, x - r * 0.4, y - r * 0.4, r * 0.3, pal::white);
    }
}

void backdrop4(Output& out) {
    Stage s(out, 4);
    s.background(sleighRide);
    s.hanging(sn::kBell, 120, 140, kBellX, kBellRibbon.yAt(kBellX), bells);
    const Rgb auroraColours[sn::kAuroraFlickers] = {pal::pineLight, pal::lilac};
    for (int i = 1; i <= sn::kAuroraFlickers; ++i) {
        double y = kAuroraY[i - 1];
        Rgb c = auroraColours[i - 1];
        s.node(sn::flicker(i), kW, 320, 0.5, 0.5, kW / 2.0, y + 80, [&](cairo_t* cr) {
            cairo_translate(cr, 0, 80 - y);
            aurora(cr, y, i == 1 ? 40 : 50, i == 1 ? 0.3 : 2.1, c, 0.45);
        });
    }
    const std::pair<double, double> lanterns[sn::kLanterns] = {{57, 830}, {570, 760}, {750, 760}};
    for (int i = 1; i <= sn::kLanterns; ++i)
        s.glow(sn::lantern(i), lanterns[i - 1].first, lanterns[i - 1].second + 44, 56, pal::candle);
    s.write();
}

// ---------------------------------------------------------------- the girlfriend

// A friend of the heroines in the same figure space: her body (back hair included), her front hair and
// her right arm are three pictures of the same size laid on one another, so each lines up untouched.
Heroine girlFriendLook() {
    Heroine g = heroine(2);
    g.number = 5;
    g.name = "Holly";
    g.skin = hex(0xf3d2bd);
    g.hair = hex(0xe58a6a);
    g.iris = pal::pine;
    g.dress = pal::pink;
    g.trim = pal::white;
    g.style = HairStyle::WavyBob;
    g.fabric = Fabric::Dots;
    return g;
}

void girlFriendLayout(Output& out) {
    namespace gf = names::girlFriend;
    const Heroine g = girlFriendLook();
    const int w = int(figure::width), h = int(figure::height);
    auto parts = [&](std::initializer_list<Part> only) {
        return [&g, only = std::vector<Part>(only)](cairo_t* cr) {
            for (Part p : drawOrder())
                if (std::find(only.begin(), only.end(), p) != only.end()) drawPart(cr, g, p);
        };
    };
    Pic body = paint(out, gf::kBody, w, h,
                     parts({Part::HairBack, Part::LegLeft, Part::LegRight, Part::Body, Part::ArmLeft,
                            Part::Head, Part::Eyes, Part::Mouth}));
    Pic hair = paint(out, gf::kHairPicture, w, h, parts({Part::HairFront}));
    Pic hand = paint(out, gf::kHandPicture, w, h, parts({Part::ArmRight}));
    layout::Document doc(Widget::panel("root", 768, 1024));
    Widget& people = doc.root().add(Widget::image(gf::kPeople, body).at(384, 512));
    people.add(Widget::image(gf::kHand, hand).at(w / 2.0, h / 2.0).z(40).hidden());
    people.add(Widget::image(gf::kHair, hair).at(w / 2.0, h / 2.0).z(60));
    // Placeholders at the joints their pictures dress (figure space, y down), hidden until dressed.
    struct Slot {
        double x, y;
        int z;
    };
    const Slot slots[gf::kParts] = {
        {170, 440, 30}, // waist
        {170, 640, 20}, // pants
        {170, 450, 45}, // coat
        {170, 520, 32}, // dress
        {170, 90, 70},  // tiara
        {170, 200, 65}, // sunglasses
        {170, 320, 50}, // necklace
        {118, 230, 66}, // earring
        {96, 540, 48},  // bracelet
        {170, 680, 15}, // stockings
        {170, 775, 25}, // shoe
        {250, 560, 47}, // bag
        {70, 520, 49},  // prop
    };
    for (int i = 0; i < gf::kParts; ++i)
        people.add(Widget::image(gf::part(i), Pic{sn::kNone, 2, 2})
                       .at(slots[i].x, h - slots[i].y)
                       .z(slots[i].z)
                       .hidden());
    layout::write(out, gf::kLayout, doc);
}

} // namespace

void drawShowStage(cairo_t* cr, int n) {
    switch (std::clamp(n, 1, sn::kBackdrops)) {
    case 1:
        townSquare(cr);
        break;
    case 2:
        frozenLake(cr);
        break;
    case 3:
        ballroom(cr);
        break;
    default:
        sleighRide(cr);
        break;
    }
}

void addShowJobs(Registry& r) {
    r.add("show/backdrop1", backdrop1);
    r.add("show/backdrop2", backdrop2);
    r.add("show/backdrop3", backdrop3);
    r.add("show/backdrop4", backdrop4);
    r.add("show/girlFriend", girlFriendLayout);
}

} // namespace content
