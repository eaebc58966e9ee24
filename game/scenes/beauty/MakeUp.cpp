// The make-up table: building, the page bar and side lists, the accessories, the menu, photo, reset,
// back key and daily-task mode. The painting is in MakeUpPaint.cpp.
//
// [building] init, frames, model assembly, page nodes, greeting
// [pages] page change, page item clicks, side lists and their choices
// [menu] menu, photo, reset, leaving, back key
// [task] daily-task mode
#include "scenes/beauty/MakeUp.h"
#include "content/names/TaskNames.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "content/names/MakeUpNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXTrackBar.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "qz/QZModalDialog.h"
#include "qz/QZStandardMenu.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUpAutomation.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/StreetScene.h"

#include <algorithm>
#include <cmath>

namespace mn = content::names::makeUp;

// Counts choices towards the heroine's next remark. It is global, so the count carries over when
// the table is left and opened again.
int changeTimes = 0;
bool MakeUp::s_isFirstTimeIntoMakeUp = true;
// Slot 0 belongs to the page bar and slot n + 1 to side list n. A slot turns false once its
// opening scroll has been prepared, and stays so for later visits until resetForTests.
std::array<bool, 10> MakeUp::s_firstRun = {true, true, true, true, true, true, true, true, true, true};

// Created at the first call and never deleted, so the steps are not destroyed during static
// teardown at exit. The history is shared by all MakeUp layers rather than owned by one; reset and
// resetForTests empty it.
std::deque<MakeUp::UndoStep>& MakeUp::undoSteps() {
    static auto* steps = new std::deque<UndoStep>;
    return *steps;
}

// Restores only the static and global state that outlives a layer. The members of a layer get
// their starting values in initVariables.
void MakeUp::resetForTests() {
    undoSteps().clear();
    s_isFirstTimeIntoMakeUp = true;
    s_firstRun.fill(true);
    changeTimes = 0;
}

namespace {

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

eng::Vec2 visibleOrigin() {
    return eng::Director::instance().getVisibleOrigin();
}

// Pictures and voice lines the make-up table shares with the other activities.
constexpr const char* kDotGray = "dotGray.png";
constexpr const char* kDotWhite = "dotWhite.png";
constexpr const char* kLogo = "welcome/titleSmall.png";
constexpr const char* kResetButton = "button/reset.png";
constexpr const char* kUndoButton = "button/undo.png";
constexpr const char* kTaskBackButton = "button/back.png";
constexpr const char* kTaskFinishButton = "ui/task/hint/button.png";
constexpr const char* kTaskExplainButton = "ui/task/hint/button002.png";
constexpr const char* kVoiceFirst = "makeUp_ohcanyoumake";
constexpr const char* kVoiceAgain = "makeUp_hahaplesasedesign";
constexpr const char* kVoiceEnter = "makeup:girl_enter";

constexpr int kTaskBack = 1, kTaskFinish = 2, kTaskExplain = 3;
constexpr int kTaskButtonTagBase = 4000;
constexpr int kTaskDialogZ = 2000;
constexpr int kDailyTask = 2;

// Each heroine's own eyes and hair when none are chosen yet (heroine 1..4).
constexpr int kDefaultEye[4] = {1, 2, 3, 6};
// Indexed by heroine - 1, like the eyes above: heroine 4 gets eyes 6 and hair 3.
constexpr int kDefaultHair[4] = {4, 2, 1, 3};

// Only the first letter counts, and a missing answer is taken as no.
bool isYes(const char* answer) {
    return answer && answer[0] == 'Y';
}

// Both moves are relative and cancel out, so the node ends where it started, even when a second
// hop begins before the first is over.
void hop(eng::Node* node) {
    if (!node) return;
    node->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.2f, {0, 25}), eng::MoveBy::create(0.2f, {0, -25})}));
}

} // namespace

// ---------------------------------------------------------------- [building]

eng::Scene* MakeUp::scene(MakeUp* layer) {
    // Wraps the layer it is given, or a new one when the argument is null. If no layer can be
    // made, the scene comes back empty.
    eng::Scene* s = eng::Scene::create();
    if (!layer) layer = MakeUp::create();
    if (s && layer) s->addChild(layer);
    return s;
}

MakeUp* MakeUp::create() {
    auto* m = new MakeUp;
    return eng::finishCreate(m, m->init());
}

MakeUp::~MakeUp() {
    // The yes/no messages opened from the menu name this layer as their callback target, so a late
    // answer must not reach it once it is destroyed.
    KXUtils::cancelPendingCallback(this);
}

// The order of the steps matters. initVariables nulls the node pointers and so comes before
// anything that creates nodes, m_taskMode must be known before initFrames because setupPageNode
// reads it, and initMakeUpLayers follows initModel here as it does in reset. The task buttons come
// after initPopMenu, because initMakeUpWithDuty hides the menu made there.
bool MakeUp::init() {
    m_cleaningMode = false;
    if (!KXLayer::init()) return false;
    setAutoRegisterTouchDelegate(false, false);
    makeup::registerAutomation();
    Common::sound.preload("makeup");
    Common::sound.preload("choose");
    Common::sound.preload("general");
    setKeypadEnabled(true);
    m_scale = TO_SCALE_WIDTH;
    // Copied once for the life of the layer. leaveTo and onExit clear the global flag, but this
    // member keeps the mode until the layer is gone.
    m_taskMode = g_flagDutyGlametteBool;
    initVariables();
    initFrames();
    initModel();
    initMakeUpLayers();
    initPopMenu();
    const eng::Size win = winSize();
    if (KXSprite* bg = KXSprite::create(mn::kBackground)) {
        bg->setAutoRegisterTouchDelegate(false, false);
        bg->setScale(1.5f * m_scale);
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, -1);
    }
    if (m_taskMode) initMakeUpWithDuty();
    greet();
    return true;
}

