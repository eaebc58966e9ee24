// Sections: [state] [construction] [model] [category bar and side list] [picks] [frame and photo]
// [select-friend dialog] [leaving] [driver]
#include "scenes/beauty/BoyFriend.h"

#include "app/Common.h"
#include "app/Middle.h"
#include "content/names/BoyFriendNames.h"
#include "content/names/DecorNames.h"
#include "content/names/SharedUiNames.h"
#include "engine/actions/Actions.h"
#include "engine/automation/Automation.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "qz/QZForParent.h"
#include "qz/QZModalDialog.h"
#include "qz/QZSnapshotLayer.h"
#include "qz/QZToolbar.h"
#include "scenes/beauty/CarriedLook.h"

#include <algorithm>
#include <vector>

namespace bn = content::names::boyfriend;
namespace fc = content::names::friendchoice;

// ---- [state] ----
int changeBoyTimedress = 0;
bool friendScrollMenuIsFirstRun = true;
bool friendSideScrollIsFirstRun[12] = {true, true, true, true, true, true,
                                       true, true, true, true, true, true};

namespace {

constexpr float kBarItemWidth = 105;
constexpr float kBarViewHeight = 130;
constexpr float kPeopleDrop = 70;
constexpr int kDialogZ = 2000;
constexpr int kGateZ = 5000;

eng::Vec2 visibleOrigin() {
    return eng::Director::instance().getVisibleOrigin();
}
eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

// The placeholder and picture folder of every worn part.
struct PartInfo {
    const char* placeholder;
    const char* folder;
};
PartInfo partInfo(BoyFriend::Part part) {
    if (part < BoyFriend::CATEGORIES) {
        const bn::Category& c = bn::category(part);
        return {c.placeholder, c.wornFolder};
    }
    switch (part) {
    case BoyFriend::SUNGLASSES:
        return {bn::kSunglassesSlot, bn::kSunglasses};
    case BoyFriend::BRACELET:
        return {bn::kBraceletSlot, bn::kBracelet};
    default:
        return {bn::kBagSlot, bn::kBag};
    }
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// ---- [construction] ----
eng::Scene* BoyFriend::scene() {
    BoyFriend* layer = create();
    if (!layer) return nullptr;
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

BoyFriend* BoyFriend::create() {
    auto* s = new BoyFriend();
    return eng::finishCreate(s, s->init());
}

BoyFriend::~BoyFriend() {
    KXUtils::cancelPendingCallback(this);
}

bool BoyFriend::init() {
    if (!KXLayer::init()) return false;
    setAutoRegisterTouchDelegate(false, false);
    boyfriend::registerAutomation();
    Common::loadEffect();
    setKeypadEnabled(true);
    m_scale = eng::Director::instance().getVisibleSize().width / 768.0f;
    // Only the second slot has its own numbers; the street (-1) and the show (0 after its dialog) edit
    // the shown friend.
    m_second = g_leftOrRight == 1;
    initLayout();
    initFrames();
    initPopMenu();
    initModel();
    return true;
}

void BoyFriend::initLayout() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    m_layout = KXLayerJson::create(bn::kLayout);
    m_sideLayer = eng::Layer::create();
    m_sideLayer->ignoreAnchorPointForPosition(false);
    m_sideLayer->setAnchorPoint({0, 0});
    const bool tall = KXUtils::getDeviceType() == "iPhone5";
    m_sideLayer->setScale(tall ? 0.85f : m_scale);
    m_sideLayer->setPosition(tall ? eng::Vec2{40, 0} : o);
    m_sideLayer->setVisible(false);
    addChild(m_sideLayer, 30);
    if (!m_layout) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "BoyFriend::initLayout", "no layout");
        return;
    }
    m_layout->setAutoRegisterTouchDelegate(false, false);
    m_layout->ignoreAnchorPointForPosition(false);
    m_layout->setAnchorPoint({0.5f, 0});
    m_layout->setScale(m_scale);
    m_layout->setPosition(win.width / 2, 0);
    addChild(m_layout, 0);
    if (eng::Node* bg = m_layout->getSubNodeByKey(bn::kBg)) {
        eng::RefPtr<eng::Node> keep(bg);
        bg->removeFromParentAndCleanup(false);
        bg->setAnchorPoint({0.5f, 0.5f});
        bg->setScale(m_scale);
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, -1);
    }
}

