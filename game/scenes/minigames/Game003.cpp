// Game003, the shopping-list game. Sections: [building] the shop, the status bar and the list;
// [explanation]; [play] the countdown and the taps; [end]; [pause] the pause popup and its questions.
#include "scenes/minigames/Game003.h"

#include "app/AppDelegate.h"
#include "content/names/Game003Names.h"
#include "content/names/MiniGameNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "qz/QZModalDialog.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/Game003Automation.h"
#include "scenes/minigames/GameFrame.h"
#include "scenes/minigames/PBase.h"

#include <algorithm>
#include <numeric>

// True until a round first enters the stage: that entry shows the explanation and clears the flag,
// so a restarted round begins at once. Nothing in this file sets it back to true.
bool g_isFromActivityToGame = true;

namespace {

namespace gn = content::names::game003;
namespace mg = content::names::minigame;

constexpr eng::Color4B kWallColour{245, 232, 204, 255};  // the shop's lit wallpaper
constexpr eng::Color4B kCounterColour{176, 46, 60, 255}; // the counter's red at its foot

// Returns null, with a warning, for a layout that cannot be read or holds no nodes. The middle
// anchor makes a position at the window centre centre the whole layout, and lets it scale around
// its middle.
KXLayerJson* loadCentredLayout(const char* file) {
    KXLayerJson* layout = KXLayerJson::create(file);
    if (!layout || layout->getSubNodeCount() == 0) {
        ENG_LOG_WARN("KXUtils", "%s: %s", "Game003", (std::string("cannot read ") + file).c_str());
        return nullptr;
    }
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    return layout;
}

eng::Vec2 windowCentre() {
    const eng::Size win = eng::Director::instance().getWinSize();
    return {win.width / 2, win.height / 2};
}

// The picture's file name is what identifies goods and list entries in the play code. Null, or a
// node that is no KXSprite, gives an empty string.
std::string pictureOf(const eng::Node* node) {
    const auto* sprite = dynamic_cast<const KXSprite*>(node);
    return sprite ? sprite->getSpriteFileName() : std::string();
}

// Keeps a member pointing at a dialog only while the dialog is on stage. The callback holds a
// reference to that member, so the destructor has to detach it.
void clearWhenGone(QZModalDialog*& slot, QZModalDialog* dialog) {
    slot = dialog;
    if (dialog)
        dialog->setOnExit([&slot, dialog] {
            // By the time an old dialog leaves, the slot may already hold a newer one, which must
            // stay.
            if (slot == dialog) slot = nullptr;
        });
}

} // namespace

// ---- [building] ----

eng::Scene* Game003::scene() {
    eng::Scene* s = eng::Scene::create();
    Game003* layer = Game003::create();
    // If the layer could not be built, the scene is returned without it.
    if (!s || !layer) return s;
    s->addChild(layer);
    return s;
}

Game003* Game003::create() {
    auto* g = new Game003;
    return eng::finishCreate(g, g->init());
}

// Child nodes are released by the base class after this body, when the members are already gone.
// The empty callbacks keep a dialog leaving that late from writing to a dead slot.
Game003::~Game003() {
    for (QZModalDialog* d : {m_explainDialog, m_pauseDialog, m_questionDialog})
        if (d) d->setOnExit({});
}

// The order matters: initWithJson builds the digit sprites from the values set in
// initWithVariable, and initRandomList changes pictures in the layout that initWithJson loads.
bool Game003::init() {
    if (!eng::Layer::init()) return false;
    game003::registerAutomation();
    GameFrame::loadSharedEffects();
    GameFrame::loadEffects(
        {"sound/button.mp3", "sound/sound_g3_01.mp3", "sound/sound_g3_02.mp3", "sound/dub_game_03.mp3"});
    initWithVariable();
    if (!initWithJson()) return false;
    initRandomList();
    setKeypadEnabled(true);
    return true;
}

void Game003::initWithVariable() {
    // Zero marks a list place that is not drawn yet; goods numbers start at 1, and listGoods
    // returns null for a zero.
    m_list.fill(0);
    m_time = START_SECONDS;
    m_timeTensDigit = START_SECONDS / 10;
    m_timeUnitsDigit = START_SECONDS % 10;
    m_foundCount = 0;
    // "0" stands for no goods tapped yet, so the first tap is not taken for a repeat.
    m_lastPicture = "0";
    m_finished = false;
    m_outcome = Outcome::Playing;
}

