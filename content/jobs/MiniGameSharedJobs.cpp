// The pieces the three timed mini-games share: the explanation before a round (one picture page per
// game), the pause window, the yes/no popup (play again, back to the street, time is up) and the status
// bar each game's layout carries. Everything is told in pictures: a child who cannot read yet knows
// what each button does from its symbol and colour.
#include "content/art/Canvas.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/jobs/MiniGameShared.h"
#include "content/names/MiniGameNames.h"
#include "content/writers/Layout.h"

#include <cmath>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace mg = names::minigame;
// Cairo's angles are radians and, with y pointing down in these pictures, they grow clockwise: 0
// is three o'clock, kPi / 2 is six and -kPi / 2 is twelve. The ticks, rays and arcs below rely on
// this.
constexpr double kPi = 3.14159265358979323846;

// Draws the backdrop of a window. The callers pass seeds 91, 92 and 93, and the status bar's snow
// line uses 94, so no two share a number. The lambda captures by reference, which holds as long as
// paint runs it before returning.
Pic panel(Output& out, const std::string& path, int w, int h, const Rgb& top, const Rgb& bottom,
          uint64_t seed) {
    return paint(out, path, w, h, [&](cairo_t* cr) {
        dialogPanel(cr, 0, 0, w, h, top, bottom);
        // The flake count follows the area in whole numbers, rounded down: 600 x 600 gives 25, 460
        // x 520 gives 17 and 520 x 440 gives 16. A panel under 14000 square pixels would ask for
        // 0.
        snowfall(cr, w, h, w * h / 14000, seed, 4);
    });
}

// roundButton hands back a finished drawing instead of painting on a cairo_t, so it goes through
// save where the other pictures go through paint.
Pic iconButton(Output& out, const std::string& path, Icon icon, const Rgb& colour, int size) {
    return save(out, path, roundButton(icon, colour, size));
}

// A glossy round button with the two bars of "pause".
Pic pauseButton(Output& out, const std::string& path, int size) {
    return paint(out, path, size, size, [size](cairo_t* cr) {
        // The 4 pixels taken off the radius leave room for the outline and for the shadow, which
        // sits 2 lower. At size 96 the disc has radius 44 around 48, so the shadow ends at 94,
        // still inside the picture.
        const double c = size / 2.0, r = size / 2.0 - 4;
        cairo_arc(cr, c, c + 2, r, 0, 2 * kPi);
        setColour(cr, pal::ink.withAlpha(0.3));
        cairo_fill(cr);
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        fillOutline(cr, radial(c - r / 3, c - r / 3, r * 1.4, pal::sky.lighter(0.35), pal::violet),
                    line::thick);
        // The bars scale with the button. At size 96 each is about 17 wide, centred 21 either side
        // of the middle, which leaves a gap of about 25 between them.
        for (double dx : {-0.22, 0.22}) {
            roundedRect(cr, c + dx * size - size * 0.09, c - size * 0.22, size * 0.18, size * 0.44,
                        size * 0.05);
            fillOutline(cr, pal::white, line::normal);
        }
        // The shine goes on last so that it lies over the bars as well as the disc.
        gloss(cr, c - r * 0.7, c - r * 0.9, r * 1.4, r * 0.8, 0.35);
    });
}

