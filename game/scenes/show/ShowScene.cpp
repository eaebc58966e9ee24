#include "scenes/show/ShowScene.h"

#include "app/AppDelegate.h"
#include "content/names/ShowNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"

namespace sn = content::names::show;

namespace {

void runForever(eng::Node* node, std::vector<eng::FiniteTimeAction*> steps) {
    if (node) node->runAction(eng::RepeatForever::create(eng::Sequence::create(std::move(steps))));
}

} // namespace

eng::Node* ShowBackdrop::node(const std::string& name) const {
    return m_layout ? m_layout->getSubNodeByKey(name.c_str()) : nullptr;
}

bool ShowBackdrop::initBackdrop(int number) {
    if (!eng::Layer::init()) return false;
    m_number = number;
    m_layout = KXLayerJson::create(sn::backdropLayout(number).c_str());
    if (!m_layout) {
        // The show still stands on an empty stage.
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %d", "ShowBackdrop", "no layout for backdrop",
                 number);
        return true;
    }
    m_layout->setAutoRegisterTouchDelegate(false, false);
    m_layout->ignoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint({0.5f, 0.5f});
    m_layout->setScale(TO_SCALE_WIDTH);
    const eng::Size win = eng::Director::instance().getWinSize();
    m_layout->setPosition(win.width / 2, win.height / 2);
    addChild(m_layout);
    startAnimations();
    return true;
}

void ShowBackdrop::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    eng::TextureCache::instance().removeUnusedTextures();
    if (m_number == 4) eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "ShowScene004", "on stage");
    const char* voice = sn::backdropEffect(m_number);
    if (voice && *voice) KXUtils::playEffect(voice);
    if (m_number != 4) KXUtils::umengEvent("enterScene", {"ShowScene00" + std::to_string(m_number)});
}

void ShowBackdrop::lightAni(const std::string& name, float d, float f, float p) {
    eng::Node* n = node(name);
    if (!n) return;
    n->setVisible(false);
    if (auto* sprite = dynamic_cast<eng::Sprite*>(n)) sprite->setOpacity(0);
    runForever(n, {eng::DelayTime::create(d), eng::Show::create(), eng::FadeIn::create(0.3f),
                   eng::DelayTime::create(f), eng::FadeOut::create(0.3f), eng::Hide::create(),
                   eng::DelayTime::create(p)});
}

void ShowBackdrop::flickerAni(const std::string& name, float d, float f, float p) {
    runForever(node(name), {eng::DelayTime::create(d), eng::FadeOut::create(f), eng::FadeIn::create(f),
                            eng::DelayTime::create(p)});
}

void ShowBackdrop::rockAni(const std::string& name, float a, float t) {
    runForever(node(name), {eng::RotateBy::create(t, a), eng::RotateBy::create(2 * t, -2 * a),
                            eng::RotateBy::create(t, a)});
}

void ShowBackdrop::swingAni(const std::string& name, int i) {
    const float a = i % 2 == 1 ? -20.0f : 20.0f;
    runForever(node(name), {eng::RotateTo::create(1.4f, a), eng::RotateTo::create(2.8f, -a),
                            eng::RotateTo::create(1.4f, 0)});
}

void ShowBackdrop::driveAni(const std::string& name, const std::string& target, float seconds) {
    eng::Node* n = node(name);
    eng::Node* to = node(target);
    if (!n || !to) return;
    const eng::Vec2 start = n->getPosition();
    runForever(n, {eng::MoveTo::create(seconds, to->getPosition()), eng::Place::create(start)});
}

// ---------------------------------------------------------------- the four backdrops

ShowScene001* ShowScene001::create() {
    auto* s = new ShowScene001;
    return eng::finishCreate(s, s->initBackdrop(1));
}

void ShowScene001::startAnimations() {
    if (!KXUtils::isIosLowPerformanceDevice()) {
        lightAni(sn::kPendant, 0, 0.8f, 0.4f);
        for (int i = 1; i <= sn::kStars; ++i)
            lightAni(sn::star(i), 0.1f * i, 0.3f, 0.3f);
    }
    // The direction is 1 for an odd number and -1 for an even one: the hat and the toy rock apart.
    rockAni(sn::kHat, 8, 1.4f);
    rockAni(sn::kToy, -8, 1.4f);
}

ShowScene002* ShowScene002::create() {
    auto* s = new ShowScene002;
    return eng::finishCreate(s, s->initBackdrop(2));
}

void ShowScene002::startAnimations() {
    if (!KXUtils::isIosLowPerformanceDevice()) {
        for (int i = 1; i <= sn::kLakeFlickers; ++i)
            flickerAni(sn::flicker(i), 0.1f * i, 0.3f, 0.2f);
        for (int i = 1; i <= sn::kLakeLights; ++i)
            flickerAni(sn::light(i), 0.1f * i, 0.4f, 0.5f);
        for (int i = 1; i <= sn::kShoes; ++i)
            swingAni(sn::shoe(i), i);
    }
    driveAni(sn::kCar, sn::kCarTarget, 5);
}

ShowScene003* ShowScene003::create() {
    auto* s = new ShowScene003;
    return eng::finishCreate(s, s->initBackdrop(3));
}

void ShowScene003::startAnimations() {
    for (int i = 1; i <= sn::kBallroomLights; ++i)
        flickerAni(sn::light(i), 0.1f * i, 0.4f, 0.5f);
    flickerAni(sn::flicker(sn::kBallroomFlicker), 0.3f, 0.3f, 0.3f);
}

ShowScene004* ShowScene004::create() {
    auto* s = new ShowScene004;
    return eng::finishCreate(s, s->initBackdrop(4));
}

void ShowScene004::startAnimations() {
    if (!KXUtils::isIosLowPerformanceDevice()) rockAni(sn::kBell, 20, 1);
    for (int i = 1; i <= sn::kAuroraFlickers; ++i)
        flickerAni(sn::flicker(i), 0.1f * i, 0.4f, 0.2f);
    for (int i = 1; i <= sn::kLanterns; ++i)
        flickerAni(sn::lantern(i), 0.1f * i, 0.3f, 0.3f);
}

namespace showscene {

ShowBackdrop* createBackdrop(int n) {
    switch (n) {
    case 2:
        return ShowScene002::create();
    case 3:
        return ShowScene003::create();
    case 4:
        return ShowScene004::create();
    default:
        return ShowScene001::create();
    }
}

} // namespace showscene
