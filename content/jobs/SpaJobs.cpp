// The face spa: the room, the page bar's background, the heroines' two models (the half-size bust washed
// under the shower and the face close-up), every tool with its shadow, the decorations, bubbles, flowers
// and water, and the nine page documents.
//
// Sections: [geometry] [model parts] [models] [tools] [room and decorations] [pages].
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Draw.h"
#include "content/art/Palette.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/SpaNames.h"
#include "content/writers/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace sn = names::spa;

// ---- [geometry] ----
// Model pictures are drawn in close-up space: the big model's 768 x 1024 points with y down. The face is
// the character module's figure space scaled by kFaceScale with the face centre at (kFaceX, kFaceY), which
// puts the eyes inside the cucumber rectangles and the face inside the face rectangle.
constexpr double kFaceScale = 2.2;
constexpr double kFaceX = 382, kFaceY = 509;
constexpr double kOutline = 0.5; // outlines of the close-up, as the make-up close-up uses

void figureTransform(cairo_t* cr) {
    cairo_translate(cr, kFaceX, kFaceY);
    cairo_scale(cr, kFaceScale, kFaceScale);
    cairo_translate(cr, -figure::headCx, -figure::headCy);
}
// A figure-space point in close-up space.
constexpr double fx(double x) {
    return kFaceX + kFaceScale * (x - figure::headCx);
}
constexpr double fy(double y) {
    return kFaceY + kFaceScale * (y - figure::headCy);
}

// A picture's box in close-up space (top left corner, y down).
struct Box {
    double x, y, w, h;
};
// The fixed rectangles (model space, y up) as close-up boxes.
Box boxOf(const sn::Rect& r) {
    return {r.x, sn::kModelH - r.y - r.h, r.w, r.h};
}

using Draw = std::function<void(cairo_t*)>;

// The acne spots in close-up space: forehead, cheeks, nose and chin.
constexpr sn::Point kSpots[sn::kAcneSpots] = {{384, 482}, {280, 610}, {318, 668}, {486, 606}, {452, 668},
                                              {384, 530}, {384, 585}, {350, 698}, {420, 698}};