// A round alarm clock; `hands` false draws a clock whose time ran out (both hands on twelve).
void clock(cairo_t* cr, double cx, double cy, double r, const Rgb& body, bool ranOut) {
    // The two bells come first because the body drawn next must cover their lower parts. They
    // reach 1.16 r above the centre while the body ends 1 r below it, so callers place cy below
    // the middle of their picture: r 40 at cy 60 spans about 14 to 100 of 110.
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.86, r * 0.3, 0, 2 * kPi);
        fillOutline(cr, body.darker(0.1), line::normal);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr, radial(cx - r / 3, cy - r / 3, r * 1.4, body.lighter(0.3), body), line::thick);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * kPi);
    fillOutline(cr, pal::white, line::normal);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // The dots start at three o'clock and step by 30 degrees. When i is a multiple of 3 the
        // remainder is 0 and the dot gets the double radius, which marks three, six, nine and
        // twelve.
        cairo_arc(cr, cx + std::cos(a) * r * 0.64, cy + std::sin(a) * r * 0.64, r * (i % 3 ? 0.03 : 0.06), 0,
                  2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, r * 0.1);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.07);
    cairo_move_to(cr, cx, cy);
    // The long hand above always points at twelve, so only the short one tells the two clocks
    // apart. With ranOut it lies on the long hand, 0.4 r against 0.55 r; otherwise it points right
    // and slightly down, a little past three.
    if (ranOut)
        cairo_line_to(cr, cx, cy - r * 0.4);
    else
        cairo_line_to(cr, cx + r * 0.38, cy + r * 0.1);
    cairo_stroke(cr);
    // The red hub is drawn after both hands to hide where they meet.
    cairo_arc(cr, cx, cy, r * 0.08, 0, 2 * kPi);
    setColour(cr, pal::red);
    cairo_fill(cr);
}

// A dashed arrow from (x0, y0) curving up to (x1, y1), ending in a head.
void dashedArrow(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& colour) {
    const double dash[] = {16, 12};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 - 40, (y0 + y1) / 2, x1 - 50, y1 + 40, x1, y1);
    // Round caps lengthen every dash by half the line width at each end. The 12 wide ink strokes
    // therefore close their 12 gaps exactly, while the 6 wide coloured strokes on top keep a gap
    // of 6, so the dashes read as colour on a continuous dark band.
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 12);
    // The path is kept for the second, thinner stroke, which leaves a 3 pixel ink edge on each
    // side of the colour.
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The dash pattern stays in the cairo state until it is cleared. Left on, it would break up
    // the outline of the head and of whatever the caller draws next.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, x1 + 4, y1 - 6);
    cairo_line_to(cr, x1 - 30, y1 - 6);
    cairo_line_to(cr, x1 - 4, y1 + 26);
    cairo_close_path(cr);
    fillOutline(cr, colour, line::normal);
}

// A fingertip pressing at (x, y).
void fingertip(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.4);
    roundedRect(cr, -s * 0.22, -s * 0.1, s * 0.44, s * 0.9, s * 0.22);
    fillOutline(cr, hex(0xffd9c2), line::normal);
    roundedRect(cr, -s * 0.13, -s * 0.02, s * 0.26, s * 0.26, s * 0.1);
    fillOutline(cr, pal::white.withAlpha(0.8), line::thin);
    // The turn ends here, so the three rays fan out evenly around straight up, 0.6 radians apart,
    // and do not lean with the finger.
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        const double a = -kPi / 2 + (i - 1) * 0.6;
        cairo_move_to(cr, x + std::cos(a) * s * 0.32, y + std::sin(a) * s * 0.32);
        cairo_line_to(cr, x + std::cos(a) * s * 0.5, y + std::sin(a) * s * 0.5);
    }
    setColour(cr, pal::candle);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// A simple drinking glass with liquid of `colour` up to `fill` (0..1).
