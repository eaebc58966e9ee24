/*
 * Builds the frame around a picture the player decorates and turns taps into picks that a subclass
 * applies. init() sets the scale, then makes the layout and container, the bars, the menu and the
 * subclass's parts, in that order, because parts go into the container and task mode, entered
 * last, hides the menu. A tap on the category bar reaches chooseCategory, which fills the side
 * list; a tap in that list reaches chooseItem, which passes a 1-based item number to applyItem.
 * m_openCategory ties these together: it is -1 while the panel is closed. The scene's own exits go
 * through leaveTo, which acts on the first request and ignores later ones.
 */
#include "scenes/world/DecorScene.h"
#include "content/names/TaskNames.h"

#include "app/Common.h"
#include "app/Middle.h"
#include "content/names/DecorNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "qz/QZModalDialog.h"
#include "qz/QZSnapshotLayer.h"
#include "qz/QZStandardMenu.h"
#include "qz/QZToolbar.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/DecorAutomation.h"
#include "scenes/world/StreetScene.h"

#include <algorithm>
#include <vector>

namespace dn = content::names::decor;

namespace {

constexpr float kContainerDrop = 200; // the container sits this much lower than in its layout
constexpr float kBarItemWidth = 105;  // category bar cell, before the scale
constexpr float kBarViewHeight = 130;
// Measured in side-container units. openSideList raises the list's bottom edge by this much and
// shortens the list by the same amount, so its top edge stays level with the panel's.
constexpr float kSideListBottomGap = 20;

eng::Vec2 visibleOrigin() {
    return eng::Director::instance().getVisibleOrigin();
}

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

} // namespace

DecorScene::~DecorScene() {
    // Pending host answers must not reach a dead scene.
    KXUtils::cancelPendingCallback(this);
}

bool DecorScene::init() {
    if (!KXLayer::init()) return false;
    // The scene's root takes no touches itself: its buttons and lists do.
    setAutoRegisterTouchDelegate(false, false);
    decor::registerAutomation();
    Common::sound.preload(soundGroup());
    Common::sound.preload("choose");
    Common::sound.preload("general");
    setKeypadEnabled(true);
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    // The art is laid out for a width of 768, so a visible width of 1536 gives a scale of 2.
    // Everything below multiplies by this, so it must be set before the first init step.
    m_scale = visible.width / 768.0f;
    initWithJson();
    initFrames();
    initPopMenu();
    // A virtual call, possible here because the object is fully constructed. The layout and
    // container must exist by now, since placePart returns null without them.
    buildModel();
    if (g_flagDutyGlametteBool) initMakeUpWithDuty();
    return true;
}

void DecorScene::initWithJson() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    m_layout = KXLayerJson::create(layoutFile());
    if (!m_layout) return;
    m_layout->setAutoRegisterTouchDelegate(false, false);
    m_layout->ignoreAnchorPointForPosition(false);
    // Anchored at the bottom middle, so scaling grows the layout upwards and evenly to both sides.
    m_layout->setAnchorPoint({0.5f, 0});
    m_layout->setScale(m_scale);
    m_layout->setPosition(win.width / 2, 0);
    addChild(m_layout, 1);
    if (eng::Node* bg = m_layout->getSubNodeByKey("bg")) {
        // Removing the node drops its parent's reference, which may be the last one. This one
        // keeps it alive until addChild takes it over.
        eng::RefPtr<eng::Node> keep(bg);
        bg->removeFromParentAndCleanup(false);
        bg->setAnchorPoint({0.5f, 0.5f});
        // Outside the layout the background no longer inherits m_scale; it is centred in the
        // window at its own scale, and z -1 puts it below the layout.
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, -1);
    }
    m_sideContainer = eng::Layer::create();
    m_sideContainer->ignoreAnchorPointForPosition(false);
    m_sideContainer->setAnchorPoint({0, 0});
    // This scale can differ from the panel's m_scale. openSideList divides by it, so the list
    // still lines up with the panel whichever value is used here.
    m_sideContainer->setScale(KXUtils::isIPhone5() ? 0.9f : m_scale);
    m_sideContainer->setPosition(KXUtils::isIPhone5() ? eng::Vec2{40, 0} : o);
    m_sideContainer->setVisible(false);
    addChild(m_sideContainer, 30);

    m_container = m_layout->getSubSpriteByKey(containerName());
    if (!m_container) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "DecorScene::initWithJson", "no container node");
        return;
    }
    // The drop is in the layout's own units, so on screen it comes to 200 times m_scale.
    m_container->setPositionY(m_container->getPositionY() - kContainerDrop);
    if (KXUtils::isIPhone5()) {
        m_container->setScale(1.1f);
        // Gives back part of the drop just applied: 200 down and 110 up leaves the container 90
        // below its layout position.
        m_container->setPositionY(m_container->getPositionY() + 110);
    }
}

