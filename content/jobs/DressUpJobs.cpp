// The heroine's dress-up: the full-figure heroines and their closed eyes, the hair looks at full-figure
// size, the winter wardrobe (tops, trousers, dresses, coats, bracelets, stockings, shoes, scarves, mittens
// and festive props) with its thumbnails, the category bar icons, the background and the model layout (the
// bar toggle and the bars are the decorating frame's pictures).
//
// Every worn picture is drawn in one space, the model picture space (768 x 1024, y down), on the body
// defined under [body], and cut to its family's box; its placeholder sits at the box centre moved up by
// the game's offset, so every item lands on every heroine exactly. The head is the character module's,
// at the scale that puts the make-up scene's face under the make-up textures the game shows at a fixed
// place and scale.
//
// Sections: [geometry] [body] [heroine] [clothes] [accessories] [thumbnails] [frame] [layout]
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Scenery.h"
#include "content/core/Registry.h"
#include "content/jobs/HairLooks.h"
#include "content/jobs/Jobs.h"
#include "content/names/DressUpNames.h"
#include "content/names/MakeUpNames.h"
#include "content/writers/Layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace dn = names::dressUp;
namespace mn = names::makeUp;
constexpr double kPi = 3.14159265358979323846;
using names::numbered;

// ---- [geometry] ----
constexpr double kW = mn::kModelW, kH = mn::kModelH;
// The make-up textures cover the make-up model's rectangle; the game shows them centred on (kFaceX, kFaceY)
// (y up) at kFaceScale. A point (x, y) of the make-up model (y down) therefore lands here (y down):
constexpr double kRectCx = mn::kRectX + mn::kRectW / 2;
constexpr double kRectCy = kH - mn::kRectY - mn::kRectH / 2;
constexpr double fromMakeUpX(double x) {
    return dn::kFaceX + (x - kRectCx) * dn::kFaceScale;
}
constexpr double fromMakeUpY(double y) {
    return kH - dn::kFaceY + (y - kRectCy) * dn::kFaceScale;
}
// The head: figure space at this scale with the face centre here.
constexpr double kHeadScale = closeUp::scale * dn::kFaceScale;
constexpr double kCx = fromMakeUpX(closeUp::faceX);
constexpr double kFaceCy = fromMakeUpY(closeUp::faceY);

void headTransform(cairo_t* cr) {
    cairo_translate(cr, kCx - figure::headCx * kHeadScale, kFaceCy - figure::headCy * kHeadScale);
    cairo_scale(cr, kHeadScale, kHeadScale);
}

// A family's box in model picture space (y down).
struct Box {
    double x, y, w, h;
};
// The heroine's picture: its lower left corner is where the show's make-up position on her puts the face
// under the textures.
constexpr double kModelW = 312, kModelPicH = 832;
constexpr double kModelLeft = dn::kFaceX - dn::kFaceOnModelX;
constexpr double kModelBottom = kH - (dn::kFaceY - dn::kFaceOnModelY); // y down
constexpr Box kModelBox{kModelLeft, kModelBottom - kModelPicH, kModelW, kModelPicH};
constexpr Box kTopBox{300, 222, 170, 260};
constexpr Box kPantsBox{320, 330, 130, 520};
constexpr Box kDressBox{270, 222, 230, 520};
constexpr Box kCoatBox{264, 214, 242, 500};
constexpr Box kStockingsBox{326, 330, 118, 540};
constexpr Box kShoeBox{320, 560, 130, 320};
constexpr Box kScarfBox{320, 200, 130, 230};
constexpr Box kGloveBox{290, 430, 190, 80};
constexpr Box kBraceletBox{430, 430, 50, 40};
constexpr Box kPropBox{240, 330, 290, 260};
constexpr Box kBagBox{420, 400, 100, 120};
constexpr Box kHairBox{250, 60, 270, 420};
constexpr Box kClosedEyeBox{346, 160, 80, 42};
// The make-up model's boxes of the close-up pictures the dress-up shares (make-up model space, y down).
constexpr Box kMakeUpEyeBox{230, 440, 282, 150};
constexpr Box kMakeUpEarringBox{120, 500, 502, 170};
constexpr Box kMakeUpNecklaceBox{231, 660, 280, 180};
constexpr Box kMakeUpTiaraBox{221, 150, 300, 170};
constexpr Box kMakeUpRectBox{mn::kRectX, kH - mn::kRectY - mn::kRectH, mn::kRectW, mn::kRectH};
constexpr Box kMakeUpSunglassesBox = kMakeUpEyeBox;

// Outline widths at full-figure size.
constexpr double kThick = 2.4, kNormal = 1.8, kThin = 1.1;

Pic worn(Output& out, const std::string& path, const Box& box, const std::function<void(cairo_t*)>& draw) {
    return paint(out, path, int(box.w), int(box.h), [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_translate(cr, -box.x, -box.y);
        draw(cr);
    });
}