// The clamp keeps the name within the ten digit pictures, so a count above 9 shows as 9.
std::string Game003::initCharSpriteName(int digit) {
    return mg::status::digit(std::clamp(digit, 0, 9));
}

bool Game003::initWithJson() {
    m_layout = KXLayerJson::create(gn::kLayout);
    if (!m_layout || m_layout->getSubNodeCount() == 0) {
        ENG_LOG_WARN("KXUtils", "%s: %s", "Game003", "cannot read Json/game003.json");
        return false;
    }
    const eng::Size win = eng::Director::instance().getWinSize();
    // Where the scaled shop does not reach (phone-shaped screens), its wall above and its counter below.
    if (eng::LayerColor* wall = eng::LayerColor::create(kWallColour, win.width, win.height))
        addChild(wall, -2);
    if (eng::LayerColor* counter = eng::LayerColor::create(kCounterColour, win.width, win.height / 2))
        addChild(counter, -1);
    m_layout->ignoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint({0.5f, 0.5f});
    m_layout->setScale(TO_SCALE_WIDTH);
    m_layout->setPosition(windowCentre());
    // The shop itself takes touches too: a tap that no goods swallows reaches sceneOnTouchEnded
    // and costs a heart.
    m_layout->setClickAble(true);
    m_layout->setOnTouchEnded(this, &Game003::sceneOnTouchEnded);
    addChild(m_layout, 0);

    for (int n = 1; n <= GOODS_COUNT; ++n) {
        KXBase* goods = KXBase::convertToKXBase(m_layout->getSubNodeByKey(gn::goods(n).c_str()));
        if (!goods) continue;
        goods->setClickAble(true);
        // Without swallowing, a tap on goods would also reach the shop behind it and take a heart.
        goods->setSwallowsTouches(true);
        goods->setOnTouchEnded(this, &Game003::spriteOnTouchEnded);
    }

    // Moves the bar out of the shop layout into this layer, so that it hangs from the top edge of
    // the window wherever the scaled shop ends. The lookups by name below still go through
    // m_layout.
    if ((m_statusBar = m_layout->getSubNodeByKey(mg::status::kBar))) {
        // Holds the bar across the move: removing it from its parent drops the parent's reference,
        // which could be the last one. The release after addChild gives this one back.
        m_statusBar->retain();
        m_statusBar->removeFromParentAndCleanup(false);
        m_statusBar->ignoreAnchorPointForPosition(false);
        m_statusBar->setAnchorPoint({0.5f, 1});
        m_statusBar->setPosition(win.width / 2, win.height);
        // Scaled once: scaling its children by the same factor again would shrink the clock, the digits
        // and the pause button away from their places on the bar on every screen that is not 3:4.
        m_statusBar->setScale(m_statusBar->getScale() * TO_SCALE_WIDTH);
        addChild(m_statusBar, 1);
        m_statusBar->release();
    }
    // The digits are own sprites in the places of the layout's digit nodes.
    auto digitAt = [this](const char* name, int digit) -> eng::Sprite* {
        eng::Node* place = m_layout->getSubNodeByKey(name);
        KXSprite* sprite = KXSprite::create(initCharSpriteName(digit));
        if (!place || !place->getParent() || !sprite) return nullptr;
        // The digit is display only and registers for no touches.
        sprite->setAutoRegisterTouchDelegate(false, false);
        sprite->setPosition(place->getPosition());
        sprite->setScale(place->getScale());
        place->setVisible(false);
        // Under the same parent as the hidden place node, its position and scale can be taken over
        // unchanged.
        place->getParent()->addChild(sprite, place->getZOrder() + 1);
        return sprite;
    };
    m_timeTens = digitAt(mg::status::kTens, m_timeTensDigit);
    m_timeUnits = digitAt(mg::status::kUnits, m_timeUnitsDigit);
    // Unlike the clock's place nodes the frame stays visible; the score digit is laid over it.
    // Without a frame or picture m_scoreDigit is left unset, and the game goes on without a score
    // display.
    if ((m_scoreFrame = m_layout->getSubNodeByKey(mg::status::kScoreFrame))) {
        KXSprite* score = KXSprite::create(initCharSpriteName(0));
        if (score && m_scoreFrame->getParent()) {
            score->setAutoRegisterTouchDelegate(false, false);
            score->setPosition(m_scoreFrame->getPosition());
            score->setScale(m_scoreFrame->getScale());
            m_scoreFrame->getParent()->addChild(score, m_scoreFrame->getZOrder() + 1);
            m_scoreDigit = score;
        }
    }
    m_pauseButton = m_layout->getSubNodeByKey(mg::status::kPause);
    m_layout->setSubNodeOnClick<Game003>(mg::status::kPause, this, &Game003::onPauseClick, 1, 0, true);
    return true;
}

