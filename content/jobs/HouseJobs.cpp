// The house decorating scene: its garden backdrop, the eight part families (roof, wall, door, windows,
// fence, decorations, lights, outdoors) with their thumbnails and bar buttons, the lights' flicker
// overlays, "Json/house.json", and the frame both decorating scenes share (bottom bar, toggle tab, side
// panel).
// Sections: [geometry] [shared bits] [parts] [family jobs] [frame] [layout]
#include "content/art/Canvas.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Scenery.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/DecorNames.h"
#include "content/writers/Layout.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace hn = names::house;
constexpr double kPi = 3.14159265358979323846;

// ---- [geometry] ----
// The wall picture; every part is placed in its space (origin at its lower left corner, y up).
constexpr int kWallW = 400, kWallH = 280;

struct Slot {
    int w, h;    // picture size
    double x, y; // centre in the wall's space
    int z;
};
// Indexed by category, then part (0 = "_001", 1 = "_002").
const Slot kSlots[8][2] = {
    {{500, 220, 200, 360, 2}, {90, 170, 300, 460, 1}}, // roof, chimney
    {{kWallW, kWallH, 0, 0, 0}, {0, 0, 0, 0, 0}},      // wall (the container itself)
    {{110, 170, 200, 85, 3}, {150, 56, 200, 190, 4}},  // door, awning
    {{100, 110, 85, 160, 3}, {100, 110, 315, 160, 3}}, // windows left, right
    {{170, 90, -40, 35, 6}, {170, 90, 440, 35, 6}},    // fence left, right
    {{84, 84, 200, 112, 5}, {420, 70, 200, 228, 5}},   // door ornament, garland under the eaves
    {{500, 70, 200, 250, 7}, {500, 220, 200, 360, 7}}, // eave lights, roof-slope lights
    {{150, 190, -30, 60, 8}, {0, 0, 0, 0, 0}},         // the yard
};

struct Size2 {
    double w, h;
};

// Palette of each item: main, dark, accent.
struct Style {
    Rgb main, dark, accent;
};

// ---- [parts] ----
const Style kRoofStyles[6] = {
    {pal::red, pal::redDark, pal::gold},
    {pal::sky.darker(0.1), pal::night, pal::ice},
    {pal::wood, pal::wood.darker(0.3), pal::white},
    {pal::pine, pal::pineDark, pal::red},
    {pal::lilac, pal::violet, pal::candle},
    {pal::goldLight, pal::goldDark, pal::redDark},
};

void drawRoof(cairo_t* cr, int n) {
    const Style& st = kRoofStyles[(n - 1) % 6];
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 194);
        cairo_line_to(cr, 236, 22);
        cairo_curve_to(cr, 244, 15, 256, 15, 264, 22);
        cairo_line_to(cr, 484, 194);
        cairo_close_path(cr);
    };
    body();
    fillOutline(cr, vertical(20, 200, st.main.lighter(0.2), st.main.darker(0.05)), line::thick);
    // tiles: rows of scallops clipped to the roof
    cairo_save(cr);
    body();
    cairo_clip(cr);
    setColour(cr, st.dark.withAlpha(0.55));
    cairo_set_line_width(cr, 2.5);
    for (int row = 0; row < 8; ++row) {
        double y = 50 + row * 22;
        double off = (row % 2) * 18;
        for (double x = -20 + off; x < 520; x += 36) {
            cairo_new_path(cr);
            if (n == 3) {
                // gingerbread: icing dots in rows
                cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
                setColour(cr, pal::white.withAlpha(0.9));
                cairo_fill(cr);
                setColour(cr, st.dark.withAlpha(0.55));
            } else if (n == 6) {
                cairo_move_to(cr, x, y - 14);
                cairo_line_to(cr, x, y + 4);
                cairo_stroke(cr);
            } else {
                cairo_arc(cr, x, y, 18, 0.15 * kPi, 0.85 * kPi);
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
    // snow on both slopes
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 176);
    cairo_line_to(cr, 236, 22);
    cairo_curve_to(cr, 244, 14, 256, 14, 264, 22);
    cairo_line_to(cr, 460, 176);
    cairo_curve_to(cr, 450, 184, 440, 170, 430, 164);
    cairo_line_to(cr, 262, 48);
    cairo_curve_to(cr, 256, 58, 244, 58, 238, 48);
    cairo_line_to(cr, 70, 164);
    cairo_curve_to(cr, 60, 172, 50, 186, 40, 176);
    cairo_close_path(cr);
    fillOutline(cr, vertical(14, 180, pal::white, pal::ice), line::thin);
    // the eave trim
    roundedRect(cr, 4, 188, 492, 26, 13);
    fillOutline(cr, vertical(188, 214, st.accent.lighter(0.3), st.accent.darker(0.1)), line::normal);
    for (double x = 24; x < 490; x += 28) {
        cairo_new_path(cr);
        cairo_arc(cr, x, 201, 3.2, 0, 2 * kPi);
        setColour(cr, (n == 2 || n == 3) ? st.dark.withAlpha(0.6) : pal::white.withAlpha(0.85));
        cairo_fill(cr);
    }
    snowCapLine(cr, 8, 492, 190, 8, 100 + n);
}

void drawChimney(cairo_t* cr, int n) {
    const Style& st = kRoofStyles[(n - 1) % 6];
    Rgb body = n == 2   ? pal::grey
               : n == 5 ? pal::lilacLight.darker(0.1)
               : n == 3 ? pal::wood
                        : pal::redDark.lighter(0.15);
    // smoke puffs
    for (auto [x, y, r] : {std::tuple{52.0, 30.0, 12.0}, {38.0, 14.0, 9.0}, {60.0, 8.0, 6.0}}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColour(cr, pal::white.withAlpha(0.7));
        cairo_fill(cr);
    }
    roundedRect(cr, 16, 58, 58, 110, 6);
    fillOutline(cr, vertical(58, 168, body.lighter(0.2), body.darker(0.1)), line::normal);
    setColour(cr, body.darker(0.3).withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    for (int row = 0; row < 5; ++row) {
        double y = 76 + row * 18;
        cairo_move_to(cr, 18, y);
        cairo_line_to(cr, 72, y);
        for (double x = 28 + (row % 2) * 12; x < 72; x += 24) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 18);
        }
    }
    cairo_stroke(cr);
    roundedRect(cr, 8, 46, 74, 20, 8);
    fillOutline(cr, st.accent.mix(body, 0.5), line::normal);
    snowCapLine(cr, 8, 82, 48, 7, 200 + n);
}