// ---- [body] ----
// The body below the head, in model picture space: half widths of the torso by height, the limbs as
// tapered strokes through three points.
constexpr double kNeckY = 214, kShoulderY = 246, kWaistY = 345, kHipY = 410, kCrotchY = 448;
constexpr double kAnkleY = 822, kSoleY = 856;
struct Pt {
    double x, y;
};
double torsoHalf(double y) {
    static const double ys[] = {kShoulderY, 275, kWaistY, kHipY, kCrotchY};
    static const double ws[] = {44, 36, 26, 40, 40};
    if (y <= ys[0]) return ws[0];
    for (int i = 1; i < 5; ++i)
        if (y <= ys[i]) {
            double t = (y - ys[i - 1]) / (ys[i] - ys[i - 1]);
            t = t * t * (3 - 2 * t);
            return ws[i - 1] + (ws[i] - ws[i - 1]) * t;
        }
    return ws[4];
}
struct Limb {
    Pt a, m, b;    // start, middle control, end
    double wa, wb; // half widths at the ends
    Pt at(double t) const {
        double u = 1 - t;
        return {u * u * a.x + 2 * u * t * m.x + t * t * b.x, u * u * a.y + 2 * u * t * m.y + t * t * b.y};
    }
};
// side -1 is the viewer's left.
Limb arm(double side) {
    return {{kCx + side * 40, kShoulderY + 8}, {kCx + side * 58, 350}, {kCx + side * 64, 458}, 9.5, 5.5};
}
Limb leg(double side) {
    return {{kCx + side * 20, 420}, {kCx + side * 19, 640}, {kCx + side * 13, kAnkleY}, 19, 6.5};
}
Pt hand(double side) {
    return {kCx + side * 65, 471};
}
// The outline of the part of a limb from t0 to t1, widened by `ease`.
void limbPath(cairo_t* cr, const Limb& l, double t0, double t1, double ease, bool capEnd = true) {
    const int n = 16;
    std::vector<Pt> left, right;
    for (int i = 0; i <= n; ++i) {
        double t = t0 + (t1 - t0) * i / n;
        Pt p = l.at(t), q = l.at(std::min(1.0, t + 0.01)), o = l.at(std::max(0.0, t - 0.01));
        double dx = q.x - o.x, dy = q.y - o.y, len = std::hypot(dx, dy);
        double w = l.wa + (l.wb - l.wa) * t + ease;
        left.push_back({p.x - dy / len * w, p.y + dx / len * w});
        right.push_back({p.x + dy / len * w, p.y - dx / len * w});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const Pt& p : left)
        cairo_line_to(cr, p.x, p.y);
    if (capEnd) {
        Pt e = l.at(t1);
        double a = std::atan2(left.back().y - e.y, left.back().x - e.x);
        cairo_arc_negative(cr, e.x, e.y, std::hypot(left.back().x - e.x, left.back().y - e.y), a, a - kPi);
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}
// The torso from y0 to y1, widened by `ease` and flaring by `flare` at y1 (a skirt or a coat's hem).
void torsoPath(cairo_t* cr, double y0, double y1, double ease, double flare = 0, double hemCurve = 6) {
    cairo_new_path(cr);
    const int n = 20;
    auto half = [&](double y) {
        double t = (y - y0) / (y1 - y0);
        double w = y <= kCrotchY ? torsoHalf(y) : torsoHalf(kCrotchY);
        return w + ease + flare * t * t;
    };
    // a garment from the shoulders gets round shoulders and a scooped neckline
    bool shoulders = y0 < kShoulderY + 4;
    double r = shoulders ? 12 : 0;
    if (shoulders)
        cairo_move_to(cr, kCx - 14, y0 - 2);
    else
        cairo_move_to(cr, kCx - half(y0), y0);
    if (shoulders)
        cairo_curve_to(cr, kCx - half(y0) + r * 0.4, y0 - 2, kCx - half(y0), y0 + r * 0.3, kCx - half(y0 + r),
                       y0 + r);
    for (int i = 1; i <= n; ++i) {
        double y = y0 + (y1 - y0) * i / n;
        if (y < y0 + r) continue;
        cairo_line_to(cr, kCx - half(y), y);
    }
    cairo_curve_to(cr, kCx - half(y1) * 0.5, y1 + hemCurve, kCx + half(y1) * 0.5, y1 + hemCurve,
                   kCx + half(y1), y1);
    for (int i = n - 1; i >= 0; --i) {
        double y = y0 + (y1 - y0) * i / n;
        if (y < y0 + r) break;
        cairo_line_to(cr, kCx + half(y), y);
    }
    if (shoulders) {
        cairo_line_to(cr, kCx + half(y0 + r), y0 + r);
        cairo_curve_to(cr, kCx + half(y0), y0 + r * 0.3, kCx + half(y0) - r * 0.4, y0 - 2, kCx + 14, y0 - 2);
        cairo_curve_to(cr, kCx + 8, y0 + 8, kCx - 8, y0 + 8, kCx - 14, y0 - 2);
    }
    cairo_close_path(cr);
}
void skinFill(cairo_t* cr, const Heroine& h, double outline = kNormal) {
    fillOutline(cr, h.skin, outline);
}

void foot(cairo_t* cr, double side, double grow) {
    Limb l = leg(side);
    double x = l.b.x;
    cairo_new_path(cr);
    cairo_move_to(cr, x - side * (7 + grow), kAnkleY - 10);
    cairo_line_to(cr, x - side * (7 + grow), kSoleY - 6);
    cairo_curve_to(cr, x - side * (7 + grow), kSoleY + grow, x, kSoleY + grow, x + side * 6, kSoleY + grow);
    cairo_line_to(cr, x + side * (16 + grow), kSoleY + grow);
    cairo_curve_to(cr, x + side * (24 + grow), kSoleY + grow, x + side * (22 + grow), kSoleY - 8,
                   x + side * 14, kSoleY - 12);
    cairo_curve_to(cr, x + side * 8, kSoleY - 16, x + side * (7 + grow), kAnkleY, x + side * (7 + grow),
                   kAnkleY - 10);
    cairo_close_path(cr);
}

// ---- [heroine] ----
void drawBody(cairo_t* cr, const Heroine& h) {
    Rgb under = pal::ice;
    // legs and feet
    for (double side : {-1.0, 1.0}) {
        foot(cr, side, 0);
        skinFill(cr, h);
        limbPath(cr, leg(side), 0, 1, 0, false);
        skinFill(cr, h, kThick);
    }
    // neck, torso
    roundedRect(cr, kCx - 9, kNeckY - 6, 18, kShoulderY - kNeckY + 14, 6);
    fillOutline(cr, h.skin.darker(0.08), kNormal);
    torsoPath(cr, kShoulderY - 2, kCrotchY - 6, 0, 0, 8);
    fillOutline(cr, vertical(kShoulderY, kCrotchY, h.skin.lighter(0.05), h.skin.darker(0.04)), kThick);
    // a simple vest and shorts
    torsoPath(cr, 268, kCrotchY - 4, 0.6, 0, 8);
    fillOutline(cr, vertical(268, kCrotchY, under, pal::lilacLight), kNormal);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + side * 20, 270);
        cairo_line_to(cr, kCx + side * 24, kShoulderY + 2);
        setColour(cr, pal::lilac);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // arms and hands
    for (double side : {-1.0, 1.0}) {
        limbPath(cr, arm(side), 0, 1, 0, false);
        skinFill(cr, h, kThick);
        Pt p = hand(side);
        ellipse(cr, p.x, p.y, 9, 11);
        skinFill(cr, h);
    }
    // the head (eyes and hair are separate pictures)
    cairo_save(cr);
    headTransform(cr);
    OutlineScale lines(kNormal / line::normal / kHeadScale * 0.9);
    drawPart(cr, h, Part::Head);
    drawPart(cr, h, Part::Mouth);
    cairo_restore(cr);
}

void heroineJob(Output& out) {
    for (int n = 1; n <= dn::kHeroines; ++n) {
        const Heroine& h = heroine(n);
        worn(out, dn::modelPicture(n), kModelBox, [&](cairo_t* cr) { drawBody(cr, h); });
        // closed eyes: her skin over the open eyes, then the closed lids
        worn(out, dn::closedEyePicture(n), kClosedEyeBox, [&](cairo_t* cr) {
            headTransform(cr);
            OutlineScale lines(kNormal / line::normal / kHeadScale * 0.9);
            for (double side : {-1.0, 1.0}) {
                ellipse(cr, figure::headCx + side * face::eyeDx, face::eyeY - 2, 31, 27);
                setColour(cr, h.skin.lighter(0.07));
                cairo_fill(cr);
            }
            drawPart(cr, h, Part::Eyes, EyeState::Closed);
        });
    }
}

void hairJob(Output& out) {
    for (int n = 1; n <= mn::kWornHair.count; ++n) {
        Heroine h = hairModel(n);
        worn(out, numbered(dn::kHairFolder, n, ".png"), kHairBox, [&](cairo_t* cr) {
            // the picture lies over the clothes: long hair is cut where it would fall in front of the body
            // (a side braid is meant to hang in front)
            if (h.style != HairStyle::SideBraid) {
                cairo_rectangle(cr, kHairBox.x, kHairBox.y, kHairBox.w, kHairBox.h);
                cairo_rectangle(cr, kCx + 70, kShoulderY + 8, -140, kHairBox.y + kHairBox.h - kShoulderY);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_clip(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            }
            headTransform(cr);
            OutlineScale lines(kNormal / line::normal / kHeadScale * 0.9);
            drawHairStyle(cr, h);
        });
    }
}

// ---- [clothes] ----
enum class Pat { Plain, Dots, Stripes, Plaid, Flakes };
struct Cloth {
    uint32_t base, accent;
    Pat pat;
};
Pattern cloth(const Cloth& c, double y0, double y1) {
    Rgb b = hex(c.base), a = hex(c.accent);
    switch (c.pat) {
    case Pat::Dots:
        return dotsFabric(b, a, 12);
    case Pat::Stripes:
        return stripesFabric(b, a, 9);
    case Pat::Plaid:
        return plaidFabric(b, b.darker(0.22), a, 16);
    case Pat::Flakes:
        return snowflakeFabric(b, a, 20);
    case Pat::Plain:
        break;
    }
    return vertical(y0, y1, b.lighter(0.15), b.darker(0.1));
}
// Soft side shading over a garment path (call with the path still set).
void shade(cairo_t* cr, double x0, double x1) {
    Pattern s = linear(
        x0, 0, x1, 0,
        {{0, pal::ink.withAlpha(0.16)}, {0.45, pal::white.withAlpha(0.1)}, {1, pal::ink.withAlpha(0.2)}});
    cairo_set_source(cr, s.get());
    cairo_fill(cr);
}
void fur(cairo_t* cr, double x0, double x1, double y, double r, const Rgb& colour = pal::white) {
    int n = std::max(2, int((x1 - x0) / (r * 1.3)));
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= n; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, x0 + (x1 - x0) * i / n, y, r, 0, 2 * kPi);
            if (pass == 0) {
                setColour(cr, pal::ink);
                cairo_set_line_width(cr, kNormal * 2);
                cairo_stroke(cr);
            } else {
                setColour(cr, colour);
                cairo_fill(cr);
            }
        }
}
void garment(cairo_t* cr, const Cloth& c, double y0, double y1, double x0, double x1,
             const std::function<void()>& path, double outline = kThick) {
    path();
    Pattern p = cloth(c, y0, y1);
    fillOutline(cr, p, outline);
    path();
    shade(cr, x0, x1);
}
void sleeves(cairo_t* cr, const Cloth& c, double length, double ease, bool cuffFur, const Rgb& cuff) {
    for (double side : {-1.0, 1.0}) {
        Limb a = arm(side);
        garment(cr, c, kShoulderY, 460, a.b.x - 15, a.b.x + 15, [&] { limbPath(cr, a, 0, length, ease); });
        Pt e = a.at(length);
        if (cuffFur) fur(cr, e.x - 9, e.x + 9, e.y, 4.5, cuff);
    }
}
void buttonsDown(cairo_t* cr, double y0, double y1, int n, const Rgb& colour, double r = 3) {
    for (int i = 0; i < n; ++i) {
        double y = y0 + (y1 - y0) * i / std::max(1, n - 1);
        cairo_new_path(cr);
        cairo_arc(cr, kCx, y, r, 0, 2 * kPi);
        fillOutline(cr, colour, kThin);
    }
}

