#include "qz/QZForParent.h"

#include "content/names/SharedUiNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/automation/Automation.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "kx/KXSpriteAni.h"
#include "kx/KXSpritePList.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"

int QZForParent::s_isShowing = -1;
QZForParent* QZForParent::s_open = nullptr;

namespace gate = content::names::parentGate;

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
        // The driver's `state` shows the open gate's sum, so a script can tap the bird that often.
        eng::Automation::instance().setStateVariable(
            "parentGateSum", [] { return eng::AutomationValue(s_open ? s_open->sum() : std::string()); });
    }
    auto* gate = new QZForParent;
    gate = eng::finishCreate(
        gate, gate->initGate(std::move(handler), tag, text, priority ? priority : DEFAULT_PRIORITY));
    if (!gate) return nullptr;
    parent->addChild(gate, z);
    gate->m_dialog->show(QZModalDialog::kPopBounce);
    s_isShowing = 1;
    gate->m_open = true;
    s_open = gate;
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
    // A child who knows her digits would tap what she sees: the count is shown as a sum to work out.
    const int first = 1 + KXUtils::randomInt(m_required - 1);
    m_sum = std::to_string(first) + " + " + std::to_string(m_required - first);
    if (KXSprite* num = picture->getSubSpriteByKey("num")) {
        const std::string sum = gate::sumPicture(first, m_required - first);
        if (!eng::FileUtils::instance().fullPathForFilename(sum).empty())
            num->loadSpriteTexture(sum, false);
        else {
            ENG_LOG_DEBUG("KXUtils", "%s: %s", "QZForParent", "no sum picture; showing the bare count");
            num->loadSpriteTexture(KXUtils::stringAddInt("forParent/", m_required, 3) + ".png", false);
        }
    }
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
    letGo();
    if (m_dialog) m_dialog->close(false);
    scheduleOnce([this](float) { removeFromParentAndCleanup(true); }, kRemoveKey, 1.0f);
    if (std::function<void()> closed = std::move(m_closedHandler)) {
        m_closedHandler = nullptr;
        retain(); // the handler may replace the scene
        closed();
        release();
    }
}

void QZForParent::passedAndCloseMe() {
    if (m_closed || m_taps != m_required) return;
    m_closed = true;
    cancelPending();
    letGo();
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
    letGo();
    eng::Layer::onExit();
}

QZForParent::~QZForParent() {
    letGo();
}

void QZForParent::letGo() {
    if (m_open) s_isShowing = 0;
    m_open = false;
    if (s_open == this) s_open = nullptr;
}
