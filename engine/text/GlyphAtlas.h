// Glyph bitmaps packed into square 8-bit coverage pages (CPU side). Labels upload each page as a
// texture and re-upload it when its version changes.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class GlyphAtlas {
public:
    struct Slot {
        int page = -1, x = 0, y = 0; // top-left texel of the bitmap, rows top-down
    };

    // `pageSize` texels square; at most `maxPages` pages (then add() fails).
    explicit GlyphAtlas(int pageSize = 512, int maxPages = 8);

    // Copies a w × h coverage bitmap (rows top-down, `pitch` bytes apart). False when it cannot fit.
    bool add(int w, int h, const uint8_t* pixels, int pitch, Slot& out);

    int pageSize() const { return m_pageSize; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // pageSize × pageSize coverage bytes, rows top-down.
    const uint8_t* pageData(int page) const { return m_pages[page].pixels.data(); }
    // Grows each time a glyph is added to the page.
    unsigned pageVersion(int page) const { return m_pages[page].version; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::vector<uint8_t> pixels;
        std::vector<Shelf> shelves;
        unsigned version = 0;
    };
    bool place(Page& page, int w, int h, int& x, int& y);

    int m_pageSize;
    int m_maxPages;
    std::vector<Page> m_pages;
};

} // namespace eng
