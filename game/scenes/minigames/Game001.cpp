// Sections: [building] the picture, the strip, the buttons, the status bar; [pulling] an icon out of the
// strip and onto its place; [strip] closing gaps and the strip buttons; [flow] start, pause, win, loss.
#include "scenes/minigames/Game001.h"

#include "app/AppDelegate.h"
#include "content/names/Game001Names.h"
#include "content/names/MiniGameNames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "scenes/minigames/Game001Automation.h"
#include "scenes/minigames/Game001Dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace names = content::names::game001;
namespace mg = content::names::minigame;

namespace {

constexpr float kStripView[4] = {50, 0, 670, 300};
constexpr float kIconY = 100;
constexpr int kStripZ = 6, kContainerZ = 5, kBlockZ = 10, kCopyZ = 20;
constexpr int kBounceTag = 3101;

// Moves `node` vertically so that its world box moves by `dyWorld`.
void moveWorldY(eng::Node* node, float dyWorld) {
    if (!node || !node->getParent()) return;
    const eng::Vec2 a = node->getParent()->convertToNodeSpace({0, 0});
    const eng::Vec2 b = node->getParent()->convertToNodeSpace({0, dyWorld});
    node->setPositionY(node->getPositionY() + (b.y - a.y));
}

} // namespace

// ---- [building] ----

eng::Scene* Game001::scene() {
    Game001* layer = Game001::create();
    if (!layer) return nullptr;
    eng::Scene* s = eng::Scene::create();
    if (s) s->addChild(layer);
    return s;
}

Game001* Game001::create() {
    return create(names::kLayout);
}

Game001* Game001::create(const char* layoutFile) {
    auto* g = new Game001;
    g->m_layoutFile = layoutFile ? layoutFile : names::kLayout;
    return eng::finishCreate(g, g->init());
}

bool Game001::init() {
    if (!eng::Layer::init()) return false;
    game001::registerAutomation();
    KXUtils::randomize();
    GameFrame::loadSharedEffects();
    GameFrame::loadEffects({names::kPlacedSound, names::kBackSound});
    if (!initLayerJson()) return false;
    buildScrollWnd();
    initBtnPause();
    initBtnLR();
    initTimer();
    initScore();
    initBeginDialog();
    initLocation();
    return true;
}

void Game001::onExit() {
    unscheduleAllSelectors();
    PBase::onExit();
}

bool Game001::initLayerJson() {
    KXLayerJson* layout = KXLayerJson::create(m_layoutFile.c_str());
    if (!layout || layout->getSubNodeCount() == 0) {
        ENG_LOG_INFO("KXUtils", "%s: %s", "Game001: the layout cannot be read", m_layoutFile.c_str());
        return false;
    }
    m_layout = layout;
    layout->setScale(TO_SCALE_WIDTH);
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setContentSize(
        {static_cast<float>(names::kLayoutWidth), static_cast<float>(names::kLayoutHeight)});
    const eng::Size win = eng::Director::instance().getWinSize();
    layout->setPosition(win.width / 2, win.height / 2);
    layout->setCustomizeTouchRect(
        {0, 0, static_cast<float>(names::kLayoutWidth), static_cast<float>(names::kLayoutHeight)}, true);
    addChild(layout, 0);

    m_picture = 1 + KXUtils::randomInt(names::kPictures);
    for (int n = 1; n <= names::kPictures; ++n)
        if (n != m_picture) layout->removeSubNode(names::picture(n).c_str(), true);
    eng::Node* picture = layout->getSubNodeByKey(names::picture(m_picture).c_str());
    if (!picture) {
        ENG_LOG_INFO("KXUtils", "%s: %s %d", "Game001", "no such picture:", m_picture);
        return false;
    }
    picture->setVisible(true);

    // The goods in layout order; set-up ends at the first one without its place.
    for (int i = 0; i < layout->getSubNodeCount(); ++i) {
        eng::Node* node = layout->getSubNodeByIndex(i);
        const char* key = layout->getSubKeyByIndex(i);
        if (!node || !key || node->getParent() != picture || std::strlen(key) != 7) continue;
        eng::Node* guide = layout->getSubNodeByKey(names::guide(key).c_str());
        if (!guide) {
            ENG_LOG_INFO("KXUtils", "%s: %s %s", "Game001", "a goods has no place:", key);
            break;
        }
        Linker link;
        link.guide = guide;
        link.goods = node;
        link.key = key;
        link.id = static_cast<short>(m_linkers.size() + 1);
        node->setVisible(false);
        m_linkers.push_back(std::move(link));
    }
    const int links = static_cast<int>(m_linkers.size());
    if (links < WIN_PLACEMENTS) {
        // Five placements could never be made: no round at all rather than one that cannot be won.
        ENG_LOG_INFO("KXUtils", "%s: %s %d", "Game001", "too few goods to place:", links);
        return false;
    }
    // Two goods stand in place from the start, as long as five are left to place.
    const int preplaced = std::min(PREPLACED, links - WIN_PLACEMENTS);
    for (int done = 0; done < preplaced;) {
        Linker& link = m_linkers[static_cast<std::size_t>(KXUtils::randomInt(links))];
        if (!link.missing) continue;
        link.missing = 0;
        link.goods->setVisible(true);
        ++done;
    }

    if (eng::Node* sample = layout->getSubNodeByKey(names::kIconSize)) {
        const eng::Size s = sample->getContentSize();
        if (s.width > 0 && s.height > 0) {
            m_iconWidth = s.width * sample->getScaleX();
            m_iconHeight = s.height * sample->getScaleY();
        }
    }
    layout->removeSubNode(names::kIconSize, true);
    layout->removeSubNode(names::kIconGroup, true);
    return true;
}

