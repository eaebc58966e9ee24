#include "qz/QZPlayerSurvey.h"

#include "app/AppDelegate.h"
#include "content/names/SharedUiNames.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "kx/KXButton.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZForParent.h"
#include "qz/QZModalDialog.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace survey = content::names::survey;

QZPlayerSurvey* QZPlayerSurvey::s_open = nullptr;

namespace {

constexpr const char* kRemoveKey = "QZPlayerSurvey.remove";
constexpr int kMaxDigits = 2;

const char* layoutFor(int type) {
    switch (type) {
    case QZPlayerSurvey::kGender:
        return survey::kGenderLayout;
    case QZPlayerSurvey::kAgePink:
        return survey::kAgePinkLayout;
    default:
        return survey::kAgeGreenLayout;
    }
}

void logSurvey(const char* message) {
    ENG_LOG_DEBUG("KXUtils", "%s: %s", "QZPlayerSurvey", message);
}

} // namespace

bool QZPlayerSurvey::isAnswered(int type) {
    return eng::Settings::instance().getBoolForKey(type == kGender ? GENDER_KEY : AGE_KEY, false);
}

void QZPlayerSurvey::showDialog(int type, eng::Node* parent, int z, Continuation continuation) {
    if (type < kGender || type > kAgeGreen || !parent || isAnswered(type)) {
        if (continuation) continuation();
        return;
    }
    // One continuation, run by whichever way the questioning ends first.
    auto pending = std::make_shared<Continuation>(std::move(continuation));
    auto runOnce = [pending] {
        if (Continuation c = std::move(*pending)) {
            *pending = nullptr;
            c();
        }
    };
    QZForParent* gate = QZForParent::showWithHandler(
        parent, z,
        [type, parent, z, pending](int, const char*) {
            Continuation c = std::move(*pending);
            *pending = nullptr;
            if (!open(type, parent, z, c) && c) c();
        },
        type, "");
    if (!gate) {
        // Another gate is open: nothing is asked now.
        logSurvey("the parents' gate cannot open; the survey is skipped");
        runOnce();
        return;
    }
    gate->setOnClosedUnpassed(runOnce);
}

QZPlayerSurvey* QZPlayerSurvey::open(int type, eng::Node* parent, int z, Continuation continuation) {
    auto* s = new QZPlayerSurvey;
    s = eng::finishCreate(s, s->initSurvey(type));
    if (!s) {
        logSurvey("the survey layout cannot be used; the survey is skipped");
        return nullptr;
    }
    s->m_continuation = std::move(continuation);
    parent->addChild(s, z);
    s->show();
    return s;
}

bool QZPlayerSurvey::initSurvey(int type) {
    if (!eng::Layer::init()) return false;
    m_type = type;
    KXUtils::addEffectOnce("sound/close.mp3");
    m_layout = KXLayerJson::create(layoutFor(type));
    if (!m_layout || !m_layout->getSubNodeByKey(survey::kClose)) return false;
    const eng::Size win = eng::Director::instance().getWinSize();
    m_layout->ignoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint({0.5f, 0.5f});
    m_layout->setPosition(win.width / 2, win.height / 2);
    m_layout->setScale(TO_SCALE_WIDTH);
    m_layout->saveCurrentPosition();
    m_dialog = QZModalDialog::create(m_layout);
    if (!m_dialog) return false;
    m_dialog->setNewTouchPriority(DIALOG_PRIORITY);
    addChild(m_dialog);
    const int buttons = DIALOG_PRIORITY - 1;
    m_layout->setSubNodeOnClick<QZPlayerSurvey>(survey::kClose, this, &QZPlayerSurvey::onButtonClick, 1,
                                                buttons, true);
    return type == kGender ? initGender(buttons) : initAge(buttons);
}

