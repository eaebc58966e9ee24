#include "content/art/Decor.h"

#include "content/art/Draw.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace content::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void drawFitted(cairo_t* cr, double x, double y, double w, double h, double srcW, double srcH,
                const PartDrawing& draw) {
    double k = std::min(w / srcW, h / srcH);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 8);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_translate(cr, x + (w - srcW * k) / 2, y + (h - srcH * k) / 2);
    cairo_scale(cr, k, k);
    draw(cr);
    cairo_restore(cr);
}

Canvas thumbnailCard(int w, int h, const Rgb& tint, double srcW, double srcH, const PartDrawing& draw) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // drop shadow, then the frosted card
    roundedRect(cr, 5, 7, w - 10, h - 10, 18);
    setColour(cr, pal::ink.withAlpha(0.25));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 10, h - 10, 18);
    fillOutline(cr, vertical(4, h - 6, pal::white, tint.lighter(0.55)), line::normal);
    roundedRect(cr, 10, 10, w - 22, h - 22, 12);
    setColour(cr, pal::white.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // little snow dots in the corners
    for (auto [dx, dy] : {std::pair{14.0, 14.0}, {double(w) - 20, 14.0}})
        snowflake(cr, dx, dy, 5, tint.darker(0.1).withAlpha(0.5), 1.4);
    drawFitted(cr, 12, 12, w - 26, h - 26, srcW, srcH, draw);
    return c;
}

Canvas categoryButton(int size, const Rgb& base, double srcW, double srcH, const PartDrawing& draw) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double s = size;
    roundedRect(cr, 4, 7, s - 8, s - 9, s * 0.24);
    setColour(cr, pal::ink.withAlpha(0.35));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, s - 8, s - 10, s * 0.24);
    fillOutline(cr, radial(s * 0.35, s * 0.25, s * 0.9, base.lighter(0.45), base.darker(0.08)), 4);
    roundedRect(cr, 10, 10, s - 20, s - 22, s * 0.18);
    setColour(cr, pal::white.withAlpha(0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, s / 2, s * 0.24, s * 0.32, s * 0.12);
    setColour(cr, pal::white.withAlpha(0.35));
    cairo_fill(cr);
    drawFitted(cr, s * 0.15, s * 0.13, s * 0.7, s * 0.68, srcW, srcH, draw);
    return c;
}

Canvas removeCard(int w, int h, double srcW, double srcH, const PartDrawing& draw) {
    Canvas faded = thumbnailCard(w, h, pal::snow, srcW, srcH, [&](cairo_t* cr) {
        cairo_push_group(cr);
        draw(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.45);
    });
    cairo_t* cr = faded.cr();
    double r = std::min(w, h) * 0.2, cx = w - r - 10, cy = h - r - 12;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, pal::red.lighter(0.3), pal::redDark),
                line::normal);
    roundedRect(cr, cx - r * 0.58, cy - r * 0.17, r * 1.16, r * 0.34, r * 0.17);
    fillOutline(cr, pal::white, line::thin);
    return faded;
}

void snowCapLine(cairo_t* cr, double x0, double x1, double y, double thick, uint64_t seed) {
    // a soft snow band along a top edge with rounded drips
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    int bumps = std::max(2, int((x1 - x0) / 22));
    double step = (x1 - x0) / bumps;
    for (int i = 0; i < bumps; ++i) {
        double a = x0 + i * step, b = a + step;
        cairo_curve_to(cr, a + step * 0.3, y - thick * rng.uniform(0.9, 1.3), b - step * 0.3,
                       y - thick * rng.uniform(0.9, 1.3), b, y);
    }
    for (int i = bumps; i > 0; --i) {
        double b = x0 + i * step, a = b - step;
        double drip = rng.uniform(0.2, 0.9) * thick;
        cairo_curve_to(cr, b - step * 0.2, y + drip, a + step * 0.2, y + drip, a, y);
    }
    cairo_close_path(cr);
    fillOutline(cr, vertical(y - thick, y + thick, pal::white, pal::ice), line::thin);
}

void bow(cairo_t* cr, double cx, double cy, double s, const Rgb& c) {
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * s * 0.9, cy - s * 0.7, cx + side * s * 1.1, cy + s * 0.5, cx, cy);
        fillOutline(cr, c, line::thin);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - side * s * 0.05, cy + s * 0.1);
        cairo_line_to(cr, cx + side * s * 0.45, cy + s * 0.95);
        cairo_line_to(cr, cx + side * s * 0.2, cy + s * 0.85);
        cairo_line_to(cr, cx + side * s * 0.08, cy + s * 1.0);
        cairo_close_path(cr);
        fillOutline(cr, c.darker(0.12), line::thin);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, s * 0.2, 0, 2 * kPi);
    fillOutline(cr, c.lighter(0.2), line::thin);
}

void pineBlob(cairo_t* cr, double cx, double cy, double r, uint64_t seed) {
    Rng rng(seed);
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * kPi / 7 + rng.uniform(0, 0.5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.45, r * 0.55, 0, 2 * kPi);
    }
    fillOutline(cr, radial(cx - r * 0.3, cy - r * 0.4, r * 1.6, pal::pineLight.lighter(0.15), pal::pine), 1.4,
                pal::pineDark);
}

void berries(cairo_t* cr, double cx, double cy, double r) {
    for (auto [dx, dy] : {std::pair{-0.9, 0.0}, {0.9, 0.1}, {0.0, -0.8}}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + dx * r, cy + dy * r, r, 0, 2 * kPi);
        fillOutline(cr,
                    radial(cx + dx * r - r * 0.3, cy + dy * r - r * 0.3, r * 1.5, pal::red.lighter(0.4),
                           pal::redDark),
                    1.5);
    }
}