void BoyFriend::initFrames() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    // Frame pictures from the layout, or drawn afresh when the layout lacks them.
    auto takeOut = [this](const char* name, const char* fallback) {
        KXSprite* s = m_layout ? m_layout->getSubSpriteByKey(name) : nullptr;
        if (s) {
            eng::RefPtr<eng::Node> keep(s);
            s->removeFromParentAndCleanup(false);
        } else {
            s = KXSprite::create(fallback);
        }
        if (s) s->setAutoRegisterTouchDelegate(false, false);
        return s;
    };
    m_bottomBar = takeOut(bn::kBottomBar, content::names::decor::kBottomBar);
    m_bottomBar->setVisible(true);
    m_bottomBar->setAnchorPoint({0.5f, 0});
    m_bottomBar->setScale(m_scale);
    m_bottomBar->setPosition(win.width / 2, o.y);
    addChild(m_bottomBar, 20);
    const float barH = m_bottomBar->getContentSize().height;

    m_toggle = KXSprite::create(content::names::decor::kToggleHide);
    m_toggle->setAnchorPoint({0, 0});
    m_toggle->setPosition(22, barH - 40);
    m_toggle->setOnClick(this, &BoyFriend::onToggleClick);
    m_bottomBar->addChild(m_toggle, -1);

    std::vector<std::string> icons;
    for (int c = 0; c < CATEGORIES; ++c)
        icons.push_back(bn::barIcon(c));
    eng::Array* items = KXScrollItem::itemsSpriteWithFileVector(
        icons, false, 0, barH * m_scale / 3 + 10, m_scale, kBarItemWidth * m_scale, kBarViewHeight * m_scale);
    if (KXSprite* next = KXSprite::create(bn::kNextIcon)) {
        next->setScale(m_scale);
        next->setPosition(0, (o.y + 50) * m_scale);
        next->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeOut::create(1.0f), eng::FadeIn::create(1.0f)})));
        if (KXScrollItem* item =
                KXScrollItem::create(next, kBarItemWidth * m_scale, kBarViewHeight * m_scale))
            items->addObject(item);
    }
    m_categoryBar = KXHScrollLayer::create();
    m_categoryBar->initWithItems(items, {o.x, 10, 768 * m_scale, kBarViewHeight * m_scale}, nullptr, false,
                                 this, &BoyFriend::onCategoryClick, 180, KXBase::DEFAULT_EFFECT_COLOR, true,
                                 true, true, 0, false);
    m_categoryBar->setPageMode(false);
    addChild(m_categoryBar, 120);
    if (friendScrollMenuIsFirstRun) {
        m_categoryBar->setPositionX(m_categoryBar->getMinPosition());
        m_categoryBar->setFirstPageLoaded(true);
    }

    m_sideBar = takeOut(bn::kSideBar, content::names::decor::kSideBar);
    m_sideBar->setAnchorPoint({0, 0});
    m_sideBar->setScale(m_scale);
    const eng::Size side = m_sideBar->getContentSize();
    m_sideBar->setPosition(win.width - o.x - side.width * m_scale,
                           (win.height - side.height * m_scale) / 2 - o.y);
    m_sideBar->setVisible(false);
    addChild(m_sideBar, 10);
}

void BoyFriend::initPopMenu() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    m_menu = QZPopupMenu::create<BoyFriend>(this, &BoyFriend::onMenuItem);
    if (m_menu) {
        const float x = o.x + 10, y = win.height - 10;
        struct Item {
            const char* file;
            int tag;
        };
        const Item items[] = {
            {"button/menu.png", qztag::kMain},      {"button/home.png", TAG_HOME},
            {"button/music_on.png", qztag::kMusic}, {"button/camera.png", TAG_CAMERA},
            {"button/rate.png", TAG_RATE},          {"button/moregame.png", TAG_MORE_GAMES}};
        for (const Item& it : items)
            if (KXSprite* b = m_menu->addSpriteMenuItem(it.file, x, y, it.tag, m_scale))
                b->setAnchorPoint({0, 1});
        float streetH = 0;
        if (KXSprite* street =
                m_menu->addSpriteMenuItem("button/street.png", win.width - x, y, TAG_STREET, m_scale)) {
            street->setAnchorPoint({1, 1});
            street->saveCurrentPosition();
            streetH = street->getContentSize().height * m_scale;
        }
        if (KXSprite* next = m_menu->addSpriteMenuItem(bn::kNextIcon, win.width - x, y - streetH - 10,
                                                       TAG_NEXT, m_scale)) {
            next->setAnchorPoint({1, 1});
            next->saveCurrentPosition();
        }
        if (KXSprite* pick =
                m_menu->addSpriteMenuItem(bn::kSelectFriendButton, x, 350, TAG_SELECT_FRIEND, m_scale)) {
            pick->setAnchorPoint({0, 1});
            pick->saveCurrentPosition();
        }
        m_menu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
        m_menu->setButtonSpace(10);
        const int horizontal[] = {TAG_HOME};
        const int vertical[] = {qztag::kMusic, TAG_CAMERA, TAG_RATE, TAG_MORE_GAMES};
        m_menu->setMainItemTag(qztag::kMain);
        m_menu->setHorizontalItemTags(horizontal, 1);
        m_menu->setVerticalItemTags(vertical, 4);
        m_menu->musicButtonStatus();
        addChild(m_menu, 999);
    }
    // The die: a random outfit, only when its picture is part of the content.
    if (!eng::FileUtils::instance().fullPathForFilename(content::names::shared::kShuffleButton).empty()) {
        m_shuffle = KXSprite::create(content::names::shared::kShuffleButton);
        if (m_shuffle) {
            m_shuffle->setScale(m_scale);
            m_shuffle->setAnchorPoint({0, 1});
            m_shuffle->setPosition(o.x + 10, 470 * m_scale);
            m_shuffle->setTag(TAG_SHUFFLE);
            m_shuffle->setOnClick(this, &BoyFriend::onShuffleClick);
            addChild(m_shuffle, 999);
        }
    }
    m_snapshot = QZSnapshotLayer::create();
    if (m_snapshot) {
        m_snapshot->addButton("button/snapshot/close.png", TAG_SNAPSHOT_CLOSE, m_scale, 0, 0);
        for (auto [file, tag] : {std::pair{"button/snapshot/photos.png", TAG_PHOTOS},
                                 std::pair{"button/snapshot/email.png", TAG_EMAIL},
                                 std::pair{"button/snapshot/facebook.png", TAG_SHARE}})
            m_snapshot->addButton(file, tag, 0.8f * m_scale, 0, 0, "_", "selected");
        m_snapshot->setOnButtonClick<BoyFriend>(this, &BoyFriend::onSnapshotButton);
        addChild(m_snapshot, QZSnapshotLayer::Z_ORDER);
    }
}