bool QZPlayerSurvey::initGender(int priority) {
    for (const char* name : {survey::kGirl, survey::kBoy}) {
        if (!m_layout->getSubNodeByKey(name)) return false;
        m_layout->setSubNodeOnClick<QZPlayerSurvey>(name, this, &QZPlayerSurvey::onButtonClick, 1, priority,
                                                    true);
    }
    return true;
}

bool QZPlayerSurvey::initAge(int priority) {
    if (!m_layout->getSubLabelByKey(survey::kAgeLabel)) return false;
    for (int d = 0; d <= 9; ++d)
        m_layout->setSubNodeOnClick<QZPlayerSurvey>(survey::digit(d).c_str(), this,
                                                    &QZPlayerSurvey::onButtonClick, 1, priority, true);
    for (const char* name : {survey::kOk, survey::kCancel})
        m_layout->setSubNodeOnClick<QZPlayerSurvey>(name, this, &QZPlayerSurvey::onButtonClick, 1, priority,
                                                    true);
    m_layout->getSubLabelByKey(survey::kAgeLabel)->setString("");
    if (eng::Node* cancel = m_layout->getSubNodeByKey(survey::kCancel)) cancel->setVisible(false);
    return true;
}

void QZPlayerSurvey::show() {
    if (m_dialog) m_dialog->show(QZModalDialog::kPopBounce);
    s_open = this;
}

std::string QZPlayerSurvey::getAgeText() const {
    eng::Label* label = m_layout ? m_layout->getSubLabelByKey(survey::kAgeLabel) : nullptr;
    return label ? label->getString() : std::string();
}

void QZPlayerSurvey::onButtonClick(eng::Node* node, void*) {
    const char* name = m_layout ? m_layout->getSubKeyByNode(node) : nullptr;
    if (!name || m_closed) return;
    if (std::strcmp(name, survey::kClose) == 0) {
        closeMe();
    } else if (m_type == kGender) {
        // Which button was pressed is not kept: only that the question has been answered.
        answered(GENDER_KEY);
        closeMe();
    } else if (std::strncmp(name, "num", 3) == 0 && name[3] >= '0' && name[3] <= '9' && name[4] == '\0') {
        typeDigit(name[3]);
    } else if (std::strcmp(name, survey::kCancel) == 0) {
        m_layout->getSubLabelByKey(survey::kAgeLabel)->setString("");
        node->setVisible(false);
    } else if (std::strcmp(name, survey::kOk) == 0) {
        const std::string age = getAgeText();
        if (!age.empty() && std::atoi(age.c_str()) > 0) {
            answered(AGE_KEY);
            closeMe();
        } else {
            KXUtils::showMessage(AGE_PROMPT);
        }
    }
}

void QZPlayerSurvey::typeDigit(char digit) {
    eng::Label* label = m_layout->getSubLabelByKey(survey::kAgeLabel);
    std::string text = label->getString();
    if (static_cast<int>(text.size()) >= kMaxDigits) return;
    if (eng::Node* cancel = m_layout->getSubNodeByKey(survey::kCancel)) cancel->setVisible(true);
    label->setString(text + digit);
}

void QZPlayerSurvey::answered(const char* key) {
    eng::Settings& settings = eng::Settings::instance();
    settings.setBoolForKey(key, true);
    settings.flush();
}

void QZPlayerSurvey::closeMe() {
    if (m_closed) return;
    m_closed = true;
    if (s_open == this) s_open = nullptr;
    KXUtils::playEffect("close");
    if (m_dialog) m_dialog->close(false);
    scheduleOnce([this](float) { removeFromParentAndCleanup(true); }, kRemoveKey, 1.0f);
    retain(); // the continuation may replace the scene
    finish();
    release();
}

void QZPlayerSurvey::finish() {
    if (Continuation c = std::move(m_continuation)) {
        m_continuation = nullptr;
        c();
    }
}

QZPlayerSurvey::~QZPlayerSurvey() {
    if (s_open == this) s_open = nullptr;
}
