// The fashion show's stage pictures, shared by the show's backdrops and the street's show-choice
// previews so the two cannot drift apart.
#pragma once

#include <cairo.h>

namespace content {

// Draws backdrop n's stage picture (1..4, clamped), 768 x 1366 points with y down, from (0, 0): the
// picture alone, without the decorations the show moves on top.
void drawShowStage(cairo_t* cr, int n);

} // namespace content