void BoyFriend::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    if (friendScrollMenuIsFirstRun && m_categoryBar) {
        friendScrollMenuIsFirstRun = false;
        m_categoryBar->stopAllActions();
        m_categoryBar->runAction(eng::MoveTo::create(1.0f, {0, m_categoryBar->getPositionY()}));
    }
    eng::TextureCache::instance().removeUnusedTextures();
}

// ---- [model] ----
int* BoyFriend::number(Part part) const {
    const bool s = m_second;
    switch (part) {
    case TOP:
        return s ? &g_flagFriendWaist2 : &g_flagFriendWaist;
    case TROUSERS:
        return s ? &g_flagFriendPants2 : &g_flagFriendPants;
    case DRESS:
        return s ? &g_flagFriendDress2 : &g_flagFriendDress;
    case COAT:
        return s ? &g_flagFriendCoat2 : &g_flagFriendCoat;
    case NECKLACE:
        return s ? &g_flagFriendNecklace2 : &g_flagFriendNecklace;
    case EARRING:
        return s ? &g_flagFriendEarring2 : &g_flagFriendEarring;
    case TIARA:
        return s ? &g_flagFriendTiara2 : &g_flagFriendTiara;
    case STOCKINGS:
        return s ? &g_flagFriendStockings2 : &g_flagFriendStockings;
    case SHOE:
        return s ? &g_flagFriendShoe2 : &g_flagFriendShoe;
    case GLOVE:
        return &g_flagFriendGlove;
    case SCARF:
        return &g_flagFriendScarf;
    case PROP:
        return s ? &g_flagFriendProp2 : &g_flagFriendProp;
    case SUNGLASSES:
        return s ? &g_flagFriendSunglasses2 : &g_flagFriendSunglasses;
    case BRACELET:
        return s ? &g_flagFriendBracelet2 : &g_flagFriendBracelet;
    default:
        return s ? &g_flagFriendBag2 : &g_flagFriendBag;
    }
}

void BoyFriend::initModel() {
    m_people = m_layout ? m_layout->getSubSpriteByKey(bn::kPeople) : nullptr;
    if (!m_people) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "BoyFriend::initModel", "no people node");
        return;
    }
    m_people->setAutoRegisterTouchDelegate(false, false);
    m_people->setPositionY(m_people->getPositionY() - kPeopleDrop);
    if (KXUtils::isIPhone5()) {
        m_people->setScale(1.15f);
        m_people->setPositionY(m_people->getPositionY() + 110);
    }
    for (int p = 0; p < PART_COUNT; ++p)
        if (KXSprite* slot = m_layout->getSubSpriteByKey(partInfo(Part(p)).placeholder)) {
            slot->saveCurrentPosition();
            slot->setVisible(false);
        }
    auto orOne = [](int v) { return v == 0 ? 1 : v; };
    int& skin = m_second ? g_flagFriendSkin2 : g_flagFriendSkin;
    createFriendSkin(skin == 0 ? 2 : skin);
    createFriendWaist(orOne(*number(TOP)));
    createFriendPants(orOne(*number(TROUSERS)));
    createFriendCoat(*number(COAT));
    createFriendDress(*number(DRESS));
    const Part rest[] = {TIARA, SUNGLASSES, NECKLACE, EARRING, BRACELET, STOCKINGS,
                         SHOE,  BAG,        PROP,     GLOVE,   SCARF};
    for (Part p : rest) {
        // The second slot's extras belong to the second slot only.
        if (!m_second && (p == SUNGLASSES || p == BRACELET || p == BAG)) continue;
        createFriendPart(p, orOne(*number(p)));
    }
}