void glass(cairo_t* cr, double cx, double bottom, double w, double h, const Rgb& colour, double fill) {
    auto outline = [&] {
        cairo_move_to(cr, cx - w / 2, bottom - h);
        cairo_line_to(cr, cx - w * 0.4, bottom);
        cairo_line_to(cr, cx + w * 0.4, bottom);
        cairo_line_to(cr, cx + w / 2, bottom - h);
    };
    if (fill > 0) {
        const double top = bottom - h * fill;
        // The liquid's surface has to meet the sloping sides, so its width runs between base and
        // rim in step with the fill. For w 96, h 130 and fill 0.7 the surface is 91 above the base
        // and about 90 wide, against 77 at the base.
        const double wt = w * (0.8 + 0.2 * fill);
        cairo_move_to(cr, cx - wt / 2, top);
        cairo_line_to(cr, cx - w * 0.4, bottom);
        cairo_line_to(cr, cx + w * 0.4, bottom);
        cairo_line_to(cr, cx + wt / 2, top);
        cairo_close_path(cr);
        // The pattern is a temporary that ends with this statement; cairo_set_source takes its own
        // reference, so the gradient survives until the fill.
        cairo_set_source(cr, vertical(top, bottom, colour.lighter(0.25), colour).get());
        cairo_fill(cr);
    }
    // The glass goes over the liquid as a thin white film, so the colour shows through it, and the
    // ink outline covers the liquid's edges.
    outline();
    cairo_close_path(cr);
    setColour(cr, pal::white.withAlpha(0.25));
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, line::normal);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - w * 0.32, bottom - h * 0.85);
    cairo_line_to(cr, cx - w * 0.26, bottom - h * 0.2);
    setColour(cr, pal::white.withAlpha(0.7));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// A round drop of colour with a shine.
void drop(cairo_t* cr, double cx, double cy, double r, const Rgb& colour) {
    cairo_move_to(cr, cx, cy - r * 1.5);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.8, cx + r, cy - r * 0.4, cx + r, cy);
    cairo_arc(cr, cx, cy, r, 0, kPi);
    cairo_curve_to(cr, cx - r, cy - r * 0.4, cx - r * 0.5, cy - r * 0.8, cx, cy - r * 1.5);
    fillOutline(cr, radial(cx - r / 3, cy - r / 3, r * 1.5, colour.lighter(0.35), colour), line::normal);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.2, r * 0.2, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
}

// Draws an equals sign when `equals` is true and a plus otherwise, both inside a square of side s
// centred on (cx, cy). The equals bars lie from 0.08 s to 0.3 s above and below the centre.
void plusSign(cairo_t* cr, double cx, double cy, double s, bool equals) {
    if (equals) {
        roundedRect(cr, cx - s / 2, cy - s * 0.3, s, s * 0.22, s * 0.1);
        roundedRect(cr, cx - s / 2, cy + s * 0.08, s, s * 0.22, s * 0.1);
    } else {
        roundedRect(cr, cx - s / 2, cy - s * 0.11, s, s * 0.22, s * 0.1);
        roundedRect(cr, cx - s * 0.11, cy - s / 2, s * 0.22, s, s * 0.1);
    }
    fillOutline(cr, pal::white, line::thin);
}

// ---- [explanation] ----

// Game 1: a shelf with an empty dotted place; a present waits in the strip and a finger pulls it up.
Pic placingPage(Output& out) {
    return paint(out, "games/gameUI/explain/game001.png", 480, 400, [](cairo_t* cr) {
        roundedRect(cr, 20, 20, 440, 220, 26);
        fillOutline(cr, vertical(20, 240, pal::candleLight, hex(0xf6d9a8)), line::normal);
        roundedRect(cr, 30, 196, 420, 22, 8);
        fillOutline(cr, pal::wood, line::normal);
        // The plank's top edge is at y 196. The present (110 + 86) and the dotted place (106 + 90)
        // both end there, so they stand on the shelf; moving the plank means moving them too.
        present(cr, 60, 110, 90, 86, pal::red, pal::gold);
        bow(cr, 105, 110, 26, pal::gold);
        star(cr, 380, 150, 44, pal::gold, line::normal);
        // the empty place
        const double dash[] = {10, 8};
        roundedRect(cr, 196, 106, 96, 90, 14);
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, pal::violet);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // the strip below
        roundedRect(cr, 20, 290, 440, 100, 30);
        fillOutline(cr, vertical(290, 390, pal::lilacLight, pal::lilac), line::normal);
        for (int i = 0; i < 3; ++i) {
            roundedRect(cr, 62 + i * 130, 302, 96, 76, 18);
            fillOutline(cr, pal::white.withAlpha(0.85), line::thin);
        }
        present(cr, 210, 310, 68, 60, pal::pine, pal::red);
        bow(cr, 244, 310, 18, pal::red);
        drop(cr, 110, 342, 22, pal::sky);
        heart(cr, 370, 340, 48, pal::pink, line::normal);
        // The arrow runs from the middle card's top edge to the foot of the dotted place. It is
        // drawn after both, and the finger after it, so neither is hidden.
        dashedArrow(cr, 240, 300, 246, 196, pal::candle);
        fingertip(cr, 300, 330, 90);
    });
}

