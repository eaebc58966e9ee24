#include "content/writers/Particles.h"

#include "content/core/Registry.h"
#include "content/writers/Plist.h"

namespace content::particles {

namespace {
constexpr int kGlSrcAlpha = 0x0302;
constexpr int kGlOneMinusSrcAlpha = 0x0303;
constexpr int kGlOne = 1;

void colour(Json& d, const std::string& prefix, const art::Rgb& c) {
    d.set(prefix + "Red", c.r);
    d.set(prefix + "Green", c.g);
    d.set(prefix + "Blue", c.b);
    d.set(prefix + "Alpha", c.a);
}
} // namespace

std::string describe(const Emitter& e) {
    Json d = Json::object();
    d.set("configName", e.texture);
    d.set("maxParticles", e.maxParticles);
    d.set("duration", e.duration);
    d.set("particleLifespan", e.life);
    d.set("particleLifespanVariance", e.lifeVar);
    d.set("angle", e.angle);
    d.set("angleVariance", e.angleVar);
    d.set("sourcePositionx", 0);
    d.set("sourcePositiony", 0);
    d.set("sourcePositionVariancex", e.posVarX);
    d.set("sourcePositionVariancey", e.posVarY);
    d.set("startParticleSize", e.startSize);
    d.set("startParticleSizeVariance", e.startSizeVar);
    d.set("finishParticleSize", e.endSize);
    d.set("finishParticleSizeVariance", e.endSizeVar);
    d.set("rotationStart", e.startSpin);
    d.set("rotationStartVariance", e.startSpinVar);
    d.set("rotationEnd", e.endSpin);
    d.set("rotationEndVariance", e.endSpinVar);
    colour(d, "startColor", e.startColour);
    colour(d, "startColorVariance", e.startColourVar);
    colour(d, "finishColor", e.endColour);
    colour(d, "finishColorVariance", e.endColourVar);
    d.set("blendFuncSource", kGlSrcAlpha);
    d.set("blendFuncDestination", e.additive ? kGlOne : kGlOneMinusSrcAlpha);
    d.set("emitterType", e.radial ? 1 : 0);
    d.set("speed", e.speed);
    d.set("speedVariance", e.speedVar);
    d.set("gravityx", e.gravityX);
    d.set("gravityy", e.gravityY);
    d.set("radialAcceleration", e.radialAccel);
    d.set("radialAccelVariance", e.radialAccelVar);
    d.set("tangentialAcceleration", e.tangentialAccel);
    d.set("tangentialAccelVariance", e.tangentialAccelVar);
    d.set("maxRadius", e.maxRadius);
    d.set("maxRadiusVariance", e.maxRadiusVar);
    d.set("minRadius", e.minRadius);
    d.set("minRadiusVariance", e.minRadiusVar);
    d.set("rotatePerSecond", e.rotatePerSecond);
    d.set("rotatePerSecondVariance", e.rotatePerSecondVar);
    d.set("rotationIsDir", false);
    d.set("yCoordFlipped", 1);
    d.set("positionType", 0);
    d.set("textureFileName", e.texture);
    return plist::document(d);
}

void write(Output& out, const std::string& path, const Emitter& e) {
    out.write(path, describe(e), "plist");
}

} // namespace content::particles