// Forgets the node pointers without removing the nodes, so reset has to detach them first. The
// popup menu, the snapshot layer, the undo button and the task mode are left out on purpose of
// reuse: reset keeps them as they are.
void MakeUp::initVariables() {
    m_currentPage = 0;
    m_tallScreen = KXUtils::getDeviceType() == "iPhone5";
    m_lastItemTag = -1;
    // The tag of the page item whose click was handled last, or -2 for none. onPageItemClick
    // treats a click on an item with this tag as a wish to close its list.
    m_openListTag = -2;
    m_openList = -1;
    m_lashColour = 1;
    m_linerColour = 0;
    m_shadowColour = 0;
    m_makeUpModel = nullptr;
    m_pageBarHolder = m_sideBarHolder = nullptr;
    m_pageBar = nullptr;
    m_sideBar = nullptr;
    m_sideList = nullptr;
    m_pages.fill(nullptr);
    m_hair = m_eyes = m_earring = m_necklace = m_sunglasses = m_tiara = m_tiaraGlitter = m_bathTowel =
        nullptr;
    m_strokeTexture = nullptr;
    m_paintCanvas = nullptr;
    m_drawLayer = nullptr;
    m_colourSprite = nullptr;
    m_activeLayerTexture = nullptr;
    m_activeKind = NO_KIND;
    m_appliers.fill(nullptr);
    m_clones.fill(nullptr);
    m_cotton = nullptr;
    m_lifted = false;
}

void MakeUp::greet() {
    runAction(eng::CallFunc::create([] {
        KXUtils::stopAllEffect();
        KXUtils::playEffect(MakeUp::s_isFirstTimeIntoMakeUp ? kVoiceFirst : kVoiceAgain);
        MakeUp::s_isFirstTimeIntoMakeUp = !MakeUp::s_isFirstTimeIntoMakeUp;
    }));
}

void MakeUp::initFrames() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    const float t = m_tallScreen ? 1.0f : 0.0f;
    // t acts as a switch between two scales: a tall screen gives 0 * m_scale + 0.9, that is 0.9,
    // and others give m_scale itself.
    const float k = (1 - t) * m_scale + 0.9f * t;

    m_sideBarHolder = eng::Layer::create();
    m_sideBarHolder->setScale(k);
    m_sideBarHolder->setPosition(0, 0);
    m_sideBarHolder->setVisible(false);
    addChild(m_sideBarHolder, 30);
    if ((m_sideBar = KXSprite::create(mn::kSideBar))) {
        m_sideBar->setAutoRegisterTouchDelegate(false, false);
        m_sideBar->setPosition(m_tallScreen ? 645 : 705, win.height / 2 - 20);
        m_sideBarHolder->addChild(m_sideBar, 0);
    }

    m_pageBarHolder = eng::Layer::create();
    m_pageBarHolder->setScale(m_scale);
    // Offsets the growth of a layer scaled about its centre, to keep its lower edge at the bottom
    // of the screen. With scale 1.2 and a height of 1000 it is lifted by 100; with scale 1 not at
    // all.
    m_pageBarHolder->setPosition(0, (m_scale - 1) * win.height / 2);
    addChild(m_pageBarHolder, 40);
    if (KXSprite* bg = KXSprite::create(mn::kPageBarBg)) {
        bg->setAutoRegisterTouchDelegate(false, false);
        bg->setAnchorPoint({0.5f, 0});
        bg->setPosition(win.width / 2, 0);
        m_pageBarHolder->addChild(bg, 0);
    }

    eng::Array* items = eng::Array::create();
    for (int n = 1; n <= PAGES; ++n) {
        KXLayerJson* page = KXLayerJson::create(mn::pageLayout(n - 1).c_str());
        if (!page) {
            // A page without its document still takes its place in the bar.
            page = KXLayerJson::create();
            eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %d", "MakeUp::initFrames", "no page document",
                     n);
        }
        m_pages[n - 1] = page;
        page->setAutoRegisterTouchDelegate(false, false);
        if (eng::Node* bg = page->getSubNodeByKey(mn::kScrollBg)) bg->setVisible(false);
        for (int i = 0; i < page->getSubNodeCount(); ++i) {
            const char* key = page->getSubKeyByIndex(i);
            eng::Node* node = page->getSubNodeByIndex(i);
            // Only direct children of the page become page nodes. Deeper ones, such as a touch
            // rectangle, are dealt with through their parent in setupPageNode.
            if (key && node && node->getParent() == page) setupPageNode(page, n - 1, key, node);
        }
        if (KXScrollItem* item = KXScrollItem::create(page, 768, 200)) items->addObject(item);
    }
    m_pageBar = KXHScrollLayer::create();
    m_pageBar->selectOnClick = true;
    // Not clipped: a lifted applier leaves the bar and travels over the face.
    m_pageBar->initWithItems(items, {0, 0, 768, 200}, nullptr, false, 255, eng::Color3B{255, 255, 255}, false,
                             false, false, 0, false);
    m_pageBar->setNewTouchPriority(-5);
    m_pageBar->setOnPageChange<MakeUp>(this, &MakeUp::onPageChanged);
    // On the very first visit the bar starts at its far end, from where onEnterTransitionDidFinish
    // slides it to the first page. The flag is cleared there and not here, since the slide still
    // needs it.
    if (s_firstRun[0]) {
        m_pageBar->setPositionX(m_pageBar->getMinPosition());
        m_pageBar->setFirstPageLoaded(true);
    }
    m_pageBarHolder->addChild(m_pageBar, 1);

    // The dots belong to the holder and not to the bar, so they stay in place while the pages
    // scroll under them.
    if (KXTrackBar* dots = KXTrackBar::create()) {
        dots->setSpriteFile(kDotGray, kDotWhite, 0.6f, 10);
        dots->setPosition(win.width / 2, o.y + 10);
        m_pageBar->setPageChangedTrackbar(dots);
        m_pageBarHolder->addChild(dots, 2);
    }
}

