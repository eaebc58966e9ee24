// The face spa: building, the two models, the page bar, page changes, the menu, photo, leaving and the
// daily-task mode. What the tools do is in SpaTools.cpp.
#include "scenes/beauty/Spa.h"
#include "content/names/TaskNames.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "content/names/SpaNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/scene/Scene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/paint/KXCanvas.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXTrackBar.h"
#include "qz/QZModalDialog.h"
#include "qz/QZStandardMenu.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/SpaAutomation.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/StreetScene.h"

#include <algorithm>
#include <cmath>
#include <string>

// Each flag starts at 1 and goes to 0 once that blemish has been dealt with; carryTreatmentsOver
// then hides the matching part. They are globals, so they outlive any single Spa object, and
// resetForTests puts them back to 1.
std::uint8_t brow = 1, acne = 1, acne_shadow = 1, pouch = 1, freckle = 1, DIRTYFACE_TAG = 1;
// Stays true until the first enter transition has finished. While it is true, initPageBar parks
// the bar at its minimum position, and onEnterTransitionDidFinish slides it home.
bool Spa::s_isFirstRun = true;
// Picks the greeting: 0 plays the first, 1 the second, and each entry flips it, so visits
// alternate.
int Spa::s_dubToggle = 0;

namespace {

namespace sn = content::names::spa;

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

eng::Vec2 visibleOrigin() {
    return eng::Director::instance().getVisibleOrigin();
}

constexpr int kTaskBack = 1, kTaskFinish = 2, kTaskExplain = 3;
// Task button tags are this base plus the button number, so the back button carries 4001.
// onTaskButton subtracts the base to get the number back.
constexpr int kTaskButtonTagBase = 4000;
constexpr int kTaskDialogZ = 2000;
constexpr int kDailyTask = 1;

// Only the first character counts and it must be a capital Y. A null or empty answer is a no.
bool isYes(const char* answer) {
    return answer && answer[0] == 'Y';
}

} // namespace

// Returns 0 both for a fully transparent node and for a null one or one without the opacity
// interface, so callers can't tell these cases apart.
int spa::opacityOf(eng::Node* node) {
    auto* rgba = dynamic_cast<eng::RGBAProtocol*>(node);
    return rgba ? rgba->getOpacity() : 0;
}

// The value is clamped before it is narrowed to a byte: 300 becomes 255 and -5 becomes 0. Without
// the clamp 300 would wrap round to 44. Null nodes and nodes without opacity are ignored.
void spa::setOpacityOf(eng::Node* node, int opacity) {
    if (auto* rgba = dynamic_cast<eng::RGBAProtocol*>(node))
        rgba->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
}

// Puts the statics and globals back to their load-time values, because creating a new Spa does not
// reset them.
void Spa::resetForTests() {
    s_isFirstRun = true;
    s_dubToggle = 0;
    brow = acne = acne_shadow = pouch = freckle = DIRTYFACE_TAG = 1;
}

eng::Scene* Spa::scene() {
    eng::Scene* s = eng::Scene::create();
    Spa* layer = Spa::create();
    if (s && layer) s->addChild(layer);
    return s;
}

Spa* Spa::create() {
    auto* s = new Spa;
    return eng::finishCreate(s, s->init());
}

// This object is handed to KXUtils as the target of the yes/no question in onMenuItem, so a
// callback still waiting has to be dropped before the object goes.
Spa::~Spa() {
    KXUtils::cancelPendingCallback(this);
}

// The order of the build matters. The models come first because the bubble layer is placed on the
// small one, and the page bar reads m_taskMode while it wires its buttons. Task mode comes last
// because it hides the menu that initPopMenu makes. Missing pictures are skipped, which is why
// later code checks these members for null.
bool Spa::init() {
    if (!KXLayer::init()) return false;
    setAutoRegisterTouchDelegate(false, false);
    spa::registerAutomation();
    Common::sound.preload(sn::kSoundGroup);
    m_scale = TO_SCALE_WIDTH;
    // A copy is kept for the life of the layer, since leaveTo and onExit both clear the global
    // flag while code here still needs to know the mode.
    m_taskMode = g_flagDutyGlametteBool;
    // 0 means no style chosen yet. onPageChanged swaps the decoration only for styles 1 to 3, so
    // the pictures of style 1 loaded below stay until then.
    m_bubbleStyle = 0;
    m_currentPage = 0;
    m_touchCount = 0;
    const eng::Size win = winSize();
    if (KXSprite* bg = KXSprite::create(sn::kBgPicture)) {
        bg->setAutoRegisterTouchDelegate(false, false);
        bg->setScale(2.0f);
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, 0);
    }
    if ((m_decorBack = KXSprite::create(sn::decorBackPicture(1)))) {
        m_decorBack->setAutoRegisterTouchDelegate(false, false);
        m_decorBack->setPosition(380, 255);
        addChild(m_decorBack, 0);
    }
    if ((m_decorFront = KXSprite::create(sn::decorFrontPicture(1)))) {
        m_decorFront->setAutoRegisterTouchDelegate(false, false);
        m_decorFront->setPosition(353, 499);
        m_decorFront->setScale(1.5f);
        // The first move carries the picture from (353, 499) to (369, 475). After that it bobs
        // between y 475 and y 470 for as long as the action runs.
        m_decorFront->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveTo::create(1, {369, 475}), eng::MoveTo::create(1, {369, 470})})));
        addChild(m_decorFront, 3);
    }
    initModels();
    initFaceControls();
    initAcne();
    initPageBar();
    initTweezers();
    initPopMenu();
    initHairControls();
    // The hand starts fully transparent but visible. Opacity and visibility are handled apart:
    // setFrameShown and screenShot switch only the visibility, so bringing the frame back doesn't
    // by itself make a transparent hand appear.
    if ((m_hand = KXSprite::create(sn::kHandPicture))) {
        m_hand->setAutoRegisterTouchDelegate(false, false);
        m_hand->setOpacity(0);
        addChild(m_hand, 99);
    }
    // The bubbles live inside the small model, laid over its hair, so they scale and move with it
    // during the zooms. Without a hair node the layer keeps its default place and size.
    if ((m_bubbleLayer = KXLayer::create())) {
        m_bubbleLayer->setAutoRegisterTouchDelegate(false, false);
        if (eng::Node* hair = m_smallModel->getSubNodeByKey(sn::kHair)) {
            m_bubbleLayer->setPosition(hair->getPosition());
            m_bubbleLayer->setContentSize(hair->getContentSize());
        }
        m_smallModel->addChild(m_bubbleLayer, sn::kBubbleLayerZ);
    }
    if (m_taskMode) initTaskMode();
    return true;
}