// ---- [model parts] ----
void eyesClosed(cairo_t* cr, const Heroine& h) {
    for (double side : {-1.0, 1.0}) {
        double ex = figure::headCx + side * face::eyeDx, ey = face::eyeY;
        // the lid covers the open eye and fades into the face at its edge
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_scale(cr, 1, 26.0 / 24);
        Pattern lid = radial(0, 0, 27, h.skin.darker(0.04), h.skin.darker(0.04).withAlpha(0));
        cairo_pattern_add_color_stop_rgba(lid.get(), 0.82, h.skin.r * 0.96, h.skin.g * 0.96, h.skin.b * 0.96,
                                          1);
        cairo_set_source(cr, lid.get());
        cairo_arc(cr, 0, 0, 27, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        // the closed lid's curve with three lashes
        cairo_move_to(cr, ex - 20, ey + 2);
        cairo_curve_to(cr, ex - 10, ey + 13, ex + 10, ey + 13, ex + 20, ey + 2);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) {
            double t = -0.6 + 0.6 * i, x = ex + side * t * 14;
            cairo_move_to(cr, x, ey + 10 - std::abs(t) * 3);
            cairo_line_to(cr, x + side * t * 4, ey + 17 - std::abs(t) * 3);
        }
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The face's outline shape in figure space (without ears).
void facePath(cairo_t* cr, double grow = 0) {
    ellipse(cr, figure::headCx, figure::headCy + 8, 80 + grow, 86 + grow);
}
// The openings a face layer leaves free: both eyes and the lips.
void faceHoles(cairo_t* cr) {
    for (double side : {-1.0, 1.0})
        ellipse(cr, figure::headCx + side * face::eyeDx, face::eyeY, 25, 22);
    ellipse(cr, figure::headCx, face::mouthY + 1, 26, 12);
}

// A face layer: `fill` inside the face shape, eyes and lips left free (even-odd fill).
void faceLayer(cairo_t* cr, const Pattern& fill, double alpha) {
    cairo_save(cr);
    figureTransform(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    facePath(cr, -4);
    faceHoles(cr);
    cairo_set_source(cr, fill.get());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void foamBubbles(cairo_t* cr, uint64_t seed, int count, double x0, double y0, double w, double h, double r0,
                 double r1) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform(x0, x0 + w), y = rng.uniform(y0, y0 + h), r = rng.uniform(r0, r1);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, pal::white.withAlpha(0.92));
        cairo_fill_preserve(cr);
        setColour(cr, pal::sky.withAlpha(0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.22, 0, 2 * M_PI);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
}

void faceBubbleLayer(cairo_t* cr) {
    // cleanser foam: a white lather over the face, clipped to it
    cairo_save(cr);
    figureTransform(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    facePath(cr, -4);
    faceHoles(cr);
    cairo_clip(cr);
    setColour(cr, pal::white.withAlpha(0.75));
    cairo_paint(cr);
    foamBubbles(cr, 31, 120, 90, 120, 160, 180, 5, 13);
    cairo_restore(cr);
}

void faceGreenLayer(cairo_t* cr) {
    // the cucumber clay mask, with a soft sheen and a few seeds of texture
    faceLayer(cr, radial(fx(140), fy(170), 420, pal::pineLight.lighter(0.35), pal::pineLight), 0.95);
    cairo_save(cr);
    figureTransform(cr);
    facePath(cr, -4);
    cairo_clip(cr);
    Rng rng(7);
    for (int i = 0; i < 40; ++i) {
        ellipse(cr, rng.uniform(100, 240), rng.uniform(130, 290), 2.5, 1.6);
        setColour(cr, pal::pine.withAlpha(0.35));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void facePinkLayer(cairo_t* cr) {
    // essence: a rosy, glowing film with sparkles
    faceLayer(cr, radial(fx(150), fy(180), 380, pal::pinkLight.withAlpha(0.9), pal::pink.withAlpha(0.75)),
              0.8);
    Rng rng(11);
    for (int i = 0; i < 14; ++i) {
        double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0, 0.8);
        sparkle(cr, fx(170 + std::cos(a) * 70 * d), fy(213 + std::sin(a) * 76 * d), rng.uniform(6, 11));
    }
}

void dirt(cairo_t* cr) {
    // smudges of the day: soft grey-brown patches on the cheeks, forehead and chin
    Rng rng(23);
    const sn::Point centres[] = {{300, 600}, {470, 610}, {380, 380}, {384, 700}, {250, 480}, {520, 470}};
    for (const auto& c : centres) {
        for (int i = 0; i < 5; ++i) {
            double x = c.x + rng.uniform(-20, 20), y = c.y + rng.uniform(-14, 14);
            Pattern p = radial(x, y, 34, hex(0x8a7a6a).withAlpha(0.45), hex(0x8a7a6a).withAlpha(0));
            cairo_set_source(cr, p.get());
            ellipse(cr, x, y, 34, 24);
            cairo_fill(cr);
        }
    }
}

void freckles(cairo_t* cr, const Heroine& h) {
    Rng rng(uint64_t(h.number) * 5);
    int count = h.freckles ? 16 : 9;
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < count; ++i) {
            double x = fx(figure::headCx + side * rng.uniform(22, 60)), y = fy(rng.uniform(240, 258));
            ellipse(cr, x, y, rng.uniform(3, 4.5), rng.uniform(2.5, 3.8));
            setColour(cr, h.skin.darker(0.35).mix(pal::wood, 0.4).withAlpha(0.8));
            cairo_fill(cr);
        }
    }
}

void eyeBags(cairo_t* cr, const Heroine& h) {
    for (double side : {-1.0, 1.0}) {
        double ex = fx(figure::headCx + side * face::eyeDx), ey = fy(face::eyeY + 27);
        Pattern p =
            radial(ex, ey, 52, pal::violet.mix(h.skin, 0.35).withAlpha(0.6), pal::violet.withAlpha(0));
        cairo_set_source(cr, p.get());
        ellipse(cr, ex, ey, 52, 20);
        cairo_fill(cr);
        cairo_move_to(cr, ex - 30, ey - 2);
        cairo_curve_to(cr, ex - 12, ey + 10, ex + 12, ey + 10, ex + 30, ey - 2);
        setColour(cr, pal::violet.withAlpha(0.5));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void acneSpots(cairo_t* cr, const Heroine& h) {
    for (const auto& s : kSpots) {
        // small enough for one dab of the acne tool (its pen is about 25 points wide)
        Pattern halo = radial(s.x, s.y, 11, pal::red.mix(h.skin, 0.3).withAlpha(0.55), pal::red.withAlpha(0));
        cairo_set_source(cr, halo.get());
        cairo_arc(cr, s.x, s.y, 11, 0, 2 * M_PI);
        cairo_fill(cr);
        Pattern bump = radial(s.x - 2, s.y - 2, 8, pal::pink.lighter(0.3), pal::red.mix(h.skin, 0.2));
        cairo_set_source(cr, bump.get());
        cairo_arc(cr, s.x, s.y, 6, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, s.x - 2.5, s.y - 2.5, 2, 0, 2 * M_PI);
        setColour(cr, pal::white.withAlpha(0.8));
        cairo_fill(cr);
    }
}

void acneMarks(cairo_t* cr, const Heroine& h) {
    for (const auto& s : kSpots) {
        Pattern p = radial(s.x, s.y, 13, h.skin.darker(0.3).mix(pal::berry, 0.25).withAlpha(0.6),
                           h.skin.darker(0.3).withAlpha(0));
        cairo_set_source(cr, p.get());
        cairo_arc(cr, s.x, s.y, 13, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The stray brow hairs: five short hairs round each brow, in close-up space, relative to their box centre.
constexpr int kBrowBox = 24;
sn::Point browCentre(int i) {
    // brows run from eyeDx - 15 to eyeDx + 16 above the eye, at about eyeY - 42
    const double along[5] = {-12, -3, 6, 14, 0};
    const double off[5] = {-9, -10, -9, -7, 8};
    int k = (i - 1) % 5;
    double side = i <= 5 ? -1.0 : 1.0;
    return {fx(figure::headCx + side * (face::eyeDx + along[k])), fy(face::eyeY - 42 + off[k])};
}
void browHair(cairo_t* cr, const Heroine& h, int i) {
    sn::Point c = browCentre(i);
    double tilt = (i % 3 - 1) * 0.5;
    cairo_move_to(cr, c.x - 3 - tilt * 4, c.y + 7);
    cairo_curve_to(cr, c.x - 1, c.y + 2, c.x + 1, c.y - 2, c.x + 3 + tilt * 4, c.y - 7);
    setColour(cr, h.hair.darker(0.4));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

Heroine wetLook(const Heroine& h) {
    Heroine w = h;
    w.hair = h.hair.darker(0.3);
    w.accessory = h.accessory.darker(0.15);
    return w;
}

void hairDry(cairo_t* cr, const Heroine& h) {
    cairo_save(cr);
    OutlineScale lines(kOutline);
    figureTransform(cr);
    drawHairStyle(cr, h);
    cairo_restore(cr);
}

void hairWet(cairo_t* cr, const Heroine& h) {
    // wet hair lies flatter and darker, with drops on it
    cairo_save(cr);
    cairo_translate(cr, kFaceX, 0);
    cairo_scale(cr, 0.93, 1);
    cairo_translate(cr, -kFaceX, 0);
    hairDry(cr, wetLook(h));
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    Rng rng(uint64_t(h.number) + 40);
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform(90, 680), y = rng.uniform(200, 980);
        ellipse(cr, x, y, 3.5, 5.5);
        setColour(cr, pal::ice.withAlpha(0.75));
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void hairFoamy(cairo_t* cr, const Heroine& h) {
    // conditioner: a creamy coat over the hair
    Heroine c = h;
    c.hair = h.hair.mix(pal::white, 0.55);
    hairDry(cr, c);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    foamBubbles(cr, uint64_t(h.number) + 60, 160, 80, 190, 610, 800, 7, 16);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void hairStray(cairo_t* cr, const Heroine& h) {
    // flyaway strands over the crown
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        double x = fx(120 + i * 16), y = fy(face::crownY - 10);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - 20 + i * 6, y - 40, x + 24 - i * 4, y - 50, x + (i - 3) * 12, y - 80);
    }
    setColour(cr, h.hair.darker(0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The head towel: a white and pink turban over the crown, down to the forehead (the hair is hidden under it),
// in close-up space.
void towelTurban(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 178, 420);
    cairo_curve_to(cr, 140, 240, 250, 92, 384, 88);
    cairo_curve_to(cr, 520, 92, 628, 240, 590, 420);
    cairo_curve_to(cr, 500, 372, 268, 372, 178, 420);
    cairo_close_path(cr);
    fillOutline(cr, vertical(88, 420, pal::white, pal::pinkLight), 3);
    // the band over the forehead and its stripes
    cairo_move_to(cr, 184, 360);
    cairo_curve_to(cr, 280, 310, 490, 310, 584, 360);
    setColour(cr, pal::pink);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_move_to(cr, 200, 250);
    cairo_curve_to(cr, 300, 300, 450, 300, 560, 240);
    setColour(cr, pal::ink.withAlpha(0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the tucked-in knot
    ellipse(cr, 470, 150, 60, 44);
    fillOutline(cr, vertical(106, 194, pal::white, pal::pinkLight), 3);
    cairo_move_to(cr, 440, 140);
    cairo_curve_to(cr, 460, 160, 490, 160, 506, 140);
    setColour(cr, pal::pink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    sparkle(cr, 280, 180, 10, pal::white);
}

void cukeSlice(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillOutline(cr, pal::pine, 3);
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    Pattern p = radial(cx - r * 0.3, cy - r * 0.3, r, pal::pineLight.lighter(0.55), pal::pineLight);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        ellipse(cr, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45, r * 0.08, r * 0.13);
        setColour(cr, pal::ice.withAlpha(0.9));
        cairo_fill(cr);
    }
}

// A water drop on the face or a tool, centred at (cx, cy), r wide.
void drop(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 1.6);
    cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.8, cx + r, cy - r * 0.3, cx + r, cy + r * 0.2);
    cairo_arc(cr, cx, cy + r * 0.2, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.3, cx - r * 0.4, cy - r * 0.8, cx, cy - r * 1.6);
    cairo_close_path(cr);
    fillOutline(cr, vertical(cy - r * 1.6, cy + r * 1.2, pal::ice, pal::sky), 1.5, pal::sky.darker(0.3));
    ellipse(cr, cx - r * 0.35, cy, r * 0.2, r * 0.35);
    setColour(cr, pal::white);
    cairo_fill(cr);
}

// Flowers in the hair: choice 1 poinsettias, 2 pink roses, 3 white snow lilies; picture m 1..5 turns and
// shades them a little.
void hairFlower(cairo_t* cr, double cx, double cy, double r, int choice, int m) {
    const Rgb petals[3] = {pal::red, pal::pink, pal::ice};
    const Rgb centres[3] = {pal::gold, pal::goldLight, pal::candle};
    Rgb petal = petals[choice - 1].mix(pal::white, 0.08 * (m - 1));
    int count = choice == 1 ? 6 : 5;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, m * 0.4);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / count);
        if (choice == 1) {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, r * 0.35, -r * 0.4, r * 0.2, -r * 0.9, 0, -r);
            cairo_curve_to(cr, -r * 0.2, -r * 0.9, -r * 0.35, -r * 0.4, 0, 0);
        } else {
            ellipse(cr, 0, -r * 0.52, r * 0.38, r * 0.5);
        }
        fillOutline(cr, vertical(-r, 0, petal.lighter(0.3), petal), 1.5);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, r * 0.25, 0, 2 * M_PI);
    fillOutline(cr, centres[choice - 1], 1.5);
    cairo_restore(cr);
}

// Where the twenty flowers sit in the small model (model space, y up): a garland round the top of the
// hair, from ear to ear.
sn::Point flowerSlotPosition(int i) {
    double a = M_PI * (0.05 + 0.9 * (i - 1) / 19.0);
    double rx = 140 + (i % 2) * 10, ry = 130 + (i % 2) * 8;
    return {sn::kSmallBodyX - 1 + std::cos(a) * rx, 560 + std::sin(a) * ry};
}

// ---- [models] ----
// One model being built: its layout and where its pictures go.
struct Model {
    int heroine;
    bool big;
    Output& out;
    Widget& root;
};

// Draws a close-up-space box as the model's picture of `name` and adds it to the model at the mirrored
// place: the close-up at the box centre, the small model at half size around its body.
Widget& part(Model& m, const std::string& name, const Box& box, int z, const Draw& draw) {
    const std::string& file = name; // the picture is named after its node
    double k = m.big ? 1.0 : 0.5;
    int w = int(std::ceil(box.w * k)), h = int(std::ceil(box.h * k));
    Pic pic = paint(m.out, sn::modelPicture(m.heroine, m.big, file), w, h, [&](cairo_t* cr) {
        cairo_scale(cr, k, k);
        cairo_translate(cr, -box.x, -box.y);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        draw(cr);
    });
    double bx = box.x + box.w / 2, by = sn::kModelH - (box.y + box.h / 2);
    double x = m.big ? bx : sn::kSmallBodyX + (bx - sn::kBigBodyX) / 2;
    double y = m.big ? by : sn::kSmallBodyY + (by - sn::kBigBodyY) / 2;
    return m.root.add(Widget::image(name, pic).at(x, y).z(z));
}

constexpr Box kFullBox{0, 0, 768, 1024};
constexpr Box kBodyBox{142, 240, 484, 784}; // bottom edge on the model's bottom edge
constexpr Box kEyesBox{fx(figure::headCx - 66), fy(face::eyeY - 30), kFaceScale * 132, kFaceScale * 60};
constexpr Box kHairBox{0, 40, 768, 984};
constexpr Box kTowelBox{150, 80, 470, 350};
constexpr Box kWaterBox{259, 355, 240, 260}; // the running water over the head (small model: its centre)

Box cukeBox(int i) {
    double cx = fx(figure::headCx + (i == 1 ? -1 : 1) * face::eyeDx), cy = fy(face::eyeY);
    return {cx - 60, cy - 60, 120, 120};
}
Box faceGreenBox() {
    sn::Rect r = sn::kFaceRect;
    return {sn::kFaceGreenX - r.w / 2, sn::kModelH - sn::kFaceGreenY - r.h / 2, r.w, r.h};
}

void bodyDrawing(cairo_t* cr, const Heroine& h) {
    OutlineScale lines(kOutline);
    figureTransform(cr);
    drawFacePart(cr, h, FacePart::Bust);
    drawFacePart(cr, h, FacePart::Towel);
    drawFacePart(cr, h, FacePart::EyeWhite);
    drawFacePart(cr, h, FacePart::EyeBase);
    drawLens(cr, h.iris, 0);
}

layout::Document model(Output& out, int n, bool big) {
    const Heroine& h = heroine(n);
    layout::Document doc(Widget::panel("root", sn::kModelW, sn::kModelH));
    Widget& root = doc.root();
    Model m{n, big, out, root};
    // The small model sits in a spa chair wrapped in a bathrobe (below its body; not mirrored).
    if (!big) {
        Pic robe = paint(out, sn::modelPicture(n, false, "robe"), 520, 340, [&](cairo_t* cr) {
            roundedRect(cr, 20, 0, 480, 380, 90); // the chair's back
            fillOutline(cr, vertical(0, 340, pal::lilacLight, pal::lilac), line::thick);
            // the bathrobe continuing the towel round her shoulders
            cairo_new_path(cr);
            cairo_move_to(cr, 140, 0);
            cairo_line_to(cr, 380, 0);
            cairo_curve_to(cr, 420, 120, 440, 240, 450, 350);
            cairo_line_to(cr, 70, 350);
            cairo_curve_to(cr, 80, 240, 100, 120, 140, 0);
            cairo_close_path(cr);
            fillOutline(cr, vertical(0, 340, pal::pinkLight.lighter(0.5), pal::pinkLight), line::normal);
            cairo_move_to(cr, 200, 0);
            cairo_line_to(cr, 260, 150);
            cairo_line_to(cr, 320, 0);
            setColour(cr, pal::pink);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            ribbon(cr, 260, 230, 120, 26, pal::pink);
        });
        root.add(Widget::image("_robe", robe).anchor(0.5, 1).at(sn::kSmallBodyX, sn::kSmallBodyY + 14).z(0));
    }
    Widget& body = part(m, sn::kBody, kBodyBox, 0, [&](cairo_t* cr) { bodyDrawing(cr, h); });
    // the body is the mirroring's reference point: its anchor is its bottom centre
    body.anchor(0.5, 0).at(big ? sn::kBigBodyX : sn::kSmallBodyX, big ? sn::kBigBodyY : sn::kSmallBodyY);

    const Box face = boxOf(sn::kFaceRect);
    part(m, sn::kFreckle, face, 3, [&](cairo_t* cr) { freckles(cr, h); });
    part(m, sn::kFaceDirty, face, 4, dirt);
    part(m, sn::kPouch, face, 5, [&](cairo_t* cr) { eyeBags(cr, h); });
    part(m, sn::kAcneShadow, face, 6, [&](cairo_t* cr) { acneMarks(cr, h); });
    part(m, sn::kAcne, boxOf(sn::kAcneCanvasRects[n - 1]), 7, [&](cairo_t* cr) { acneSpots(cr, h); });
    part(m, sn::kEyelid, kEyesBox, 9, [&](cairo_t* cr) {
        OutlineScale lines(kOutline);
        figureTransform(cr);
        drawFacePart(cr, h, FacePart::EyeLid);
        drawFacePart(cr, h, FacePart::LashDefault);
    });
    part(m, sn::kClosedEye, kEyesBox, 10, [&](cairo_t* cr) {
        figureTransform(cr);
        eyesClosed(cr, h);
    });
    part(m, sn::kFaceBubble, face, 11, faceBubbleLayer).hidden();
    part(m, sn::kFaceGreen, faceGreenBox(), 12, [&](cairo_t* cr) {
        // drawn where the face is, inside a box that the scene centres on the mask's place
        faceGreenLayer(cr);
    }).hidden();
    part(m, sn::kFacePink, face, 13, facePinkLayer).hidden();
    // registry entries 12 .. 21 (the small model hides 12 .. 20 once a brow was plucked)
    for (int i = 1; i <= sn::kBrows; ++i) {
        sn::Point c = browCentre(i);
        Box b{c.x - kBrowBox / 2.0, c.y - kBrowBox / 2.0, kBrowBox, kBrowBox};
        bool placeholder = !big && i == sn::kBrows;
        part(m, sn::brow(i), b, 14, [&](cairo_t* cr) {
            if (!placeholder) browHair(cr, h, i);
        });
    }
    part(m, sn::kHairWet, kHairBox, 20, [&](cairo_t* cr) { hairWet(cr, h); }).opacity(big ? 255 : 0);
    part(m, sn::kHair, kHairBox, 21, [&](cairo_t* cr) { hairDry(cr, h); });
    part(m, sn::kHairConditioner, kHairBox, 22, [&](cairo_t* cr) { hairFoamy(cr, h); }).hidden();
    Widget& stray = part(m, sn::kHairStray, {fx(100), fy(20), kFaceScale * 140, kFaceScale * 90}, 23,
                         [&](cairo_t* cr) { hairStray(cr, h); });
    if (big) stray.hidden();
    for (int i = 1; i <= 2; ++i) {
        Box b = cukeBox(i);
        part(m, i == 1 ? sn::kCuke1 : sn::kCuke2, b, 30, [&](cairo_t* cr) {
            cukeSlice(cr, b.x + 60, b.y + 60, 56);
        }).hidden();
    }
    part(m, sn::kTowel, kTowelBox, 40, towelTurban).hidden();
    part(m, sn::kWaterAni, kWaterBox, 50, [&](cairo_t* cr) {
        // a sheet of water running over the head
        for (int i = 0; i < 9; ++i) {
            double x = kWaterBox.x + 20 + i * 25;
            cairo_move_to(cr, x, kWaterBox.y + 10);
            cairo_curve_to(cr, x - 6, kWaterBox.y + 90, x + 6, kWaterBox.y + 170, x, kWaterBox.y + 250);
        }
        setColour(cr, pal::ice.withAlpha(0.7));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }).opacity(0);
    if (!big) {
        for (int i = 1; i <= sn::kFlowers; ++i) {
            sn::Point p = flowerSlotPosition(i);
            int mm = i % 5 == 0 ? 5 : i % 5;
            root.add(Widget::image(sn::flowerSlot(i), {sn::flowerPicture(1, mm), 36, 36}).at(p.x, p.y).z(60));
        }
    } else {
        // the acne spots, nudged back by the heroine's canvas offset so the scene's nudge lands on them
        const sn::Point nudge = sn::kAcneNudges[n - 1];
        for (int i = 1; i <= sn::kAcneSpots; ++i) {
            const sn::Point s = kSpots[i - 1];
            root.add(Widget::panel(sn::acneSpot(i), 40, 40)
                         .anchor(0, 0)
                         .at(s.x - 20 - nudge.x, sn::kModelH - s.y - 20 - nudge.y)
                         .z(0));
        }
    }
    return doc;
}

void modelJob(Output& out, int n) {
    layout::write(out, sn::bigModelLayout(n), model(out, n, true));
    layout::write(out, sn::smallModelLayout(n), model(out, n, false));
}

// ---- [tools] ----
// A tool picture and its shadow (the silhouette in ink, a third opaque).
Pic tool(Output& out, const std::string& path, int w, int h, const Draw& draw, bool withShadow = true,
         const std::string& shadowPath = {}) {
    Canvas c(w, h);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    draw(c.cr());
    Pic pic = save(out, path, c);
    if (withShadow) {
        Canvas s(w, h);
        cairo_set_source_rgba(s.cr(), pal::ink.r, pal::ink.g, pal::ink.b, 0.3);
        cairo_mask_surface(s.cr(), c.surface(), 0, 0);
        save(out, shadowPath.empty() ? sn::shadowPicture(path) : shadowPath, s);
    }
    return pic;
}

void bottle(cairo_t* cr, double w, double h, const Rgb& colour, const Rgb& cap, bool pump) {
    double bx = w * 0.18, bw = w * 0.64, by = h * 0.3, bh = h * 0.66;
    roundedRect(cr, bx, by, bw, bh, bw * 0.3);
    fillOutline(cr, vertical(by, by + bh, colour.lighter(0.35), colour), line::normal);
    gloss(cr, bx, by, bw, bh * 0.5);
    cairo_new_path(cr);
    roundedRect(cr, bx + bw * 0.18, by + bh * 0.35, bw * 0.64, bh * 0.36, 8);
    fillOutline(cr, pal::white, line::thin);
    heart(cr, w / 2, by + bh * 0.53, bw * 0.3, colour, line::thin);
    roundedRect(cr, w * 0.34, h * 0.16, w * 0.32, h * 0.16, 5);
    fillOutline(cr, cap, line::normal);
    if (pump) {
        roundedRect(cr, w * 0.44, h * 0.04, w * 0.12, h * 0.13, 3);
        fillOutline(cr, cap, line::thin);
        roundedRect(cr, w * 0.3, h * 0.02, w * 0.36, h * 0.06, 3);
        fillOutline(cr, cap, line::thin);
    }
}

// The thin tools are drawn lying along their length, working end first: the scene tilts a lifted tool
// clockwise and works at a point ahead of its upper left, so the tip is drawn where that point lands.
// (tipX, tipY) is the tip in the picture (y down); x runs from it towards (endX, endY).
void alongAxis(cairo_t* cr, double tipX, double tipY, double endX, double endY) {
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, std::atan2(endY - tipY, endX - tipX));
}
// A gradient along the tool's length.
Pattern horizontal(double x0, double x1, const Rgb& from, const Rgb& to) {
    return linear(x0, 0, x1, 0, {{0, from}, {1, to}});
}

void showerHead(cairo_t* cr, bool running) {
    // the round head at the upper left, its face turned down to the left; the handle to the lower right
    cairo_move_to(cr, 116, 128);
    cairo_curve_to(cr, 100, 104, 86, 86, 70, 66);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 24);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::ice);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 56, 54);
    cairo_rotate(cr, M_PI / 4);
    ellipse(cr, 0, 0, 36, 28);
    fillOutline(cr, vertical(-28, 28, pal::white, pal::snow), line::normal);
    gloss(cr, -34, -28, 68, 36);
    cairo_new_path(cr);
    ellipse(cr, 0, 10, 24, 13);
    fillOutline(cr, pal::sky.lighter(0.4), line::thin);
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, -12 + i * 6, 10 + (i % 2) * 4 - 2, 1.8, 0, 2 * M_PI);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (running)
        for (int i = 0; i < 6; ++i)
            drop(cr, 12 + i * 8, 98 + (i % 2) * 14 - i * 4, 4);
}

void towelFolded(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 3; ++i) {
        double y = h - 30 - i * 26;
        roundedRect(cr, 10 + i * 4, y - 24, w - 20 - i * 8, 40, 16);
        fillOutline(cr, vertical(y - 24, y + 16, pal::white, i == 1 ? pal::pinkLight : pal::snow),
                    line::normal);
        cairo_new_path(cr);
        cairo_move_to(cr, 24 + i * 4, y + 4);
        cairo_line_to(cr, w - 24 - i * 4, y + 4);
        setColour(cr, pal::pink);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

void dryer(cairo_t* cr) {
    // the motor at the upper right, the barrel running down to the nozzle at the lower left (it turns
    // level when it blows), the handle hanging down to the right
    cairo_save(cr);
    cairo_translate(cr, 96, 52);
    cairo_rotate(cr, -M_PI / 4);
    roundedRect(cr, -13, 8, 26, 56, 11);
    fillOutline(cr, vertical(8, 64, pal::violet, pal::violet.darker(0.2)), line::normal);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 96, 52);
    cairo_rotate(cr, 3 * M_PI / 4);
    roundedRect(cr, 70, -18, 26, 36, 8);
    fillOutline(cr, pal::lilac, line::normal);
    roundedRect(cr, -30, -28, 104, 56, 28);
    fillOutline(cr, vertical(-28, 28, pal::violet, pal::lilac.lighter(0.4)), line::normal);
    gloss(cr, -30, 0, 104, 26);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 96, 52, 19, 0, 2 * M_PI);
    fillOutline(cr, pal::lilacLight, line::thin);
    star(cr, 96, 52, 10, pal::gold, line::thin);
}

// 180 x 60, tips at (9, 19).
void tweezers(cairo_t* cr, bool closed) {
    cairo_save(cr);
    alongAxis(cr, 9, 19, 172, 36);
    const double gap = closed ? 2 : 12;
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 160, 0);
        cairo_curve_to(cr, 120, side * 14, 40, side * (gap + 4), 2, side * gap * 0.4);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        setColour(cr, side < 0 ? pal::goldLight : pal::gold);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 158, 0, 8, 0, 2 * M_PI);
    fillOutline(cr, pal::gold, line::thin);
    cairo_restore(cr);
}

