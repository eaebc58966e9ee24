// RippleLayer: a render texture shown through a wave program, so whatever is drawn into it looks like a
// picture on water.
//
// Its children are drawn into the texture every frame (after a clear to transparent); the texture is
// then drawn as one quad through the wave program instead of the plain sprite. While playing, the whole
// picture sways sideways with time. The layer also owns a RippleEnergyMap the size of the texture:
// drops (by code, or by touches when touch ripples are on) make waves that bend the picture, spread,
// reflect off the edges and die down; the map is stepped once a frame while it has waves, and reset to
// still water once they have died down. Coordinates of drops are in the layer's node space (texels,
// origin bottom-left). Depends on engine/render; main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "kx/paint/RippleEnergyMap.h"

#include <memory>

class RippleLayer : public eng::RenderTexture, public eng::TargetedTouchDelegate {
public:
    // Frames the map keeps being stepped after the last drop; by then the waves have died down.
    static constexpr int WAVE_FRAMES = 360;

    // Autoreleased; null when the render texture cannot be made (size not positive, too large).
    static RippleLayer* create(int w, int h);
    ~RippleLayer() override;
    // The wave program, the energy map and the quad, once the render texture exists (create does both).
    bool init() override;

    // The sway: play() starts the clock, stop() sets it back to 0 (the picture stands still).
    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    // Seconds played (0 when stopped).
    float getElapsed() const { return m_elapsed; }

    // ---- The energy map -----------------------------------------------------------------------------
    void generateEnergyMap(int w, int h);
    void updateEnergyMap();
    void dropCube(int x, int y, int w, int h, int energy);
    void dropCube(eng::Vec2 point, eng::Size size, int energy);
    void dropCube(int x, int y, int size, int energy);
    void dropSphere(int x, int y, int radius, int energy);
    void setEnergyDamping(unsigned shift) { m_map.setEnergyDamping(shift); }
    RippleEnergyMap& energyMap() { return m_map; }
    // True while the map is being stepped (waves are moving).
    bool hasWaves() const { return m_waveFrames > 0; }
    // How far the waves bend the picture: texels of shift per unit of height slope (default 1/256).
    void setRefraction(float texelsPerSlope) { m_refraction = texelsPerSlope; }

    // ---- Touches -----------------------------------------------------------------------------------
    // When on, a finger down or moving inside the layer drops a sphere of `radius` texels and `energy`
    // under it (touch priority `priority`, claimed touches swallowed). Takes effect on entering the stage.
    void setTouchRipples(bool enabled, int radius = 8, int energy = 24, int priority = 0);
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit() override;

protected:
    RippleLayer() = default;

private:
    void dropAtTouch(eng::Touch* touch);
    void drawWaveQuad();

    bool m_playing = false;
    float m_elapsed = 0;
    RippleEnergyMap m_map;
    eng::RefPtr<eng::GLProgram> m_program;
    int m_bgTextureLocation = -1, m_timeLocation = -1;
    eng::Vertex m_quad[4];
    float m_refraction = 1.0f / 256.0f;
    int m_waveFrames = 0;
    bool m_touchRipples = false;
    bool m_touchRegistered = false;
    int m_touchRadius = 8, m_touchEnergy = 24, m_touchPriority = 0;
};