// Loads the full figure (small model) and the close-up (big model) of the chosen heroine. A model
// number outside 1 to kHeroines falls back to 1. If a layout fails to load, an empty layer takes
// its place, because the rest of the class uses both pointers mostly without a null check.
void Spa::initModels() {
    const eng::Size win = winSize();
    const int model = g_flagModel >= 1 && g_flagModel <= sn::kHeroines ? g_flagModel : 1;
    m_smallModel = KXLayerJson::create(sn::smallModelLayout(model).c_str());
    m_bigModel = KXLayerJson::create(sn::bigModelLayout(model).c_str());
    if (!m_smallModel || !m_bigModel) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %d", "Spa::initModels", "no model document",
                 model);
        if (!m_smallModel) m_smallModel = KXLayerJson::create();
        if (!m_bigModel) m_bigModel = KXLayerJson::create();
    }
    // With the anchor at the bottom centre, scaling grows a figure upwards from the bottom edge of
    // the screen. The position saved here is the one zoomIn restores and zoomOut moves back to.
    for (KXLayerJson* m : {m_smallModel, m_bigModel}) {
        m->setAutoRegisterTouchDelegate(false, false);
        m->ignoreAnchorPointForPosition(false);
        m->setAnchorPoint({0.5f, 0});
        m->setScale(m_scale);
        m->setPosition(win.width / 2, 0);
        m->saveCurrentPosition();
        if (eng::Node* eye = m->getSubNodeByKey(sn::kClosedEye)) eye->setVisible(false);
    }
    if (eng::Node* body = m_smallModel->getSubNodeByKey(sn::kBody)) m_smallBody = body->getPosition();
    addChild(m_smallModel, 0);
    // The eyelid goes one step below the closed eye, so the closed eye covers it when
    // setClosedEyes shows it.
    if (eng::Node* lid = m_bigModel->getSubNodeByKey(sn::kEyelid))
        if (eng::Node* eye = m_bigModel->getSubNodeByKey(sn::kClosedEye))
            lid->setZOrder(eye->getZOrder() - 1);
    for (int i = 1; i <= sn::kFlowers; ++i)
        if (eng::Node* f = m_smallModel->getSubNodeByKey(sn::flowerSlot(i).c_str())) f->setVisible(false);
    if (eng::Node* body = m_bigModel->getSubNodeByKey(sn::kBody)) m_bigBody = body->getPosition();
    // The close-up stays hidden until zoomIn or putTowelOnForFace shows it.
    m_bigModel->setVisible(false);
    addChild(m_bigModel, 5);
    // The wet hair is made transparent rather than hidden, so that zoomIn can bring it up with a
    // plain fade.
    spa::setOpacityOf(m_bigModel->getSubNodeByKey(sn::kHairWet), 0);
    if (KXSprite* towel = m_bigModel->getSubSpriteByKey(sn::kTowel)) {
        towel->setZOrder(sn::kTowelZ);
        towel->noClickMoveEffect();
        towel->setClickAble(true);
        towel->setOnClick(this, &Spa::onTowelClick);
    }
    // Lines up shared parts on both figures, the close-up being drawn at twice the size. A part 10
    // right and 30 up from the small body lands 20 right and 60 up from the big body. This needs
    // both body positions recorded above; a part missing from either model is left alone.
    for (int i = 0; i < sn::kMirroredParts; ++i) {
        const std::string key = sn::mirroredPart(i);
        eng::Node* big = m_bigModel->getSubNodeByKey(key.c_str());
        eng::Node* small = m_smallModel->getSubNodeByKey(key.c_str());
        if (big && small) big->setPosition(m_bigBody + (small->getPosition() - m_smallBody) * 2.0f);
    }
}

