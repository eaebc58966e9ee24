#include "scenes/world/TreeScene.h"

#include "content/names/DecorNames.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/DecorChoices.h"

#include <string>

namespace tn = content::names::tree;

eng::Array* TreeScene::s_christmasArray = nullptr;
eng::Array* TreeScene::s_normalArray = nullptr;
bool TreeScene::s_barFirstEntry = true;
bool TreeScene::s_categoryFirstOpen[TreeScene::CATEGORIES] = {true, true, true, true, true, true, true};

namespace {
constexpr float kTipsDrop = 200;
constexpr int kLights = 2;
constexpr int kBanner = 3;
constexpr int kAround = 6;
} // namespace

eng::Scene* TreeScene::scene() {
    TreeScene* layer = create();
    if (!layer) return nullptr;
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

TreeScene* TreeScene::create() {
    auto* s = new TreeScene();
    return eng::finishCreate(s, s->init());
}

bool TreeScene::init() {
    if (!DecorScene::init()) return false;
    m_restoring = false;
    return true;
}

void TreeScene::resetOrnaments() {
    for (eng::Array* a : {s_christmasArray, s_normalArray})
        if (a) a->removeAllObjects();
}

eng::Array*& TreeScene::arrayOf(int kind) {
    return kind == ORNAMENTS ? s_christmasArray : s_normalArray;
}

const char* TreeScene::layoutFile() const {
    return tn::kLayout;
}

const char* TreeScene::containerName() const {
    return tn::kTree;
}

std::string TreeScene::barIcon(int category) const {
    return tn::barIcon(category);
}

std::string TreeScene::thumbnail(int category, int n) const {
    return tn::thumbnail(category, n);
}

int TreeScene::itemCount(int category) const {
    return tn::category(category).items;
}

int TreeScene::itemHeight(int category) const {
    return tn::category(category).itemHeight;
}

int& TreeScene::pickCounter() {
    return changeTreeTimedress;
}

KXSprite* TreeScene::getPart(int category) const {
    return category >= 0 && category < CATEGORIES ? m_parts[category] : nullptr;
}

void TreeScene::buildModel() {
    m_restoring = true;
    if (m_layout) {
        m_tips = m_layout->getSubNodeByKey(tn::kTips);
        m_countLabel = m_layout->getSubLabelByKey(tn::kCount);
    }
    // Read but not used for the ornaments: they come back from the arrays.
    if (g_flagTreeChristmas == 0) g_flagTreeChristmas = 1;
    if (g_flagTreeNormal == 0) g_flagTreeNormal = 1;
    for (int c : {0, 1, 2, 3})
        createSingle(c, decor::treeChoice(c));
    createOrnament(ORNAMENTS, g_flagTreeChristmas);
    createOrnament(SMALL_ORNAMENTS, g_flagTreeNormal);
    createSingle(kAround, decor::treeChoice(kAround));
    if (m_tips) {
        // The layout places the bubble by its centre, left of where the side panel opens.
        m_tips->ignoreAnchorPointForPosition(false);
        m_tips->setPositionY(m_tips->getPositionY() - kTipsDrop);
    }
}

void TreeScene::createSingle(int category, int n) {
    if (category < 0 || category >= CATEGORIES || n <= 0) return;
    if (!decor::treeChoiceVariable(category)) return;
    n = decor::validChoice(n, tn::category(category).items);
    decor::setTreeChoice(category, n);
    if (m_parts[category]) {
        m_parts[category]->removeFromParent();
        m_parts[category] = nullptr;
    }
    KXSprite* part = placePart(tn::category(category).placeholder, tn::partPicture(category, n),
                               category == kBanner || category == kAround);
    m_parts[category] = part;
    if (category == kLights && part) PBase::thingLight(part, tn::kFlickerDir, n, 0.3f);
    hideArrayCount();
}

void TreeScene::createOrnament(int kind, int n) {
    if (n <= 0 || !m_layout) return;
    eng::Array*& ornaments = arrayOf(kind);
    if (!ornaments) {
        ornaments = eng::Array::create();
        ornaments->retain(); // kept for the run
    }
    if (m_restoring) {
        // More than eight can only come from a damaged array: keep the first eight.
        while (ornaments->count() > static_cast<std::size_t>(SLOTS))
            ornaments->removeLastObject();
        for (std::size_t i = 0; i < ornaments->count(); ++i) {
            KXSprite* slot = m_layout->getSubSpriteByKey(tn::slot(kind, static_cast<int>(i) + 1).c_str());
            auto* kept = ornaments->at<KXSprite>(i);
            if (!slot || !kept) continue;
            slot->loadSpriteTexture(kept->getSpriteFileName(), false);
            slot->setVisible(true);
            slot->saveCurrentPosition();
            slot->saveCurrentZOrder();
            // The array now holds this visit's slot, so it never points into a scene that is gone.
            ornaments->replaceObjectAtIndex(i, slot);
        }
        showArrayCount(ornaments);
        return;
    }
    if (n == 1) {
        // Remove the last ornament; on an empty kind only the count is shown.
        const int count = static_cast<int>(ornaments->count());
        if (count > 0) {
            if (KXSprite* slot = m_layout->getSubSpriteByKey(tn::slot(kind, count).c_str()))
                slot->setVisible(false);
            ornaments->removeLastObject();
            if (getSparkles()) getSparkles()->stopSystem();
        }
        showArrayCount(ornaments);
        return;
    }
    n = decor::validChoice(n, tn::category(kind).items);
    for (int k = 1; k <= SLOTS; ++k) {
        KXSprite* slot = m_layout->getSubSpriteByKey(tn::slot(kind, k).c_str());
        if (!slot || slot->isVisible()) continue;
        slot->loadSpriteTexture(tn::partPicture(kind, n), false);
        slot->setVisible(true);
        slot->saveCurrentPosition();
        slot->saveCurrentZOrder();
        ornaments->addObject(slot);
        if (getSparkles()) getSparkles()->setPosition(slot->getPosition());
        showArrayCount(ornaments);
        return;
    }
    // All eight slots are full: nothing happens.
}

eng::Node* TreeScene::applyItem(int category, int n) {
    switch (category) {
    case ORNAMENTS:
    case SMALL_ORNAMENTS:
        createOrnament(category, n);
        return nullptr;
    default:
        createSingle(category, n);
        break;
    }
    // The sparkles follow the stand, the lights and the garland only.
    return category == 0 || category == kLights || category == kBanner ? m_parts[category] : nullptr;
}

void TreeScene::categoryOpened(int category) {
    if (category == ORNAMENTS || category == SMALL_ORNAMENTS)
        showArrayCount(arrayOf(category));
    else
        hideArrayCount();
}

void TreeScene::showArrayCount(eng::Array* array) {
    if (m_tips) m_tips->setVisible(true);
    if (m_countLabel) m_countLabel->setString(std::to_string(array ? array->count() : 0));
}

void TreeScene::hideArrayCount() {
    if (m_tips) m_tips->setVisible(false);
}
