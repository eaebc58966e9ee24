#include "app/Middle.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/MiddlePreload.h"
#include "app/ShellState.h"
#include "app/Welcome.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/FontFace.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "kx/utils/KXUtils.h"
#include "scenes/beauty/BoyFriend.h"
#include "scenes/beauty/DressUp.h"
#include "scenes/beauty/MakeUp.h"
#include "scenes/beauty/Spa.h"
#include "scenes/minigames/Game001.h"
#include "scenes/minigames/Game002.h"
#include "scenes/minigames/Game003.h"
#include "scenes/show/Show.h"
#include "scenes/world/HouseScene.h"
#include "scenes/world/StreetScene.h"
#include "scenes/world/TreeScene.h"

int g_middleNextScene = 11;

namespace {

using SceneFactory = eng::Scene* (*)();

struct Destination {
    int id;
    SceneFactory create; // null while the scene is not part of the game
    const char* music;   // "" when the scene starts its own
    const char* name;
};

// Scenes that later parts of the game bring in fill in their factory here.
const Destination kDestinations[] = {
    {1, &Game001::scene, "sound/bgm_003_street.mp3", "Game001"},
    {2, &Game002::scene, "sound/bgm_003_street.mp3", "Game002"},
    {3, &Game003::scene, "sound/bgm_003_street.mp3", "Game003"},
    {5, &Spa::scene, "sound/bgm_002_common.mp3", "Spa"},
    {6, &MakeUp::scene, "sound/background3.mp3", "MakeUp"},
    {7, &DressUp::scene, "sound/background3.mp3", "DressUp"},
    {8, &BoyFriend::scene, "sound/background3.mp3", "BoyFriend"},
    {10, &Show::scene, "", "Show"},
    {11, &StreetScene::scene, "sound/background7.mp3", "StreetScene"},
    {12, &Welcome::scene, "", "Welcome"},
    {15, &HouseScene::scene, "sound/background6.mp3", "HouseScene"},
    {16, &TreeScene::scene, "sound/background2.mp3", "TreeScene"},
};

constexpr int kTitle = 12;

const Destination* find(int id) {
    for (const Destination& d : kDestinations)
        if (d.id == id) return &d;
    return nullptr;
}

} // namespace

eng::Scene* Middle::scene() {
    eng::Scene* s = eng::Scene::create();
    Middle* layer = Middle::create();
    if (!s || !layer) return s;
    s->addChild(layer);
    return s;
}

Middle* Middle::create() {
    auto* m = new Middle;
    return eng::finishCreate(m, m->init());
}

bool Middle::init() {
    if (!eng::Layer::init()) return false;
    // Still the scene that asks for the switch (or the transition into it).
    m_returnId = idForSceneName(ShellState::runningSceneName());
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Vec2 centre{win.width / 2, win.height / 2};
    if (KXUtils::isIosLowPerformanceDevice()) {
        if (eng::Sprite* s = eng::Sprite::create("welcome/loading_small.png")) {
            s->setPosition(centre);
            s->setScale(2 * TO_SCALE_HEIGHT);
            addChild(s, 0);
        }
    } else {
        if (eng::Sprite* s = eng::Sprite::create("welcome/loading.png")) {
            s->setPosition(centre);
            s->setScale(TO_SCALE_HEIGHT);
            addChild(s, 0);
        }
        if (eng::ParticleSystem* p = eng::ParticleSystem::create("particles/loading.plist")) {
            p->setPosition(centre);
            p->setScale(2.0f);
            addChild(p, 0);
        }
    }
    KXUtils::hideAds();
    KXUtils::stopBackgroundMusic();
    return true;
}

void Middle::freeMemory() {
    ENG_LOG_DEBUG("KXUtils", "%s: %s", "gotoNextScene", "removeUnusedTextures...");
    // Skeletons first: the page textures they held become unused too. What is read ahead for the next
    // scene is held and stays.
    KXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    eng::TextureCache::instance().removeUnusedTextures();
    // Glyph atlases are not in the texture cache: faces the old scene's labels used go here.
    eng::FontFace::purgeUnused();
    Common::sound.clearAll();
}

void Middle::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    KXUtils::stopAllEffect();
    freeMemory();
    // The next scene's pictures and skeletons are read in the background while the wait runs, so its
    // first frame decodes little; what is not ready when the wait ends the scene loads itself.
    MiddlePreload::start(g_middleNextScene);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { gotoNextScene(); })}));
}

void Middle::gotoNextScene() {
    freeMemory();
    if (MiddlePreload::pending() > 0)
        ENG_LOG_DEBUG("KXUtils", "%s: %s %d", "gotoNextScene",
                      "preload requests not ready, loaded now:", MiddlePreload::pending());
    const int id = g_middleNextScene;
    int shown = id;
    eng::Scene* next = createDestination(id);
    // The scene's nodes hold what they use now; the rest goes with the next purge.
    MiddlePreload::release();
    if (!next) {
        // The player goes back where she was; a task accepted for the missing scene never started.
        g_flagDutyGlametteBool = false;
        shown = m_returnId != 0 && m_returnId != id ? m_returnId : kTitle;
        ENG_LOG_INFO("KXUtils", "%s: %s %d", "gotoNextScene", "no scene for this id, going back to", shown);
        next = createDestination(shown);
        if (!next && shown != kTitle) next = createDestination(shown = kTitle);
        if (!next) {
            ENG_LOG_WARN("KXUtils", "%s: %s %d", "gotoNextScene", "cannot build the title either", id);
            return;
        }
    }
    KXUtils::showScene(next, 0.5f);
    const std::string music = musicFor(shown);
    if (!music.empty()) KXUtils::playBackgroundMusic(music);
}

void Middle::goTo(int id) {
    g_middleNextScene = id;
    KXUtils::showScene(Middle::scene(), 0.5f);
}

bool Middle::hasScene(int id) {
    const Destination* d = find(id);
    return d && d->create;
}

int Middle::idForSceneName(const std::string& name) {
    for (const Destination& d : kDestinations)
        if (name == d.name) return d.id;
    return 0;
}

std::string Middle::musicFor(int id) {
    const Destination* d = find(id);
    return d ? d->music : "";
}

eng::Scene* Middle::createDestination(int id) {
    const Destination* d = find(id);
    eng::Scene* s = d && d->create ? d->create() : nullptr;
    if (!s) ENG_LOG_INFO("KXUtils", "%s: %s %d", "createDestination", "no scene built for this id:", id);
    return s;
}