void drawWall(cairo_t* cr, int n) {
    double x = 4, y = 4, w = kWallW - 8, h = kWallH - 8;
    auto body = [&] { roundedRect(cr, x, y, w, h, 14); };
    Pattern fill = [&]() -> Pattern {
        switch (n) {
        case 2:
            return vertical(0, kWallH, hex(0xd8584f), hex(0xb2413f));
        case 3:
            return snowflakeFabric(pal::lilacLight, pal::white.withAlpha(0.55), 56);
        case 4:
            return vertical(0, kWallH, hex(0xc98452), hex(0xa8693d));
        case 5:
            return vertical(0, kWallH, hex(0xb9dcf5), hex(0x8ec5f0));
        case 6:
            return dotsFabric(hex(0xa9e2c4), pal::white.withAlpha(0.7), 34);
        default:
            return vertical(0, kWallH, hex(0xc07a45), hex(0x93592f));
        }
    }();
    body();
    fillOutline(cr, fill, line::thick);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    setColour(cr, pal::ink.withAlpha(0.22));
    cairo_set_line_width(cr, 2.5);
    if (n == 1) {
        for (double ly = 28; ly < kWallH; ly += 30) {
            roundedRect(cr, -10, ly - 13, kWallW + 20, 26, 13);
            cairo_stroke(cr);
        }
        for (double ly = 28; ly < kWallH; ly += 30)
            for (double lx : {12.0, double(kWallW) - 12}) {
                cairo_new_path(cr);
                cairo_arc(cr, lx, ly, 10, 0, 2 * kPi);
                fillOutline(cr, hex(0xe0a36e), 2);
            }
    } else if (n == 2) {
        setColour(cr, pal::white.withAlpha(0.45));
        for (int row = 0; row * 24 < kWallH; ++row) {
            double ly = 8 + row * 24;
            cairo_move_to(cr, 0, ly);
            cairo_line_to(cr, kWallW, ly);
            for (double lx = (row % 2) * 28; lx < kWallW; lx += 56) {
                cairo_move_to(cr, lx, ly);
                cairo_line_to(cr, lx, ly + 24);
            }
        }
        cairo_stroke(cr);
    } else if (n == 4) {
        // icing zigzag and gumdrops
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (double ly : {40.0, double(kWallH) - 30}) {
            cairo_new_path(cr);
            for (double lx = 0; lx <= kWallW; lx += 20)
                cairo_line_to(cr, lx, ly + ((int(lx / 20) % 2) ? 10 : -10));
            cairo_stroke(cr);
        }
        const Rgb drops[] = {pal::red, pal::pineLight, pal::candle, pal::pink};
        int i = 0;
        for (double lx = 30; lx < kWallW; lx += 58) {
            cairo_new_path(cr);
            ellipse(cr, lx, 72, 9, 7);
            fillOutline(cr, drops[i++ % 4], 2);
        }
    } else if (n == 5) {
        for (double lx = 30; lx < kWallW; lx += 32) {
            cairo_move_to(cr, lx, 0);
            cairo_line_to(cr, lx, kWallH);
        }
        cairo_stroke(cr);
    }
    // shade under the eaves and a warm glow low on the wall
    Pattern shade = vertical(0, 60, pal::ink.withAlpha(0.3), pal::ink.withAlpha(0));
    cairo_rectangle(cr, 0, 0, kWallW, 60);
    cairo_set_source(cr, shade.get());
    cairo_fill(cr);
    cairo_restore(cr);
    // snow drift at the foot
    cairo_new_path(cr);
    cairo_move_to(cr, 2, kWallH - 2);
    for (double lx = 2; lx < kWallW; lx += 50)
        cairo_curve_to(cr, lx + 12, kWallH - 22, lx + 38, kWallH - 22, lx + 50, kWallH - 4);
    cairo_line_to(cr, kWallW - 2, kWallH);
    cairo_line_to(cr, 2, kWallH);
    cairo_close_path(cr);
    fillOutline(cr, vertical(kWallH - 22, kWallH, pal::white, pal::snow), line::thin);
}

const Style kDoorStyles[6] = {
    {pal::red, pal::redDark, pal::gold},
    {pal::pine, pal::pineDark, pal::gold},
    {pal::night.lighter(0.2), pal::night, pal::candle},
    {pal::wood, pal::wood.darker(0.3), pal::goldLight},
    {pal::violet, pal::violet.darker(0.25), pal::candleLight},
    {pal::white, pal::red, pal::gold},
};

void drawDoor(cairo_t* cr, int n) {
    const Style& st = kDoorStyles[(n - 1) % 6];
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 168);
        cairo_line_to(cr, 8, 56);
        cairo_arc(cr, 55, 56, 47, kPi, 2 * kPi);
        cairo_line_to(cr, 102, 168);
        cairo_close_path(cr);
    };
    body();
    if (n == 6)
        fillOutline(cr, stripesFabric(pal::white, pal::red, 26), line::thick);
    else
        fillOutline(cr, vertical(10, 168, st.main.lighter(0.2), st.main.darker(0.08)), line::thick);
    // panels
    for (auto [px, py] : {std::pair{20.0, 98.0}, {60.0, 98.0}}) {
        roundedRect(cr, px, py, 30, 56, 8);
        fillOutline(cr, st.dark.withAlpha(0.35), line::thin, st.dark);
    }
    // the little window at the top: candle light
    cairo_new_path(cr);
    cairo_arc(cr, 55, 52, 24, 0, 2 * kPi);
    fillOutline(cr, radial(55, 52, 26, pal::candleLight, pal::candle), line::normal);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 31, 52);
    cairo_line_to(cr, 79, 52);
    cairo_move_to(cr, 55, 28);
    cairo_line_to(cr, 55, 76);
    cairo_stroke(cr);
    if (n == 3) star(cr, 55, 52, 12, pal::gold, line::thin);
    if (n == 5) heart(cr, 55, 54, 20, pal::pink, line::thin);
    // knob
    cairo_new_path(cr);
    cairo_arc(cr, 86, 110, 6, 0, 2 * kPi);
    fillOutline(cr, radial(84, 108, 8, pal::goldLight, pal::goldDark), line::thin);
    body();
    gloss(cr, 8, 8, 94, 160, 0.25);
}

