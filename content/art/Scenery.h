// Backdrop motifs: the winter night sky, snowy hills, pine trees and cottages with warm windows.
// All take a cairo context in picture space (y down) and draw in place.
#pragma once

#include "content/art/Palette.h"

#include <cairo.h>

#include <cstdint>

namespace content::art {

// Deep blue to lilac sky over w x h with twinkling stars and a crescent moon.
void nightSky(cairo_t* cr, double w, double h, uint64_t seed);
// Rolling snow hills whose crests sit around `crestY`, filling down to h.
void snowHills(cairo_t* cr, double w, double h, double crestY, uint64_t seed, const Rgb& tint = pal::ice);
// A rounded pine tree standing on (x, baseY), `height` tall, with optional string lights.
void pineTree(cairo_t* cr, double x, double baseY, double height, bool lights, uint64_t seed = 1);
// A cottage standing on (x, baseY) (x is its centre) with a snowy roof and lit windows.
void cottage(cairo_t* cr, double x, double baseY, double w, double h, const Rgb& wall);
// A swag of string lights between two points, sagging by `sag` points.
void stringLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs,
                  uint64_t seed);

} // namespace content::art