// A light bulb of style n (1..7) hanging at (x, y); `lit` draws the bright twinkle version only.
void bulb(cairo_t* cr, int n, int i, double x, double y, double s, bool lit) {
    static const Rgb multi[] = {pal::red, pal::candle, pal::sky, pal::pineLight, pal::pink};
    Rgb c;
    switch (n) {
    case 1:
        c = multi[i % 5];
        break;
    case 2:
        c = pal::candle;
        break;
    case 3:
        c = pal::ice;
        break;
    case 4:
        c = (i % 2) ? pal::pineLight : pal::red;
        break;
    case 5:
        c = (i % 2) ? pal::lilac : pal::pink;
        break;
    case 6:
        c = pal::gold;
        break;
    default:
        c = (i % 2) ? pal::white : pal::sky;
        break;
    }
    double cy = y + s * 0.9;
    if (lit) {
        Pattern glow = radial(x, cy, s * 2.6, c.lighter(0.5).withAlpha(0.85), c.withAlpha(0));
        cairo_new_path(cr);
        cairo_arc(cr, x, cy, s * 2.6, 0, 2 * kPi);
        cairo_set_source(cr, glow.get());
        cairo_fill(cr);
        c = c.lighter(0.55);
    } else {
        Pattern glow = radial(x, cy, s * 1.8, c.withAlpha(0.4), c.withAlpha(0));
        cairo_new_path(cr);
        cairo_arc(cr, x, cy, s * 1.8, 0, 2 * kPi);
        cairo_set_source(cr, glow.get());
        cairo_fill(cr);
        // the socket
        roundedRect(cr, x - s * 0.3, y - s * 0.1, s * 0.6, s * 0.45, s * 0.12);
        fillOutline(cr, pal::pineDark, 1.2);
    }
    cairo_new_path(cr);
    double lw = lit ? 0 : 1.6;
    switch (n) {
    case 2:
        cairo_arc(cr, x, cy, s * 0.65, 0, 2 * kPi);
        break;
    case 3:
        cairo_move_to(cr, x - s * 0.45, y + s * 0.3);
        cairo_curve_to(cr, x - s * 0.4, y + s * 1.4, x - s * 0.1, y + s * 2.2, x, y + s * 2.4);
        cairo_curve_to(cr, x + s * 0.1, y + s * 2.2, x + s * 0.4, y + s * 1.4, x + s * 0.45, y + s * 0.3);
        cairo_close_path(cr);
        break;
    case 5:
        heartPath(cr, x, cy, s * 1.5);
        break;
    case 6:
        starPath(cr, x, cy, s * 0.95, s * 0.5, 5);
        break;
    case 7:
        if (lit)
            cairo_arc(cr, x, cy, s * 0.7, 0, 2 * kPi);
        else {
            snowflake(cr, x, cy, s * 0.9, c, s * 0.28);
            return;
        }
        break;
    default:
        ellipse(cr, x, cy, s * 0.5, s * 0.72);
        break;
    }
    if (lw > 0)
        fillOutline(cr, radial(x - s * 0.2, cy - s * 0.3, s * 1.2, c.lighter(0.5), c), lw);
    else {
        setColour(cr, c);
        cairo_fill(cr);
    }
}

// String lights along a polyline of (x, y) points with sags; every other bulb in `lit` mode.
void lightString(cairo_t* cr, int n, const std::vector<std::pair<double, double>>& pts, double sag,
                 double spacing, double s, bool lit) {
    struct P {
        double x, y;
    };
    std::vector<P> bulbs;
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        auto [x0, y0] = pts[k];
        auto [x1, y1] = pts[k + 1];
        double len = std::hypot(x1 - x0, y1 - y0);
        int count = std::max(2, int(len / spacing));
        if (!lit) {
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3 + sag, x0 + (x1 - x0) * 0.7,
                           y0 + (y1 - y0) * 0.7 + sag, x1, y1);
            setColour(cr, pal::pineDark);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        for (int i = (k == 0 ? 1 : 0); i < count; ++i) {
            double t = double(i) / count;
            double u = 1 - t;
            // the same cubic as the wire
            double cx0 = x0 + (x1 - x0) * 0.3, cy0 = y0 + (y1 - y0) * 0.3 + sag;
            double cx1 = x0 + (x1 - x0) * 0.7, cy1 = y0 + (y1 - y0) * 0.7 + sag;
            double px = u * u * u * x0 + 3 * u * u * t * cx0 + 3 * u * t * t * cx1 + t * t * t * x1;
            double py = u * u * u * y0 + 3 * u * u * t * cy0 + 3 * u * t * t * cy1 + t * t * t * y1;
            bulbs.push_back({px, py});
        }
    }
    for (size_t i = 0; i < bulbs.size(); ++i)
        if (!lit || i % 2 == 0) bulb(cr, n, int(i), bulbs[i].x, bulbs[i].y, s, lit);
}

void present(cairo_t* cr, double x, double y, double w, double h, const Rgb& box, const Rgb& band) {
    roundedRect(cr, x, y, w, h, 6);
    fillOutline(cr, vertical(y, y + h, box.lighter(0.2), box.darker(0.08)), line::normal);
    cairo_rectangle(cr, x + w / 2 - 5, y + 1, 10, h - 2);
    setColour(cr, band);
    cairo_fill(cr);
    roundedRect(cr, x - 4, y - 2, w + 8, 14, 5);
    fillOutline(cr, box.lighter(0.1), line::normal);
    cairo_rectangle(cr, x + w / 2 - 5, y - 1, 10, 12);
    setColour(cr, band);
    cairo_fill(cr);
    bow(cr, x + w / 2, y - 4, 12, band);
}

} // namespace content::art