void drawAwning(cairo_t* cr, int n) {
    const Style& st = kDoorStyles[(n - 1) % 6];
    Rgb a = n == 6 ? pal::red : st.main, b = n == 6 ? pal::white : st.main.lighter(0.55);
    // scallops hanging from the bar
    for (int i = 0; i < 6; ++i) {
        double x = 18 + i * 22.8;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 11.4, 22);
        cairo_line_to(cr, x - 11.4, 34);
        cairo_arc_negative(cr, x, 34, 11.4, kPi, 0);
        cairo_line_to(cr, x + 11.4, 22);
        cairo_close_path(cr);
        fillOutline(cr, (i % 2) ? b : a, line::thin);
    }
    roundedRect(cr, 4, 8, 142, 20, 10);
    fillOutline(cr, vertical(8, 28, st.accent.lighter(0.3), st.accent.darker(0.1)), line::normal);
    snowCapLine(cr, 6, 144, 10, 6, 300 + n);
    if (n == 4) berries(cr, 75, 20, 4);
    if (n == 5) star(cr, 75, 18, 9, pal::candle, line::thin);
}

const Rgb kCurtains[6] = {pal::red, pal::pine, pal::gold, pal::pineLight, pal::lilac, pal::pink};

void drawWindow(cairo_t* cr, int n, bool right) {
    cairo_save(cr);
    if (right) {
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
    }
    const Rgb& curtain = kCurtains[(n - 1) % 6];
    auto frame = [&] {
        cairo_new_path(cr);
        if (n == 3)
            cairo_arc(cr, 50, 52, 42, 0, 2 * kPi);
        else if (n == 2 || n == 5) {
            cairo_move_to(cr, 12, 96);
            cairo_line_to(cr, 12, 50);
            cairo_arc(cr, 50, 50, 38, kPi, 2 * kPi);
            cairo_line_to(cr, 88, 96);
            cairo_close_path(cr);
        } else
            roundedRect(cr, 12, 10, 76, 86, 10);
    };
    if (n == 4) {
        // shutters behind the frame
        for (double sx : {0.0, 78.0}) {
            roundedRect(cr, sx, 8, 22, 90, 5);
            fillOutline(cr, vertical(8, 98, pal::pineLight, pal::pine), line::thin);
            setColour(cr, pal::pineDark);
            cairo_set_line_width(cr, 1.5);
            for (double ly = 20; ly < 92; ly += 12) {
                cairo_move_to(cr, sx + 4, ly);
                cairo_line_to(cr, sx + 18, ly);
            }
            cairo_stroke(cr);
        }
    }
    frame();
    fillOutline(cr, radial(50, 60, 56, pal::candleLight, pal::candle.darker(0.05)), line::thick);
    // curtains tied back
    cairo_save(cr);
    frame();
    cairo_clip(cr);
    for (double side : {-1.0, 1.0}) {
        double ex = side < 0 ? 10 : 90;
        cairo_new_path(cr);
        cairo_move_to(cr, ex, 0);
        cairo_line_to(cr, 50 + side * 16, 0);
        cairo_curve_to(cr, 50 + side * 20, 40, 50 + side * 30, 56, ex, 72);
        cairo_line_to(cr, ex, 0);
        cairo_close_path(cr);
        fillOutline(cr, vertical(0, 72, curtain.lighter(0.25), curtain), line::thin);
    }
    // the candle glow and a window cross
    setColour(cr, pal::ink.withAlpha(0.8));
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, 50, 0);
    cairo_line_to(cr, 50, 100);
    cairo_move_to(cr, 0, 58);
    cairo_line_to(cr, 100, 58);
    cairo_stroke(cr);
    cairo_restore(cr);
    frame();
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, line::thick);
    cairo_stroke(cr);
    if (n == 3) star(cr, 50, 52, 13, pal::gold, line::thin);
    if (n == 5) snowflake(cr, 34, 40, 9, pal::white, 2.4);
    // sill with snow
    roundedRect(cr, 4, 92, 92, 14, 7);
    fillOutline(cr, vertical(92, 106, pal::white, pal::snow), line::normal);
    if (n == 2) {
        // a candle on the sill
        roundedRect(cr, 44, 70, 12, 24, 3);
        fillOutline(cr, pal::white, line::thin);
        cairo_new_path(cr);
        ellipse(cr, 50, 64, 4, 7);
        fillOutline(cr, radial(50, 64, 8, pal::white, pal::candle), 1.2);
    }
    if (n == 6) {
        cairo_new_path(cr);
        cairo_arc(cr, 50, 58, 14, 0, 2 * kPi);
        setColour(cr, pal::pine);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        berries(cr, 50, 70, 3);
    }
    cairo_restore(cr);
}