// Game 2: a yellow and a blue glass poured together make a green glass.
Pic pouringPage(Output& out) {
    return paint(out, "games/gameUI/explain/game002.png", 480, 400, [](cairo_t* cr) {
        glass(cr, 80, 250, 96, 130, pal::candle, 0.7);
        plusSign(cr, 160, 200, 44, false);
        // This blue, pal::sky.darker(0.15), is used again for the drop below and in tipsPage. The
        // lesson depends on the child matching colours, so change them together.
        glass(cr, 240, 250, 96, 130, pal::sky.darker(0.15), 0.7);
        plusSign(cr, 320, 200, 44, true);
        // The mixed glass is larger than the two it comes from, and its base sits 20 lower, which
        // sets it apart as the result.
        glass(cr, 405, 270, 120, 170, pal::pine, 0.75);
        for (auto [x, c] : {std::pair{80.0, pal::candle}, std::pair{240.0, pal::sky.darker(0.15)}})
            drop(cr, x, 320, 20, c);
        drop(cr, 405, 330, 26, pal::pine);
        sparkle(cr, 450, 90, 16, pal::candle);
        sparkle(cr, 360, 70, 11, pal::white);
        fingertip(cr, 250, 330, 80);
    });
}

// The colour tips of game 2: the three mixes.
Pic tipsBackground(Output& out) {
    return paint(out, "games/gameUI/explain/tips_bg.png", 480, 400, [](cairo_t* cr) {
        roundedRect(cr, 10, 10, 460, 380, 30);
        fillOutline(cr, vertical(10, 390, pal::white, pal::ice), line::normal);
    });
}

// The rows have no backing of their own: this 440 x 360 picture is laid centred over the 480 x 400
// card from tipsBackground, one z step higher.
Pic tipsPage(Output& out) {
    return paint(out, "games/gameUI/explain/tips.png", 440, 360, [](cairo_t* cr) {
        const Rgb yellow = pal::candle, blue = pal::sky.darker(0.15), red = pal::red;
        const Rgb mixes[3][3] = {
            {yellow, blue, pal::pine}, {red, yellow, hex(0xf28c28)}, {red, blue, pal::violet}};
        for (int row = 0; row < 3; ++row) {
            const double y = 70 + row * 110;
            drop(cr, 60, y, 30, mixes[row][0]);
            // The signs sit 6 above the row's y because a drop is taller above its centre than
            // below. With radius 30 it spans y - 45 to y + 30, so its visual middle is about y -
            // 7.
            plusSign(cr, 140, y - 6, 40, false);
            drop(cr, 220, y, 30, mixes[row][1]);
            plusSign(cr, 300, y - 6, 40, true);
            drop(cr, 380, y, 36, mixes[row][2]);
        }
    });
}

