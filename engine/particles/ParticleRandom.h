// The particle systems' random source: small, fast and seeded, so a frame can be reproduced exactly.
#pragma once

#include <cstdint>

namespace eng {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 1) { setSeed(seed); }

    void setSeed(uint64_t seed) {
        // splitmix64 spreads any seed, including 0, over the whole state.
        m_state = seed + 0x9E3779B97F4A7C15ull;
        m_state = (m_state ^ (m_state >> 30)) * 0xBF58476D1CE4E5B9ull;
        m_state = (m_state ^ (m_state >> 27)) * 0x94D049BB133111EBull;
        m_state ^= m_state >> 31;
        if (m_state == 0) m_state = 1;
    }

    // xorshift64*: 32 good bits per step.
    uint32_t next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Uniform in [-1, 1).
    float minus1To1() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    uint64_t m_state = 1;
};

} // namespace eng
