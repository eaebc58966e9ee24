// Text layout shared by system-font and bitmap-font labels: lines (explicit newlines and word wrap),
// horizontal and vertical alignment inside a box, kerning, line height from the font's metrics.
//
// Pure geometry: no FreeType, no GL. A GlyphSource supplies metrics; the result is one rectangle per
// visible glyph in the label's local space (origin bottom-left, y up, units = font pixels = points).
#pragma once

#include "engine/base/Geometry.h"

#include <string_view>
#include <vector>

namespace eng {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

// One glyph's placement relative to the pen on the baseline, in pixels, y up.
struct GlyphMetrics {
    float advance = 0; // pen movement after the glyph
    float left = 0;    // from the pen to the bitmap's left edge
    float top = 0;     // from the baseline up to the bitmap's top edge
    float width = 0;   // bitmap size; 0 for blanks
    float height = 0;
};

struct FontMetrics {
    float ascender = 0;   // baseline to the top of the line, pixels
    float lineHeight = 0; // baseline to baseline, pixels
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual FontMetrics fontMetrics() const = 0;
    // False when the font has no such glyph (the layout then skips the character).
    virtual bool glyphMetrics(char32_t codepoint, GlyphMetrics& out) const = 0;
    // Extra pen movement between a pair, pixels (usually negative); 0 when the font has no kerning.
    virtual float kerning(char32_t left, char32_t right) const = 0;
};

struct TextLayoutOptions {
    // Width 0: no wrapping, the box is as wide as the longest line. Height 0: as tall as the text.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    Rect rect;    // the glyph bitmap's box, label-local
    int line = 0; // index into TextLayoutResult::lines
};

struct TextLayoutResult {
    Size size;                       // the label's content size
    std::vector<PlacedGlyph> glyphs; // visible glyphs only (blanks have no box)
    std::vector<Rect> lines;         // each line's pen extent: x from the first pen to the last advance,
                                     // y from the line's bottom to its top (lineHeight tall)
    std::vector<float> baselines;    // each line's baseline y, label-local
};

// Lays out `text`. Line breaks: '\n' (and "\r\n"); with a width, greedy word wrap at spaces, and a word
// wider than the box is broken between characters. Spaces at a wrap point are dropped. Text taller
// than a fixed box overflows it (vertical alignment still applies, so Center overflows both edges).
TextLayoutResult layoutText(std::u32string_view text, const GlyphSource& source,
                            const TextLayoutOptions& options);

} // namespace eng