// Shuffles the numbers 1 to GOODS_COUNT and takes the first LIST_LENGTH, so no goods can be on the
// list twice.
void Game003::initRandomList() {
    std::array<int, GOODS_COUNT> order{};
    std::iota(order.begin(), order.end(), 1);
    KXUtils::randomize();
    // Place i swaps with a place from 0 to i. This relies on randomInt(i + 1) staying below i + 1;
    // a larger result would index past the end in the last pass.
    for (int i = 1; i < GOODS_COUNT; ++i)
        std::swap(order[i], order[KXUtils::randomInt(i + 1)]);
    std::copy_n(order.begin(), LIST_LENGTH, m_list.begin());
    updateShopList();
}

// Turns each entry's picture into that of the drawn goods by replacing the number in its file
// name: for entry 2 and goods 17, 002 becomes 017. It searches for the entry's own number, so it
// suits a freshly loaded layout; after one call that number is normally gone.
void Game003::updateShopList() {
    for (int k = 1; k <= LIST_LENGTH; ++k) {
        auto* entry = dynamic_cast<KXSprite*>(m_layout->getSubNodeByKey(gn::listEntry(k).c_str()));
        if (!entry) continue;
        std::string file = entry->getSpriteFileName();
        const std::string from = KXUtils::stringAddInt("", k, 3),
                          to = KXUtils::stringAddInt("", m_list[k - 1], 3);
        const std::size_t slash = file.rfind('/');
        // The search starts behind the last slash, so a number in a folder name is left alone.
        const std::size_t at = file.find(from, slash == std::string::npos ? 0 : slash + 1);
        if (at == std::string::npos) {
            ENG_LOG_WARN("KXUtils", "%s: %s", "updateShopList", ("no number in " + file).c_str());
            continue;
        }
        file.replace(at, from.size(), to);
        entry->loadSpriteTexture(file, false);
    }
}

// The strike lines are hidden first because isLineVisbleOver reads a visible line as a found
// entry; one left visible would count towards the win.
void Game003::shopListIntoScreen() {
    for (int k = 1; k <= LIST_LENGTH; ++k)
        if (eng::Node* line = m_layout->getSubNodeByKey(gn::strikeLine(k).c_str())) line->setVisible(false);
    eng::Node* list = m_layout->getSubNodeByKey(gn::kShopList);
    eng::Node* pos = m_layout->getSubNodeByKey(gn::kShopListPos);
    if (!list || !pos) return;
    // The marker node gives the resting place. The list moves to 30 above it in 0.3 s and settles
    // down onto it in 0.2 s.
    const eng::Vec2 rest = pos->getPosition();
    list->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.3f, rest + eng::Vec2{0, 30}), eng::MoveTo::create(0.2f, rest)}));
}

void Game003::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // The layer may enter the stage more than once; only the first entry starts the round.
    if (m_started) return;
    m_started = true;
    if (g_isFromActivityToGame) {
        g_isFromActivityToGame = false;
        // The shop takes no taps behind the explanation; dutyPromptCloseOnClick, or the fallback
        // in showDutyPrompt, enables it again.
        m_layout->setEnabled(false, true);
        showDutyPrompt();
    } else {
        initTime();
        shopListIntoScreen();
    }
    onEnterIntoThisGame();
}

void Game003::onEnterIntoThisGame() {
    DailyTaskRecord::setBubble(TASK);
}

// ---- [explanation] ----

