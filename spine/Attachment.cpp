#include "spine/Attachment.h"

#include "spine/Skeleton.h"

#include <cmath>

namespace spine {

void RegionAttachment::setRegion(std::shared_ptr<const Atlas> atlas, const AtlasRegion& region) {
    m_region = std::make_shared<const AtlasRegion>(region);
    const AtlasPage& page = atlas->page(region);
    m_texture = page.texture.get();
    m_premultiplied = page.premultipliedAlpha;
    m_atlas = std::move(atlas);
    const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
    if (region.rotated()) {
        // The packer turned the picture a quarter counter-clockwise: its left edge runs along the
        // bottom of the packed area.
        const float uv[8] = {u2, v2, u, v2, u, v, u2, v};
        std::copy(uv, uv + 8, m_uvs);
    } else {
        const float uv[8] = {u, v2, u, v, u2, v, u2, v2};
        std::copy(uv, uv + 8, m_uvs);
    }
}

void RegionAttachment::updateOffset() {
    float regionW = width, regionH = height, origW = width, origH = height, offX = 0, offY = 0;
    if (m_region) {
        regionW = m_region->width;
        regionH = m_region->height;
        origW = m_region->originalWidth;
        origH = m_region->originalHeight;
        offX = m_region->offsetX;
        offY = m_region->offsetY;
    }
    // Whitespace stripped by the packer shrinks the quad inside the original picture's box.
    const float sx = origW > 0 ? width / origW * scaleX : 0;
    const float sy = origH > 0 ? height / origH * scaleY : 0;
    const float left = -width / 2 * scaleX + offX * sx;
    const float bottom = -height / 2 * scaleY + offY * sy;
    const float right = left + regionW * sx;
    const float top = bottom + regionH * sy;
    const float r = rotation * eng::PI / 180;
    const float c = std::cos(r), s = std::sin(r);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        m_offset[i] = corners[i] * c - corners[i + 1] * s + x;
        m_offset[i + 1] = corners[i] * s + corners[i + 1] * c + y;
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float out[8]) const {
    for (int i = 0; i < 8; i += 2) {
        const float ox = m_offset[i], oy = m_offset[i + 1];
        out[i] = ox * bone.a + oy * bone.b + bone.worldX;
        out[i + 1] = ox * bone.c + oy * bone.d + bone.worldY;
    }
}

} // namespace spine
