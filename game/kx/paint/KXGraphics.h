// KXGraphics: pixel operations on an engine image held in memory (8-bit RGBA, rows top first, pixel
// (x, y) at byte 4 * (x + y * width)): reading and writing one pixel, premultiplying and back, and the
// bucket fill (a scanline seed fill up to boundary colours, with a colour tolerance).
//
// Coordinates are the image's own (row 0 is the first stored row). Reads outside the image give
// transparent black and writes there do nothing. None of these change the image's premultiplied flag:
// the caller knows what the pixels hold. Depends on engine/image only; any thread, one image at a time.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace eng {
class Image;
}

class KXGraphics {
public:
    // The four bytes of a pixel as they lie in memory, read as one little-endian word:
    // r | g << 8 | b << 16 | a << 24.
    static uint32_t pack(eng::Color4B colour) {
        return uint32_t(colour.r) | uint32_t(colour.g) << 8 | uint32_t(colour.b) << 16 |
               uint32_t(colour.a) << 24;
    }
    static eng::Color4B unpack(uint32_t packed) {
        return {uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), uint8_t(packed >> 24)};
    }

    // ---- One pixel --------------------------------------------------------------------------------------
    // The packed colour (see pack) at (x, y); 0 outside the image or for a null one.
    static uint32_t getPointColor(const eng::Image* image, int x, int y);
    // Writes the colour at (x, y) to `out` (transparent black outside the image); a null `out` is ignored.
    static void getPointColor(const eng::Image* image, int x, int y, eng::Color4B* out);
    // Does nothing outside the image.
    static void setPointColor(eng::Image* image, int x, int y, eng::Color4B colour);
    static uint32_t getImagePointColor(const eng::Image* image, int x, int y) {
        return getPointColor(image, x, y);
    }
    static void getImagePointColor(const eng::Image* image, int x, int y, eng::Color4B* out) {
        getPointColor(image, x, y, out);
    }
    static void setImagePointColor(eng::Image* image, int x, int y, eng::Color4B colour) {
        setPointColor(image, x, y, colour);
    }

    // ---- Colour matching ------------------------------------------------------------------------------
    // The distance |dr| + |dg| + |db| + |da| (0 to 1020).
    static int colorDistance(eng::Color4B a, eng::Color4B b);
    // True when `colour` is within `tolerance` of some entry of `boundaries` (never for an empty list
    // or a negative tolerance).
    static bool ccc4BEqual(eng::Color4B colour, const std::vector<eng::Color4B>& boundaries, int tolerance);

    // ---- Alpha ----------------------------------------------------------------------------------------
    // Premultiplies every pixel: c = c * a / 255, truncated.
    static void blendAlpha(eng::Image* image);
    // Undoes premultiplication: c = c * 255 / a, truncated (and capped at 255 for colours brighter than
    // their alpha, which premultiplied pixels never have); pixels with alpha 0 are left as they are.
    static void unblendAlpha(eng::Image* image);

    // ---- Bucket fill ----------------------------------------------------------------------------------
    // Paints the region around `seed` up to the pixels that match a boundary colour (ccc4BEqual with
    // `tolerance`) with `fill`. The region spreads sideways through every pixel that matches no boundary
    // and up and down into pixels that match no boundary and are not already exactly `fill`. The
    // outermost rows and columns are never painted: a seed on them, or outside the image, starts from
    // the nearest pixel inside that frame. A seed on a boundary pixel paints the stretch of its row to
    // its left. Does nothing for images narrower or shorter than 3 pixels.
    static void fillColor(eng::Image* image, eng::Vec2 seed, eng::Color4B fill,
                          const std::vector<eng::Color4B>& boundaries, int tolerance);
    static void fillColor(eng::Image* image, eng::Vec2 seed, eng::Color4B fill, eng::Color4B boundary,
                          int tolerance);
    // The same on raw pixels (`width * height` packed words, rows `width` words apart); returns the
    // number of pixel writes (a stretch painted twice counts twice).
    static long fillColor(uint32_t* pixels, int width, int height, int seedX, int seedY, uint32_t fill,
                          const std::vector<uint32_t>& boundaries, int tolerance);
};
