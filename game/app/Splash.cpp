#include "app/Splash.h"

#include "app/Welcome.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "kx/utils/KXUtils.h"

eng::Scene* Splash::scene() {
    eng::Scene* s = eng::Scene::create();
    Splash* layer = Splash::create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

Splash* Splash::create() {
    auto* s = new Splash;
    return eng::finishCreate(s, s->init());
}

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    m_creationTime = KXUtils::millisecond();
    // A phone shows its launch picture behind the game's view while this layer draws nothing; the
    // desktop has none, so the splash shows the loading picture in its place.
    if (eng::Sprite* picture = eng::Sprite::create(PICTURE)) {
        const eng::Size win = eng::Director::instance().getWinSize();
        picture->setPosition(win.width / 2, win.height / 2);
        addChild(picture);
    }
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    m_next.reset(Welcome::scene());
    const int64_t remaining = remainingAt(KXUtils::millisecond());
    if (remaining > 0)
        scheduleOnce(&Splash::onGotoNextSceneTimer, static_cast<float>(remaining) / 1000.0f);
    else
        onGotoNextSceneTimer(0);
}

void Splash::onGotoNextSceneTimer(float) {
    if (m_next) KXUtils::showScene(m_next.get(), 0);
    KXUtils::callaction_void(14, "");
    m_next.reset();
}