void Game003::showDutyPrompt() {
    KXLayerJson* explain = loadCentredLayout(mg::explain::kLayout);
    QZModalDialog* dialog = explain ? QZModalDialog::create(explain) : nullptr;
    if (!dialog) {
        // Without its explanation the game still starts.
        m_layout->setEnabled(true, true);
        initTime();
        shopListIntoScreen();
        return;
    }
    // The handle is kept so that closing the dialog can cut the voice short.
    m_explainVoice = KXUtils::playEffect("dub_game_03");
    explain->setScale(TO_SCALE_WIDTH);
    if (eng::Node* page = explain->getSubNodeByKey(mg::explain::kGame003)) page->setVisible(true);
    explain->setSubNodeOnClick<Game003>(mg::explain::kOk, this, &Game003::dutyPromptCloseOnClick, 1,
                                        EXPLAIN_PRIORITY, true);
    dialog->setPosition(windowCentre());
    addChild(dialog, EXPLAIN_Z);
    dialog->show(QZModalDialog::kZoomBack);
    clearWhenGone(m_explainDialog, dialog);
}

void Game003::dutyPromptCloseOnClick(eng::Node*, void*) {
    // Drops a tap once the dialog no longer shows. A second pass would queue another start, and
    // each initTime takes a second off at once.
    if (!m_explainDialog || !m_explainDialog->isShowing()) return;
    m_layout->setEnabled(true, true);
    KXUtils::playEffect("button");
    m_explainDialog->close(true);
    KXUtils::stopEffect(m_explainVoice);
    // The countdown and the list wait START_AFTER_EXPLAIN after the tap, so this delay costs the
    // player no time.
    runAction(
        eng::Sequence::create({eng::DelayTime::create(START_AFTER_EXPLAIN), eng::CallFunc::create([this] {
                                   shopListIntoScreen();
                                   initTime();
                               })}));
}

// ---- [play] ----

void Game003::initTime() {
    if (m_finished) return;
    // The first second starts now: 60 shows at once, 00 sixty seconds later.
    timeUpdate(0);
    schedule(&Game003::timeUpdate, 1.0f);
}

// There are two digit sprites, hence the range 0 to 99: 7 shows as 0 and 7. A sprite that was
// never created is skipped by the cast.
void Game003::setDigits() {
    const int shown = std::clamp(m_time, 0, 99);
    m_timeTensDigit = shown / 10;
    m_timeUnitsDigit = shown % 10;
    if (auto* tens = dynamic_cast<KXSprite*>(m_timeTens))
        tens->loadSpriteTexture(initCharSpriteName(m_timeTensDigit), false);
    if (auto* units = dynamic_cast<KXSprite*>(m_timeUnits))
        units->loadSpriteTexture(initCharSpriteName(m_timeUnitsDigit), false);
}

// One tick shows m_time and then lowers it, so between ticks m_time is the number shown next: the
// first call shows 60 and leaves 59, the tick a second later shows 59. The tick that shows 00
// loses the round.
void Game003::timeUpdate(float) {
    if (m_finished) {
        unschedule(&Game003::timeUpdate);
        return;
    }
    // A penalty can push the time below zero between ticks; it then counts as 0, and this tick
    // ends the round.
    if (m_time < 1) m_time = 0;
    setDigits();
    if (m_time < 1) {
        gameOver(false);
        return;
    }
    --m_time;
}

// Matches by file name: "goods" in the picture's name is replaced by "list" and the result
// compared with the pictures updateShopList loaded. Returns the entry's place from 1 to
// LIST_LENGTH, or 0 for goods that are not on the list.
int Game003::getShopListPos(eng::Node* goods) const {
    std::string file = pictureOf(goods);
    const std::size_t at = file.find("goods");
    if (at == std::string::npos) return 0;
    file.replace(at, 5, "list");
    for (int k = 1; k <= LIST_LENGTH; ++k)
        if (pictureOf(m_layout->getSubNodeByKey(gn::listEntry(k).c_str())) == file) return k;
    return 0;
}