// Gives a node its behaviour according to its layout key: list item, applier, cleansing oil,
// cotton or the next button. Nodes that are not KX widgets are skipped, and a key that matches
// none of these gets no handler.
void MakeUp::setupPageNode(KXLayerJson* page, int pageIndex, const char* key, eng::Node* node) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx) return;
    (void)page;
    kx->setNewTouchPriority(-500);
    // The resting state is saved while the node still stands as the layout placed it, before a hop
    // or a drag can change it.
    kx->saveCurrentPosition();
    kx->saveCurrentRotate();
    kx->saveCurrentScale();
    kx->saveCurrentZOrder();
    for (eng::Node* child : node->getChildren())
        if (const char* childKey = page->getSubKeyByNode(child);
            childKey && std::string(childKey) == mn::kTouchRect) {
            // A child with this key only marks where the node can be touched. Its box is in the
            // node's own coordinates, because the node is its parent, and the marker itself is
            // then hidden.
            const eng::Rect box = child->boundingBox();
            kx->setCustomizeTouchRect(box, true);
            child->setVisible(false);
        }
    const std::string k = key;
    // The page number is stored in the pointer value itself. The click handlers cast it back to a
    // number, and it must not be dereferenced.
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(pageIndex)));
    if (KXUtils::startWith(k, mn::kItemPrefix)) {
        kx->setClickAble(true);
        kx->setColor2({255, 255, 255});
        kx->setOnTouchEnded(this, &MakeUp::onPageItemClick);
    } else if (KXUtils::startWith(k, mn::kApplierPrefix) && !KXUtils::endWith(k, mn::kShadowSuffix)) {
        // A shadow's key starts like that of its applier and is kept out by its suffix, so a
        // shadow gets no handlers and cannot be dragged.
        kx->setMoveAble(true);
        kx->setClickAble(true);
        kx->setRelativeMove(true);
        kx->noClickMoveEffect();
        kx->setOnTouchAble(this, &MakeUp::onApplierTouchBegan);
        kx->setOnMoving(this, &MakeUp::onApplierMoving);
        kx->setOnWillMoveTo(this, &MakeUp::onApplierWillMove);
        kx->setOnTouchEnded(this, &MakeUp::onApplierTouchEnded);
        kx->setOnClick(this, &MakeUp::onApplierClick);
    } else if (k == mn::kCleansingOil) {
        kx->setClickAble(true);
        kx->setColor2({255, 255, 255});
        kx->setOnTouchEnded(this, &MakeUp::onOilClick);
    } else if (k == mn::kCleansingCotton) {
        // Movable, but with both axes locked at first, so the widget does not simply let the
        // cotton follow the finger; what a drag does is left to the cotton handlers.
        kx->setMoveAble(true);
        kx->setMoveAbleX(false);
        kx->setMoveAbleY(false);
        kx->noClickMoveEffect();
        kx->setOnTouchAble(this, &MakeUp::onCottonTouchBegan);
        kx->setOnMoving(this, &MakeUp::onCottonMoving);
        kx->setOnTouchEnded(this, &MakeUp::onCottonTouchEnded);
    } else if (k == mn::kNext) {
        // A task is left through its own buttons, so the way on to the dress-up scene is both
        // hidden and disabled in task mode.
        if (m_taskMode) {
            node->setVisible(false);
            kx->setEnabled(false);
        } else {
            kx->setClickAble(true);
            kx->setOnClick(this, &MakeUp::onNextClick);
            node->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::FadeOut::create(1), eng::FadeIn::create(1)})));
        }
    }
}

// Puts a picture where the model layout has a placeholder and returns the new sprite, which is a
// child of the model. A missing placeholder or file is logged and gives null, so members filled
// from here can be null and need a check before use.
KXSprite* MakeUp::placeOnPlaceholder(const std::string& file, const char* placeholder, bool copyScale,
                                     int zOffset, const char* zFrom) {
    if (!m_makeUpModel) return nullptr;
    eng::Node* slot = m_makeUpModel->getSubNodeByKey(placeholder);
    if (!slot) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "MakeUp", "no placeholder", placeholder);
        return nullptr;
    }
    if (!KXUtils::fileExists(file)) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "MakeUp", "missing picture", file.c_str());
        return nullptr;
    }
    KXSprite* s = KXSprite::create(file);
    if (!s) return nullptr;
    s->setAutoRegisterTouchDelegate(false, false);
    s->setPosition(slot->getPosition());
    if (copyScale) {
        s->setScaleX(slot->getScaleX());
        s->setScaleY(slot->getScaleY());
    }
    // The depth can come from a different placeholder than the position. The bath towel, for one,
    // stands at its own slot but takes the depth of the hair minus 1, which puts it just behind
    // the hair.
    int z = slot->getZOrder();
    if (zFrom)
        if (eng::Node* from = m_makeUpModel->getSubNodeByKey(zFrom)) z = from->getZOrder();
    m_makeUpModel->addChild(s, z + zOffset);
    return s;
}

