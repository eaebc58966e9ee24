// The few words the game shows (its name, the heroines' names), drawn into pictures.
//
// The display face is a heavy sans (DejaVu Sans Bold through fontconfig) whose outline is stroked with
// round joins and a fat ink border, which gives the soft, rounded look of a children's title face without
// shipping another font. Hinting is off so the drawing does not depend on the screen's font settings.
#pragma once

#include "content/art/Palette.h"

#include <cairo.h>

#include <string>

namespace content::art {

struct TextStyle {
    double size = 48;     // em size in design points
    Rgb top = pal::white; // fill gradient, top to bottom
    Rgb bottom = pal::snow;
    double outline = 8; // ink border width (the part outside the glyph is outline / 2)
    Rgb ink = pal::ink;
    bool shine = true; // a thin white inner rim along the upper edges
};

// Width and height (ascent above the baseline) of the text's ink, border included.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style);
// Draws the text centred on cx with its baseline at y.
void displayText(cairo_t* cr, const std::string& text, double cx, double baselineY, const TextStyle& style);
// Like displayText, but shrinks the size until the text fits `maxWidth`.
void displayTextFit(cairo_t* cr, const std::string& text, double cx, double baselineY, TextStyle style,
                    double maxWidth);

} // namespace content::art