void drawFence(cairo_t* cr, int n, bool right) {
    cairo_save(cr);
    if (right) {
        cairo_translate(cr, 170, 0);
        cairo_scale(cr, -1, 1);
    }
    Rng rng(400 + n);
    switch (n) {
    case 2: // wooden rail
        for (double y : {38.0, 62.0}) {
            roundedRect(cr, 4, y, 162, 12, 6);
            fillOutline(cr, vertical(y, y + 12, pal::wood.lighter(0.2), pal::wood), line::normal);
        }
        for (double x : {14.0, 84.0, 154.0}) {
            roundedRect(cr, x - 9, 20, 18, 66, 6);
            fillOutline(cr, vertical(20, 86, pal::wood.lighter(0.15), pal::wood.darker(0.15)), line::normal);
            snowCapLine(cr, x - 10, x + 10, 22, 5, uint64_t(x) + n);
        }
        break;
    case 3: // candy canes
        for (int i = 0; i < 6; ++i) {
            double x = 14 + i * 28;
            cairo_new_path(cr);
            cairo_move_to(cr, x + 10, 86);
            cairo_line_to(cr, x + 10, 34);
            cairo_arc_negative(cr, x, 34, 10, 0, kPi);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            candyStripeStroke(cr, 13, 8, 6);
        }
        break;
    case 4: // snowy hedge with berries
        for (int i = 0; i < 4; ++i)
            pineBlob(cr, 26 + i * 40, 56 + (i % 2) * 6, 30, 410 + i);
        for (int i = 0; i < 5; ++i)
            berries(cr, 20 + i * 34, 50 + (i % 2) * 14, 3.5);
        snowCapLine(cr, 6, 164, 34, 7, 420);
        break;
    case 5: // snow-block wall
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 4; ++i) {
                double x = 6 + i * 40 + (row ? 20 : 0), y = 40 + row * 24;
                if (x + 38 > 168) continue;
                roundedRect(cr, x, y, 38, 22, 9);
                fillOutline(cr, vertical(y, y + 22, pal::ice, pal::snow.darker(0.05)), line::normal);
            }
        snowCapLine(cr, 6, 162, 42, 6, 430);
        break;
    case 6: // gingerbread with gumdrops
        roundedRect(cr, 4, 52, 162, 14, 7);
        fillOutline(cr, pal::wood, line::normal);
        for (int i = 0; i < 5; ++i) {
            double x = 18 + i * 34;
            roundedRect(cr, x - 11, 26, 22, 60, 10);
            fillOutline(cr, vertical(26, 86, hex(0xd39664), pal::wood), line::normal);
            setColour(cr, pal::white);
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, x - 6, 40);
            cairo_curve_to(cr, x - 2, 34, x + 2, 46, x + 6, 40);
            cairo_stroke(cr);
            const Rgb drops[] = {pal::red, pal::pineLight, pal::candle, pal::pink, pal::sky};
            cairo_new_path(cr);
            ellipse(cr, x, 22, 8, 6);
            fillOutline(cr, drops[i], 2);
        }
        break;
    default: // white picket
        for (double y : {42.0, 66.0}) {
            roundedRect(cr, 4, y, 162, 10, 5);
            fillOutline(cr, pal::ice, line::normal);
        }
        for (int i = 0; i < 6; ++i) {
            double x = 16 + i * 28;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 9, 86);
            cairo_line_to(cr, x - 9, 28);
            cairo_arc(cr, x, 28, 9, kPi, 2 * kPi);
            cairo_line_to(cr, x + 9, 86);
            cairo_close_path(cr);
            fillOutline(cr, vertical(18, 86, pal::white, pal::snow), line::normal);
        }
        break;
    }
    // snow at the foot
    cairo_new_path(cr);
    ellipse(cr, 85, 84, 84, 7);
    fillOutline(cr, pal::white, line::thin);
    (void)rng;
    cairo_restore(cr);
}

void drawDoorOrnament(cairo_t* cr, int n) {
    double c = 42;
    switch (n) {
    case 2: // golden bells
        for (double side : {-1.0, 1.0}) {
            double x = c + side * 13, y = 50;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 15, y + 12);
            cairo_curve_to(cr, x - 14, y - 4, x - 12, y - 20, x, y - 20);
            cairo_curve_to(cr, x + 12, y - 20, x + 14, y - 4, x + 15, y + 12);
            cairo_close_path(cr);
            fillOutline(cr, radial(x - 5, y - 10, 26, pal::goldLight, pal::goldDark), line::normal);
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 14, 5, 0, 2 * kPi);
            fillOutline(cr, pal::goldDark, line::thin);
        }
        bow(cr, c, 24, 16, pal::red);
        break;
    case 3: // two candy canes as a heart
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, c, 74);
            cairo_curve_to(cr, c + side * 30, 50, c + side * 34, 20, c + side * 16, 18);
            cairo_curve_to(cr, c + side * 6, 18, c, 26, c, 34);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            candyStripeStroke(cr, 12, 7, 5);
        }
        bow(cr, c, 70, 12, pal::pine);
        break;
    case 4: // a big snowflake on a blue disc
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 34, 0, 2 * kPi);
        fillOutline(cr, radial(c - 10, c - 10, 44, pal::sky.lighter(0.3), pal::night.lighter(0.25)),
                    line::normal);
        snowflake(cr, c, c, 26, pal::white, 4.5);
        break;
    case 6: // gold star with a ribbon
        cairo_new_path(cr);
        cairo_move_to(cr, c, 4);
        cairo_line_to(cr, c, 20);
        setColour(cr, pal::red);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        star(cr, c, 46, 34, pal::gold, line::normal);
        break;
    case 7: { // a stocking with a white cuff
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 18);
        cairo_line_to(cr, 30, 52);
        cairo_curve_to(cr, 30, 62, 14, 62, 14, 70);
        cairo_curve_to(cr, 14, 80, 30, 82, 40, 76);
        cairo_curve_to(cr, 52, 70, 58, 62, 58, 50);
        cairo_line_to(cr, 58, 18);
        cairo_close_path(cr);
        fillOutline(cr, vertical(18, 80, pal::red.lighter(0.2), pal::redDark), line::normal);
        roundedRect(cr, 24, 8, 40, 18, 9);
        fillOutline(cr, pal::white, line::normal);
        star(cr, 44, 48, 8, pal::gold, line::thin);
        break;
    }
    default: { // 1 pine wreath with a red bow, 5 holly wreath
        cairo_new_path(cr);
        cairo_arc(cr, c, c + 2, 28, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 20);
        cairo_stroke_preserve(cr);
        setColour(cr, n == 5 ? pal::pineLight : pal::pine);
        cairo_set_line_width(cr, 15);
        cairo_stroke(cr);
        Rng rng(500 + n);
        for (int i = 0; i < 14; ++i) {
            double a = i * 2 * kPi / 14;
            cairo_new_path(cr);
            ellipse(cr, c + std::cos(a) * 28, c + 2 + std::sin(a) * 28, 5, 3);
            setColour(cr, (n == 5 ? pal::pine : pal::pineLight).withAlpha(0.9));
            cairo_fill(cr);
        }
        int k = n == 5 ? 7 : 4;
        for (int i = 0; i < k; ++i) {
            double a = i * 2 * kPi / k + 0.4;
            berries(cr, c + std::cos(a) * 28, c + 2 + std::sin(a) * 28, 3.2);
        }
        if (n == 1) bow(cr, c, c + 28, 14, pal::red);
        break;
    }
    }
}

