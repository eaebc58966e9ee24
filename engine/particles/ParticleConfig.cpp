#include "engine/particles/ParticleConfig.h"

#include "engine/platform/Plist.h"

#include "engine/base/Log.h"

#include <cmath>

#if __has_include(<zlib.h>)
#include <zlib.h>
#define FROSTELLA_HAVE_ZLIB 1
#endif

namespace eng {

namespace {

constexpr const char* LOG_CAT = "Particles";

bool isBlendFactor(double v) {
    static constexpr uint32_t factors[] = {blend::ZERO,
                                           blend::ONE,
                                           blend::SRC_COLOR,
                                           blend::ONE_MINUS_SRC_COLOR,
                                           blend::SRC_ALPHA,
                                           blend::ONE_MINUS_SRC_ALPHA,
                                           blend::DST_ALPHA,
                                           blend::ONE_MINUS_DST_ALPHA,
                                           blend::DST_COLOR,
                                           blend::ONE_MINUS_DST_COLOR,
                                           0x0308 /* SRC_ALPHA_SATURATE */};
    for (uint32_t f : factors)
        if (v == static_cast<double>(f)) return true;
    return false;
}

// Collects the reasons a description is refused while reading, so one log line names the first.
class Reader {
public:
    Reader(const ParticleConfig::Lookup& lookup, const std::string& name) : m_lookup(lookup), m_name(name) {}

    float number(const std::string& key, float fallback = 0) {
        std::optional<double> v = m_lookup.number ? m_lookup.number(key) : std::nullopt;
        if (!v) return fallback;
        if (!std::isfinite(*v) || std::fabs(*v) > 1e9) {
            fail("'" + key + "' is not a usable number");
            return fallback;
        }
        return static_cast<float>(*v);
    }
    bool has(const std::string& key) { return m_lookup.number && m_lookup.number(key).has_value(); }
    Ranged ranged(const std::string& key, const std::string& varianceKey,
                  const char* altVarianceKey = nullptr) {
        Ranged r{number(key), number(varianceKey)};
        if (altVarianceKey && !has(varianceKey)) r.variance = number(altVarianceKey);
        return r;
    }
    Color4F color(const std::string& prefix) {
        return {number(prefix + "Red"), number(prefix + "Green"), number(prefix + "Blue"),
                number(prefix + "Alpha")};
    }
    std::string text(const std::string& key) {
        std::optional<std::string> v = m_lookup.text ? m_lookup.text(key) : std::nullopt;
        return v ? *v : std::string();
    }
    void fail(const std::string& why) {
        if (m_error.empty()) m_error = why;
    }
    bool refused() const {
        if (m_error.empty()) return false;
        log(LogLevel::Warning, LOG_CAT, "%s: refused, %s", m_name.c_str(), m_error.c_str());
        return true;
    }

private:
    const ParticleConfig::Lookup& m_lookup;
    const std::string& m_name;
    std::string m_error;
};

bool isGzipOrZlib(const std::vector<uint8_t>& d) {
    if (d.size() >= 2 && d[0] == 0x1f && d[1] == 0x8b) return true;
    // zlib: deflate method, window ≤ 32K, header checksum.
    return d.size() >= 2 && (d[0] & 0x0f) == 8 && (d[0] >> 4) <= 7 && ((d[0] << 8) | d[1]) % 31 == 0;
}

} // namespace

std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text, std::size_t limit) {
    // Base64 text is a third larger than its bytes: a longer text cannot decode within the limit.
    if (text.size() / 4 * 3 > limit + 3) return std::nullopt;
    auto bytes = plist::decodeBase64(text);
    if (!bytes || bytes->size() > limit) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> inflateData(const std::vector<uint8_t>& data, std::size_t limit) {
#ifdef FROSTELLA_HAVE_ZLIB
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt; // 15 + 32: zlib or gzip header
    std::vector<uint8_t> out;
    uint8_t chunk[65536];
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) break;
        std::size_t produced = sizeof chunk - zs.avail_out;
        if (out.size() + produced > limit) {
            ret = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (ret == Z_OK && produced == 0 && zs.avail_in == 0) {
            ret = Z_DATA_ERROR; // truncated stream
            break;
        }
    }
    inflateEnd(&zs);
    if (ret != Z_STREAM_END) return std::nullopt;
    return out;
#else
    (void)data;
    (void)limit;
    return std::nullopt;
#endif
}