struct ToolArt {
    Pic shampoo[3], flowerChoice[3], conditioner, shower, towel, dryer, dryerCord, cleanser, essence, steamer,
        acne, acneMark;
    Pic mask, cuke, eyeBag, tweezers, liquid, powder, next, scrollBg;
};

ToolArt toolArt(Output& out) {
    ToolArt a;
    const Rgb shampooColours[3] = {pal::sky, pal::pink, pal::pineLight};
    for (int i = 1; i <= 3; ++i) {
        a.shampoo[i - 1] = tool(out, sn::shampooPicture(i), 80, 130, [&](cairo_t* cr) {
            bottle(cr, 80, 130, shampooColours[i - 1], pal::white, true);
        });
        a.flowerChoice[i - 1] = tool(
            out, sn::flowerChoicePicture(i), 84, 84,
            [&](cairo_t* cr) {
                cairo_arc(cr, 42, 42, 38, 0, 2 * M_PI);
                fillOutline(cr, radial(30, 30, 50, pal::candleLight, pal::lilacLight), line::normal);
                hairFlower(cr, 42, 42, 28, i, 1);
            },
            false);
    }
    a.conditioner = tool(out, sn::kConditionerPicture, 80, 130,
                         [](cairo_t* cr) { bottle(cr, 80, 130, pal::lilac, pal::gold, false); });
    a.shower = tool(out, sn::kShowerPicture, 140, 140, [](cairo_t* cr) { showerHead(cr, false); });
    tool(
        out, sn::kShowerBackPicture, 140, 140, [](cairo_t* cr) { showerHead(cr, true); }, false);
    a.towel = tool(out, sn::kTowelPicture, 140, 110, [](cairo_t* cr) { towelFolded(cr, 140, 110); });
    tool(
        out, sn::kTowelMovingPicture, 180, 150,
        [](cairo_t* cr) {
            cairo_move_to(cr, 14, 30);
            cairo_curve_to(cr, 60, 6, 120, 20, 166, 10);
            cairo_line_to(cr, 160, 130);
            cairo_curve_to(cr, 120, 144, 60, 126, 20, 140);
            cairo_close_path(cr);
            fillOutline(cr, vertical(10, 140, pal::white, pal::pinkLight), line::normal);
            for (double y : {44.0, 116.0}) {
                cairo_move_to(cr, 22, y);
                cairo_curve_to(cr, 60, y - 10, 120, y + 4, 160, y - 8);
            }
            setColour(cr, pal::pink);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        },
        false);
    a.dryer = tool(out, sn::kDryerPicture, 150, 150, dryer);
    a.dryerCord = tool(
        out, sn::kDryerCordPicture, 100, 120,
        [](cairo_t* cr) {
            // the coiled cord with its plug
            cairo_move_to(cr, 10, 8);
            for (int i = 0; i < 6; ++i)
                cairo_curve_to(cr, 34 + i * 6, 10 + i * 14, 4 + i * 6, 20 + i * 14, 24 + i * 6, 16 + i * 14);
            cairo_curve_to(cr, 60, 100, 66, 96, 70, 88);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 8);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::violet);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            roundedRect(cr, 62, 60, 30, 32, 7);
            fillOutline(cr, pal::lilacLight, line::normal);
            for (double x : {70.0, 84.0}) {
                cairo_move_to(cr, x, 60);
                cairo_line_to(cr, x, 48);
            }
            setColour(cr, pal::gold.darker(0.2));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        },
        false);
    a.cleanser = tool(out, sn::kCleanserPicture, 70, 140, [](cairo_t* cr) {
        // a squeeze tube standing on its cap
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 60, 10);
        cairo_line_to(cr, 52, 108);
        cairo_line_to(cr, 18, 108);
        cairo_close_path(cr);
        fillOutline(cr, vertical(10, 108, pal::white, pal::sky.lighter(0.3)), line::normal);
        foamBubbles(cr, 3, 5, 20, 34, 30, 40, 5, 9);
        roundedRect(cr, 16, 106, 38, 28, 6);
        fillOutline(cr, pal::sky, line::normal);
    });
    a.essence = tool(out, sn::kEssencePicture, 110, 70, [](cairo_t* cr) {
        // a glass dropper full of rosy essence, its tip at (10, 27), the rubber bulb at the far end
        alongAxis(cr, 10, 27, 104, 44);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 18, -5);
        cairo_line_to(cr, 60, -9);
        cairo_line_to(cr, 60, 9);
        cairo_line_to(cr, 18, 5);
        cairo_close_path(cr);
        fillOutline(cr, vertical(-9, 9, pal::pinkLight, pal::pink), line::normal);
        sparkle(cr, 38, -2, 6, pal::white);
        roundedRect(cr, 58, -13, 10, 26, 3);
        fillOutline(cr, pal::gold, line::normal);
        ellipse(cr, 80, 0, 16, 13);
        fillOutline(cr, pal::berry, line::normal);
    });
    a.steamer = tool(out, sn::kSteamerPicture, 120, 140, [](cairo_t* cr) {
        roundedRect(cr, 20, 60, 80, 74, 24);
        fillOutline(cr, vertical(60, 134, pal::white, pal::snow), line::normal);
        roundedRect(cr, 44, 18, 32, 46, 10);
        fillOutline(cr, pal::lilac, line::normal);
        cairo_arc(cr, 60, 98, 14, 0, 2 * M_PI);
        fillOutline(cr, pal::sky, line::thin);
    });
    tool(
        out, sn::kSteamerOnPicture, 120, 140,
        [](cairo_t* cr) {
            roundedRect(cr, 20, 60, 80, 74, 24);
            fillOutline(cr, vertical(60, 134, pal::white, pal::snow), line::normal);
            roundedRect(cr, 44, 18, 32, 46, 10);
            fillOutline(cr, pal::lilac, line::normal);
            cairo_arc(cr, 60, 98, 14, 0, 2 * M_PI);
            fillOutline(cr, pal::candle, line::thin);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 48 + i * 12, 14);
                cairo_curve_to(cr, 42 + i * 12, 8, 54 + i * 12, 4, 48 + i * 12, -2);
            }
            setColour(cr, pal::white.withAlpha(0.9));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        },
        false);
    a.acne = tool(out, sn::kAcneToolPicture, 220, 60, [](cairo_t* cr) {
        // a long blemish wand with a cotton tip at (9, 39)
        alongAxis(cr, 9, 39, 212, 28);
        roundedRect(cr, 14, -7, 186, 14, 7);
        fillOutline(cr, horizontal(14, 200, pal::pineLight, pal::pine), line::normal);
        ellipse(cr, 8, 0, 13, 11);
        fillOutline(cr, pal::white, line::normal);
    });
    a.acneMark = tool(out, sn::kAcneMarkToolPicture, 130, 60, [](cairo_t* cr) {
        // a concealer pen, its skin-coloured nib at (10, 15)
        alongAxis(cr, 10, 15, 124, 40);
        cairo_move_to(cr, 2, 0);
        cairo_line_to(cr, 28, -12);
        cairo_line_to(cr, 28, 12);
        cairo_close_path(cr);
        fillOutline(cr, heroine(1).skin.darker(0.05), line::normal);
        roundedRect(cr, 26, -13, 88, 26, 10);
        fillOutline(cr, horizontal(26, 114, pal::pinkLight, pal::pink), line::normal);
        roundedRect(cr, 70, -13, 10, 26, 3);
        fillOutline(cr, pal::gold, line::thin);
    });
    a.mask = tool(out, sn::kMaskPicture, 140, 120, [](cairo_t* cr) {
        // a wide mask brush loaded with green clay, its bristles at the upper left (6, 15)
        alongAxis(cr, 6, 15, 134, 110);
        roundedRect(cr, 56, -6, 104, 12, 6);
        fillOutline(cr, horizontal(56, 160, pal::wood.lighter(0.2), pal::wood), line::normal);
        roundedRect(cr, 40, -14, 20, 28, 4);
        fillOutline(cr, pal::gold, line::normal);
        cairo_move_to(cr, 42, -14);
        cairo_curve_to(cr, 20, -16, 4, -12, 0, 0);
        cairo_curve_to(cr, 4, 12, 20, 16, 42, 14);
        cairo_close_path(cr);
        fillOutline(cr, horizontal(0, 42, pal::pineLight, pal::pineLight.lighter(0.4)), line::normal);
    });
    a.cuke = tool(out, sn::kCukeToolPicture, 90, 90, [](cairo_t* cr) { cukeSlice(cr, 45, 45, 40); });
    paint(out, sn::kCukePicture, 120, 120, [](cairo_t* cr) { cukeSlice(cr, 60, 60, 56); });
    a.eyeBag = tool(out, sn::kEyeBagToolPicture, 160, 70, [](cairo_t* cr) {
        // a cool jade roller, the roller across the tip at (12, 17), the handle behind it
        alongAxis(cr, 12, 17, 150, 52);
        roundedRect(cr, 24, -6, 112, 12, 6);
        fillOutline(cr, pal::gold, line::normal);
        roundedRect(cr, -10, -24, 30, 48, 12);
        fillOutline(cr, horizontal(-10, 20, pal::pineLight.lighter(0.4), pal::pineLight), line::normal);
        gloss(cr, -10, -24, 16, 48);
    });
    a.tweezers = tool(
        out, sn::tweezersPicture(1), 180, 60, [](cairo_t* cr) { tweezers(cr, false); }, true,
        sn::kTweezersShadowPicture);
    tool(
        out, sn::tweezersPicture(2), 180, 60, [](cairo_t* cr) { tweezers(cr, true); }, false);
    a.liquid = tool(out, sn::kLiquidFoundationPicture, 80, 130,
                    [](cairo_t* cr) { bottle(cr, 80, 130, heroine(2).skin, pal::gold, false); });
    a.powder = tool(out, sn::kPowderFoundationPicture, 130, 110, [](cairo_t* cr) {
        // an open compact with its puff
        ellipse(cr, 60, 70, 52, 34);
        fillOutline(cr, vertical(36, 104, pal::goldLight, pal::gold), line::normal);
        ellipse(cr, 60, 66, 40, 24);
        fillOutline(cr, heroine(1).skin.darker(0.05), line::thin);
        ellipse(cr, 90, 44, 32, 22);
        fillOutline(cr, radial(82, 36, 36, pal::white, pal::pinkLight), line::normal);
        heart(cr, 90, 44, 16, pal::pink, line::thin);
    });
    a.next = tool(
        out, sn::kNextPicture, 110, 110,
        [](cairo_t* cr) {
            cairo_arc(cr, 55, 55, 48, 0, 2 * M_PI);
            fillOutline(cr, radial(40, 40, 60, pal::pineLight, pal::pine), line::thick);
            gloss(cr, 7, 7, 96, 50);
            cairo_new_path(cr);
            cairo_move_to(cr, 40, 30);
            cairo_line_to(cr, 78, 55);
            cairo_line_to(cr, 40, 80);
            cairo_close_path(cr);
            fillOutline(cr, pal::white, line::normal);
        },
        false);
    a.scrollBg = paint(out, sn::kPageScrollBgPicture, 768, 158, [](cairo_t*) {});
    return a;
}