KXSprite* BoyFriend::place(Part part, int n, float dx, float dy) {
    if (!m_layout || !m_people || n < 1) return nullptr;
    const PartInfo info = partInfo(part);
    KXSprite* slot = m_layout->getSubSpriteByKey(info.placeholder);
    if (!slot) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %s", "BoyFriend::place", "no placeholder",
                 info.placeholder);
        return nullptr;
    }
    slot->setVisible(false);
    const std::string file = KXUtils::stringAddInt(info.folder, n, 3) + ".png";
    if (eng::FileUtils::instance().fullPathForFilename(file).empty()) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %s", "BoyFriend::place", "missing picture",
                 file.c_str());
        return nullptr;
    }
    KXSprite* sprite = KXSprite::create(file);
    if (!sprite) return nullptr;
    sprite->setAutoRegisterTouchDelegate(false, false);
    const eng::Vec2 at = slot->getSavedPosition();
    sprite->setPosition(at.x + dx, at.y + dy);
    if (part == NECKLACE) {
        sprite->setScaleX(slot->getScaleX());
        sprite->setScaleY(slot->getScaleY());
    }
    m_people->addChild(sprite, slot->getZOrder());
    m_worn[part] = sprite;
    return sprite;
}

void BoyFriend::removeWorn(Part part) {
    if (m_worn[part]) {
        m_worn[part]->removeFromParent();
        m_worn[part] = nullptr;
    }
}

void BoyFriend::createFriendSkin(int n) {
    if (!m_people || n < 1 || n > bn::kBodies) return;
    m_people->loadSpriteTexture(bn::body(n), false);
}

void BoyFriend::createFriendWaist(int n) {
    *number(TOP) = n;
    removeWorn(TOP);
    place(TOP, n, bn::kTopOffset.x, bn::kTopOffset.y);
    if (m_worn[DRESS]) {
        removeWorn(DRESS);
        *number(DRESS) = 0;
    }
    if (!m_worn[TROUSERS]) {
        int& pants = *number(TROUSERS);
        if (pants == 0) pants = 1;
        place(TROUSERS, pants, bn::kTrousersUnderTopOffset.x, bn::kTrousersUnderTopOffset.y);
    }
}

void BoyFriend::createFriendPants(int n) {
    *number(TROUSERS) = n;
    if (*number(TOP) >= 1) {
        removeWorn(TOP);
        place(TOP, *number(TOP), bn::kTopOffset.x, bn::kTopOffset.y);
    }
    removeWorn(TROUSERS);
    place(TROUSERS, n, bn::kTrousersOffset.x, bn::kTrousersOffset.y);
    if (m_worn[DRESS]) {
        removeWorn(DRESS);
        *number(DRESS) = 0;
    }
}

void BoyFriend::createFriendDress(int n) {
    if (n < 1) return;
    removeWorn(DRESS);
    removeWorn(TOP);
    removeWorn(TROUSERS);
    place(DRESS, n, bn::kDressOffset.x, bn::kDressOffset.y);
}

void BoyFriend::createFriendCoat(int n) {
    *number(COAT) = n;
    removeWorn(COAT);
    if (n >= 1) place(COAT, n, bn::kCoatOffset.x, bn::kCoatOffset.y);
}

void BoyFriend::createFriendPart(Part part, int n) {
    *number(part) = n;
    if (part == STOCKINGS)
        place(part, n, bn::kStockingsOffset.x, bn::kStockingsOffset.y);
    else
        place(part, n, 0, 0);
}

// ---- [category bar and side list] ----
void BoyFriend::onCategoryClick(eng::Node* node, void*) {
    if (node) chooseCategory(node->getTag());
}

void BoyFriend::chooseCategory(int index) {
    if (index < 0 || index > CATEGORIES) return;
    Common::sound.play("general:choose_01");
    if (index == CATEGORIES) {
        goToShow();
    } else if (index == m_openCategory) {
        closeSideList();
    } else {
        m_openCategory = index;
        m_sideBar->setVisible(true);
        m_sideLayer->setVisible(true);
        openSideList(index);
    }
    eng::TextureCache::instance().removeUnusedTextures();
}