// Builds the strip of tool pages at the bottom. Everything hangs on one holder, so setFrameShown
// and screenShot can hide the strip with a single call.
void Spa::initPageBar() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    m_pageBarHolder = eng::Layer::create();
    addChild(m_pageBarHolder, 10);
    if (KXSprite* bg = KXSprite::create(sn::kScrollBgPicture)) {
        bg->setAutoRegisterTouchDelegate(false, false);
        bg->setScale(m_scale);
        bg->setAnchorPoint({0.5f, 0});
        bg->setPosition(win.width / 2, 0);
        m_pageBarHolder->addChild(bg, 0);
    }
    eng::Array* items = eng::Array::create();
    for (int n = 1; n <= PAGES; ++n) {
        const std::string file = sn::pageLayout(n - 1);
        KXLayerJson* page = KXLayerJson::create(file.c_str());
        // A page that won't load is replaced by an empty one and logged, so the pages after it
        // keep their index and getPage still matches the page numbers used in onPageChanged.
        if (!page) {
            page = KXLayerJson::create();
            eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %d", "Spa::initPageBar", "no page document",
                     n);
        }
        page->setAutoRegisterTouchDelegate(false, false);
        page->setScale(m_scale);
        m_pages[n - 1] = page;
        // The holder already has one shared background, so each page's own is hidden.
        if (eng::Node* bg = page->getSubNodeByKey(sn::kScrollBg)) bg->setVisible(false);
        setupPage(page, n - 1);
        if (KXScrollItem* item = KXScrollItem::create(page, visible.width, 158 * m_scale))
            items->addObject(item);
    }
    m_pageBar = KXHScrollLayer::create();
    m_pageBar->selectOnClick = true;
    m_pageBar->initWithItems(items, {o.x, o.y, visible.width, 158 * m_scale}, nullptr, false, 255,
                             eng::Color3B{255, 255, 255}, false, false, false, 0, false);
    // The bar has -5 and the tools on it -10, set in setupPageNode. The two values belong
    // together, as a touch on a tool concerns both.
    m_pageBar->setNewTouchPriority(-5);
    m_pageBar->setOnPageChange<Spa>(this, &Spa::onPageChanged);
    // On the first run the bar starts at its far end, so that onEnterTransitionDidFinish can slide
    // it through to x 0 and show the player all of it.
    if (s_isFirstRun) m_pageBar->setPositionX(m_pageBar->getMinPosition());
    m_pageBar->setFirstPageLoaded(true);
    m_pageBarHolder->addChild(m_pageBar, 1);
    if (KXTrackBar* dots = KXTrackBar::create()) {
        dots->setSpriteFile(sn::kDotPicture, sn::kDotSelectedPicture, 0.6f, 10);
        dots->setPosition(win.width / 2, 10 * m_scale + o.y);
        dots->setVisible(false);
        m_pageBar->setPageChangedTrackbar(dots);
        m_pageBarHolder->addChild(dots, 2);
    }
}

void Spa::setupPage(KXLayerJson* page, int pageIndex) {
    // Every child but the last one in document order gets its behaviour.
    const int count = page->getSubNodeCount();
    // With 5 children the loop handles indexes 0 to 3; with one or none it does nothing. A new
    // tool added as the last child of a layout would therefore stay without behaviour.
    for (int i = 0; i + 1 < count; ++i) {
        const char* key = page->getSubKeyByIndex(i);
        eng::Node* node = page->getSubNodeByIndex(i);
        if (key && node) setupPageNode(pageIndex, key, node);
    }
}