void MakeUp::initModel() {
    const eng::Size win = winSize();
    m_makeUpModel = KXLayerJson::create(mn::kModelLayout);
    if (!m_makeUpModel) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s", "MakeUp::initModel", "no model layout");
        m_makeUpModel = KXLayerJson::create();
    }
    m_makeUpModel->setAutoRegisterTouchDelegate(false, false);
    // The layout's children serve as markers for position, scale and depth. They are hidden before
    // any picture is placed, because this loop would hide the pictures as well.
    for (eng::Node* child : m_makeUpModel->getChildren())
        child->setVisible(false);
    if ((m_bathTowel = placeOnPlaceholder(mn::kBathTowelPicture, mn::kBathTowel, true, -1, mn::kHair)))
        m_bathTowel->setVisible(true);
    m_makeUpModel->setScale(m_scale);
    // Anchored at the bottom centre, so the model grows upwards and sideways and stays on the
    // lower edge at any scale.
    m_makeUpModel->ignoreAnchorPointForPosition(false);
    m_makeUpModel->setAnchorPoint({0.5f, 0});
    m_makeUpModel->setPosition(win.width / 2, 0);
    addChild(m_makeUpModel, 0);

    const int heroine = std::clamp(g_flagModel, 1, 4);
    // The heroine's own look is written to the globals only when neither hair nor eyes are chosen.
    // If just one of them is 0, it stays 0, and the lines at the end of this method show picture 1
    // for it.
    if (g_flagHair == 0 && g_flagEye == 0) {
        g_flagEye = kDefaultEye[heroine - 1];
        g_flagHair = kDefaultHair[heroine - 1];
    }
    if (g_flagEarring > 0)
        m_earring = placeOnPlaceholder(mn::picture(mn::kWornEarrings, g_flagEarring), mn::kEarring, true);
    if (g_flagNecklace > 0)
        m_necklace = placeOnPlaceholder(mn::picture(mn::kWornNecklaces, g_flagNecklace), mn::kNecklace, true);
    if (g_flagSunglasses > 0)
        m_sunglasses = placeOnPlaceholder(
            content::names::numbered(mn::kSunglassesFolder, g_flagSunglasses, ".png"), mn::kSunglasses, true);
    if (g_flagTiara > 0) {
        m_tiara = placeOnPlaceholder(mn::picture(mn::kWornTiaras, g_flagTiara), mn::kTiara, true);
        if (m_tiara)
            m_tiaraGlitter = PBase::thingLight(m_tiara, mn::kTiaraGlow.folder, g_flagTiara, 0.3f, -1);
    }
    // A face drawing takes the place of sunglasses when both numbers are set, since m_sunglasses
    // holds whichever of the two is shown. g_flagSunglasses itself keeps its value.
    if (g_flagMask > 0) {
        if (m_sunglasses) m_sunglasses->removeFromParent();
        m_sunglasses = placeOnPlaceholder(mn::picture(mn::kWornDrawings, g_flagMask), mn::kDrawing, true);
    }
    placeOnPlaceholder(mn::modelPicture(g_flagModel), mn::kModel, false);
    placeOnPlaceholder(mn::eyeBasePicture(g_flagModel), mn::kEyeBase, false, 1, mn::kEyeWhite);
    placeOnPlaceholder(mn::eyeLidPicture(g_flagModel), mn::kEyeLid, false);
    placeOnPlaceholder(mn::kEyeWhitePicture, mn::kEyeWhite, false);
    placeOnPlaceholder(mn::kLashDefaultPicture, mn::kLashDefault, false);
    // Number 0 is drawn as picture 1 without changing the global.
    m_hair = placeOnPlaceholder(mn::picture(mn::kWornHair, std::max(g_flagHair, 1)), mn::kHair, true);
    m_eyes = placeOnPlaceholder(mn::picture(mn::kWornEyes, std::max(g_flagEye, 1)), mn::kEye, false);
}

void MakeUp::onEnter() {
    KXLayer::onEnter();
}

// The opening slide waits for the end of the transition, so that it is not partly over when the
// table comes into view. It runs once: the flag is cleared before the bar starts to move, and x =
// 0 is the first page.
void MakeUp::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    if (s_firstRun[0] && m_pageBar) {
        s_firstRun[0] = false;
        m_pageBar->stopAllActions();
        m_pageBar->runAction(eng::MoveTo::create(2.0f, {0, m_pageBar->getPositionY()}));
    }
    eng::TextureCache::instance().removeUnusedTextures();
    Common::sound.play(kVoiceEnter);
}

// Clears the request for task mode however the layer is left, so the next make-up table opens in
// normal mode unless the flag is set again.
void MakeUp::onExit() {
    g_flagDutyGlametteBool = false;
    KXLayer::onExit();
}

KXLayerJson* MakeUp::getPage(int page) const {
    return page >= 0 && page < PAGES ? m_pages[page] : nullptr;
}

// Maps a page to what is painted there. Blusher and lipstick have two pages each, while pages 0
// and 8 offer choices from side lists and have no kind.
int MakeUp::kindOfPage(int page) {
    switch (page) {
    case 1:
        return LINER;
    case 2:
        return SHADOW;
    case 3:
        return MASCARA;
    case 4:
    case 5:
        return BLUSHER;
    case 6:
    case 7:
        return LIPSTICK;
    default:
        return NO_KIND;
    }
}

// ---------------------------------------------------------------- [pages]

void MakeUp::onPageChanged(eng::Node*, int newPage, int) {
    // Whatever was opened on the old page is given up below: the menu, the side list with its bar,
    // the remembered item, the cleaning mode and the colour sprite. The drawing layer is only
    // hidden, not removed.
    m_currentPage = std::clamp(newPage, 0, PAGES - 1);
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    m_lastItemTag = -1;
    m_openListTag = -2;
    if (m_sideBarHolder) m_sideBarHolder->setVisible(false);
    m_cleaningMode = false;
    closeSideList();
    removeColourSprite();
    if (m_drawLayer) m_drawLayer->setVisible(false);
}

void MakeUp::showPage(int page, bool animated) {
    if (!m_pageBar || page < 0 || page >= PAGES) return;
    m_pageBar->showPage(page, true, animated);
}

void MakeUp::countChange() {
    // The counter runs 1, 2, 3; the fourth change makes the heroine speak and starts again from 0.
    if (++changeTimes > 3) {
        Common::playRandomModelEffect(6);
        changeTimes = 0;
    }
}

