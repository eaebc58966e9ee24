#include "qz/QZToolbar.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kx/utils/KXUtils.h"

int64_t QZToolbar::s_keyMenuClickedTime = 0;

namespace {
constexpr const char* kMusicOnDefault = "button/music_def_on.png";
constexpr const char* kMusicOffDefault = "button/music_def_off.png";
constexpr int kLeaveTheGame = 16;
} // namespace

// ---- QZToolbar ----------------------------------------------------------------------------------------

QZToolbar* QZToolbar::createWithHandler(Handler handler) {
    auto* t = new QZToolbar;
    return eng::finishCreate(t, t->initWithHandler(std::move(handler)));
}

bool QZToolbar::initWithHandler(Handler handler) {
    if (!KXLayer::init()) return false;
    m_handler = std::move(handler);
    m_menu = eng::Menu::create();
    if (!m_menu) return false;
    m_menu->setPosition(0, 0);
    addChild(m_menu, 1, qztag::kMenuHolder);
    setKeypadEnabled(true);
    return true;
}

eng::MenuItemImage* QZToolbar::addMenuItem(const std::string& normal, const std::string& selected, float x,
                                           float y, int tag, float scale, const std::string& disabled,
                                           int z) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(normal, selected, disabled);
    if (!item) return nullptr;
    item->setCallback([this](eng::MenuItem* pressed) { onMenuClick(pressed); });
    item->setScale(scale);
    item->setTag(tag);
    item->setPosition(x, y);
    m_menu->addChild(item, z, tag);
    return item;
}

KXSprite* QZToolbar::addSpriteMenuItem(const std::string& file, float x, float y, int tag, float scale,
                                       const std::string& selectedSuffix, const std::string& selectedExtra,
                                       int z, int priority) {
    KXSprite* sprite = KXSprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    sprite->setTag(tag);
    if (!selectedSuffix.empty()) sprite->setSelectedSpriteSuffix(selectedSuffix, selectedExtra);
    sprite->setSwallowsTouches(true);
    sprite->setTouchPriority(priority);
    sprite->setOnClick<QZToolbar>(this, &QZToolbar::onSpriteClick);
    sprite->saveCurrentPosition();
    sprite->saveCurrentScale();
    addChild(sprite, z, tag);
    return sprite;
}

void QZToolbar::onSpriteClick(eng::Node* node, void*) {
    onMenuClick(node);
}

eng::Node* QZToolbar::getItemByTag(int tag) const {
    if (m_menu)
        for (eng::Node* child : m_menu->getChildren())
            if (child->getTag() == tag) return child;
    for (eng::Node* child : getChildren())
        if (child->getTag() == tag && child != m_menu) return child;
    return nullptr;
}

void QZToolbar::setMusicButtonFile(const std::string& onFile, const std::string& offFile) {
    m_musicOnFile = onFile;
    m_musicOffFile = offFile;
}

void QZToolbar::musicButtonStatus() {
    eng::Node* item = getItemByTag(qztag::kMusic);
    if (!item) return;
    const bool muted = KXUtils::getIsBGMusicMute();
    std::string file = muted ? (m_musicOffFile.empty() ? kMusicOffDefault : m_musicOffFile)
                             : (m_musicOnFile.empty() ? kMusicOnDefault : m_musicOnFile);
    if (auto* sprite = dynamic_cast<KXSprite*>(item)) {
        sprite->loadSpriteTexture(file, false);
    } else if (auto* image = dynamic_cast<eng::MenuItemSprite*>(item)) {
        if (eng::Sprite* s = eng::Sprite::create(file)) image->setNormalImage(s);
    }
}

void QZToolbar::onMenuClick(eng::Node* item) {
    if (!item) return;
    if (item->getTag() == qztag::kMusic) {
        // One switch silences everything: the effects follow the music.
        KXUtils::setIsBGMusicMute(!KXUtils::getIsBGMusicMute());
        KXUtils::setIsEffectMute(KXUtils::getIsBGMusicMute());
        musicButtonStatus();
    }
    report(item);
}

void QZToolbar::keyBackClicked() {
    if (eng::Node* back = getItemByTag(qztag::kBack)) onMenuClick(back);
}

void QZToolbar::keyMenuClicked() {
    ENG_LOG_DEBUG("KXUtils", "%s: %s", "QZToolbar", "menu key");
    const int64_t now = KXUtils::millisecond();
    if (now - s_keyMenuClickedTime > 999) {
        s_keyMenuClickedTime = now;
        KXUtils::callaction_void(kLeaveTheGame, "");
    }
}

void QZToolbar::onEnter() {
    KXLayer::onEnter();
    musicButtonStatus();
}

// ---- QZPopupMenu --------------------------------------------------------------------------------------

