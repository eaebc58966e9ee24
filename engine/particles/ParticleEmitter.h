// Particle simulation without drawing: emission at the description's rate, gravity and radius modes,
// lifetimes, size, colour and spin over life. Deterministic for a given seed and sequence of steps.
#pragma once

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"

#include <vector>

namespace eng {

struct Particle {
    Vec2 origin;   // where the emitter was when it emitted this particle (the caller's space)
    Vec2 position; // offset from `origin`, in the emitter's own units
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;         // points, points per second
    float rotation = 0, deltaRotation = 0; // degrees clockwise, degrees per second
    float timeToLive = 0;                  // seconds
    // Gravity mode.
    Vec2 direction; // velocity, points per second
    float radialAcceleration = 0, tangentialAcceleration = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0; // radians, radians per second
    float radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleConfig config, uint64_t seed = 1);

    // Restarts emission from zero: live particles are dropped and the duration starts again.
    void reset();
    // Stops emitting; live particles go on until they die.
    void stop();
    // Emitting (a finite duration ends it, as does stop()).
    bool isActive() const { return m_active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !m_active && m_particles.empty(); }

    // Advances `dt` seconds. New particles start at `origin` plus the position variance.
    void update(float dt, Vec2 origin);

    const std::vector<Particle>& particles() const { return m_particles; }
    const ParticleConfig& config() const { return m_config; }
    ParticleConfig& config() { return m_config; }
    void setSeed(uint64_t seed) { m_random.setSeed(seed); }
    // Seconds since the last reset.
    float elapsed() const { return m_elapsed; }

private:
    void emit(Vec2 origin);

    ParticleConfig m_config;
    ParticleRandom m_random;
    std::vector<Particle> m_particles;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
};

} // namespace eng