void MakeUp::onPageItemClick(eng::Node* node, void* data) {
    auto* e = static_cast<TouchEventInfo*>(data);
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!node || !kx || !e) return;
    // A sideways swipe turns the page; it is not a click.
    if (!(std::fabs(e->dxWorld) < 100 || std::fabs(e->dyWorld) > std::fabs(e->dxWorld))) return;
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
    // An item of a neighbouring page can be touched while the bar is between pages; only the
    // current page answers.
    if (page != m_currentPage) return;
    KXLayerJson* doc = getPage(page);
    const std::string key = doc && doc->getSubKeyByNode(node) ? doc->getSubKeyByNode(node) : "";
    const int tag = node->getTag();
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    // On the blusher pages the last character of the item's key names its applier, so a key ending
    // in 3 selects applier 3. This allows a single digit only, and the length check makes sure
    // that something follows the prefix.
    if ((page == 4 || page == 5) && key.size() > std::string(mn::kItemPrefix).size()) {
        const std::string applierKey = mn::applier(key.back() - '0');
        if (auto* applier = doc->getSubSpriteByKey(applierKey.c_str())) {
            hop(applier);
            m_appliers[BLUSHER] = applier;
        }
    }
    KXUtils::playEffect("click");
    removeColourSprite();
    // A second click on the same item closes its list again. Both tags are then forgotten, so a
    // third click counts as a new one.
    if (tag == m_openListTag) {
        m_sideBarHolder->setVisible(false);
        closeSideList();
        m_lastItemTag = -1;
        m_openListTag = -2;
        return;
    }
    m_openListTag = m_lastItemTag = tag;
    m_sideBarHolder->setVisible(true);
    // The lists of pages 0 and 8 are told apart by the item's picture.
    auto* sprite = dynamic_cast<KXSprite*>(node);
    const std::string image = KXUtils::getFileName(sprite ? sprite->getSpriteFileName() : std::string());
    auto isImage = [&](const char* name) { return image == name; };
    // The side bar has just been shown for whichever page this is. Cases 3 to 6 have no side list
    // and hide it again.
    switch (page) {
    case 0:
        if (isImage(mn::kHairItemFile))
            openSideList(mn::kHairThumbs, HAIR_LIST);
        else if (isImage(mn::kEyeItemFile))
            openSideList(mn::kLensThumbs, EYE_LIST);
        break;
    case 1:
        openSideList(mn::kLinerThumbs, LINER_LIST);
        if (auto* a = doc->getSubSpriteByKey(mn::applier(1).c_str())) prepareTapApplier(a);
        break;
    case 2:
        openSideList(mn::kShadowThumbs, SHADOW_LIST);
        if (auto* a = doc->getSubSpriteByKey(mn::applier(1).c_str())) prepareTapApplier(a);
        break;
    case 3:
        m_sideBarHolder->setVisible(false);
        // The mascara colours are one tap each; a drag across them is no choice.
        if (std::fabs(e->dxWorld) < 10) applyLashColour(tag + 1);
        break;
    case 4:
    case 5:
        m_sideBarHolder->setVisible(false);
        if (m_appliers[BLUSHER]) prepareTapApplier(m_appliers[BLUSHER]);
        break;
    case 6:
        m_sideBarHolder->setVisible(false);
        break;
    case 8:
        if (isImage(mn::kEarringItemFile))
            openSideList(mn::kEarringThumbs, EARRING_LIST);
        else if (isImage(mn::kMaskItemFile))
            openSideList(mn::kDrawingThumbs, DRAWING_LIST);
        else if (isImage(mn::kTiaraItemFile))
            openSideList(mn::kTiaraThumbs, TIARA_LIST);
        break;
    default:
        break;
    }
    if (changeTimes > 3) {
        Common::playRandomModelEffect(6);
        changeTimes = 0;
    }
}

// The oil does no cleaning itself; it makes the cotton hop to show what to use next. Without a
// page or a cotton nothing happens.
void MakeUp::onOilClick(eng::Node* node, void*) {
    KXLayerJson* doc = getPage(static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())));
    if (eng::Node* cotton = doc ? doc->getSubNodeByKey(mn::kCleansingCotton) : nullptr) hop(cotton);
}

// Uses neither argument, which lets onMenuItem call it with nulls for the menu's own next entry.
void MakeUp::onNextClick(eng::Node*, void*) {
    KXUtils::playEffect("button");
    Common::playModelEffectHaha();
    leaveTo(SCENE_DRESS_UP);
}

// Replaces any open list with a new one. The list number decides three things here: the height of
// a cell, which first-run flag applies, and which choose method onSideListClick will call.
void MakeUp::openSideList(const mn::Family& family, int listNumber) {
    closeSideList();
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    const float k = m_sideBarHolder ? m_sideBarHolder->getScale() : m_scale;
    const std::vector<std::string> files = KXUtils::createFileList(family.folder, family.count, 1, 3);
    // Shifted by one because slot 0 is the page bar's.
    const bool first = s_firstRun[listNumber + 1];
    // The height of one cell: 115 for liner colours, 100 for shadow colours and 125 for the rest,
    // times the side bar's scale. At 0.9 that makes 103.5, 90 and 112.5.
    const float cell = listNumber == LINER_LIST ? 115 * k : listNumber == SHADOW_LIST ? 100 * k : 125 * k;
    // The list's window in the scene, and the items centred across it.
    float bottom = o.y + 53;
    // Measured from the side bar picture itself, so the window follows the bar's position and
    // scale. The value above serves only when that picture could not be created.
    if (m_sideBar) bottom = m_sideBar->convertToWorldSpace({0, 53}).y;
    const eng::Rect view{650 * m_scale + o.x, bottom, 118 * m_scale, 620 * k};
    eng::Array* items = KXScrollItem::itemsLayerWithFileVector(files, !first, win.width - o.x - 55 * k, 0, k,
                                                               view.size.width, cell);
    if (listNumber == HAIR_LIST)
        for (int i = 0; i < static_cast<int>(items->count()); ++i)
            if (auto* item = dynamic_cast<KXScrollItem*>(items->objectAtIndex(i))) {
                // Hair pictures are put back to scale 1 and get 30 more units of height. This is
                // done before the list receives the items, so that it works with the final
                // heights.
                item->getContentNode()->setScale(1);
                item->setHeight(item->getHeight() + 30);
            }
    m_sideList = KXVScrollLayer::create();
    m_sideList->initWithItems<MakeUp>(items, view, nullptr, !first, this, &MakeUp::onSideListClick, 180,
                                      eng::Color3B{255, 255, 255}, true, true, true, 0, false);
    m_sideList->setNewTouchPriority(-10);
    m_sideList->setPageMode(false);
    // Set only now, because closeSideList at the top of this method has reset it to -1.
    m_openList = listNumber;
    if (first) {
        s_firstRun[listNumber + 1] = false;
        // On its first opening a list glides from its far end to the top, which shows that there
        // is more to scroll. A range of 50 or less is not worth it. A range of 1000 takes half a
        // second, and from 2000 on the time stays at one second.
        const float range = m_sideList->getMaxPosition() - m_sideList->getMinPosition();
        if (range > 50) {
            const float top = m_sideList->getMinPosition();
            m_sideList->setPositionY(m_sideList->getMaxPosition());
            m_sideList->runAction(
                eng::MoveTo::create(std::min(1.0f, range / 2000.0f), {m_sideList->getPositionX(), top}));
        }
    }
    // The list is a child of this layer and not of the side bar's holder, just in front of it (32
    // against 30). Hiding the holder therefore does not hide the list, and the two are always
    // dealt with separately.
    addChild(m_sideList, 32);
    eng::TextureCache::instance().removeUnusedTextures();
}

