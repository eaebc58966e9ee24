/*
 * Builds the three dialogs of the colour-pouring game and turns their buttons into calls on the
 * game or a change of scene. Each init loads a layout and binds the handlers; the game is handed
 * over afterwards through setParentWnd, so the handlers check m_game before using it. The pause
 * window neither restarts nor leaves by itself: it opens a Game002Info question and closes.
 */
#include "scenes/minigames/Game002Dialogs.h"

#include "content/names/MiniGameNames.h"
#include "kx/utils/KXUtils.h"
#include "scenes/minigames/Game002.h"

namespace mg = content::names::minigame;

namespace {

// Handlers ask this first, so a tap that arrives once the modal no longer shows has no second
// effect. A dialog without a modal still answers.
bool answering(const GameDialog* d) {
    return !d->getModal() || d->getModal()->isShowing();
}

} // namespace

// ---- begin and tips ----

Game2BeginInfo* Game2BeginInfo::create() {
    auto* d = new Game2BeginInfo;
    return eng::finishCreate(d, d->init());
}

bool Game2BeginInfo::init() {
    if (!initWithLayout(mg::explain::kLayout, true)) return false;
    makeButton<Game2BeginInfo>(mg::explain::kOk, this, &Game2BeginInfo::onBtnOkClicked);
    setGamePage(PAGE_BEGIN);
    return true;
}

// The layout also holds the pages of the other mini-games, so these are hidden each time. A page
// number other than the two known ones hides everything.
void Game2BeginInfo::setGamePage(int page) {
    m_page = page;
    showNode(mg::explain::kGame001, false);
    showNode(mg::explain::kGame003, false);
    showNode(mg::explain::kGame002, page == PAGE_BEGIN);
    showNode(mg::explain::kTipsBg, page == PAGE_TIPS);
    showNode(mg::explain::kTips, page == PAGE_TIPS);
}

void Game2BeginInfo::onBtnOkClicked(eng::Node*, void*) {
    if (!answering(this)) return;
    KXUtils::playEffect("click");
    if (m_game) {
        // The same button serves both uses: before the first start it begins the round, later it
        // clears the paused flag and lets the round go on.
        if (m_game->getIsFristStart()) {
            m_game->gameStart();
        } else {
            m_game->onPausedDialogClose();
            m_game->gameGoOn();
        }
    }
    closeDialog(false);
}

// ---- questions and the time-up message ----

Game002Info* Game002Info::create(InfoType type) {
    auto* d = new Game002Info;
    return eng::finishCreate(d, d->init(type));
}

bool Game002Info::init(InfoType type) {
    if (!initWithLayout(mg::popup::kLayout, false)) return false;
    m_type = type;
    struct Kind {
        InfoType type;
        const char *node, *yes, *no;
    };
    // The row decides what yes and no mean: for the time-up message yes is "again" and no is
    // "back".
    const Kind kinds[] = {{kRestart, mg::popup::kRestart, mg::popup::kRestartYes, mg::popup::kRestartNo},
                          {kStreet, mg::popup::kStreet, mg::popup::kStreetYes, mg::popup::kStreetNo},
                          {kTimeUp, mg::popup::kFail, mg::popup::kFailAgain, mg::popup::kFailBack}};
    for (const Kind& k : kinds) {
        showNode(k.node, k.type == type);
        // Only the nodes of the requested kind get handlers; the other kinds stay hidden and
        // unbound.
        if (k.type != type) continue;
        makeButton<Game002Info>(k.yes, this, &Game002Info::onBtnYesClicked);
        makeButton<Game002Info>(k.no, this, &Game002Info::onBtnNoClicked);
    }
    return true;
}

void Game002Info::onBtnYesClicked(eng::Node*, void*) {
    if (!answering(this)) return;
    KXUtils::playEffect("click");
    closeDialog(true);
    // Both the restart question and the time-up message end up in a new round here.
    if (m_type == kStreet)
        GameFrame::goToStreet();
    else
        GameFrame::startNewRound(Game002::scene());
}

void Game002Info::onBtnNoClicked(eng::Node*, void*) {
    if (!answering(this)) return;
    KXUtils::playEffect("click");
    closeDialog(true);
    // After time-up there is no round to go back to, so no leaves for the street; for the two
    // questions it resumes the game.
    if (m_type == kTimeUp)
        GameFrame::goToStreet();
    else if (m_game)
        m_game->gameGoOn();
}

// ---- pause ----

Game002PauseWnd* Game002PauseWnd::create() {
    auto* d = new Game002PauseWnd;
    return eng::finishCreate(d, d->init());
}

bool Game002PauseWnd::init() {
    if (!initWithLayout(mg::pause::kLayout, false)) return false;
    makeButton<Game002PauseWnd>(mg::pause::kContinue, this, &Game002PauseWnd::onBtnContinueClicked);
    // The close button shares the continue handler, so closing the window also resumes the game.
    makeButton<Game002PauseWnd>(mg::pause::kClose, this, &Game002PauseWnd::onBtnContinueClicked);
    makeButton<Game002PauseWnd>(mg::pause::kRestart, this, &Game002PauseWnd::onBtnRestartClicked);
    makeButton<Game002PauseWnd>(mg::pause::kStreet, this, &Game002PauseWnd::onBtnStreetClicked);
    return true;
}

void Game002PauseWnd::onBtnContinueClicked(eng::Node*, void*) {
    if (!answering(this)) return;
    KXUtils::playEffect("click");
    if (m_game) {
        m_game->onPausedDialogClose();
        m_game->gameGoOn();
    }
    closeDialog(false);
}

void Game002PauseWnd::onBtnRestartClicked(eng::Node*, void*) {
    ask(Game002Info::kRestart);
}

void Game002PauseWnd::onBtnStreetClicked(eng::Node*, void*) {
    ask(Game002Info::kStreet);
}

void Game002PauseWnd::ask(Game002Info::InfoType type) {
    if (!answering(this)) return;
    KXUtils::playEffect("click");
    if (m_game) {
        // Only the paused flag clears: the time stays stopped until the question is answered.
        m_game->onPausedDialogClose();
        // The question opens on the game and not on this window, which closes below. Its no button
        // resumes the time through gameGoOn.
        if (Game002Info* info = Game002Info::create(type)) {
            info->setParentWnd(m_game);
            m_game->rememberDialog(info->openOn(m_game),
                                   type == Game002Info::kRestart ? "restart" : "street");
        }
    }
    closeDialog(false);
}
