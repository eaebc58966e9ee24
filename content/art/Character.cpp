// Sections: [palette of the cast] [hair] [face] [body, arms, legs] [composition] [boyfriend]
#include "content/art/Character.h"

#include "content/art/Draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace content::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
using namespace figure;

// Outline widths of the parts being drawn: the nominal widths, thinner while an OutlineScale lives (a
// close-up draws the figure large without fattening its ink).
thread_local double t_outlineScale = 1.0;
double lw(double width) {
    return width * t_outlineScale;
}

// ---- [palette of the cast] ----
std::vector<Heroine> makeCast() {
    std::vector<Heroine> cast(4);
    Heroine& lucy = cast[0];
    lucy.number = 1;
    lucy.name = "Lucy";
    lucy.skin = hex(0xfde3d2);
    lucy.hair = hex(0xf6c95e);
    lucy.iris = hex(0x3f8fe0);
    lucy.lips = hex(0xf06f86);
    lucy.dress = pal::red;
    lucy.trim = pal::white;
    lucy.tights = hex(0xfbe7ee);
    lucy.boots = pal::redDark;
    lucy.accessory = pal::red;
    lucy.style = HairStyle::LongStraight;
    lucy.fabric = Fabric::Dots;

    Heroine& sophie = cast[1];
    sophie.number = 2;
    sophie.name = "Sophie";
    sophie.skin = hex(0xd9a57e);
    sophie.hair = hex(0x8b5430);
    sophie.iris = hex(0x3fa35a);
    sophie.lips = hex(0xe0606e);
    sophie.dress = pal::pine;
    sophie.trim = pal::ice;
    sophie.tights = hex(0xe9f1e3);
    sophie.boots = hex(0x7a4a2e);
    sophie.accessory = pal::pine;
    sophie.style = HairStyle::WavyBob;
    sophie.fabric = Fabric::Plaid;

    Heroine& angela = cast[2];
    angela.number = 3;
    angela.name = "Angela";
    angela.skin = hex(0x8d5838);
    angela.hair = hex(0x2a1c1a);
    angela.iris = hex(0xa7652b);
    angela.lips = hex(0xc9506a);
    angela.dress = pal::violet;
    angela.trim = pal::lilacLight;
    angela.tights = hex(0xe9def8);
    angela.boots = hex(0x5b3d9a);
    angela.accessory = pal::gold;
    angela.style = HairStyle::CurlyPuffs;
    angela.fabric = Fabric::Snowflakes;

    Heroine& vivian = cast[3];
    vivian.number = 4;
    vivian.name = "Vivian";
    vivian.skin = hex(0xf5cfae);
    vivian.hair = hex(0xd8652e);
    vivian.iris = hex(0x8a5fd0);
    vivian.lips = hex(0xee6f7d);
    vivian.dress = hex(0x4f9be0);
    vivian.trim = pal::white;
    vivian.tights = hex(0xdcecfb);
    vivian.boots = hex(0x2f5fa8);
    vivian.accessory = pal::sky;
    vivian.style = HairStyle::SideBraid;
    vivian.fabric = Fabric::Stripes;
    vivian.freckles = true;
    return cast;
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A union of circles with one outline around the whole: stroke every circle fat, then fill them all.
void blob(cairo_t* cr, const std::vector<std::array<double, 3>>& circles, const Pattern& fill,
          double outline = lw(line::thick)) {
    cairo_new_path(cr);
    for (const auto& c : circles)
        circle(cr, c[0], c[1], c[2]);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke(cr);
    for (const auto& c : circles)
        circle(cr, c[0], c[1], c[2]);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
}

Pattern hairFill(const Heroine& h, double y0, double y1) {
    return linear(0, y0, 0, y1, {{0, h.hair.lighter(0.22)}, {0.5, h.hair}, {1, h.hair.darker(0.18)}});
}

void hairShine(cairo_t* cr, const Heroine& h, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, h.hair.lighter(0.55).withAlpha(0.8));
    cairo_set_line_width(cr, 7);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, kPi * 1.18, kPi * 1.42);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, kPi * 1.5, kPi * 1.6);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- [hair] ----
void hairBack(cairo_t* cr, const Heroine& h) {
    switch (h.style) {
    case HairStyle::LongStraight: {
        cairo_new_path(cr);
        cairo_move_to(cr, 170, 92);
        cairo_curve_to(cr, 285, 92, 292, 190, 280, 300);
        cairo_curve_to(cr, 274, 380, 290, 450, 270, 505);
        cairo_curve_to(cr, 240, 525, 215, 500, 200, 515);
        cairo_curve_to(cr, 180, 530, 160, 530, 140, 515);
        cairo_curve_to(cr, 125, 500, 100, 525, 70, 505);
        cairo_curve_to(cr, 50, 450, 66, 380, 60, 300);
        cairo_curve_to(cr, 48, 190, 55, 92, 170, 92);
        cairo_close_path(cr);
        fillOutline(cr, hairFill(h, 90, 520), lw(line::thick));
        // strands
        setColour(cr, h.hair.darker(0.2));
        cairo_set_line_width(cr, 2.5);
        for (double x : {92.0, 248.0}) {
            cairo_move_to(cr, x, 320);
            cairo_curve_to(cr, x - 4, 390, x + 6, 440, x, 490);
            cairo_stroke(cr);
        }
        break;
    }
    case HairStyle::WavyBob: {
        cairo_new_path(cr);
        cairo_move_to(cr, 170, 90);
        cairo_curve_to(cr, 290, 90, 300, 200, 288, 290);
        // wavy lower edge
        cairo_curve_to(cr, 300, 320, 268, 345, 250, 322);
        cairo_curve_to(cr, 240, 340, 215, 338, 212, 318);
        cairo_line_to(cr, 128, 318);
        cairo_curve_to(cr, 125, 338, 100, 340, 90, 322);
        cairo_curve_to(cr, 72, 345, 40, 320, 52, 290);
        cairo_curve_to(cr, 40, 200, 50, 90, 170, 90);
        cairo_close_path(cr);
        fillOutline(cr, hairFill(h, 90, 340), lw(line::thick));
        break;
    }
    case HairStyle::CurlyPuffs: {
        std::vector<std::array<double, 3>> c;
        for (int i = 0; i < 16; ++i) {
            double a = kPi + i * kPi / 15;
            c.push_back({170 + 104 * std::cos(a), 200 + 104 * std::sin(a), 30});
        }
        for (double y : {210.0, 245.0, 280.0}) {
            c.push_back({72, y, 28});
            c.push_back({268, y, 28});
        }
        // the two puffs
        for (double side : {-1.0, 1.0})
            for (int i = 0; i < 9; ++i) {
                double a = i * 2 * kPi / 9;
                c.push_back({170 + side * 98 + 44 * std::cos(a), 96 + 40 * std::sin(a), 24});
            }
        c.push_back({72, 96, 40});
        c.push_back({268, 96, 40});
        blob(cr, c, hairFill(h, 40, 320));
        // curl marks
        setColour(cr, h.hair.lighter(0.25));
        cairo_set_line_width(cr, 3);
        for (auto [x, y] : {std::pair{60.0, 90.0},
                            {84.0, 120.0},
                            {258.0, 84.0},
                            {280.0, 116.0},
                            {76.0, 250.0},
                            {266.0, 262.0}}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 9, kPi * 1.1, kPi * 1.9);
            cairo_stroke(cr);
        }
        break;
    }
    case HairStyle::SideBraid: {
        cairo_new_path(cr);
        cairo_move_to(cr, 170, 92);
        cairo_curve_to(cr, 286, 92, 294, 200, 278, 300);
        cairo_curve_to(cr, 250, 320, 90, 320, 62, 300);
        cairo_curve_to(cr, 46, 200, 54, 92, 170, 92);
        cairo_close_path(cr);
        fillOutline(cr, hairFill(h, 90, 320), lw(line::thick));
        break;
    }
    }
}

