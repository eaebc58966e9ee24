#include "app/Welcome.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "app/TitleHandOver.h"
#include "content/names/WelcomeNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXActions.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZForParent.h"
#include "qz/QZModalDialog.h"
#include "qz/QZToolbar.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/world/StreetScene.h"
#include "scenes/world/TreeScene.h"

int g_flagEnterFromWelcome = 0;
int g_streetSoundFlag = 0;
float g_streetScrollPos = -1;
int g_streetToWelcome = 0;
int g_streetWhichInt = 0;
int g_whichInt = 0;
int g_welcomToStreet = 0;

namespace {

// Host codes.
constexpr int kShowCrossPromotion = 19, kHideCrossPromotion = 20, kRatingPrompt = 23, kVersion = 18,
              kLeaveTheGame = 16, kParentsPage = 63;
constexpr int kInfoClose = content::names::infoDialog::kCloseTag,
              kInfoWeb = content::names::infoDialog::kLikeUsTag,
              kInfoMail = content::names::infoDialog::kContactUsTag,
              kInfoRate = content::names::infoDialog::kRateForUsTag;

// A field of a "|"-joined host argument: no separator and no line break may come from inside it.
std::string field(std::string text) {
    for (char& c : text)
        if (c == '|' || c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

const char* Welcome::layoutFor(float width, float height) {
    return width > 0 && height / width < PHONE_RATIO ? TABLET_LAYOUT : PHONE_LAYOUT;
}

eng::Scene* Welcome::scene() {
    eng::Scene* s = eng::Scene::create();
    Welcome* layer = Welcome::create();
    if (!s || !layer) return s;
    s->addChild(layer);
    return s;
}

Welcome* Welcome::create() {
    auto* w = new Welcome;
    return eng::finishCreate(w, w->init());
}

bool Welcome::init() {
    if (!eng::Layer::init()) return false;
    eng::Director& director = eng::Director::instance();
    const eng::Size win = director.getWinSize();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();

    Common::sound.preload("home");
    Common::sound.preload("general");
    KXUtils::randomize();
    setKeypadEnabled(true);

    m_selectedGirl = 0;
    m_infoDialog = nullptr;
    g_streetScrollPos = -1;
    carriedlook::clearMakeUp();
    // The tree's ornaments belong to one play-through; the house and tree choices stay.
    TreeScene::resetOrnaments();
    // No daily task is under way on the title.
    g_flagDutyGlametteBool = false;

    // The background has no transparency: a 16-bit texture is enough for it.
    eng::Texture2D::setDefaultAlphaPixelFormat(eng::PixelFormat::RGB565);
    eng::Sprite* bg = eng::Sprite::create("welcome/bg.png");
    eng::Texture2D::setDefaultAlphaPixelFormat(eng::PixelFormat::RGBA8888);
    if (bg) {
        bg->setPosition(win.width / 2, win.height / 2);
        bg->setScale(1.5f * TO_SCALE_HEIGHT);
        addChild(bg, 0);
    }

    const char* file = layoutFor(visible.width, visible.height);
    m_layout = KXLayerJson::create(file);
    if (!m_layout) return false;
    m_layout->ignoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint({0.5f, 0});
    if (file == TABLET_LAYOUT) {
        m_layout->setScale(TO_SCALE_WIDTH);
        m_layout->setPosition(win.width / 2, origin.y);
    } else {
        m_layout->setScale(visible.width / float(content::names::welcome::kPhoneWidth));
        m_layout->setPosition(win.width / 2, 0);
    }
    if (eng::Node* n = m_layout->getSubNodeByKey(content::names::welcome::kBg)) n->setVisible(false);
    m_layout->setOnClick<Welcome>(this, &Welcome::onModelClick);
    m_layout->noClickMoveEffect();
    addChild(m_layout, 1);
    if (eng::Node* n = m_layout->getSubNodeByKey(content::names::welcome::kParents)) n->setVisible(false);

    m_parentsButton = KXSprite::create("button/parents.png");
    if (m_parentsButton) {
        m_parentsButton->setAnchorPoint({0, 1});
        m_parentsButton->setPosition(origin.x + 10, win.height - 10);
        m_parentsButton->setOnClick<Welcome>(this, &Welcome::forParentsOnClick);
        m_parentsButton->setSwallowsTouches(true);
        addChild(m_parentsButton, 200);
    }

    for (int i = 1; i <= 4; ++i)
        if (eng::Node* n = m_layout->getSubNodeByKey(content::names::welcome::nameTag(i).c_str()))
            n->setVisible(false);

    if (eng::Sprite* bottom = eng::Sprite::create("welcome/bottom.png")) {
        bottom->setAnchorPoint({0.5f, 0});
        bottom->setPosition(win.width / 2, origin.y);
        bottom->setScale(TO_SCALE_WIDTH);
        addChild(bottom, 1);
    }

    if (eng::Node* title = m_layout->getSubNodeByKey(content::names::welcome::kTitle)) {
        float top = win.height / 2;
        if (eng::Node* base = m_layout->getSubNodeByKey(content::names::welcome::kTitleBase)) {
            const eng::Rect box = base->boundingBox();
            top = m_layout->convertToWorldSpace({box.origin.x, box.origin.y + box.size.height}).y;
        }
        title->retain();
        title->removeFromParentAndCleanup(false);
        addChild(title, 99);
        title->release();
        title->setAnchorPoint({0.5f, 0.6f});
        title->setScale(KXUtils::isIPhone5() ? 0.8f : 0.9f * TO_SCALE_WIDTH);
        title->setPosition(win.width / 2, top + (win.height - top) / 2 - 30);
        m_title = title;
        if (eng::ParticleSystem* fireflies = eng::ParticleSystem::create("particles/firefly.plist")) {
            fireflies->setPosition(title->getPosition());
            fireflies->setScale(title->getScale());
            addChild(fireflies, 99);
        }
    }

    m_toolbar = QZToolbar::create<Welcome>(this, &Welcome::onButtonClick);
    if (m_toolbar) {
        if (KXSprite* info = m_toolbar->addSpriteMenuItem("button/info.png", origin.x + 20, 40, qztag::kInfo,
                                                          TO_SCALE_WIDTH, "_", "selected"))
            info->setAnchorPoint({0, 0.5f});
        const float c = KXUtils::startWith(KXUtils::getDeviceType(), "iPhone") ? 160.0f : 115.0f;
        if (KXSprite* music =
                m_toolbar->addSpriteMenuItem("base/none.png", win.width - origin.x - TO_SCALE_WIDTH * c, 35,
                                             qztag::kMusic, TO_SCALE_WIDTH))
            music->setAnchorPoint({1, 0.5f});
        addChild(m_toolbar, 1);
    }
    return true;
}

void Welcome::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    KXUtils::callaction_void(kShowCrossPromotion, "");
    KXUtils::playBackgroundMusic("sound/background1.mp3");
    carriedlook::resetForTitle();
    g_streetToWelcome = 0;
    eng::TextureCache::instance().removeUnusedTextures();
}

void Welcome::onExit() {
    KXUtils::stopAllEffect();
    g_streetWhichInt = 1;
    g_whichInt = 0;
    g_welcomToStreet = 1;
    eng::Layer::onExit();
}

void Welcome::onModelClick(eng::Node*, void* data) {
    if (!KXUtils::canClick(1000)) return;
    KXUtils::stopAllEffect();
    auto* touch = static_cast<eng::Touch*>(data);
    if (!touch || !m_layout) return;
    const eng::Vec2 world = touch->getLocation();
    const eng::Vec2 local = m_layout->convertToNodeSpace(world);
    for (int i = 1; i <= 4; ++i) {
        for (const std::string& key :
             {content::names::welcome::layerRect(i), content::names::welcome::nameTag(i)}) {
            eng::Node* area = m_layout->getSubNodeByKey(key.c_str());
            if (area && area->boundingBox().containsPoint(local)) {
                chooseGirl(i, world);
                return;
            }
        }
    }
}

void Welcome::chooseGirl(int i, const eng::Vec2& at) {
    if (i < 1 || i > 4 || !m_layout) return;
    eng::Node* card = m_layout->getSubNodeByKey(content::names::welcome::frameCard(i).c_str());
    if (i == m_selectedGirl && card && card->isVisible()) {
        g_flagModel = i;
        KXUtils::callaction_void(kHideCrossPromotion, "");
        m_layout->setEnabled(false, true);
        g_streetSoundFlag = 0;
        g_flagEnterFromWelcome = 1;
        Middle::goTo(11);
        return;
    }
    m_selectedGirl = i;
    Common::sound.play("home:greet");
    for (int n = 1; n <= 4; ++n)
        if (eng::Node* tag = m_layout->getSubNodeByKey(content::names::welcome::nameTag(n).c_str()))
            tag->setVisible(n == i);
    popInCard(i);
    const eng::Vec2 local = convertToNodeSpace(at);
    if (!m_flowers) {
        m_flowers = eng::ParticleSystem::create("particles/flower-hd.plist");
        if (m_flowers) {
            m_flowers->setScale(TO_SCALE_WIDTH);
            m_flowers->setPosition(local);
            addChild(m_flowers, 20);
        }
    } else {
        m_flowers->setPosition(local);
        m_flowers->resetSystem();
    }
}

void Welcome::popInCard(int i) {
    for (int n = 1; n <= 4; ++n)
        if (eng::Node* c = m_layout->getSubNodeByKey(content::names::welcome::frameCard(n).c_str())) {
            c->stopAllActions();
            c->setVisible(false);
        }
    eng::Node* card = m_layout->getSubNodeByKey(content::names::welcome::frameCard(i).c_str());
    if (!card) return;
    m_layout->setEnabled(false, true);
    KXLayerJson* layout = m_layout;
    card->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.2f), eng::Show::create(),
                               eng::CallFunc::create([card] { card->setScale(0); }),
                               eng::ScaleTo::create(0.3f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f),
                               eng::CallFunc::create([layout] { layout->setEnabled(true, true); })}));
}