// Chooses the behaviour from the node's key. The tests run from special to general and each branch
// returns, so whatever matches no prefix ends up as an ordinary tool. Nodes that aren't KX nodes
// are skipped.
void Spa::setupPageNode(int pageIndex, const char* key, eng::Node* node) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx) return;
    // The home state has to be stored before the player can move anything, since
    // restoreSavedPosition, used on the towel tool in zoomOut, goes back to it.
    kx->saveCurrentPosition();
    kx->saveCurrentScale();
    kx->saveCurrentZOrder();
    kx->saveCurrentRotate();
    // The page bar sees the touch too: a sideways swipe that starts on a tool turns the page.
    kx->setSwallowsTouches(false);
    kx->setNewTouchPriority(-10);
    // The page index itself is stored in the pointer, not an address. It must be read back as a
    // number and never dereferenced or freed; for page 0 it is a null pointer.
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(pageIndex)));
    const std::string k = key;
    // This test comes first so that the shadow of a draggable item, which may share its prefix,
    // gets no touch handlers. Shadows still have their home state saved above.
    if (KXUtils::endWith(k, sn::kShadowSuffix) || KXUtils::startWith(k, sn::kInertPrefix)) return;
    if (KXUtils::startWith(k, sn::kDragPrefix)) {
        kx->setClickAble(true);
        kx->setMoveAble(true);
        kx->setColor2({255, 255, 255});
        kx->setOnTouchAble(this, &Spa::onHandleTouch);
        kx->setOnBeforeMoving(this, &Spa::onHandleBeforeMoving);
        kx->setOnTouchEnded(this, &Spa::onHandleEnded);
        return;
    }
    if (KXUtils::startWith(k, sn::kHairApplierPrefix)) {
        kx->setClickAble(true);
        kx->setMoveAble(true);
        kx->noClickMoveEffect();
        kx->setOnTouchAble(this, &Spa::onHairApplierTouch);
        kx->setOnTouchEnded(this, &Spa::onHairApplierEnded);
        kx->setOnWillMoveTo(this, &Spa::onHairApplierWillMove);
        return;
    }
    // Flowers react to a touch but don't follow the finger.
    if (KXUtils::startWith(k, sn::kFlowerPrefix)) {
        kx->setClickAble(true);
        kx->setMoveAble(false);
        kx->noClickMoveEffect();
        kx->setOnTouchAble(this, &Spa::onFlowerTouch);
        return;
    }
    // In daily-task mode the player leaves through the task buttons, so the next button is hidden
    // and also disabled. Otherwise it pulses, one second out and one second in.
    if (k == sn::kNext) {
        if (m_taskMode) {
            node->setVisible(false);
            kx->setEnabled(false);
            return;
        }
        kx->setClickAble(true);
        kx->setOnClick(this, &Spa::onNextClick);
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeOut::create(1), eng::FadeIn::create(1)})));
        return;
    }
    // Everything left is a tool. It is dragged by relative movement, and its four handlers cover
    // the touch from start to end.
    kx->setMoveAble(true);
    kx->setRelativeMove(true);
    kx->noClickMoveEffect();
    kx->setOnTouchAble(this, &Spa::onToolTouchBegan);
    kx->setOnBeforeMoving(this, &Spa::onToolBeforeMoving);
    kx->setOnMoving(this, &Spa::onToolMoving);
    kx->setOnTouchEnded(this, &Spa::onToolTouchEnded);
    const bool wideRect = (pageIndex == sn::kAcnePage && (k == sn::kTool2 || k == sn::kTool3)) ||
                          pageIndex == sn::kBrowPage ||
                          (pageIndex == sn::kFoundationPage && (k == sn::kTool2 || k == sn::kTool4));
    // The listed tools get a taller touch area, 20 more below and 20 more above, with the width
    // unchanged. A tool 60 high takes touches from -20 up to 80.
    if (wideRect) {
        const eng::Size sz = node->getContentSize();
        kx->setCustomizeTouchRect({0, -20, sz.width, sz.height + 40}, true);
    }
}

void Spa::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    // The flag is cleared here and not in init, because initPageBar has to see it still set. The
    // slide lasts one second and ends at x 0, the same place later visits start from.
    if (s_isFirstRun && m_pageBar) {
        s_isFirstRun = false;
        m_pageBar->stopAllActions();
        m_pageBar->runAction(eng::MoveTo::create(1.0f, {0, m_pageBar->getPositionY()}));
    }
    eng::TextureCache::instance().removeUnusedTextures();
    KXUtils::playEffect(s_dubToggle == 0 ? sn::kGreeting1 : sn::kGreeting2);
    s_dubToggle = 1 - s_dubToggle;
}

void Spa::onExit() {
    KXUtils::stopAllEffect();
    // Clears the daily-task flag however the scene is left, so the next scene or visit doesn't
    // inherit it. leaveTo clears it too, but a scene change can also come from elsewhere.
    g_flagDutyGlametteBool = false;
    KXLayer::onExit();
}

// Returns null for an index out of range, so callers check the result before using it.
KXLayerJson* Spa::getPage(int page) const {
    return page >= 0 && page < PAGES ? m_pages[page] : nullptr;
}

// Out-of-range pages are ignored without notice.
void Spa::showPage(int page, bool animated) {
    if (m_pageBar && page >= 0 && page < PAGES) m_pageBar->showPage(page, true, animated);
}

// Both figures are set together, so the eyes agree whichever one is on screen when a zoom begins.
void Spa::setClosedEyes(bool shown) {
    for (KXLayerJson* m : {m_smallModel, m_bigModel})
        if (eng::Node* eye = m ? m->getSubNodeByKey(sn::kClosedEye) : nullptr) eye->setVisible(shown);
}

// ---------------------------------------------------------------- page changes