void accessory(cairo_t* cr, const Heroine& h) {
    switch (h.style) {
    case HairStyle::LongStraight: { // a dotted bow
        double cx = 244, cy = 118;
        Pattern fab = dotsFabric(h.accessory, pal::white, 14);
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy);
            cairo_curve_to(cr, cx + side * 20, cy - 34, cx + side * 52, cy - 26, cx + side * 46, cy + 2);
            cairo_curve_to(cr, cx + side * 50, cy + 28, cx + side * 18, cy + 30, cx, cy);
            cairo_close_path(cr);
            fillOutline(cr, fab, lw(line::normal));
        }
        circle(cr, cx, cy, 11);
        fillOutline(cr, h.accessory.darker(0.1), lw(line::normal));
        break;
    }
    case HairStyle::WavyBob: { // holly headband
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 170, 200);
        cairo_scale(cr, 104, 108);
        cairo_arc(cr, 0, 0, 1, kPi * 1.08, kPi * 1.92);
        cairo_restore(cr);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 16);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::red);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        for (double a : {-0.5, 0.5}) {
            cairo_save(cr);
            cairo_translate(cr, 236, 118);
            cairo_rotate(cr, a);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 10, -14, 28, -14, 38, 0);
            cairo_curve_to(cr, 28, 14, 10, 14, 0, 0);
            fillOutline(cr, pal::pineLight, lw(line::normal));
            cairo_restore(cr);
        }
        for (auto [x, y] : {std::pair{232.0, 112.0}, {244.0, 120.0}, {230.0, 126.0}}) {
            circle(cr, x, y, 7);
            fillOutline(cr, pal::red, lw(line::thin));
        }
        break;
    }
    case HairStyle::CurlyPuffs: // gold stars in the puffs
        star(cr, 92, 72, 17, h.accessory, lw(line::normal));
        star(cr, 250, 72, 17, h.accessory, lw(line::normal));
        break;
    case HairStyle::SideBraid: // a snowflake clip
        circle(cr, 106, 128, 19);
        fillOutline(cr, pal::white, lw(line::normal));
        snowflake(cr, 106, 128, 14, h.accessory.darker(0.2), 3.2);
        break;
    }
}

void hairFront(cairo_t* cr, const Heroine& h) {
    switch (h.style) {
    case HairStyle::LongStraight: {
        // side locks
        for (double side : {-1.0, 1.0}) {
            double x = 170 + side * 86;
            cairo_new_path(cr);
            cairo_move_to(cr, x - side * 14, 150);
            cairo_curve_to(cr, x + side * 14, 200, x + side * 10, 300, x + side * 4, 352);
            cairo_curve_to(cr, x - side * 8, 362, x - side * 18, 352, x - side * 20, 330);
            cairo_curve_to(cr, x - side * 18, 280, x - side * 24, 220, x - side * 30, 170);
            cairo_close_path(cr);
            fillOutline(cr, hairFill(h, 150, 360), lw(line::thick));
        }
        // fringe
        cairo_new_path(cr);
        cairo_move_to(cr, 80, 205);
        cairo_curve_to(cr, 70, 120, 120, 100, 170, 100);
        cairo_curve_to(cr, 220, 100, 270, 120, 260, 205);
        cairo_curve_to(cr, 250, 180, 236, 168, 226, 160);
        cairo_curve_to(cr, 220, 178, 200, 186, 190, 176);
        cairo_curve_to(cr, 180, 188, 160, 190, 150, 176);
        cairo_curve_to(cr, 136, 188, 116, 180, 112, 162);
        cairo_curve_to(cr, 100, 172, 88, 186, 80, 205);
        cairo_close_path(cr);
        fillOutline(cr, hairFill(h, 100, 200), lw(line::thick));
        hairShine(cr, h, 170, 175, 80, 66);
        break;
    }
    case HairStyle::WavyBob: {
        cairo_new_path(cr);
        cairo_move_to(cr, 76, 240);
        cairo_curve_to(cr, 60, 130, 110, 100, 170, 100);
        cairo_curve_to(cr, 236, 100, 280, 130, 264, 240);
        cairo_curve_to(cr, 256, 200, 246, 170, 232, 152);
        // swept fringe: one big curve from the right over to the left temple
        cairo_curve_to(cr, 200, 176, 140, 176, 110, 150);
        cairo_curve_to(cr, 100, 170, 84, 200, 76, 240);
        cairo_close_path(cr);
        fillOutline(cr, hairFill(h, 100, 240), lw(line::thick));
        hairShine(cr, h, 170, 175, 84, 68);
        accessory(cr, h);
        return;
    }
    case HairStyle::CurlyPuffs: {
        std::vector<std::array<double, 3>> c;
        for (int i = 0; i < 9; ++i) {
            double a = kPi * 1.08 + i * (kPi * 0.84) / 8;
            c.push_back({170 + 92 * std::cos(a), 196 + 82 * std::sin(a), 20});
        }
        blob(cr, c, hairFill(h, 90, 180), lw(line::normal));
        setColour(cr, h.hair.lighter(0.3));
        cairo_set_line_width(cr, 3);
        for (auto [x, y] : {std::pair{130.0, 124.0}, {170.0, 116.0}, {210.0, 124.0}}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 8, kPi * 1.1, kPi * 1.9);
            cairo_stroke(cr);
        }
        break;
    }
    case HairStyle::SideBraid: {
        // the braid over her left shoulder (screen right), in front of the dress
        double bx = 250, by = 300;
        for (int i = 0; i < 6; ++i) {
            double y = by + i * 30, x = bx + i * 1.5;
            for (double side : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, x + side * 7, y);
                cairo_rotate(cr, side * 0.5);
                ellipse(cr, 0, 0, 15, 20);
                fillOutline(cr, hairFill(h, y - 20, y + 20), lw(line::normal));
                cairo_restore(cr);
            }
        }
        // ribbon and tuft
        double ty = by + 6 * 30 - 4;
        cairo_new_path(cr);
        cairo_move_to(cr, bx - 6, ty);
        cairo_curve_to(cr, bx - 22, ty + 30, bx - 8, ty + 50, bx + 9, ty + 56);
        cairo_curve_to(cr, bx + 26, ty + 44, bx + 30, ty + 24, bx + 18, ty);
        cairo_close_path(cr);
        fillOutline(cr, hairFill(h, ty, ty + 56), lw(line::normal));
        roundedRect(cr, bx - 12, ty - 10, 30, 14, 6);
        fillOutline(cr, h.accessory, lw(line::normal));
        // fringe with a centre parting
        cairo_new_path(cr);
        cairo_move_to(cr, 78, 230);
        cairo_curve_to(cr, 66, 120, 118, 100, 170, 100);
        cairo_curve_to(cr, 222, 100, 274, 120, 262, 300);
        cairo_curve_to(cr, 252, 230, 240, 170, 196, 150);
        cairo_curve_to(cr, 184, 146, 176, 136, 170, 124);
        cairo_curve_to(cr, 160, 146, 140, 158, 120, 164);
        cairo_curve_to(cr, 98, 180, 86, 200, 78, 230);
        cairo_close_path(cr);
        fillOutline(cr, hairFill(h, 100, 300), lw(line::thick));
        hairShine(cr, h, 170, 178, 82, 68);
        break;
    }
    }
    accessory(cr, h);
}