void Welcome::forParentsOnClick(eng::Node*, void*) {
    Common::sound.play("general:button_open");
    QZForParent::show<Welcome>(this, GATE_Z, this, &Welcome::onGatePassed, kParentsPage, "");
}

void Welcome::onButtonClick(eng::Node* item) {
    Common::sound.play("general:button_open");
    if (item && item->getTag() == qztag::kInfo) showInfoDialog();
}

void Welcome::showInfoDialog() {
    if (m_infoDialog) return;
    KXLayerJson* content = KXLayerJson::create(INFO_LAYOUT);
    if (!content) return;
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint({0.5f, 0.5f});
    for (const char* name : {content::names::infoDialog::kClose, content::names::infoDialog::kLikeUs,
                             content::names::infoDialog::kContactUs, content::names::infoDialog::kRateForUs})
        content->setSubNodeOnClick<Welcome>(name, this, &Welcome::onInfoDialogClick, 1, -128, true);
    QZModalDialog* dialog = QZModalDialog::create(content);
    if (!dialog) return;
    const eng::Size win = eng::Director::instance().getWinSize();
    dialog->setPosition(win.width / 2, win.height / 2);
    addChild(dialog, 3000);
    dialog->show(QZModalDialog::kZoomBack);
    m_infoDialog = dialog;
}

