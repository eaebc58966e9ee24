// Particle systems as scene nodes: a particle description (property list) drives an emitter, and the
// live particles are drawn as one textured quad each, in one batch.
//
// Position type is free by default: a particle stays where it was emitted in the world while the
// emitter moves on (moving the node draws a trail); descriptions or setPositionType may ask for
// relative (particles follow the parent) or grouped (they move with the emitter). The node's scale, rotation
// and colour/opacity apply to the particles; its content size is zero, so its anchor does not matter. Updates
// come from the scheduler's per-frame update while the node is on stage. Randomness comes from a seeded
// source (setRandomSeed) so a frame can be reproduced exactly. Depends on engine/scene, engine/render,
// engine/platform (FileUtils, Plist) and engine/image.
#pragma once

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

#include <memory>
#include <string>

namespace eng {

class PlistValue;
class Texture2D;

class ParticleSystem : public Node, public RGBAProtocol {
public:
    // Autoreleased. A missing or refused description gives an empty system that never emits and
    // reports isLoaded() false (logged). The texture is named relative to the plist's folder; embedded
    // data is used when the file is missing; a soft dot is the last resort.
    static ParticleSystem* create(const std::string& plistFile);
    // A system from a description already read; `texture` null uses the soft dot.
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture = nullptr);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    // Reads a description from a parsed property list (`name` labels log lines). Nothing when refused.
    static std::optional<ParticleConfig> readConfig(const PlistValue& root, const std::string& name);

    bool isLoaded() const { return m_loaded; }
    // Starts emitting from zero again (live particles are dropped).
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return m_emitter && m_emitter->isActive(); }
    // Not emitting and no particle left.
    bool isFinished() const { return !m_emitter || m_emitter->isFinished(); }
    std::size_t getParticleCount() const { return m_emitter ? m_emitter->particles().size() : 0; }
    // When finished, the system removes itself from its parent (with clean-up).
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    // Restarts the random sequence: the same seed and frame times give the same particles.
    void setRandomSeed(uint64_t seed);
    // Changing it while particles live moves them (their origins are read in the new space).
    void setPositionType(ParticlePositionType type);
    ParticlePositionType getPositionType() const;
    // Seconds; -1 = forever. Takes effect for the running emission.
    void setDuration(float seconds);
    float getDuration() const { return m_emitter ? m_emitter->config().duration : 0; }

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture);
    // The description's blend factors (see effectiveParticleBlend for premultiplied textures).
    void setBlendFunc(const BlendFunc& blend);
    BlendFunc getBlendFunc() const;

    void setColor(const Color3B& color) override { m_color = color; }
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    uint8_t getOpacity() const override { return m_opacity; }

    const ParticleEmitter* emitter() const { return m_emitter.get(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw() override;

    // The seed systems get when none is set: each new system takes the next one of a sequence that
    // starts here, so a run is reproducible while two systems from one file still differ.
    static void setDefaultSeed(uint64_t seed);

protected:
    ParticleSystem() = default;

private:
    std::unique_ptr<ParticleEmitter> m_emitter;
    RefPtr<Texture2D> m_texture;
    Color3B m_color = Color3B::white();
    uint8_t m_opacity = 255;
    bool m_loaded = false;
    bool m_autoRemoveOnFinish = false;
};

} // namespace eng