void Game001::buildScrollWnd() {
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    auto* container = eng::Layer::create();
    container->ignoreAnchorPointForPosition(false);
    container->setContentSize({768, kStripView[3]});
    container->setAnchorPoint({0.5f, 0});
    container->setPosition(384, origin.y);
    container->setScale(TO_SCALE_WIDTH);
    addChild(container, kContainerZ);
    m_scrollContainer = container;

    eng::Array* items = eng::Array::create();
    for (Linker& link : m_linkers) {
        if (!link.missing) continue;
        KXSprite* icon = KXSprite::create(names::iconOf(link.key));
        if (!icon) continue;
        icon->setPositionY(kIconY);
        attachScrollItemEvent(icon);
        link.icon = icon;
        link.item.reset(KXScrollItem::create(icon, 2 * m_iconWidth + 20, m_iconHeight));
        items->addObject(link.item.get());
    }
    rebuildScrollWnd(items);

    m_block = KXLayer::create();
    m_block->setContentSize({visible.width, visible.height / 2});
    m_block->setPosition(origin);
    m_block->setClickAble(true);
    m_block->setClickEffect(false);
    m_block->setTouchPriority(BLOCK_PRIORITY);
    m_block->setSwallowsTouches(true);
    m_block->setVisible(false);
    addChild(m_block, kBlockZ);
}

void Game001::rebuildScrollWnd(eng::Array* items) {
    if (!m_scrollContainer) return;
    // The icons move to the new strip: take them off the old one without stopping their callbacks.
    for (std::size_t i = 0; items && i < items->count(); ++i)
        if (auto* item = items->at<KXScrollItem>(i))
            if (eng::Node* node = item->getContentNode()) node->removeFromParentAndCleanup(false);
    if (m_scroll) m_scroll->removeFromParentAndCleanup(true);
    KXHScrollLayer* strip = KXHScrollLayer::create();
    strip->setAnchorPoint({0, 0});
    strip->setPosition(0, 0);
    strip->setTouchPriority(ICON_PRIORITY + 1); // its items one lower
    const eng::Rect view{kStripView[0], kStripView[1], kStripView[2], kStripView[3]};
    strip->initWithItems(items, view, nullptr, false, 255, eng::Color3B::white(), false, false, true, 0,
                         false);
    m_scrollContainer->addChild(strip, kStripZ);
    m_scroll = strip;
    // The list gave its items its own press settings; the icons keep theirs.
    for (Linker& link : m_linkers)
        if (link.missing && link.icon) {
            link.icon->setTouchPriority(ICON_PRIORITY);
            link.icon->setClickAble(true);
            link.icon->setClickEffect(false);
        }
}