void drawGarland(cairo_t* cr, int n) {
    // swags hanging between five hooks along the eaves
    const double hooks[] = {8, 112, 210, 308, 412};
    for (int k = 0; k < 4; ++k) {
        double x0 = hooks[k], x1 = hooks[k + 1];
        auto point = [&](double t) {
            double x = x0 + (x1 - x0) * t;
            double y = 10 + std::sin(t * kPi) * 38;
            return std::pair{x, y};
        };
        if (n == 1 || n == 5) {
            for (int i = 0; i <= 12; ++i) {
                auto [x, y] = point(i / 12.0);
                pineBlob(cr, x, y, 10, 600 + k * 20 + i);
            }
            if (n == 5)
                for (int i = 1; i < 12; i += 3) {
                    auto [x, y] = point(i / 12.0);
                    berries(cr, x, y + 4, 3);
                }
        } else {
            cairo_new_path(cr);
            for (int i = 0; i <= 20; ++i) {
                auto [x, y] = point(i / 20.0);
                cairo_line_to(cr, x, y);
            }
            setColour(cr, n == 3 ? pal::white : pal::ink.withAlpha(0.8));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            int count = n == 2 ? 5 : 6;
            for (int i = 0; i < count; ++i) {
                auto [x, y] = point((i + 0.5) / count);
                const Rgb multi[] = {pal::red, pal::pine, pal::gold, pal::sky, pal::pink};
                const Rgb& c = multi[(i + k) % 5];
                cairo_new_path(cr);
                switch (n) {
                case 2: // round-bottomed pennants
                    cairo_move_to(cr, x - 10, y - 2);
                    cairo_line_to(cr, x + 10, y - 2);
                    cairo_line_to(cr, x + 10, y + 10);
                    cairo_arc(cr, x, y + 10, 10, 0, kPi);
                    cairo_close_path(cr);
                    fillOutline(cr, c, line::thin);
                    break;
                case 3: // wrapped sweets
                    ellipse(cr, x, y + 4, 8, 6);
                    fillOutline(cr, c, line::thin);
                    for (double side : {-1.0, 1.0}) {
                        cairo_new_path(cr);
                        cairo_move_to(cr, x + side * 7, y + 4);
                        cairo_line_to(cr, x + side * 14, y - 2);
                        cairo_line_to(cr, x + side * 14, y + 10);
                        cairo_close_path(cr);
                        fillOutline(cr, c.lighter(0.3), 1.5);
                    }
                    break;
                case 4:
                    snowflake(cr, x, y + 6, 9, (i % 2) ? pal::white : pal::sky, 3);
                    break;
                case 6:
                    star(cr, x, y + 6, 10, pal::gold, line::thin);
                    break;
                default: // paper chain rings
                    cairo_new_path(cr);
                    ellipse(cr, x, y + 2, 9, 6);
                    setColour(cr, pal::ink);
                    cairo_set_line_width(cr, 6);
                    cairo_stroke_preserve(cr);
                    setColour(cr, c);
                    cairo_set_line_width(cr, 3.5);
                    cairo_stroke(cr);
                    break;
                }
            }
        }
    }
    for (int k = 0; k < 5; ++k) {
        if (n == 1)
            bow(cr, hooks[k], 12, 11, pal::red);
        else if (n == 6)
            star(cr, hooks[k], 12, 9, pal::goldLight, line::thin);
        else {
            cairo_new_path(cr);
            cairo_arc(cr, hooks[k], 10, 5, 0, 2 * kPi);
            fillOutline(cr, pal::gold, line::thin);
        }
    }
}

void drawEaveLights(cairo_t* cr, int n, bool lit) {
    lightString(cr, n, {{6, 20}, {130, 22}, {250, 20}, {370, 22}, {494, 20}}, 14, 30, 7, lit);
}

void drawSlopeLights(cairo_t* cr, int n, bool lit) {
    lightString(cr, n, {{36, 168}, {142, 86}, {250, 20}, {358, 86}, {464, 168}}, 8, 30, 7, lit);
}