// Game 3: a shopping list with ticks, and the goods beside it.
Pic listPage(Output& out) {
    return paint(out, "games/gameUI/explain/game003.png", 480, 400, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 150, 200);
        // The origin is moved to the middle of the paper first, so the tilt of about 3 degrees
        // turns the sheet in place. The rows below are given relative to that middle.
        cairo_rotate(cr, -0.06);
        roundedRect(cr, -120, -170, 240, 340, 16);
        fillOutline(cr, vertical(-170, 170, pal::white, pal::candleLight), line::normal);
        for (int i = 0; i < 5; ++i) {
            // The rows fall at -120, -58, 4, 66 and 128. The last box ends at 150, inside the
            // sheet's lower edge at 170; a sixth row would not fit.
            const double y = -120 + i * 62;
            roundedRect(cr, -96, y - 18, 40, 40, 10);
            fillOutline(cr, pal::ice, line::thin);
            roundedRect(cr, -40, y - 6, 140, 14, 7);
            setColour(cr, pal::grey.withAlpha(0.6));
            cairo_fill(cr);
            if (i < 2) { // ticked
                cairo_move_to(cr, -92, y);
                cairo_line_to(cr, -78, y + 14);
                cairo_line_to(cr, -52, y - 22);
                setColour(cr, pal::pine);
                cairo_set_line_width(cr, 8);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
                cairo_move_to(cr, -44, y + 1);
                cairo_line_to(cr, 104, y + 1);
                setColour(cr, pal::red);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
        }
        // Restoring drops the tilt and the moved origin, so the goods stand upright and use
        // picture coordinates again.
        cairo_restore(cr);
        present(cr, 310, 60, 90, 80, pal::red, pal::gold);
        bow(cr, 355, 60, 24, pal::gold);
        star(cr, 420, 220, 40, pal::gold, line::normal);
        heart(cr, 330, 300, 70, pal::pink, line::normal);
        fingertip(cr, 370, 250, 90);
    });
}

// Builds one layout for all three games. Their pages share one spot and start hidden, so whoever
// opens the window has to show the ones it needs by name. Layout y counts up from the bottom,
// unlike y in the pictures.
void explanation(Output& out) {
    Pic bg = panel(out, "games/gameUI/explain/bg.png", 600, 600, pal::ice, pal::lilacLight, 91);
    Pic ok = iconButton(out, "games/gameUI/explain/ok.png", Icon::Next, pal::pine, 120);
    Pic clockPic = paint(out, "games/gameUI/explain/clock.png", 110, 110,
                         [](cairo_t* cr) { clock(cr, 55, 60, 40, pal::red, false); });
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    // The clock's corner overlaps the page area, which spans x 60 to 540 and y 140 to 540, so it
    // needs a higher z than the pages at 2.
    root.add(Widget::image("clock", clockPic).at(70, bg.h - 66).z(3));
    root.add(Widget::image(mg::explain::kGame001, placingPage(out)).at(bg.w / 2, 340).z(2).hidden());
    root.add(Widget::image(mg::explain::kGame002, pouringPage(out)).at(bg.w / 2, 340).z(2).hidden());
    root.add(Widget::image(mg::explain::kTipsBg, tipsBackground(out)).at(bg.w / 2, 340).z(2).hidden());
    root.add(Widget::image(mg::explain::kTips, tipsPage(out)).at(bg.w / 2, 340).z(3).hidden());
    root.add(Widget::image(mg::explain::kGame003, listPage(out)).at(bg.w / 2, 340).z(2).hidden());
    // At 120 high and centred on 78 the button ends at y 138, just under the pages, which begin at
    // 340 - 200 = 140.
    root.add(Widget::button(mg::explain::kOk, ok).at(bg.w / 2, 78).z(5));
    layout::Animation& a = doc.animation("okPulse", true, 0.1);
    // The keys repeat the button's own position, (300, 78). Moving the button means changing both
    // that placement and these keys, or the animation would pull it back.
    a.tracks.push_back(
        {mg::explain::kOk,
         903,
         {{0, bg.w / 2, 78}, {5, bg.w / 2, 78, 0, 1.1, 1.1, 255, 3}, {10, bg.w / 2, 78, 0, 1, 1, 255, 3}}});
    layout::write(out, mg::explain::kLayout, doc);
}

