#include "qz/QZForParent.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "kx/KXSpriteAni.h"
#include "kx/KXSpritePList.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"

int QZForParent::s_isShowing = -1;

namespace {
constexpr const char* kPlist = "forParent/dialog.plist";
constexpr const char* kPassKey = "QZForParent.pass";
constexpr const char* kCloseKey = "QZForParent.close";
constexpr const char* kRemoveKey = "QZForParent.remove";
int g_testTaps = 0;
bool g_seeded = false;
} // namespace

void QZForParent::setRequiredTapsForTests(int taps) {
    g_testTaps = taps;
}

QZForParent* QZForParent::showWithHandler(eng::Node* parent, int z, PassHandler handler, int tag,
                                          const char* text, int priority) {
    if (!parent || s_isShowing == 1) return nullptr;
    if (!g_seeded) {
        g_seeded = true;
        KXUtils::randomize();
    }
    auto* gate = new QZForParent;
    gate = eng::finishCreate(
        gate, gate->initGate(std::move(handler), tag, text, priority ? priority : DEFAULT_PRIORITY));
    if (!gate) return nullptr;
    parent->addChild(gate, z);
    gate->m_dialog->show(QZModalDialog::kPopBounce);
    s_isShowing = 1;
    gate->m_open = true;
    KXUtils::umengEvent("parentControl", {"show"});
    return gate;
}

bool QZForParent::initGate(PassHandler handler, int tag, const char* text, int priority) {
    if (!eng::Layer::init()) return false;
    m_handler = std::move(handler);
    m_tag = tag;
    // The gate plays its sounds by effect key; make sure the keys have their files.
    KXUtils::addEffectOnce("sound/forParentBird.mp3");
    KXUtils::addEffectOnce("sound/close.mp3");
    m_text = text ? text : "";
    KXSpritePList* picture = KXSpritePList::create(kPlist, false);
    if (!picture) return false;
    const eng::Size win = eng::Director::instance().getWinSize();
    picture->setPosition(win.width / 2, win.height / 2);
    picture->saveCurrentPosition();
    picture->setSubSpriteOnClick<QZForParent>("btnClose", this, &QZForParent::onButtonClick, priority - 1);
    m_required = g_testTaps >= 2 && g_testTaps <= 4 ? g_testTaps : KXUtils::randomInt(3) + 2;
    if (KXSprite* num = picture->getSubSpriteByKey("num"))
        num->loadSpriteTexture(KXUtils::stringAddInt("forParent/", m_required, 3) + ".png", false);
    if (KXSprite* old = picture->getSubSpriteByKey("bird")) {
        KXSpriteAni* bird = KXSpriteAni::create(old->getSpriteFileName());
        if (bird) {
            bird->initAni("forParent/bird", 4, 0.2f, 1, true, 1, 1);
            bird->setPosition(old->getPosition());
            bird->setAnchorPoint(old->getAnchorPoint());
            bird->setScale(old->getScale());
            bird->setSwallowsTouches(true);
            bird->setTouchPriority(priority - 1);
            bird->noClickMoveEffect();
            bird->setOnClick<QZForParent>(this, &QZForParent::onButtonClick);
            picture->setSubNode("bird", bird);
            m_bird = bird;
        }
    }
    m_picture = picture;
    m_dialog = QZModalDialog::create(picture);
    if (!m_dialog) return false;
    m_dialog->setNewTouchPriority(priority);
    addChild(m_dialog);
    return true;
}

void QZForParent::cancelPending() {
    for (const char* key : {kPassKey, kCloseKey})
        if (isScheduled(key)) unschedule(key);
}

void QZForParent::onButtonClick(eng::Node* node, void*) {
    if (!node || m_closed) return;
    if (node->getTag() == CLOSE_TAG) {
        closeMe();
        return;
    }
    if (node->getTag() != BIRD_TAG) return;
    KXUtils::stopEffect(m_birdSound);
    m_birdSound = KXUtils::playEffect("forParentBird");
    // Every tap cancels whatever was pending, the pass included: one tap too many never passes.
    cancelPending();
    ++m_taps;
    if (m_taps == m_required)
        scheduleOnce([this](float) { passedAndCloseMe(); }, kPassKey, 1.5f);
    else if (m_taps > m_required)
        closeMe();
    else
        scheduleOnce([this](float) { closeMe(); }, kCloseKey, 2.0f);
    if (m_bird) {
        m_bird->stopAni(true);
        m_bird->playAni(false, true, false);
    }
}

void QZForParent::closeMe() {
    if (m_closed) return;
    m_closed = true;
    cancelPending();
    KXUtils::playEffect("close");
    if (m_open) s_isShowing = 0;
    m_open = false;
    if (m_dialog) m_dialog->close(false);
    scheduleOnce([this](float) { removeFromParentAndCleanup(true); }, kRemoveKey, 1.0f);
}

void QZForParent::passedAndCloseMe() {
    if (m_closed || m_taps != m_required) return;
    m_closed = true;
    cancelPending();
    if (m_open) s_isShowing = 0;
    m_open = false;
    retain(); // the handler may replace the scene; finish with this object alive
    PassHandler handler = m_handler;
    const int tag = m_tag;
    const std::string text = m_text;
    removeFromParentAndCleanup(true);
    if (handler) handler(tag, text.c_str());
    KXUtils::umengEvent("parentControl", {"passed"});
    release();
}

void QZForParent::onExit() {
    // Leaving the stage with the gate open (the scene was replaced) must not lock the gate for good.
    if (m_open) s_isShowing = 0;
    m_open = false;
    eng::Layer::onExit();
}

QZForParent::~QZForParent() {
    if (m_open) s_isShowing = 0;
}
