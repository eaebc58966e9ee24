#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

ViewInfo ViewInfo::noBorder(Size design, Size frame) {
    ViewInfo v;
    v.designSize = design;
    v.frameSize = frame;
    float scale = std::max(frame.width / design.width, frame.height / design.height);
    v.scaleX = v.scaleY = scale;
    float w = design.width * scale, h = design.height * scale;
    v.viewport = {int(std::lround((frame.width - w) / 2)), int(std::lround((frame.height - h) / 2)),
                  int(std::lround(w)), int(std::lround(h))};
    return v;
}

PixelRect ViewInfo::toPixels(const Rect& r) const {
    float x0 = r.getMinX() * scaleX + float(viewport.x), y0 = r.getMinY() * scaleY + float(viewport.y);
    float x1 = r.getMaxX() * scaleX + float(viewport.x), y1 = r.getMaxY() * scaleY + float(viewport.y);
    int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0));
    return {ix0, iy0, int(std::lround(x1)) - ix0, int(std::lround(y1)) - iy0};
}

Renderer& Renderer::current() {
    static Renderer renderer;
    return renderer;
}

ViewInfo Renderer::view() const {
    if (m_viewSet) return m_view;
    const Director& d = Director::instance();
    ViewInfo v;
    v.designSize = d.getDesignResolutionSize();
    v.frameSize = d.getFrameSize();
    v.scaleX = d.getViewScaleX();
    v.scaleY = d.getViewScaleY();
    Rect vp = d.getViewport();
    v.viewport = {int(std::lround(vp.origin.x)), int(std::lround(vp.origin.y)),
                  int(std::lround(vp.size.width)), int(std::lround(vp.size.height))};
    return v;
}

RenderTarget Renderer::frameTarget() const {
    RenderTarget t;
    GLContext* ctx = GLContext::current();
    t.framebuffer = ctx ? ctx->framebuffer() : 0;
    ViewInfo v = view();
    t.viewport = v.viewport;
    t.projection = Mat4::ortho(0, v.designSize.width, 0, v.designSize.height);
    return t;
}

void Renderer::beginFrame() {
    m_visibleKnown = false; // the frame may have changed size
    if (m_inFrame) {
        ENG_LOG_WARN("render", "beginFrame inside a frame: ending the previous one");
        endFrame();
    }
    if (!m_targetStack.empty()) {
        ENG_LOG_WARN("render", "%zu render target(s) still open at the start of a frame (begin without end?)",
                     m_targetStack.size());
        m_targetStack.clear();
        m_listTarget = -1;
    }
    m_inFrame = true;
    m_stats = {};
    m_listTarget = -1; // the frame target may have changed (view, context)
    bool scissor = m_scissorEnabled;
    m_scissorEnabled = false;
    clear(m_clearColor, true);
    m_scissorEnabled = scissor;
}

void Renderer::endFrame() {
    flush();
    m_visibleKnown = false;
    m_stats.texturesResident = Texture2D::residentCount();
    m_stats.textureBytes = Texture2D::residentBytes();
    m_lastStats = m_stats;
    m_inFrame = false;
}

void Renderer::flush() {
    if (m_list.commands.empty()) return;
    for (const DrawCommand& c : m_list.commands)
        if (c.kind == DrawCommand::Kind::Triangles && c.indexCount > 0) ++m_stats.drawCalls;
    ++m_stats.flushes;
    gl::submit(m_list);
    m_list.clear();
    m_listTarget = -1;
}

void Renderer::setScissor(bool enabled, const PixelRect& box) {
    m_scissorEnabled = enabled;
    if (enabled) m_scissor = box;
}

void Renderer::pushTarget(const RenderTarget& target) {
    m_targetStack.push_back(target);
    m_listTarget = -1;
    m_visibleKnown = false;
    ++m_stats.renderTexturePasses;
}

void Renderer::popTarget() {
    if (m_targetStack.empty()) {
        ENG_LOG_WARN("render", "popTarget without a pushed target (end without begin?)");
        return;
    }
    m_targetStack.pop_back();
    m_listTarget = -1;
    m_visibleKnown = false;
}

bool Renderer::visibleRect(Rect& out) {
    if (!m_visibleKnown) {
        m_visibleOk = computeVisibleRect(m_visible);
        m_visibleKnown = true;
    }
    out = m_visible;
    return m_visibleOk;
}

bool Renderer::computeVisibleRect(Rect& out) {
    const RenderTarget& t = currentTarget();
    const auto& m = t.projection.m;
    bool ortho = m[0] != 0 && m[5] != 0 && m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[15] == 1;
    if (!ortho || t.viewport.width <= 0 || t.viewport.height <= 0) return false;
    // Pixels that exist: the whole framebuffer for the frame, the texture (= its viewport) otherwise.
    float px0 = float(t.viewport.x), py0 = float(t.viewport.y);
    float px1 = px0 + float(t.viewport.width), py1 = py0 + float(t.viewport.height);
    if (m_targetStack.empty()) {
        ViewInfo v = view();
        px0 = 0;
        py0 = 0;
        px1 = v.frameSize.width;
        py1 = v.frameSize.height;
    }
    // Pixel -> clip space through the viewport -> vertex units through the projection.
    auto unitX = [&](float px) {
        float ndc = (px - float(t.viewport.x)) / float(t.viewport.width) * 2 - 1;
        return (ndc - m[12]) / m[0];
    };
    auto unitY = [&](float py) {
        float ndc = (py - float(t.viewport.y)) / float(t.viewport.height) * 2 - 1;
        return (ndc - m[13]) / m[5];
    };
    float x0 = unitX(px0), x1 = unitX(px1), y0 = unitY(py0), y1 = unitY(py1);
    out = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return true;
}

