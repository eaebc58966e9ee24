// What a particle-description property list says: emitter kind, rates, lifetimes, sizes, colours,
// rotation, blend factors and the texture (a file next to the plist, or embedded data).
//
// Values are read through a key lookup so the loader is independent of the document format; numbers
// written as text are accepted. A description with impossible values is refused as a whole, with a
// log line: more than 10,000 particles, a lifespan that is not positive, numbers that are not finite,
// embedded texture data that inflates past 16 MiB.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where emitted particles live: Free, in the world (they stay where they were emitted while the
// emitter moves); Relative, in the emitter's parent (they follow the parent, not the emitter);
// Grouped, in the emitter itself (they move with it).
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// A value and its variance: samples fall in value ± variance.
struct Ranged {
    float value = 0, variance = 0;
};

struct ParticleConfig {
    static constexpr int MAX_PARTICLES = 10000;
    static constexpr std::size_t MAX_EMBEDDED_BYTES = 16u << 20;

    int maxParticles = 0;
    float duration = -1;    // seconds; -1 emits forever
    float emissionRate = 0; // particles per second: maxParticles / lifespan
    EmitterMode mode = EmitterMode::Gravity;

    Ranged angle;              // degrees, counter-clockwise from +x
    Ranged lifespan;           // seconds
    Ranged startSize, endSize; // points; an end size of -1 keeps the start size
    Ranged startSpin, endSpin; // degrees, clockwise
    Color4F startColor, endColor;
    Color4F startColorVariance{0, 0, 0, 0}, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePosition;         // the node's initial position
    Vec2 sourcePositionVariance; // emission offsets around the emitter, points

    // Gravity mode.
    Vec2 gravity; // points per second²
    Ranged speed; // points per second
    Ranged radialAcceleration, tangentialAcceleration;
    bool rotationIsDir = false;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Radius mode: particles orbit the emitter, their radius going from maxRadius to minRadius.
    Ranged maxRadius, minRadius;
    Ranged rotatePerSecond; // degrees per second

    BlendFunc blend = BlendFunc::additive();
    std::string textureFileName;           // as written, relative to the description's folder
    std::vector<uint8_t> textureImageData; // decoded embedded picture bytes (PNG etc.), may be empty

    // Reads a description. `number(key)` and `text(key)` return nothing for absent keys.
    struct Lookup {
        std::function<std::optional<double>(const std::string&)> number;
        std::function<std::optional<std::string>(const std::string&)> text;
    };
    // `name` only labels log lines. Nothing when the description is refused.
    static std::optional<ParticleConfig> read(const Lookup& lookup, const std::string& name);
    // Embedded picture bytes as stored (gzip or zlib compressed, or plain) to the picture itself; empty
    // (logged) when corrupt, past 16 MiB either way, or compressed without zlib available.
    static std::vector<uint8_t> unpackTextureData(std::vector<uint8_t> bytes, const std::string& name);
};

class PlistValue;
// Reads a description from a parsed property list (its root dictionary). Nothing when refused.
std::optional<ParticleConfig> readParticleConfig(const PlistValue& root, const std::string& name);

// Standard base64 (whitespace ignored). Nothing when the text is not base64 or decodes past `limit`.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text, std::size_t limit);
// Inflates gzip or zlib data, refusing output past `limit`. Nothing on corrupt data, or when the
// engine was built without zlib.
std::optional<std::vector<uint8_t>> inflateData(const std::vector<uint8_t>& data, std::size_t limit);

} // namespace eng