// Tops: look value 1..15.
struct TopLook {
    Cloth c;
    int collar;    // 0 round, 1 turtleneck, 2 fur, 3 bow
    double sleeve; // 1 to the wrist
    double hem;
};
const std::array<TopLook, 15> kTops = {{
    {{0xe2434b, 0xffffff, Pat::Flakes}, 1, 1.0, 440},
    {{0x2e8b57, 0xffe08a, Pat::Plain}, 2, 1.0, 436},
    {{0xf59ab8, 0xffffff, Pat::Dots}, 3, 0.62, 432},
    {{0x7c62c4, 0xeaf5ff, Pat::Flakes}, 1, 1.0, 440},
    {{0x5fa8e8, 0xffffff, Pat::Stripes}, 0, 1.0, 436},
    {{0xfff1b8, 0xe2434b, Pat::Plain}, 2, 1.0, 436},
    {{0xb02e3c, 0x2e8b57, Pat::Plaid}, 0, 1.0, 438},
    {{0xeaf5ff, 0x8ec5f0, Pat::Flakes}, 1, 1.0, 440},
    {{0xc2417a, 0xfcd3e1, Pat::Stripes}, 3, 1.0, 434},
    {{0x1d6140, 0xe2434b, Pat::Stripes}, 1, 1.0, 440},
    {{0xf2b73a, 0xffffff, Pat::Dots}, 0, 0.62, 432},
    {{0xb9a3e3, 0xffffff, Pat::Plain}, 2, 1.0, 436},
    {{0x27336e, 0xeaf5ff, Pat::Flakes}, 1, 1.0, 440},
    {{0xf59ab8, 0xe2434b, Pat::Plaid}, 3, 1.0, 434},
    {{0xe2434b, 0xffffff, Pat::Stripes}, 2, 1.0, 436},
}};
void drawTop(cairo_t* cr, const TopLook& t) {
    sleeves(cr, t.c, t.sleeve, 2.2, t.collar == 2, pal::white);
    double w = torsoHalf(kShoulderY) + 3;
    garment(cr, t.c, kShoulderY, t.hem, kCx - w, kCx + w,
            [&] { torsoPath(cr, kShoulderY - 4, t.hem, 3, 2, 5); });
    // ribbed hem
    torsoPath(cr, t.hem - 9, t.hem, 3.2, 0.3, 5);
    fillOutline(cr, hex(t.c.base).darker(0.12), kNormal);
    Rgb trim = hex(t.c.accent);
    switch (t.collar) {
    case 1:
        roundedRect(cr, kCx - 13, kNeckY + 4, 26, 30, 8);
        fillOutline(cr, vertical(kNeckY, kShoulderY, hex(t.c.base).lighter(0.2), hex(t.c.base)), kNormal);
        break;
    case 2:
        fur(cr, kCx - 30, kCx + 30, kShoulderY - 2, 5.5, pal::white);
        break;
    case 3:
        ribbon(cr, kCx, kShoulderY + 6, 26, 12, trim);
        break;
    default:
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - 16, kShoulderY - 4);
        cairo_curve_to(cr, kCx - 8, kShoulderY + 8, kCx + 8, kShoulderY + 8, kCx + 16, kShoulderY - 4);
        setColour(cr, trim);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    }
}

// Trousers: look value 1..15 (long, cropped or a short skirt over the legs).
struct PantsLook {
    Cloth c;
    double end; // along the leg, 1 to the ankle
    bool cuffFur;
};
const std::array<PantsLook, 15> kPants = {{
    {{0x27336e, 0x5fa8e8, Pat::Plain}, 1.0, false},
    {{0x5fa8e8, 0xeaf5ff, Pat::Plain}, 1.0, false},
    {{0xb02e3c, 0x1d6140, Pat::Plaid}, 1.0, false},
    {{0x7c62c4, 0xffffff, Pat::Plain}, 1.0, true},
    {{0x1d6140, 0xe2434b, Pat::Plaid}, 0.95, false},
    {{0xeaf5ff, 0xb9a3e3, Pat::Flakes}, 1.0, true},
    {{0x3b4a8c, 0x8ec5f0, Pat::Stripes}, 1.0, false},
    {{0xf59ab8, 0xffffff, Pat::Dots}, 0.7, false},
    {{0xa8693d, 0xf2b73a, Pat::Plain}, 1.0, false},
    {{0x27336e, 0xeaf5ff, Pat::Flakes}, 0.7, false},
    {{0xe2434b, 0xffffff, Pat::Plain}, 1.0, true},
    {{0xb9a3e3, 0xffffff, Pat::Stripes}, 0.95, false},
    {{0x2e8b57, 0xffe08a, Pat::Plain}, 0.55, false},
    {{0x1f2a5a, 0xc9d3e6, Pat::Plain}, 1.0, false},
    {{0xc2417a, 0xfcd3e1, Pat::Plaid}, 0.55, false},
}};
void drawPants(cairo_t* cr, const PantsLook& p) {
    for (double side : {-1.0, 1.0}) {
        Limb l = leg(side);
        garment(cr, p.c, 400, kAnkleY, l.b.x - 22, l.b.x + 22, [&] { limbPath(cr, l, 0, p.end, 2.5); });
        Pt e = l.at(p.end);
        if (p.cuffFur) fur(cr, e.x - 9, e.x + 9, e.y - 2, 4.5);
    }
    double w = torsoHalf(kHipY) + 3;
    garment(cr, p.c, 336, kCrotchY, kCx - w, kCx + w, [&] { torsoPath(cr, 336, kCrotchY + 6, 2.5, 0, 2); });
    roundedRect(cr, kCx - torsoHalf(345) - 3, 336, 2 * torsoHalf(345) + 6, 10, 4);
    fillOutline(cr, hex(p.c.base).darker(0.15), kNormal);
}

