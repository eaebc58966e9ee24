#include "spine/SkeletonDrawer.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

namespace spine {

namespace {
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
} // namespace

eng::BlendFunc blendFuncFor(BlendMode mode, bool pma) {
    using namespace eng::blend;
    switch (mode) {
    case BlendMode::Additive:
        return {pma ? ONE : SRC_ALPHA, ONE};
    case BlendMode::Multiply:
        return {DST_COLOR, ONE_MINUS_SRC_ALPHA};
    case BlendMode::Screen:
        return {ONE, ONE_MINUS_SRC_COLOR};
    case BlendMode::Normal:
        break;
    }
    return {pma ? ONE : SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
}

int drawSkeleton(const Skeleton& skeleton, const eng::AffineTransform& m, const eng::Color4F& tint,
                 eng::Renderer& renderer) {
    int quads = 0;
    float world[8];
    for (const Slot* slot : skeleton.drawOrder()) {
        if (!slot->attachment || slot->attachment->type() != AttachmentType::Region || !slot->bone) continue;
        const auto& region = static_cast<const RegionAttachment&>(*slot->attachment);
        const auto* texture = static_cast<const eng::Texture2D*>(region.texture());
        if (!texture) continue;
        const eng::Color4F& sc = skeleton.color;
        const eng::Color4F& lc = slot->color;
        const eng::Color4F& ac = region.color;
        const float a = tint.a * sc.a * lc.a * ac.a;
        if (a <= 0) continue;
        float r = tint.r * sc.r * lc.r * ac.r, g = tint.g * sc.g * lc.g * ac.g,
              b = tint.b * sc.b * lc.b * ac.b;
        const bool pma = texture->hasPremultipliedAlpha();
        if (pma) r *= a, g *= a, b *= a;

        eng::DrawState state;
        state.texture = texture;
        state.blend = blendFuncFor(slot->data->blendMode, pma);
        region.computeWorldVertices(*slot->bone, world);
        eng::Vertex* q = renderer.allocateQuads(state, 1);
        // Attachment corners run BL, TL, TR, BR; the renderer wants BL, BR, TL, TR.
        static constexpr int order[4] = {0, 3, 1, 2};
        const float* uv = region.uvs();
        const uint8_t cr = toByte(r), cg = toByte(g), cb = toByte(b), ca = toByte(a);
        for (int i = 0; i < 4; ++i) {
            const int k = order[i];
            const eng::Vec2 p = m.apply(eng::Vec2(world[k * 2], world[k * 2 + 1]));
            q[i].x = p.x;
            q[i].y = p.y;
            q[i].z = 0;
            q[i].r = cr, q[i].g = cg, q[i].b = cb, q[i].a = ca;
            q[i].u = uv[k * 2];
            q[i].v = uv[k * 2 + 1];
        }
        ++quads;
    }
    return quads;
}

} // namespace spine