// ---- [face] ----
void head(cairo_t* cr, const Heroine& h) {
    // ears behind the face
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, headCx + side * 84, 222, 14, 18);
        fillOutline(cr, h.skin.darker(0.04), lw(line::normal));
    }
    ellipse(cr, headCx, headCy, 86, 92);
    Pattern face = radial(headCx - 18, headCy - 30, 130, h.skin.lighter(0.12), h.skin.darker(0.05));
    fillOutline(cr, face, lw(line::thick));
    // cheeks
    for (double side : {-1.0, 1.0}) {
        Pattern blush = radial(headCx + side * 54, 258, 20, h.lips.withAlpha(0.45), h.lips.withAlpha(0));
        circle(cr, headCx + side * 54, 258, 20);
        cairo_set_source(cr, blush.get());
        cairo_fill(cr);
    }
    // nose
    cairo_new_path(cr);
    cairo_arc(cr, headCx, 246, 5, kPi * 0.15, kPi * 0.85);
    setColour(cr, h.skin.darker(0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (h.freckles) {
        setColour(cr, h.skin.darker(0.28));
        for (auto [x, y] : {std::pair{140.0, 250.0},
                            {150.0, 256.0},
                            {132.0, 258.0},
                            {190.0, 250.0},
                            {200.0, 256.0},
                            {208.0, 250.0}}) {
            circle(cr, x, y, 2.2);
            cairo_fill(cr);
        }
    }
}

void eyes(cairo_t* cr, const Heroine& h, EyeState state) {
    for (double side : {-1.0, 1.0}) {
        double ex = headCx + side * 35, ey = 226;
        // brows
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 14, ey - 36 - side * 0);
        cairo_curve_to(cr, ex - 6, ey - 44, ex + 6, ey - 44, ex + 14, ey - 38);
        setColour(cr, h.hair.darker(0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (state == EyeState::Closed) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey - 4, 17, kPi * 0.15, kPi * 0.85);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke(cr);
            // lashes
            for (double t : {0.25, 0.5, 0.75}) {
                double a = kPi * (0.15 + 0.7 * t);
                cairo_move_to(cr, ex + 17 * std::cos(a), ey - 4 + 17 * std::sin(a));
                cairo_line_to(cr, ex + 23 * std::cos(a), ey - 4 + 23 * std::sin(a));
            }
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            continue;
        }
        if (state == EyeState::Happy) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey + 8, 16, kPi * 1.15, kPi * 1.85);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            continue;
        }
        ellipse(cr, ex, ey, 19, 23);
        fillOutline(cr, pal::white, lw(line::normal));
        cairo_save(cr);
        ellipse(cr, ex, ey, 18, 22);
        cairo_clip(cr);
        circle(cr, ex, ey + 3, 16);
        Pattern iris = linear(0, ey - 13, 0, ey + 19, {{0, h.iris.darker(0.35)}, {1, h.iris.lighter(0.3)}});
        cairo_set_source(cr, iris.get());
        cairo_fill(cr);
        circle(cr, ex, ey + 4, 8);
        setColour(cr, pal::ink.darker(0.3));
        cairo_fill(cr);
        cairo_restore(cr);
        circle(cr, ex - 6, ey - 5, 5.5);
        setColour(cr, pal::white);
        cairo_fill(cr);
        circle(cr, ex + 6, ey + 11, 2.8);
        cairo_fill(cr);
        // upper lash line with a flick at the outer corner
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, ex, ey + 2);
        cairo_scale(cr, 21, 25);
        cairo_arc(cr, 0, 0, 1, kPi * 1.08, kPi * 1.92);
        cairo_restore(cr);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        if (h.lashes) {
            cairo_move_to(cr, ex + side * 19, ey - 10);
            cairo_line_to(cr, ex + side * 27, ey - 17);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
}