// Dresses: look value 1..17.
struct DressLook {
    Cloth c;
    double hem, flare;
    double sleeve; // 0 straps only
    int trim;      // 0 none, 1 fur hem, 2 gold belt, 3 bow belt, 4 snowflake sparkles
};
const std::array<DressLook, 17> kDresses = {{
    {{0xb9a3e3, 0xffffff, Pat::Flakes}, 640, 60, 1.0, 1},
    {{0xe2434b, 0xffffff, Pat::Dots}, 600, 46, 0.62, 1},
    {{0x5fa8e8, 0xeaf5ff, Pat::Plain}, 690, 72, 0, 4},
    {{0x7c62c4, 0xffe08a, Pat::Flakes}, 620, 56, 1.0, 2},
    {{0xf59ab8, 0xffffff, Pat::Plain}, 680, 80, 0, 3},
    {{0x2e8b57, 0xe2434b, Pat::Plaid}, 590, 42, 1.0, 3},
    {{0xf2b73a, 0xfff1b8, Pat::Plain}, 700, 76, 0.4, 4},
    {{0xeaf5ff, 0x8ec5f0, Pat::Flakes}, 660, 70, 1.0, 1},
    {{0xb02e3c, 0xf2b73a, Pat::Plain}, 710, 64, 1.0, 2},
    {{0xc2417a, 0xfcd3e1, Pat::Dots}, 600, 50, 0.62, 3},
    {{0x27336e, 0xffe08a, Pat::Flakes}, 700, 70, 0, 4},
    {{0xfcd3e1, 0xe2434b, Pat::Stripes}, 620, 54, 0.62, 1},
    {{0x1d6140, 0xffe08a, Pat::Plain}, 690, 68, 1.0, 2},
    {{0xdcd0f5, 0x7c62c4, Pat::Dots}, 640, 74, 0, 3},
    {{0xe2434b, 0xffffff, Pat::Stripes}, 610, 48, 1.0, 1},
    {{0x8ec5f0, 0xffffff, Pat::Flakes}, 720, 84, 0.4, 4},
    {{0xffffff, 0xf2b73a, Pat::Plain}, 720, 90, 0, 2},
}};
void drawDress(cairo_t* cr, const DressLook& d) {
    if (d.sleeve > 0) sleeves(cr, d.c, d.sleeve, 2.0, d.trim == 1, pal::white);
    // skirt from the waist, then the bodice over it
    double w = torsoHalf(kCrotchY) + d.flare;
    garment(cr, d.c, kWaistY, d.hem, kCx - w, kCx + w,
            [&] { torsoPath(cr, kWaistY - 2, d.hem, 2.5, d.flare, 10); });
    // skirt folds
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx + i * 8, kWaistY + 30);
        cairo_curve_to(cr, kCx + i * 12, (kWaistY + d.hem) / 2, kCx + i * (torsoHalf(kCrotchY) + d.flare) / 3,
                       d.hem - 20, kCx + i * (torsoHalf(kCrotchY) + d.flare) / 2.6, d.hem);
        setColour(cr, pal::ink.withAlpha(0.18));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    double bw = torsoHalf(kShoulderY) + 2;
    Rgb base = hex(d.c.base), accent = hex(d.c.accent);
    if (d.sleeve > 0)
        garment(cr, d.c, kShoulderY, kWaistY, kCx - bw, kCx + bw,
                [&] { torsoPath(cr, kShoulderY - 4, kWaistY + 4, 2, 0, 2); });
    else {
        garment(cr, d.c, 266, kWaistY, kCx - bw, kCx + bw, [&] { torsoPath(cr, 266, kWaistY + 4, 2, 0, 2); });
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, kCx + side * 22, 268);
            cairo_line_to(cr, kCx + side * 28, kShoulderY);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 5.5);
            cairo_stroke_preserve(cr);
            setColour(cr, base);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    double hw = torsoHalf(kCrotchY) + d.flare + 2.5;
    switch (d.trim) {
    case 1:
        fur(cr, kCx - hw + 3, kCx + hw - 3, d.hem + 3, 6);
        break;
    case 2:
        roundedRect(cr, kCx - torsoHalf(kWaistY) - 3, kWaistY - 5, 2 * torsoHalf(kWaistY) + 6, 10, 4);
        fillOutline(cr, vertical(kWaistY - 5, kWaistY + 5, pal::goldLight, pal::goldDark), kNormal);
        star(cr, kCx, kWaistY, 7, pal::gold, kThin);
        break;
    case 3:
        roundedRect(cr, kCx - torsoHalf(kWaistY) - 3, kWaistY - 5, 2 * torsoHalf(kWaistY) + 6, 10, 4);
        fillOutline(cr, accent, kNormal);
        ribbon(cr, kCx, kWaistY, 30, 14, accent);
        break;
    case 4:
        for (int i = 0; i < 9; ++i) {
            double t = (i % 3) / 2.0, y = kWaistY + 50 + (i / 3) * (d.hem - kWaistY - 80) / 2;
            double half = torsoHalf(kCrotchY) + d.flare * std::pow((y - kWaistY) / (d.hem - kWaistY), 2);
            sparkle(cr, kCx + (t - 0.5) * half * 1.3, y, 6, accent);
        }
        break;
    default:
        break;
    }
    if (d.trim != 1) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - hw + 4, d.hem - 4);
        cairo_curve_to(cr, kCx - hw * 0.5, d.hem + 8, kCx + hw * 0.5, d.hem + 8, kCx + hw - 4, d.hem - 4);
        setColour(cr, accent);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Coats: look value 1..11.
struct CoatLook {
    Cloth c;
    double hem, flare;
    int style; // 0 buttons, 1 toggles, 2 belt, 3 fur edge down the front
};
const std::array<CoatLook, 11> kCoats = {{
    {{0xe2434b, 0xffffff, Pat::Plain}, 610, 30, 3},
    {{0x27336e, 0xf2b73a, Pat::Plain}, 650, 34, 1},
    {{0xf59ab8, 0xffffff, Pat::Plain}, 600, 36, 0},
    {{0x2e8b57, 0xe2434b, Pat::Plaid}, 640, 30, 2},
    {{0xfff1b8, 0xc98a1b, Pat::Plain}, 620, 34, 1},
    {{0x7c62c4, 0xffffff, Pat::Plain}, 660, 40, 3},
    {{0xeaf5ff, 0x8ec5f0, Pat::Plain}, 600, 30, 0},
    {{0xa8693d, 0xfff1b8, Pat::Plain}, 640, 28, 2},
    {{0xb02e3c, 0x1d6140, Pat::Plaid}, 620, 32, 0},
    {{0x5fa8e8, 0xffffff, Pat::Dots}, 600, 38, 1},
    {{0xc2417a, 0xffe08a, Pat::Plain}, 680, 42, 3},
}};
void drawCoat(cairo_t* cr, const CoatLook& k) {
    Rgb base = hex(k.c.base), accent = hex(k.c.accent);
    bool furry = k.style == 3;
    sleeves(cr, k.c, 0.97, 4.2, furry, pal::white);
    double w = torsoHalf(kCrotchY) + k.flare;
    garment(cr, k.c, kShoulderY, k.hem, kCx - w, kCx + w,
            [&] { torsoPath(cr, kShoulderY - 7, k.hem, 6.5, k.flare, 6); });
    // the front opening
    cairo_new_path(cr);
    cairo_move_to(cr, kCx, kShoulderY + 6);
    cairo_line_to(cr, kCx, k.hem + 5);
    setColour(cr, base.darker(0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // collar
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx, kShoulderY + 22);
        cairo_line_to(cr, kCx + side * 30, kShoulderY - 6);
        cairo_line_to(cr, kCx + side * 12, kShoulderY - 10);
        cairo_close_path(cr);
        fillOutline(cr, furry ? pal::white : base.lighter(0.12), kNormal);
    }
    switch (k.style) {
    case 1:
        for (int i = 0; i < 3; ++i) {
            double y = kShoulderY + 40 + i * 32;
            roundedRect(cr, kCx - 8, y - 2.5, 16, 5, 2.5);
            fillOutline(cr, accent, kThin);
        }
        break;
    case 2:
        roundedRect(cr, kCx - torsoHalf(kWaistY) - 8, kWaistY - 6, 2 * torsoHalf(kWaistY) + 16, 12, 4);
        fillOutline(cr, base.darker(0.25), kNormal);
        roundedRect(cr, kCx - 7, kWaistY - 7, 14, 14, 3);
        fillOutline(cr, pal::gold, kThin);
        buttonsDown(cr, kShoulderY + 40, kWaistY - 20, 2, accent);
        break;
    case 3:
        for (int i = 0; i < 12; ++i) {
            double y = kShoulderY + 20 + (k.hem - kShoulderY - 20) * i / 11;
            cairo_new_path(cr);
            cairo_arc(cr, kCx, y, 5.5, 0, 2 * kPi);
            fillOutline(cr, pal::white, kThin);
        }
        fur(cr, kCx - w - 4, kCx + w + 4, k.hem + 2, 6.5);
        break;
    default:
        buttonsDown(cr, kShoulderY + 34, k.hem - 40, 5, accent);
        break;
    }
    // pockets
    for (double side : {-1.0, 1.0}) {
        roundedRect(cr, kCx + side * 30 - 10, kHipY + 20, 20, 4, 2);
        fillOutline(cr, base.darker(0.2), kThin);
    }
}

// ---- [accessories] ----
// Stockings: look value 1..9, tights from the waist to the toes.
const std::array<Cloth, 9> kStockings = {{
    {0xe2434b, 0xffffff, Pat::Stripes},
    {0xeaf5ff, 0xb9a3e3, Pat::Dots},
    {0x27336e, 0xeaf5ff, Pat::Flakes},
    {0xf59ab8, 0xffffff, Pat::Plain},
    {0x2e8b57, 0xe2434b, Pat::Stripes},
    {0x7c62c4, 0xffe08a, Pat::Dots},
    {0xffffff, 0x8ec5f0, Pat::Flakes},
    {0xb02e3c, 0x1d6140, Pat::Plaid},
    {0x1f2a5a, 0x5fa8e8, Pat::Plain},
}};
void drawStockings(cairo_t* cr, const Cloth& c) {
    for (double side : {-1.0, 1.0}) {
        Limb l = leg(side);
        garment(cr, c, 400, kSoleY, l.b.x - 22, l.b.x + 22, [&] { limbPath(cr, l, 0, 1, 0.9, false); });
        foot(cr, side, 0.9);
        Pattern p = cloth(c, kAnkleY, kSoleY);
        fillOutline(cr, p, kNormal);
    }
    garment(cr, c, 340, kCrotchY, kCx - 44, kCx + 44, [&] { torsoPath(cr, 340, kCrotchY, 0.9, 0, 4); });
}