// ---- [room and decorations] ----
void bubble(cairo_t* cr, double cx, double cy, double r, const Rgb& tint) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Pattern p = radial(cx, cy, r, tint.withAlpha(0.08), tint.withAlpha(0.45));
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    setColour(cr, tint.darker(0.2).withAlpha(0.7));
    cairo_set_line_width(cr, std::max(1.5, r * 0.06));
    cairo_stroke(cr);
    ellipse(cr, cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.13);
    setColour(cr, pal::white.withAlpha(0.9));
    cairo_fill(cr);
}

const Rgb kStyleTints[3] = {pal::sky, pal::pink, pal::pineLight};

void roomJob(Output& out) {
    // the spa room (drawn at half size, shown at scale 2): lilac tiles, a frosty window, shelves
    paint(out, sn::kBgPicture, 384, 683, [](cairo_t* cr) {
        Pattern wall = vertical(0, 683, pal::lilacLight, pal::lilac);
        cairo_set_source(cr, wall.get());
        cairo_paint(cr);
        for (int y = 0; y < 683; y += 32)
            for (int x = (y / 32) % 2 * 16 - 16; x < 384; x += 32) {
                roundedRect(cr, x + 1, y + 1, 30, 30, 5);
                setColour(cr, pal::white.withAlpha(0.12));
                cairo_fill(cr);
            }
        // the window with the night outside
        roundedRect(cr, 110, 60, 164, 150, 70);
        fillOutline(cr, vertical(60, 210, pal::nightDeep, pal::night), 3);
        Rng rng(5);
        for (int i = 0; i < 14; ++i)
            star(cr, rng.uniform(130, 254), rng.uniform(80, 190), rng.uniform(2, 4), pal::candleLight, 0);
        cairo_move_to(cr, 192, 64);
        cairo_line_to(cr, 192, 210);
        cairo_move_to(cr, 112, 140);
        cairo_line_to(cr, 272, 140);
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // candles and a plant on the sill, towels on a shelf
        roundedRect(cr, 90, 214, 204, 12, 5);
        fillOutline(cr, pal::wood, 2);
        for (double x : {120.0, 264.0}) {
            roundedRect(cr, x - 8, 190, 16, 26, 4);
            fillOutline(cr, pal::white, 2);
            ellipse(cr, x, 182, 5, 8);
            fillOutline(cr, pal::candle, 1.5);
        }
        roundedRect(cr, 10, 320, 70, 10, 4);
        fillOutline(cr, pal::wood, 2);
        for (int i = 0; i < 3; ++i) {
            roundedRect(cr, 16, 300 - i * 16, 58, 18, 8);
            fillOutline(cr, i == 1 ? pal::pinkLight : pal::white, 2);
        }
        roundedRect(cr, 304, 320, 70, 10, 4);
        fillOutline(cr, pal::wood, 2);
        roundedRect(cr, 318, 292, 42, 30, 8);
        fillOutline(cr, pal::redDark, 2);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, 339 + (i - 2) * 9, 276 - std::abs(i - 2) * -4, 7, 16);
            fillOutline(cr, pal::pine, 1.5);
        }
    });
    paint(out, sn::kScrollBgPicture, 768, 158, [](cairo_t* cr) {
        roundedRect(cr, 4, 4, 760, 180, 28);
        fillOutline(cr, vertical(4, 158, pal::white.withAlpha(0.92), pal::ice), line::thick, pal::violet);
        for (int x = 30; x < 768; x += 56)
            sparkle(cr, x, 14, 5, pal::lilac);
    });
    paint(out, sn::kHandPicture, 90, 100, [](cairo_t* cr) {
        // a soft mitten-like hand, fingers up
        for (int i = 0; i < 4; ++i) {
            roundedRect(cr, 18 + i * 15, 8 + std::abs(i - 1.5) * 6, 15, 50, 7.5);
            fillOutline(cr, heroine(1).skin, line::normal);
        }
        roundedRect(cr, 14, 40, 66, 54, 22);
        fillOutline(cr, heroine(1).skin, line::normal);
        ellipse(cr, 10, 62, 9, 18);
        fillOutline(cr, heroine(1).skin, line::normal);
    });
    for (int s = 1; s <= 3; ++s) {
        const Rgb tint = kStyleTints[s - 1];
        paint(out, sn::decorBackPicture(s), 520, 300, [&](cairo_t* cr) {
            Rng rng(uint64_t(s) * 13);
            for (int i = 0; i < 26; ++i)
                bubble(cr, rng.uniform(30, 490), rng.uniform(60, 280), rng.uniform(10, 34), tint);
            for (int i = 0; i < 5; ++i)
                hairFlower(cr, 50 + i * 105, 250 - (i % 2) * 40, 22, s, i + 1);
        });
        paint(out, sn::decorFrontPicture(s), 300, 300, [&](cairo_t* cr) {
            Rng rng(uint64_t(s) * 17);
            for (int i = 0; i < 12; ++i) {
                double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(110, 140);
                bubble(cr, 150 + std::cos(a) * d, 150 + std::sin(a) * d, rng.uniform(5, 12), tint);
            }
        });
        paint(out, sn::bubblePicture(s), 64, 64, [&](cairo_t* cr) {
            bubble(cr, 32, 32, 28, tint);
            if (s == 2) heart(cr, 40, 40, 10, pal::pink.withAlpha(0.7), 0);
            if (s == 3) sparkle(cr, 40, 40, 7, pal::white);
        });
        for (int m = 1; m <= sn::kFlowerPictures; ++m)
            paint(out, sn::flowerPicture(s, m), 36, 36,
                  [&](cairo_t* cr) { hairFlower(cr, 18, 18, 15, s, m); });
    }
    paint(out, sn::kWaterDropPicture, 24, 34, [](cairo_t* cr) { drop(cr, 12, 20, 9); });
    for (int f = sn::kWaterFirstFrame; f <= sn::kWaterLastFrame; ++f) {
        paint(out, sn::waterFrame(f), 240, 260, [&](cairo_t* cr) {
            // streams of water with drops sliding down, a little further each frame
            for (int i = 0; i < 8; ++i) {
                double x = 30 + i * 26 + ((i + f) % 3 - 1) * 3;
                cairo_move_to(cr, x, 0);
                cairo_curve_to(cr, x - 6, 80, x + 6, 160, x + ((i % 2) ? 5 : -5), 250);
            }
            setColour(cr, pal::ice.withAlpha(0.55));
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            for (int i = 0; i < 8; ++i) {
                double y = std::fmod(30 + i * 37 + f * 48, 240.0);
                drop(cr, 30 + i * 26, y + 10, 5);
            }
        });
    }
}

