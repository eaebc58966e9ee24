// Turns a posed skeleton into the renderer's textured quads.
//
// One quad per visible region attachment, in draw order, with the slot's blend mode. Consecutive
// regions of one page and blend mode merge into one draw call in the renderer, as sprites do.
// Colours multiply: tint (node colour and opacity) × skeleton × slot × attachment; they are
// premultiplied for premultiplied pages.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "spine/Skeleton.h"

namespace spine {

// The blend function of a slot blend mode for a page with or without premultiplied alpha.
eng::BlendFunc blendFuncFor(BlendMode mode, bool premultipliedAlpha);

// Records the skeleton's quads; `transform` maps skeleton space to the render target (usually
// MatrixStack::modelView().top()). Returns the number of quads recorded.
int drawSkeleton(const Skeleton& skeleton, const eng::AffineTransform& transform, const eng::Color4F& tint,
                 eng::Renderer& renderer);

} // namespace spine
