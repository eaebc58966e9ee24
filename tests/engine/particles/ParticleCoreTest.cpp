#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace eng;

using Values = std::map<std::string, std::string>;

ParticleConfig::Lookup lookupOf(const Values& values) {
    return {[&values](const std::string& key) -> std::optional<double> {
                auto it = values.find(key);
                if (it == values.end()) return std::nullopt;
                char* end = nullptr;
                double v = std::strtod(it->second.c_str(), &end);
                if (end == it->second.c_str()) return std::nullopt;
                return v;
            },
            [&values](const std::string& key) -> std::optional<std::string> {
                auto it = values.find(key);
                if (it == values.end()) return std::nullopt;
                return it->second;
            }};
}

Values snow() {
    return {{"maxParticles", "100"},
            {"duration", "-1"},
            {"emitterType", "0"},
            {"angle", "270"},
            {"angleVariance", "10"},
            {"speed", "50"},
            {"speedVariance", "10"},
            {"gravityx", "0"},
            {"gravityy", "-20"},
            {"particleLifespan", "2"},
            {"startParticleSize", "8"},
            {"finishParticleSize", "-1"},
            {"startColorRed", "1"},
            {"startColorGreen", "1"},
            {"startColorBlue", "1"},
            {"startColorAlpha", "1"},
            {"finishColorAlpha", "0"},
            {"sourcePositionx", "384"},
            {"sourcePositiony", "1000"},
            {"sourcePositionVariancex", "300"},
            {"blendFuncSource", "770"},
            {"blendFuncDestination", "771"},
            {"textureFileName", "snow.png"}};
}

std::optional<ParticleConfig> read(const Values& v) {
    return ParticleConfig::read(lookupOf(v), "test.plist");
}

TEST(ParticleConfig, ReadsTheDescription) {
    auto c = read(snow());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 100);
    EXPECT_EQ(c->duration, -1);
    EXPECT_EQ(c->mode, EmitterMode::Gravity);
    EXPECT_EQ(c->emissionRate, 50); // maxParticles / particleLifespan
    EXPECT_EQ(c->gravity.y, -20);
    EXPECT_EQ(c->sourcePosition.x, 384);
    EXPECT_EQ(c->blend, BlendFunc::straight());
    EXPECT_EQ(c->textureFileName, "snow.png");
    EXPECT_EQ(c->endSize.value, -1);
}

TEST(ParticleConfig, RefusesImpossibleValuesWithALogLine) {
    struct Case {
        const char* key;
        const char* value; // nullptr removes the key
    } cases[] = {
        {"maxParticles", "10001"}, {"maxParticles", "0"},     {"maxParticles", nullptr},
        {"maxParticles", "-5"},    {"particleLifespan", "0"}, {"particleLifespan", "-1"},
        {"speed", "nan"},          {"gravityy", "inf"},       {"angle", "1e300"},
    };
    std::vector<std::string> logged;
    setLogSink([&](LogLevel, const std::string&, const std::string& m) { logged.push_back(m); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value : "(absent)"));
        Values v = snow();
        if (c.value)
            v[c.key] = c.value;
        else
            v.erase(c.key);
        logged.clear();
        EXPECT_FALSE(read(v));
        EXPECT_EQ(logged.size(), 1u);
    }
    // Odd but harmless values fall back instead.
    Values odd = snow();
    odd["blendFuncSource"] = "12345";
    odd["emitterType"] = "7";
    odd["duration"] = "-3";
    auto c = read(odd);
    setLogSink({});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->blend, BlendFunc::additive());
    EXPECT_EQ(c->mode, EmitterMode::Gravity);
    EXPECT_EQ(c->duration, -1);
}

TEST(ParticleConfig, EmbeddedTextureData) {
    // "GIF89a" plain, and the same bytes gzip-compressed (printf GIF89a | gzip -9n | base64).
    Values v = snow();
    v["textureImageData"] = "R0lG\nODlh";
    auto plain = read(v);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->textureImageData.begin(), plain->textureImageData.end()), "GIF89a");

    v["textureImageData"] = "H4sIAAAAAAACA3P3dLOwTAQA8s5KVgYAAAA=";
    auto gz = read(v);
    ASSERT_TRUE(gz);
    EXPECT_EQ(std::string(gz->textureImageData.begin(), gz->textureImageData.end()), "GIF89a");

    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    for (const char* bad : {"H4sIAAAAAAACA3P3dLOwTAQA", "not*base64", "R0lG=ODlh"}) {
        SCOPED_TRACE(bad);
        v["textureImageData"] = bad;
        auto c = read(v);
        ASSERT_TRUE(c); // the file still works, with its texture file
        EXPECT_TRUE(c->textureImageData.empty());
    }
    setLogSink({});
}