void drawSnowman(cairo_t* cr) {
    softShadow(cr, 75, 182, 60, 8);
    for (auto [y, r] : {std::pair{140.0, 42.0}, {88.0, 32.0}, {46.0, 25.0}}) {
        cairo_new_path(cr);
        cairo_arc(cr, 75, y, r, 0, 2 * kPi);
        fillOutline(cr, radial(64, y - r * 0.4, r * 1.6, pal::white, pal::snow), line::thick);
    }
    // scarf
    roundedRect(cr, 50, 64, 50, 12, 6);
    fillOutline(cr, pal::red, line::normal);
    roundedRect(cr, 84, 68, 12, 30, 6);
    fillOutline(cr, pal::redDark, line::normal);
    // hat
    roundedRect(cr, 50, 22, 50, 8, 4);
    fillOutline(cr, pal::night, line::normal);
    roundedRect(cr, 58, 0, 34, 26, 6);
    fillOutline(cr, pal::night, line::normal);
    roundedRect(cr, 58, 16, 34, 6, 2);
    setColour(cr, pal::red);
    cairo_fill(cr);
    berries(cr, 62, 18, 3);
    // face: coal eyes, carrot nose, smile
    for (double ex : {66.0, 84.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, ex, 42, 3.2, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 75, 48);
    cairo_line_to(cr, 96, 52);
    cairo_line_to(cr, 75, 54);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xf59a3a), line::thin);
    cairo_new_path(cr);
    cairo_arc(cr, 75, 52, 10, 0.2 * kPi, 0.8 * kPi);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double by : {110.0, 132.0, 154.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 75, by, 3.5, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    // twig arms
    setColour(cr, pal::wood.darker(0.2));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 46, 90);
    cairo_line_to(cr, 16, 70);
    cairo_move_to(cr, 104, 90);
    cairo_line_to(cr, 134, 72);
    cairo_stroke(cr);
}

void drawPenguin(cairo_t* cr) {
    softShadow(cr, 75, 184, 48, 7);
    cairo_new_path(cr);
    ellipse(cr, 75, 112, 46, 70);
    fillOutline(cr, radial(60, 80, 90, pal::night.lighter(0.3), pal::nightDeep), line::thick);
    cairo_new_path(cr);
    ellipse(cr, 75, 122, 32, 54);
    fillOutline(cr, pal::white, line::thin);
    for (double ex : {62.0, 88.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, ex, 78, 6, 0, 2 * kPi);
        fillOutline(cr, pal::white, 1.5);
        cairo_new_path(cr);
        cairo_arc(cr, ex + 1, 79, 3, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 66, 90);
    cairo_line_to(cr, 84, 90);
    cairo_line_to(cr, 75, 100);
    cairo_close_path(cr);
    fillOutline(cr, pal::gold, line::thin);
    for (double cx : {58.0, 92.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, 96, 7, 0, 2 * kPi);
        setColour(cr, pal::pink.withAlpha(0.6));
        cairo_fill(cr);
    }
    roundedRect(cr, 38, 104, 74, 14, 7);
    fillOutline(cr, pal::pine, line::normal);
    for (double fx : {58.0, 92.0}) {
        cairo_new_path(cr);
        ellipse(cr, fx, 180, 16, 7);
        fillOutline(cr, pal::gold, line::normal);
    }
    // woolly hat
    cairo_new_path(cr);
    cairo_arc(cr, 75, 56, 36, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillOutline(cr, pal::red, line::normal);
    roundedRect(cr, 38, 50, 74, 14, 7);
    fillOutline(cr, pal::white, line::normal);
    cairo_new_path(cr);
    cairo_arc(cr, 75, 18, 10, 0, 2 * kPi);
    fillOutline(cr, pal::white, line::normal);
}

void drawSled(cairo_t* cr) {
    softShadow(cr, 75, 182, 70, 7);
    present(cr, 26, 92, 44, 44, pal::pine, pal::gold);
    present(cr, 74, 80, 50, 56, pal::red, pal::white);
    present(cr, 50, 52, 34, 30, pal::violet, pal::candle);
    roundedRect(cr, 10, 134, 130, 22, 10);
    fillOutline(cr, vertical(134, 156, pal::red.lighter(0.2), pal::redDark), line::thick);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 176);
    cairo_line_to(cr, 130, 176);
    cairo_curve_to(cr, 150, 176, 150, 150, 136, 150);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double x : {34.0, 110.0}) {
        roundedRect(cr, x - 4, 154, 8, 22, 3);
        fillOutline(cr, pal::gold, line::thin);
    }
}

void drawLampPost(cairo_t* cr) {
    softShadow(cr, 75, 184, 40, 6);
    Pattern glow = radial(75, 44, 70, pal::candleLight.withAlpha(0.8), pal::candle.withAlpha(0));
    cairo_arc(cr, 75, 44, 70, 0, 2 * kPi);
    cairo_set_source(cr, glow.get());
    cairo_fill(cr);
    roundedRect(cr, 69, 60, 12, 120, 5);
    fillOutline(cr, pal::night, line::normal);
    roundedRect(cr, 54, 170, 42, 14, 6);
    fillOutline(cr, pal::night, line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 30);
    cairo_line_to(cr, 94, 30);
    cairo_line_to(cr, 88, 64);
    cairo_line_to(cr, 62, 64);
    cairo_close_path(cr);
    fillOutline(cr, radial(75, 46, 30, pal::white, pal::candle), line::normal);
    roundedRect(cr, 50, 20, 50, 12, 6);
    fillOutline(cr, pal::night, line::normal);
    snowCapLine(cr, 50, 100, 21, 6, 700);
    // a wreath on the post
    cairo_new_path(cr);
    cairo_arc(cr, 75, 104, 16, 0, 2 * kPi);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::pine);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    bow(cr, 75, 120, 10, pal::red);
}