void BoyFriend::openSideList(int category) {
    if (m_sideList) {
        m_sideList->removeFromParent();
        m_sideList = nullptr;
    }
    const eng::Vec2 o = visibleOrigin();
    const float cs = m_sideLayer->getScale();
    const eng::Vec2 p = m_sideBar->getPosition();
    const eng::Size bar = m_sideBar->getContentSize();
    const eng::Vec2 origin = m_sideLayer->getPosition();
    // The side bar's rectangle in the side layer's space, less a margin at its foot.
    const eng::Rect view{(p.x - origin.x) / cs, (p.y - origin.y) / cs + 20, bar.width * m_scale / cs,
                         bar.height * m_scale / cs - 20};
    const bn::Category& cat = bn::category(category);
    std::vector<std::string> files;
    for (int n = 1; n <= cat.count; ++n)
        files.push_back(bn::thumbnail(category, n));
    bool& first = friendSideScrollIsFirstRun[category];
    eng::Array* items = KXScrollItem::itemsSpriteWithFileVector(
        files, !first, view.getMidX(), -o.y, m_scale / cs, view.size.width, cat.spacing * m_scale / cs);
    m_sideList = KXVScrollLayer::create();
    m_sideList->initWithItems(items, view, nullptr, !first, this, &BoyFriend::onSideClick, 180,
                              eng::Color3B{255, 255, 255}, true, true, true, 0, false);
    m_sideList->setPageMode(false);
    m_sideLayer->addChild(m_sideList, 11);
    if (first) {
        first = false;
        const float range = m_sideList->getMaxPosition() - m_sideList->getMinPosition();
        if (range > 50) {
            const float top = m_sideList->getMinPosition();
            m_sideList->setPositionY(m_sideList->getMaxPosition());
            m_sideList->setFirstPageLoaded(true);
            m_sideList->runAction(
                eng::MoveTo::create(std::min(range / 2000.0f, 1.0f), {m_sideList->getPositionX(), top}));
        }
    }
}

void BoyFriend::closeSideList() {
    if (m_sideList) {
        m_sideList->removeFromParent();
        m_sideList = nullptr;
    }
    m_sideBar->setVisible(false);
    m_sideLayer->setVisible(false);
    m_openCategory = -1;
}

// ---- [picks] ----
void BoyFriend::onSideClick(eng::Node* node, void*) {
    if (node) chooseItem(node->getTag());
}

void BoyFriend::afterPick(KXSprite* placed) {
    Common::sound.play("general:choose_02");
    if (m_people) {
        if (!m_particles) {
            m_particles = eng::ParticleSystem::create(bn::kSparkles);
            if (m_particles) {
                m_particles->setPosition(150, m_people->getContentSize().height / 2);
                m_people->addChild(m_particles, 100);
            }
        } else {
            m_particles->resetSystem();
        }
    }
    if (++changeBoyTimedress > 2) {
        Common::playRandomModelEffect(8);
        changeBoyTimedress = 0;
    }
    if (placed && m_particles) m_particles->setPosition(placed->getPosition());
}

void BoyFriend::chooseItem(int index) {
    const int category = m_openCategory;
    const int v = index + 1;
    if (category < 0 || category >= CATEGORIES || v < 1 || v > bn::category(category).count) return;
    const Part part = Part(category);
    switch (part) {
    case TOP:
        *number(TOP) = v;
        removeWorn(TOP);
        createFriendWaist(v);
        *number(DRESS) = 0;
        break;
    case TROUSERS:
        *number(TROUSERS) = v;
        removeWorn(TROUSERS);
        createFriendPants(v);
        *number(DRESS) = 0;
        break;
    case DRESS:
        *number(DRESS) = v;
        createFriendDress(v);
        break;
    case COAT:
        createFriendCoat(v);
        break;
    default:
        removeWorn(part);
        createFriendPart(part, v);
        break;
    }
    afterPick(m_worn[part]);
}

void BoyFriend::onShuffleClick(eng::Node*, void*) {
    shuffle();
}

void BoyFriend::shuffle() {
    auto pick = [](int count) { return 1 + KXUtils::randomInt(count); };
    // A one-piece about one time in three, otherwise a top with trousers.
    if (KXUtils::randomInt(3) == 0) {
        const int dress = pick(bn::category(DRESS).count);
        *number(DRESS) = dress;
        createFriendDress(dress);
    } else {
        *number(DRESS) = 0;
        removeWorn(DRESS);
        removeWorn(TROUSERS);
        createFriendWaist(pick(bn::category(TOP).count));
        createFriendPants(pick(bn::category(TROUSERS).count));
    }
    // No coat one time in (count + 1).
    createFriendCoat(KXUtils::randomInt(bn::category(COAT).count + 1));
    for (Part p : {NECKLACE, EARRING, TIARA, STOCKINGS, SHOE, GLOVE, SCARF, PROP}) {
        removeWorn(p);
        createFriendPart(p, pick(bn::category(p).count));
    }
    afterPick(m_worn[DRESS] ? m_worn[DRESS] : m_worn[TOP]);
}