std::vector<uint8_t> ParticleConfig::unpackTextureData(std::vector<uint8_t> bytes, const std::string& name) {
    if (bytes.size() > MAX_EMBEDDED_BYTES) {
        log(LogLevel::Warning, LOG_CAT, "%s: embedded texture is larger than 16 MiB; ignored", name.c_str());
        return {};
    }
    if (!isGzipOrZlib(bytes)) return bytes;
#ifdef FROSTELLA_HAVE_ZLIB
    if (auto inflated = inflateData(bytes, MAX_EMBEDDED_BYTES)) return std::move(*inflated);
    log(LogLevel::Warning, LOG_CAT, "%s: embedded texture is corrupt or inflates past 16 MiB; ignored",
        name.c_str());
#else
    log(LogLevel::Warning, LOG_CAT, "%s: embedded texture is compressed and zlib is not available; ignored",
        name.c_str());
#endif
    return {};
}

std::optional<ParticleConfig> ParticleConfig::read(const Lookup& lookup, const std::string& name) {
    Reader r(lookup, name);
    ParticleConfig c;

    const float maxParticles = r.number("maxParticles", -1);
    if (maxParticles < 1 || maxParticles > MAX_PARTICLES)
        r.fail("maxParticles " + std::to_string(static_cast<long long>(maxParticles)) + " is outside 1.." +
               std::to_string(MAX_PARTICLES));
    c.maxParticles = static_cast<int>(maxParticles);

    c.duration = r.number("duration", -1);
    if (c.duration < 0) c.duration = -1;

    const float type = r.number("emitterType", 0);
    if (type == 1)
        c.mode = EmitterMode::Radius;
    else if (type != 0)
        log(LogLevel::Debug, LOG_CAT, "%s: unknown emitterType %g, using gravity", name.c_str(),
            static_cast<double>(type));

    c.angle = r.ranged("angle", "angleVariance");
    c.lifespan = r.ranged("particleLifespan", "particleLifespanVariance");
    if (!(c.lifespan.value > 0)) r.fail("particleLifespan must be positive");
    c.startSize = r.ranged("startParticleSize", "startParticleSizeVariance");
    c.endSize = r.ranged("finishParticleSize", "finishParticleSizeVariance");
    c.startSpin = r.ranged("rotationStart", "rotationStartVariance");
    c.endSpin = r.ranged("rotationEnd", "rotationEndVariance");
    c.startColor = r.color("startColor");
    c.startColorVariance = r.color("startColorVariance");
    c.endColor = r.color("finishColor");
    c.endColorVariance = r.color("finishColorVariance");
    c.sourcePosition = {r.number("sourcePositionx"), r.number("sourcePositiony")};
    c.sourcePositionVariance = {r.number("sourcePositionVariancex"), r.number("sourcePositionVariancey")};

    c.gravity = {r.number("gravityx"), r.number("gravityy")};
    c.speed = r.ranged("speed", "speedVariance");
    c.radialAcceleration =
        r.ranged("radialAcceleration", "radialAccelVariance", "radialAccelerationVariance");
    c.tangentialAcceleration =
        r.ranged("tangentialAcceleration", "tangentialAccelVariance", "tangentialAccelerationVariance");
    c.rotationIsDir = r.number("rotationIsDir") != 0 || r.text("rotationIsDir") == "true";
    const float positionType = r.number("positionType", 0);
    if (positionType == 1)
        c.positionType = ParticlePositionType::Relative;
    else if (positionType == 2)
        c.positionType = ParticlePositionType::Grouped;
    c.maxRadius = r.ranged("maxRadius", "maxRadiusVariance");
    c.minRadius = r.ranged("minRadius", "minRadiusVariance");
    c.rotatePerSecond = r.ranged("rotatePerSecond", "rotatePerSecondVariance");

    const float src = r.number("blendFuncSource", static_cast<float>(blend::SRC_ALPHA));
    const float dst = r.number("blendFuncDestination", static_cast<float>(blend::ONE));
    if (isBlendFactor(src) && isBlendFactor(dst) && dst != 0x0308)
        c.blend = {static_cast<uint32_t>(src), static_cast<uint32_t>(dst)};
    else
        log(LogLevel::Warning, LOG_CAT, "%s: blend factors %g/%g are not GL blend factors, using additive",
            name.c_str(), static_cast<double>(src), static_cast<double>(dst));

    if (r.refused()) return std::nullopt;
    c.emissionRate = static_cast<float>(c.maxParticles) / c.lifespan.value;

    c.textureFileName = r.text("textureFileName");
    const std::string embedded = r.text("textureImageData");
    if (!embedded.empty()) {
        // Base64 text is a third larger than its bytes; anything longer cannot be within the limit.
        auto bytes = embedded.size() / 4 * 3 <= MAX_EMBEDDED_BYTES + 3
                         ? decodeBase64(embedded, MAX_EMBEDDED_BYTES)
                         : std::nullopt;
        if (!bytes) {
            log(LogLevel::Warning, LOG_CAT, "%s: embedded texture is not base64 or too large; ignored",
                name.c_str());
        } else {
            c.textureImageData = unpackTextureData(std::move(*bytes), name);
        }
    }
    return c;
}

} // namespace eng
