#include "scenes/minigames/Game002Dialogs.h"

#include "app/AppDelegate.h"
#include "app/Middle.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"
#include "scenes/minigames/Game002.h"

namespace {

constexpr int kDialogPriority = -999;

// The layout centred on its dialog (which sits at the window's centre), or null when it has no nodes.
KXLayerJson* loadLayout(eng::Node* owner, const char* file, float scale) {
    KXLayerJson* layout = KXLayerJson::create(file);
    if (!layout || layout->getSubNodeCount() == 0) {
        ENG_LOG_WARN("KXUtils", "%s: %s", "Game002 dialog, cannot read", file);
        return nullptr;
    }
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition({0, 0});
    layout->setScale(scale);
    owner->addChild(layout);
    return layout;
}

template <class T>
void button(KXLayerJson* layout, const char* name, T* target, KXBase::NodeDataSelector<T> selector) {
    layout->setSubNodeOnClick<T>(name, target, selector, 1, kDialogPriority, true);
}

} // namespace

QZModalDialog* showGame002Dialog(eng::Node* parent, KXBase* content) {
    if (!parent || !content) return nullptr;
    QZModalDialog* dialog = QZModalDialog::create(content);
    if (!dialog) return nullptr;
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    dialog->setPosition({win.width / 2 - origin.x, win.height / 2 - origin.y});
    parent->addChild(dialog, Game002::DIALOG_Z);
    dialog->show(QZModalDialog::kPopBounce);
    return dialog;
}

// ---- begin and tips ----

Game2BeginInfo* Game2BeginInfo::create() {
    auto* d = new Game2BeginInfo;
    return eng::finishCreate(d, d->init());
}

bool Game2BeginInfo::init() {
    if (!KXLayer::init()) return false;
    m_layout = loadLayout(this, LAYOUT, TO_SCALE_WIDTH);
    if (!m_layout) return false;
    button<Game2BeginInfo>(m_layout, "ok", this, &Game2BeginInfo::onBtnOkClicked);
    setGamePage(PAGE_BEGIN);
    return true;
}

void Game2BeginInfo::setGamePage(int page) {
    m_page = page;
    const char* pageNodes[] = {"game001_001", "game002_001", "bg_001", "tips_001", "game003_001"};
    for (const char* name : pageNodes) {
        const std::string n = name;
        const bool shown = page == PAGE_BEGIN ? n == "game002_001" : page == PAGE_TIPS && (n == "bg_001" || n == "tips_001");
        if (eng::Node* node = m_layout->getSubNodeByKey(name)) node->setVisible(shown);
    }
}

void Game2BeginInfo::onBtnOkClicked(eng::Node*, void*) {
    if (m_dialog && !m_dialog->isShowing()) return;
    KXUtils::playEffect("click");
    if (m_game) {
        if (m_game->getIsFristStart()) {
            m_game->gameStart();
        } else {
            m_game->onPausedDialogClose();
            m_game->gameGoOn();
        }
    }
    if (m_dialog) m_dialog->close(false);
}

// ---- questions and the time-up message ----

Game002Info* Game002Info::create(InfoType type) {
    auto* d = new Game002Info;
    return eng::finishCreate(d, d->init(type));
}

bool Game002Info::init(InfoType type) {
    if (!KXLayer::init()) return false;
    m_type = type;
    m_layout = loadLayout(this, LAYOUT, 1);
    if (!m_layout) return false;
    struct Kind {
        InfoType type;
        const char *node, *yes, *no;
    };
    const Kind kinds[] = {{kRestart, "restart", "restartYes", "restartNo"},
                          {kStreet, "street", "streetYes", "streetNo"},
                          {kTimeUp, "fail", "failAgain", "failBack"}};
    for (const Kind& k : kinds) {
        if (eng::Node* n = m_layout->getSubNodeByKey(k.node)) n->setVisible(k.type == type);
        if (k.type != type) continue;
        button<Game002Info>(m_layout, k.yes, this, &Game002Info::onBtnYesClicked);
        button<Game002Info>(m_layout, k.no, this, &Game002Info::onBtnNoClicked);
    }
    return true;
}

void Game002Info::onBtnYesClicked(eng::Node*, void*) {
    if (m_dialog && !m_dialog->isShowing()) return;
    KXUtils::playEffect("click");
    if (m_dialog) m_dialog->close(true);
    if (m_type == kStreet) {
        Middle::goTo(11);
    } else if (eng::Scene* again = Game002::scene()) {
        KXUtils::showScene(again, 0.5f);
    }
}

void Game002Info::onBtnNoClicked(eng::Node*, void*) {
    if (m_dialog && !m_dialog->isShowing()) return;
    KXUtils::playEffect("click");
    if (m_dialog) m_dialog->close(true);
    if (m_type == kTimeUp) {
        Middle::goTo(11);
    } else if (m_game) {
        m_game->gameGoOn();
    }
}

// ---- pause ----

Game002PauseWnd* Game002PauseWnd::create() {
    auto* d = new Game002PauseWnd;
    return eng::finishCreate(d, d->init());
}

bool Game002PauseWnd::init() {
    if (!KXLayer::init()) return false;
    m_layout = loadLayout(this, LAYOUT, 1);
    if (!m_layout) return false;
    button<Game002PauseWnd>(m_layout, "continue", this, &Game002PauseWnd::onBtnContinueClicked);
    button<Game002PauseWnd>(m_layout, "close", this, &Game002PauseWnd::onBtnContinueClicked);
    button<Game002PauseWnd>(m_layout, "restart", this, &Game002PauseWnd::onBtnRestartClicked);
    button<Game002PauseWnd>(m_layout, "street", this, &Game002PauseWnd::onBtnStreetClicked);
    return true;
}

void Game002PauseWnd::onBtnContinueClicked(eng::Node*, void*) {
    if (m_dialog && !m_dialog->isShowing()) return;
    KXUtils::playEffect("click");
    if (m_game) {
        m_game->onPausedDialogClose();
        m_game->gameGoOn();
    }
    if (m_dialog) m_dialog->close(false);
}

void Game002PauseWnd::onBtnRestartClicked(eng::Node*, void*) {
    ask(Game002Info::kRestart);
}

void Game002PauseWnd::onBtnStreetClicked(eng::Node*, void*) {
    ask(Game002Info::kStreet);
}

void Game002PauseWnd::ask(Game002Info::InfoType type) {
    if (m_dialog && !m_dialog->isShowing()) return;
    KXUtils::playEffect("click");
    if (m_game) {
        // Only the paused flag clears: the time stays stopped until the question is answered.
        m_game->onPausedDialogClose();
        if (Game002Info* info = Game002Info::create(type)) {
            info->setParentWnd(m_game);
            QZModalDialog* dialog = showGame002Dialog(m_game, info);
            info->setDialog(dialog);
            m_game->rememberDialog(dialog, type == Game002Info::kRestart ? "restart" : "street");
        }
    }
    if (m_dialog) m_dialog->close(false);
}