// ---- [frame and photo] ----
void BoyFriend::onToggleClick(eng::Node*, void*) {
    toggleBars();
}

void BoyFriend::toggleBars() {
    if (!m_toggle || !m_bottomBar || !m_categoryBar) return;
    KXUtils::playEffect("button");
    m_toggle->setEnabled(false);
    const float shift = m_bottomBar->getContentSize().height * m_scale - 30;
    if (m_barsShown) {
        m_barsShown = false;
        m_categoryBar->setEnabled(false);
        for (eng::Node* n : {static_cast<eng::Node*>(m_categoryBar), static_cast<eng::Node*>(m_bottomBar)})
            n->runAction(eng::MoveBy::create(0.3f, {0, -shift}));
        runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                                             m_toggle->loadSpriteTexture(content::names::decor::kToggleShow,
                                                                         false);
                                             m_toggle->setEnabled(true);
                                         })}));
    } else {
        m_barsShown = true;
        for (eng::Node* n : {static_cast<eng::Node*>(m_categoryBar), static_cast<eng::Node*>(m_bottomBar)})
            n->runAction(eng::MoveBy::create(0.3f, {0, shift}));
        runAction(eng::Sequence::create({eng::DelayTime::create(0.4f), eng::CallFunc::create([this] {
                                             m_categoryBar->setEnabled(true);
                                             m_toggle->loadSpriteTexture(content::names::decor::kToggleHide,
                                                                         false);
                                             m_toggle->setEnabled(true);
                                         })}));
    }
}

void BoyFriend::setFrameVisible(bool visible) {
    if (m_menu) {
        m_menu->setVisible(visible);
        m_menu->setEnabled(visible, true);
        if (!visible) m_menu->closeMenu(false, true);
    }
    if (m_shuffle) {
        m_shuffle->setVisible(visible);
        m_shuffle->setEnabled(visible);
    }
    m_categoryBar->setVisible(visible);
    m_categoryBar->setEnabled(visible);
    m_bottomBar->setVisible(visible);
    const bool listOpen = visible && m_openCategory >= 0;
    m_sideBar->setVisible(listOpen);
    m_sideLayer->setVisible(listOpen);
}

void BoyFriend::screenShot() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    KXUtils::stopAllEffect();
    Common::sound.play("general:camera");
    setFrameVisible(false);
    KXSprite* logo = KXSprite::create("welcome/titleSmall.png");
    if (logo) {
        logo->setScale(m_scale);
        logo->setAnchorPoint({1, 0});
        logo->setPosition(win.width - o.x - 20, o.y + 20);
        addChild(logo, 5000);
    }
    const bool shown = m_snapshot && m_snapshot->snapShow(this, true, false);
    if (logo) logo->removeFromParent();
    if (!shown) setFrameVisible(true);
}

bool BoyFriend::isShowingPhoto() const {
    return m_snapshot && m_snapshot->isVisible();
}

void BoyFriend::onSnapshotButton(eng::Node* node, void*) {
    if (node) onButtonTag(node->getTag());
}

void BoyFriend::onMenuItem(eng::Node* item) {
    // The menu opens, closes and switches the music itself.
    if (!item || item->getTag() == qztag::kMain || item->getTag() == qztag::kMusic) return;
    onButtonTag(item->getTag());
}

void BoyFriend::onButtonTag(int tag) {
    switch (tag) {
    case TAG_HOME:
        Common::sound.play("general:button_confirm");
        KXUtils::showMessageYesNo("Are you sure to start over? All changes will be lost.", TAG_HOME, this,
                                  &BoyFriend::onHostAnswer);
        break;
    case TAG_CAMERA:
        screenShot();
        break;
    case TAG_RATE:
    case TAG_MORE_GAMES:
        // Both leave the game: the parents' gate first.
        Common::sound.play(tag == TAG_RATE ? "general:button_confirm" : "general:vantry_button");
        if (m_menu) m_menu->closeMenu(false, false);
        QZForParent::show<BoyFriend>(this, kGateZ, this, &BoyFriend::onGatePassed, tag, "");
        break;
    case TAG_STREET:
        Common::sound.play("general:button_confirm");
        leaveTo(SCENE_STREET);
        break;
    case TAG_NEXT:
        Common::sound.play("general:button_confirm");
        goToShow();
        break;
    case TAG_SELECT_FRIEND:
        Common::sound.play("general:button_open");
        showSelectPeopleDialog();
        break;
    case TAG_PHOTOS:
        Common::sound.play("general:button_confirm");
        KXUtils::saveLastScreenShotToSystemAlbum(QZSnapshotLayer::ALBUM_NAME, true, true);
        break;
    case TAG_EMAIL:
    case TAG_SHARE:
        Common::sound.play("general:button_confirm");
        if (m_snapshot) m_snapshot->handleSharedButton(tag, this);
        break;
    case TAG_SNAPSHOT_CLOSE:
        // The snapshot layer has hidden itself already.
        Common::sound.play("general:button_close");
        setFrameVisible(true);
        break;
    default:
        break;
    }
}

