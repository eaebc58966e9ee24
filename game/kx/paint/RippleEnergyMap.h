// RippleEnergyMap: a small height field of water (the two-buffer ripple: each step a cell becomes half
// the sum of its four neighbours' previous heights minus its own current height, less a damping
// share), disturbed by dropping cubes or spheres into it, uploaded as a texture.
//
// Heights are ints, 0 for still water. Cell (x, row) is stored row by row; drops take y counted from the
// bottom (as node space has it) and flip it, so row 0 is the top row of the picture. The first and last
// rows and columns never move. The texture holds one RGBA pixel per cell: the 32-bit word height + 32767
// (clamped to 0..65535), so r is its low byte and g its high byte. Main thread only (the texture).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <vector>

class RippleEnergyMap {
public:
    // The height a drop can raise or lower a cell to.
    static constexpr int MAX_HEIGHT = 1 << 20;

    RippleEnergyMap() = default;

    // Zeroed buffers of w x h (nothing for a size below 1); creates the texture on the first call.
    void generate(int w, int h);
    // One step of the simulation, then flushToTexture().
    void update();
    // Uploads the output buffer (nothing without GL or before generate).
    void flushToTexture();
    // Adds `energy` to every cell of the w x h rectangle centred on (x, y), clipped to the map.
    void dropCube(int x, int y, int w, int h, int energy);
    // Adds a pyramid over the 2r x 2r square around (x, y): energy * min(j, 2r - j) * min(k, 2r - k) at
    // row j and column k of the square, clipped to the map.
    void dropSphere(int x, int y, int radius, int energy);
    // A step keeps n - (n >> shift) of each new height; shifts above 31 act as 31. Default 5.
    void setEnergyDamping(unsigned shift) { m_damping = shift; }
    unsigned getEnergyDamping() const { return m_damping; }
    // Still water everywhere.
    void clear();

    eng::Size getSize() const { return {float(m_width), float(m_height)}; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // GL name of the texture; 0 before generate or without GL.
    unsigned getTextureId() const { return m_texture ? m_texture->name() : 0; }
    eng::Texture2D* getTexture() const { return m_texture.get(); }

    // The newest heights (after the last step and drops; row 0 = top), 0 outside the map, and the words
    // last computed for the texture.
    int heightAt(int x, int row) const;
    const std::vector<int32_t>& heights() const { return m_previous; }
    const std::vector<int32_t>& output() const { return m_output; }

private:
    void add(int x, int row, long long amount);

    eng::RefPtr<eng::Texture2D> m_texture;
    int m_width = 0, m_height = 0;
    std::vector<int32_t> m_current, m_previous, m_output;
    unsigned m_damping = 5;
};
