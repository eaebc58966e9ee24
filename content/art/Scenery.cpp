#include "content/art/Scenery.h"

#include "content/art/Draw.h"

#include <cmath>

namespace content::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void nightSky(cairo_t* cr, double w, double h, uint64_t seed) {
    Pattern sky = linear(0, 0, 0, h, {{0, pal::nightDeep}, {0.55, pal::night}, {1, pal::lilac.darker(0.1)}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky.get());
    cairo_fill(cr);
    // a faint lilac glow band like a winter aurora
    Pattern band = linear(
        0, h * 0.25, 0, h * 0.6,
        {{0, pal::lilac.withAlpha(0)}, {0.5, pal::lilac.withAlpha(0.22)}, {1, pal::lilac.withAlpha(0)}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    Rng rng(seed);
    int stars = int(w * h / 3500);
    for (int i = 0; i < stars; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h * 0.7), r = rng.uniform(1, 2.6);
        if (rng.uniform(0, 1) < 0.12)
            sparkle(cr, x, y, r * 3, pal::candleLight);
        else {
            cairo_arc(cr, x, y, r * 0.6, 0, 2 * kPi);
            setColour(cr, pal::white.withAlpha(rng.uniform(0.5, 1)));
            cairo_fill(cr);
        }
    }
    // crescent moon
    double mx = w * 0.82, my = h * 0.12, mr = std::min(w, h) * 0.07;
    Pattern halo = radial(mx, my, mr * 3, pal::candleLight.withAlpha(0.3), pal::candleLight.withAlpha(0));
    cairo_arc(cr, mx, my, mr * 3, 0, 2 * kPi);
    cairo_set_source(cr, halo.get());
    cairo_fill(cr);
    // The crescent is the disc with an offset disc cut out of it.
    cairo_push_group(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * kPi);
    setColour(cr, pal::candleLight);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, mx + mr * 0.45, my - mr * 0.25, mr * 0.85, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void snowHills(cairo_t* cr, double w, double h, double crestY, uint64_t seed, const Rgb& tint) {
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, crestY + rng.uniform(-10, 10));
    int n = 4;
    for (int i = 0; i < n; ++i) {
        double x0 = w * i / n, x1 = w * (i + 1) / n;
        double y1 = crestY + rng.uniform(-h * 0.04, h * 0.04);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, crestY - h * 0.05, x0 + (x1 - x0) * 0.7, crestY - h * 0.05,
                       x1, y1);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillOutline(cr, vertical(crestY - h * 0.05, h, pal::white, tint.mix(pal::snow, 0.5)), line::normal);
}

void pineTree(cairo_t* cr, double x, double baseY, double height, bool lights, uint64_t seed) {
    double trunkH = height * 0.12;
    roundedRect(cr, x - height * 0.05, baseY - trunkH, height * 0.1, trunkH, 3);
    fillOutline(cr, pal::wood, line::thin);
    double top = baseY - height;
    int tiers = 3;
    for (int i = 0; i < tiers; ++i) {
        double ty = top + i * height * 0.26, by = top + (i + 1) * height * 0.3;
        double half = height * (0.2 + i * 0.08);
        cairo_new_path(cr);
        cairo_move_to(cr, x, ty);
        cairo_curve_to(cr, x + half * 0.4, ty + (by - ty) * 0.5, x + half * 0.9, by - 6, x + half, by);
        cairo_curve_to(cr, x + half * 0.5, by + 8, x - half * 0.5, by + 8, x - half, by);
        cairo_curve_to(cr, x - half * 0.9, by - 6, x - half * 0.4, ty + (by - ty) * 0.5, x, ty);
        cairo_close_path(cr);
        fillOutline(cr, vertical(ty, by, pal::pineLight, pal::pineDark), std::max(1.5, height * 0.02));
        // snow on the tier
        cairo_new_path(cr);
        cairo_move_to(cr, x - half * 0.55, by - (by - ty) * 0.35);
        cairo_curve_to(cr, x - half * 0.2, by - (by - ty) * 0.25, x + half * 0.2, by - (by - ty) * 0.25,
                       x + half * 0.55, by - (by - ty) * 0.35);
        setColour(cr, pal::white.withAlpha(0.85));
        cairo_set_line_width(cr, std::max(1.5, height * 0.035));
        cairo_stroke(cr);
    }
    if (lights) {
        Rng rng(seed);
        const Rgb bulbs[] = {pal::candle, pal::red, pal::sky, pal::pink};
        for (int i = 0; i < 9; ++i) {
            double ty = top + height * (0.2 + 0.08 * i);
            double half = height * 0.08 * (1 + i * 0.35);
            double bx = x + rng.uniform(-half, half);
            sparkle(cr, bx, ty, std::max(2.0, height * 0.035), bulbs[i % 4]);
        }
        star(cr, x, top, std::max(4.0, height * 0.08), pal::gold, std::max(1.5, height * 0.015));
    }
}

void cottage(cairo_t* cr, double x, double baseY, double w, double h, const Rgb& wall) {
    double left = x - w / 2, top = baseY - h;
    roundedRect(cr, left, top + h * 0.35, w, h * 0.65, 6);
    fillOutline(cr, vertical(top, baseY, wall.lighter(0.1), wall.darker(0.1)), line::normal);
    // windows
    for (double fx : {0.25, 0.75}) {
        roundedRect(cr, left + w * fx - w * 0.1, top + h * 0.5, w * 0.2, h * 0.2, 4);
        fillOutline(cr, radial(left + w * fx, top + h * 0.6, w * 0.2, pal::candleLight, pal::candle),
                    line::thin);
    }
    roundedRect(cr, x - w * 0.09, baseY - h * 0.3, w * 0.18, h * 0.3, 5);
    fillOutline(cr, pal::wood, line::thin);
    // roof with thick snow
    cairo_new_path(cr);
    cairo_move_to(cr, left - w * 0.1, top + h * 0.4);
    cairo_line_to(cr, x, top);
    cairo_line_to(cr, left + w * 1.1, top + h * 0.4);
    cairo_close_path(cr);
    fillOutline(cr, pal::redDark, line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, left - w * 0.12, top + h * 0.42);
    cairo_line_to(cr, x, top - h * 0.04);
    cairo_line_to(cr, left + w * 1.12, top + h * 0.42);
    cairo_curve_to(cr, left + w * 0.9, top + h * 0.36, left + w * 0.8, top + h * 0.32, x, top + h * 0.1);
    cairo_curve_to(cr, left + w * 0.2, top + h * 0.32, left + w * 0.1, top + h * 0.36, left - w * 0.12,
                   top + h * 0.42);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, line::thin);
}

void stringLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs,
                  uint64_t seed) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 + sag;
    cairo_curve_to(cr, x0 + (mx - x0) * 0.5, my, x1 - (x1 - mx) * 0.5, my, x1, y1);
    setColour(cr, pal::pineDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Rng rng(seed);
    const Rgb colours[] = {pal::candle, pal::red, pal::sky, pal::pink, pal::pineLight};
    for (int i = 1; i < bulbs; ++i) {
        double t = double(i) / bulbs;
        // point on the same cubic
        double cx0 = x0 + (mx - x0) * 0.5, cx1 = x1 - (x1 - mx) * 0.5;
        double u = 1 - t;
        double px = u * u * u * x0 + 3 * u * u * t * cx0 + 3 * u * t * t * cx1 + t * t * t * x1;
        double py = u * u * u * y0 + 3 * u * u * t * my + 3 * u * t * t * my + t * t * t * y1;
        const Rgb& c = colours[rng.range(0, 4)];
        Pattern glow = radial(px, py + 6, 14, c.withAlpha(0.6), c.withAlpha(0));
        cairo_arc(cr, px, py + 6, 14, 0, 2 * kPi);
        cairo_set_source(cr, glow.get());
        cairo_fill(cr);
        ellipse(cr, px, py + 7, 5, 7);
        fillOutline(cr, c.lighter(0.2), 2);
    }
}

} // namespace content::art