// Shoes: look value 1..15.
struct ShoeLook {
    uint32_t colour, trim;
    double top; // shaft top (y); above kAnkleY for boots
    int style;  // 0 plain, 1 fur top, 2 laces, 3 bow, 4 buckle
};
const std::array<ShoeLook, 15> kShoes = {{
    {0xe2434b, 0xffffff, 730, 1},
    {0xa8693d, 0xfff1b8, 760, 1},
    {0x27336e, 0xf2b73a, 800, 3},
    {0xf59ab8, 0xffffff, 690, 1},
    {0xeaf5ff, 0x8ec5f0, 740, 2},
    {0x1f2a5a, 0xf2b73a, 818, 4},
    {0x7c62c4, 0xffffff, 700, 1},
    {0x2e8b57, 0xe2434b, 780, 2},
    {0xc2417a, 0xfcd3e1, 818, 3},
    {0xf2b73a, 0xffffff, 720, 1},
    {0xb02e3c, 0xffe08a, 660, 4},
    {0xffffff, 0xb9a3e3, 760, 1},
    {0x5fa8e8, 0xffffff, 690, 2},
    {0xe2434b, 0xf2b73a, 818, 4},
    {0x8b5430, 0xe2434b, 640, 2},
}};
void drawShoe(cairo_t* cr, const ShoeLook& s) {
    Rgb c = hex(s.colour), t = hex(s.trim);
    for (double side : {-1.0, 1.0}) {
        Limb l = leg(side);
        double t0 = std::clamp((s.top - l.a.y) / (l.b.y - l.a.y), 0.0, 1.0);
        // the shaft (or the ankle's little collar), then the foot
        if (s.top < kAnkleY - 6) {
            limbPath(cr, l, t0, 1, 3.2, false);
            fillOutline(cr, vertical(s.top, kAnkleY, c.lighter(0.15), c.darker(0.1)), kThick);
        }
        foot(cr, side, 3);
        fillOutline(cr, vertical(kAnkleY - 20, kSoleY, c.lighter(0.2), c.darker(0.12)), kThick);
        // the sole
        double x = l.b.x;
        roundedRect(cr, std::min(x - side * 10, x + side * 27), kSoleY - 1, 37, 5, 2.5);
        fillOutline(cr, c.darker(0.4), kThin);
        Pt top = l.at(t0);
        switch (s.style) {
        case 1:
            fur(cr, top.x - 11, top.x + 11, s.top, 5);
            break;
        case 2:
            for (int i = 0; i < 3; ++i) {
                double y = std::max(s.top + 8, kAnkleY - 30.0) + i * 9;
                cairo_new_path(cr);
                cairo_move_to(cr, l.at(std::min(1.0, (y - l.a.y) / (l.b.y - l.a.y))).x - 5, y);
                cairo_line_to(cr, l.at(std::min(1.0, (y - l.a.y) / (l.b.y - l.a.y))).x + 5, y + 4);
                setColour(cr, t);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            break;
        case 3:
            ribbon(cr, x + side * 8, kSoleY - 14, 14, 7, t);
            break;
        case 4:
            roundedRect(cr, x + side * 4 - 5, kSoleY - 18, 10, 7, 2);
            fillOutline(cr, pal::gold, kThin);
            break;
        default:
            break;
        }
    }
}

// Scarves: look value 1..16.
struct ScarfLook {
    Cloth c;
    int tails;     // 1 or 2 hanging ends
    double length; // tail end (y)
    bool fringe;
};
const std::array<ScarfLook, 16> kScarves = {{
    {{0xe2434b, 0xffffff, Pat::Stripes}, 1, 390, true},
    {{0x2e8b57, 0xe2434b, Pat::Plaid}, 2, 360, true},
    {{0xf59ab8, 0xffffff, Pat::Dots}, 1, 380, false},
    {{0x7c62c4, 0xeaf5ff, Pat::Flakes}, 2, 370, true},
    {{0xfff1b8, 0xe2434b, Pat::Stripes}, 1, 400, true},
    {{0x5fa8e8, 0xffffff, Pat::Flakes}, 1, 380, true},
    {{0xb02e3c, 0xf2b73a, Pat::Plain}, 2, 350, true},
    {{0xeaf5ff, 0xb9a3e3, Pat::Dots}, 1, 390, false},
    {{0x1d6140, 0xffe08a, Pat::Stripes}, 2, 370, true},
    {{0xc2417a, 0xfcd3e1, Pat::Plain}, 1, 400, true},
    {{0x27336e, 0xe2434b, Pat::Stripes}, 1, 380, true},
    {{0xf2b73a, 0xffffff, Pat::Dots}, 2, 360, false},
    {{0xb9a3e3, 0xffffff, Pat::Plaid}, 1, 390, true},
    {{0xffffff, 0xe2434b, Pat::Stripes}, 2, 370, true},
    {{0x8ec5f0, 0x27336e, Pat::Plain}, 1, 400, true},
    {{0xe2434b, 0x2e8b57, Pat::Plaid}, 2, 380, true},
}};
void drawScarf(cairo_t* cr, const ScarfLook& s) {
    Rgb base = hex(s.c.base), accent = hex(s.c.accent);
    auto tail = [&](double x, double lean) {
        double y0 = kShoulderY - 4, y1 = s.length;
        garment(
            cr, s.c, y0, y1, x - 12, x + 12,
            [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, x - 10, y0);
                cairo_curve_to(cr, x - 10 + lean * 0.3, y0 + 40, x - 12 + lean, y1 - 30, x - 12 + lean, y1);
                cairo_line_to(cr, x + 11 + lean, y1);
                cairo_curve_to(cr, x + 11 + lean, y1 - 30, x + 10 + lean * 0.3, y0 + 40, x + 10, y0);
                cairo_close_path(cr);
            },
            kNormal);
        if (s.fringe)
            for (int i = 0; i < 6; ++i) {
                cairo_new_path(cr);
                double fx = x - 10 + lean + i * 4.2;
                cairo_move_to(cr, fx, y1 + 1);
                cairo_line_to(cr, fx, y1 + 8);
                setColour(cr, pal::ink);
                cairo_set_line_width(cr, 3.6);
                cairo_stroke_preserve(cr);
                setColour(cr, accent);
                cairo_set_line_width(cr, 1.8);
                cairo_stroke(cr);
            }
    };
    if (s.tails == 2) tail(kCx - 16, -4);
    tail(kCx + 14, 6);
    // the wrap round the neck
    garment(
        cr, s.c, kNeckY, kShoulderY + 8, kCx - 34, kCx + 34,
        [&] { roundedRect(cr, kCx - 32, kNeckY + 6, 64, 30, 14); }, kNormal);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 26, kNeckY + 21);
    cairo_curve_to(cr, kCx - 8, kNeckY + 28, kCx + 8, kNeckY + 28, kCx + 26, kNeckY + 21);
    setColour(cr, base.darker(0.3));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // the knot
    roundedRect(cr, kCx + 4, kNeckY + 26, 20, 18, 7);
    fillOutline(cr, cloth(s.c, kNeckY, kShoulderY), kNormal);
}

// Mittens: look value 1..11, one on each hand.
const std::array<Cloth, 11> kGloves = {{
    {0xe2434b, 0xffffff, Pat::Plain},
    {0x2e8b57, 0xe2434b, Pat::Stripes},
    {0xf59ab8, 0xffffff, Pat::Dots},
    {0x7c62c4, 0xeaf5ff, Pat::Flakes},
    {0xfff1b8, 0xe2434b, Pat::Plain},
    {0x5fa8e8, 0xffffff, Pat::Stripes},
    {0xb02e3c, 0x1d6140, Pat::Plaid},
    {0xeaf5ff, 0x8ec5f0, Pat::Flakes},
    {0xc2417a, 0xfcd3e1, Pat::Dots},
    {0x27336e, 0xf2b73a, Pat::Plain},
    {0xf2b73a, 0xffffff, Pat::Stripes},
}};
void drawGlove(cairo_t* cr, const Cloth& c, bool pair = true) {
    for (double side : {-1.0, 1.0}) {
        if (!pair && side < 0) continue;
        Pt p = hand(side);
        // thumb, palm, cuff
        ellipse(cr, p.x - side * 9, p.y - 3, 5, 7);
        fillOutline(cr, cloth(c, p.y - 14, p.y + 14), kNormal);
        roundedRect(cr, p.x - 11, p.y - 12, 22, 27, 10);
        fillOutline(cr, cloth(c, p.y - 14, p.y + 14), kNormal);
        roundedRect(cr, p.x - 11, p.y - 21, 22, 10, 4);
        fillOutline(cr, hex(c.accent), kNormal);
    }
}

