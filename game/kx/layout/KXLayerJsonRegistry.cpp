// KXLayerJson: registry lookups and changes, and the animation calls by name.
#include "engine/text/Label.h"
#include "engine/text/LabelBMFont.h"
#include "kx/KXButton.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/widgets/KXScrollLayer.h"

// ---- Lookups --------------------------------------------------------------------------------------------

int KXLayerJson::getSubNodeIndexByKey(const char* name) const {
    if (!name) return -1;
    for (std::size_t i = 0; i < m_subKeys.size(); ++i)
        if (m_subKeys[i] == name) return static_cast<int>(i);
    return -1;
}

eng::Node* KXLayerJson::getSubNodeByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    return m_subNodes[static_cast<std::size_t>(index)];
}

eng::Node* KXLayerJson::getSubNodeByKey(const char* name) const {
    return getSubNodeByIndex(getSubNodeIndexByKey(name));
}

const char* KXLayerJson::getSubKeyByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    return m_subKeys[static_cast<std::size_t>(index)].c_str();
}

const char* KXLayerJson::getSubKeyByNode(const eng::Node* node) const {
    if (!node) return nullptr;
    for (std::size_t i = 0; i < m_subNodes.size(); ++i)
        if (m_subNodes[i] == node) return m_subKeys[i].c_str();
    return nullptr;
}

KXSprite* KXLayerJson::getSubSpriteByKey(const char* name) const {
    return dynamic_cast<KXSprite*>(getSubNodeByKey(name));
}

KXLayer* KXLayerJson::getSubLayerByKey(const char* name) const {
    return dynamic_cast<KXLayer*>(getSubNodeByKey(name));
}

KXButton* KXLayerJson::getSubButtonByKey(const char* name) const {
    return dynamic_cast<KXButton*>(getSubNodeByKey(name));
}

eng::Label* KXLayerJson::getSubLabelByKey(const char* name) const {
    return dynamic_cast<eng::Label*>(getSubNodeByKey(name));
}

KXSkeletonAnimation* KXLayerJson::getSubSkeletonByKey(const char* name) const {
    return dynamic_cast<KXSkeletonAnimation*>(getSubNodeByKey(name));
}

eng::LabelBMFont* KXLayerJson::getSubLabelBMFontByKey(const char* name) const {
    return dynamic_cast<eng::LabelBMFont*>(getSubNodeByKey(name));
}

KXScrollLayer* KXLayerJson::getSubScrollLayerByKey(const char* name) const {
    return dynamic_cast<KXScrollLayer*>(getSubNodeByKey(name));
}

// ---- Changes --------------------------------------------------------------------------------------------

void KXLayerJson::applyClickOptions(KXBase* kx, int clickEffect, int touchPriority, bool swallowTouches) {
    if (clickEffect == 0)
        kx->noClickMoveEffect();
    else if (clickEffect == 1)
        kx->defaultClickMoveEffect();
    kx->setTouchPriority(touchPriority);
    kx->setSwallowsTouches(swallowTouches);
}

int KXLayerJson::replaceSubNode(const char* name, eng::Node* newNode, bool copyTransform) {
    const int index = getSubNodeIndexByKey(name);
    if (index < 0) return -1;
    eng::Node* old = m_subNodes[static_cast<std::size_t>(index)];
    if (!newNode || newNode == old) return index;
    eng::RefPtr<eng::Node> keepOld(old);
    if (copyTransform) {
        newNode->setPosition(old->getPosition());
        newNode->setScaleX(old->getScaleX());
        newNode->setScaleY(old->getScaleY());
        newNode->setRotation(old->getRotation());
    }
    if (eng::Node* parent = old->getParent()) {
        parent->addChild(newNode, old->getZOrder(), old->getTag());
        old->removeFromParentAndCleanup(true);
    }
    m_subNodes[static_cast<std::size_t>(index)] = newNode;
    for (auto& [key, animation] : m_animations)
        animation->retargetNode(old, newNode);
    return index;
}

void KXLayerJson::removeSubNode(const char* name, bool cleanup) {
    const int index = getSubNodeIndexByKey(name);
    if (index < 0) return;
    eng::Node* node = m_subNodes[static_cast<std::size_t>(index)];
    eng::RefPtr<eng::Node> keep(node);
    m_subKeys.erase(m_subKeys.begin() + index);
    m_subNodes.erase(m_subNodes.begin() + index);
    for (auto& [key, animation] : m_animations)
        animation->retargetNode(node, nullptr);
    node->removeFromParentAndCleanup(cleanup);
}

void KXLayerJson::addSubNode(const char* name, eng::Node* node) {
    if (!node) return;
    m_subKeys.emplace_back(name ? name : "");
    m_subNodes.push_back(node);
}

// ---- Animations -----------------------------------------------------------------------------------------

KXJsonAnimation* KXLayerJson::getJsonAnimation(const char* name) const {
    if (!name) return nullptr;
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

void KXLayerJson::playAnimation(const char* name, bool stopAll) {
    if (KXJsonAnimation* animation = getJsonAnimation(name)) animation->playAnimation(stopAll);
}

void KXLayerJson::stopAnimation(const char* name) {
    if (KXJsonAnimation* animation = getJsonAnimation(name)) animation->stopAnimation();
}

bool KXLayerJson::isAnimationPlaying(const char* name) const {
    const KXJsonAnimation* animation = getJsonAnimation(name);
    return animation && animation->isAnimationPlaying();
}

bool KXLayerJson::isAnimationLoop(const char* name) const {
    const KXJsonAnimation* animation = getJsonAnimation(name);
    return animation && animation->isLoop();
}

float KXLayerJson::getAnimationDuration(const char* name) const {
    const KXJsonAnimation* animation = getJsonAnimation(name);
    return animation ? animation->getDuration() : 0;
}

void KXLayerJson::playAllAnimation(bool stopAll) {
    for (auto& [key, animation] : m_animations)
        animation->playAnimation(stopAll);
}

void KXLayerJson::stopAllAnimation() {
    for (auto& [key, animation] : m_animations)
        animation->stopAnimation();
}