void Spa::onPageChanged(eng::Node*, int newPage, int oldPage) {
    // Called by the page bar with zero-based indexes. It first puts away whatever the old page
    // left running, then handles particular pairs of pages. The zooms and the towel depend on
    // exact old and new pages, so a jump that misses such a pair does not trigger them.
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    m_currentPage = newPage;
    const auto shown = [](eng::Node* n) { return n && n->isVisible(); };
    // The cleanup is needed only while one of the drawing surfaces is visible; with none of them
    // showing, it is skipped.
    if (shown(m_faceRender) || shown(m_dirtRender) || shown(m_hairRender)) {
        removeShowerParticles();
        stopFacePainting();
        for (const char* layer : {sn::kFaceBubble, sn::kFaceGreen, sn::kFacePink})
            if (KXBase* kx = KXBase::convertToKXBase(m_bigModel->getSubNodeByKey(layer))) kx->setUserTag(-1);
        if (oldPage == sn::kMaskPage)
            for (const char* cuke : {sn::kCuke1, sn::kCuke2})
                if (eng::Node* c = m_bigModel->getSubNodeByKey(cuke)) c->setVisible(false);
        if (m_faceRender) m_faceRender->setVisible(false);
        if (m_hairRender) m_hairRender->setVisible(false);
        if (m_hairCanvas) m_hairCanvas->setTouchDrawEnabled(false, false, false, false);
        // Moving between two pages that both lie past index 3 marks the dirt as washed off. Going
        // from 4 to 5 does it, going from 3 to 4 does not. zoomOut later carries this over to the
        // full figure.
        if (oldPage > 3 && newPage > 3) {
            DIRTYFACE_TAG = 0;
            if (m_dirtRender) m_dirtRender->setVisible(false);
        }
    }
    if (oldPage == sn::kMaskPage) takeAllCukesOff();
    if (newPage == sn::kConditionerPage) {
        // The bubbles are removed and the layer faded each time this page opens, from either side.
        if (m_bubbleLayer) {
            m_bubbleLayer->removeAllChildren();
            m_bubbleLayer->runAction(eng::FadeOut::create(0.3f));
        }
        // The stray hairs go for good: off the stage and out of the registry, which holds plain pointers.
        if (m_smallModel->getSubNodeByKey(sn::kHairStray)) m_smallModel->removeSubNode(sn::kHairStray, true);
    }
    if (oldPage == sn::kConditionerPage && newPage == sn::kTowelPage) zoomIn();
    if (oldPage == sn::kTowelPage && newPage == sn::kConditionerPage) zoomOut();
    if (oldPage == sn::kTowelPage && newPage == sn::kCleanserPage) putTowelOnForFace();
    // On page 0, or with no style chosen, the decoration stays as it is.
    if (newPage > 0 && m_bubbleStyle >= 1 && m_bubbleStyle <= 3) {
        if (m_decorBack) m_decorBack->loadSpriteTexture(sn::decorBackPicture(m_bubbleStyle), false);
        if (m_decorFront) m_decorFront->loadSpriteTexture(sn::decorFrontPicture(m_bubbleStyle), false);
    }
    if (oldPage == sn::kShampooPage && newPage == sn::kConditionerPage && m_activeHairApplier)
        putApplierBack();
}

// Moves from the full figure to the close-up. The small model doubles in size for half a second
// and hides, and the big one appears at that same moment, so the swap looks like one movement.
void Spa::zoomIn() {
    m_smallModel->stopAllActions();
    // An earlier zoom may have been stopped halfway, and the shift below is worked out from the
    // current position, so the model goes home first.
    m_smallModel->restoreSavedPosition(0);
    float py = 0;
    if (eng::Node* body = m_smallModel->getSubNodeByKey(sn::kBody)) {
        const eng::Rect box = body->boundingBox();
        // The distance to drop so that the lower edge of the body meets the bottom of the screen
        // once doubled. With the model at y 0, scale 1 and the body starting at 100, doubling puts
        // that edge at 200, so the model moves down by 200. Without a body node it doesn't move
        // down.
        py = m_smallModel->getPositionY() + box.getMinY() * 2 * m_scale;
    }
    m_smallModel->setZOrder(3);
    m_smallModel->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(0.5f, 2 * m_scale), eng::MoveBy::create(0.5f, {0, -py})}),
         eng::Hide::create()}));
    // The dirt surface returns only if the full figure still shows a dirty face, so a face already
    // washed stays clean.
    if (m_dirtRender)
        if (eng::Node* dirt = m_smallModel->getSubNodeByKey(sn::kFaceDirty); dirt && dirt->isVisible())
            m_dirtRender->setVisible(true);
    // The spawn lasts as long as its longer part, half a second, and only then does the model
    // show.
    m_bigModel->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.5f, m_scale)}),
         eng::Show::create()}));
    for (KXSprite* d : {m_decorBack, m_decorFront})
        if (d) d->runAction(eng::Sequence::create({eng::FadeOut::create(1.3f), eng::FadeIn::create(1.3f)}));
    if (KXSprite* towel = m_bigModel->getSubSpriteByKey(sn::kTowel)) {
        // Tag 41 goes with a towel that is off, 40 with one that is on. Tag and visibility are
        // changed together here and in putTowelOnForFace.
        towel->setUserTag(41);
        towel->setVisible(false);
    }
    if (eng::Node* wet = m_bigModel->getSubNodeByKey(sn::kHairWet)) wet->runAction(eng::FadeIn::create(0.1f));
}

