#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/platform/Plist.h"

#include <cstdlib>

namespace eng {

namespace {
constexpr const char* LOG_CAT = "Particles";
} // namespace

std::optional<ParticleConfig> readParticleConfig(const PlistValue& root, const std::string& name) {
    if (!root.isDict()) {
        log(LogLevel::Warning, LOG_CAT, "%s: refused, the document is not a dictionary", name.c_str());
        return std::nullopt;
    }
    ParticleConfig::Lookup lookup;
    lookup.number = [&root](const std::string& key) -> std::optional<double> {
        const PlistValue* v = root.find(key);
        if (!v) return std::nullopt;
        if (v->type() == PlistValue::Type::Bool) return v->asBool() ? 1.0 : 0.0;
        if (v->isDict() || v->isArray() || v->isNull()) return std::nullopt;
        // Parsed here rather than with a default value, so "nan" or "inf" in a file reach the reader
        // (which refuses them) instead of passing for an absent key.
        const std::string text = v->asString();
        char* end = nullptr;
        const double d = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return std::nullopt;
        return d;
    };
    lookup.text = [&root](const std::string& key) -> std::optional<std::string> {
        const PlistValue* v = root.find(key);
        if (!v) return std::nullopt;
        return v->asString();
    };
    std::optional<ParticleConfig> config = ParticleConfig::read(lookup, name);
    // Some editors store the embedded picture as a <data> element rather than base64 text.
    if (const PlistValue* data = root.find("textureImageData");
        config && data && data->type() == PlistValue::Type::Data && !data->bytes().empty())
        config->textureImageData = ParticleConfig::unpackTextureData(data->bytes(), name);
    return config;
}

} // namespace eng