void mouth(cairo_t* cr, const Heroine& h, MouthState state) {
    if (state == MouthState::Smile) {
        cairo_new_path(cr);
        cairo_arc(cr, headCx, 258, 14, kPi * 0.2, kPi * 0.8);
        setColour(cr, h.lips.darker(0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        return;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, headCx - 17, 263);
    cairo_curve_to(cr, headCx - 12, 290, headCx + 12, 290, headCx + 17, 263);
    cairo_close_path(cr);
    fillOutline(cr, h.lips.darker(0.45), lw(line::normal));
    cairo_save(cr);
    cairo_move_to(cr, headCx - 17, 263);
    cairo_curve_to(cr, headCx - 12, 290, headCx + 12, 290, headCx + 17, 263);
    cairo_close_path(cr);
    cairo_clip(cr);
    ellipse(cr, headCx, 285, 11, 8);
    setColour(cr, h.lips.lighter(0.3));
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- [body, arms, legs] ----
Pattern fabric(const Heroine& h) {
    switch (h.fabric) {
    case Fabric::Dots:
        return dotsFabric(h.dress, h.dress.lighter(0.55), 26);
    case Fabric::Plaid:
        return plaidFabric(h.dress, h.dress.darker(0.25), pal::red, 34);
    case Fabric::Snowflakes:
        return snowflakeFabric(h.dress, h.dress.lighter(0.5), 40);
    case Fabric::Stripes:
        return stripesFabric(h.dress, h.dress.lighter(0.22), 18);
    }
    return dotsFabric(h.dress, pal::white, 26);
}

void furTrim(cairo_t* cr, double x0, double x1, double y, double r, const Rgb& colour) {
    std::vector<std::array<double, 3>> c;
    int n = std::max(2, int((x1 - x0) / (r * 1.3)));
    for (int i = 0; i <= n; ++i)
        c.push_back({x0 + (x1 - x0) * i / n, y, r});
    blob(cr, c, vertical(y - r, y + r, colour, colour.darker(0.08)), lw(line::normal));
}

void body(cairo_t* cr, const Heroine& h) {
    // neck
    roundedRect(cr, headCx - 16, neckY - 25, 32, 50, 10);
    fillOutline(cr, h.skin.darker(0.08), lw(line::normal));
    // skirt
    cairo_new_path(cr);
    cairo_move_to(cr, 136, 430);
    cairo_curve_to(cr, 110, 500, 86, 560, 72, 600);
    cairo_curve_to(cr, 140, 618, 200, 618, 268, 600);
    cairo_curve_to(cr, 254, 560, 230, 500, 204, 430);
    cairo_close_path(cr);
    Pattern fab = fabric(h);
    fillOutline(cr, fab, lw(line::thick));
    // soft fold shading over the pattern
    cairo_new_path(cr);
    cairo_move_to(cr, 136, 430);
    cairo_curve_to(cr, 110, 500, 86, 560, 72, 600);
    cairo_curve_to(cr, 140, 618, 200, 618, 268, 600);
    cairo_curve_to(cr, 254, 560, 230, 500, 204, 430);
    cairo_close_path(cr);
    Pattern shade = linear(
        72, 0, 268, 0,
        {{0, pal::ink.withAlpha(0.18)}, {0.4, pal::white.withAlpha(0.08)}, {1, pal::ink.withAlpha(0.22)}});
    cairo_set_source(cr, shade.get());
    cairo_fill(cr);
    furTrim(cr, 80, 260, 604, 13, h.trim);
    // bodice
    cairo_new_path(cr);
    cairo_move_to(cr, 126, 322);
    cairo_curve_to(cr, 150, 314, 190, 314, 214, 322);
    cairo_curve_to(cr, 222, 360, 212, 400, 206, 440);
    cairo_line_to(cr, 134, 440);
    cairo_curve_to(cr, 128, 400, 118, 360, 126, 322);
    cairo_close_path(cr);
    fillOutline(cr, vertical(314, 440, h.dress.lighter(0.12), h.dress.darker(0.08)), lw(line::thick));
    // buttons
    for (double y : {362.0, 392.0}) {
        circle(cr, headCx, y, 6);
        fillOutline(cr, pal::gold, lw(line::thin));
    }
    // waist ribbon with a bow
    roundedRect(cr, 130, 428, 80, 18, 8);
    fillOutline(cr, h.trim, lw(line::normal));
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, headCx, 437);
        cairo_line_to(cr, headCx + side * 24, 424);
        cairo_line_to(cr, headCx + side * 24, 450);
        cairo_close_path(cr);
        fillOutline(cr, pal::gold, lw(line::thin));
    }
    circle(cr, headCx, 437, 7);
    fillOutline(cr, pal::goldLight, lw(line::thin));
    // fur collar
    furTrim(cr, 128, 212, 320, 12, h.trim);
}

void arm(cairo_t* cr, const Heroine& h, double side) {
    double sx = side < 0 ? shoulderLx : shoulderRx, sy = shoulderY;
    double hx = sx + side * 24, hy = sy + 180;
    // forearm and hand (skin) first, then the sleeve over it
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy + 70);
    cairo_line_to(cr, hx, hy - 12);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 26 + 2 * lw(line::normal));
    cairo_stroke(cr);
    cairo_move_to(cr, sx, sy + 70);
    cairo_line_to(cr, hx, hy - 12);
    setColour(cr, h.skin.darker(0.03));
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    circle(cr, hx, hy, 17);
    fillOutline(cr, h.skin, lw(line::normal));
    // sleeve: a puffed, rounded cone from the shoulder to the cuff
    double cx = sx + side * 14, cy = sy + 118;
    cairo_new_path(cr);
    cairo_move_to(cr, sx - side * 16, sy - 12);
    cairo_curve_to(cr, sx + side * 30, sy - 20, sx + side * 40, sy + 40, cx + side * 20, cy);
    cairo_line_to(cr, cx - side * 18, cy - 2);
    cairo_curve_to(cr, sx - side * 14, sy + 70, sx - side * 28, sy + 20, sx - side * 16, sy - 12);
    cairo_close_path(cr);
    fillOutline(cr, vertical(sy - 20, cy, h.dress.lighter(0.15), h.dress.darker(0.1)), lw(line::thick));
    furTrim(cr, cx - side * 20, cx + side * 22, cy, 10, h.trim);
}

void leg(cairo_t* cr, const Heroine& h, double side) {
    double x = side < 0 ? legLx : legRx;
    cairo_new_path(cr);
    cairo_move_to(cr, x, legTopY);
    cairo_line_to(cr, x - side * 2, 735);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 30 + 2 * lw(line::normal));
    cairo_stroke(cr);
    cairo_move_to(cr, x, legTopY);
    cairo_line_to(cr, x - side * 2, 735);
    setColour(cr, h.tights);
    cairo_set_line_width(cr, 30);
    cairo_stroke(cr);
    // boot with the toe turned outwards: drawn for a toe pointing right, mirrored for the left foot
    double bx = x - side * 2;
    cairo_save(cr);
    cairo_translate(cr, bx, 0);
    cairo_scale(cr, side, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -18, 712);
    cairo_line_to(cr, -18, 778);
    cairo_curve_to(cr, -18, 792, -8, 796, 4, 796);
    cairo_line_to(cr, 28, 796);
    cairo_curve_to(cr, 42, 796, 46, 782, 36, 774);
    cairo_curve_to(cr, 28, 768, 18, 766, 18, 752);
    cairo_line_to(cr, 18, 712);
    cairo_close_path(cr);
    fillOutline(cr, vertical(712, 796, h.boots.lighter(0.15), h.boots.darker(0.15)), lw(line::thick));
    cairo_restore(cr);
    furTrim(cr, bx - 20, bx + 20, 714, 10, h.trim);
}

} // namespace