void Game003::spriteOnTouchEnded(eng::Node* node, void* data) {
    auto* info = static_cast<TouchEventInfo*>(data);
    if (m_finished || m_paused || !node || !info) return;
    // The point is compared with boundingBox and later used to place the mark under the goods'
    // parent, so it has to be in that parent's coordinates.
    const eng::Vec2 at{info->x, info->y};
    if (!node->boundingBox().containsPoint(at)) return; // the finger left the goods
    KXBase* kx = KXBase::convertToKXBase(node);
    // Goods already found are disabled further down and are not counted again.
    if (kx && !kx->isEnabled()) return;
    const std::string picture = pictureOf(node);
    const int k = getShopListPos(node);
    if (k > 0) {
        // A repeat of the goods tapped last counts neither as a find nor as a mistake.
        if (picture == m_lastPicture) return;
        m_lastPicture = picture;
        KXUtils::playEffect("sound_g3_01");
        // Found: no second count while it flies away.
        if (kx) kx->setEnabled(false);
        tureThingAni(node);
        ++m_foundCount;
        if (auto* score = dynamic_cast<KXSprite*>(m_scoreDigit))
            score->loadSpriteTexture(initCharSpriteName(m_foundCount), false);
        hideTureThingShadow(node);
        // The line has to be visible before the check below, which decides the win by the strike
        // lines and not by m_foundCount.
        showShopListLine(k);
        if (isLineVisbleOver()) {
            // The round is over now; the win only waits for the last flight.
            m_finished = true;
            unschedule(&Game003::timeUpdate);
            m_layout->setEnabled(false, true);
            runAction(eng::Sequence::create(
                {eng::DelayTime::create(WIN_DELAY), eng::CallFunc::create([this] { gameOver(true); })}));
        }
        return;
    }
    KXUtils::playEffect("sound_g3_02");
    // The sound answers each wrong tap, but the mark and the penalty come once per goods:
    // showWrongMarks clears m_lastPicture when its mark goes, and from then on the same goods cost
    // time again.
    if (picture == m_lastPicture) return;
    m_lastPicture = picture;
    showWrongMarks(node, at);
    // Only the number changes here. The next tick shows it and, if nothing is left, ends the
    // round.
    m_time -= WRONG_PENALTY;
}

// Puts the wrong mark and the penalty picture next to the goods, under the same parent and one z
// above. Both remove themselves when their actions end.
void Game003::showWrongMarks(eng::Node* goods, eng::Vec2 at) {
    eng::Node* parent = goods->getParent();
    if (!parent) return;
    const int z = goods->getZOrder() + 1;
    const std::string picture = pictureOf(goods);
    if (KXSprite* mark = KXSprite::create(gn::kTouchWrong)) {
        mark->setAutoRegisterTouchDelegate(false, false);
        mark->setPosition(at);
        parent->addChild(mark, z);
        mark->runAction(eng::Sequence::create({eng::DelayTime::create(MARK_SECONDS),
                                               eng::CallFunc::create([this, picture] {
                                                   // If other goods were tapped while the mark stood,
                                                   // m_lastPicture belongs to them and must not be
                                                   // cleared. The picture name is captured by value, so
                                                   // it does not depend on the goods node.
                                                   if (m_lastPicture == picture) m_lastPicture.clear();
                                               }),
                                               eng::RemoveSelf::create()}));
        if (KXSprite* five = KXSprite::create(gn::kFive)) {
            five->setAutoRegisterTouchDelegate(false, false);
            five->setAnchorPoint({0.5f, 0});
            // Its bottom middle sits half the mark's height above the touched point.
            five->setPosition(at + eng::Vec2{0, mark->getContentSize().height / 2});
            parent->addChild(five, z);
            // The fade takes 1.0 s in all; the rise of 30 runs from 0.3 s to 0.6 s within it, and
            // the sprite is removed at 1.0 s.
            five->runAction(eng::Sequence::create(
                {eng::Spawn::create({eng::Sequence::create(
                                         {eng::DelayTime::create(0.3f), eng::MoveBy::create(0.3f, {0, 30})}),
                                     eng::FadeOut::create(1.0f)}),
                 eng::RemoveSelf::create()}));
        }
    }
}

// Sends found goods to the middle of the window and hides them there. The flight lasts 0.3 + 0.5 +
// 0.3 = 1.1 s, so WIN_DELAY must not be shorter if the last one is to be seen whole.
void Game003::tureThingAni(eng::Node* goods) {
    eng::Node* parent = goods->getParent();
    if (!parent) return;
    goods->setZOrder(FLY_Z);
    // The goods move in their parent's coordinates, and the shop is scaled and shifted, so the
    // window centre is converted first.
    const eng::Vec2 centre = parent->convertToNodeSpace(windowCentre());
    goods->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.3f, {0, 10}), eng::MoveTo::create(0.5f, centre),
                               eng::FadeOut::create(0.3f), eng::Hide::create()}));
}