// Removes only the list. The side bar and the remembered item tags are the caller's to reset, and
// calling it with no list open does no harm.
void MakeUp::closeSideList() {
    if (m_sideList) {
        m_sideList->removeFromParent();
        m_sideList = nullptr;
    }
    m_openList = -1;
}

// The clicked node tells only its place in the list; m_openList tells which list that is. Tags
// start at 0 and picture numbers at 1, so each choose method adds one.
void MakeUp::onSideListClick(eng::Node* node, void*) {
    if (!node) return;
    const int tag = node->getTag();
    switch (m_openList) {
    case HAIR_LIST:
        chooseHair(tag);
        break;
    case EYE_LIST:
        chooseEye(tag);
        break;
    case EARRING_LIST:
        chooseEarring(tag);
        break;
    case TIARA_LIST:
        chooseTiara(tag);
        break;
    case DRAWING_LIST:
        chooseDrawing(tag);
        break;
    case LINER_LIST:
        chooseLinerColour(tag);
        break;
    case SHADOW_LIST:
        chooseShadowColour(tag);
        break;
    default:
        break;
    }
}

// Writes the number to the carried look first and then swaps the sprite. If the new picture is
// missing m_hair becomes null, which the check on the next choice allows for. In task mode any
// hair counts for the daily task.
void MakeUp::chooseHair(int tag) {
    g_flagHair = tag + 1;
    if (m_hair) m_hair->removeFromParent();
    m_hair = placeOnPlaceholder(mn::picture(mn::kWornHair, g_flagHair), mn::kHair, true);
    KXUtils::playEffect("selected");
    countChange();
    if (m_taskMode) PBase::taskProject(this, kDailyTask, 3);
}

void MakeUp::chooseEye(int tag) {
    g_flagEye = tag + 1;
    if (m_eyes) m_eyes->removeFromParent();
    m_eyes = placeOnPlaceholder(mn::picture(mn::kWornEyes, g_flagEye), mn::kEye, false);
    KXUtils::playEffect("selected");
    countChange();
}

void MakeUp::chooseEarring(int tag) {
    g_flagEarring = tag + 1;
    if (m_earring) m_earring->removeFromParent();
    m_earring = placeOnPlaceholder(mn::picture(mn::kWornEarrings, g_flagEarring), mn::kEarring, true);
    // Number 1 is not counted as a change here, nor for drawings and tiaras, whereas hair and eyes
    // count every choice.
    if (g_flagEarring != 1) countChange();
}

void MakeUp::chooseDrawing(int tag) {
    g_flagMask = tag + 1;
    // The face drawing and the sunglasses share one place on the face.
    if (m_sunglasses) m_sunglasses->removeFromParent();
    m_sunglasses = placeOnPlaceholder(mn::picture(mn::kWornDrawings, g_flagMask), mn::kDrawing, true);
    if (g_flagMask != 1) countChange();
    // Only the second entry, drawing number 2, is reported to the daily task.
    if (tag == 1 && m_taskMode) PBase::taskProject(this, kDailyTask, 2);
}

void MakeUp::chooseTiara(int tag) {
    g_flagTiara = tag + 1;
    if (m_tiara) m_tiara->removeFromParent();
    m_tiara = m_tiaraGlitter = nullptr; // the glitter is the tiara's child
    m_tiara = placeOnPlaceholder(mn::picture(mn::kWornTiaras, g_flagTiara), mn::kTiara, true);
    if (m_tiara) m_tiaraGlitter = PBase::thingLight(m_tiara, mn::kTiaraGlow.folder, g_flagTiara, 0.3f, -1);
    if (g_flagTiara != 1) countChange();
}

// ---------------------------------------------------------------- [menu]

void MakeUp::initPopMenu() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    QZStandardMenu m = QZStandardMenu::build(this, this, &MakeUp::onMenuItem, &MakeUp::onSnapshotButton);
    // Both can be null, so later uses check them. They are not rebuilt by reset and last as long
    // as the layer.
    m_popupMenu = m.menu;
    m_snapshotLayer = m.snapshot;
    if (m_popupMenu) {
        if (KXSprite* reset = m_popupMenu->addSpriteMenuItem(kResetButton, o.x + 10, win.height - 10,
                                                             TAG_RESET, m_scale, "_", "selected", 0, -128))
            reset->setAnchorPoint({0, 1});
        const int column[] = {qztag::kMusic, TAG_RESET, qztag::kCamera, qztag::kRate};
        m_popupMenu->setVerticalItemTags(column, 4);
    }
    if (m_snapshotLayer) m_snapshotLayer->setZOrder(QZSnapshotLayer::Z_ORDER);

    // The undo arrow, round and wordless, above the page bar on the left.
    if ((m_undoButton = KXSprite::create(kUndoButton))) {
        m_undoButton->setScale(m_scale);
        m_undoButton->setPosition(o.x + 60 * m_scale, 300 * m_scale + o.y);
        m_undoButton->setClickAble(true);
        m_undoButton->setSwallowsTouches(true);
        m_undoButton->setNewTouchPriority(-126);
        m_undoButton->setOnClick(this, &MakeUp::onUndoClick);
        addChild(m_undoButton, 45);
        // The undo history is static and may already hold steps when a new layer is built, so the
        // arrow is brought in line with it at once.
        updateUndoButton();
    }
}

