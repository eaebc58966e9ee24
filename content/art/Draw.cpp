#include "content/art/Draw.h"

#include "content/art/Canvas.h"

#include <cmath>

namespace content::art {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

uint64_t Rng::next() {
    // splitmix64: tiny, fast, and identical everywhere.
    uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Rng::uniform(double lo, double hi) {
    return lo + (hi - lo) * double(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::range(int lo, int hi) {
    return lo + int(next() % uint64_t(hi - lo + 1));
}

void setColour(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Pattern linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    Pattern p(cairo_pattern_create_linear(x0, y0, x1, y1));
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p.get(), s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    return p;
}

Pattern vertical(double y0, double y1, const Rgb& top, const Rgb& bottom) {
    return linear(0, y0, 0, y1, {{0, top}, {1, bottom}});
}

Pattern radial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer) {
    Pattern p(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, outer.r, outer.g, outer.b, outer.a);
    return p;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    cairo_new_sub_path(cr);
    double start = -kPi / 2 + rotationDeg * kPi / 180;
    for (int i = 0; i < points * 2; ++i) {
        double a = start + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 1.0, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.0, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void snowflakePath(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        double ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * ca, cy + r * sa);
        // two small branches on each arm
        for (double t : {0.55}) {
            double bx = cx + r * t * ca, by = cy + r * t * sa;
            double b = r * 0.3;
            for (double side : {-1.0, 1.0}) {
                double ba = a + side * kPi / 4;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + b * std::cos(ba), by + b * std::sin(ba));
            }
        }
    }
}

void sparklePath(cairo_t* cr, double cx, double cy, double r) {
    double k = r * 0.22;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k * 0.3, cy - k, cx + k, cy - k * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k * 0.3, cx + k * 0.3, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k * 0.3, cy + k, cx - k, cy + k * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k * 0.3, cx - k * 0.3, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

void candyStripeStroke(cairo_t* cr, double outerWidth, double innerWidth, double dash) {
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, outerWidth);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, innerWidth);
    cairo_stroke_preserve(cr);
    double dashes[] = {dash, dash};
    cairo_set_dash(cr, dashes, 2, 0);
    setColour(cr, pal::red);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void fillOutline(cairo_t* cr, const Rgb& fill, double outline, const Rgb& ink) {
    setColour(cr, fill);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void fillOutline(cairo_t* cr, const Pattern& fill, double outline, const Rgb& ink) {
    cairo_set_source(cr, fill.get());
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void star(cairo_t* cr, double cx, double cy, double r, const Rgb& fill, double outline) {
    starPath(cr, cx, cy, r, r * 0.5, 5);
    fillOutline(cr, radial(cx - r * 0.2, cy - r * 0.3, r * 1.2, fill.lighter(0.45), fill), outline);
    // a small shine in the upper left arm
    ellipse(cr, cx - r * 0.22, cy - r * 0.18, r * 0.12, r * 0.07);
    setColour(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
}

void snowflake(cairo_t* cr, double cx, double cy, double r, const Rgb& colour, double width) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    snowflakePath(cr, cx, cy, r);
    setColour(cr, colour);
    cairo_set_line_width(cr, width > 0 ? width : std::max(1.0, r * 0.16));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& colour) {
    Pattern glow = radial(cx, cy, r * 0.9, colour.withAlpha(0.55 * colour.a), colour.withAlpha(0));
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * kPi);
    cairo_set_source(cr, glow.get());
    cairo_fill(cr);
    sparklePath(cr, cx, cy, r);
    setColour(cr, colour);
    cairo_fill(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size, const Rgb& fill, double outline) {
    heartPath(cr, cx, cy, size);
    fillOutline(cr, radial(cx - size * 0.15, cy - size * 0.2, size * 0.8, fill.lighter(0.35), fill), outline);
    ellipse(cr, cx - size * 0.22, cy - size * 0.2, size * 0.09, size * 0.06);
    setColour(cr, pal::white.withAlpha(0.85));
    cairo_fill(cr);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    Pattern p = radial(0, 0, rx, pal::ink.withAlpha(alpha), pal::ink.withAlpha(0));
    cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    roundedRect(cr, x + w * 0.12, y + h * 0.07, w * 0.76, h * 0.36, h * 0.18);
    Pattern p = vertical(y + h * 0.07, y + h * 0.43, pal::white.withAlpha(alpha), pal::white.withAlpha(0.04));
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Rgb& colour) {
    double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    double tail = h * 0.9;
    // tails behind the band
    for (double side : {-1.0, 1.0}) {
        double xe = side < 0 ? x0 : x1;
        cairo_new_path(cr);
        cairo_move_to(cr, xe - side * tail * 0.2, y0 + h * 0.3);
        cairo_line_to(cr, xe + side * tail, y0 + h * 0.3);
        cairo_line_to(cr, xe + side * tail * 0.65, y1 + h * 0.05);
        cairo_line_to(cr, xe + side * tail, y1 + h * 0.4);
        cairo_line_to(cr, xe - side * tail * 0.2, y1 + h * 0.4);
        cairo_close_path(cr);
        fillOutline(cr, colour.darker(0.18), line::normal);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx - w * 0.2, y0 - h * 0.18, cx + w * 0.2, y0 - h * 0.18, x1, y0);
    cairo_line_to(cr, x1, y1);
    cairo_curve_to(cr, cx + w * 0.2, y1 - h * 0.18, cx - w * 0.2, y1 - h * 0.18, x0, y1);
    cairo_close_path(cr);
    fillOutline(cr, vertical(y0, y1, colour.lighter(0.25), colour.darker(0.05)), line::normal);
}

void snowfall(cairo_t* cr, double w, double h, int count, uint64_t seed, double maxR) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(maxR * 0.3, maxR);
        double a = rng.uniform(0.45, 0.95);
        Pattern p = radial(x, y, r, pal::white.withAlpha(a), pal::white.withAlpha(0));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
}

void dialogPanel(cairo_t* cr, double x, double y, double w, double h, const Rgb& top, const Rgb& bottom) {
    roundedRect(cr, x + 3, y + 8, w - 6, h - 8, 28);
    setColour(cr, pal::ink.withAlpha(0.3));
    cairo_fill(cr);
    roundedRect(cr, x + 3, y + 3, w - 6, h - 10, 28);
    fillOutline(cr, vertical(y, y + h, top, bottom), line::thick);
    roundedRect(cr, x + 14, y + 14, w - 28, h - 32, 20);
    setColour(cr, pal::white.withAlpha(0.7));
    double dash[] = {0.1, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

namespace {
Pattern repeatOf(Canvas& tile) {
    cairo_surface_flush(tile.surface());
    Pattern p(cairo_pattern_create_for_surface(tile.surface()));
    cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_REPEAT);
    return p;
}
} // namespace

Pattern dotsFabric(const Rgb& base, const Rgb& dot, double cell) {
    int n = std::max(2, int(std::lround(cell)));
    Canvas tile(n, n);
    cairo_t* cr = tile.cr();
    setColour(cr, base);
    cairo_paint(cr);
    setColour(cr, dot);
    double r = n * 0.16;
    cairo_arc(cr, n * 0.25, n * 0.25, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, n * 0.75, n * 0.75, r, 0, 2 * kPi);
    cairo_fill(cr);
    return repeatOf(tile);
}

Pattern stripesFabric(const Rgb& base, const Rgb& stripe, double cell) {
    int n = std::max(2, int(std::lround(cell)));
    Canvas tile(n, n);
    cairo_t* cr = tile.cr();
    setColour(cr, base);
    cairo_paint(cr);
    setColour(cr, stripe);
    cairo_rectangle(cr, 0, 0, n * 0.4, n);
    cairo_fill(cr);
    return repeatOf(tile);
}

Pattern plaidFabric(const Rgb& base, const Rgb& bandA, const Rgb& bandB, double cell) {
    int n = std::max(4, int(std::lround(cell)));
    Canvas tile(n, n);
    cairo_t* cr = tile.cr();
    setColour(cr, base);
    cairo_paint(cr);
    setColour(cr, bandA.withAlpha(0.55));
    cairo_rectangle(cr, 0, n * 0.3, n, n * 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, n * 0.3, 0, n * 0.3, n);
    cairo_fill(cr);
    setColour(cr, bandB.withAlpha(0.8));
    cairo_rectangle(cr, 0, n * 0.8, n, n * 0.07);
    cairo_fill(cr);
    cairo_rectangle(cr, n * 0.8, 0, n * 0.07, n);
    cairo_fill(cr);
    return repeatOf(tile);
}

Pattern snowflakeFabric(const Rgb& base, const Rgb& flake, double cell) {
    int n = std::max(8, int(std::lround(cell)));
    Canvas tile(n, n);
    cairo_t* cr = tile.cr();
    setColour(cr, base);
    cairo_paint(cr);
    snowflake(cr, n * 0.3, n * 0.3, n * 0.2, flake, n * 0.035);
    cairo_arc(cr, n * 0.78, n * 0.78, n * 0.05, 0, 2 * kPi);
    setColour(cr, flake);
    cairo_fill(cr);
    return repeatOf(tile);
}

} // namespace content::art