// Bracelets: look value 1..16, on the right-hand wrist (the viewer's right).
struct BraceletLook {
    uint32_t band, bead;
    int style; // 0 beads, 1 gold band with a gem, 2 charm, 3 bells
};
const std::array<BraceletLook, 16> kBracelets = {{
    {0xf2b73a, 0xe2434b, 1},
    {0xe2434b, 0xffffff, 0},
    {0x8ec5f0, 0xeaf5ff, 0},
    {0xf2b73a, 0x2e8b57, 3},
    {0xb9a3e3, 0xf59ab8, 0},
    {0xf2b73a, 0x5fa8e8, 1},
    {0xc9d3e6, 0xe2434b, 2},
    {0xf2b73a, 0xffffff, 2},
    {0x2e8b57, 0xe2434b, 0},
    {0xf2b73a, 0x7c62c4, 1},
    {0xc2417a, 0xfcd3e1, 0},
    {0xf2b73a, 0xf2b73a, 3},
    {0xeaf5ff, 0x8ec5f0, 2},
    {0xf2b73a, 0xc2417a, 1},
    {0xe2434b, 0xf2b73a, 3},
    {0xffffff, 0xf59ab8, 2},
}};
void drawBracelet(cairo_t* cr, const BraceletLook& b) {
    Limb a = arm(1);
    Pt w = a.at(0.93);
    Rgb band = hex(b.band), bead = hex(b.bead);
    ellipse(cr, w.x, w.y, 10, 4);
    cairo_set_line_width(cr, 6);
    setColour(cr, pal::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    setColour(cr, band);
    cairo_stroke(cr);
    switch (b.style) {
    case 0:
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, w.x - 8 + i * 4, w.y + 3 - std::abs(i - 2) * 0.8, 2.4, 0, 2 * kPi);
            fillOutline(cr, i % 2 ? band : bead, 0.8);
        }
        break;
    case 1:
        cairo_new_path(cr);
        cairo_arc(cr, w.x, w.y + 4, 3.6, 0, 2 * kPi);
        fillOutline(cr, radial(w.x - 1, w.y + 3, 4, bead.lighter(0.5), bead), 1);
        break;
    case 2:
        heart(cr, w.x + 2, w.y + 9, 8, bead, 1);
        break;
    default:
        for (double dx : {-5.0, 5.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, w.x + dx, w.y + 7, 3.2, 0, 2 * kPi);
            fillOutline(cr, radial(w.x + dx - 1, w.y + 6, 4, pal::goldLight, pal::goldDark), 1);
        }
        break;
    }
}

// Props: look value 1..17, held in one hand (odd values the viewer's left hand, even the right).
void drawProp(cairo_t* cr, int n) {
    double side = n % 2 ? -1.0 : 1.0;
    Pt p = hand(side);
    double x = p.x, y = p.y;
    auto stick = [&](double len, const Rgb& c) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 16);
        cairo_line_to(cr, x, y - len);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        setColour(cr, c);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    };
    switch (n) {
    case 1: { // candy cane
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 30);
        cairo_line_to(cr, x, y - 50);
        cairo_arc(cr, x - side * 12, y - 50, 12, side < 0 ? 0 : kPi, side < 0 ? kPi : 2 * kPi);
        if (side > 0) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + 30);
            cairo_line_to(cr, x, y - 50);
            cairo_arc_negative(cr, x - 12, y - 50, 12, 0, kPi);
        }
        candyStripeStroke(cr, 11, 7, 6);
        break;
    }
    case 2: // a present
        present(cr, x - 24, y - 20, 48, 40, pal::red, pal::gold);
        break;
    case 3: // star wand
        stick(60, pal::goldLight);
        star(cr, x, y - 66, 16, pal::gold, kNormal);
        sparkle(cr, x + 16, y - 84, 6, pal::white);
        break;
    case 4: // snowflake wand
        stick(60, pal::ice);
        snowflake(cr, x, y - 70, 19, pal::ink, 6.5);
        snowflake(cr, x, y - 70, 18, pal::sky.lighter(0.3), 3.5);
        sparkle(cr, x - 14, y - 88, 5, pal::candleLight);
        break;
    case 5: { // a lantern
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 4);
        cairo_line_to(cr, x, y + 20);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        roundedRect(cr, x - 13, y + 20, 26, 36, 5);
        fillOutline(cr, radial(x, y + 38, 22, pal::candleLight, pal::candle), kNormal);
        roundedRect(cr, x - 16, y + 16, 32, 7, 3);
        fillOutline(cr, pal::pineDark, kThin);
        roundedRect(cr, x - 16, y + 54, 32, 7, 3);
        fillOutline(cr, pal::pineDark, kThin);
        ellipse(cr, x, y + 40, 4, 7);
        setColour(cr, pal::white);
        cairo_fill(cr);
        break;
    }
    case 6: // a mug of cocoa
        roundedRect(cr, x - 14, y - 16, 28, 30, 6);
        fillOutline(cr, vertical(y - 16, y + 14, pal::red.lighter(0.2), pal::redDark), kNormal);
        ellipse(cr, x, y - 16, 13, 4);
        fillOutline(cr, hex(0x8b5430), kThin);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, x - 6 + i * 6, y - 20, 3.5, 0, 2 * kPi);
            fillOutline(cr, pal::white, 0.8);
        }
        snowflake(cr, x, y, 6, pal::white, 1.4);
        break;
    case 7: { // a gingerbread friend
        Rgb g = hex(0xc98a4b);
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 24, 10, 0, 2 * kPi);
        fillOutline(cr, g, kNormal);
        roundedRect(cr, x - 14, y - 15, 28, 30, 10);
        fillOutline(cr, g, kNormal);
        for (double dy : {-6.0, 2.0})
            heart(cr, x, y + dy, 5, pal::red, 0.8);
        break;
    }
    case 8: { // a teddy bear
        Rgb b = hex(0xb07a4a);
        for (double dx : {-9.0, 9.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x + dx, y - 34, 5, 0, 2 * kPi);
            fillOutline(cr, b, kThin);
        }
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 26, 11, 0, 2 * kPi);
        fillOutline(cr, b, kNormal);
        ellipse(cr, x, y + 2, 13, 16);
        fillOutline(cr, b, kNormal);
        ribbon(cr, x, y - 14, 18, 8, pal::red);
        break;
    }
    case 9: // a tree ornament
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 26, 14, 0, 2 * kPi);
        fillOutline(cr, radial(x - 5, y + 20, 18, pal::violet.lighter(0.5), pal::violet), kNormal);
        roundedRect(cr, x - 5, y + 8, 10, 6, 2);
        fillOutline(cr, pal::gold, kThin);
        sparkle(cr, x - 5, y + 21, 4, pal::white);
        break;
    case 10: // a bell
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, y + 30);
        cairo_curve_to(cr, x - 14, y + 4, x - 10, y - 6, x, y - 6);
        cairo_curve_to(cr, x + 10, y - 6, x + 14, y + 4, x + 14, y + 30);
        cairo_close_path(cr);
        fillOutline(cr, radial(x - 4, y + 4, 28, pal::goldLight, pal::goldDark), kNormal);
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 32, 4, 0, 2 * kPi);
        fillOutline(cr, pal::goldDark, kThin);
        ribbon(cr, x, y - 8, 20, 9, pal::red);
        break;
    case 11: // a snow globe
        roundedRect(cr, x - 14, y + 4, 28, 10, 3);
        fillOutline(cr, hex(0x8b5430), kNormal);
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 12, 18, 0, 2 * kPi);
        fillOutline(cr, radial(x - 6, y - 18, 24, pal::white, pal::sky.withAlpha(0.9)), kNormal);
        pineTree(cr, x, y - 2, 18, false);
        break;
    case 12: // a holly bunch
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, x, y - 4);
            cairo_rotate(cr, i * 0.6);
            ellipse(cr, 0, -16, 7, 14);
            fillOutline(cr, pal::pine, kNormal);
            cairo_restore(cr);
        }
        berries(cr, x, y - 6, 4);
        break;
    case 13: { // a star balloon
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * 6, y - 30, x + side * 20, y - 50, x + side * 30, y - 90);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        star(cr, x + side * 32, y - 108, 22, pal::gold, kNormal);
        break;
    }
    case 14: // a white muff
        roundedRect(cr, x - 20, y - 12, 40, 26, 12);
        fillOutline(cr, vertical(y - 12, y + 14, pal::white, pal::snow), kNormal);
        ribbon(cr, x, y - 12, 18, 8, pal::berry);
        break;
    case 15: // a little tree
        pineTree(cr, x, y + 20, 60, true, 5);
        break;
    case 16: { // a holiday stocking
        cairo_new_path(cr);
        cairo_move_to(cr, x - 10, y - 6);
        cairo_line_to(cr, x - 10, y + 26);
        cairo_curve_to(cr, x - 10, y + 40, x + 20, y + 44, x + 24, y + 32);
        cairo_curve_to(cr, x + 26, y + 24, x + 10, y + 22, x + 10, y + 14);
        cairo_line_to(cr, x + 10, y - 6);
        cairo_close_path(cr);
        fillOutline(cr, pal::red, kNormal);
        fur(cr, x - 10, x + 10, y - 8, 5);
        break;
    }
    default: // a bouquet of winter roses
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + 10);
            cairo_line_to(cr, x - 12 + i * 8, y - 26);
            setColour(cr, pal::pineDark);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, x - 12 + i * 8, y - 30 + (i % 2) * 6, 7, 0, 2 * kPi);
            fillOutline(cr, radial(x - 14 + i * 8, y - 32, 8, pal::white, i % 2 ? pal::pink : pal::red),
                        kThin);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x - 10, y - 8);
        cairo_line_to(cr, x + 10, y - 8);
        cairo_line_to(cr, x + 4, y + 22);
        cairo_line_to(cr, x - 4, y + 22);
        cairo_close_path(cr);
        fillOutline(cr, pal::candleLight, kNormal);
        break;
    }
}