// The way back from zoomIn: the close-up vanishes at once and the full figure shrinks to its saved
// scale and place. If the towel was on, it also comes off and the face treatments are copied over.
void Spa::zoomOut() {
    if (m_decorFront) m_decorFront->runAction(eng::FadeOut::create(1.3f));
    if (m_decorBack) {
        m_decorBack->stopAllActions();
        m_decorBack->setOpacity(0);
    }
    if (m_dirtRender) m_dirtRender->setVisible(false);
    spa::setOpacityOf(m_bigModel->getSubNodeByKey(sn::kHair), 0);
    m_bigModel->stopAllActions();
    m_bigModel->setVisible(false);
    m_smallModel->stopAllActions();
    m_smallModel->setVisible(true);
    m_smallModel->runAction(eng::Spawn::create(
        {eng::ScaleTo::create(0.5f, m_scale), eng::MoveTo::create(0.5f, m_smallModel->getSavedPosition())}));
    // Runs on the layer itself, so a stopAllActions on either model can't cancel it. The wait of
    // 1.3 seconds matches the fade of the front decoration; only then does the figure go back to
    // its usual depth and the decorations return.
    runAction(eng::Sequence::create({eng::DelayTime::create(1.3f), eng::CallFunc::create([this] {
                                         m_smallModel->setZOrder(0);
                                         for (KXSprite* d : {m_decorBack, m_decorFront})
                                             if (d) {
                                                 d->stopAllActions();
                                                 d->runAction(eng::FadeIn::create(1.3f));
                                             }
                                     })}));
    if (!isTowelOn()) return;
    // The towel comes off the full figure too, and what was done to the face shows on it.
    if (KXSprite* towel = m_bigModel->getSubSpriteByKey(sn::kTowel)) towel->setUserTag(41);
    if (eng::Node* towel = m_smallModel->getSubNodeByKey(sn::kTowel))
        towel->runAction(eng::Sequence::create({eng::FadeOut::create(0.2f), eng::Hide::create()}));
    if (eng::Node* wet = m_smallModel->getSubNodeByKey(sn::kHairWet))
        wet->runAction(eng::FadeIn::create(0.1f));
    // Undoes what putTowelOnForFace did to the tool: the resting picture comes back, it is visible
    // again and it returns to its saved place with its shadow.
    KXLayerJson* page = getPage(sn::kTowelPage);
    if (auto* tool = page ? dynamic_cast<KXSprite*>(page->getSubNodeByKey(sn::kTowelTool)) : nullptr) {
        tool->loadSpriteTexture(sn::kTowelPicture, false);
        tool->setVisible(true);
        tool->restoreSavedPosition(0);
        if (eng::Node* shadow = page->getSubNodeByKey(sn::shadowOf(sn::kTowelTool).c_str()))
            shadow->setVisible(true);
    }
    carryTreatmentsOver();
}

// Hides on the full figure each blemish whose flag is 0. Nothing is shown again here, so a blemish
// still at 1 keeps the state it has. Flags are read at the moment of the call, so this must run
// after the treatments it is to reflect.
void Spa::carryTreatmentsOver() {
    const struct {
        const char* part;
        std::uint8_t flag;
    } parts[] = {{sn::kFaceDirty, DIRTYFACE_TAG},
                 {sn::kFreckle, freckle},
                 {sn::kPouch, pouch},
                 {sn::kAcneShadow, acne_shadow},
                 {sn::kAcne, acne}};
    for (const auto& p : parts)
        if (eng::Node* n = m_smallModel->getSubNodeByKey(p.part); n && p.flag == 0) n->setVisible(false);
    // The brow hairs have no keys in use here and are found by their place in the small model. The
    // index range depends on the child order of that layout, so reordering its children would hide
    // other parts.
    if (brow == 0)
        for (int i = sn::kBrowFirstIndex; i <= sn::kBrowLastIndex; ++i)
            if (eng::Node* n = m_smallModel->getSubNodeByIndex(i)) n->setVisible(false);
}

// Makes sure the hair is wrapped before the face pages. If the player went past the towel page
// without using the towel, it is put on at once, with zero-length fades instead of an animation.
void Spa::putTowelOnForFace() {
    if (!isTowelOn()) {
        m_bigModel->setVisible(true);
        m_smallModel->stopAllActions();
        m_smallModel->setVisible(false);
        KXSprite* towel = m_bigModel->getSubSpriteByKey(sn::kTowel);
        if (towel) {
            towel->setUserTag(40);
            towel->setVisible(true);
            towel->runAction(eng::FadeIn::create(0));
        }
        for (const char* hair : {sn::kHair, sn::kHairWet})
            if (eng::Node* n = m_bigModel->getSubNodeByKey(hair)) n->runAction(eng::FadeOut::create(0));
        if (KXLayerJson* page = getPage(sn::kTowelPage)) {
            if (auto* tool = dynamic_cast<KXSprite*>(page->getSubNodeByKey(sn::kTowelTool))) {
                // The tool now counts as used, so it is hidden, given its moving picture and
                // parked at (365, 758) until zoomOut restores it.
                tool->setVisible(false);
                tool->loadSpriteTexture(sn::kTowelMovingPicture, false);
                tool->setPosition(365, 758);
            }
            if (eng::Node* shadow = page->getSubNodeByKey(sn::shadowOf(sn::kTowelTool).c_str()))
                shadow->setVisible(false);
        }
    }
    // These last steps run in both cases, so the close-up is the visible figure and the tag is 40
    // even when the towel was already on.
    m_bigModel->setVisible(true);
    m_smallModel->setVisible(false);
    if (KXSprite* towel = m_bigModel->getSubSpriteByKey(sn::kTowel)) towel->setUserTag(40);
}

