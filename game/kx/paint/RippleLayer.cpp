/*
 * Renders child nodes into an off-screen texture and shows that texture as one quad bent by a wave
 * shader. A drop disturbs the height map and restarts a frame countdown; each update advances the
 * map while the countdown runs, and each visit redraws the children and then the quad, handing the
 * clock, the bend strength and the map's texture to the shader. The countdown ties these together:
 * at 0 the update no longer steps the map and the shader no longer reads it. The render texture
 * must exist before init() runs, because the map and the quad take their size from it.
 */
#include "kx/paint/RippleLayer.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

// The picture sways sideways with time; the energy map's slope (read at texel centres, where linear
// filtering returns the stored bytes exactly) bends it further. The map's rows are stored top row first,
// so it is read upside down.
const char* const WAVE_FRAGMENT = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_bgTexture;
uniform sampler2D u_energyMap;
uniform float iGlobalTime;
uniform float u_refraction;
uniform vec2 u_texel;

float heightAt(vec2 cell) {
    vec4 t = texture2D(u_energyMap, vec2(cell.x * u_texel.x, 1.0 - cell.y * u_texel.y));
    return floor(t.r * 255.0 + 0.5) + floor(t.g * 255.0 + 0.5) * 256.0 - 32767.0;
}

void main() {
    vec2 uv = v_texCoord;
    if (iGlobalTime > 0.0) uv.x += 2.0 * 0.002 * sin((uv.y + iGlobalTime * 0.05) * 10.0);
    if (u_refraction > 0.0) {
        vec2 cell = floor(v_texCoord / u_texel) + 0.5;
        float dx = heightAt(cell + vec2(1.0, 0.0)) - heightAt(cell - vec2(1.0, 0.0));
        float dy = heightAt(cell + vec2(0.0, 1.0)) - heightAt(cell - vec2(0.0, 1.0));
        uv += vec2(dx, dy) * u_refraction * u_texel;
    }
    gl_FragColor = texture2D(u_bgTexture, uv) * v_fragmentColor;
}
)";

} // namespace

RippleLayer* RippleLayer::create(int w, int h) {
    auto* layer = new RippleLayer;
    return eng::finishCreate(layer, layer->initWithSize(w, h) && layer->init());
}

// Covers a layer destroyed with the flag still set; onExit() clears it in the usual case.
RippleLayer::~RippleLayer() {
    if (m_touchRegistered) eng::Director::instance().touchDispatcher()->removeDelegate(this);
}

bool RippleLayer::init() {
    const int w = pixelsWide(), h = pixelsHigh();
    if (w <= 0 || h <= 0) return false;
    m_map.generate(w, h);
    m_program.reset(eng::ShaderCache::instance().program(
        "RippleLayer.wave", eng::GLProgram::standardVertexSource(), WAVE_FRAGMENT));
    if (!m_program) return false;
    m_bgTextureLocation = m_program->uniformLocation("u_bgTexture");
    m_timeLocation = m_program->uniformLocation("iGlobalTime");
    // Bottom-left, bottom-right, top-left, top-right; the texture is stored bottom row first.
    const float fw = float(w), fh = float(h);
    // White at full alpha, so the shader's multiplication by v_fragmentColor leaves the picture's
    // colours as they are.
    m_quad[0] = {0, 0, 0, 255, 255, 255, 255, 0, 0};
    m_quad[1] = {fw, 0, 0, 255, 255, 255, 255, 1, 0};
    m_quad[2] = {0, fh, 0, 255, 255, 255, 255, 0, 1};
    m_quad[3] = {fw, fh, 0, 255, 255, 255, 255, 1, 1};
    setAutoDraw(true);
    setAutoClear(true);
    setClearColor({0, 0, 0, 0});
    // Without this update() is not called, so neither the sway clock nor the waves would advance.
    scheduleUpdate();
    return true;
}

// Waves in progress are lost with the old heights, so the countdown ends too.
void RippleLayer::generateEnergyMap(int w, int h) {
    m_map.generate(w, h);
    m_waveFrames = 0;
}

// Leaves the countdown alone: a step made by hand does not shorten the waves, and at countdown 0
// it does not show.
void RippleLayer::updateEnergyMap() {
    m_map.update();
}

// Restarts the countdown instead of adding to it: a drop with 100 frames left sets it back to 360.
// The other two overloads end here.
void RippleLayer::dropCube(int x, int y, int w, int h, int energy) {
    m_map.dropCube(x, y, w, h, energy);
    m_waveFrames = WAVE_FRAMES;
}

// The casts cut towards zero, so a point at 12.9 drops at 12.
void RippleLayer::dropCube(eng::Vec2 point, eng::Size size, int energy) {
    dropCube(int(point.x), int(point.y), int(size.width), int(size.height), energy);
}

