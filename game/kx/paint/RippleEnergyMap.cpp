/*
 * Simulates ripples on a row-major grid of integer heights and uploads them to a texture. generate
 * must come first, since it sizes the buffers and texture. Drops add to m_previous, the newest
 * heights; update derives the next step from it and the older m_current, swaps the two and uploads
 * m_output.
 */
#include "kx/paint/RippleEnergyMap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

#if defined(__x86_64__) && defined(__ELF__)
// Eight cells at a time on processors with AVX2, four elsewhere; the result is the same.
#define RIPPLE_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define RIPPLE_KERNEL
#endif

// One step over the interior rows [1, h - 1): row pointers that do not alias let the compiler process
// several cells per instruction.
RIPPLE_KERNEL void stepRows(int32_t* __restrict cur, const int32_t* __restrict prev, int32_t* __restrict out,
                            int w, int h, unsigned shift) {
    for (int y = 1; y < h - 1; ++y) {
        const size_t row = size_t(y) * size_t(w);
        const int32_t* __restrict above = prev + row - size_t(w);
        const int32_t* __restrict here = prev + row;
        const int32_t* __restrict below = prev + row + size_t(w);
        int32_t* __restrict c = cur + row;
        int32_t* __restrict o = out + row;
        // Edge cells lack a full set of neighbours, so both loops skip them.
        for (int x = 1; x < w - 1; ++x) {
            // Half the neighbour sum minus the height two steps back, then damped. A sum of 400,
            // an old height of 50 and shift 5 give 200 - 50 = 150, less 4, so 146, stored as
            // 32913.
            int32_t n = ((here[x - 1] + here[x + 1] + above[x] + below[x]) >> 1) - c[x];
            n -= n >> shift;
            c[x] = n;
            o[x] = std::clamp(n + 32767, 0, 65535);
        }
    }
}

} // namespace

// Invalid sizes leave everything as it was; a repeated size reuses the texture but flattens the
// water.
void RippleEnergyMap::generate(int w, int h) {
    if (w < 1 || h < 1) return;
    if (!m_texture) {
        m_texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D);
        // Premultiplication means nothing for height words; they are read as numbers by the wave program.
        m_texture->initWithData(nullptr, w, h, false);
        m_texture->setAntiAliasTexParameters();
    } else if (m_texture->pixelsWide() != w || m_texture->pixelsHigh() != h) {
        m_texture->initWithData(nullptr, w, h, false);
        m_texture->setAntiAliasTexParameters();
    }
    m_width = w;
    m_height = h;
    const size_t cells = size_t(w) * size_t(h);
    m_current.assign(cells, 0);
    m_previous.assign(cells, 0);
    m_output.assign(cells, 32767);
    flushToTexture();
}

void RippleEnergyMap::update() {
    if (m_width < 3 || m_height < 3) return;
    // Shifting a 32-bit value by 32 or more is undefined, hence the cap.
    stepRows(m_current.data(), m_previous.data(), m_output.data(), m_width, m_height,
             std::min(m_damping, 31u));
    // Afterwards m_previous again holds the newest heights, which add and heightAt rely on.
    std::swap(m_current, m_previous);
    flushToTexture();
}

void RippleEnergyMap::flushToTexture() {
    if (!m_texture || m_output.empty()) return;
    m_texture->updateData(0, 0, m_width, m_height, reinterpret_cast<const uint8_t*>(m_output.data()));
}

// Does no bounds check; callers clip first. The sum is formed in long long, so it is clamped
// before narrowing.
void RippleEnergyMap::add(int x, int row, long long amount) {
    int32_t& cell = m_previous[size_t(row) * size_t(m_width) + size_t(x)];
    cell = int32_t(std::clamp<long long>(cell + amount, -MAX_HEIGHT, MAX_HEIGHT));
}

void RippleEnergyMap::dropCube(int x, int y, int w, int h, int energy) {
    if (m_previous.empty() || w <= 0 || h <= 0) return;
    // y counts from the opposite edge to the rows: with height 100, y = 0 is row 99.
    const int cy = m_height - 1 - y;
    // Half-open range: x = 10 and w = 5 cover columns 8 to 12.
    const int x0 = std::max(0, x - w / 2), x1 = std::min(m_width, x - w / 2 + w);
    const int y0 = std::max(0, cy - h / 2), y1 = std::min(m_height, cy - h / 2 + h);
    for (int r = y0; r < y1; ++r)
        for (int c = x0; c < x1; ++c)
            add(c, r, energy);
}

void RippleEnergyMap::dropSphere(int x, int y, int radius, int energy) {
    if (m_previous.empty() || radius <= 0) return;
    const int cy = m_height - 1 - y;
    const int size = 2 * radius;
    for (int j = 0; j < size; ++j) {
        const int r = cy - radius + j;
        if (r < 0 || r >= m_height) continue;
        for (int k = 0; k < size; ++k) {
            const int c = x - radius + k;
            if (c < 0 || c >= m_width) continue;
            // Weights rise linearly to the centre: radius 2 gives 0, 1, 2, 1 per axis, so the
            // centre gets 4 * energy. The cast keeps the product from overflowing int.
            add(c, r, (long long)energy * std::min(j, size - j) * std::min(k, size - k));
        }
    }
}

void RippleEnergyMap::clear() {
    std::fill(m_current.begin(), m_current.end(), 0);
    std::fill(m_previous.begin(), m_previous.end(), 0);
    std::fill(m_output.begin(), m_output.end(), 32767);
    flushToTexture();
}

// Takes a grid row, without the flip the drop methods apply to y.
int RippleEnergyMap::heightAt(int x, int row) const {
    if (x < 0 || row < 0 || x >= m_width || row >= m_height) return 0;
    return m_previous[size_t(row) * size_t(m_width) + size_t(x)];
}