// ---- [pause] ----
void pauseWindow(Output& out) {
    Pic bg = panel(out, "games/gameUI/pause/bg.png", 460, 520, pal::ice, pal::sky.lighter(0.4), 92);
    Pic title = paint(out, "games/gameUI/pause/title.png", 200, 150, [](cairo_t* cr) {
        snowflake(cr, 100, 76, 64, pal::sky.darker(0.2), 7);
        for (double dx : {-18.0, 18.0}) {
            roundedRect(cr, 100 + dx - 9, 52, 18, 48, 6);
            fillOutline(cr, pal::white, line::normal);
        }
        sparkle(cr, 30, 30, 12, pal::candle);
        sparkle(cr, 174, 120, 10, pal::candle);
    });
    // Carrying on gets the largest button, 150 against 110 and 76, and the centre of the window,
    // so it stands out without any words.
    Pic cont = iconButton(out, "games/gameUI/pause/continue.png", Icon::Next, pal::pine, 150);
    Pic restart = iconButton(out, "games/gameUI/pause/restart.png", Icon::Reset, pal::gold.darker(0.05), 110);
    Pic street =
        iconButton(out, "games/gameUI/pause/street.png", Icon::Street, buttonColour(Icon::Street), 110);
    Pic close = iconButton(out, "games/gameUI/pause/close.png", Icon::Close, pal::red, 76);
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    root.add(Widget::image("title", title).at(bg.w / 2, bg.h - 90).z(2));
    root.add(Widget::button(mg::pause::kContinue, cont).at(bg.w / 2, 270).z(5));
    root.add(Widget::button(mg::pause::kRestart, restart).at(130, 100).z(5));
    root.add(Widget::button(mg::pause::kStreet, street).at(bg.w - 130, 100).z(5));
    // With its 76 pixel picture centred 40 in from the top right corner, the button stays 2 inside
    // the panel's edges.
    root.add(Widget::button(mg::pause::kClose, close).at(bg.w - 40, bg.h - 40).z(6));
    layout::write(out, mg::pause::kLayout, doc);
}