// A shadow is found by the goods' own key with "_s" added; goods without one are left as they are.
void Game003::hideTureThingShadow(eng::Node* goods) {
    const char* key = m_layout->getSubKeyByNode(goods);
    if (!key) return;
    if (eng::Node* shadow = m_layout->getSubNodeByKey((std::string(key) + "_s").c_str()))
        shadow->setVisible(false);
}

void Game003::showShopListLine(int n) {
    if (eng::Node* line = m_layout->getSubNodeByKey(gn::strikeLine(n).c_str())) line->setVisible(true);
}

// True once each list entry is struck out. A line node that is missing counts as not struck.
bool Game003::isLineVisbleOver() const {
    for (int k = 1; k <= LIST_LENGTH; ++k) {
        eng::Node* line = m_layout->getSubNodeByKey(gn::strikeLine(k).c_str());
        if (!line || !line->isVisible()) return false;
    }
    return true;
}

void Game003::sceneOnTouchEnded(eng::Node*, void*) {
    if (m_finished || m_paused) return;
    lessenHeart();
}

// Takes the first heart that is visible and not already fading, so two quick taps cost two hearts.
// With none left it does nothing, not even the sound.
void Game003::lessenHeart() {
    for (int k = 1; k <= content::names::game003::kHearts; ++k) {
        auto* heart = dynamic_cast<KXSprite*>(m_layout->getSubNodeByKey(gn::heart(k).c_str()));
        if (!heart || !heart->isVisible() || heart->numberOfRunningActions() > 0) continue;
        KXUtils::playEffect("sound_g3_02");
        heart->runAction(eng::Sequence::create({eng::FadeOut::create(0.2f), eng::Hide::create()}));
        return;
    }
}

// A heart that is still fading out already counts as lost, in step with the choice in lessenHeart.
int Game003::heartsLeft() const {
    int left = 0;
    for (int k = 1; k <= content::names::game003::kHearts; ++k) {
        eng::Node* heart = m_layout->getSubNodeByKey(gn::heart(k).c_str());
        if (heart && heart->isVisible() && heart->numberOfRunningActions() == 0) ++left;
    }
    return left;
}

// k counts from 1. A place outside the list, or one not drawn yet, gives null.
eng::Node* Game003::listGoods(int k) const {
    if (k < 1 || k > LIST_LENGTH || m_list[k - 1] == 0) return nullptr;
    return m_layout->getSubNodeByKey(gn::goods(m_list[k - 1]).c_str());
}

// Returns the i-th goods not on the list, counting from 1: with 1 and 3 on the list and 4 not, i =
// 1 gives goods 2 and i = 2 gives goods 4. An i of 0 or beyond the last such goods gives null.
eng::Node* Game003::wrongGoods(int i) const {
    int seen = 0;
    for (int n = 1; n <= GOODS_COUNT; ++n) {
        if (std::find(m_list.begin(), m_list.end(), n) != m_list.end()) continue;
        if (++seen == i) return m_layout->getSubNodeByKey(gn::goods(n).c_str());
    }
    return nullptr;
}

// ---- [end] ----

void Game003::gameOver(bool won) {
    // The outcome is checked and not m_finished, because the last find sets m_finished before the
    // delayed win arrives here. The first result stands.
    if (m_outcome != Outcome::Playing) return;
    if (won)
        gameOverTure();
    else
        gameOverFalse();
}

void Game003::gameOverTure() {
    m_outcome = Outcome::Won;
    KXUtils::playEffect("sound_game_common_003");
    // The task is recorded at once; only the dialog waits for COMPLETE_DELAY.
    PBase::taskProject(this, TASK, TASK_VARIANT);
    m_layout->setEnabled(false, true);
    gameFinished();
    // The delay runs as an action of this layer, which is why a win does not pause the layer as a
    // loss does.
    runAction(eng::Sequence::create({eng::DelayTime::create(COMPLETE_DELAY), eng::CallFunc::create([this] {
                                         PBase::showTaskComplete(this, COMPLETE_Z);
                                     })}));
}