void BoyFriend::onGatePassed(int tag, const char*) {
    KXUtils::callaction_void(tag, "");
}

void BoyFriend::onHostAnswer(int tag, const char* value) {
    onDialogCallBack(tag, value ? value : "");
}

void BoyFriend::onDialogCallBack(int tag, const char* answer) {
    if (tag == TAG_HOME && answer && answer[0] == 'Y') leaveTo(SCENE_TITLE);
}

// ---- [select-friend dialog] ----
KXLayerJson* BoyFriend::getSelectPeopleLayout() const {
    return m_selectPeopleDialog ? dynamic_cast<KXLayerJson*>(m_selectPeopleDialog->getContent()) : nullptr;
}

void BoyFriend::showSelectPeopleDialog() {
    if (m_selectPeopleDialog) return;
    KXLayerJson* layout = KXLayerJson::create(fc::kLayout);
    if (!layout) return;
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setScale(m_scale);
    layout->setSubNodeOnClick<BoyFriend>(fc::kClose, this, &BoyFriend::selectPeopleCloseButtonOnClick, 1,
                                         -128, true);
    layout->setSubNodeOnClick<BoyFriend>(fc::kConfirm, this, &BoyFriend::selectPeopleOkButtonOnClick, 1, -128,
                                         true);
    for (const char* hidden : {fc::kShowConfirm, fc::kShowDress})
        if (eng::Node* n = layout->getSubNodeByKey(hidden)) {
            n->setVisible(false);
            if (KXBase* kx = KXBase::convertToKXBase(n)) kx->setEnabled(false);
        }
    const int current = m_second ? g_flagFriendSkin2 : g_flagFriendSkin;
    eng::Array* items = eng::Array::create();
    for (int i = 1; i <= bn::kBodies; ++i) {
        KXLayer* panel = layout->getSubLayerByKey(fc::panel(i).c_str());
        if (!panel) continue;
        eng::RefPtr<eng::Node> keep(panel);
        panel->setPositionY(panel->getPositionY() + fc::kFriendRaise);
        panel->removeFromParentAndCleanup(false);
        const eng::Size size = panel->getContentSize();
        if (KXScrollItem* item = KXScrollItem::itemWithKXBase(panel, size.width + 10, size.height))
            items->addObject(item);
        if (i == current) {
            if (KXSprite* mark = layout->getSubSpriteByKey(fc::mark(i).c_str())) {
                mark->loadSpriteTexture(fc::kTakenMark, false);
                mark->setVisible(true);
            }
        } else {
            layout->setSubNodeOnClick<BoyFriend>(fc::person(i).c_str(), this, &BoyFriend::selectPeopleOnClick,
                                                 1, -100000, false);
        }
    }
    eng::Node* area = layout->getSubNodeByKey(fc::kListArea);
    const eng::Rect rect = area ? area->boundingBox() : eng::Rect{30, 130, 640, 270};
    m_friendList = KXHScrollLayer::create();
    m_friendList->setNewTouchPriority(-100000);
    m_friendList->initWithItems(items, rect, nullptr, false, 130, KXBase::DEFAULT_EFFECT_COLOR, true, true,
                                true, 0, false);
    m_friendList->setPageMode(false);
    layout->addChild(m_friendList, 2000);
    if (eng::Node* ok = layout->getSubNodeByKey(fc::kConfirm)) ok->setVisible(false);
    m_selectPeopleDialog = QZModalDialog::create(layout);
    if (!m_selectPeopleDialog) {
        m_friendList = nullptr;
        return;
    }
    const eng::Size win = winSize();
    layout->setPosition(win.width / 2, win.height / 2);
    addChild(m_selectPeopleDialog, kDialogZ);
    m_selectPeopleDialog->show(2);
}

void BoyFriend::selectPeopleOnClick(eng::Node* node, void*) {
    KXLayerJson* layout = getSelectPeopleLayout();
    const char* key = layout ? layout->getSubKeyByNode(node) : nullptr;
    if (!key) return;
    Common::sound.play("general:button_confirm");
    const int i = std::atoi(key + 6); // after "people"
    if (i < 1 || i > bn::kBodies) return;
    for (int j = 1; j <= bn::kBodies; ++j)
        if (KXSprite* mark = layout->getSubSpriteByKey(fc::mark(j).c_str()))
            if (fileName(mark->getSpriteFileName()) != fc::kTakenMarkName) mark->setVisible(false);
    if (eng::Node* mark = layout->getSubNodeByKey(fc::mark(i).c_str())) mark->setVisible(true);
    if (eng::Node* ok = layout->getSubNodeByKey(fc::kConfirm)) ok->setVisible(true);
}