void DecorScene::initFrames() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    m_bottomBar = KXSprite::create(dn::kBottomBar);
    m_bottomBar->setAutoRegisterTouchDelegate(false, false);
    m_bottomBar->setAnchorPoint({0.5f, 0});
    m_bottomBar->setScale(m_scale);
    m_bottomBar->setPosition(win.width / 2, o.y);
    addChild(m_bottomBar, 20);
    // Unscaled height: the tab is a child of the bar and inherits its scale, so positions inside
    // the bar must not be multiplied by m_scale.
    const float barH = m_bottomBar->getContentSize().height;

    m_toggle = KXSprite::create(dn::kToggleHide);
    m_toggle->setAnchorPoint({0, 0});
    // The tab's bottom edge lies 40 units below the bar's top edge, and z -1 draws it behind the
    // bar, so only the part above the edge stands out.
    m_toggle->setPosition(22, barH - 40);
    m_toggle->setOnClick(this, &DecorScene::onToggleClick);
    m_bottomBar->addChild(m_toggle, -1);

    std::vector<std::string> icons;
    // Icons are pushed in category order, because the tag of a tapped button is used directly as
    // the category index in onCategoryClick.
    for (int i = 0; i < categoryCount(); ++i)
        icons.push_back(barIcon(i));
    eng::Array* items = KXScrollItem::itemsSpriteWithFileVector(
        icons, false, 0, barH / 3 + 10, m_scale, kBarItemWidth * m_scale, kBarViewHeight * m_scale);
    m_categoryBar = KXHScrollLayer::create();
    // 768 * m_scale is the visible width again, so the bar's view spans the visible area from its
    // left edge.
    m_categoryBar->initWithItems(items, {o.x, 10, 768 * m_scale, kBarViewHeight * m_scale}, nullptr, false,
                                 this, &DecorScene::onCategoryClick, 180, KXBase::DEFAULT_EFFECT_COLOR, true,
                                 true, true, 0, false);
    m_categoryBar->setPageMode(false);
    addChild(m_categoryBar, 120);
    // Starts the bar at the far end of its scroll range. onEnterTransitionDidFinish later slides
    // it back to x 0, and both steps depend on the same flag, so it must not be cleared here.
    if (barFirstEntry()) m_categoryBar->setPositionX(m_categoryBar->getMinPosition());

    m_sidePanel = KXSprite::create(dn::kSideBar);
    m_sidePanel->setAutoRegisterTouchDelegate(false, false);
    m_sidePanel->setAnchorPoint({0, 0});
    m_sidePanel->setScale(m_scale);
    const eng::Size panel = m_sidePanel->getContentSize();
    // The content size is unscaled while the position is in scene units, hence the multiplication.
    // With a scale of 2, a panel 100 wide and no visible offset, the left edge lies 200 from the
    // right side of the window. The second value centres the panel vertically.
    m_sidePanel->setPosition(win.width - o.x - panel.width * m_scale,
                             (win.height - panel.height * m_scale) / 2);
    m_sidePanel->setVisible(false);
    addChild(m_sidePanel, 10);
}

void DecorScene::initPopMenu() {
    // The shared corner menu with "done" (back to the street) at the top right and more games in the
    // column; the photo is the shared snapshot layer.
    QZStandardMenu::Options options;
    options.corner = "button/done.png";
    options.moreGames = true;
    options.backItem = false; // the scene takes the back key itself
    options.snapshotZ = QZSnapshotLayer::Z_ORDER;
    const QZStandardMenu ui = QZStandardMenu::build<DecorScene>(this, this, &DecorScene::onMenuItem,
                                                                &DecorScene::onCornerButtonClick, options);
    // Only the two pointers are kept. onButtonTag puts a QZStandardMenu together from them again
    // when it needs the shared tag handling.
    m_menu = ui.menu;
    m_snapshot = ui.snapshot;
}