QZPopupMenu* QZPopupMenu::createPopup(Handler handler) {
    auto* p = new QZPopupMenu;
    return eng::finishCreate(p, p->initWithHandler(std::move(handler)));
}

MyPopupMenu* MyPopupMenu::createMy(Handler handler) {
    auto* p = new MyPopupMenu;
    p->m_toggleOnMain = false;
    return eng::finishCreate(p, p->initWithHandler(std::move(handler)));
}

void QZPopupMenu::setMainItemTag(int tag) {
    m_mainItemTag = tag;
    close(true);
}

void QZPopupMenu::setHorizontalItemTags(const int* tags, int count) {
    m_horizontal.assign(tags, tags + (tags && count > 0 ? count : 0));
    closeRow(m_horizontal, true);
}

void QZPopupMenu::setVerticalItemTags(const int* tags, int count) {
    m_vertical.assign(tags, tags + (tags && count > 0 ? count : 0));
    closeRow(m_vertical, true);
}

void QZPopupMenu::open() {
    eng::Node* main = getItemByTag(m_mainItemTag);
    m_opened = true;
    if (main) {
        const eng::Vec2 p = main->getPosition();
        const eng::Rect box = main->boundingBox();
        const eng::Size win = eng::Director::instance().getWinSize();
        const float gapX = static_cast<float>(m_buttonSpace) + box.size.width;
        const float gapY = static_cast<float>(m_buttonSpace) + box.size.height;
        const eng::Vec2 stepH{p.x > win.width / 2 ? -gapX : gapX, 0};
        const eng::Vec2 stepV{0, p.y > win.height / 2 ? -gapY : gapY};
        auto unfold = [&](const std::vector<int>& row, eng::Vec2 step) {
            int n = 1;
            for (int tag : row) {
                eng::Node* item = getItemByTag(tag);
                if (!item) continue;
                item->stopAllActions();
                item->setVisible(true);
                item->runAction(eng::EaseBackOut::create(eng::MoveTo::create(
                    0.2f, {p.x + step.x * static_cast<float>(n), p.y + step.y * static_cast<float>(n)})));
                ++n;
            }
        };
        unfold(m_horizontal, stepH);
        unfold(m_vertical, stepV);
    }
    refreshMainItem();
}

void QZPopupMenu::closeRow(const std::vector<int>& row, bool instant) {
    eng::Node* main = getItemByTag(m_mainItemTag);
    if (!main) return;
    int index = 0;
    for (int tag : row) {
        eng::Node* item = getItemByTag(tag);
        if (!item) continue;
        item->stopAllActions();
        if (instant) {
            item->setVisible(false);
            item->setPosition(main->getPosition());
            if (item->getParent()) item->getParent()->reorderChild(item, main->getZOrder() - 1 - index);
        } else {
            item->runAction(
                eng::Sequence::create({eng::MoveTo::create(0.2f, main->getPosition()), eng::Hide::create()}));
        }
        ++index;
    }
}

void QZPopupMenu::close(bool instant) {
    closeRow(m_horizontal, instant);
    closeRow(m_vertical, instant);
    m_opened = false;
    refreshMainItem();
}

void QZPopupMenu::toggleMenu() {
    if (m_opened)
        close(false);
    else
        open();
}

void QZPopupMenu::openMenu(bool notify) {
    if (!m_opened) open();
    if (notify)
        if (eng::Node* main = getItemByTag(m_mainItemTag)) QZToolbar::onMenuClick(main);
}

void QZPopupMenu::closeMenu(bool notify, bool instant) {
    if (!m_opened && !instant) return;
    close(instant);
    if (notify)
        if (eng::Node* main = getItemByTag(m_mainItemTag)) QZToolbar::onMenuClick(main);
}

void QZPopupMenu::refreshMainItem() {
    auto* main = dynamic_cast<KXSprite*>(getItemByTag(m_mainItemTag));
    if (!main) return;
    if (m_opened)
        main->loadSpriteTextureAddSuffix("_", "opened", false);
    else
        main->loadSpriteTextureRemoveSuffix("_", false);
}

void QZPopupMenu::removeItem(int tag) {
    auto drop = [tag](std::vector<int>& row) { std::erase(row, tag); };
    drop(m_horizontal);
    drop(m_vertical);
    eng::Node* item = getItemByTag(tag);
    if (!item) return;
    if (m_opened) {
        closeMenu(true, false);
        item->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::RemoveSelf::create(true)}));
    } else {
        item->removeFromParent();
    }
}

void QZPopupMenu::onMenuClick(eng::Node* item) {
    if (item && m_toggleOnMain && item->getTag() == m_mainItemTag) toggleMenu();
    QZToolbar::onMenuClick(item);
}