// ---- [pages] ----
void add(Widget& root, const std::string& key, const Pic& pic, double x, double y, bool shadow = true) {
    if (shadow)
        root.add(Widget::image(sn::shadowOf(key), {sn::shadowPicture(pic.path), pic.w, pic.h})
                     .at(x + 6, y - 6)
                     .z(1));
    root.add(Widget::image(key, pic).at(x, y).z(2));
}

layout::Document page(int i, const ToolArt& a) {
    layout::Document doc(Widget::panel("root", sn::kPageW, sn::kPageH));
    Widget& root = doc.root();
    const double y = sn::kPageH / 2;
    auto shower = [&](double x) { add(root, sn::kShower, a.shower, x, y + 4); };
    switch (i) {
    case sn::kShampooPage:
        for (int k = 1; k <= 3; ++k)
            add(root, sn::shampooKey(k), a.shampoo[k - 1], -10 + k * 90, y);
        for (int k = 1; k <= 3; ++k)
            root.add(Widget::image(sn::flowerChoiceKey(k), a.flowerChoice[k - 1]).at(300 + k * 90, y).z(2));
        shower(680);
        break;
    case sn::kConditionerPage:
        add(root, sn::kConditionerKey, a.conditioner, 250, y);
        shower(500);
        break;
    case sn::kTowelPage:
        add(root, sn::kTowelTool, a.towel, 250, y);
        add(root, sn::kDryer, a.dryer, 470, y);
        root.add(Widget::image(sn::kDryerHandle, a.dryerCord).at(620, y).z(2));
        break;
    case sn::kCleanserPage:
        add(root, sn::kTool2, a.cleanser, 260, y);
        shower(500);
        break;
    case sn::kEssencePage:
        add(root, sn::kTool2, a.essence, 260, y);
        shower(500);
        break;
    case sn::kAcnePage:
        add(root, sn::kTool1, a.steamer, 150, y);
        add(root, sn::kTool2, a.acne, 384, y);
        add(root, sn::kTool3, a.acneMark, 620, y);
        break;
    case sn::kMaskPage:
        add(root, sn::kTool2, a.mask, 180, y);
        add(root, sn::kCuke1, a.cuke, 380, y);
        add(root, sn::kCuke2, a.cuke, 490, y);
        shower(660);
        break;
    case sn::kBrowPage: {
        add(root, sn::kTool1, a.eyeBag, 240, y);
        root.add(
            Widget::image(sn::shadowOf(sn::kTool2), {sn::kTweezersShadowPicture, a.tweezers.w, a.tweezers.h})
                .at(506, y - 6)
                .z(1));
        root.add(Widget::image(sn::kTool2, a.tweezers).at(500, y).z(2));
        break;
    }
    case sn::kFoundationPage:
        add(root, sn::kTool2, a.liquid, 200, y);
        add(root, sn::kTool4, a.powder, 420, y);
        root.add(Widget::image(sn::kNext, a.next).at(660, y).z(3));
        break;
    default:
        break;
    }
    // the last child gets no behaviour: the page's own (hidden) background
    root.add(Widget::image(sn::kScrollBg, a.scrollBg).at(sn::kPageW / 2, sn::kPageH / 2).hidden());
    return doc;
}

void pageJob(Output& out) {
    ToolArt a = toolArt(out);
    for (int i = 0; i < sn::kPages; ++i)
        layout::write(out, sn::pageLayout(i), page(i, a));
}

} // namespace

void addSpaJobs(Registry& r) {
    for (int n = 1; n <= sn::kHeroines; ++n)
        r.add("spa/model" + std::to_string(n), [n](Output& out) { modelJob(out, n); });
    r.add("spa/room", roomJob);
    r.add("spa/pages", pageJob);
}

} // namespace content
