// Particle descriptions come from content files: any property list must give a description within
// the engine's limits or be refused, and the embedded-texture decoding must respect its size limit.
#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/platform/Plist.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::setLogLevel(eng::LogLevel::None), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto root = eng::plist::parse(text)) {
        if (auto config = eng::readParticleConfig(*root, "fuzz.plist")) {
            if (config->maxParticles < 1 || config->maxParticles > eng::ParticleConfig::MAX_PARTICLES ||
                !(config->emissionRate > 0) || !std::isfinite(config->emissionRate) ||
                config->textureImageData.size() > eng::ParticleConfig::MAX_EMBEDDED_BYTES)
                __builtin_trap();
        }
    }
    // The raw bytes as compressed data, with a small limit.
    std::vector<uint8_t> bytes(data, data + size);
    if (auto out = eng::inflateData(bytes, 4096); out && out->size() > 4096) __builtin_trap();
    return 0;
}