void DecorScene::onMenuItem(eng::Node* item) {
    // The menu opens, closes and switches the music itself.
    if (!item || item->getTag() == qztag::kMain || item->getTag() == qztag::kMusic) return;
    onButtonTag(item->getTag());
}

void DecorScene::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    // The slide waits for the transition to end so that it is seen in full. Clearing the flag here
    // makes later entries skip both the offset in initFrames and this slide.
    if (barFirstEntry() && m_categoryBar) {
        barFirstEntry() = false;
        m_categoryBar->stopAllActions();
        m_categoryBar->runAction(eng::MoveTo::create(1.0f, {0, m_categoryBar->getPositionY()}));
    }
    // The key is group and name joined by a colon, for example "house:girl_enter" when
    // soundGroup() is "house".
    Common::sound.play(std::string(soundGroup()) + ":girl_enter");
}

void DecorScene::onExit() {
    g_flagDutyGlametteBool = false;
    KXLayer::onExit();
}

void DecorScene::onCategoryClick(eng::Node* node, void*) {
    if (node) chooseCategory(node->getTag());
}

void DecorScene::onSideClick(eng::Node* node, void*) {
    if (node) chooseItem(node->getTag());
}

void DecorScene::onToggleClick(eng::Node*, void*) {
    toggleBars();
}

void DecorScene::onCornerButtonClick(eng::Node* node, void*) {
    if (node) onButtonTag(node->getTag());
}

void DecorScene::chooseCategory(int index) {
    if (index < 0 || index >= categoryCount()) return;
    KXUtils::playEffect("click");
    // A second tap on the open category works as a close button, so the list is not rebuilt.
    if (index == m_openCategory) {
        closeSideList();
        return;
    }
    // Set before the list is built and before the hook runs, so categoryOpened already finds the
    // new index and a finished list.
    m_openCategory = index;
    m_sidePanel->setVisible(true);
    m_sideContainer->setVisible(true);
    openSideList(index);
    categoryOpened(index);
}

// Replaces the current list with one for this category. The list belongs to the side container
// while its place is defined by the panel, so the geometry is converted between the two.
void DecorScene::openSideList(int category) {
    if (m_sideList) {
        m_sideList->removeFromParent();
        m_sideList = nullptr;
    }
    const eng::Vec2 o = visibleOrigin();
    const float cs = m_sideContainer->getScale();
    // The panel's rectangle in the side container's space.
    const eng::Vec2 p = m_sidePanel->getPosition();
    const eng::Size panel = m_sidePanel->getContentSize();
    const eng::Vec2 origin = m_sideContainer->getPosition();
    // Positions lose the container's offset and are divided by its scale: with the container at x
    // 40 and a scale of 0.9, a panel at x 940 gives (940 - 40) / 0.9 = 1000. The size is first
    // multiplied by m_scale, because that is how large the panel is drawn.
    const eng::Rect view{(p.x - origin.x) / cs, (p.y - origin.y) / cs + kSideListBottomGap,
                         panel.width * m_scale / cs, panel.height * m_scale / cs - kSideListBottomGap};
    std::vector<std::string> files;
    // Thumbnails are numbered from 1, but a tapped cell reports a tag counted from 0; chooseItem
    // adds the 1 back.
    for (int n = 1; n <= itemCount(category); ++n)
        files.push_back(thumbnail(category, n));
    // A reference on purpose: setting it to false below changes the subclass's own flag, which is
    // what makes the next opening skip the slide.
    bool& first = categoryFirstOpen(category);
    const float cellH = itemHeight(category) * m_scale / cs;
    eng::Array* items = KXScrollItem::itemsSpriteWithFileVector(files, !first, view.getMidX() + 6, -o.y,
                                                                m_scale / cs, view.size.width, cellH);
    m_sideList = KXVScrollLayer::create();
    m_sideList->initWithItems(items, view, nullptr, !first, this, &DecorScene::onSideClick, 180,
                              eng::Color3B{255, 255, 255}, true, true, true, 0, false);
    m_sideList->setPageMode(false);
    m_sideContainer->addChild(m_sideList, 11);
    if (first) {
        first = false;
        // On the first opening the list starts at its far end and runs back to the top, to show
        // that there is more to scroll to. The time grows with the distance up to one second: a
        // range of 1000 takes 0.5 s, and 2000 or more takes 1 s. A range of 50 or less is not
        // animated.
        const float range = m_sideList->getMaxPosition() - m_sideList->getMinPosition();
        if (range > 50) {
            // The top of the list is its minimum position, so the slide goes from the maximum to
            // the minimum.
            const float top = m_sideList->getMinPosition();
            m_sideList->setPositionY(m_sideList->getMaxPosition());
            m_sideList->runAction(
                eng::MoveTo::create(std::min(range / 2000.0f, 1.0f), {m_sideList->getPositionX(), top}));
        }
    }
}