// ---- [thumbnails] ----
// A category's drawing of look value n in model picture space, cut to the worn picture's box.
struct Family {
    int category;
    Box box;
    Rgb tint;
    std::function<void(cairo_t*, int)> draw;
    std::function<void(cairo_t*, int)> thumb = {}; // what the thumbnail shows when not the worn drawing
};
int thumbSize(int category) {
    return dn::category(category).spacing - 12;
}

// The part of the family's box that look value n covers, with a small margin: what its thumbnail frames.
Box inkBox(const Family& f, int n) {
    Canvas c(int(f.box.w), int(f.box.h));
    cairo_t* cr = c.cr();
    cairo_translate(cr, -f.box.x, -f.box.y);
    (f.thumb ? f.thumb : f.draw)(cr, n);
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < c.width(); ++x)
            if ((row[x] >> 24) > 16) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return f.box;
    const double margin = 4;
    return {f.box.x + x0 - margin, f.box.y + y0 - margin, x1 - x0 + 1 + 2 * margin, y1 - y0 + 1 + 2 * margin};
}

PartDrawing framed(const Family& f, int n, const Box& b) {
    return [&f, n, b](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_translate(cr, -b.x, -b.y);
        (f.thumb ? f.thumb : f.draw)(cr, n);
    };
}

void familyJob(Output& out, const Family& f, int first, int last) {
    int size = thumbSize(f.category);
    for (int n = first; n <= last; ++n) {
        worn(out, dn::wornPicture(f.category, n), f.box, [&](cairo_t* cr) { f.draw(cr, n); });
        Box b = inkBox(f, n);
        save(out, dn::thumbPicture(f.category, n),
             thumbnailCard(size, size, f.tint, b.w, b.h, framed(f, n, b)));
    }
}

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {dn::kTop, kTopBox, pal::red, [](cairo_t* cr, int n) { drawTop(cr, kTops[size_t(n - 1)]); }},
        {dn::kTrousers, kPantsBox, pal::sky,
         [](cairo_t* cr, int n) { drawPants(cr, kPants[size_t(n - 1)]); }},
        {dn::kDress, kDressBox, pal::pink,
         [](cairo_t* cr, int n) { drawDress(cr, kDresses[size_t(n - 1)]); }},
        {dn::kCoat, kCoatBox, pal::lilac, [](cairo_t* cr, int n) { drawCoat(cr, kCoats[size_t(n - 1)]); }},
        {dn::kBracelet, kBraceletBox, pal::gold,
         [](cairo_t* cr, int n) { drawBracelet(cr, kBracelets[size_t(n - 1)]); }},
        {dn::kStockings, kStockingsBox, pal::lilac,
         [](cairo_t* cr, int n) { drawStockings(cr, kStockings[size_t(n - 1)]); }},
        {dn::kShoe, kShoeBox, pal::candle, [](cairo_t* cr, int n) { drawShoe(cr, kShoes[size_t(n - 1)]); }},
        {dn::kScarf, kScarfBox, pal::pine,
         [](cairo_t* cr, int n) { drawScarf(cr, kScarves[size_t(n - 1)]); }},
        {dn::kGlove, kGloveBox, pal::sky, [](cairo_t* cr, int n) { drawGlove(cr, kGloves[size_t(n - 1)]); },
         [](cairo_t* cr, int n) { drawGlove(cr, kGloves[size_t(n - 1)], false); }},
        {dn::kProp, kPropBox, pal::candle, [](cairo_t* cr, int n) { drawProp(cr, n); }},
    };
    return all;
}

