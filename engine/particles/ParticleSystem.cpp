#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleQuads.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace eng {

namespace {

constexpr const char* LOG_CAT = "Particles";

uint64_t& seedSequence() {
    static uint64_t next = 0x5EED;
    return next;
}

} // namespace

void ParticleSystem::setDefaultSeed(uint64_t seed) {
    seedSequence() = seed;
}

std::optional<ParticleConfig> ParticleSystem::readConfig(const PlistValue& root, const std::string& name) {
    return readParticleConfig(root, name);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem;
    return finishCreate(system, system->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* system = new ParticleSystem;
    return finishCreate(system, system->initWithConfig(config, texture));
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    m_emitter = std::make_unique<ParticleEmitter>(config, seedSequence()++);
    m_texture.reset(texture ? texture : defaultParticleTexture());
    setPosition(config.sourcePosition);
    m_loaded = true;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils& files = FileUtils::instance();
    const std::string full = files.fullPathForFilename(plistFile);
    std::optional<PlistValue> root = full.empty() ? std::nullopt : plist::load(full);
    std::optional<ParticleConfig> config = root ? readConfig(*root, plistFile) : std::nullopt;
    if (!config) {
        // Game code adds the system and moves on; an empty node keeps the scene working.
        log(LogLevel::Warning, LOG_CAT, "%s: no usable particle description; the system stays empty",
            plistFile.c_str());
        if (!Node::init()) return false;
        m_loaded = false;
        return true;
    }

    Texture2D* texture = nullptr;
    TextureCache& cache = TextureCache::instance();
    if (!config->textureFileName.empty()) {
        std::string name = config->textureFileName;
        if (!FileUtils::isSafeRelativePath(name) || name.find('\\') != std::string::npos) {
            // Description editors sometimes save the artist's absolute path; only the bare file name is
            // looked up, next to the description, so the name cannot reach outside the content.
            const std::size_t slash = name.find_last_of("/\\");
            name = slash == std::string::npos ? name : name.substr(slash + 1);
        }
        const std::string path =
            FileUtils::isSafeRelativePath(name) ? files.fullPathFromRelativeFile(name, full) : "";
        if (!path.empty()) texture = cache.addImage(path);
    }
    if (!texture && !config->textureImageData.empty()) {
        // Keyed by the description, so every system of one file shares the decoded picture.
        const std::string key = full + "#textureImageData";
        texture = cache.textureForKey(key);
        if (!texture) {
            RefPtr<Image> image(Image::create());
            if (image &&
                image->initWithData(config->textureImageData.data(), config->textureImageData.size()))
                texture = cache.addImage(image.get(), key);
            else
                log(LogLevel::Warning, LOG_CAT, "%s: embedded texture is not a picture", plistFile.c_str());
        }
    }
    if (!texture)
        log(LogLevel::Warning, LOG_CAT, "%s: texture '%s' is missing; drawing soft dots", plistFile.c_str(),
            config->textureFileName.c_str());
    config->textureImageData.clear(); // decoded into the texture; no need to keep the bytes
    return initWithConfig(*config, texture);
}

void ParticleSystem::resetSystem() {
    if (m_emitter) m_emitter->reset();
}

void ParticleSystem::stopSystem() {
    if (m_emitter) m_emitter->stop();
}

void ParticleSystem::setRandomSeed(uint64_t seed) {
    if (m_emitter) m_emitter->setSeed(seed);
}

void ParticleSystem::setPositionType(ParticlePositionType type) {
    if (m_emitter) m_emitter->config().positionType = type;
}

ParticlePositionType ParticleSystem::getPositionType() const {
    return m_emitter ? m_emitter->config().positionType : ParticlePositionType::Free;
}

void ParticleSystem::setDuration(float seconds) {
    if (m_emitter) m_emitter->config().duration = seconds < 0 || !std::isfinite(seconds) ? -1 : seconds;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    m_texture.reset(texture ? texture : defaultParticleTexture());
}

void ParticleSystem::setBlendFunc(const BlendFunc& blend) {
    if (m_emitter) m_emitter->config().blend = blend;
}

BlendFunc ParticleSystem::getBlendFunc() const {
    return m_emitter ? m_emitter->config().blend : BlendFunc::additive();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (m_emitter) {
        // The emission point in the space the particles live in (see ParticlePositionType).
        Vec2 origin;
        switch (m_emitter->config().positionType) {
        case ParticlePositionType::Free:
            origin = convertToWorldSpace(Vec2{});
            break;
        case ParticlePositionType::Relative:
            origin = nodeToParentTransform().apply(Vec2{});
            break;
        case ParticlePositionType::Grouped:
            break;
        }
        m_emitter->update(dt, origin);
    }
    if (m_autoRemoveOnFinish && isFinished() && getParent()) {
        // The parent may hold the last reference; keep this node alive until the frame's pool drains,
        // since the scheduler is still inside this update.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw() {
    if (!m_emitter || m_emitter->particles().empty() || m_opacity == 0) return;
    ParticleDrawParams params;
    params.texture = m_texture.get();
    params.toTarget = MatrixStack::modelView().top();
    switch (m_emitter->config().positionType) {
    case ParticlePositionType::Free:
        params.originToLocal = worldToNodeTransform();
        break;
    case ParticlePositionType::Relative:
        params.originToLocal = parentToNodeTransform();
        break;
    case ParticlePositionType::Grouped:
        break; // identity: origins are the node's own (0, 0)
    }
    params.color = m_color;
    params.opacity = m_opacity;
    drawParticles(*m_emitter, params);
}

} // namespace eng