const std::vector<Heroine>& heroines() {
    static const std::vector<Heroine> cast = makeCast();
    return cast;
}

const Heroine& heroine(int number) {
    const auto& cast = heroines();
    return (number >= 1 && number <= 4) ? cast[size_t(number - 1)] : cast[0];
}

const std::vector<Part>& drawOrder() {
    static const std::vector<Part> order = {Part::HairBack, Part::LegLeft,  Part::LegRight, Part::Body,
                                            Part::ArmLeft,  Part::ArmRight, Part::Head,     Part::Eyes,
                                            Part::Mouth,    Part::HairFront};
    return order;
}

// ---- [composition] ----
void drawPart(cairo_t* cr, const Heroine& h, Part part, EyeState eyeState, MouthState mouthState) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (part) {
    case Part::HairBack:
        hairBack(cr, h);
        break;
    case Part::LegLeft:
        leg(cr, h, -1);
        break;
    case Part::LegRight:
        leg(cr, h, 1);
        break;
    case Part::Body:
        body(cr, h);
        break;
    case Part::ArmLeft:
        arm(cr, h, -1);
        break;
    case Part::ArmRight:
        arm(cr, h, 1);
        break;
    case Part::Head:
        head(cr, h);
        break;
    case Part::Eyes:
        eyes(cr, h, eyeState);
        break;
    case Part::Mouth:
        mouth(cr, h, mouthState);
        break;
    case Part::HairFront:
        hairFront(cr, h);
        break;
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawFigure(cairo_t* cr, const Heroine& h, EyeState eyeState, MouthState mouthState) {
    for (Part p : drawOrder())
        drawPart(cr, h, p, eyeState, mouthState);
}

// ---- [boyfriend] ----
const Boyfriend& boyfriend(int number) {
    static const std::vector<Boyfriend> friends = {
        {1, hex(0xfbe0cc), hex(0x6b4325), hex(0x3f8fe0), hex(0x2f5fa8), pal::red},
        {2, hex(0xe2ad84), hex(0x1f1a1a), hex(0x4a3020), pal::pine, pal::goldLight},
        {3, hex(0x9a6040), hex(0x231814), hex(0x6a3c1e), pal::redDark, pal::ice},
        {4, hex(0xf4d0b0), hex(0xe9b64f), hex(0x3fa35a), pal::violet, pal::sky},
    };
    return (number >= 1 && number <= 4) ? friends[size_t(number - 1)] : friends[0];
}

namespace {
// The boyfriend shares the heroines' face so the couple look drawn by one hand.
Heroine faceOf(const Boyfriend& b) {
    Heroine h;
    h.skin = b.skin;
    h.hair = b.hair;
    h.iris = b.iris;
    h.lips = b.skin.darker(0.25).mix(pal::pink, 0.3);
    h.lashes = false;
    return h;
}

void boyHair(cairo_t* cr, const Boyfriend& b) {
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 226);
    cairo_curve_to(cr, 62, 110, 120, 96, 176, 98);
    cairo_curve_to(cr, 240, 100, 282, 130, 258, 226);
    cairo_curve_to(cr, 252, 190, 240, 172, 226, 162);
    cairo_curve_to(cr, 196, 184, 146, 176, 120, 150);
    cairo_curve_to(cr, 104, 170, 90, 196, 82, 226);
    cairo_close_path(cr);
    fillOutline(cr, linear(0, 96, 0, 226, {{0, b.hair.lighter(0.25)}, {1, b.hair.darker(0.1)}}),
                lw(line::thick));
    // the swept quiff
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 112);
    cairo_curve_to(cr, 170, 84, 210, 82, 226, 100);
    cairo_curve_to(cr, 204, 96, 186, 102, 176, 116);
    cairo_close_path(cr);
    fillOutline(cr, b.hair.lighter(0.1), lw(line::normal));
}

void boyBody(cairo_t* cr, const Boyfriend& b) {
    // legs: trousers and boots
    for (double side : {-1.0, 1.0}) {
        double x = headCx + side * 24;
        roundedRect(cr, x - 20, 520, 40, 220, 14);
        fillOutline(cr, vertical(520, 740, hex(0x3b4a7a), hex(0x2a355e)), lw(line::thick));
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        cairo_scale(cr, side, 1);
        roundedRect(cr, -22, 730, 60, 62, 22);
        fillOutline(cr, vertical(730, 792, pal::wood, pal::wood.darker(0.25)), lw(line::thick));
        cairo_restore(cr);
    }
    // neck and jacket
    roundedRect(cr, headCx - 16, neckY - 25, 32, 50, 10);
    fillOutline(cr, b.skin.darker(0.08), lw(line::normal));
    roundedRect(cr, 110, 318, 120, 230, 34);
    fillOutline(cr, vertical(318, 548, b.jacket.lighter(0.15), b.jacket.darker(0.12)), lw(line::thick));
    cairo_move_to(cr, headCx, 340);
    cairo_line_to(cr, headCx, 540);
    setColour(cr, pal::ink.withAlpha(0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double y : {380.0, 430.0, 480.0}) {
        circle(cr, headCx + 14, y, 5);
        fillOutline(cr, pal::gold, lw(line::thin));
    }
    // scarf with a hanging end
    roundedRect(cr, 120, 304, 100, 34, 16);
    fillOutline(cr, b.scarf, lw(line::normal));
    roundedRect(cr, 186, 320, 30, 96, 12);
    fillOutline(cr, b.scarf.darker(0.08), lw(line::normal));
    // arms with mittens
    for (double side : {-1.0, 1.0}) {
        double x = headCx + side * 70;
        cairo_save(cr);
        cairo_translate(cr, x, 334);
        cairo_rotate(cr, -side * 0.16);
        roundedRect(cr, -18, -8, 36, 190, 18);
        fillOutline(cr, vertical(-8, 182, b.jacket.lighter(0.1), b.jacket.darker(0.15)), lw(line::thick));
        ellipse(cr, 0, 196, 19, 21);
        fillOutline(cr, b.scarf, lw(line::normal));
        cairo_restore(cr);
    }
}
} // namespace

