// The renderer: collects the draw commands a frame's visit produces and hands them to the GL backend.
//
// Draw code (sprites, layers, labels, particles, skeletons) records textured, coloured triangles with
// a DrawState: textures, program (+ its uniform values), blend function and equation. The renderer
// adds the current scissor box and render target and merges a draw into the previous command when
// all of that is equal, so consecutive sprites on one texture become one GL draw call whatever nodes
// they belong to. Commands run in recording order: painter's order is never changed.
//
// Vertex positions are in the current render target's units: design points for the frame (the
// projection maps the design area through the view's viewport) and texels for render textures.
// Callers transform them with MatrixStack::modelView().top() themselves.
//
// Depends on engine/render/gl for submission; works without a GL context (commands are counted and
// dropped), so scene tests need no GL. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class GLContext;
class GLProgram;
class Texture2D;

// How the design area maps onto the frame (the director's design resolution, scale and viewport).
struct ViewInfo {
    Size designSize{768, 1024}; // points
    Size frameSize{768, 1024};  // pixels
    float scaleX = 1, scaleY = 1;
    PixelRect viewport{0, 0, 768, 1024}; // pixels, bottom-left origin; may be negative

    // The no-border policy: one scale (the larger axis ratio), the design area centred and cropped.
    static ViewInfo noBorder(Size design, Size frame);
    // A rectangle in design points to framebuffer pixels (x' = scaleX·x + viewport.x, ...), rounded.
    PixelRect toPixels(const Rect& designRect) const;
};

// Everything except the vertices that decides whether two draws can share one GL call.
struct DrawState {
    const Texture2D* texture = nullptr;  // unit 0; null = none (the position-colour program)
    const Texture2D* texture1 = nullptr; // unit 1, for custom programs
    GLProgram* program = nullptr;        // null: position-texture-colour, or position-colour without texture
    BlendFunc blend = BlendFunc::premultiplied();
    uint32_t blendEquation = blend::FUNC_ADD;
};

// Counters of one frame (from beginFrame to endFrame, all flushes included).
struct RenderStats {
    int drawCalls = 0;            // GL draw calls
    int quads = 0;                // quads recorded through drawQuad(s)
    int vertices = 0;             // vertices recorded
    int clears = 0;               // clears of the frame or of render textures
    int renderTexturePasses = 0;  // render-target begin calls
    int flushes = 0;              // submissions to GL
    int culledQuads = 0;          // quads of nodes left out because they lay wholly outside the target
    int texturesResident = 0;     // live textures at the end of the frame
    std::size_t textureBytes = 0; // their GL memory
};

class Renderer {
public:
    // The renderer node visits draw into (main thread).
    static Renderer& current();

    // Starts a frame: resets the statistics, targets the context's framebuffer through the view and
    // clears it with the clear colour.
    void beginFrame();
    // Submits what the frame recorded and publishes its statistics.
    void endFrame();
    bool inFrame() const { return m_inFrame; }
    // Submits everything recorded so far (read-backs and render-texture deletion need it).
    void flush();

    void setView(const ViewInfo& view) {
        m_view = view;
        m_viewSet = true;
        m_visibleKnown = false;
    }
    // The view set by the director, or the no-border view of the context's frame when none was set.
    ViewInfo view() const;
    void setClearColor(const Color4F& color) { m_clearColor = color; }

    // Records one quad: vertices bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const DrawState& state, const Vertex quad[4]);
    // Reserves `count` quads (4 vertices each, same order as drawQuad) and returns them to fill in;
    // the pointer is valid until the next recording call.
    Vertex* allocateQuads(const DrawState& state, int count);
    // Records indexed triangles; `indices` refer to `vertices` (0-based).
    void drawTriangles(const DrawState& state, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount);
    // Clears the current target (inside the scissor box when the scissor is on).
    void clear(const Color4F& color, bool depthStencil = false);

    // Scissor box in framebuffer pixels of the current target; draws recorded afterwards use it.
    void setScissor(bool enabled, const PixelRect& box = {});
    bool scissorEnabled() const { return m_scissorEnabled; }
    const PixelRect& scissorBox() const { return m_scissor; }

    // Render targets nest: the top one receives draws. Used by RenderTexture::begin/end.
    void pushTarget(const RenderTarget& target);
    void popTarget();
    const RenderTarget& currentTarget();
    // The frame's own target: the context's framebuffer, the view's viewport, design-space projection.
    RenderTarget frameTarget() const;

    // The part of the current target that can show anything, in vertex units (design points for the
    // frame: the framebuffer's area, which the no-border view may crop; texels for render textures).
    // False when the target's projection is not a plain orthographic one (nothing is culled then).
    bool visibleRect(Rect& out);
    // Whether a box in vertex units lies wholly outside visibleRect() (false when that is unknown).
    // A box within one unit of the edge still counts as inside, so rounding never drops a sliver.
    bool outsideTarget(const Rect& box);
    // Counts quads a node left out because they lay outside the target.
    void countCulled(int quads) { m_stats.culledQuads += quads; }

    // Statistics of the frame in progress and of the last finished frame.
    const RenderStats& frameStats() const { return m_stats; }
    const RenderStats& lastFrameStats() const { return m_lastStats; }

private:
    Renderer() = default;
    DrawCommand& commandFor(const DrawState& state, int vertexCount, int indexCount);
    uint32_t targetIndex();
    bool computeVisibleRect(Rect& out);

    CommandList m_list;
    std::vector<RenderTarget> m_targetStack;
    int m_listTarget = -1; // index in m_list.targets of the top of m_targetStack, -1 = not yet recorded
    bool m_inFrame = false;
    bool m_viewSet = false;
    ViewInfo m_view;
    Color4F m_clearColor{0, 0, 0, 1};
    bool m_scissorEnabled = false;
    PixelRect m_scissor;
    RenderStats m_stats, m_lastStats;
    // visibleRect() of the current target, worked out once per target, view and frame.
    bool m_visibleKnown = false, m_visibleOk = false;
    Rect m_visible;
};

} // namespace eng