void Game003::gameOverFalse() {
    m_outcome = Outcome::Lost;
    gameFinished();
    KXUtils::playEffect("sound_game_common_004");
    // The status bar was moved out of m_layout, so its pause button is switched off separately.
    if (KXBase* pause = KXBase::convertToKXBase(m_pauseButton)) pause->setEnabled(false);
    m_layout->setEnabled(false, true);
    pauseGame();
    KXLayerJson* popup = loadPopup(mg::popup::kFail);
    if (!popup) {
        // Without the popup the player would be left on a paused game with no button, so the game
        // leaves for the street.
        leaveForStreet();
        return;
    }
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    popup->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // "Again" shares its handler with the yes buttons of the pause questions; the node's tag tells
    // them apart.
    popup->setSubNodeOnClick<Game003>(mg::popup::kFailAgain, this, &Game003::onRestartOrStreetYesClick, 1,
                                      POPUP_PRIORITY, true);
    popup->setSubNodeOnClick<Game003>(mg::popup::kFailBack, this, &Game003::onFailBackClick, 1,
                                      POPUP_PRIORITY, true);
    // The popup is added straight to the layer, one z above the shop, and not through a
    // QZModalDialog.
    addChild(popup, m_layout->getZOrder() + 1);
    m_failPopup = popup;
}

// Stops the countdown and, through m_finished, further taps and pauses. Calling it after the last
// find has already done both is harmless.
void Game003::gameFinished() {
    m_finished = true;
    unschedule(&Game003::timeUpdate);
}

void Game003::onFailBackClick(eng::Node*, void*) {
    KXUtils::playEffect("button");
    leaveForStreet();
}

void Game003::leaveForStreet() {
    GameFrame::goToStreet();
}

void Game003::restartGame() {
    eng::Scene* again = Game003::scene();
    if (again) eng::Director::instance().replaceScene(again);
}

// ---- [pause] ----

void Game003::pauseGame() {
    // The flag makes the touch handlers turn taps away; pauseGame and resumeGame keep it in step
    // with the layer's own pause.
    m_paused = true;
    GameFrame::pauseLayer(this, true);
}

void Game003::resumeGame() {
    m_paused = false;
    GameFrame::pauseLayer(this, false);
}

void Game003::onPauseClick(eng::Node*, void*) {
    // No pause after the end, before the first entry, on top of another pause, or while the
    // explanation shows.
    if (m_finished || m_paused || !m_started || (m_explainDialog && m_explainDialog->isShowing())) return;
    KXLayerJson* layout = loadCentredLayout(mg::pause::kLayout);
    QZModalDialog* dialog = layout ? QZModalDialog::create(layout) : nullptr;
    if (!dialog) return; // no pause without a way to go on
    KXUtils::playEffect("button");
    pauseGame();
    if (m_pauseButton) m_pauseButton->setVisible(false);
    layout->setSubNodeOnClick<Game003>(mg::pause::kContinue, this, &Game003::onContinueOrClosedClick, 1,
                                       POPUP_PRIORITY, true);
    layout->setSubNodeOnClick<Game003>(mg::pause::kClose, this, &Game003::onContinueOrClosedClick, 1,
                                       POPUP_PRIORITY, true);
    layout->setSubNodeOnClick<Game003>(mg::pause::kRestart, this, &Game003::onRestartClick, 1, POPUP_PRIORITY,
                                       true);
    layout->setSubNodeOnClick<Game003>(mg::pause::kStreet, this, &Game003::onStreetClick, 1, POPUP_PRIORITY,
                                       true);
    dialog->setPosition(windowCentre());
    addChild(dialog, DIALOG_Z);
    dialog->show(QZModalDialog::kZoomBack);
    clearWhenGone(m_pauseDialog, dialog);
}

// Serves the continue and close buttons and the back key, which passes null for both arguments, so
// they must stay unused.
void Game003::onContinueOrClosedClick(eng::Node*, void*) {
    if (!m_pauseDialog || !m_pauseDialog->isShowing()) return;
    KXUtils::playEffect("button");
    if (m_pauseButton) m_pauseButton->setVisible(true);
    resumeGame();
    m_pauseDialog->close(true);
}

