// Sections: [pixels] [alpha] [matchers] [fill].
//
// The fill works on packed 32-bit pixels and tests four at a time with SSE2 where the compiler has it
// (every x86-64 build), one at a time elsewhere; both paths give the same result.
#include "kx/paint/KXGraphics.h"

#include "engine/image/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define KX_GRAPHICS_SSE2 1
#endif

// [pixels] ----------------------------------------------------------------------------------------------

namespace {

bool inside(const eng::Image* image, int x, int y) {
    return image && image->data() && x >= 0 && y >= 0 && x < image->width() && y < image->height();
}

size_t offsetOf(const eng::Image* image, int x, int y) {
    return (size_t(x) + size_t(y) * size_t(image->width())) * 4;
}

} // namespace

uint32_t KXGraphics::getPointColor(const eng::Image* image, int x, int y) {
    eng::Color4B c{0, 0, 0, 0};
    getPointColor(image, x, y, &c);
    return pack(c);
}

void KXGraphics::getPointColor(const eng::Image* image, int x, int y, eng::Color4B* out) {
    if (!out) return;
    if (!inside(image, x, y)) {
        *out = {0, 0, 0, 0};
        return;
    }
    const uint8_t* p = image->data() + offsetOf(image, x, y);
    *out = {p[0], p[1], p[2], p[3]};
}

void KXGraphics::setPointColor(eng::Image* image, int x, int y, eng::Color4B colour) {
    if (!inside(image, x, y)) return;
    uint8_t* p = image->data() + offsetOf(image, x, y);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

int KXGraphics::colorDistance(eng::Color4B a, eng::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

bool KXGraphics::ccc4BEqual(eng::Color4B colour, const std::vector<eng::Color4B>& boundaries, int tolerance) {
    for (eng::Color4B b : boundaries)
        if (colorDistance(colour, b) <= tolerance) return true;
    return false;
}

// [alpha] -----------------------------------------------------------------------------------------------

void KXGraphics::blendAlpha(eng::Image* image) {
    if (!image || !image->data()) return;
    uint8_t* p = image->data();
    for (size_t i = 0, n = image->dataSize(); i + 3 < n; i += 4) {
        unsigned a = p[i + 3];
        for (int c = 0; c < 3; ++c)
            p[i + c] = uint8_t(p[i + c] * a / 255);
    }
}

void KXGraphics::unblendAlpha(eng::Image* image) {
    if (!image || !image->data()) return;
    uint8_t* p = image->data();
    for (size_t i = 0, n = image->dataSize(); i + 3 < n; i += 4) {
        unsigned a = p[i + 3];
        if (a == 0) continue;
        // Integer division is the exact truncation of c / (a / 255); floats would drop c == a to 254.
        for (int c = 0; c < 3; ++c)
            p[i + c] = uint8_t(std::min(255u, p[i + c] * 255u / a));
    }
}

// [matchers] --------------------------------------------------------------------------------------------
//
// A matcher says which pixels are boundaries, one at a time (hit) or four at a time (hit4: bit i for
// pixel i). Three kinds, so the common exact case costs one compare per pixel.

namespace {

#if KX_GRAPHICS_SSE2
using Vec = __m128i;
inline Vec load4(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline unsigned laneMask(Vec v) {
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(v)));
}
#endif

// No boundary at all (an empty list or a negative tolerance).
struct MatchNone {
    bool hit(uint32_t) const { return false; }
    unsigned hit4(const uint32_t*) const { return 0; }
};

// Exactly one of a few colours (tolerance 0).
struct MatchExact {
    uint32_t colours[8];
    int count = 0;
    bool hit(uint32_t p) const {
        for (int i = 0; i < count; ++i)
            if (p == colours[i]) return true;
        return false;
    }
#if KX_GRAPHICS_SSE2
    Vec splat[8];
    void prepare() {
        for (int i = 0; i < count; ++i)
            splat[i] = _mm_set1_epi32(int(colours[i]));
    }
    unsigned hit4(const uint32_t* p) const {
        Vec v = load4(p);
        Vec m = _mm_cmpeq_epi32(v, splat[0]);
        for (int i = 1; i < count; ++i)
            m = _mm_or_si128(m, _mm_cmpeq_epi32(v, splat[i]));
        return laneMask(m);
    }
#else
    void prepare() {}
    unsigned hit4(const uint32_t* p) const {
        return unsigned(hit(p[0])) | unsigned(hit(p[1])) << 1 | unsigned(hit(p[2])) << 2 |
               unsigned(hit(p[3])) << 3;
    }
#endif
};

// Within a tolerance of any colour of a list (the sum of the four channel differences).
struct MatchTolerant {
    std::vector<uint32_t> colours;
    int tolerance = 0;
    static int distance(uint32_t a, uint32_t b) {
        int d = 0;
        for (int s = 0; s < 32; s += 8)
            d += std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF));
        return d;
    }
    bool hit(uint32_t p) const {
        for (uint32_t c : colours)
            if (distance(p, c) <= tolerance) return true;
        return false;
    }
#if KX_GRAPHICS_SSE2
    struct Splat {
        Vec v;
    };
    std::vector<Splat> splat;
    Vec limit{}, low{}, word{};
    void prepare() {
        splat.clear();
        for (uint32_t c : colours)
            splat.push_back({_mm_set1_epi32(int(c))});
        limit = _mm_set1_epi32(tolerance);
        low = _mm_set1_epi32(0x00FF00FF);
        word = _mm_set1_epi32(0xFFFF);
    }
    unsigned hit4(const uint32_t* p) const {
        Vec v = load4(p);
        Vec far = _mm_set1_epi32(-1); // lanes farther than the tolerance from every colour
        for (const Splat& s : splat) {
            const Vec c = s.v;
            Vec d = _mm_or_si128(_mm_subs_epu8(v, c), _mm_subs_epu8(c, v));
            Vec pairs = _mm_add_epi32(_mm_and_si128(d, low), _mm_and_si128(_mm_srli_epi32(d, 8), low));
            Vec sum = _mm_add_epi32(_mm_and_si128(pairs, word), _mm_srli_epi32(pairs, 16));
            far = _mm_and_si128(far, _mm_cmpgt_epi32(sum, limit));
        }
        return ~laneMask(far) & 0xFu;
    }
#else
    void prepare() {}
    unsigned hit4(const uint32_t* p) const {
        return unsigned(hit(p[0])) | unsigned(hit(p[1])) << 1 | unsigned(hit(p[2])) << 2 |
               unsigned(hit(p[3])) << 3;
    }
#endif
};

