#include "kx/KXSpriteAni.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Animation.h"
#include "kx/utils/KXUtils.h"

KXSpriteAni* KXSpriteAni::create(const std::string& file) {
    auto* s = new KXSpriteAni;
    return eng::finishCreate(s, s->initWithFile(file));
}

void KXSpriteAni::initAni(const std::string& prefix, int count, float delayPerUnit, unsigned loops,
                          bool restoreOriginalFrame, int start, int digits) {
    stopAllActions();
    m_animation.reset();
    eng::Animation* animation = eng::Animation::create();
    for (const std::string& file : KXUtils::createFileList(prefix, count, start, digits)) {
        eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
        if (!texture) {
            eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "initAni", ("missing frame " + file).c_str());
            continue;
        }
        animation->addSpriteFrameWithTexture(texture, eng::Rect(eng::Vec2{}, texture->getContentSize()));
    }
    if (animation->getFrameCount() == 0) return;
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    m_animation.reset(animation);
}

void KXSpriteAni::playAni(bool forever, bool restore, bool reverse) {
    stopAni(restore);
    if (!m_animation) return;
    eng::ActionInterval* animate = eng::Animate::create(*m_animation);
    if (reverse) animate = animate->reverse();
    eng::Action* action = forever ? static_cast<eng::Action*>(eng::RepeatForever::create(animate)) : animate;
    action->setTag(ANIMATION_ACTION_TAG);
    runAction(action);
}

void KXSpriteAni::playAni(eng::Action* action, bool restore) {
    stopAni(restore);
    if (!action) return;
    action->setTag(ANIMATION_ACTION_TAG);
    runAction(action);
}

void KXSpriteAni::stopAni(bool restore) {
    stopActionByTag(ANIMATION_ACTION_TAG);
    if (restore) restoreToOriginalFrame();
}

void KXSpriteAni::restoreToOriginalFrame() {
    if (m_spriteFileName.empty()) return;
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(m_spriteFileName);
    if (texture) applyTexture(texture);
}