void Game001::attachScrollItemEvent(KXSprite* icon) {
    if (!icon) return;
    icon->saveCurrentPosition();
    icon->saveCurrentScale();
    icon->saveCurrentZOrder();
    icon->saveCurrentRotate();
    icon->setTouchPriority(ICON_PRIORITY);
    icon->setOnTouchAble<Game001>(this, &Game001::onScrollTouchAble);
    icon->setOnMoving<Game001>(this, &Game001::onScrollMoing);
    icon->setOnTouchEnded<Game001>(this, &Game001::onScrollTouchEnd);
    icon->setMoveAbleX(false);
    icon->setMoveAbleY(false);
    icon->setRelativeMove(true);
    icon->setMoveEffect(false);
    icon->setClickAble(true);
    icon->setClickEffect(false);
}

void Game001::initBtnPause() {
    if (!m_layout) return;
    m_layout->setSubNodeOnClick<Game001>(mg::status::kPause, this, &Game001::onBtnPauseTimeClicked, 1,
                                         PAUSE_PRIORITY, false);
}

void Game001::initBtnLR() {
    for (const char* name : {names::kLeft, names::kRight}) {
        KXBase* button = KXBase::convertToKXBase(m_layout ? m_layout->getSubNodeByKey(name) : nullptr);
        if (!button) continue;
        button->setOnTouchAble<Game001>(this, &Game001::onBtnLRTouchAble);
        button->setOnMoving<Game001>(this, &Game001::onBtnLRMoving);
        button->setOnTouchEnded<Game001>(this, &Game001::onBtnLRTouchEnd);
        button->setMoveAbleX(false);
        button->setMoveAbleY(false);
        button->setMoveEffect(true);
        button->setTouchPriority(PAUSE_PRIORITY);
    }
    schedule(&Game001::showLRBtn);
}

void Game001::initTimer() {
    m_status.attach(m_layout, false);
    reSetTimer();
}

void Game001::initScore() {
    // The score digit sits on the frame; attach it once more with the score so both halves are known.
    m_status.attach(m_layout, true);
    m_status.showTime(m_countdown.secondsLeft());
    m_status.showScore(0);
}

void Game001::initBeginDialog() {
    GameBeginInfo* begin = GameBeginInfo::create();
    if (!begin) {
        // Without its explanation the round still starts, as if "ok" had been pressed.
        onBeginDialogClose();
        return;
    }
    begin->setParentWnd(this);
    begin->setGamePage(1);
    begin->openOn(this, GameFrame::DIALOG_Z, QZModalDialog::kPopBounce);
}

void Game001::initLocation() {
    if (!m_layout) return;
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    if (eng::Node* bar = m_layout->getSubNodeByKey(mg::status::kBar)) {
        const eng::Rect box = KXUtils::calculateAABBInWorld(bar);
        moveWorldY(bar, origin.y + visible.height - box.getMaxY());
    }
    float frameShift = 0;
    bool first = true;
    for (const char* name : {names::kFrameBottom, names::kFrameTop}) {
        eng::Node* frame = m_layout->getSubNodeByKey(name);
        if (!frame) continue;
        const float dy = origin.y - KXUtils::calculateAABBInWorld(frame).getMinY();
        moveWorldY(frame, dy);
        if (first) frameShift = dy;
        first = false;
    }
    for (const char* name : {names::kLeft, names::kRight})
        moveWorldY(m_layout->getSubNodeByKey(name), frameShift);
}

void Game001::updateScore() {
    ++m_placed;
    m_status.showScore(m_placed);
    if (m_placed == WIN_PLACEMENTS) {
        // The round is decided here: the time left can no longer run out before the win shows.
        m_finished = true;
        stopGame();
        scheduleOnce(&Game001::winGame, 0.5f);
    }
}

// ---- [pulling] ----

bool Game001::canPlay() const {
    return m_started && !m_paused && !m_finished && m_outcome == kPlaying;
}

eng::Vec2 Game001::touchInGame(eng::Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : eng::Vec2{};
}