void drawBoyfriendFigure(cairo_t* cr, const Boyfriend& b, EyeState eyeState, MouthState mouthState) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Heroine face = faceOf(b);
    boyBody(cr, b);
    head(cr, face);
    eyes(cr, face, eyeState);
    mouth(cr, face, mouthState);
    boyHair(cr, b);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawBoyfriendBase(cairo_t* cr, const Boyfriend& b) {
    namespace bf = boyfigure;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb base = hex(0xdfe6f2), sock = pal::white;
    for (double side : {-1.0, 1.0}) {
        double x = headCx + side * bf::legDx;
        ellipse(cr, x + side * 8, bf::footY, 26, 18);
        fillOutline(cr, sock, line::thick);
        roundedRect(cr, x - bf::legW / 2, bf::legTopY, bf::legW, bf::legBottomY - bf::legTopY + 10, 14);
        fillOutline(cr, vertical(bf::legTopY, bf::legBottomY, base, base.darker(0.1)), line::thick);
    }
    roundedRect(cr, headCx - 16, neckY - 25, 32, 50, 10);
    fillOutline(cr, b.skin.darker(0.08), line::normal);
    roundedRect(cr, bf::torsoX, bf::torsoY, bf::torsoW, bf::torsoH, 34);
    fillOutline(cr, vertical(bf::torsoY, bf::torsoY + bf::torsoH, base.lighter(0.3), base), line::thick);
    // the shirt's round collar
    cairo_arc(cr, headCx, bf::torsoY + 4, 22, 0.2, 3.14159265358979 - 0.2);
    setColour(cr, pal::ink.withAlpha(0.5));
    cairo_set_line_width(cr, line::thin);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, headCx + side * bf::armDx, bf::armTopY);
        cairo_rotate(cr, -side * bf::armTilt);
        roundedRect(cr, -bf::armW / 2, -8, bf::armW, bf::armLen - 8, 18);
        fillOutline(cr, vertical(-8, bf::armLen, base.lighter(0.2), base.darker(0.08)), line::thick);
        ellipse(cr, 0, bf::handAt, bf::handR - 3, bf::handR);
        fillOutline(cr, b.skin, line::normal);
        cairo_restore(cr);
    }
    Heroine face = faceOf(b);
    head(cr, face);
    eyes(cr, face, EyeState::Open);
    mouth(cr, face, MouthState::Smile);
    boyHair(cr, b);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawBoyfriendBust(cairo_t* cr, const Boyfriend& b, double cx, double cy, double size) {
    cairo_save(cr);
    double k = size / 172.0; // the face is 172 points wide in figure space
    cairo_translate(cr, cx - figure::headCx * k, cy - figure::headCy * k);
    cairo_scale(cr, k, k);
    drawBoyfriendFigure(cr, b);
    cairo_restore(cr);
}

void drawPortrait(cairo_t* cr, const Heroine& h, double cx, double cy, double size, EyeState eyes,
                  MouthState mouth) {
    cairo_save(cr);
    double k = size / 172.0;
    cairo_translate(cr, cx - figure::headCx * k, cy - figure::headCy * k);
    cairo_scale(cr, k, k);
    drawFigure(cr, h, eyes, mouth);
    cairo_restore(cr);
}

// ---- [make-up close-up] ----
namespace {
constexpr double kLidLift = 16; // how far above the eye corners the lid edge's control points sit

// The lid edge (the upper lash line) of one eye, from the inner to the outer corner.
void lidEdge(cairo_t* cr, double side, bool moveTo = true) {
    double ex = headCx + side * face::eyeDx, ey = face::eyeY;
    if (moveTo) cairo_move_to(cr, ex - side * 20, ey + 1);
    cairo_curve_to(cr, ex - side * 12, ey - kLidLift, ex + side * 12, ey - kLidLift, ex + side * 20, ey + 1);
}

void eyeOpening(cairo_t* cr, double side, double grow = 0) {
    ellipse(cr, headCx + side * face::eyeDx, face::eyeY, 19 + grow, 23 + grow);
}

// The visible eye: the opening below the lid edge.
void visibleEye(cairo_t* cr, double side) {
    double ex = headCx + side * face::eyeDx, ey = face::eyeY;
    cairo_new_path(cr);
    lidEdge(cr, side);
    cairo_line_to(cr, ex + side * 30, ey + 40);
    cairo_line_to(cr, ex - side * 30, ey + 40);
    cairo_close_path(cr);
}

void lipsShape(cairo_t* cr) {
    double y = face::mouthY;
    cairo_new_path(cr);
    cairo_move_to(cr, headCx - 22, y);
    cairo_curve_to(cr, headCx - 15, y - 10, headCx - 7, y - 11, headCx, y - 6);
    cairo_curve_to(cr, headCx + 7, y - 11, headCx + 15, y - 10, headCx + 22, y);
    cairo_curve_to(cr, headCx + 15, y + 15, headCx - 15, y + 15, headCx - 22, y);
    cairo_close_path(cr);
}

void mouthLine(cairo_t* cr) {
    double y = face::mouthY;
    cairo_new_path(cr);
    cairo_move_to(cr, headCx - 22, y);
    cairo_curve_to(cr, headCx - 10, y + 3, headCx + 10, y + 3, headCx + 22, y);
}

// The towel: a fluffy band wrapped round the shoulders, tucked in at the front.
void towelShape(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 470);
    cairo_curve_to(cr, 50, 380, 80, 330, 132, 318);
    cairo_curve_to(cr, 150, 332, 190, 332, 208, 318);
    cairo_curve_to(cr, 260, 330, 290, 380, 288, 470);
    cairo_close_path(cr);
}

void bust(cairo_t* cr, const Heroine& h) {
    // shoulders and neck (the towel covers the chest)
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 470);
    cairo_curve_to(cr, 62, 380, 90, 336, 150, 322);
    cairo_line_to(cr, 190, 322);
    cairo_curve_to(cr, 250, 336, 278, 380, 280, 470);
    cairo_close_path(cr);
    fillOutline(cr, vertical(320, 470, h.skin.darker(0.04), h.skin.darker(0.12)), lw(line::thick));
    roundedRect(cr, headCx - 17, neckY - 30, 34, 58, 12);
    fillOutline(cr, vertical(neckY - 30, neckY + 28, h.skin.darker(0.16), h.skin.darker(0.06)),
                lw(line::normal));
    head(cr, h);
    // brows
    for (double side : {-1.0, 1.0}) {
        double ex = headCx + side * face::eyeDx, ey = face::eyeY;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * 15, ey - 37);
        cairo_curve_to(cr, ex - side * 6, ey - 45, ex + side * 6, ey - 46, ex + side * 16, ey - 40);
        setColour(cr, h.hair.darker(0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // natural lips
    lipsShape(cr);
    fillOutline(
        cr, vertical(face::mouthY - 9, face::mouthY + 9, h.lips.mix(h.skin, 0.45), h.lips.mix(h.skin, 0.3)),
        lw(line::thin), h.lips.darker(0.45));
    mouthLine(cr);
    setColour(cr, h.lips.darker(0.4));
    cairo_set_line_width(cr, lw(line::thin));
    cairo_stroke(cr);
}
} // namespace

