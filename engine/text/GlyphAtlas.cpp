#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
// One empty texel around every bitmap, so linear filtering never samples a neighbour.
constexpr int PAD = 1;
} // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : m_pageSize(std::max(pageSize, 16)), m_maxPages(std::max(maxPages, 1)) {}

bool GlyphAtlas::place(Page& page, int w, int h, int& x, int& y) {
    const int cw = w + PAD, ch = h + PAD;
    // Best-fitting shelf first: the one whose height wastes least.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height >= ch && s.x + cw <= m_pageSize && (!best || s.height < best->height)) best = &s;
    if (!best) {
        int top = page.shelves.empty() ? PAD : page.shelves.back().y + page.shelves.back().height;
        if (top + ch > m_pageSize || PAD + cw > m_pageSize) return false;
        page.shelves.push_back({top, ch, PAD});
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += cw;
    return true;
}

bool GlyphAtlas::add(int w, int h, const uint8_t* pixels, int pitch, Slot& out) {
    if (w <= 0 || h <= 0 || w + 2 * PAD > m_pageSize || h + 2 * PAD > m_pageSize) return false;
    int x = 0, y = 0, index = -1;
    for (int i = 0; i < pageCount() && index < 0; ++i)
        if (place(m_pages[i], w, h, x, y)) index = i;
    if (index < 0) {
        if (pageCount() >= m_maxPages) return false;
        m_pages.push_back(
            {std::vector<uint8_t>(static_cast<std::size_t>(m_pageSize) * m_pageSize, 0), {}, 0});
        index = pageCount() - 1;
        if (!place(m_pages[index], w, h, x, y)) return false;
    }
    Page& page = m_pages[index];
    for (int row = 0; row < h; ++row)
        std::memcpy(&page.pixels[static_cast<std::size_t>(y + row) * m_pageSize + x],
                    pixels + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(w));
    ++page.version;
    out = {index, x, y};
    return true;
}

} // namespace eng
