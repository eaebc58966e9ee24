// The drawing vocabulary every scene's pictures share, on top of Cairo.
//
// Paths are built in the current user space; the "fill and outline" helpers close the look: a soft fill
// and a dark-blue ink outline with round joins. Nothing here keeps state between calls except Pattern,
// which owns a Cairo pattern.
#pragma once

#include "content/art/Palette.h"

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace content::art {

// Deterministic random numbers: the same seed gives the same sequence on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}
    uint64_t next();
    double uniform(double lo, double hi); // in [lo, hi)
    int range(int lo, int hi);            // in [lo, hi]

private:
    uint64_t m_state;
};

// Owns a cairo_pattern_t.
class Pattern {
public:
    explicit Pattern(cairo_pattern_t* p) : m_p(p) {}
    Pattern(Pattern&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Pattern& operator=(Pattern&& o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    ~Pattern() {
        if (m_p) cairo_pattern_destroy(m_p);
    }
    cairo_pattern_t* get() const { return m_p; }

private:
    cairo_pattern_t* m_p;
};

struct Stop {
    double offset;
    Rgb colour;
};

void setColour(cairo_t* cr, const Rgb& c);
Pattern linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
Pattern vertical(double y0, double y1, const Rgb& top, const Rgb& bottom); // top colour at y0
Pattern radial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer);

// Paths (no painting).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size); // size = full width
void snowflakePath(cairo_t* cr, double cx, double cy, double r);
void sparklePath(cairo_t* cr, double cx, double cy, double r); // four-pointed twinkle

// Painting the current path.
void fillOutline(cairo_t* cr, const Rgb& fill, double outline = line::normal, const Rgb& ink = pal::ink);
void fillOutline(cairo_t* cr, const Pattern& fill, double outline = line::normal, const Rgb& ink = pal::ink);
// Strokes the current path as a candy-cane stripe: an ink outline `outerWidth` wide, white `innerWidth`
// wide, then red dashes of `dash` length; consumes the path and leaves no dash set.
void candyStripeStroke(cairo_t* cr, double outerWidth, double innerWidth, double dash);

// Complete motifs.
void star(cairo_t* cr, double cx, double cy, double r, const Rgb& fill = pal::gold,
          double outline = line::normal);
void snowflake(cairo_t* cr, double cx, double cy, double r, const Rgb& colour = pal::white, double width = 0);
void sparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& colour = pal::white);
void heart(cairo_t* cr, double cx, double cy, double size, const Rgb& fill = pal::red,
           double outline = line::normal);
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// A glossy highlight band over the upper part of a rounded shape whose path is current (path is kept).
void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.45);
// A ribbon banner centred at (cx, cy) with folded tails.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Rgb& colour);
// Soft falling snow over a w x h area.
void snowfall(cairo_t* cr, double w, double h, int count, uint64_t seed, double maxR = 4.0);

// A dialog's background: a rounded panel with a drop shadow, a soft gradient and a dotted snow border.
void dialogPanel(cairo_t* cr, double x, double y, double w, double h, const Rgb& top, const Rgb& bottom);

// Repeating fabric patterns (for dresses, bows, frames); the pattern repeats every `cell` points.
Pattern dotsFabric(const Rgb& base, const Rgb& dot, double cell);
Pattern stripesFabric(const Rgb& base, const Rgb& stripe, double cell);
Pattern plaidFabric(const Rgb& base, const Rgb& bandA, const Rgb& bandB, double cell);
Pattern snowflakeFabric(const Rgb& base, const Rgb& flake, double cell);

} // namespace content::art