TEST(ParticleConfig, InflateStopsAtTheLimit) {
    // 256 KiB of zeros, gzip-compressed to a few hundred bytes: a small inflation bomb.
    auto packed = decodeBase64(
        "H4sIAAAAAAACA+"
        "3BMQEAAADCoPVP7W0HoAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA3gAi6g7iAAAEAA==",
        1 << 20);
    ASSERT_TRUE(packed);
    auto all = inflateData(*packed, 1 << 20);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 262144u);
    EXPECT_FALSE(inflateData(*packed, 100000));
    EXPECT_FALSE(decodeBase64("QUJDREVG", 5)); // decodes to 6 bytes
}

TEST(ParticleEmitter, EmitsAtItsRateUpToMaxParticles) {
    ParticleEmitter e(*read(snow()), 7);
    for (int i = 0; i < 60; ++i)
        e.update(1.f / 60, {0, 0});
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 50, 1); // 50 per second
    for (int i = 0; i < 600; ++i)
        e.update(1.f / 60, {0, 0});
    EXPECT_LE(e.particles().size(), 100u);
    EXPECT_GE(e.particles().size(), 95u);
    EXPECT_TRUE(e.isActive());
}

TEST(ParticleEmitter, FiniteDurationStopsAndFinishes) {
    Values v = snow();
    v["duration"] = "0.5";
    ParticleEmitter e(*read(v));
    for (int i = 0; i < 40; ++i)
        e.update(1.f / 60, {0, 0});
    EXPECT_FALSE(e.isActive());
    EXPECT_FALSE(e.isFinished()); // live particles die out first
    std::size_t left = e.particles().size();
    EXPECT_GT(left, 20u);
    for (int i = 0; i < 200; ++i)
        e.update(1.f / 60, {0, 0});
    EXPECT_TRUE(e.isFinished());
    e.reset();
    EXPECT_TRUE(e.isActive());
    e.update(0.1f, {0, 0});
    EXPECT_EQ(e.particles().size(), 4u); // 0.1 s at 50 per second, counted from zero again (0.02 apart)
}

TEST(ParticleEmitter, StopKeepsLiveParticles) {
    ParticleEmitter e(*read(snow()));
    for (int i = 0; i < 30; ++i)
        e.update(1.f / 60, {0, 0});
    std::size_t n = e.particles().size();
    e.stop();
    e.update(1.f / 60, {0, 0});
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.particles().size(), n);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        ParticleEmitter e(*read(snow()), seed);
        for (int i = 0; i < 90; ++i)
            e.update(1.f / 60, {float(i), 0});
        return e.particles();
    };
    auto a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].origin, b[i].origin);
    }
    EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleEmitter, GravityAndRadiusMotion) {
    Values v = snow();
    v["angleVariance"] = "0";
    v["speedVariance"] = "0";
    v["sourcePositionVariancex"] = "0";
    v["particleLifespan"] = "10";
    v["maxParticles"] = "1000"; // one particle every 0.01 s
    // One particle emitted in a first step of 0.015 s, then moved 0.485 s more with emission stopped.
    auto emitOneAndRun = [](ParticleEmitter& e, Vec2 origin, float total) {
        e.update(0.015f, origin);
        e.stop();
        e.update(total - 0.015f, origin + Vec2{50, 50}); // moving the emitter moves no live particle
    };
    ParticleEmitter g(*read(v));
    emitOneAndRun(g, {100, 200}, 0.5f);
    ASSERT_EQ(g.particles().size(), 1u);
    const Particle& p = g.particles()[0];
    EXPECT_EQ(p.origin, Vec2(100, 200)); // free position: the emission point is kept
    // Falling at 50 points/s, gravity adding 20 points/s², stepped: -50.3 * 0.015 - 60 * 0.485.
    EXPECT_NEAR(p.position.y, -29.8545, 1e-3);
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_NEAR(p.color.a, 0.95, 1e-4); // alpha 1 -> 0 over 10 s

    Values r = v;
    r["emitterType"] = "1";
    r["maxRadius"] = "100";
    r["minRadius"] = "0";
    r["rotatePerSecond"] = "90";
    r["angle"] = "0";
    ParticleEmitter radial(*read(r));
    emitOneAndRun(radial, {0, 0}, 1.0f);
    ASSERT_EQ(radial.particles().size(), 1u);
    // After 1 s of 10 the radius went 100 -> 90 and the angle 0 -> 90 degrees.
    EXPECT_NEAR(radial.particles()[0].position.length(), 90, 1e-3);
    EXPECT_NEAR(radial.particles()[0].position.y, -90, 1e-3);
}

} // namespace