void drawBunny(cairo_t* cr) {
    softShadow(cr, 75, 184, 56, 7);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        ellipse(cr, 75 + side * 16, 40, 11, 34);
        fillOutline(cr, pal::white, line::thick);
        cairo_new_path(cr);
        ellipse(cr, 75 + side * 16, 42, 5, 24);
        setColour(cr, pal::pinkLight);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipse(cr, 75, 144, 50, 40);
    fillOutline(cr, radial(60, 120, 70, pal::white, pal::snow), line::thick);
    cairo_new_path(cr);
    cairo_arc(cr, 75, 90, 34, 0, 2 * kPi);
    fillOutline(cr, radial(64, 78, 50, pal::white, pal::snow), line::thick);
    for (double ex : {62.0, 88.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, ex, 86, 4.5, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, ex - 1.5, 84.5, 1.5, 0, 2 * kPi);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
    heart(cr, 75, 98, 10, pal::pink, 1.5);
    for (double cx : {56.0, 94.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, 100, 7, 0, 2 * kPi);
        setColour(cr, pal::pink.withAlpha(0.5));
        cairo_fill(cr);
    }
    roundedRect(cr, 46, 116, 58, 12, 6);
    fillOutline(cr, pal::violet, line::normal);
    present(cr, 56, 140, 38, 34, pal::red, pal::gold);
}

void drawOutdoors(cairo_t* cr, int n) {
    switch (n) {
    case 2:
        softShadow(cr, 75, 184, 70, 7);
        present(cr, 8, 110, 62, 70, pal::red, pal::gold);
        present(cr, 78, 96, 64, 84, pal::pine, pal::white);
        present(cr, 40, 56, 56, 52, pal::violet, pal::candle);
        break;
    case 3:
        drawPenguin(cr);
        break;
    case 4:
        drawSled(cr);
        break;
    case 5:
        softShadow(cr, 75, 184, 56, 7);
        pineTree(cr, 75, 178, 170, true, 77);
        present(cr, 96, 150, 34, 28, pal::red, pal::gold);
        break;
    case 6:
        drawLampPost(cr);
        break;
    case 7:
        drawBunny(cr);
        break;
    default:
        drawSnowman(cr);
        break;
    }
}

// One drawing per category, item and part, in that part's picture space.
PartDrawing partDrawing(int category, int n, int part) {
    switch (category) {
    case 0:
        return part == 1 ? PartDrawing([n](cairo_t* cr) { drawRoof(cr, n); })
                         : PartDrawing([n](cairo_t* cr) { drawChimney(cr, n); });
    case 1:
        return [n](cairo_t* cr) { drawWall(cr, n); };
    case 2:
        return part == 1 ? PartDrawing([n](cairo_t* cr) { drawDoor(cr, n); })
                         : PartDrawing([n](cairo_t* cr) { drawAwning(cr, n); });
    case 3:
        return [n, part](cairo_t* cr) { drawWindow(cr, n, part == 2); };
    case 4:
        return [n, part](cairo_t* cr) { drawFence(cr, n, part == 2); };
    case 5:
        return part == 1 ? PartDrawing([n](cairo_t* cr) { drawDoorOrnament(cr, n); })
                         : PartDrawing([n](cairo_t* cr) { drawGarland(cr, n); });
    case 6:
        return part == 1 ? PartDrawing([n](cairo_t* cr) { drawEaveLights(cr, n, false); })
                         : PartDrawing([n](cairo_t* cr) { drawSlopeLights(cr, n, false); });
    default:
        return [n](cairo_t* cr) { drawOutdoors(cr, n); };
    }
}

// What a thumbnail shows: the part in a little context so a child sees what it changes.
void drawThumb(cairo_t* cr, int category, int n) {
    switch (category) {
    case 0: // roof with its chimney
        cairo_save(cr);
        cairo_translate(cr, 290, -70);
        drawChimney(cr, n);
        cairo_restore(cr);
        drawRoof(cr, n);
        break;
    case 3: // the pair of windows
        drawWindow(cr, n, false);
        cairo_save(cr);
        cairo_translate(cr, 110, 0);
        drawWindow(cr, n, true);
        cairo_restore(cr);
        break;
    case 5: // the door ornament over its garland
        cairo_save(cr);
        cairo_translate(cr, 0, 0);
        cairo_scale(cr, 0.5, 0.5);
        drawGarland(cr, n);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 63, 28);
        cairo_scale(cr, 0.9, 0.9);
        drawDoorOrnament(cr, n);
        cairo_restore(cr);
        break;
    case 6: // a close-up of the eave string under a strip of roof
        roundedRect(cr, -10, -20, 200, 36, 10);
        fillOutline(cr, pal::red, line::normal);
        snowCapLine(cr, -10, 190, -16, 8, 900);
        drawEaveLights(cr, n, false);
        break;
    default:
        partDrawing(category, n, 1)(cr);
        break;
    }
}
Size2 thumbSource(int category) {
    switch (category) {
    case 0:
        return {500, 220};
    case 3:
        return {210, 110};
    case 5:
        return {210, 120};
    case 6:
        return {150, 64};
    default:
        return {double(kSlots[category][0].w), double(kSlots[category][0].h)};
    }
}

const Rgb kBarColours[8] = {pal::red,    pal::gold,
                            pal::pine,   pal::sky.darker(0.15),
                            pal::wood,   pal::pineLight.darker(0.1),
                            pal::violet, pal::pink.darker(0.1)};

// ---- [family jobs] ----
void partFamily(Output& out, int category) {
    const hn::Category& cat = hn::category(category);
    for (int n = 1; n <= cat.items; ++n)
        for (int part = 1; part <= cat.parts; ++part) {
            const Slot& s = kSlots[category][part - 1];
            paint(out, hn::partPicture(category, n, part), s.w, s.h, partDrawing(category, n, part));
        }
    int thumbH = cat.itemHeight - 12;
    Size2 src = thumbSource(category);
    for (int n = 1; n <= cat.items; ++n)
        save(out, hn::thumbnail(category, n),
             thumbnailCard(112, thumbH, kBarColours[category], src.w, src.h,
                           [category, n](cairo_t* cr) { drawThumb(cr, category, n); }));
}

void lightsFlicker(Output& out) {
    for (int n = 1; n <= hn::category(6).items; ++n) {
        const Slot& a = kSlots[6][0];
        const Slot& b = kSlots[6][1];
        paint(out, hn::flickerPicture(n, 1), a.w, a.h, [n](cairo_t* cr) { drawEaveLights(cr, n, true); });
        paint(out, hn::flickerPicture(n, 2), b.w, b.h, [n](cairo_t* cr) { drawSlopeLights(cr, n, true); });
        // the street's single overlay covers both strings in the roof's picture space
        paint(out, hn::flickerPicture(n, 0), b.w, b.h + 60, [n](cairo_t* cr) {
            drawSlopeLights(cr, n, true);
            cairo_translate(cr, 0, 170);
            drawEaveLights(cr, n, true);
        });
    }
}