// ---- [popup] ----
void popup(Output& out) {
    Pic bg = panel(out, "games/gameUI/popup/bg.png", 520, 440, pal::ice, pal::lilacLight, 93);
    Pic yes = iconButton(out, "games/gameUI/popup/yes.png", Icon::Done, pal::pine, 116);
    Pic no = iconButton(out, "games/gameUI/popup/no.png", Icon::Close, pal::red, 116);
    Pic again = iconButton(out, "games/gameUI/popup/again.png", Icon::Reset, pal::pine, 116);
    Pic back = iconButton(out, "games/gameUI/popup/back.png", Icon::Street, buttonColour(Icon::Street), 116);
    // The question of each group: what "yes" does, with a question mark.
    auto question = [&](const std::string& path, Icon icon, const Rgb& colour) {
        return paint(out, path, 300, 200, [icon, colour](cairo_t* cr) {
            cairo_arc(cr, 130, 104, 86, 0, 2 * kPi);
            fillOutline(cr, colour.lighter(0.55), line::normal);
            drawIcon(cr, icon, 130, 104, 130);
            // Clears whatever path or current point drawIcon may have left; otherwise cairo_arc
            // would join it to the question mark with a straight line.
            cairo_new_path(cr);
            // The hook starts at its left, passes over the top and stops 54 degrees below the
            // right-hand side, near (263, 88). The next line carries it down to the stem's end at
            // (250, 108).
            cairo_arc(cr, 250, 70, 22, kPi, kPi * 2.3);
            cairo_line_to(cr, 250, 108);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 18);
            // The same path is stroked twice, 18 wide in ink and 10 wide in colour, which leaves a
            // 4 pixel dark rim.
            cairo_stroke_preserve(cr);
            setColour(cr, pal::candle);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            cairo_arc(cr, 250, 134, 10, 0, 2 * kPi);
            fillOutline(cr, pal::candle, 3.5);
        });
    };
    Pic restartQ = question("games/gameUI/popup/restart.png", Icon::Reset, pal::gold);
    Pic streetQ = question("games/gameUI/popup/street.png", Icon::Street, pal::sky);
    Pic timeUp = paint(out, "games/gameUI/popup/fail.png", 300, 210, [](cairo_t* cr) {
        clock(cr, 150, 114, 78, pal::red, true);
        for (int i = 0; i < 6; ++i) {
            const double a = -kPi / 2 + (i - 2.5) * 0.45;
            cairo_move_to(cr, 150 + std::cos(a) * 104, 114 + std::sin(a) * 104);
            cairo_line_to(cr, 150 + std::cos(a) * 128, 114 + std::sin(a) * 128);
        }
        setColour(cr, pal::candle);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        snowflake(cr, 30, 170, 18, pal::sky, 4);
        snowflake(cr, 272, 40, 14, pal::sky, 3);
    });

    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    struct Group {
        // One row of the table that the loop below turns into a hidden group. The pictures are
        // held by reference, so the rows must not outlive the local Pics they point to. A yesTag
        // of 0 means the button gets no tag.
        const char* name;
        const Pic& picture;
        const char* yesName;
        const Pic& yesPic;
        int yesTag;
        const char* noName;
        const Pic& noPic;
    };
    const Group groups[] = {
        {mg::popup::kRestart, restartQ, mg::popup::kRestartYes, yes, mg::popup::kRestartYesTag,
         mg::popup::kRestartNo, no},
        {mg::popup::kStreet, streetQ, mg::popup::kStreetYes, yes, 0, mg::popup::kStreetNo, no},
        {mg::popup::kFail, timeUp, mg::popup::kFailAgain, again, mg::popup::kFailAgainTag,
         mg::popup::kFailBack, back},
    };
    for (const Group& g : groups) {
        // Each group is a panel of the full window size pinned to the lower left corner, so its
        // children use the same coordinates as the root. The groups overlap completely and start
        // hidden; only one is meant to show at a time.
        Widget& group = root.add(Widget::panel(g.name, bg.w, bg.h).anchor(0, 0).at(0, 0).z(2).hidden());
        group.add(Widget::image(std::string(g.name) + "_picture", g.picture).at(bg.w / 2, 290).z(1));
        // The button is built apart from the tree because its tag is optional. It is complete
        // before it is moved in, and must not be used after that.
        Widget yesButton = Widget::button(g.yesName, g.yesPic);
        yesButton.at(150, 92).z(5);
        if (g.yesTag) yesButton.tag(g.yesTag);
        group.add(std::move(yesButton));
        group.add(Widget::button(g.noName, g.noPic).at(bg.w - 150, 92).z(5));
    }
    layout::write(out, mg::popup::kLayout, doc);
}

// ---- [status bar] ----
struct StatusPics {
    Pic bar, clock, score, pause;
};

StatusPics statusPictures(Output& out) {
    StatusPics p;
    p.bar = paint(out, "games/gameUI/statusBar/bar.png", static_cast<int>(minigame::kStatusBarWidth),
                  static_cast<int>(minigame::kStatusBarHeight), [](cairo_t* cr) {
                      const double w = minigame::kStatusBarWidth, h = minigame::kStatusBarHeight;
                      // The shadow has the body's shape, 6 pixels lower: it spans y 10 to 114 and
                      // the body 4 to 108. That keeps both within the height of 120.
                      roundedRect(cr, 6, 10, w - 12, h - 16, 40);
                      setColour(cr, pal::ink.withAlpha(0.3));
                      cairo_fill(cr);
                      roundedRect(cr, 6, 4, w - 12, h - 16, 40);
                      fillOutline(cr, vertical(4, h - 12, pal::lilacLight, pal::violet), line::thick);
                      snowCapLine(cr, 40, w - 40, 8, 14, 94);
                      // the clock's window and the score's window
                      roundedRect(cr, 96, 22, 120, 72, 24);
                      fillOutline(cr, pal::nightDeep.withAlpha(0.55), line::thin);
                  });
    p.clock = paint(out, "games/gameUI/statusBar/clock.png", 96, 100,
                    [](cairo_t* cr) { clock(cr, 48, 54, 34, pal::red, false); });
    p.score = paint(out, "games/gameUI/statusBar/scoreFrame.png", 100, 100, [](cairo_t* cr) {
        starPath(cr, 50, 54, 48, 24, 5);
        fillOutline(cr, radial(40, 40, 60, pal::goldLight, pal::gold), line::thick);
        // The dark disc gives the score digit a quiet background in the middle of the star. It is
        // part of the picture, so the digit has to be placed over it.
        cairo_arc(cr, 50, 56, 24, 0, 2 * kPi);
        setColour(cr, pal::nightDeep.withAlpha(0.45));
        cairo_fill(cr);
    });
    p.pause = pauseButton(out, "games/gameUI/statusBar/pause.png", 96);
    return p;
}