void Game001::onScrollTouchAble(eng::Node* node, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    const int index = getLinker(node, LINKER_ICON);
    if (index < 0 || !touch || m_copy || !m_scroll || !canPlay()) return;
    const eng::Vec2 inStrip = m_scrollContainer->convertToNodeSpace(touch->getLocation());
    if (!m_scroll->getScrollRect().containsPoint(inStrip)) return;
    KXUtils::playEffect("sound_game_common_001");
    Linker& link = m_linkers[static_cast<std::size_t>(index)];
    link.touched = 1;
    link.pullArmed = 1;
    KXSprite* icon = link.icon;
    icon->stopActionByTag(kBounceTag);
    const float s = icon->getSavedScale();
    eng::Action* bounce = eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, s * 1.2f), eng::ScaleTo::create(0.1f, s),
         eng::ScaleTo::create(0.1f, s * 1.15f), eng::ScaleTo::create(0.1f, s),
         eng::ScaleTo::create(0.1f, s * 1.1f), eng::ScaleTo::create(0.1f, s), eng::DelayTime::create(1.0f)});
    bounce->setTag(kBounceTag);
    icon->runAction(bounce);
}

void Game001::onScrollMoing(eng::Node* node, void* data) {
    auto* info = static_cast<TouchEventInfo*>(data);
    const int index = getLinker(node, LINKER_ICON);
    if (index < 0 || !info || !info->touch) return;
    Linker& link = m_linkers[static_cast<std::size_t>(index)];
    if (!link.pullArmed || !canPlay()) return;
    const eng::Vec2 finger = touchInGame(info->touch);
    if (!m_pulling) {
        if (info->dyWorld < PULL_DISTANCE || !m_scroll || m_scroll->isScrollPaused()) return;
        KXSprite* icon = link.icon;
        KXSprite* copy = KXSprite::create(icon->getSpriteFileName());
        if (!copy) return;
        const eng::Vec2 at = convertToNodeSpace(
            icon->convertToWorldSpace({icon->getContentSize().width / 2, icon->getContentSize().height / 2}));
        copy->setPosition(at);
        copy->setScale(icon->getSavedScale() * TO_SCALE_WIDTH);
        addChild(copy, kCopyZ);
        copy->runAction(eng::MoveTo::create(0.1f, finger));
        icon->setVisible(false);
        m_copy = copy;
        m_copyLink = index;
        m_scroll->pauseScroll();
        m_pulling = true;
        return;
    }
    if (!m_copy || m_copyLink != index) return;
    m_copy->stopAllActions();
    m_copy->setPosition(finger);
    eng::Node* goods = link.goods;
    if (!goods || !goods->getParent() || !link.missing || goods->isVisible()) return;
    const eng::Vec2 p = goods->getParent()->convertToNodeSpace(info->touch->getLocation());
    const eng::Vec2 g = goods->getPosition();
    if (std::fabs(p.x - g.x) < 30 && std::fabs(p.y - g.y) < 30) placeGoods(index);
}

void Game001::placeGoods(int index) {
    Linker& link = m_linkers[static_cast<std::size_t>(index)];
    KXUtils::playEffect("sound_game_001_001");
    link.goods->setVisible(true);
    link.missing = link.touched = link.pullArmed = 0;
    m_pulling = false;
    if (m_copy) {
        if (eng::ParticleSystem* burst = eng::ParticleSystem::create(names::kSucceed)) {
            burst->setPosition(m_copy->getPosition());
            burst->setAutoRemoveOnFinish(true);
            addChild(burst, kCopyZ + 1);
        }
        m_copy->removeFromParentAndCleanup(true);
        m_copy = nullptr;
        m_copyLink = -1;
    }
    int stripIndex = -1;
    if (m_scroll)
        for (int i = 0; i < m_scroll->getItemCount(); ++i)
            if (m_scroll->getItem(i) == link.item.get()) stripIndex = i;
    if (link.icon) {
        link.icon->resetVariable();
        link.icon->removeTouchDelegate();
        link.icon->setTouchAble(false);
        link.icon->setClickAble(false);
        link.icon->setMoveAble(false);
    }
    if (m_scroll) m_scroll->resumeScroll();
    moveScrollItem(stripIndex);
    updateScore();
}

void Game001::onScrollTouchEnd(eng::Node* node, void*) {
    const int index = getLinker(node, LINKER_ICON);
    if (index < 0) return;
    Linker& link = m_linkers[static_cast<std::size_t>(index)];
    link.touched = link.pullArmed = 0;
    m_pulling = false;
    if (m_scroll && m_scroll->isScrollPaused()) {
        KXUtils::playEffect("sound_game_001_002");
        m_scroll->resumeScroll();
        slideStripInside();
    }
    if (m_copy && m_copyLink == index) returnCopy();
}