void DecorScene::closeSideList() {
    if (m_sideList) {
        m_sideList->removeFromParent();
        m_sideList = nullptr;
    }
    m_sidePanel->setVisible(false);
    m_sideContainer->setVisible(false);
    // Must be reset with the panel: chooseItem refuses picks at -1, and setFrameVisible would
    // otherwise bring back an empty panel after a photo.
    m_openCategory = -1;
}

void DecorScene::chooseItem(int index) {
    const int category = m_openCategory;
    const int n = index + 1;
    // Without an open category, or with a number outside the category's items, nothing happens: no
    // sound, no count, no change.
    if (category < 0 || n < 1 || n > itemCount(category)) return;
    KXUtils::playEffect("selected");
    if (m_container) {
        // One particle system serves the whole life of the scene. The first pick creates it at a
        // default spot in the container; later picks restart it.
        if (!m_sparkles) {
            m_sparkles = eng::ParticleSystem::create(dn::kSparkles);
            if (m_sparkles) {
                m_sparkles->setPosition(150, m_container->getContentSize().height / 2);
                m_container->addChild(m_sparkles, 100);
            }
        } else {
            m_sparkles->resetSystem();
        }
    }
    // Runs while the old item is still in place, so a subclass can act on the state before the
    // change.
    beforePick(category, n);
    if (m_taskMode)
        if (int variant = taskVariantFor(category)) PBase::taskProject(this, 3, variant);
    // Item 1 is skipped before the increment, so it does not count. The comparison comes after the
    // increment: with a threshold of 3, the fourth counted pick plays the voice line and sets the
    // counter back to 0.
    if (n != 1 && ++pickCounter() > pickThreshold()) {
        // Cuts off the "selected" sound started above, so the voice line is heard alone.
        KXUtils::stopAllEffect();
        Common::sound.play(std::string(soundGroup()) + ":girl_enter");
        pickCounter() = 0;
    }
    eng::Node* part = applyItem(category, n);
    // Parts made by placePart are children of the container, as the sparkles are, so the position
    // needs no conversion. With a null part the sparkles stay where they were.
    if (part && m_sparkles) m_sparkles->setPosition(part->getPosition());
}

void DecorScene::beforePick(int, int) {}

void DecorScene::categoryOpened(int) {}

// Slides the category bar and bottom bar together. The side panel is not touched, so an open list
// stays open.
void DecorScene::toggleBars() {
    if (!m_toggle || !m_bottomBar) return;
    KXUtils::playEffect("button");
    // Leaves 30 points of the bar on screen, with the tab above them, so the bars can be called
    // back. A bar 150 high at a scale of 2 moves 300 - 30 = 270. Both directions use this same
    // value, which brings the bars back exactly.
    const float shift = m_bottomBar->getContentSize().height * m_scale - 30;
    // The moves are relative, so a second tap during one would start the opposite move on top of
    // it. The tab stays off until the delayed callback turns it on again.
    m_toggle->setEnabled(false);
    if (!m_barsShown) {
        m_barsShown = true;
        for (eng::Node* n : {static_cast<eng::Node*>(m_categoryBar), static_cast<eng::Node*>(m_bottomBar)})
            n->runAction(eng::MoveBy::create(0.3f, {0, shift}));
        // The delay is a little longer than the 0.3 s move, so the category bar accepts taps only
        // after it has come to rest.
        runAction(eng::Sequence::create({eng::DelayTime::create(0.4f), eng::CallFunc::create([this] {
                                             m_categoryBar->setEnabled(true);
                                             m_toggle->loadSpriteTexture(dn::kToggleHide, false);
                                             m_toggle->setEnabled(true);
                                         })}));
    } else {
        m_barsShown = false;
        // Switched off before the move starts, so no category can be picked from a bar that is
        // sliding away.
        m_categoryBar->setEnabled(false);
        for (eng::Node* n : {static_cast<eng::Node*>(m_categoryBar), static_cast<eng::Node*>(m_bottomBar)})
            n->runAction(eng::MoveBy::create(0.3f, {0, -shift}));
        runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                                             m_toggle->loadSpriteTexture(dn::kToggleShow, false);
                                             m_toggle->setEnabled(true);
                                         })}));
    }
}