void MakeUp::onMenuItem(eng::Node* item) {
    if (!item) return;
    const int tag = item->getTag();
    // The menu opens, closes and switches the music itself; the back key reaches keyBackClicked.
    if (tag == qztag::kMain || tag == qztag::kMusic || tag == qztag::kBack) return;
    KXUtils::playEffect("button");
    switch (tag) {
    case TAG_HOME:
        // Nothing is lost yet: the answer arrives later in onHostAnswer under the same tag, and
        // only a yes acts on it.
        KXUtils::showMessageYesNo("Are you sure to start over? All changes will be lost.", TAG_HOME, this,
                                  &MakeUp::onHostAnswer);
        break;
    case TAG_RESET:
        KXUtils::showMessageYesNo("Reset?|Are you sure to reset? All changes will be lost.", TAG_RESET, this,
                                  &MakeUp::onHostAnswer);
        break;
    case TAG_CAMERA:
        screenShot();
        break;
    case TAG_STREET:
        if (m_popupMenu) m_popupMenu->closeMenu(true, false);
        leaveTo(SCENE_STREET);
        break;
    case TAG_NEXT:
        onNextClick(nullptr, nullptr);
        break;
    default: {
        // A temporary wrapper around the existing menu and snapshot layer, used to reach the
        // shared handling of tags this scene does not treat itself.
        QZStandardMenu m;
        m.menu = m_popupMenu;
        m.snapshot = m_snapshotLayer;
        m.handleSharedTag(tag, this);
        break;
    }
    }
}

void MakeUp::onSnapshotButton(eng::Node* node, void*) {
    if (!node) return;
    const int tag = node->getTag();
    if (tag == qztag::kCloseSnapshot) {
        // screenShot hid the bars before the photo was taken, and closing the photo is what brings
        // them back.
        setFrameShown(true);
        return;
    }
    if (tag == qztag::kAlbum) {
        KXUtils::saveLastScreenShotToSystemAlbum(QZSnapshotLayer::ALBUM_NAME, true, true);
        return;
    }
    QZStandardMenu m;
    m.menu = m_popupMenu;
    m.snapshot = m_snapshotLayer;
    m.handleSharedTag(tag, this);
}

void MakeUp::onHostAnswer(int tag, const char* answer) {
    onDialogCallBack(tag, answer);
}

// The tag tells which question was answered. Any answer other than yes leaves everything as it is.
void MakeUp::onDialogCallBack(int tag, const char* answer) {
    if (tag == TAG_HOME && isYes(answer)) leaveTo(SCENE_TITLE);
    if (tag == TAG_RESET && isYes(answer)) reset();
}

// Shows or hides the controls around the face. In task mode the menu is left alone, because
// initMakeUpWithDuty has hidden it for good and closing a photo must not bring it back.
void MakeUp::setFrameShown(bool shown) {
    if (m_popupMenu && !m_taskMode) {
        m_popupMenu->setVisible(shown);
        m_popupMenu->setEnabled(shown, true);
    }
    if (m_pageBarHolder) m_pageBarHolder->setVisible(shown);
    if (m_undoButton) m_undoButton->setVisible(shown);
}

bool MakeUp::isShowingPhoto() const {
    return m_snapshotLayer && m_snapshotLayer->isVisible();
}

// Clears the controls off the screen, adds the logo for the length of the shot and lets the
// snapshot layer take the picture. An open side list is closed, not just hidden, so it does not
// return with the other controls.
void MakeUp::screenShot() {
    KXUtils::stopAllEffect();
    Common::sound.play("general:camera");
    if (m_popupMenu) {
        m_popupMenu->closeMenu(true, true);
        m_popupMenu->setVisible(false);
        m_popupMenu->setEnabled(false, true);
    }
    if (m_pageBarHolder) m_pageBarHolder->setVisible(false);
    if (m_undoButton) m_undoButton->setVisible(false);
    KXUtils::hideAds();
    if (m_sideList) {
        m_sideBarHolder->setVisible(false);
        closeSideList();
    }
    removeColourSprite();
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    eng::Rect rect{0, 0, win.width, win.height};
    // On this tall screen the photo is cut to a ratio of 2 to 3, starting at the visible origin: a
    // visible width of 640 gives a height of 960.
    if (KXUtils::isIPhone5()) rect = {o.x, o.y, visible.width, std::floor(visible.width * 1.5f)};
    KXSprite* logo = KXSprite::create(kLogo);
    if (logo) {
        logo->setScale(m_scale);
        logo->setAnchorPoint({1, 0});
        logo->setPosition(win.width - o.x - 20, std::max(rect.getMinY(), o.y) + 20);
        addChild(logo, 1000);
    }
    const bool shown = m_snapshotLayer && m_snapshotLayer->snapShow(this, true, false);
    // The logo is meant for the photo only, so it goes as soon as the shot is made.
    if (logo) logo->removeFromParent();
    // With a photo on show, its close button or the back key restores the controls. Without one
    // nothing else would, so it is done here.
    if (!shown) setFrameShown(true);
    m_lastItemTag = -1;
    m_openListTag = -2;
}

// Rebuilds the table in place. The old nodes are detached while their pointers are still valid,
// then initVariables forgets them. The look numbers are zeroed before initModel, which reads them
// to dress the model. The menu, the undo button, the background and any task buttons are kept.
void MakeUp::reset() {
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    // Remembered because initVariables sets the current page to 0; the rebuilt bar is then put
    // back on this page without animation.
    const int page = m_currentPage;
    closeSideList();
    removeAllClones(false);
    if (m_makeUpModel) m_makeUpModel->removeFromParent();
    if (m_sideBarHolder) m_sideBarHolder->removeFromParent();
    if (m_pageBarHolder) m_pageBarHolder->removeFromParent();
    // With hair and eyes both at 0, initModel fills in the heroine's own again, so she does not
    // end up without them.
    for (int* v : {&g_flagDress, &g_flagMask, &g_flagEarring, &g_flagEye, &g_flagHair, &g_flagNecklace,
                   &g_flagTiara, &g_flagBracelet, &g_flagSunglasses})
        *v = 0;
    initVariables();
    initModel();
    carriedlook::clearMakeUp();
    undoSteps().clear();
    initMakeUpLayers();
    initFrames();
    if (m_pageBar) {
        m_pageBar->stopAllActions();
        m_pageBar->setFirstPageLoaded(true);
        m_pageBar->showPage(page, true, false);
    }
    m_currentPage = page;
    updateUndoButton();
}

