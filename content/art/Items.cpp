#include "content/art/Items.h"

#include "content/art/Character.h"
#include "content/art/Draw.h"

#include <utility>

namespace content::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void drawItem(cairo_t* cr, Item item, double cx, double cy, double size) {
    cairo_save(cr);
    // The items are drawn in a 120-point box centred on (60, 60).
    double k = size / 120.0;
    cairo_translate(cr, cx - 60 * k, cy - 60 * k);
    cairo_scale(cr, k, k);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Heroine& h = heroine(1);
    switch (item) {
    case Item::Dress: // dress
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 24);
        cairo_line_to(cr, 70, 24);
        cairo_line_to(cr, 74, 52);
        cairo_line_to(cr, 94, 96);
        cairo_curve_to(cr, 70, 104, 50, 104, 26, 96);
        cairo_line_to(cr, 46, 52);
        cairo_close_path(cr);
        fillOutline(cr, dotsFabric(pal::red, pal::white, 14), 3.5);
        break;
    case Item::Coat: // coat
        roundedRect(cr, 34, 28, 52, 70, 14);
        fillOutline(cr, vertical(28, 98, pal::sky, pal::sky.darker(0.2)), 3.5);
        for (double y : {46.0, 62.0, 78.0}) {
            cairo_arc(cr, 60, y, 4, 0, 2 * kPi);
            fillOutline(cr, pal::gold, 2);
        }
        roundedRect(cr, 28, 24, 64, 16, 8);
        fillOutline(cr, pal::white, 3);
        break;
    case Item::Boots: // boots
        for (double x : {40.0, 72.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 12, 34);
            cairo_line_to(cr, x - 12, 88);
            cairo_curve_to(cr, x - 10, 96, x + 20, 98, x + 22, 86);
            cairo_curve_to(cr, x + 20, 78, x + 10, 76, x + 10, 70);
            cairo_line_to(cr, x + 10, 34);
            cairo_close_path(cr);
            fillOutline(cr, vertical(34, 96, pal::red, pal::redDark), 3.5);
            roundedRect(cr, x - 15, 28, 28, 12, 6);
            fillOutline(cr, pal::white, 2.5);
        }
        break;
    case Item::Lipstick: // lipstick
        roundedRect(cr, 46, 60, 28, 40, 6);
        fillOutline(cr, vertical(60, 100, pal::gold, pal::goldDark), 3.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 60);
        cairo_line_to(cr, 50, 36);
        cairo_line_to(cr, 70, 24);
        cairo_line_to(cr, 70, 60);
        cairo_close_path(cr);
        fillOutline(cr, h.lips, 3.5);
        break;
    case Item::Palette: // eye-shadow palette
        roundedRect(cr, 24, 36, 72, 50, 12);
        fillOutline(cr, pal::white, 3.5);
        {
            const Rgb c[] = {pal::lilac, pal::sky, pal::pink, pal::gold};
            for (int i = 0; i < 4; ++i) {
                cairo_arc(cr, 38 + (i % 2) * 44 - (i % 2) * 0, 50 + (i / 2) * 22, 9, 0, 2 * kPi);
                cairo_arc(cr, 38 + (i % 2) * 44, 50 + (i / 2) * 22, 9, 0, 2 * kPi);
                fillOutline(cr, c[i], 2.5);
            }
        }
        sparkle(cr, 60, 62, 9, pal::goldLight);
        break;
    case Item::Brush: // blush brush
        cairo_save(cr);
        cairo_translate(cr, 60, 60);
        cairo_rotate(cr, 0.6);
        roundedRect(cr, -6, -8, 12, 50, 5);
        fillOutline(cr, pal::wood, 3);
        ellipse(cr, 0, -24, 16, 22);
        fillOutline(cr, pal::pink, 3.5);
        cairo_restore(cr);
        break;
    case Item::House: // house
        cairo_new_path(cr);
        cairo_move_to(cr, 22, 60);
        cairo_line_to(cr, 60, 26);
        cairo_line_to(cr, 98, 60);
        cairo_close_path(cr);
        fillOutline(cr, pal::red, 3.5);
        roundedRect(cr, 32, 58, 56, 40, 4);
        fillOutline(cr, pal::candleLight, 3.5);
        roundedRect(cr, 52, 72, 16, 26, 4);
        fillOutline(cr, pal::wood, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 26, 58);
        cairo_curve_to(cr, 40, 48, 50, 40, 60, 32);
        cairo_curve_to(cr, 70, 40, 80, 48, 94, 58);
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        break;
    case Item::Tree:
        for (int i = 0; i < 3; ++i) {
            double y = 30 + i * 20, w = 20 + i * 12;
            cairo_new_path(cr);
            cairo_move_to(cr, 60, y - 12);
            cairo_line_to(cr, 60 + w, y + 22);
            cairo_line_to(cr, 60 - w, y + 22);
            cairo_close_path(cr);
            fillOutline(cr, pal::pine, 3.5);
        }
        roundedRect(cr, 52, 92, 16, 12, 3);
        fillOutline(cr, pal::wood, 3);
        star(cr, 60, 22, 12, pal::gold, 3);
        for (auto [x, y] : {std::pair{50.0, 60.0}, {72.0, 76.0}, {46.0, 86.0}}) {
            cairo_arc(cr, x, y, 4.5, 0, 2 * kPi);
            fillOutline(cr, pal::red, 2);
        }
        break;
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawItemBadge(cairo_t* cr, Item item, double cx, double cy, double size) {
    double r = size * 0.45;
    cairo_arc(cr, cx, cy + size * 0.025, r, 0, 2 * kPi);
    setColour(cr, pal::ink.withAlpha(0.3));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr,
                radial(cx - size * 0.125, cy - size * 0.17, size * 0.75, pal::candleLight, pal::lilacLight),
                size * 0.0375);
    drawItem(cr, item, cx, cy, size);
}

} // namespace content::art