void DecorScene::setFrameVisible(bool visible) {
    // In task mode the menu was hidden on entry and must stay so, even when the frame comes back
    // after a photo.
    if (m_menu && !m_taskMode) {
        m_menu->setVisible(visible);
        m_menu->setEnabled(visible, true);
    }
    m_categoryBar->setVisible(visible);
    m_categoryBar->setEnabled(visible);
    m_bottomBar->setVisible(visible);
    // Hiding leaves m_openCategory alone, so showing the frame again restores the panel just when
    // a category was open before.
    const bool listOpen = visible && m_openCategory >= 0;
    m_sidePanel->setVisible(listOpen);
    m_sideContainer->setVisible(listOpen);
}

// The frame and the ads are hidden before the capture and the logo is added just for it. After a
// successful capture the frame stays hidden until the photo is closed.
bool DecorScene::screenShot() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    setFrameVisible(false);
    KXUtils::hideAds();
    KXSprite* caption = KXSprite::create("welcome/titleSmall.png");
    caption->setScale(m_scale);
    // Anchored at its bottom right corner, so the caption keeps 20 points from the visible edges
    // whatever its scaled size.
    caption->setAnchorPoint({1, 0});
    caption->setPosition(win.width - o.x - 20, o.y + 20);
    addChild(caption, 5000);
    const bool shown = m_snapshot && m_snapshot->snapShow(this, true, false);
    // Removed whether or not the capture worked, since it belongs to the picture and not to the
    // running scene.
    caption->removeFromParent();
    // Nothing captured: the scene stays as it was.
    if (!shown) setFrameVisible(true);
    return shown;
}

bool DecorScene::isShowingPhoto() const {
    return m_snapshot && m_snapshot->isVisible();
}

void DecorScene::onButtonTag(int tag) {
    KXUtils::playEffect("button");
    switch (tag) {
    case TAG_DONE:
        Common::sound.play("general:button_confirm");
        leaveTo(SCENE_STREET);
        break;
    case TAG_HOME:
        Common::sound.play("general:button_confirm");
        // The question does not block. The answer comes back later through onHostAnswer with the
        // same tag, and the destructor cancels it if the scene is gone first.
        KXUtils::showMessageYesNo("Are you sure to start over? All changes will be lost.", TAG_HOME, this,
                                  &DecorScene::onHostAnswer);
        break;
    case TAG_CAMERA:
        Common::sound.play("general:camera");
        screenShot();
        break;
    case TAG_PHOTOS:
        Common::sound.play("general:button_confirm");
        QZStandardMenu{m_menu, m_snapshot}.handleSharedTag(tag, this);
        break;
    case TAG_RATE:
    case TAG_MORE_GAMES:
    case TAG_EMAIL:
    case TAG_SHARE:
        // They leave the game: through the parents' gate first.
        QZStandardMenu{m_menu, m_snapshot}.handleSharedTag(tag, this);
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

void DecorScene::onHostAnswer(int tag, const char* value) {
    // A null answer becomes an empty string, because building a std::string from null is
    // undefined. onDialogCallBack treats empty as a no.
    onDialogCallBack(tag, value ? value : "");
}

void DecorScene::onDialogCallBack(int tag, const std::string& answer) {
    // Just the first character is tested, and case matters: "Yes" leaves, while "yes" or an empty
    // answer stays.
    if (tag == TAG_HOME && !answer.empty() && answer[0] == 'Y') leaveTo(SCENE_TITLE);
}

// Each press closes one thing: a shared task dialog, then the explanation, then the photo. The
// scene is left only when none of these is open.
void DecorScene::keyBackClicked() {
    Common::sound.play("general:button_close");
    // An open task dialog answers the back key before the scene does.
    if (PBase::isDutyBackDialogOpened()) {
        PBase::closeDutyBackDialog();
        return;
    }
    if (PBase::isDutyFinishDialogOpened()) {
        // Written directly instead of through leaveTo, so no scene change starts here. From now on
        // leaveTo returns at once.
        m_requestedScene = SCENE_STREET; // its "ok" leaves for the street
        PBase::closeDutyFinishDialog();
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
        // The close button's path finds the layer already hidden; here it has to be hidden before
        // the frame returns.
        m_snapshot->hide(false);
        setFrameVisible(true);
        return;
    }
    leaveTo(SCENE_STREET);
}

KXSprite* DecorScene::placePart(const char* placeholder, const std::string& file, bool copyScale,
                                bool useSavedPosition) {
    if (!m_layout || !m_container) return nullptr;
    KXSprite* slot = m_layout->getSubSpriteByKey(placeholder);
    if (!slot) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %s", "DecorScene::placePart", "no placeholder",
                 placeholder);
        return nullptr;
    }
    // Hidden before the file is checked, so a missing picture leaves an empty place and not the
    // layout's sample art.
    slot->setVisible(false);
    if (eng::FileUtils::instance().fullPathForFilename(file).empty()) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %s", "DecorScene::placePart", "missing picture",
                 file.c_str());
        return nullptr;
    }
    KXSprite* part = KXSprite::create(file);
    if (!part) return nullptr;
    part->setAutoRegisterTouchDelegate(false, false);
    // The slot's position is used without conversion although the part goes into the container, so
    // a slot must be placed in the container's coordinates.
    part->setPosition(useSavedPosition ? slot->getSavedPosition() : slot->getPosition());
    if (copyScale) {
        part->setScaleX(slot->getScaleX());
        part->setScaleY(slot->getScaleY());
    }
    // Taking over the slot's z-order keeps the layout's stacking, whichever order the parts are
    // made in.
    m_container->addChild(part, slot->getZOrder());
    return part;
}

