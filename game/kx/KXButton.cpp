#include "kx/KXButton.h"

#include "engine/actions/Actions.h"
#include "engine/text/Label.h"
#include "kx/utils/KXUtils.h"

namespace {
eng::Sequence* bounceSteps() {
    return eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f),
                                  eng::ScaleTo::create(0.1f, 1.15f), eng::ScaleTo::create(0.1f, 1.0f),
                                  eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)});
}
} // namespace

KXButton::KXButton() : m_buttonClickEffect(s_clickEffectDefault), m_clickSoundName(s_clickSoundName) {}

KXButton* KXButton::create() {
    auto* b = new KXButton;
    return eng::finishCreate(b, b->init());
}

KXButton* KXButton::create(const std::string& file) {
    auto* b = new KXButton;
    return eng::finishCreate(b, b->initWithFile(file));
}

eng::Label* KXButton::getTitleControl() {
    if (!m_title) {
        m_title = eng::Label::create("", "Arial", 20);
        if (!m_title) return nullptr;
        m_title->setAnchorPoint({0.5f, 0.5f});
        m_title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(m_title);
    }
    return m_title;
}

void KXButton::setTitle(const char* text) {
    eng::Label* label = getTitleControl();
    if (!label) return;
    label->setString(text ? text : "");
    label->setVisible(text != nullptr);
}

void KXButton::setTitleFont(const std::string& name) {
    if (eng::Label* label = getTitleControl()) label->setFontName(name);
}

void KXButton::setTitleColor(const eng::Color3B& color) {
    if (eng::Label* label = getTitleControl()) label->setColor(color);
}

void KXButton::setTitleFontSize(float size) {
    if (eng::Label* label = getTitleControl()) label->setFontSize(size);
}

void KXButton::playEffectScale() {
    eng::Action* bounce = bounceSteps();
    bounce->setTag(BOUNCE_ACTION_TAG);
    runAction(bounce);
}

void KXButton::doEventClick(eng::Touch* touch) {
    if (m_buttonClickEffect != 0) {
        if (getActionByTag(BOUNCE_ACTION_TAG)) return;
        KXUtils::playEffect(m_clickSoundName);
        if (m_buttonClickEffect == 1) playEffectScale();
    }
    KXSprite::doEventClick(touch);
}

void KXButton::onEnter() {
    KXSprite::onEnter();
    if (m_idleAnimation == 1)
        runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::DelayTime::create(5.0f), bounceSteps()})));
    else if (m_idleAnimation == 2)
        runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(1.0f, 0.8f), eng::ScaleTo::create(1.0f, 1.0f)})));
}