// Only the first request counts. A second tap or a back key pressed while the change is under way
// finds m_requestedScene set and is ignored.
void MakeUp::leaveTo(int id) {
    if (m_requestedScene != 0) return;
    m_requestedScene = id;
    g_flagDutyGlametteBool = false;
    Middle::goTo(id);
}

// One press closes one thing and returns. The task dialogs are tried first, then the explanation,
// then the photo; only when none of them is open does the key concern the scene itself. A new
// dialog needs its own check above the last two steps, or the key would leave the table behind it.
void MakeUp::keyBackClicked() {
    Common::sound.play("general:button_open");
    if (PBase::isDutyBackDialogOpened()) {
        PBase::closeDutyBackDialog();
        return;
    }
    if (PBase::isDutyFinishDialogOpened()) {
        // The task-complete dialog is closed here, not confirmed: the child stays at the table.
        if (PBase::s_dutyFinishButtonDialog) PBase::s_dutyFinishButtonDialog->close(true);
        PBase::s_dutyFinishButtonDialog = nullptr;
        return;
    }
    if (PBase::isDutyFinishFailDialogOpened()) {
        PBase::closeDutyFinishFailDialog();
        return;
    }
    if (m_taskDialog) {
        closeTaskDialog();
        return;
    }
    if (isShowingPhoto()) {
        m_snapshotLayer->hide(false);
        setFrameShown(true);
        return;
    }
    // A running task is not left at once; the player is asked first.
    if (m_taskMode) {
        PBase::showTaskBackButtonDialog(this, 1000, kDailyTask);
        return;
    }
    leaveTo(SCENE_STREET);
    Common::playBgMusic(2);
}

// ---------------------------------------------------------------- [task]

void MakeUp::initMakeUpWithDuty() {
    // The normal menu gives way to the three task buttons. It is hidden and disabled rather than
    // removed, so m_popupMenu stays valid for the code that closes it.
    if (m_popupMenu) {
        m_popupMenu->setVisible(false);
        m_popupMenu->setEnabled(false, true);
    }
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    struct Button {
        const char* file;
        int tag;
        eng::Vec2 anchor;
        int priority;
        int z;
    };
    const Button buttons[] = {{kTaskBackButton, kTaskBack, {0, 0.5f}, -126, 200},
                              {kTaskFinishButton, kTaskFinish, {0.5f, 0.5f}, -126, 200},
                              {kTaskExplainButton, kTaskExplain, {0.5f, 0.5f}, -127, 1000}};
    for (const Button& b : buttons) {
        KXSprite* s = KXSprite::create(b.file);
        if (!s) continue;
        s->setScale(m_scale);
        s->setAnchorPoint(b.anchor);
        s->setTag(b.tag);
        s->setClickAble(true);
        s->setNewTouchPriority(b.priority);
        s->setSwallowsTouches(true);
        s->setOnClick(this, &MakeUp::onTaskButton);
        // The content size does not include the scale. With a height of 100 and a scale of 1.2, h
        // is 120 and the back button's centre lies 90 below the top, which leaves a margin of 30
        // above it.
        const float h = s->getContentSize().height * m_scale;
        if (b.tag == kTaskBack)
            s->setPosition(o.x + 10, win.height - h / 2 - 30);
        else if (b.tag == kTaskFinish)
            s->setPosition(win.width - o.x - 90, win.height - o.y - 70);
        else
            s->setPosition(o.x + 50, o.y + 280);
        // The tag given here replaces the plain one set above, so the finish button carries 4002.
        // onTaskButton subtracts the base again.
        addChild(s, b.z, kTaskButtonTagBase + b.tag);
    }
}

void MakeUp::onTaskButton(eng::Node* node, void*) {
    // While the explanation is open the task buttons do nothing, so a second dialog cannot be
    // stacked on it.
    if (!node || m_taskDialog) return;
    switch (node->getTag() - kTaskButtonTagBase) {
    case kTaskBack:
        Common::sound.play("general:button_open");
        PBase::showTaskBackButtonDialog(this, 1000, kDailyTask);
        break;
    case kTaskFinish:
        Common::sound.play("general:finish");
        // The record is read at the moment of the click, so it reflects what the choices made so
        // far have reported.
        if (DailyTaskRecord::state(kDailyTask) == DailyTaskRecord::DONE)
            PBase::showTaskComplete(this, kTaskDialogZ);
        else
            PBase::showTaskFinishFailDialog(this, kTaskDialogZ, kDailyTask);
        break;
    case kTaskExplain: {
        Common::sound.play("general:button_confirm");
        KXLayerJson* layout = KXLayerJson::create(content::names::task::explain::kLayout);
        if (!layout) return;
        layout->ignoreAnchorPointForPosition(false); // layers place their corner by default
        layout->setAnchorPoint({0.5f, 0.5f});
        layout->setScale(m_scale);
        layout->setSubNodeOnClick<MakeUp>("close", this, &MakeUp::onTaskDialogClose, 1, -128, true);
        // Opened from the table, the explanation has only its close button to leave by. The layout
        // holds a text for each variant, and the one for the current kind is made visible below.
        if (eng::Node* ok = layout->getSubNodeByKey("ok")) ok->setVisible(false);
        const std::string variant = KXUtils::stringAddInt("task_002_", DailyTaskRecord::kind(kDailyTask), 3);
        if (eng::Node* v = layout->getSubNodeByKey(variant.c_str())) v->setVisible(true);
        // The dialog is built around the layout. If that fails the member stays null, so the task
        // buttons go on answering.
        m_taskDialog = QZModalDialog::create(layout);
        if (!m_taskDialog) return;
        const eng::Size win = winSize();
        layout->setPosition(win.width / 2, win.height / 2);
        addChild(m_taskDialog, kTaskDialogZ);
        m_taskDialog->show(2);
        break;
    }
    default:
        break;
    }
}

void MakeUp::onTaskDialogClose(eng::Node*, void*) {
    Common::sound.play("general:button_close");
    closeTaskDialog();
}

// The pointer is dropped together with the dialog, because a value left behind would keep blocking
// the task buttons and catch the next press of the back key.
void MakeUp::closeTaskDialog() {
    if (!m_taskDialog) return;
    m_taskDialog->close(true);
    m_taskDialog = nullptr;
}