// The layout holds several messages, and this switches on the one asked for. Returns null when the
// file or that node is missing, so callers need a way on without the popup.
KXLayerJson* Game003::loadPopup(const char* shown) {
    KXLayerJson* popup = loadCentredLayout(mg::popup::kLayout);
    if (!popup) return nullptr;
    eng::Node* node = popup->getSubNodeByKey(shown);
    if (!node) {
        ENG_LOG_WARN("KXUtils", "%s: %s", "Game003", (std::string("the popup has no ") + shown).c_str());
        return nullptr;
    }
    node->setVisible(true);
    return popup;
}

// Swaps the pause window for a yes/no question. The game stays paused throughout: only the no
// button or the fallback below resumes it, while yes leaves the scene.
void Game003::openQuestion(const char* shown, const char* yes, const char* no) {
    if (!m_pauseDialog || !m_pauseDialog->isShowing()) return;
    m_pauseDialog->close(true);
    // The pause button shows again behind the question, but m_paused is still set, so onPauseClick
    // turns a tap on it away.
    if (m_pauseButton) m_pauseButton->setVisible(true);
    KXUtils::playEffect("button");
    KXLayerJson* popup = loadPopup(shown);
    QZModalDialog* dialog = popup ? QZModalDialog::create(popup) : nullptr;
    if (!dialog) {
        resumeGame(); // the question cannot be asked: back to play
        return;
    }
    popup->setSubNodeOnClick<Game003>(yes, this, &Game003::onRestartOrStreetYesClick, 1, POPUP_PRIORITY,
                                      true);
    popup->setSubNodeOnClick<Game003>(no, this, &Game003::onRestartOrStreetNoClick, 1, POPUP_PRIORITY, true);
    dialog->setPosition(windowCentre());
    addChild(dialog, DIALOG_Z);
    dialog->show(QZModalDialog::kZoomBack);
    m_questionName = shown;
    clearWhenGone(m_questionDialog, dialog);
}

void Game003::onRestartClick(eng::Node*, void*) {
    openQuestion(mg::popup::kRestart, mg::popup::kRestartYes, mg::popup::kRestartNo);
}

void Game003::onStreetClick(eng::Node*, void*) {
    openQuestion(mg::popup::kStreet, mg::popup::kStreetYes, mg::popup::kStreetNo);
}

// Shared by both questions and the "again" button of the time-up popup. One of the three restart
// tags starts a new round; a different tag leads to the street.
void Game003::onRestartOrStreetYesClick(eng::Node* node, void*) {
    if (!node) return;
    KXUtils::playEffect("ok");
    if (m_pauseButton) m_pauseButton->setVisible(true);
    const int tag = node->getTag();
    if (tag == TAG_RESTART_YES || tag == TAG_RESTART_OTHER || tag == TAG_FAIL_AGAIN)
        restartGame();
    else
        leaveForStreet();
}

void Game003::onRestartOrStreetNoClick(eng::Node*, void*) {
    if (!m_questionDialog || !m_questionDialog->isShowing()) return;
    if (m_pauseButton) m_pauseButton->setVisible(true);
    KXUtils::playEffect("ok");
    m_questionDialog->close(true);
    resumeGame();
}

void Game003::keyBackClicked() {
    OnBackClick();
}

// While a question is open m_paused is still set, so the key does nothing. During the explanation
// onPauseClick turns the key away itself.
void Game003::OnBackClick() {
    // The back key opens the pause popup during play and closes it again.
    if (m_pauseDialog && m_pauseDialog->isShowing())
        onContinueOrClosedClick(nullptr, nullptr);
    else if (!m_paused)
        onPauseClick(nullptr, nullptr);
}

// Names the popup on show, or gives an empty string. The time-up popup has no dialog to ask, so
// its pointer alone counts; the others must also report that they are showing, which leaves out
// one that is closing.
std::string Game003::openPopupName() const {
    if (m_failPopup) return "fail";
    if (m_questionDialog && m_questionDialog->isShowing()) return m_questionName;
    if (m_pauseDialog && m_pauseDialog->isShowing()) return "pause";
    if (m_explainDialog && m_explainDialog->isShowing()) return "explain";
    return "";
}