// Within a tolerance of one colour: the common case (one outline colour), with its constants at hand.
struct MatchTolerantOne {
    uint32_t colour = 0;
    int tolerance = 0;
    bool hit(uint32_t p) const { return MatchTolerant::distance(p, colour) <= tolerance; }
#if KX_GRAPHICS_SSE2
    Vec splat{}, limit{}, low{}, word{};
    void prepare() {
        splat = _mm_set1_epi32(int(colour));
        limit = _mm_set1_epi32(tolerance);
        low = _mm_set1_epi32(0x00FF00FF);
        word = _mm_set1_epi32(0xFFFF);
    }
    unsigned hit4(const uint32_t* p) const {
        Vec v = load4(p);
        Vec d = _mm_or_si128(_mm_subs_epu8(v, splat), _mm_subs_epu8(splat, v));
        Vec pairs = _mm_add_epi32(_mm_and_si128(d, low), _mm_and_si128(_mm_srli_epi32(d, 8), low));
        Vec sum = _mm_add_epi32(_mm_and_si128(pairs, word), _mm_srli_epi32(pairs, 16));
        return ~laneMask(_mm_cmpgt_epi32(sum, limit)) & 0xFu;
    }
#else
    void prepare() {}
    unsigned hit4(const uint32_t* p) const {
        return unsigned(hit(p[0])) | unsigned(hit(p[1])) << 1 | unsigned(hit(p[2])) << 2 |
               unsigned(hit(p[3])) << 3;
    }
#endif
};

