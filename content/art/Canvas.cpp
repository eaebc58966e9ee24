#include "content/art/Canvas.h"

#include "content/core/Registry.h"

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