void Game001::slideStripInside() {
    if (!m_scroll) return;
    const float x = m_scroll->getPositionX();
    const float lo = m_scroll->getMinPosition(), hi = m_scroll->getMaxPosition();
    if (x >= lo && x <= hi) return;
    m_block->setVisible(true);
    m_scroll->stopAllActions();
    m_scroll->runAction(
        eng::Sequence::create({eng::MoveTo::create(0.5f, {std::clamp(x, lo, hi), m_scroll->getPositionY()}),
                               eng::CallFunc::create([this] { m_block->setVisible(false); })}));
}

void Game001::returnCopy() {
    if (!m_copy) return;
    const int index = m_copyLink;
    eng::Vec2 home = m_copy->getPosition();
    if (index >= 0)
        if (KXSprite* icon = m_linkers[static_cast<std::size_t>(index)].icon)
            home = convertToNodeSpace(icon->convertToWorldSpace(
                {icon->getContentSize().width / 2, icon->getContentSize().height / 2}));
    m_copy->stopAllActions();
    m_copy->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.3f, home), eng::CallFunc::create([this] { afterTouchEnd(); })}));
}

void Game001::afterTouchEnd() {
    beforeIcon();
    if (m_copy) m_copy->removeFromParentAndCleanup(true);
    m_copy = nullptr;
    m_copyLink = -1;
}

void Game001::beforeIcon() {
    if (m_copyLink < 0) return;
    if (KXSprite* icon = m_linkers[static_cast<std::size_t>(m_copyLink)].icon) icon->setVisible(true);
}

// ---- [strip] ----

void Game001::moveScrollItem(int index) {
    if (!m_scroll || index < 0 || index >= m_scroll->getItemCount()) return;
    m_usedItem = index;
    const int count = m_scroll->getItemCount();
    if (index == count - 1) {
        removeUnUsedItem();
        return;
    }
    KXScrollItem* used = m_scroll->getItem(index);
    const float width = used ? used->getWidth() : 0;
    for (int i = index + 1; i < count; ++i)
        if (KXScrollItem* item = m_scroll->getItem(i))
            if (eng::Node* n = item->getContentNode()) n->runAction(eng::MoveBy::create(0.2f, {-width, 0}));
    rebuiltBegin();
    runAction(eng::Sequence::create({eng::DelayTime::create(0.22f), eng::CallFunc::create([this] {
                                         removeUnUsedItem();
                                         rebuiltEnd();
                                     })}));
}

void Game001::removeUnUsedItem() {
    if (!m_scroll || m_usedItem < 0) return;
    eng::Array* items = eng::Array::create();
    for (int i = 0; i < m_scroll->getItemCount(); ++i)
        if (i != m_usedItem)
            if (KXScrollItem* item = m_scroll->getItem(i)) {
                if (eng::Node* n = item->getContentNode()) n->stopAllActions();
                items->addObject(item);
            }
    if (KXScrollItem* used = m_scroll->getItem(m_usedItem))
        if (eng::Node* n = used->getContentNode()) n->removeFromParentAndCleanup(true);
    m_usedItem = -1;
    rebuildScrollWnd(items);
}

void Game001::rebuiltBegin() {
    if (m_block) m_block->setVisible(true);
}

void Game001::rebuiltEnd() {
    if (m_block) m_block->setVisible(false);
}

bool Game001::isBlocking() const {
    return m_block && m_block->isVisible();
}

void Game001::onBtnLRTouchAble(eng::Node* node, void*) {
    const char* name = m_layout ? m_layout->getSubKeyByNode(node) : nullptr;
    if (!name || m_buttonDirection != 0) return;
    m_buttonDirection = std::strcmp(name, names::kLeft) == 0 ? -1 : 1;
    schedule(&Game001::scrollMoveByButton);
}

void Game001::onBtnLRMoving(eng::Node*, void*) {}

void Game001::onBtnLRTouchEnd(eng::Node*, void*) {
    m_buttonDirection = 0;
    unschedule(&Game001::scrollMoveByButton);
}

