#include "content/art/Canvas.h"

#include "content/core/Registry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace content::art {

Canvas::Canvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_width(width),
      m_height(height) {
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    m_cr = cairo_create(m_surface);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::Canvas(Canvas&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)), m_cr(std::exchange(other.m_cr, nullptr)),
      m_width(other.m_width), m_height(other.m_height) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(m_surface, other.m_surface);
    std::swap(m_cr, other.m_cr);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    return *this;
}

Canvas::~Canvas() {
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
}

namespace {
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

std::vector<uint8_t> Canvas::png() const {
    cairo_surface_flush(m_surface);
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(m_surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

void ditherTo565(Canvas& canvas) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    int stride = cairo_image_surface_get_stride(canvas.surface());
    auto snap = [](int v, int bits, double threshold) {
        int step = 1 << (8 - bits);
        int q = int(v + (threshold - 0.5) * step);
        q = std::clamp(q, 0, 255) & ~(step - 1);
        return q | (q >> bits); // replicate the high bits so white stays white
    };
    for (int y = 0; y < canvas.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < canvas.width(); ++x) {
            uint32_t p = row[x];
            double t = (bayer[y & 3][x & 3] + 0.5) / 16.0;
            int r = snap(int((p >> 16) & 0xff), 5, t), g = snap(int((p >> 8) & 0xff), 6, t);
            int b = snap(int(p & 0xff), 5, t);
            row[x] = 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
}

Pic save(Output& out, const std::string& path, const Canvas& canvas) {
    out.write(path, canvas.png(), "png",
              std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()));
    return {path, double(canvas.width()), double(canvas.height())};
}

cairo_surface_t* loadPng(const std::string& fullPath) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(fullPath.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

} // namespace content::art