void barIcons(Output& out) {
    for (int c = 0; c < hn::kCategories; ++c) {
        Size2 src = thumbSource(c);
        save(out, hn::barIcon(c),
             categoryButton(96, kBarColours[c], src.w, src.h, [c](cairo_t* cr) { drawThumb(cr, c, 1); }));
    }
}

// ---- [frame] ----
void decorFrame(Output& out) {
    namespace dn = names::decor;
    paint(out, dn::kBottomBar, 768, 150, [](cairo_t* cr) {
        roundedRect(cr, 4, 14, 760, 150, 34);
        fillOutline(cr, vertical(14, 150, pal::lilacLight, pal::lilac.darker(0.08)), line::thick);
        roundedRect(cr, 16, 28, 736, 120, 26);
        setColour(cr, pal::white.withAlpha(0.55));
        double dash[] = {0.1, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        snowCapLine(cr, 20, 748, 16, 8, 800);
        for (double x : {60.0, 384.0, 708.0})
            snowflake(cr, x, 120, 8, pal::white.withAlpha(0.5), 2);
    });
    auto toggle = [&](const char* path, bool up) {
        paint(out, path, 96, 84, [up](cairo_t* cr) {
            roundedRect(cr, 4, 4, 88, 100, 24);
            fillOutline(cr, vertical(4, 84, pal::gold.lighter(0.3), pal::goldDark), line::thick);
            roundedRect(cr, 12, 12, 72, 80, 18);
            setColour(cr, pal::white.withAlpha(0.5));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            // a fat rounded arrow
            cairo_save(cr);
            cairo_translate(cr, 48, 32);
            if (!up) cairo_scale(cr, 1, -1);
            cairo_new_path(cr);
            cairo_move_to(cr, -20, 8);
            cairo_line_to(cr, 0, -12);
            cairo_line_to(cr, 20, 8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 14);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::white);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            cairo_restore(cr);
        });
    };
    toggle(dn::kToggleShow, true);
    toggle(dn::kToggleHide, false);
    paint(out, dn::kSideBar, 170, 760, [](cairo_t* cr) {
        roundedRect(cr, 8, 10, 190, 742, 40);
        setColour(cr, pal::ink.withAlpha(0.3));
        cairo_fill(cr);
        roundedRect(cr, 4, 4, 200, 742, 40);
        fillOutline(cr, vertical(4, 746, pal::ice, pal::lilacLight), line::thick);
        roundedRect(cr, 16, 18, 180, 712, 30);
        setColour(cr, pal::white.withAlpha(0.7));
        double dash[] = {0.1, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        snowCapLine(cr, 12, 168, 8, 8, 810);
        for (double y : {40.0, 720.0})
            snowflake(cr, 96, y, 9, pal::lilac, 2.5);
    });
}

// ---- [layout] ----
Pic houseBackground(Output& out) {
    Canvas canvas(768, 1024);
    cairo_t* cr = canvas.cr();
    nightSky(cr, 768, 1024, 901);
    snowHills(cr, 768, 1024, 700, 902, pal::lilacLight);
    for (auto [x, h] :
         {std::pair{40.0, 210.0}, {120.0, 150.0}, {610.0, 170.0}, {700.0, 250.0}, {560.0, 120.0}})
        pineTree(cr, x, 770, h, x > 600, uint64_t(x) + 9);
    cottage(cr, 720, 736, 90, 80, pal::lilac);
    snowHills(cr, 768, 1024, 780, 903);
    // the garden path to the door
    cairo_new_path(cr);
    cairo_move_to(cr, 300, 836);
    cairo_curve_to(cr, 290, 900, 250, 960, 200, 1024);
    cairo_line_to(cr, 460, 1024);
    cairo_curve_to(cr, 420, 960, 370, 900, 350, 836);
    cairo_close_path(cr);
    setColour(cr, pal::snow.darker(0.06));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        double t = i / 6.0;
        cairo_new_path(cr);
        ellipse(cr, 325 - t * 10, 850 + t * 160, 16 + t * 30, 6 + t * 8);
        setColour(cr, pal::white.withAlpha(0.7));
        cairo_fill(cr);
    }
    snowfall(cr, 768, 1024, 110, 904, 5);
    cairo_surface_flush(canvas.surface());
    return save(out, "house/bg.png", canvas);
}

void houseLayout(Output& out) {
    Pic bg = houseBackground(out);
    layout::Document doc(Widget::panel("root", 768, 1024));
    Widget& root = doc.root();
    root.add(Widget::image(hn::kBg, bg).at(384, 512).z(-1));
    // The scene moves the wall 200 points down, so it stands on the garden path above the bottom bar.
    Pic wallPic{hn::partPicture(1, 1, 1), double(kWallW), double(kWallH)};
    Widget& wall = root.add(Widget::image(hn::kWall, wallPic).at(320, 548).z(1));
    for (int c = 0; c < hn::kCategories; ++c) {
        if (c == 1) continue;
        for (int part = 1; part <= hn::category(c).parts; ++part) {
            const Slot& s = kSlots[c][part - 1];
            Pic pic{hn::partPicture(c, 1, part), double(s.w), double(s.h)};
            wall.add(Widget::image(hn::placeholder(c, part), pic).at(s.x, s.y).z(s.z));
        }
    }
    layout::write(out, hn::kLayout, doc);
}

} // namespace

void addHouseJobs(Registry& r) {
    r.add("house/layout", houseLayout);
    for (int c = 0; c < hn::kCategories; ++c)
        r.add("house/" + std::string(hn::category(c).key), [c](Output& out) { partFamily(out, c); });
    r.add("house/flicker", lightsFlicker);
    r.add("house/buttons", barIcons);
    r.add("decor/frame", decorFrame);
}

} // namespace content
