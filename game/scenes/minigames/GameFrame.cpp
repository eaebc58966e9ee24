/*
 * Implements the shared frame around a timed mini-game: holding and releasing its node tree,
 * registering sounds, changing scenes, drawing status bar digits and opening layout dialogs. A
 * status bar needs attach before its digits can change; until then, showing a value does nothing.
 * A dialog needs initWithLayout first, then openOn, which wraps it in a modal dialog below the
 * game node. pauseLayer stops at such modal dialogs, and that is what lets them run over a paused
 * game.
 */
#include "scenes/minigames/GameFrame.h"

#include "app/AppDelegate.h"
#include "app/Middle.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "scenes/minigames/PBase.h"

#include <algorithm>

// ---- GameFrame ----

void GameFrame::pauseLayer(eng::Node* layer, bool paused) {
    // Returning here skips the whole subtree, since children are reached only through their
    // parent.
    if (!layer || dynamic_cast<QZModalDialog*>(layer)) return;
    if (paused)
        layer->pauseSchedulerAndActions();
    else
        layer->resumeSchedulerAndActions();
    // Releasing walks the same tree and resumes each node it reaches, including one that was
    // paused on its own beforehand.
    for (eng::Node* child : layer->getChildren())
        pauseLayer(child, paused);
}

void GameFrame::loadEffects(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        if (!eng::FileUtils::instance().isFileExist(file)) {
            ENG_LOG_INFO("KXUtils", "%s: %s", "loadEffects: no such sound", file);
            continue;
        }
        KXUtils::addEffectOnce(file);
    }
}

void GameFrame::loadSharedEffects() {
    loadEffects({"sound/click.mp3", "sound/ok.mp3", "sound/sound_game_common_001.mp3",
                 "sound/sound_game_common_002.mp3", "sound/sound_game_common_003.mp3",
                 "sound/sound_game_common_004.mp3"});
}

void GameFrame::startNewRound(eng::Scene* scene) {
    if (scene) KXUtils::showScene(scene, 0.5f);
}

void GameFrame::goToStreet() {
    Middle::goTo(STREET_ID);
}

// ---- GameStatusBar ----

void GameStatusBar::attach(KXLayerJson* layout, bool withScore) {
    // Cleared first, so that attaching to a null layout leaves no pointers into an earlier one.
    m_tens = m_units = m_score = nullptr;
    if (!layout) return;
    m_tens = layout->getSubSpriteByKey("time001");
    m_units = layout->getSubSpriteByKey("time002");
    if (!withScore) return;
    eng::Node* frame = layout->getSubNodeByKey("scoreFrame");
    if (!frame || !frame->getParent()) return;
    m_score = KXSprite::create(std::string(GameCountdown::DIGIT_FOLDER) + "0.png");
    if (!m_score) return;
    // The frame's position can be copied unchanged because the digit joins the same parent and so
    // shares its coordinates; one z step higher draws it over the frame.
    m_score->setPosition(frame->getPosition());
    frame->getParent()->addChild(m_score, frame->getZOrder() + 1);
}

void GameStatusBar::showTime(int seconds) {
    if (m_tens) m_tens->loadSpriteTexture(GameCountdown::tensPicture(seconds), false);
    if (m_units) m_units->loadSpriteTexture(GameCountdown::unitsPicture(seconds), false);
}

void GameStatusBar::showScore(int score) {
    // Clamping comes before the picture is chosen, so a score of 12 shows as 9 and a negative one
    // as 0.
    if (m_score) m_score->loadSpriteTexture(GameCountdown::unitsPicture(std::clamp(score, 0, 9)), false);
}

namespace {
// "games/gameUI/statusBar/timing/7.png" -> "7".
std::string digitOf(const KXSprite* sprite) {
    if (!sprite) return "";
    const std::string& file = sprite->getSpriteFileName();
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? "" : file.substr(dot - 1, 1);
}
} // namespace

std::string GameStatusBar::shownTime() const {
    return digitOf(m_tens) + digitOf(m_units);
}

std::string GameStatusBar::shownScore() const {
    return digitOf(m_score);
}

// ---- GameDialog ----

bool GameDialog::initWithLayout(const char* file, bool scaled) {
    if (!KXLayer::init()) return false;
    KXLayerJson* layout = KXLayerJson::create(file);
    // A layout object without any nodes counts as unreadable too. Failing here leaves m_layout
    // null, which nameOf and showNode tolerate.
    if (!layout || layout->getSubNodeCount() == 0) {
        ENG_LOG_INFO("KXUtils", "%s: %s", "GameDialog: the layout cannot be read", file);
        return false;
    }
    // The anchor must count for positioning, otherwise the centre anchor set next would not put
    // the layout's middle on the window's centre.
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    const eng::Size win = eng::Director::instance().getWinSize();
    layout->setPosition(win.width / 2, win.height / 2);
    if (scaled) layout->setScale(TO_SCALE_WIDTH);
    addChild(layout);
    m_layout = layout;
    return true;
}

QZModalDialog* GameDialog::openOn(eng::Node* game, int z, int type) {
    // m_modal is set on the first successful opening and is not reset by closeDialog, so one
    // dialog object opens once; create a new one to show it again.
    if (!game || m_modal) return nullptr;
    QZModalDialog* modal = QZModalDialog::create(this);
    if (!modal) return nullptr;
    // The modal dialog joins the game's tree before it is shown, and m_modal is recorded last, for
    // closeDialog to use.
    game->addChild(modal, z);
    modal->show(type);
    m_modal = modal;
    return modal;
}

void GameDialog::closeDialog(bool remove) {
    if (m_modal) m_modal->close(remove);
}

std::string GameDialog::nameOf(const eng::Node* node) const {
    const char* name = m_layout ? m_layout->getSubKeyByNode(node) : nullptr;
    return name ? name : "";
}

void GameDialog::showNode(const char* name, bool visible) {
    if (eng::Node* node = m_layout ? m_layout->getSubNodeByKey(name) : nullptr) node->setVisible(visible);
}
