// Pieces the decorating scenes share: thumbnail cards and category buttons that show a part picture's own
// drawing at a smaller size, so a thumbnail always looks like the part it puts on the house or tree.
#pragma once

#include "content/art/Canvas.h"
#include "content/art/Palette.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace content::art {

// Draws into a srcW x srcH picture space (y down).
using PartDrawing = std::function<void(cairo_t*)>;

// Draws `draw` (made for a srcW x srcH picture) centred and scaled to fit the box, keeping its aspect.
void drawFitted(cairo_t* cr, double x, double y, double w, double h, double srcW, double srcH,
                const PartDrawing& draw);

// A frosted rounded card w x h with the drawing fitted inside (the side-list thumbnails).
Canvas thumbnailCard(int w, int h, const Rgb& tint, double srcW, double srcH, const PartDrawing& draw);

// A glossy rounded-square category button `size` points across in `base` colour with the drawing inside.
Canvas categoryButton(int size, const Rgb& base, double srcW, double srcH, const PartDrawing& draw);

// The "remove the last ornament" thumbnail: the drawing faded with a round red minus badge over it.
Canvas removeCard(int w, int h, double srcW, double srcH, const PartDrawing& draw);

// Small motifs of the decorations (picture space, y down).
// A soft snow band along a top edge from x0 to x1 at y, `thick` points high, with rounded drips.
void snowCapLine(cairo_t* cr, double x0, double x1, double y, double thick, uint64_t seed);
// A ribbon bow centred on (cx, cy), loops `s` points long.
void bow(cairo_t* cr, double cx, double cy, double s, const Rgb& c);
// A round tuft of pine needles of radius r.
void pineBlob(cairo_t* cr, double cx, double cy, double r, uint64_t seed);
// Three holly berries of radius r around (cx, cy).
void berries(cairo_t* cr, double cx, double cy, double r);
// Light bulb of style n (1 multicolour, 2 candle globes, 3 icicles, 4 red and green, 5 hearts, 6 stars,
// 7 snowflakes), the i-th of its string, hanging from (x, y), about 2s tall; `lit` draws only the bright
// twinkle (the flicker overlay).
void bulb(cairo_t* cr, int n, int i, double x, double y, double s, bool lit);
// A wire through the points, each span sagging by `sag`, with a bulb every `spacing` points; in `lit` mode
// no wire and every other bulb, so the overlay blinking on and off makes the string twinkle.
void lightString(cairo_t* cr, int n, const std::vector<std::pair<double, double>>& pts, double sag,
                 double spacing, double s, bool lit);
// A wrapped present with its top-left corner at (x, y).
void present(cairo_t* cr, double x, double y, double w, double h, const Rgb& box, const Rgb& band);

} // namespace content::art
