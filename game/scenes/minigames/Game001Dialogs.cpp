/*
 * Builds the dialogs of the placing game and turns their buttons into calls on the game or into a
 * change of scene. Creation loads a layout, wires the buttons and hands back an autoreleased
 * dialog, and the parent has to be set before a button can reach the game. The explanation and the
 * pause window report back to the parent, while the restart and street buttons first put a yes/no
 * popup over the same game. The popup then either resumes the round, starts a new one or leaves
 * for the street.
 */
#include "scenes/minigames/Game001Dialogs.h"

#include "content/names/MiniGameNames.h"
#include "engine/base/Ref.h"
#include "kx/utils/KXUtils.h"
#include "scenes/minigames/Game001.h"

namespace mg = content::names::minigame;

// ---- GameBeginInfo ----

GameBeginInfo* GameBeginInfo::create() {
    auto* d = new GameBeginInfo;
    if (!d->initWithLayout(mg::explain::kLayout, true)) {
        delete d;
        return nullptr;
    }
    d->makeButton<GameBeginInfo>(mg::explain::kOk, d, &GameBeginInfo::onBtnOkClicked);
    if (KXLayerJson* layout = d->getLayout()) layout->playAnimation("okPulse", false);
    d->autorelease();
    return d;
}

void GameBeginInfo::setGamePage(int page) {
    // Any page other than 1 hides the placing game's picture.
    m_page = page;
    showNode(mg::explain::kGame001, page == 1);
}

void GameBeginInfo::onBtnOkClicked(eng::Node*, void*) {
    KXUtils::playEffect("click");
    // Without a parent the tap still closes the dialog, but no round is told to start.
    if (m_parent) m_parent->onBeginDialogClose();
    closeDialog(false);
}

// ---- Game001PauseWnd ----

Game001PauseWnd* Game001PauseWnd::create() {
    auto* d = new Game001PauseWnd;
    if (!d->initWithLayout(mg::pause::kLayout, false)) {
        delete d;
        return nullptr;
    }
    d->makeButton<Game001PauseWnd>(mg::pause::kContinue, d, &Game001PauseWnd::onBtnContinueClicked);
    // Closing the window means the same as continuing, so both buttons share one handler.
    d->makeButton<Game001PauseWnd>(mg::pause::kClose, d, &Game001PauseWnd::onBtnContinueClicked);
    d->makeButton<Game001PauseWnd>(mg::pause::kRestart, d, &Game001PauseWnd::onBtnRestartClicked);
    d->makeButton<Game001PauseWnd>(mg::pause::kStreet, d, &Game001PauseWnd::onBtnStreetClicked);
    d->autorelease();
    return d;
}

void Game001PauseWnd::onBtnContinueClicked(eng::Node*, void*) {
    KXUtils::playEffect("click");
    if (m_parent) m_parent->onPausedDialogClose();
    closeDialog(false);
}

void Game001PauseWnd::onBtnRestartClicked(eng::Node*, void*) {
    KXUtils::playEffect("click");
    // The game gets no onPausedDialogClose here, so it stays paused under the popup until "no"
    // resumes it or "yes" leaves the round.
    Game001Info::openFor(m_parent, Game001Info::kRestart);
    closeDialog(false);
}

void Game001PauseWnd::onBtnStreetClicked(eng::Node*, void*) {
    KXUtils::playEffect("click");
    Game001Info::openFor(m_parent, Game001Info::kStreet);
    closeDialog(false);
}

// ---- Game001Info ----

Game001Info* Game001Info::create(InfoType type) {
    auto* d = new Game001Info;
    if (!d->init(type)) {
        delete d;
        return nullptr;
    }
    d->autorelease();
    return d;
}

bool Game001Info::init(InfoType type) {
    // A value outside the enum, such as 2, leaves the group null and init fails before a layout is
    // loaded. The button choices below can therefore treat everything that is neither restart nor
    // street as time-up.
    const char* group = type == kRestart  ? mg::popup::kRestart
                        : type == kStreet ? mg::popup::kStreet
                        : type == kTimeUp ? mg::popup::kFail
                                          : nullptr;
    if (!group || !initWithLayout(mg::popup::kLayout, true)) return false;
    m_type = type;
    showNode(group, true);
    const char* yes = type == kRestart  ? mg::popup::kRestartYes
                      : type == kStreet ? mg::popup::kStreetYes
                                        : mg::popup::kFailAgain;
    const char* no = type == kRestart  ? mg::popup::kRestartNo
                     : type == kStreet ? mg::popup::kStreetNo
                                       : mg::popup::kFailBack;
    makeButton<Game001Info>(yes, this, &Game001Info::onBtnYesClicked);
    makeButton<Game001Info>(no, this, &Game001Info::onBtnNoClicked);
    return true;
}

Game001Info* Game001Info::openFor(Game001* game, InfoType type) {
    if (!game) return nullptr;
    Game001Info* info = create(type);
    if (!info) return nullptr;
    // The parent is set before the popup opens, so its "no" button can reach the game from the
    // first tap.
    info->setParentWnd(game);
    if (!info->openOn(game, GameFrame::DIALOG_Z, QZModalDialog::kPopBounce)) return nullptr;
    return info;
}

void Game001Info::onBtnYesClicked(eng::Node*, void*) {
    // One answer only: a second tap during the closing animation would switch scenes twice.
    if (m_answered) return;
    m_answered = true;
    KXUtils::playEffect("click");
    closeDialog(true);
    if (m_type == kStreet)
        GameFrame::goToStreet();
    else
        GameFrame::startNewRound(Game001::scene());
}

void Game001Info::onBtnNoClicked(eng::Node*, void*) {
    // The flag is shared with the yes button, so a "no" after a "yes" is ignored as well.
    if (m_answered) return;
    m_answered = true;
    KXUtils::playEffect("click");
    closeDialog(true);
    if (m_type == kTimeUp)
        GameFrame::goToStreet();
    else if (m_parent)
        m_parent->onPausedDialogClose();
}