// [fill] ------------------------------------------------------------------------------------------------
//
// A seed is a pixel to fill a row from; it remembers the row it was found from and that row's painted
// span, which is all fill colour by then and need not be searched again. Every seed other than the
// first is a pixel that was fillable when it was pushed, so one that is already the fill colour when it
// is popped was painted, and its neighbours searched, since: it is skipped.

struct Seed {
    int x, y;
    int parentY;          // the row it was found from, or -1
    int parentL, parentR; // that row's painted span
};

template <class Match>
class Filler {
public:
    Filler(uint32_t* pixels, int width, int height, uint32_t fill, const Match& match)
        : m_pixels(pixels), m_width(width), m_height(height), m_fill(fill), m_match(match) {
#if KX_GRAPHICS_SSE2
        m_fillSplat = _mm_set1_epi32(int(fill));
#endif
    }

    long run(int seedX, int seedY) {
        m_stack.push_back({seedX, seedY, -1, 0, -1});
        bool first = true;
        while (!m_stack.empty()) {
            Seed s = m_stack.back();
            m_stack.pop_back();
            uint32_t* row = m_pixels + size_t(s.y) * size_t(m_width);
            if (!first && row[s.x] == m_fill) continue;
            first = false;
            // Rightward from the seed, then leftward from its left neighbour, up to a boundary or the frame.
            int right = fillLineRight(row, s.x);
            int left = fillLineLeft(row, s.x - 1);
            if (left > right - 1) continue;
            m_painted += right - left;
            searchNewSeed(s, s.y - 1, left, right - 1);
            searchNewSeed(s, s.y + 1, left, right - 1);
        }
        return m_painted;
    }

private:
    // Paints from x rightward while x < width - 1 and the pixel is no boundary; returns the first x
    // not painted.
    int fillLineRight(uint32_t* row, int x) const {
        const int end = m_width - 1;
#if KX_GRAPHICS_SSE2
        while (x + 4 <= end) {
            unsigned m = m_match.hit4(row + x);
            if (m) {
                int k = __builtin_ctz(m);
                for (int i = 0; i < k; ++i)
                    row[x + i] = m_fill;
                return x + k;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), m_fillSplat);
            x += 4;
        }
#endif
        while (x < end && !m_match.hit(row[x]))
            row[x++] = m_fill;
        return x;
    }

    // Paints from x leftward while x > 0 and the pixel is no boundary; returns the leftmost x painted
    // (x + 1 when none was).
    int fillLineLeft(uint32_t* row, int x) const {
#if KX_GRAPHICS_SSE2
        while (x - 3 >= 1) {
            unsigned m = m_match.hit4(row + x - 3);
            if (m) {
                int stop = x - 3 + (31 - __builtin_clz(m)); // the boundary nearest to x
                for (int i = stop + 1; i <= x; ++i)
                    row[i] = m_fill;
                return stop + 1;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x - 3), m_fillSplat);
            x -= 4;
        }
#endif
        while (x > 0 && !m_match.hit(row[x]))
            row[x--] = m_fill;
        return x + 1;
    }

    bool fillable(uint32_t p) const {
        return p != m_fill && !m_match.hit(p);
    }

    // Pushes one seed per run of fillable pixels of row r over [xl, xr] (its last pixel), except where
    // the row is the parent's and the parent's span already covers it.
    void searchNewSeed(const Seed& from, int r, int xl, int xr) {
        if (r <= 0 || r >= m_height - 1) return;
        if (r == from.parentY) {
            // Only the parts of [xl, xr] that stick out of the parent's span.
            if (xl < from.parentL) searchRun(from.y, r, xl, std::min(xr, from.parentL - 1), xl, xr);
            if (xr > from.parentR) searchRun(from.y, r, std::max(xl, from.parentR + 1), xr, xl, xr);
            return;
        }
        searchRun(from.y, r, xl, xr, xl, xr);
    }

    void searchRun(int y, int r, int a, int b, int spanL, int spanR) {
        const uint32_t* row = m_pixels + size_t(r) * size_t(m_width);
        bool open = false;
        int x = a;
#if KX_GRAPHICS_SSE2
        while (x + 4 <= b + 1) {
            Vec v = load4(row + x);
            unsigned f = ~(m_match.hit4(row + x) | laneMask(_mm_cmpeq_epi32(v, m_fillSplat))) & 0xFu;
            if (f == (open ? 0xFu : 0u)) {
                x += 4;
                continue;
            }
            for (int i = 0; i < 4; ++i) {
                bool fi = (f >> i) & 1u;
                if (open && !fi) m_stack.push_back({x + i - 1, r, y, spanL, spanR});
                open = fi;
            }
            x += 4;
        }
#endif
        for (; x <= b; ++x) {
            bool fi = fillable(row[x]);
            if (open && !fi) m_stack.push_back({x - 1, r, y, spanL, spanR});
            open = fi;
        }
        if (open) m_stack.push_back({b, r, y, spanL, spanR});
    }

    uint32_t* m_pixels;
    int m_width, m_height;
    uint32_t m_fill;
    const Match m_match; // a copy, so its constants can stay in registers
