/*
 * Supplies the house's categories, pictures and parts to the decorating frame. Entry and picks
 * share one path: buildModel calls createPart for each kept choice, and applyItem calls it for a
 * new one. createPart corrects the number, stores it and replaces the sprites in m_parts, except
 * for the wall, whose picture goes onto the container.
 */
#include "scenes/world/HouseScene.h"

#include "content/names/DecorNames.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/DecorChoices.h"

namespace hn = content::names::house;

bool HouseScene::s_barFirstEntry = true;
// Needs one true per category: an entry left out would start as false, and that category would
// never play its opening slide.
bool HouseScene::s_categoryFirstOpen[HouseScene::CATEGORIES] = {true, true, true, true,
                                                                true, true, true, true};

namespace {
constexpr int kWall = 1;
constexpr int kLights = 6;
constexpr int kWindows = 3;
} // namespace

eng::Scene* HouseScene::scene() {
    HouseScene* layer = create();
    if (!layer) return nullptr;
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

HouseScene* HouseScene::create() {
    auto* s = new HouseScene();
    return eng::finishCreate(s, s->init());
}

bool HouseScene::init() {
    return DecorScene::init();
}

const char* HouseScene::layoutFile() const {
    return hn::kLayout;
}

const char* HouseScene::containerName() const {
    // The layout's node name; plain kWall in this file is the category index 1.
    return hn::kWall;
}

std::string HouseScene::barIcon(int category) const {
    return hn::barIcon(category);
}

std::string HouseScene::thumbnail(int category, int n) const {
    return hn::thumbnail(category, n);
}

int HouseScene::itemCount(int category) const {
    return hn::category(category).items;
}

int HouseScene::itemHeight(int category) const {
    return hn::category(category).itemHeight;
}

int& HouseScene::pickCounter() {
    // chooseItem increments and resets the variable itself through this reference.
    return changeHouseTimedress;
}

KXSprite* HouseScene::getPart(int category, int part) const {
    if (category < 0 || category >= CATEGORIES || part < 0 || part > 1) return nullptr;
    return m_parts[category][part];
}

void HouseScene::buildModel() {
    for (int c = 0; c < CATEGORIES; ++c)
        createPart(c, decor::houseChoice(c));
}

void HouseScene::createPart(int category, int n) {
    // A choice of 0 means nothing to build: existing parts and the stored choice stay.
    if (category < 0 || category >= CATEGORIES || n <= 0) return;
    const hn::Category& cat = hn::category(category);
    // Corrected before it is stored, so the kept choice matches what is shown.
    n = decor::validChoice(n, cat.items);
    decor::setHouseChoice(category, n);
    if (category == kWall) {
        // The wall is the container itself: it takes the new picture.
        if (m_container) m_container->loadSpriteTexture(hn::partPicture(category, n, 1), false);
        return;
    }
    for (int k = 0; k < cat.parts; ++k) {
        if (m_parts[category][k]) {
            m_parts[category][k]->removeFromParent();
            m_parts[category][k] = nullptr;
        }
        // Placeholder and picture numbers start at 1, k at 0.
        const std::string placeholder = hn::placeholder(category, k + 1);
        KXSprite* part = placePart(placeholder.c_str(), hn::partPicture(category, n, k + 1),
                                   category == kWindows, category == kLights && k == 0);
        // May be null when the picture is missing; the next call then has nothing to remove.
        m_parts[category][k] = part;
        if (category == kLights && part) PBase::thingLight(part, hn::kFlickerDir, n, 0.3f, k + 1);
    }
}

eng::Node* HouseScene::applyItem(int category, int n) {
    createPart(category, n);
    return category == kWall ? nullptr : m_parts[category][0];
}