void Welcome::onInfoDialogClick(eng::Node* node, void*) {
    if (!node) return;
    Common::sound.play("general:button_open");
    switch (node->getTag()) {
    case kInfoClose:
        if (m_infoDialog) m_infoDialog->close(true);
        m_infoDialog = nullptr;
        break;
    case kInfoWeb:
    case kInfoMail:
    case kInfoRate:
        // These leave the game: a grown-up passes the gate first.
        QZForParent::show<Welcome>(this, GATE_Z, this, &Welcome::onGatePassed, node->getTag(), "");
        break;
    default:
        break;
    }
}

void Welcome::sendFeedbackMail() {
    const std::string version = KXUtils::callaction_retstr(kVersion, "");
    const std::string subject = field(std::string(FEEDBACK_SUBJECT) + version);
    KXUtils::sendEMail(FEEDBACK_ADDRESS, subject.c_str(), "", "");
}

void Welcome::onGatePassed(int tag, const char*) {
    switch (tag) {
    case kParentsPage:
        KXUtils::showForParentDialog("frostella", PARENTS_PAGE);
        break;
    case kInfoWeb:
        KXUtils::openURL(WEB_PAGE);
        break;
    case kInfoMail:
        sendFeedbackMail();
        break;
    case kInfoRate: {
        std::string arg = std::string(WEB_PAGE) + ",Do you like Frostella?,Rate Frostella,1";
        KXUtils::callaction_void(kRatingPrompt, arg.c_str());
        break;
    }
    default:
        break;
    }
}

void Welcome::keyBackClicked() {
    Common::sound.play("general:button_close");
    if (m_infoDialog) {
        m_infoDialog->close(true);
        m_infoDialog = nullptr;
        return;
    }
    KXUtils::callaction_void(kLeaveTheGame, "");
}