void RippleLayer::dropCube(int x, int y, int size, int energy) {
    dropCube(x, y, size, size, energy);
}

void RippleLayer::dropSphere(int x, int y, int radius, int energy) {
    m_map.dropSphere(x, y, radius, energy);
    m_waveFrames = WAVE_FRAMES;
}

// Only stores the values. Radius and energy apply from the next drop and switching off refuses new
// touches at once, but the priority is read when onEnter() registers.
void RippleLayer::setTouchRipples(bool enabled, int radius, int energy, int priority) {
    m_touchRipples = enabled;
    m_touchRadius = radius;
    m_touchEnergy = energy;
    m_touchPriority = priority;
}

void RippleLayer::onEnter() {
    eng::RenderTexture::onEnter();
    if (m_touchRipples && !m_touchRegistered) {
        eng::Director::instance().touchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
        m_touchRegistered = true;
    }
}

void RippleLayer::onExit() {
    // Tests the registration, not m_touchRipples, so ripples switched off while on stage are still
    // unregistered.
    if (m_touchRegistered) {
        eng::Director::instance().touchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    eng::RenderTexture::onExit();
}

void RippleLayer::dropAtTouch(eng::Touch* touch) {
    eng::Vec2 p = convertTouchToNodeSpace(touch);
    dropSphere(int(p.x), int(p.y), m_touchRadius, m_touchEnergy);
}

bool RippleLayer::touchBegan(eng::Touch* touch) {
    if (!m_touchRipples || !isVisible()) return false;
    eng::Vec2 p = convertTouchToNodeSpace(touch);
    const eng::Size s = getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    dropAtTouch(touch);
    return true;
}

// No bounds check: a finger that began inside may slide out, and the map clips the drop.
void RippleLayer::touchMoved(eng::Touch* touch) {
    dropAtTouch(touch);
}

void RippleLayer::update(float dt) {
    // The clock returns to 0 on the first update after stop(), not inside stop() itself.
    m_elapsed = m_playing ? m_elapsed + dt : 0;
    if (m_waveFrames > 0) {
        // The step comes before the countdown, so a drop gets all its 360 steps before the map is
        // cleared.
        m_map.update();
        // What is left is a few units of height, too little to see: settle it.
        if (--m_waveFrames == 0) m_map.clear();
    }
}

void RippleLayer::visit() {
    if (!isVisible()) return;
    // The children into the texture (auto-draw, after the clear), then the texture through the waves.
    begin();
    // Must follow begin(), so that the layer's texture is cleared and not the target drawn to
    // before.
    eng::Renderer::current().clear(getClearColor());
    for (eng::Node* child : getChildren()) {
        // The layer's own sprite shows this very texture, so it must not be drawn into it.
        if (child == getSprite()) continue;
        eng::RefPtr<eng::Node> keep(child);
        child->visit();
    }
    end();
    // Pushed only after the children are done: the layer's transform places the quad, not the
    // picture inside it.
    eng::MatrixStack::modelView().push(nodeToParentTransform());
    drawWaveQuad();
    eng::MatrixStack::modelView().pop();
}

void RippleLayer::drawWaveQuad() {
    if (!getTexture() || !m_program) return;
    m_program->setUniform("u_bgTexture", 0);
    m_program->setUniform("u_energyMap", 1);
    m_program->setUniform("iGlobalTime", m_elapsed);
    // Zero makes the shader skip its four height reads per pixel.
    m_program->setUniform("u_refraction", m_waveFrames > 0 ? m_refraction : 0.0f);
    // One map cell in texture coordinates: 0.005 for a map 200 wide. The fallback to 1 avoids
    // dividing by zero.
    m_program->setUniform("u_texel", 1.0f / float(m_map.width() > 0 ? m_map.width() : 1),
                          1.0f / float(m_map.height() > 0 ? m_map.height() : 1));
    eng::DrawState state;
    state.texture = getTexture();
    state.texture1 = m_map.getTexture();
    state.program = m_program.get();
    state.blend = eng::BlendFunc::premultiplied();
    const eng::AffineTransform& m = eng::MatrixStack::modelView().top();
    eng::Vertex* out = eng::Renderer::current().allocateQuads(state, 1);
    for (int i = 0; i < 4; ++i) {
        out[i] = m_quad[i];
        // Corners are transformed here, on the CPU: with no rotation, scale 1 and an offset of
        // (10, 20), the corner (100, 50) lands on (110, 70).
        out[i].x = m.a * m_quad[i].x + m.c * m_quad[i].y + m.tx;
        out[i].y = m.b * m_quad[i].x + m.d * m_quad[i].y + m.ty;
    }
}