void Spa::onTowelClick(eng::Node*, void*) {
    // The towel answers a tap only on page index 2; on later pages a tap on it does nothing.
    if (m_currentPage == 2) takeTowelOff(true);
}

// ---------------------------------------------------------------- menu, photo, leaving

void Spa::onNextClick(eng::Node*, void*) {
    // The menu calls this with two null arguments, so neither may be used here.
    KXUtils::playEffect(sn::kButtonSound);
    Common::playModelEffectHaha();
    leaveTo(SCENE_MAKE_UP);
}

// Builds the shared menu but keeps only the two pointers. onMenuItem and onSnapshotButton put a
// temporary QZStandardMenu together from them when they need its common handling.
void Spa::initPopMenu() {
    QZStandardMenu m = QZStandardMenu::build(this, this, &Spa::onMenuItem, &Spa::onSnapshotButton);
    m_popupMenu = m.menu;
    m_snapshotLayer = m.snapshot;
    if (m_snapshotLayer) m_snapshotLayer->setZOrder(1000);
}

void Spa::onMenuItem(eng::Node* item) {
    if (!item) return;
    const int tag = item->getTag();
    // These three tags leave before the click sound and need nothing from this scene.
    if (tag == qztag::kMain || tag == qztag::kMusic || tag == qztag::kBack) return;
    KXUtils::playEffect(sn::kButtonSound);
    switch (tag) {
    case TAG_HOME:
        // Nothing happens yet: the answer arrives later in onHostAnswer with the same TAG_HOME,
        // and only a yes leads to the title scene.
        KXUtils::showMessageYesNo("Are you sure to start over? All changes will be lost.", TAG_HOME, this,
                                  &Spa::onHostAnswer);
        break;
    case TAG_CAMERA:
        screenShot();
        break;
    case TAG_STREET:
    case TAG_HIDDEN_STREET:
        if (m_popupMenu) m_popupMenu->closeMenu(true, false);
        leaveTo(SCENE_STREET);
        Common::playBgMusic(2);
        break;
    case TAG_NEXT:
        onNextClick(nullptr, nullptr);
        break;
    default: {
        // Tags this scene doesn't know go to the shared handler, through a menu value that only
        // borrows the two pointers.
        QZStandardMenu m;
        m.menu = m_popupMenu;
        m.snapshot = m_snapshotLayer;
        m.handleSharedTag(tag, this);
        break;
    }
    }
}

void Spa::onSnapshotButton(eng::Node* node, void*) {
    if (!node) return;
    const int tag = node->getTag();
    if (tag == qztag::kCloseSnapshot) {
        // Closing the photo brings back the frame that screenShot had hidden.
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

void Spa::onHostAnswer(int tag, const char* answer) {
    // The yes/no box and direct callers of onDialogCallBack thus share one decision.
    onDialogCallBack(tag, answer);
}

void Spa::onDialogCallBack(int tag, const char* answer) {
    if (tag == TAG_HOME && isYes(answer)) leaveTo(SCENE_TITLE);
}

void Spa::setFrameShown(bool shown) {
    // In daily-task mode the menu was hidden by initTaskMode, so it is left alone and doesn't
    // return after a photo.
    if (m_popupMenu && !m_taskMode) {
        m_popupMenu->setVisible(shown);
        m_popupMenu->setEnabled(shown, true);
    }
    if (m_pageBarHolder) m_pageBarHolder->setVisible(shown);
    if (m_hand) m_hand->setVisible(shown);
}

bool Spa::isShowingPhoto() const {
    return m_snapshotLayer && m_snapshotLayer->isVisible();
}

// Takes the photo with the controls out of the picture. When the photo comes up, the frame stays
// hidden until its close button reaches onSnapshotButton; when it doesn't, the frame is put back
// at once.
void Spa::screenShot() {
    KXUtils::stopAllEffect();
    Common::sound.play(sn::kCameraSound);
    if (m_popupMenu) {
        m_popupMenu->closeMenu(true, true);
        m_popupMenu->setVisible(false);
        m_popupMenu->setEnabled(false, true);
    }
    if (m_pageBarHolder) m_pageBarHolder->setVisible(false);
    if (m_hand) m_hand->setVisible(false);
    KXUtils::hideAds();
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    // The logo is on stage only while the picture is taken. Its anchor is the lower right corner,
    // so it sits 20 in from the right and bottom edges of the visible area. A missing logo doesn't
    // stop the photo.
    KXSprite* logo = KXSprite::create(sn::kLogoPicture);
    if (logo) {
        logo->setScale(m_scale);
        logo->setAnchorPoint({1, 0});
        logo->setPosition(win.width - o.x - 20, o.y + 20);
        addChild(logo, 1000);
    }
    const bool shown = m_snapshotLayer && m_snapshotLayer->snapShow(this, true, false);
    if (logo) logo->removeFromParent();
    if (!shown) setFrameShown(true);
}

void Spa::leaveTo(int id) {
    // The first request wins. A second tap while the change is under way is ignored, with 0
    // meaning that nothing has been requested.
    if (m_requestedScene != 0) return;
    m_requestedScene = id;
    g_flagDutyGlametteBool = false;
    Middle::goTo(id);
}

// ---------------------------------------------------------------- daily-task mode

void Spa::initTaskMode() {
    // The standard menu gives way to three task buttons, and is disabled as well as hidden so it
    // can't take touches.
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
        int z;
    };
    const Button buttons[] = {{sn::kTaskBackPicture, kTaskBack, {0, 0.5f}, 200},
                              {sn::kTaskFinishPicture, kTaskFinish, {0.5f, 0.5f}, 200},
                              {sn::kTaskExplainPicture, kTaskExplain, {0.5f, 0.5f}, 1000}};
    for (const Button& b : buttons) {
        KXSprite* s = KXSprite::create(b.file);
        if (!s) continue;
        // The explain button keeps its own size; the other two follow the screen scale.
        if (b.tag != kTaskExplain) s->setScale(m_scale);
        s->setAnchorPoint(b.anchor);
        s->setClickAble(true);
        s->setNewTouchPriority(-126);
        s->setSwallowsTouches(true);
        s->setOnClick(this, &Spa::onTaskButton);
        // The scaled height places the back button by its top edge. On a screen 800 high, a button
        // 100 high after scaling is centred at 720, which leaves 30 above it.
        const float h = s->getContentSize().height * m_scale;
        if (b.tag == kTaskBack)
            s->setPosition(o.x + 10, win.height - h / 2 - 30);
        else if (b.tag == kTaskFinish)
            s->setPosition(win.width - o.x - 90, win.height - o.y - 70);
        else {
            s->setPosition(o.x + 50, o.y + 380);
            if (KXSprite* blink = KXSprite::create(sn::kTaskExplainBlinkPicture)) {
                blink->setAutoRegisterTouchDelegate(false, false);
                const eng::Size sz = s->getContentSize();
                // A child is placed in its parent's own unscaled coordinates, so this uses the
                // plain content size and not h. The overlay blinks in a cycle of 1.6 seconds.
                blink->setPosition(sz.width / 2 - 4, sz.height / 2 + 5);
                blink->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::DelayTime::create(0.3f), eng::FadeOut::create(0.5f),
                                           eng::DelayTime::create(0.3f), eng::FadeIn::create(0.5f)})));
                s->addChild(blink);
            }
        }
        addChild(s, b.z, kTaskButtonTagBase + b.tag);
    }
}