OutlineScale::OutlineScale(double k) : m_previous(t_outlineScale) {
    t_outlineScale = k;
}
OutlineScale::~OutlineScale() {
    t_outlineScale = m_previous;
}

void closeUpTransform(cairo_t* cr, double x0, double y0) {
    cairo_translate(cr, closeUp::faceX - x0, closeUp::faceY - y0);
    cairo_scale(cr, closeUp::scale, closeUp::scale);
    cairo_translate(cr, -headCx, -headCy);
}

void drawFacePart(cairo_t* cr, const Heroine& h, FacePart part) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (part) {
    case FacePart::Bust:
        bust(cr, h);
        break;
    case FacePart::EyeWhite:
        for (double side : {-1.0, 1.0}) {
            eyeOpening(cr, side);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        break;
    case FacePart::EyeBase:
        for (double side : {-1.0, 1.0}) {
            double ex = headCx + side * face::eyeDx, ey = face::eyeY;
            cairo_save(cr);
            eyeOpening(cr, side);
            cairo_clip(cr);
            Pattern shade =
                vertical(ey - 23, ey + 8, h.skin.darker(0.35).withAlpha(0.55), pal::white.withAlpha(0));
            cairo_rectangle(cr, ex - 25, ey - 25, 50, 50);
            cairo_set_source(cr, shade.get());
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, ex, ey);
            cairo_scale(cr, 19, 23);
            cairo_arc(cr, 0, 0, 1, kPi * 0.1, kPi * 0.9);
            cairo_restore(cr);
            setColour(cr, pal::ink.withAlpha(0.8));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
        break;
    case FacePart::EyeLid:
        for (double side : {-1.0, 1.0}) {
            double ex = headCx + side * face::eyeDx, ey = face::eyeY;
            // the lid: the opening above the lash line, in her skin
            cairo_save(cr);
            eyeOpening(cr, side, 1.5);
            cairo_clip(cr);
            cairo_new_path(cr);
            lidEdge(cr, side);
            cairo_line_to(cr, ex + side * 30, ey - 40);
            cairo_line_to(cr, ex - side * 30, ey - 40);
            cairo_close_path(cr);
            cairo_set_source(cr, vertical(ey - 24, ey - 8, h.skin.lighter(0.05), h.skin.darker(0.1)).get());
            cairo_fill(cr);
            cairo_restore(cr);
            // the crease
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, ex, ey + 2);
            cairo_scale(cr, 22, 30);
            cairo_arc(cr, 0, 0, 1, kPi * 1.22, kPi * 1.78);
            cairo_restore(cr);
            setColour(cr, h.skin.darker(0.3).withAlpha(0.7));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            // the lash line
            cairo_new_path(cr);
            lidEdge(cr, side);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 3.6);
            cairo_stroke(cr);
        }
        break;
    case FacePart::LashDefault:
        for (double side : {-1.0, 1.0}) {
            double ex = headCx + side * face::eyeDx, ey = face::eyeY;
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 2.4);
            for (int i = 0; i < 3; ++i) {
                double x = ex + side * (13 + i * 3.5), y = ey - 8 + i * 3.2;
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + side * 3, y - 4, x + side * 6, y - 6, x + side * 9, y - 6);
                cairo_stroke(cr);
            }
        }
        break;
    case FacePart::Towel: {
        towelShape(cr);
        fillOutline(cr, vertical(318, 470, pal::white, pal::pinkLight), lw(line::thick));
        // the tuck and a few terry loops
        cairo_new_path(cr);
        cairo_move_to(cr, 150, 332);
        cairo_curve_to(cr, 176, 370, 200, 420, 214, 470);
        setColour(cr, pal::pink.darker(0.1));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Rng rng(77);
        setColour(cr, pal::pink.withAlpha(0.6));
        for (int i = 0; i < 40; ++i) {
            double x = rng.uniform(70, 270), y = rng.uniform(350, 460);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 2.2, 0, kPi);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        // a folded hem along the top
        cairo_new_path(cr);
        cairo_move_to(cr, 74, 352);
        cairo_curve_to(cr, 110, 330, 140, 340, 150, 336);
        cairo_move_to(cr, 190, 336);
        cairo_curve_to(cr, 200, 340, 230, 330, 266, 352);
        setColour(cr, pal::pink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
    }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawLens(cairo_t* cr, const Rgb& iris, int style) {
    cairo_save(cr);
    for (double side : {-1.0, 1.0}) {
        double ex = headCx + side * face::eyeDx, ey = face::eyeY;
        cairo_save(cr);
        eyeOpening(cr, side, -0.5);
        cairo_clip(cr);
        circle(cr, ex, ey + 3, 15.5);
        Pattern p =
            linear(0, ey - 13, 0, ey + 19, {{0, iris.darker(0.4)}, {0.6, iris}, {1, iris.lighter(0.35)}});
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        setColour(cr, iris.darker(0.55));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // rays
        setColour(cr, iris.lighter(0.4).withAlpha(0.5));
        cairo_set_line_width(cr, 1.1);
        for (int i = 0; i < 14; ++i) {
            double a = i * 2 * kPi / 14;
            cairo_move_to(cr, ex + 9 * std::cos(a), ey + 3 + 9 * std::sin(a));
            cairo_line_to(cr, ex + 14 * std::cos(a), ey + 3 + 14 * std::sin(a));
        }
        cairo_stroke(cr);
        circle(cr, ex, ey + 4, 7.5);
        setColour(cr, pal::ink.darker(0.3));
        cairo_fill(cr);
        cairo_restore(cr);
        // highlights
        switch (style) {
        case 1:
            heartPath(cr, ex - 6, ey - 3, 11);
            setColour(cr, pal::white);
            cairo_fill(cr);
            break;
        case 2:
            starPath(cr, ex - 6, ey - 4, 6.5, 3, 5);
            setColour(cr, pal::white);
            cairo_fill(cr);
            break;
        case 3:
            snowflake(cr, ex - 6, ey - 4, 6.5, pal::white, 1.6);
            break;
        default:
            circle(cr, ex - 6, ey - 4, 5.2);
            setColour(cr, pal::white);
            cairo_fill(cr);
            break;
        }
        circle(cr, ex + 6, ey + 11, 2.6);
        setColour(cr, pal::white.withAlpha(0.9));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawHairStyle(cairo_t* cr, const Heroine& h) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_push_group(cr);
    hairBack(cr, h);
    // the back hair shows only outside her head, neck, shoulders and the towel
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    setColour(cr, pal::white);
    double grow = lw(line::thick) / 2;
    ellipse(cr, headCx, headCy, 86 + grow, 92 + grow);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, headCx + side * 84, 222, 14 + grow, 18 + grow);
        cairo_fill(cr);
    }
    roundedRect(cr, headCx - 17 - grow, neckY - 30, 34 + 2 * grow, 70, 12);
    cairo_fill(cr);
    towelShape(cr);
    cairo_set_line_width(cr, lw(line::thick));
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    hairFront(cr, h);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawLidShadow(cairo_t* cr, const Rgb& colour) {
    cairo_save(cr);
    for (double side : {-1.0, 1.0}) {
        double ex = headCx + side * face::eyeDx, ey = face::eyeY;
        cairo_push_group(cr);
        ellipse(cr, ex + side * 2, ey - 12, 27, 23);
        Pattern p = vertical(ey - 36, ey - 6, colour.withAlpha(0), colour.withAlpha(0.95));
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // a shimmer along the lid
        Pattern glow =
            radial(ex - side * 4, ey - 16, 12, pal::white.withAlpha(0.35), pal::white.withAlpha(0));
        circle(cr, ex - side * 4, ey - 16, 12);
        cairo_set_source(cr, glow.get());
        cairo_fill(cr);
        // nothing below the lash line: the eye itself stays clear
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        visibleEye(cr, side);
        setColour(cr, pal::white);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawEyeLiner(cairo_t* cr, const Rgb& colour) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (double side : {-1.0, 1.0}) {
        double ex = headCx + side * face::eyeDx, ey = face::eyeY;
        // a band along the lash line that thickens outwards and ends in a wing
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * 18, ey - 2);
        cairo_curve_to(cr, ex - side * 10, ey - 15, ex + side * 10, ey - 16, ex + side * 20, ey - 2);
        cairo_line_to(cr, ex + side * 29, ey - 9);
        cairo_curve_to(cr, ex + side * 18, ey - 20, ex - side * 10, ey - 21, ex - side * 18, ey - 2);
        cairo_close_path(cr);
        setColour(cr, colour);
        cairo_fill_preserve(cr);
        setColour(cr, colour.darker(0.3));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * 8, ey - 16);
        cairo_curve_to(cr, ex, ey - 18, ex + side * 8, ey - 17, ex + side * 14, ey - 13);
        setColour(cr, colour.lighter(0.5).withAlpha(0.7));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawMascara(cairo_t* cr, const Rgb& colour, int style) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int counts[4] = {7, 9, 9, 11};
    const double lengths[4] = {6, 10, 9, 12};
    const double widths[4] = {1.8, 2.0, 2.2, 3.0};
    style = std::clamp(style, 0, 3);
    int n = counts[style];
    for (double side : {-1.0, 1.0}) {
        double ex = headCx + side * face::eyeDx, ey = face::eyeY;
        setColour(cr, colour);
        for (int i = 0; i < n; ++i) {
            double t = (i + 0.5) / n;
            // a point on the lid edge (the Bezier of lidEdge) and its outward normal
            double u = 1 - t;
            double x = u * u * u * (ex - side * 20) + 3 * u * u * t * (ex - side * 12) +
                       3 * u * t * t * (ex + side * 12) + t * t * t * (ex + side * 20);
            double y = u * u * u * (ey + 1) + 3 * u * u * t * (ey - kLidLift) +
                       3 * u * t * t * (ey - kLidLift) + t * t * t * (ey + 1);
            double a = -kPi / 2 + side * (t - 0.35) * 1.5;
            double len = lengths[style] * (0.7 + 0.6 * t);
            double dx = std::cos(a) * len, dy = std::sin(a) * len;
            cairo_move_to(cr, x, y);
            if (style == 2)
                cairo_curve_to(cr, x + dx * 0.6, y + dy * 0.9, x + dx + side * 3, y + dy, x + dx + side * 5,
                               y + dy * 0.7);
            else
                cairo_curve_to(cr, x + dx * 0.4, y + dy * 0.6, x + dx * 0.8, y + dy, x + dx + side * 2,
                               y + dy);
            cairo_set_line_width(cr, widths[style]);
            cairo_stroke(cr);
        }
        // a coat along the lash line itself
        cairo_new_path(cr);
        lidEdge(cr, side);
        cairo_set_line_width(cr, style == 3 ? 3.6 : 2.4);
        cairo_stroke(cr);
        if (style == 3) { // lower lashes
            for (int i = 0; i < 5; ++i) {
                double a = kPi * (0.3 + 0.1 * i);
                double x = ex + 19 * std::cos(a), y = ey + 23 * std::sin(a) - 1;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + std::cos(a) * 4, y + std::sin(a) * 4);
            }
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawBlusher(cairo_t* cr, const Rgb& colour) {
    cairo_save(cr);
    for (double side : {-1.0, 1.0}) {
        double cx = headCx + side * face::cheekDx, cy = face::cheekY;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.25, 1);
        Pattern p = radial(0, 0, 22, colour.withAlpha(0.85), colour.withAlpha(0));
        circle(cr, 0, 0, 22);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_restore(cr);
        Pattern shine = radial(cx - side * 4, cy - 6, 7, pal::white.withAlpha(0.35), pal::white.withAlpha(0));
        circle(cr, cx - side * 4, cy - 6, 7);
        cairo_set_source(cr, shine.get());
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawLipstick(cairo_t* cr, const Rgb& colour) {
    cairo_save(cr);
    lipsShape(cr);
    Pattern p = vertical(face::mouthY - 9, face::mouthY + 10, colour.lighter(0.08), colour.darker(0.12));
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    setColour(cr, colour.darker(0.4));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    mouthLine(cr);
    setColour(cr, colour.darker(0.45));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // gloss on the lower lip
    ellipse(cr, headCx + 3, face::mouthY + 7, 8, 2.5);
    setColour(cr, pal::white.withAlpha(0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

} // namespace content::art