#if KX_GRAPHICS_SSE2
    Vec m_fillSplat;
#endif
    std::vector<Seed> m_stack;
    long m_painted = 0;
};

template <class Match>
long runFill(uint32_t* pixels, int w, int h, int x, int y, uint32_t fill, Match& match) {
    match.prepare();
    return Filler<Match>(pixels, w, h, fill, match).run(x, y);
}

template <>
long runFill(uint32_t* pixels, int w, int h, int x, int y, uint32_t fill, MatchNone& match) {
    return Filler<MatchNone>(pixels, w, h, fill, match).run(x, y);
}

int clampCoordinate(float v, int lo, int hi) {
    if (!(v == v)) return lo; // NaN
    float f = std::floor(v);
    if (f <= float(lo)) return lo;
    if (f >= float(hi)) return hi;
    return int(f);
}

} // namespace

long KXGraphics::fillColor(uint32_t* pixels, int width, int height, int seedX, int seedY, uint32_t fill,
                           const std::vector<uint32_t>& boundaries, int tolerance) {
    // Nothing lies inside the one-pixel frame of an image narrower or shorter than 3.
    if (!pixels || width < 3 || height < 3) return 0;
    int x = std::clamp(seedX, 1, width - 2), y = std::clamp(seedY, 1, height - 2);
    if (boundaries.empty() || tolerance < 0) {
        MatchNone none;
        return runFill(pixels, width, height, x, y, fill, none);
    }
    if (tolerance == 0 && boundaries.size() <= 8) {
        MatchExact exact;
        for (uint32_t c : boundaries)
            exact.colours[exact.count++] = c;
        return runFill(pixels, width, height, x, y, fill, exact);
    }
    if (boundaries.size() == 1) {
        MatchTolerantOne one;
        one.colour = boundaries[0];
        one.tolerance = std::min(tolerance, 1020);
        return runFill(pixels, width, height, x, y, fill, one);
    }
    MatchTolerant tolerant;
    tolerant.colours = boundaries;
    tolerant.tolerance = std::min(tolerance, 1020);
    return runFill(pixels, width, height, x, y, fill, tolerant);
}

void KXGraphics::fillColor(eng::Image* image, eng::Vec2 seed, eng::Color4B fill,
                           const std::vector<eng::Color4B>& boundaries, int tolerance) {
    if (!image || !image->data()) return;
    int w = image->width(), h = image->height();
    if (w < 3 || h < 3) return;
    std::vector<uint32_t> packed;
    packed.reserve(boundaries.size());
    for (eng::Color4B c : boundaries)
        packed.push_back(pack(c));
    // The pixel buffer is 4-byte aligned (allocated by the image) and read only through these words.
    auto* pixels = reinterpret_cast<uint32_t*>(image->data());
    fillColor(pixels, w, h, clampCoordinate(seed.x, 1, w - 2), clampCoordinate(seed.y, 1, h - 2), pack(fill),
              packed, tolerance);
}

void KXGraphics::fillColor(eng::Image* image, eng::Vec2 seed, eng::Color4B fill, eng::Color4B boundary,
                           int tolerance) {
    fillColor(image, seed, fill, std::vector<eng::Color4B>{boundary}, tolerance);
}