int BoyFriend::getSelectPeopleInt() const {
    KXLayerJson* layout = getSelectPeopleLayout();
    if (!layout) return 0;
    for (int j = 1; j <= bn::kBodies; ++j) {
        KXSprite* mark = layout->getSubSpriteByKey(fc::mark(j).c_str());
        if (mark && mark->isVisible() && fileName(mark->getSpriteFileName()) == fc::kChosenMark) return j;
    }
    return 0;
}

void BoyFriend::selectPeopleOkButtonOnClick(eng::Node*, void*) {
    Common::sound.play("general:button_confirm");
    const int j = getSelectPeopleInt();
    if (j == 0) return;
    (m_second ? g_flagFriendSkin2 : g_flagFriendSkin) = j;
    closeSelectPeopleDialog();
    createFriendSkin(j);
}

void BoyFriend::selectPeopleCloseButtonOnClick(eng::Node*, void*) {
    Common::sound.play("general:button_close");
    closeSelectPeopleDialog();
}

void BoyFriend::closeSelectPeopleDialog() {
    if (!m_selectPeopleDialog) return;
    m_selectPeopleDialog->close(true);
    m_selectPeopleDialog = nullptr;
    m_friendList = nullptr;
}

// ---- [leaving] ----
void BoyFriend::keyBackClicked() {
    Common::sound.play("general:button_close");
    if (isShowingPhoto()) {
        m_snapshot->hide(false);
        setFrameVisible(true);
        return;
    }
    if (m_selectPeopleDialog) {
        closeSelectPeopleDialog();
        return;
    }
    leaveTo(SCENE_STREET);
}

void BoyFriend::goToShow() {
    if (g_flagShow == 0) g_flagShow = 1;
    if (g_flagFriendSkin == 0) g_flagFriendSkin = 2;
    g_boyIsHere = 1;
    leaveTo(SCENE_SHOW);
}

void BoyFriend::leaveTo(int id) {
    if (m_requestedScene != 0) return; // already on the way
    m_requestedScene = id;
    Middle::goTo(id);
}

// ---- [driver] ----
namespace boyfriend {

namespace {

BoyFriend* findScene(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* s = dynamic_cast<BoyFriend*>(node)) return s;
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findScene(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (BoyFriend* s = findScene(child)) return s;
    return nullptr;
}

BoyFriend* runningScene() {
    return findScene(eng::Director::instance().getRunningScene());
}

KXScrollLayer* listNamed(BoyFriend* s, const std::string& list) {
    if (!s) return nullptr;
    if (list == "categoryBar") return s->getCategoryBar();
    if (list == "sideList") return s->getSideList();
    if (list == "friendList") return s->getFriendList();
    return nullptr;
}

class Lists : public eng::AutomationProvider {
public:
    int listSize(eng::Node* root, const std::string& list) override {
        KXScrollLayer* l = listNamed(findScene(root), list);
        return l ? l->getItemCount() : -1;
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        KXScrollLayer* l = listNamed(findScene(root), list);
        if (!l || index < 0 || index >= l->getItemCount()) return nullptr;
        l->stopAllActions();
        const float start = l->isHScrollbox() ? l->getMaxPosition() : l->getMinPosition();
        const float pos = index == 0 ? start : l->getItemScrollPosition(index - 1);
        if (l->isHScrollbox())
            l->setPositionX(pos);
        else
            l->setPositionY(pos);
        l->lazyLoadPage(l->getPageFromPosition(pos), false);
        KXScrollItem* item = l->getItem(index);
        return item ? item->getContentNode() : nullptr;
    }
};

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

} // namespace

void registerAutomation() {
    static Lists provider;
    eng::Automation& a = eng::Automation::instance();
    a.removeProvider(&provider);
    a.addProvider(&provider);
    a.setStateVariable("changeBoyTimedress", [] { return integer(changeBoyTimedress); });
    a.setStateVariable("boyFriendOpenCategory", [] {
        BoyFriend* s = runningScene();
        return integer(s ? s->getOpenCategory() : -1);
    });
    a.setStateVariable("boyFriendPhoto", [] {
        BoyFriend* s = runningScene();
        return eng::AutomationValue(s && s->isShowingPhoto());
    });
    a.setStateVariable("boyFriendDialog", [] {
        BoyFriend* s = runningScene();
        return eng::AutomationValue(s && s->getSelectPeopleDialog());
    });
}

} // namespace boyfriend