void Game001::scrollMoveByButton(float dt) {
    if (!m_scroll || isBlocking() || m_scroll->isScrollPaused() || m_buttonDirection == 0) return;
    const float x = m_scroll->getPositionX() + m_buttonDirection * BUTTON_SPEED * dt;
    m_scroll->setPositionX(std::clamp(x, m_scroll->getMinPosition(), m_scroll->getMaxPosition()));
}

void Game001::showLRBtn(float) {
    if (!m_layout || !m_scroll) return;
    eng::Node* left = m_layout->getSubNodeByKey(names::kLeft);
    eng::Node* right = m_layout->getSubNodeByKey(names::kRight);
    if (m_scroll->getItemCount() <= 2) {
        if (left) left->setVisible(false);
        if (right) right->setVisible(false);
        onBtnLRTouchEnd(nullptr, nullptr);
        unschedule(&Game001::showLRBtn);
        return;
    }
    const float x = m_scroll->getPositionX();
    if (right) right->setVisible(x < m_scroll->getMaxPosition());
    if (left) left->setVisible(x > m_scroll->getMinPosition());
}

int Game001::getInLinkerByID(int id) {
    for (std::size_t i = 0; i < m_linkers.size(); ++i)
        if (m_linkers[i].id == id) return static_cast<int>(i);
    return -1;
}

int Game001::getLinker(const eng::Node* sprite, LINKERTYPE type) const {
    if (!sprite) return -1;
    for (std::size_t i = 0; i < m_linkers.size(); ++i) {
        const Linker& l = m_linkers[i];
        const eng::Node* member = type == LINKER_GUIDE   ? l.guide
                                  : type == LINKER_GOODS ? l.goods
                                  : type == LINKER_ICON  ? static_cast<const eng::Node*>(l.icon)
                                  : l.item               ? l.item->getContentNode()
                                                         : nullptr;
        if (member == sprite) return static_cast<int>(i);
    }
    return -1;
}

// ---- [flow] ----

void Game001::onBeginDialogClose() {
    scheduleOnce(&Game001::startGame, 0.5f);
}

void Game001::startGame(float) {
    if (m_started) return;
    reSetTimer();
    m_started = true;
    schedule(&Game001::Timing);
}

void Game001::reSetTimer() {
    m_countdown = GameCountdown(START_SECONDS);
    loadTimerImage();
}

void Game001::loadTimerImage() {
    m_status.showTime(m_countdown.secondsLeft());
}

void Game001::Timing(float dt) {
    if (m_paused || m_finished) return;
    if (!m_countdown.tick(dt)) return;
    loadTimerImage();
    if (m_countdown.isOver()) loseGame();
}

void Game001::stopGame() {
    unschedule(&Game001::Timing);
}

void Game001::pauseGame(bool paused) {
    m_paused = paused;
    GameFrame::pauseLayer(this, paused);
}

void Game001::onBtnPauseTimeClicked(eng::Node*, void*) {
    if (!m_started || m_paused || m_finished || m_outcome != kPlaying) return;
    KXUtils::playEffect("click");
    Game001PauseWnd* wnd = Game001PauseWnd::create();
    if (!wnd) return;
    pauseGame(true);
    wnd->setParentWnd(this);
    wnd->openOn(this, GameFrame::DIALOG_Z, QZModalDialog::kPopBounce);
}

void Game001::onPausedDialogClose() {
    pauseGame(false);
}

void Game001::winGame(float) {
    if (m_outcome != kPlaying) return;
    m_outcome = kWon;
    ++m_winCount;
    KXUtils::playEffect("sound_game_common_003");
    PBase::taskProject(this, TASK, TASK_KIND);
    PBase::showTaskComplete(this, GameFrame::TASK_COMPLETE_Z);
    stopGame();
}

void Game001::loseGame() {
    if (m_finished || m_outcome != kPlaying) return;
    m_finished = true;
    m_outcome = kLost;
    ++m_loseCount;
    stopGame();
    KXUtils::playEffect("sound_game_common_004");
    for (Linker& link : m_linkers)
        link.touched = link.pullArmed = 0;
    m_pulling = false;
    if (m_scroll && m_scroll->isScrollPaused()) m_scroll->resumeScroll();
    returnCopy();
    // Without the popup there would be no way out of the finished round.
    if (!Game001Info::openFor(this, Game001Info::kTimeUp)) GameFrame::goToStreet();
}
