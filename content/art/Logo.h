// The game's name as a picture: "Frostella" in the display face on a snowy ribbon with a star.
#pragma once

#include <cairo.h>

namespace content::art {

// Draws the logo centred on (cx, cy), `width` points wide (about 0.42 x width tall).
void drawLogo(cairo_t* cr, double cx, double cy, double width);

} // namespace content::art
