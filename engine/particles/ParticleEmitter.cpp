#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

} // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config, uint64_t seed)
    : m_config(std::move(config)), m_random(seed) {
    m_config.maxParticles = std::clamp(m_config.maxParticles, 0, ParticleConfig::MAX_PARTICLES);
    m_particles.reserve(static_cast<std::size_t>(m_config.maxParticles));
}

void ParticleEmitter::reset() {
    m_particles.clear();
    m_emitCounter = 0;
    m_elapsed = 0;
    m_active = true;
}

void ParticleEmitter::stop() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleConfig& c = m_config;
    auto sample = [this](const Ranged& r) { return r.value + r.variance * m_random.minus1To1(); };
    Particle p;
    p.timeToLive = std::max(0.f, sample(c.lifespan));
    p.origin = origin;
    p.position = {c.sourcePositionVariance.x * m_random.minus1To1(),
                  c.sourcePositionVariance.y * m_random.minus1To1()};

    Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * m_random.minus1To1()),
                  clamp01(c.startColor.g + c.startColorVariance.g * m_random.minus1To1()),
                  clamp01(c.startColor.b + c.startColorVariance.b * m_random.minus1To1()),
                  clamp01(c.startColor.a + c.startColorVariance.a * m_random.minus1To1())};
    Color4F end{clamp01(c.endColor.r + c.endColorVariance.r * m_random.minus1To1()),
                clamp01(c.endColor.g + c.endColorVariance.g * m_random.minus1To1()),
                clamp01(c.endColor.b + c.endColorVariance.b * m_random.minus1To1()),
                clamp01(c.endColor.a + c.endColorVariance.a * m_random.minus1To1())};
    // A particle with no life left is removed on its first step; its deltas never get used.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.f, sample(c.startSize));
    if (c.endSize.value != -1) p.deltaSize = (std::max(0.f, sample(c.endSize)) - p.size) / life;

    const float spinStart = sample(c.startSpin), spinEnd = sample(c.endSpin);
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) / life;

    const float angle = degreesToRadians(sample(c.angle));
    if (c.mode == EmitterMode::Gravity) {
        const float speed = sample(c.speed);
        p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAcceleration = sample(c.radialAcceleration);
        p.tangentialAcceleration = sample(c.tangentialAcceleration);
        if (c.rotationIsDir) p.rotation = -radiansToDegrees(p.direction.angle());
    } else {
        const float startRadius = sample(c.maxRadius), endRadius = sample(c.minRadius);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.degreesPerSecond = degreesToRadians(sample(c.rotatePerSecond));
    }
    m_particles.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (!(dt > 0)) return; // also refuses NaN
    const std::size_t capacity = static_cast<std::size_t>(m_config.maxParticles);
    if (m_active && m_config.emissionRate > 0) {
        const float interval = 1.0f / m_config.emissionRate;
        // The counter only fills while there is room, so a full system does not burst when slots free up.
        if (m_particles.size() < capacity) m_emitCounter += dt;
        while (m_particles.size() < capacity && m_emitCounter > interval) {
            emit(origin);
            m_emitCounter -= interval;
        }
        if (m_particles.size() >= capacity) m_emitCounter = std::min(m_emitCounter, interval);
        m_elapsed += dt;
        if (m_config.duration != -1 && m_config.duration < m_elapsed) stop();
    }

    const bool gravity = m_config.mode == EmitterMode::Gravity;
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter for additive or alpha-blended sprites of equal depth; swap-remove is
            // O(1).
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (gravity) {
            Vec2 radial = p.position.lengthSquared() > 0 ? p.position.normalized() : Vec2{};
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel =
                radial * p.radialAcceleration + tangential * p.tangentialAcceleration + m_config.gravity;
            p.direction += accel * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

} // namespace eng