// Adapts statusPictures to the shape of a job. The returned Pics are dropped because the job is
// run for the files it writes.
void statusBarPictures(Output& out) {
    statusPictures(out);
}

} // namespace

namespace minigame {

// Callers give the bar's centre, but the panel is anchored at its lower left corner, so half the
// size is subtracted: a centre of (400, 300) puts the corner at (30, 240). The returned widget
// lives in the parent's tree, so the reference is good only while that tree stands.
layout::Widget& addStatusBar(Output& out, layout::Widget& parent, double x, double y) {
    // The pictures are written by their own job; the layouts only name them.
    (void)out;
    // These paths and sizes repeat what statusPictures writes. Nothing compares the two, so a
    // picture resized there must be changed here as well.
    const Pic bar{"games/gameUI/statusBar/bar.png", kStatusBarWidth, kStatusBarHeight};
    const Pic clockPic{"games/gameUI/statusBar/clock.png", 96, 100};
    const Pic score{"games/gameUI/statusBar/scoreFrame.png", 100, 100};
    const Pic pause{"games/gameUI/statusBar/pause.png", 96, 96};
    // Panels are placed by their lower left corner.
    Widget& root = parent.add(Widget::panel(mg::status::kBar, kStatusBarWidth, kStatusBarHeight)
                                  .anchor(0, 0)
                                  .at(x - kStatusBarWidth / 2, y - kStatusBarHeight / 2)
                                  .z(30));
    root.add(Widget::image("statusBg", bar).at(kStatusBarWidth / 2, kStatusBarHeight / 2));
    root.add(Widget::image("clock", clockPic).at(56, 62).z(1));
    // The digits are 44 wide and their centres are 44 apart, so they touch without overlapping.
    // Their shared middle is (156, 62), the centre of the dark window: it spans x 96 to 216 and,
    // counted from the top, y 22 to 94, so its middle is 120 - 58 = 62 from the bottom.
    root.add(Widget::image(mg::status::kTens, {mg::status::digit(3), 44, 60}).at(134, 62).z(2));
    root.add(Widget::image(mg::status::kUnits, {mg::status::digit(0), 44, 60}).at(178, 62).z(2));
    root.add(Widget::image(mg::status::kScoreFrame, score).at(kStatusBarWidth / 2, 64).z(1));
    root.add(Widget::button(mg::status::kPause, pause).at(kStatusBarWidth - 64, 62).z(3));
    return root;
}

} // namespace minigame

// A layout that uses addStatusBar also needs the pictures from "minigames/statusBar". It only
// names the files and never opens them, so the code here does not require that job to run first.
void addMiniGameSharedJobs(Registry& r) {
    r.add("minigames/explain", explanation);
    r.add("minigames/pause", pauseWindow);
    r.add("minigames/popup", popup);
    r.add("minigames/statusBar", statusBarPictures);
}

} // namespace content