bool Renderer::outsideTarget(const Rect& box) {
    Rect visible;
    if (!visibleRect(visible)) return false;
    constexpr float slack = 1;
    return box.getMaxX() < visible.getMinX() - slack || box.getMinX() > visible.getMaxX() + slack ||
           box.getMaxY() < visible.getMinY() - slack || box.getMinY() > visible.getMaxY() + slack;
}

const RenderTarget& Renderer::currentTarget() {
    if (m_targetStack.empty()) {
        static RenderTarget frame;
        frame = frameTarget();
        return frame;
    }
    return m_targetStack.back();
}

uint32_t Renderer::targetIndex() {
    if (m_listTarget < 0) {
        const RenderTarget& t = currentTarget();
        if (m_list.targets.empty() || !(m_list.targets.back() == t)) m_list.targets.push_back(t);
        m_listTarget = int(m_list.targets.size()) - 1;
    }
    return uint32_t(m_listTarget);
}

DrawCommand& Renderer::commandFor(const DrawState& state, int vertexCount, int indexCount) {
    GLProgram* program = state.program;
    if (!program)
        program = ShaderCache::instance().program(state.texture ? ShaderCache::Standard::PositionTextureColor
                                                                : ShaderCache::Standard::PositionColor);
    unsigned programName = program ? program->name() : 0;
    const UniformSnapshot* uniforms = program ? &program->uniformSnapshot() : nullptr;
    unsigned tex0 = state.texture ? state.texture->name() : 0;
    unsigned tex1 = state.texture1 ? state.texture1->name() : 0;
    uint32_t target = targetIndex();

    if (!m_list.commands.empty()) {
        DrawCommand& last = m_list.commands.back();
        bool fits =
            gl::caps().uintIndices || !gl::available() || last.vertexCount + uint32_t(vertexCount) <= 65536;
        if (last.kind == DrawCommand::Kind::Triangles && fits && last.program == programName &&
            last.textures[0] == tex0 && last.textures[1] == tex1 && last.blend == state.blend &&
            last.blendEquation == state.blendEquation && last.scissorEnabled == m_scissorEnabled &&
            (!m_scissorEnabled || last.scissor == m_scissor) && last.target == target &&
            last.uniforms == (uniforms ? *uniforms : UniformSnapshot())) {
            return last;
        }
    }
    DrawCommand& c = m_list.commands.emplace_back();
    c.kind = DrawCommand::Kind::Triangles;
    c.program = programName;
    if (program) {
        c.mvpLocation = program->mvpLocation();
        c.samplerLocations = {program->samplerLocation(0), program->samplerLocation(1)};
        c.uniforms = *uniforms;
    }
    c.textures = {tex0, tex1};
    c.blend = state.blend;
    c.blendEquation = state.blendEquation;
    c.scissorEnabled = m_scissorEnabled;
    c.scissor = m_scissor;
    c.target = target;
    c.firstVertex = uint32_t(m_list.vertices.size());
    c.firstIndex = uint32_t(m_list.indices.size());
    (void)indexCount;
    return c;
}

Vertex* Renderer::allocateQuads(const DrawState& state, int count) {
    if (count <= 0) return nullptr;
    DrawCommand& c = commandFor(state, count * 4, count * 6);
    uint32_t base = c.vertexCount;
    size_t firstVertex = m_list.vertices.size();
    m_list.vertices.resize(firstVertex + size_t(count) * 4);
    size_t firstIndex = m_list.indices.size();
    m_list.indices.resize(firstIndex + size_t(count) * 6);
    uint32_t* idx = m_list.indices.data() + firstIndex;
    for (int q = 0; q < count; ++q, base += 4, idx += 6) {
        // bottom-left, bottom-right, top-left, top-right: two triangles sharing the diagonal.
        idx[0] = base;
        idx[1] = base + 1;
        idx[2] = base + 2;
        idx[3] = base + 3;
        idx[4] = base + 2;
        idx[5] = base + 1;
    }
    c.vertexCount += uint32_t(count) * 4;
    c.indexCount += uint32_t(count) * 6;
    m_stats.quads += count;
    m_stats.vertices += count * 4;
    return m_list.vertices.data() + firstVertex;
}

void Renderer::drawQuad(const DrawState& state, const Vertex quad[4]) {
    Vertex* v = allocateQuads(state, 1);
    std::memcpy(v, quad, sizeof(Vertex) * 4);
}

void Renderer::drawTriangles(const DrawState& state, const Vertex* vertices, int vertexCount,
                             const uint16_t* indices, int indexCount) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    DrawCommand& c = commandFor(state, vertexCount, indexCount);
    uint32_t base = c.vertexCount;
    m_list.vertices.insert(m_list.vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        uint16_t index = indices[i];
        // An index past the vertices would read another draw's data; clamp it to a degenerate one.
        m_list.indices.push_back(base + (index < vertexCount ? index : 0));
    }
    c.vertexCount += uint32_t(vertexCount);
    c.indexCount += uint32_t(indexCount);
    m_stats.vertices += vertexCount;
}

void Renderer::clear(const Color4F& color, bool depthStencil) {
    DrawCommand& c = m_list.commands.emplace_back();
    c.kind = DrawCommand::Kind::Clear;
    c.clearColor = color;
    c.clearDepthStencil = depthStencil;
    c.scissorEnabled = m_scissorEnabled;
    c.scissor = m_scissor;
    c.target = targetIndex();
    c.firstVertex = uint32_t(m_list.vertices.size());
    c.firstIndex = uint32_t(m_list.indices.size());
    ++m_stats.clears;
}

} // namespace eng