void Spa::onTaskButton(eng::Node* node, void*) {
    // While a dialog is open the task buttons do nothing, so a second one can't be stacked on it.
    if (!node || m_taskDialog) return;
    const int which = node->getTag() - kTaskButtonTagBase;
    if (which == kTaskBack) {
        KXUtils::playEffect(sn::kButtonSound);
        leaveTo(SCENE_STREET);
        return;
    }
    // The back button is handled before this check, as leaveTo already ignores repeated requests.
    // The other two go through it so that quick taps don't open things twice.
    if (!KXUtils::canClick(1500)) return;
    KXUtils::playEffect(sn::kButtonSound);
    const bool done = DailyTaskRecord::state(kDailyTask) == DailyTaskRecord::DONE;
    // A finished task goes straight to the completion display. Finish with the task not done opens
    // the not-done dialog, and explain opens its own whatever the state.
    if (which == kTaskFinish && done) {
        PBase::showTaskComplete(this, kTaskDialogZ);
        return;
    }
    const char* file = which == kTaskFinish ? content::names::task::notDone::kLayout
                                            : content::names::task::explain::kLayout;
    KXLayerJson* layout = KXLayerJson::create(file);
    if (!layout) return;
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setScale(m_scale);
    // The two layouts name their closing button differently, but both lead to onTaskDialogClose.
    // Its priority is -128 against -126 for the task buttons.
    layout->setSubNodeOnClick<Spa>(which == kTaskFinish ? "button" : "close", this, &Spa::onTaskDialogClose,
                                   1, -128, true);
    if (eng::Node* ok = layout->getSubNodeByKey("ok")) ok->setVisible(false);
    // The layout holds a text for each kind of task, and the one matching today's kind is switched
    // on. The others stay as the layout has them, and a kind without a node is skipped.
    const std::string variant = KXUtils::stringAddInt("task_001_", DailyTaskRecord::kind(kDailyTask), 3);
    if (eng::Node* v = layout->getSubNodeByKey(variant.c_str())) v->setVisible(true);
    m_taskDialog = QZModalDialog::create(layout);
    // If the dialog can't be made the member stays null, so the task buttons go on working.
    if (!m_taskDialog) return;
    const eng::Size win = winSize();
    layout->setPosition(win.width / 2, win.height / 2);
    addChild(m_taskDialog, kTaskDialogZ);
    m_taskDialog->show(2);
}

void Spa::onTaskDialogClose(eng::Node*, void*) {
    KXUtils::playEffect(sn::kButtonSound);
    if (!m_taskDialog) return;
    m_taskDialog->close(true);
    // Clearing the pointer lets onTaskButton open a dialog again, and a further tap on the closing
    // button finds null and stops after the sound.
    m_taskDialog = nullptr;
}
