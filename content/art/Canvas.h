// A Cairo picture being drawn, and the PNG encoding of finished pictures.
//
// Pictures are vector art drawn at the size they are shown (1 texel = 1 design point). Cairo's image
// surfaces hold premultiplied ARGB; the PNG writer stores straight alpha and adds no time chunk, so the
// same drawing gives the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace content {
class Output;
}

namespace content::art {

class Canvas {
public:
    Canvas(int width, int height); // fully transparent
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    std::vector<uint8_t> png() const; // encoded PNG bytes

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// A picture written to the resource folder: its path there and its size in design points.
struct Pic {
    std::string path;
    double w = 0;
    double h = 0;
};

// Prepares an opaque picture the game loads as a 16-bit (5-6-5) texture: every colour is snapped to a
// 5-6-5 value with an ordered dither, so the conversion loses nothing and gradients do not band.
void ditherTo565(Canvas& canvas);

// Writes the canvas as `path` (relative to the resource root) and records it in the manifest.
Pic save(Output& out, const std::string& path, const Canvas& canvas);

// Reads a PNG file into an image surface (null on failure; caller destroys).
cairo_surface_t* loadPng(const std::string& fullPath);

} // namespace content::art

namespace content::art {

// Draws a w x h picture with `draw(cairo_t*)` and writes it as `path`.
template <class Draw>
Pic paint(Output& out, const std::string& path, int w, int h, Draw&& draw) {
    Canvas canvas(w, h);
    draw(canvas.cr());
    return save(out, path, canvas);
}

} // namespace content::art