// ---- [frame] ----
void frameJob(Output& out) {
    // The dressing room, drawn at two thirds of the screen (the game shows it at 1.5 times).
    paint(out, dn::kBackground, 512, 683, [](cairo_t* cr) {
        const double w = 512, h = 683;
        cairo_rectangle(cr, 0, 0, w, h);
        Pattern wall = vertical(0, h, pal::lilacLight, pal::lilac);
        cairo_set_source(cr, wall.get());
        cairo_fill(cr);
        // wallpaper stripes and snowflakes
        for (int i = 0; i < 16; ++i) {
            cairo_rectangle(cr, i * 32 + 8, 0, 12, h * 0.72);
            setColour(cr, pal::white.withAlpha(0.16));
            cairo_fill(cr);
        }
        for (int i = 0; i < 14; ++i)
            snowflake(cr, 24 + (i * 71) % 480, 30 + (i * 137) % 420, 6, pal::white.withAlpha(0.45), 1.4);
        // a window with the snowy night
        cairo_save(cr);
        roundedRect(cr, 320, 70, 150, 200, 70);
        cairo_clip(cr);
        nightSky(cr, w, 300, 7);
        snowHills(cr, w, 290, 220, 3);
        cairo_restore(cr);
        roundedRect(cr, 320, 70, 150, 200, 70);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        setColour(cr, hex(0xfff8ec));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // a tall mirror on the left
        roundedRect(cr, 34, 90, 110, 300, 50);
        fillOutline(cr, vertical(90, 390, pal::goldLight, pal::goldDark), line::thick);
        roundedRect(cr, 44, 100, 90, 280, 42);
        fillOutline(cr,
                    linear(44, 100, 134, 380, {{0, pal::ice}, {0.5, pal::snow}, {1, pal::sky.lighter(0.3)}}),
                    line::thin);
        for (double x : {62.0, 82.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, 150);
            cairo_line_to(cr, x + 24, 120);
            setColour(cr, pal::white.withAlpha(0.7));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        // garland along the top
        stringLights(cr, 0, 20, w, 20, 26, 12, 3);
        // wooden floor and a round rug
        cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
        Pattern floor = vertical(h * 0.72, h, hex(0xd9a57e), hex(0xa8693d));
        cairo_set_source(cr, floor.get());
        cairo_fill(cr);
        for (int i = 1; i < 6; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, h * 0.72 + i * 32);
            cairo_line_to(cr, w, h * 0.72 + i * 32);
            setColour(cr, pal::ink.withAlpha(0.12));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        ellipse(cr, 257, h * 0.86, 150, 40);
        fillOutline(cr, radial(257, h * 0.86, 150, pal::pinkLight, pal::pink), line::normal);
        ellipse(cr, 257, h * 0.86, 120, 28);
        setColour(cr, pal::white.withAlpha(0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // a present pile on the right
        present(cr, 410, 440, 60, 50, pal::red, pal::gold);
        present(cr, 440, 400, 44, 40, pal::pine, pal::white);
    });
    // The category bar icons: each category's own drawing on a glossy button.
    const Rgb colours[dn::kCategories] = {pal::red,  pal::sky,   pal::pink,  pal::violet, pal::gold,
                                          pal::gold, pal::lilac, pal::gold,  pal::lilac,  pal::candle,
                                          pal::pine, pal::sky,   pal::candle};
    for (int c = 0; c < dn::kCategories; ++c) {
        PartDrawing draw;
        double w = 100, h = 100;
        const Family* fam = nullptr;
        for (const Family& f : families())
            if (f.category == c) fam = &f;
        if (fam) {
            int look = c == dn::kProp ? 3 : 1; // the star wand
            Box b = inkBox(*fam, look);
            w = b.w;
            h = b.h;
            draw = framed(*fam, look, b);
        } else if (c == dn::kTiara) {
            draw = [](cairo_t* cr) {
                cairo_new_path(cr);
                cairo_move_to(cr, 14, 74);
                cairo_line_to(cr, 10, 30);
                cairo_line_to(cr, 32, 52);
                cairo_line_to(cr, 50, 18);
                cairo_line_to(cr, 68, 52);
                cairo_line_to(cr, 90, 30);
                cairo_line_to(cr, 86, 74);
                cairo_close_path(cr);
                fillOutline(cr, vertical(18, 74, pal::goldLight, pal::goldDark), line::normal);
                for (double x : {30.0, 50.0, 70.0}) {
                    cairo_new_path(cr);
                    cairo_arc(cr, x, 64, 5, 0, 2 * kPi);
                    fillOutline(cr, x == 50 ? pal::red : pal::sky, line::thin);
                }
            };
        } else if (c == dn::kNecklace) {
            draw = [](cairo_t* cr) {
                for (int i = 0; i <= 8; ++i) {
                    double a = kPi * (0.1 + 0.8 * i / 8.0);
                    cairo_new_path(cr);
                    cairo_arc(cr, 50 + std::cos(a) * 36, 26 + std::sin(a) * 40, 6, 0, 2 * kPi);
                    fillOutline(
                        cr, radial(48 + std::cos(a) * 36, 24 + std::sin(a) * 40, 7, pal::white, pal::snow),
                        line::thin);
                }
                heart(cr, 50, 78, 20, pal::red, line::thin);
            };
        } else {
            draw = [](cairo_t* cr) {
                for (double x : {32.0, 68.0}) {
                    cairo_new_path(cr);
                    cairo_arc(cr, x, 24, 6, 0, 2 * kPi);
                    fillOutline(cr, pal::gold, line::thin);
                    cairo_new_path(cr);
                    cairo_move_to(cr, x, 32);
                    cairo_curve_to(cr, x - 14, 56, x - 10, 80, x, 80);
                    cairo_curve_to(cr, x + 10, 80, x + 14, 56, x, 32);
                    fillOutline(cr, radial(x - 3, 56, 20, pal::sky.lighter(0.5), pal::violet), line::normal);
                }
            };
        }
        save(out, dn::categoryIcon(c + 1), categoryButton(100, colours[c], w, h, draw));
    }
}

// ---- [layout] ----
double upY(double yDown) {
    return kH - yDown;
}
// A worn family's placeholder: the box centre moved up by the offset the game moves pictures down by.
Widget wornPlaceholder(const char* name, const std::string& path, const Box& b, int z) {
    return Widget::image(name, {path, b.w, b.h})
        .at(b.x + b.w / 2 - dn::kWornOffsetX, upY(b.y + b.h / 2) - dn::kWornOffsetY)
        .z(z)
        .hidden();
}
// A close-up picture of the make-up scene shown on the full figure at the make-up textures' scale.
Widget closeUpPlaceholder(const char* name, const std::string& path, const Box& makeUpBox, int z) {
    double x = fromMakeUpX(makeUpBox.x + makeUpBox.w / 2) - dn::kWornOffsetX;
    double y = upY(fromMakeUpY(makeUpBox.y + makeUpBox.h / 2)) - dn::kWornOffsetY;
    return Widget::image(name, {path, makeUpBox.w, makeUpBox.h}).at(x, y).scale(dn::kFaceScale).z(z).hidden();
}

layout::Document modelLayout() {
    layout::Document doc(Widget::panel("root", kW, kH));
    Widget& root = doc.root();
    // Back to front: the heroine, her eyes and make-up, the clothes, the accessories and the hair.
    root.add(wornPlaceholder(dn::kModel, dn::modelPicture(1), kModelBox, 1));
    root.add(closeUpPlaceholder(dn::kEyeWhite, dn::kEyeWhitePicture, kMakeUpEyeBox, 2));
    root.add(closeUpPlaceholder(dn::kEyeBase, dn::eyeBasePicture(1), kMakeUpEyeBox, 3));
    root.add(closeUpPlaceholder(dn::kEye, mn::picture(mn::kWornEyes, 1), kMakeUpEyeBox, 4));
    root.add(closeUpPlaceholder(dn::kEyeLid, dn::eyeLidPicture(1), kMakeUpEyeBox, 5));
    const char* const* layers = dn::kMakeUpLayers; // shadow, lip, blusher, lash, liner
    root.add(closeUpPlaceholder(layers[2], mn::blusherPicture(1), kMakeUpRectBox, 6));
    root.add(closeUpPlaceholder(layers[0], mn::shadowPicture(1), kMakeUpRectBox, 7));
    root.add(closeUpPlaceholder(layers[1], mn::lipPicture(1), kMakeUpRectBox, 8));
    root.add(closeUpPlaceholder(layers[4], mn::linerPicture(1), kMakeUpRectBox, 9));
    root.add(closeUpPlaceholder(layers[3], mn::lashPicture(1), kMakeUpRectBox, 10));
    root.add(closeUpPlaceholder(dn::kLashDefault, dn::kLashDefaultPicture, kMakeUpEyeBox, 11));
    // the closed eyes go just above the default lashes
    root.add(wornPlaceholder(dn::kClosedEye, dn::closedEyePicture(1), kClosedEyeBox, 12));
    root.add(closeUpPlaceholder(dn::kDrawing, mn::picture(mn::kWornDrawings, 1), kMakeUpRectBox, 13));
    auto family = [&](int category, const Box& b, int z) {
        root.add(wornPlaceholder(dn::category(category).placeholder, dn::wornPicture(category, 1), b, z));
    };
    family(dn::kStockings, kStockingsBox, 14);
    family(dn::kTrousers, kPantsBox, 15);
    family(dn::kShoe, kShoeBox, 16);
    family(dn::kTop, kTopBox, 17);
    family(dn::kDress, kDressBox, 18);
    root.add(closeUpPlaceholder(dn::category(dn::kNecklace).placeholder, mn::picture(mn::kWornNecklaces, 1),
                                kMakeUpNecklaceBox, 19));
    family(dn::kCoat, kCoatBox, 20);
    family(dn::kScarf, kScarfBox, 21);
    family(dn::kGlove, kGloveBox, 22);
    family(dn::kBracelet, kBraceletBox, 23);
    root.add(wornPlaceholder(dn::kBag, dn::wornPicture(dn::kGlove, 1), kBagBox, 24));
    family(dn::kProp, kPropBox, 25);
    root.add(wornPlaceholder(dn::kHair, numbered(dn::kHairFolder, 1, ".png"), kHairBox, 26));
    root.add(closeUpPlaceholder(dn::category(dn::kEarring).placeholder, mn::picture(mn::kWornEarrings, 1),
                                kMakeUpEarringBox, 27));
    root.add(closeUpPlaceholder(dn::kSunglasses, dn::kEyeWhitePicture, kMakeUpSunglassesBox, 28));
    root.add(closeUpPlaceholder(dn::category(dn::kTiara).placeholder, mn::picture(mn::kWornTiaras, 1),
                                kMakeUpTiaraBox, 29));
    // the hand the props were once placed on; the game keeps it hidden
    Pt hp = hand(-1);
    root.add(Widget::image(dn::kHand, {dn::modelPicture(1), 24, 24})
                 .at(hp.x, upY(hp.y) - dn::kWornOffsetY)
                 .z(30)
                 .hidden());
    return doc;
}

void layoutJob(Output& out) {
    layout::write(out, dn::kModelLayout, modelLayout());
}

} // namespace

void addDressUpJobs(Registry& r) {
    r.add("dressUp/heroine", heroineJob);
    r.add("dressUp/hair", hairJob);
    for (const Family& f : families()) {
        int count = dn::category(f.category).count, half = (count + 1) / 2;
        std::string name = std::string("dressUp/") + dn::category(f.category).placeholder;
        r.add(name + "1", [&f, half](Output& out) { familyJob(out, f, 1, half); });
        r.add(name + "2", [&f, half, count](Output& out) { familyJob(out, f, half + 1, count); });
    }
    r.add("dressUp/frame", frameJob);
    r.add("dressUp/layout", layoutJob);
}

} // namespace content