void DecorScene::leaveTo(int id) {
    if (m_requestedScene != 0) return; // already on the way
    // Recorded before the switch begins, so a second tap on "done" or a back key press during the
    // transition does not ask for another scene.
    m_requestedScene = id;
    // Cleared before the change and not just in onExit, because the next scene's init() may read
    // the flag before this scene has exited.
    g_flagDutyGlametteBool = false;
    Middle::goTo(id);
}

// ---------------------------------------------------------------- daily-task mode

namespace {
// Above the bars and the task buttons, whose highest z is 1000, and below the caption of a photo
// at 5000.
constexpr int kTaskDialogZ = 2000;
} // namespace

void DecorScene::initMakeUpWithDuty() {
    m_taskMode = true;
    if (m_menu) {
        m_menu->setVisible(false);
        m_menu->setEnabled(false, true);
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
    // Each row gives picture, tag, anchor, touch priority and z. The tag selects the position
    // below and later the action in onTaskButtonClick.
    const Button buttons[] = {{"button/back.png", TAG_TASK_BACK, {0, 0.5f}, -2000, 200},
                              {"ui/task/hint/button.png", TAG_TASK_FINISH, {0.5f, 0.5f}, -2000, 200},
                              {"ui/task/hint/button002.png", TAG_TASK_EXPLAIN, {0.5f, 0.5f}, -127, 1000}};
    for (const Button& b : buttons) {
        KXSprite* s = KXSprite::create(b.file);
        s->setScale(m_scale);
        s->setAnchorPoint(b.anchor);
        s->setNewTouchPriority(b.priority);
        s->setSwallowsTouches(true);
        s->setOnClick(this, &DecorScene::onTaskButtonClick);
        const float h = s->getContentSize().height * m_scale;
        switch (b.tag) {
        case TAG_TASK_BACK:
            // The anchor is at half height, so y is the button's centre: a button drawn 100 high
            // is placed 80 below the top, which leaves 30 free above it.
            s->setPosition(o.x + 10, win.height - h / 2 - 30);
            break;
        case TAG_TASK_FINISH:
            s->setPosition(win.width - o.x - 90, win.height - o.y - 70);
            break;
        default:
            s->setPosition(o.x + 50, o.y + 280);
            break;
        }
        addChild(s, b.z, b.tag);
    }
}

void DecorScene::onTaskButtonClick(eng::Node* node, void*) {
    // While the explanation is open the task buttons do nothing, so a second dialog cannot be
    // stacked on it.
    if (!node || m_taskDialog) return;
    switch (node->getTag()) {
    case TAG_TASK_BACK:
        taskBackButtonOnClick();
        break;
    case TAG_TASK_FINISH:
        taskFinishButtonOnClick();
        break;
    case TAG_TASK_EXPLAIN:
        taskExplainButtonOnClick();
        break;
    default:
        break;
    }
}

void DecorScene::taskBackButtonOnClick() {
    // Checked again because this method is public and can be called without going through
    // onTaskButtonClick.
    if (!m_taskMode || m_taskDialog) return;
    Common::sound.play("general:button_open");
    PBase::showTaskBackButtonDialog(this, 1000, 3);
}

void DecorScene::taskFinishButtonOnClick() {
    if (!m_taskMode || m_taskDialog) return;
    // Tests the first character, so the default "" plays nothing. An override must return a string
    // and not null.
    if (*finishSound()) Common::sound.play(finishSound());
    if (DailyTaskRecord::state(3) == DailyTaskRecord::DONE)
        PBase::showTaskComplete(this, kTaskDialogZ);
    else
        PBase::showTaskFinishFailDialog(this, kTaskDialogZ, 3);
}

void DecorScene::taskExplainButtonOnClick() {
    if (!m_taskMode || m_taskDialog) return;
    Common::sound.play("general:button_confirm");
    showTaskDialog(content::names::task::explain::kLayout);
}

void DecorScene::showTaskDialog(const char* file) {
    KXLayerJson* layout = KXLayerJson::create(file);
    if (!layout) return;
    layout->ignoreAnchorPointForPosition(false); // layers place their corner by default
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setScale(m_scale);
    // One handler serves the buttons of several task layouts; onTaskDialogClick tells them apart
    // by their key and the layout's file name.
    for (const char* name : {content::names::task::explain::kClose, content::names::task::explain::kOk,
                             content::names::task::notDone::kButton, content::names::task::leave::kYes,
                             content::names::task::leave::kNo, content::names::task::leave::kClose})
        layout->setSubNodeOnClick<DecorScene>(name, this, &DecorScene::onTaskDialogClick, 1, -128, true);
    {
        if (eng::Node* ok = layout->getSubNodeByKey(content::names::task::explain::kOk))
            ok->setVisible(false);
        const std::string variant = content::names::task::variantNode(3, DailyTaskRecord::kind(3));
        // Shows the node for the present kind of task 3; the other variant nodes keep the
        // visibility the layout gives them.
        if (eng::Node* v = layout->getSubNodeByKey(variant.c_str())) v->setVisible(true);
    }
    m_taskDialog = QZModalDialog::create(layout);
    if (!m_taskDialog) return;
    const eng::Size win = winSize();
    layout->setPosition(win.width / 2, win.height / 2);
    addChild(m_taskDialog, kTaskDialogZ);
    m_taskDialog->show(2);
}

std::string DecorScene::getOpenTaskDialog() const {
    const std::string shared = PBase::openDutyDialogName();
    if (!shared.empty()) return shared;
    // showTaskDialog is called for the explanation alone, so an open m_taskDialog can be named
    // without looking at its file.
    return m_taskDialog && m_taskDialog->isShowing() ? "explain" : "";
}

KXLayerJson* DecorScene::getTaskDialogLayout() const {
    return m_taskDialog ? dynamic_cast<KXLayerJson*>(m_taskDialog->getContent()) : nullptr;
}

void DecorScene::closeTaskDialog() {
    if (!m_taskDialog) return;
    m_taskDialog->close(true);
    // The pointer doubles as the "dialog open" test in the task buttons and the back key, so it
    // must be cleared as soon as closing begins.
    m_taskDialog = nullptr;
}

void DecorScene::onTaskDialogClick(eng::Node* node, void*) {
    KXLayerJson* layout = getTaskDialogLayout();
    const char* name = layout ? layout->getSubKeyByNode(node) : nullptr;
    if (!name) return;
    // Key and file name are copied before closeTaskDialog, because closing may destroy the layout
    // that holds them.
    const std::string key = name;
    const std::string file = layout->getJsonFileName();
    Common::sound.play("general:button_close");
    closeTaskDialog();
    // Leaving the task from its confirmation, or going back after the task-complete dialog.
    if ((file == content::names::task::leave::kLayout && key == content::names::task::leave::kYes) ||
        (file == content::names::task::done::kLayout && key == content::names::task::done::kOk))
        leaveTo(SCENE_STREET);
}
