// The fashion show: building, the backdrop, blinking and touches, the top-left buttons, the popup and the
// select-friend dialog, the photo and the augmented-reality picture, leaving.
//
// [building] init, girl, friend, entering and leaving the stage
// [touches] blinking, girl and friend touches, voices
// [buttons] top-left buttons, popup, select-friend dialog
// [photo] snapshot, augmented-reality camera, back key
#include "scenes/show/Show.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/Middle.h"
#include "content/names/BoyFriendNames.h"
#include "content/names/DressUpNames.h"
#include "content/names/ShowNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "qz/QZForParent.h"
#include "qz/QZGatedActions.h"
#include "qz/QZModalDialog.h"
#include "qz/QZSnapshotLayer.h"
#include "qz/QZToolbar.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/show/ShowAutomation.h"
#include "scenes/show/ShowModels.h"
#include "scenes/show/ShowScene.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace sn = content::names::show;
namespace fc = content::names::friendchoice;
namespace dn = content::names::dressUp;

// These globals outlive a single Show, so init and onExit reset some of them by hand.
// g_flagFriendNum starts at 2 because init builds a friend only for a nonzero even number.
int g_boyIsHere2 = 0, g_flagFriendNum = 2, g_flagFriendIsHere = 0, g_flagPhoneCallFriend = 0;
int g_flagWinPicShow = 0, g_flagFirstEnter = 0;
// Counts touches on the friend. Being global, the count carries over to the next visit, unlike
// m_girlTouches, which belongs to the scene object.
int friendClickTimes = 0;
extern int g_whichInt;

namespace {

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}
eng::Vec2 visibleOrigin() {
    return eng::Director::instance().getVisibleOrigin();
}

// The drawing order rests on these numbers: backdrop -2, overlay 20, friend 47, heroine 48, popup
// menu 49, top-left buttons 900, the select dialog 2000 and the photo's picture and logo 5000.
constexpr int kDialogZ = 2000;
constexpr int kPhotoZ = 5000;
constexpr int kFriends = 4;
constexpr const char* kNoFriendButton = "button/showFriends/selectButton/002.png";

// Lets mark pictures be compared whatever folder they were loaded from: "a/b/002.png" gives
// "002.png", and a name without a slash comes back whole.
std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// ---------------------------------------------------------------- [building]

eng::Scene* Show::scene() {
    Show* layer = create();
    if (!layer) return nullptr;
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer);
    return s;
}

Show* Show::create() {
    auto* s = new Show;
    return eng::finishCreate(s, s->init());
}

Show::~Show() {
    // The host may answer the camera request after the scene is gone; cancelling here keeps that
    // answer from reaching a deleted object.
    KXUtils::cancelPendingCallback(this);
}

// The order matters. The heroine comes before the friend, because buildFriend moves her layer and
// takes its drawing order from it. The popup menu comes after the friend, because its main picture
// depends on m_friend.
bool Show::init() {
    if (!KXLayer::init()) return false;
    setAutoRegisterTouchDelegate(false, false);
    show::registerAutomation();
    KXUtils::randomize();
    // Cleared first, since buildFriend sets it to 1 again only when a figure was really built.
    g_flagFriendIsHere = 0;
    Common::sound.preload("show");
    Common::sound.preload("general");
    setKeypadEnabled(true);
    m_scale = TO_SCALE_WIDTH;

    m_overlay = KXLayer::create();
    m_overlay->setAutoRegisterTouchDelegate(false, false);
    m_overlay->setScale(m_scale);
    m_overlay->ignoreAnchorPointForPosition(false);
    m_overlay->setAnchorPoint({0.5f, 0});
    addChild(m_overlay, 20);

    initGirl();
    initTopLeftButtons();
    // Backdrop 4 is only ever chosen before entering.
    toChangeBg(g_flagShow >= 1 && g_flagShow <= 4 ? g_flagShow : KXUtils::randomInt(3) + 1);
    // A friend is placed only when the number is even and not zero and the first slot is filled;
    // otherwise the heroine stands alone and the popup shows the no-friend picture.
    if (g_flagFriendNum != 0 && g_flagFriendNum % 2 == 0 && g_boyIsHere == 1) initWhichFriend();
    g_boyIsHere2 = 0;
    initPopupMenu();
    winkEye();
    return true;
}

void Show::initGirl() {
    const eng::Size win = winSize();
    m_girlLayer = KXLayer::create();
    m_girlLayer->setAutoRegisterTouchDelegate(false, false);
    m_girlLayer->setAnchorPoint({0.5f, 0.5f});
    // In a window of 768 by 1024 this gives x = 44 - 110 = -66 and y = -53 - 50 = -103.
    m_girlLayer->setPosition((win.width - 680) / 2 - 110, (win.height - 1130) / 2 - 50);
    if (KXUtils::isIPhone5()) m_girlLayer->setScale(0.95f);
    if ((m_girl = showmodels::buildHeroine())) {
        m_girl->setPosition(459, 533);
        m_girlLayer->addChild(m_girl, 0, TAG_GIRL);
    }
    m_girlLayer->setMoveAble(true);
    m_girlLayer->setClickAble(true);
    m_girlLayer->noClickMoveEffect();
    // The priority -126 lies between the -128 of the buttons and the -50 of the friend, so where
    // the figures overlap the heroine and the friend do not compete on equal terms.
    m_girlLayer->setNewTouchPriority(-126);
    m_girlLayer->setSwallowsTouches(true);
    m_girlLayer->setOnTouchAble(this, &Show::onModelTouch);
    m_girlLayer->setCustomizeTouchRect({215, 120, 330, 904}, true);
    // Saved only after the position and the scale are set, so that the stored values are the final
    // ones of this setup.
    m_girlLayer->saveCurrentPosition();
    m_girlLayer->saveCurrentScale();
    addChild(m_girlLayer, 48);
}

// Replaces the backdrop and its music together. The old one is found by its tag, so the tag has to
// be given again to the new one. A number outside 1 to 4 is clamped: 7 becomes 4 and 0 becomes 1.
void Show::toChangeBg(int n) {
    KXUtils::stopAllEffect();
    removeChildByTag(TAG_BACKDROP);
    m_backdrop = std::clamp(n, 1, 4);
    if (ShowBackdrop* b = showscene::createBackdrop(m_backdrop)) addChild(b, -2, TAG_BACKDROP);
    KXUtils::playBackgroundMusic(sn::backdropMusic(m_backdrop));
    // The friend stays, just behind the heroine.
    if (m_friendLayer && m_girlLayer) m_friendLayer->setZOrder(m_girlLayer->getZOrder() - 1);
}

ShowBackdrop* Show::getBackdrop() const {
    return dynamic_cast<ShowBackdrop*>(getChildByTag(TAG_BACKDROP));
}

void Show::initWhichFriend() {
    // The value -1 is the request buildFriend waits for; with any other value it returns without
    // building.
    g_leftOrRight = -1;
    buildFriend();
}

// Clears both pointers together with the layer, since m_friend is a child of m_friendLayer.
// Calling it with no friend present is harmless.
void Show::removeFriend() {
    if (m_friendLayer) m_friendLayer->removeFromParent();
    m_friendLayer = nullptr;
    m_friend = nullptr;
    g_flagFriendIsHere = 0;
}

void Show::buildFriend() {
    // While the second slot is being chosen g_leftOrRight is 1, and the friend on the stage must
    // stay as he is. The check stands before removeFriend for that reason.
    if (g_leftOrRight != -1) return;
    // The old friend goes before the new one is built, so if no new figure can be made the stage
    // is left without a friend and g_flagFriendIsHere stays 0.
    removeFriend();
    const eng::Size win = winSize();
    KXSprite* people = showmodels::buildBoyFriend(false);
    if (!people) return;
    if (m_girlLayer) m_girlLayer->setPosition(-30, (win.height - 1130) / 2 - 50);
    m_friendLayer = KXLayer::create();
    m_friendLayer->setAutoRegisterTouchDelegate(false, false);
    // Layer and sprite offsets add up. In a window 768 wide the layer sits at 200 - 768 = -568 and
    // the sprite at 384 + 360 = 744, which puts the friend's middle at 176 while the layer is
    // unscaled.
    m_friendLayer->setPosition(200 - win.width, (win.height - 1130) / 2);
    if (KXUtils::isIPhone5()) m_friendLayer->setScale(0.95f);
    people->setScale(1.05f);
    people->setClickAble(true);
    people->setNewTouchPriority(-50);
    people->setMoveAble(true);
    people->noClickMoveEffect();
    people->setAnchorPoint({0.5f, 0.5f});
    people->setPosition(win.width / 2 + 360, win.height / 2);
    // Mirrors the friend after the scale is set: 1.05 becomes -1.05. onBoyModelTouch later reads
    // the sign to tell which way he faces.
    people->setScaleX(-people->getScaleX());
    people->setOnTouchAble(this, &Show::onBoyModelTouch);
    m_friendLayer->addChild(people);
    m_friend = people;
    // One step below the heroine, so that she covers him where they overlap; without her layer the
    // fallback 48 gives the same 47.
    addChild(m_friendLayer, (m_girlLayer ? m_girlLayer->getZOrder() : 48) - 1);
    g_flagFriendIsHere = 1;
}

void Show::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    // Unused textures are dropped once the transition is over rather than in init, when the scene
    // being left may still be using its own.
    eng::TextureCache::instance().removeUnusedTextures();
    if (m_friend)
        Common::sound.play(
            sn::friendLine(2 * std::clamp(g_flagFriendSkin, 1, kFriends) - KXUtils::randomInt(2)));
    else
        Common::sound.play(sn::girlLine(KXUtils::randomInt(sn::kGirlLines) + 1));
    // No interstitial here: the show is a child's moment, and a full-screen ad is one tap from a store.
}

void Show::onExit() {
    eng::TextureCache::instance().removeUnusedTextures();
    // The flag survives only a visit that ends on backdrop 1.
    if (m_backdrop != 1) g_flagWinPicShow = 0;
    g_flagFirstEnter = 0;
    g_whichInt = 0;
    // Stops a voice line that is still playing, so it does not run on into the next scene.
    KXUtils::stopAllEffect();
    KXLayer::onExit();
}

// ---------------------------------------------------------------- [touches]

void Show::winkEye() {
    if (!m_girl) return;
    // One round lasts 3.2 seconds: eyes open for 3, closed for 0.2. The children are looked up by
    // tag in every round because either may be absent. The action runs on m_girl, so anything that
    // stops her actions also stops the blinking.
    m_girl->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(3), eng::CallFunc::create([this] {
             // The lash and the closed eye are always switched in opposite directions; changing
             // one alone would show both at once or neither.
             if (eng::Node* lash = m_girl->getChildByTag(showmodels::TAG_FIRST_MAKEUP + 3))
                 lash->setVisible(false);
             if (eng::Node* closed = m_girl->getChildByTag(showmodels::TAG_CLOSED_EYE))
                 closed->setVisible(true);
         }),
         eng::DelayTime::create(0.2f), eng::CallFunc::create([this] {
             if (eng::Node* lash = m_girl->getChildByTag(showmodels::TAG_FIRST_MAKEUP + 3))
                 lash->setVisible(true);
             if (eng::Node* closed = m_girl->getChildByTag(showmodels::TAG_CLOSED_EYE))
                 closed->setVisible(false);
         })})));
}

// For the heroine the number is ignored, so callers may pass -1. Each friend owns two neighbouring
// lines.
void Show::playFriendMusic(int friendNumber, bool girl) {
    if (girl) {
        Common::sound.play(sn::girlLine(KXUtils::randomInt(sn::kGirlLines) + 1));
        return;
    }
    const int f = std::clamp(friendNumber, 1, kFriends);
    Common::sound.play(sn::friendLine(2 * f - 1 + KXUtils::randomInt(2)));
}

void Show::onModelTouch(eng::Node*, void*) {
    // The whole layer is mirrored by turning the sign of its horizontal scale, so its size is
    // kept.
    if (m_girlLayer) m_girlLayer->setScaleX(-m_girlLayer->getScaleX());
    // The old count is compared before it grows, so the fifth touch finds 4, speaks and starts
    // again from 0.
    if (m_girlTouches++ == 4) {
        m_girlTouches = 0;
        KXUtils::stopAllEffect();
        playFriendMusic(-1, true);
    }
}

void Show::onBoyModelTouch(eng::Node*, void*) {
    if (!m_friend) return;
    m_friend->setScaleX(-m_friend->getScaleX());
    if (eng::Node* extra = m_friend->getChildByTag(TAG_FRIEND_EXTRA)) {
        // Holds the extra while it has no parent; taking it off could otherwise free it before it
        // is added back.
        eng::RefPtr<eng::Node> keep(extra);
        extra->removeFromParent();
        // The friend has already been turned at this point, so the sign tells his new direction.
        // The extra goes to x = 0 when it is negative and to the full width otherwise, and is
        // mirrored with him.
        const bool left = m_friend->getScaleX() < 0;
        extra->setPosition(left ? 0 : m_friend->getContentSize().width, 800);
        extra->setScaleX(-extra->getScaleX());
        m_friend->addChild(extra, 100, TAG_FRIEND_EXTRA);
    }
    // The friend speaks on every third touch: the old count runs 0, 1, 2 and then returns to 0.
    if (friendClickTimes++ == 2) {
        friendClickTimes = 0;
        KXUtils::stopAllEffect();
        playFriendMusic(g_flagFriendSkin, false);
    }
}

// ---------------------------------------------------------------- [buttons]

void Show::initTopLeftButtons() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    // The rows are matched to m_buttons by index, so that array must not hold more entries than
    // there are rows here. The buttons hang from their top-left corner, with the first three 90
    // units apart.
    struct Button {
        int tag;
        const char* file;
        eng::Vec2 at;
    } buttons[] = {{TAG_CAMERA, sn::kCamera, {o.x + 10, win.height - 10}},
                   {TAG_AR_CAMERA, sn::kArCamera, {o.x + 10, win.height - 100}},
                   {TAG_MORE_GAMES, sn::kMoreGames, {o.x + 10, win.height - 190}},
                   {TAG_NONE, sn::kNone, {0, 0}},
                   {TAG_STREET, sn::kStreet, {(win.width - 100 + o.x) * m_scale, win.height - 10}}};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        KXSprite* b = KXSprite::create(buttons[i].file);
        m_buttons[i] = b;
        // A missing picture leaves a null entry, which is why the other loops over m_buttons test
        // each pointer.
        if (!b) continue;
        b->setAnchorPoint({0, 1});
        b->setClickAble(true);
        b->setScale(m_scale);
        b->setNewTouchPriority(-128);
        b->setSwallowsTouches(true);
        b->setPosition(buttons[i].at);
        b->setTag(buttons[i].tag);
        b->setOnClick(this, &Show::newButtonOnClick);
        addChild(b, 900);
    }
    // The cross-promotion is offered only where the host has one.
    if (KXSprite* more = getTopLeftButton(TAG_MORE_GAMES))
        if (KXUtils::callaction_retstr(79, "") != "1") {
            // Switched off as well as hidden, so that it takes no taps. setControlsShown asks the
            // host again, otherwise closing a photo would bring this button back.
            more->setVisible(false);
            more->setEnabled(false);
        }
}

KXSprite* Show::getTopLeftButton(int tag) const {
    for (KXSprite* b : m_buttons)
        if (b && b->getTag() == tag) return b;
    return nullptr;
}

void Show::newButtonOnClick(eng::Node* node, void*) {
    if (!node) return;
    switch (node->getTag()) {
    case TAG_CAMERA:
        Common::sound.play("general:camera");
        // A null path means that the stage itself is photographed, not a picture from a file.
        screenShot(nullptr);
        break;
    case TAG_AR_CAMERA:
        // The camera is a parent's decision: nothing reaches the host before the gate passes.
        Common::sound.play("general:camera");
        QZForParent::show<Show>(this, 20000, this, &Show::onArGatePassed, TAG_AR_CAMERA, "");
        break;
    case TAG_MORE_GAMES:
        QZGatedActions::request(this, TAG_MORE_GAMES);
        break;
    case TAG_STREET:
        Common::sound.play("general:button_open");
        // Clearing both means the next show does not place this friend again: init needs
        // g_boyIsHere to be 1.
        g_boyIsHere = 0;
        g_flagFriendSkin = 0;
        leaveTo(SCENE_STREET);
        break;
    default:
        break;
    }
}

void Show::initPopupMenu() {
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    // The main item opens the row only with a friend present: the show decides, not the menu.
    m_popupMenu = MyPopupMenu::create<Show>(this, &Show::onRightBottomPupMenuClick);
    if (!m_popupMenu) return;
    m_popupMenu->setButtonSpace(3);
    // The main item shows the present friend's own picture. A number outside 1 to 4 falls back to
    // the picture of friend 2, and with nobody there the no-friend button is used.
    const std::string main =
        m_friend
            ? sn::friendButton(g_flagFriendSkin >= 1 && g_flagFriendSkin <= kFriends ? g_flagFriendSkin : 2)
            : std::string(kNoFriendButton);
    const float x = (win.width - 10 + o.x) * m_scale;
    if (KXSprite* item = m_popupMenu->addSpriteMenuItem(main, x, 10, MENU_MAIN, m_scale, "", "", 0, -128))
        item->setAnchorPoint({1, 0});
    // Tags and pictures are paired by position: dressing has picture 4, choosing 1 and sending
    // away 3. Both arrays must be reordered together.
    const int rowTags[] = {MENU_DRESS, MENU_CHOOSE, MENU_SEND_AWAY};
    const int rowPictures[] = {4, 1, 3};
    for (int i = 0; i < 3; ++i)
        if (KXSprite* item =
                m_popupMenu->addSpriteMenuItem(sn::selectButton(rowPictures[i]), x, 10, rowTags[i], m_scale))
            item->setAnchorPoint({1, 0});
    m_popupMenu->setMainItemTag(MENU_MAIN);
    m_popupMenu->setHorizontalItemTags(rowTags, 3);
    addChild(m_popupMenu, 49);

    m_snapshotLayer = QZSnapshotLayer::create();
    // Tag 3104 is the one onButtonClick handles itself; the tags of the loop below are passed on
    // to handleSharedButton.
    m_snapshotLayer->addButton("button/snapshot/close.png", 3104, m_scale, 0, 0, "", "", -128);
    for (int tag : {102, 110, 104}) {
        const char* file = tag == 102   ? "button/snapshot/email.png"
                           : tag == 110 ? "button/snapshot/photos.png"
                                        : "button/snapshot/facebook.png";
        m_snapshotLayer->addButton(file, tag, 0.8f * m_scale, 0, 0, "_", "selected", -128);
    }
    m_snapshotLayer->setOnButtonClick<Show>(this, &Show::onButtonClick);
    addChild(m_snapshotLayer, QZSnapshotLayer::Z_ORDER);
}

void Show::onRightBottomPupMenuClick(eng::Node* item) {
    if (!item || !m_popupMenu) return;
    Common::sound.play("general:button_open");
    g_leftOrRight = -1;
    // The menu is locked for 0.3 seconds against repeated taps. The delayed unlock checks
    // isShowingPhoto, because a photo taken meanwhile has switched the controls off and they must
    // stay off.
    m_popupMenu->setEnabled(false, true);
    runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                                         if (m_popupMenu && !isShowingPhoto())
                                             m_popupMenu->setEnabled(true, true);
                                     })}));
    switch (item->getTag()) {
    case MENU_MAIN:
        // Without a friend the row has nothing to act on, so the main item opens the choice
        // straight away; with one it toggles the row.
        if (!m_friend)
            showSelectPeopleDialog();
        else if (m_popupMenu->isOpened())
            m_popupMenu->closeMenu(false, false);
        else
            m_popupMenu->openMenu(false);
        break;
    case MENU_DRESS:
        leaveTo(SCENE_BOYFRIEND);
        break;
    case MENU_CHOOSE:
        showSelectPeopleDialog();
        break;
    case MENU_SEND_AWAY:
        m_popupMenu->closeMenu(false, false);
        if (auto* main = dynamic_cast<KXSprite*>(m_popupMenu->getItemByTag(MENU_MAIN)))
            main->loadSpriteTexture(kNoFriendButton, false);
        removeFriend();
        // Takes back the -1 set above, so no request to build a friend is left over after he has
        // been sent away.
        g_leftOrRight = 0;
        g_boyIsHere = 0;
        g_flagFriendSkin = 0;
        break;
    default:
        break;
    }
}

KXLayerJson* Show::getSelectLayout() const {
    return m_selectDialog ? dynamic_cast<KXLayerJson*>(m_selectDialog->getContent()) : nullptr;
}

void Show::showSelectPeopleDialog() {
    // A second dialog would replace the pointer to the first, so a further request is ignored
    // until closeSelectDialog clears it.
    if (m_selectDialog) return;
    KXLayerJson* layout = KXLayerJson::create(fc::kLayout);
    if (!layout) return;
    layout->ignoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setScale(m_scale);
    layout->setSubNodeOnClick<Show>(fc::kClose, this, &Show::selectPeopleCloseButton, 1, -128, true);
    layout->setSubNodeOnClick<Show>(fc::kShowConfirm, this, &Show::selectPeopleConfirmButton, 1, -128, true);
    layout->setSubNodeOnClick<Show>(fc::kShowDress, this, &Show::selectPeopleDressupButton, 1, -128, true);
    // The boyfriend scene's own confirm is not the show's.
    if (eng::Node* other = layout->getSubNodeByKey(fc::kConfirm)) other->setVisible(false);
    const bool noFriendYet = !m_friend;
    // With no friend on the stage nothing is marked yet, so there is nothing to confirm or dress;
    // selectPeopleOnClick shows the two buttons after the first pick.
    if (noFriendYet)
        for (const char* hidden : {fc::kShowConfirm, fc::kShowDress})
            if (eng::Node* n = layout->getSubNodeByKey(hidden)) n->setVisible(false);
    eng::Array* items = eng::Array::create();
    for (int i = 1; i <= kFriends; ++i) {
        KXLayer* panel = layout->getSubLayerByKey(fc::panel(i).c_str());
        if (!panel) continue;
        // Keeps the panel alive between leaving the layout and being taken over by its scroll
        // item. The removal passes false so that the panel is moved without being cleaned up.
        eng::RefPtr<eng::Node> keep(panel);
        panel->setPositionY(panel->getPositionY() + fc::kFriendRaise);
        panel->removeFromParentAndCleanup(false);
        const eng::Size size = panel->getContentSize();
        if (KXScrollItem* item = KXScrollItem::itemWithKXBase(panel, size.width + 10, size.height))
            items->addObject(item);
        KXSprite* mark = layout->getSubSpriteByKey(fc::mark(i).c_str());
        // While the second slot is chosen, the friend in the first one gets the taken mark and a
        // cover. The loop then goes on without giving him a click handler, so he cannot be picked
        // twice.
        if (g_leftOrRight == 1 && i == g_flagFriendSkin) {
            // The shown friend is taken for the second slot.
            if (mark) {
                mark->loadSpriteTexture(fc::kTakenMark, false);
                mark->setVisible(true);
            }
            if (eng::Node* cover =
                    layout->getSubNodeByKey(content::names::numbered("peopleCover", i).c_str()))
                cover->setVisible(true);
            continue;
        }
        layout->setSubNodeOnClick<Show>(fc::person(i).c_str(), this, &Show::selectPeopleOnClick, 1, -100000,
                                        false);
        // The mark shows the present choice of the slot being filled: the second friend while
        // g_leftOrRight is 1, the first otherwise.
        const int current = g_leftOrRight == 1 ? g_flagFriendSkin2 : g_flagFriendSkin;
        if (mark) mark->setVisible(i == current && m_friend);
    }
    eng::Node* area = layout->getSubNodeByKey(fc::kListArea);
    // Used when the layout has no list area node, so that the list still has a place.
    const eng::Rect rect = area ? area->boundingBox() : eng::Rect{30, 130, 640, 270};
    m_friendList = KXHScrollLayer::create();
    m_friendList->selectOnClick = true;
    m_friendList->setNewTouchPriority(-100000);
    m_friendList->initWithItems(items, rect, nullptr, false, 130, eng::Color3B{255, 255, 255}, true, true,
                                true, 0, false);
    m_friendList->setPageMode(false);
    layout->addChild(m_friendList, 2000);
    // A one-time hint: the flag is cleared at once, the list starts at its minimum position, waits
    // 0.7 seconds and slides back to x = 0 in 0.3 seconds, which shows that it can be scrolled.
    if (g_flagPhoneCallFriend) {
        g_flagPhoneCallFriend = 0;
        m_friendList->setPositionX(m_friendList->getMinPosition());
        m_friendList->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.7f), eng::MoveTo::create(0.3f, {0, m_friendList->getPositionY()})}));
    }
    m_selectDialog = QZModalDialog::create(layout);
    if (!m_selectDialog) {
        // The list is a child of the layout, so the pointer must not be kept when no dialog takes
        // the layout over.
        m_friendList = nullptr;
        return;
    }
    const eng::Size win = winSize();
    layout->setPosition(win.width / 2, win.height / 2);
    addChild(m_selectDialog, kDialogZ);
    m_selectDialog->show(2);
}

void Show::selectPeopleOnClick(eng::Node* node, void*) {
    KXLayerJson* layout = getSelectLayout();
    const char* key = layout ? layout->getSubKeyByNode(node) : nullptr;
    if (!key) return;
    Common::sound.play("general:button_open");
    // The number follows six letters, so "people3" gives 3. Text without a number there gives 0
    // and is turned away by the range check, but a key must have at least six characters.
    const int i = std::atoi(key + 6); // after "people"
    if (i < 1 || i > kFriends) return;
    for (int j = 1; j <= kFriends; ++j)
        if (KXSprite* mark = layout->getSubSpriteByKey(fc::mark(j).c_str()))
            if (fileName(mark->getSpriteFileName()) != fc::kTakenMarkName) mark->setVisible(false);
    if (KXSprite* mark = layout->getSubSpriteByKey(fc::mark(i).c_str())) {
        if (fileName(mark->getSpriteFileName()) == fc::kTakenMarkName) return;
        mark->setVisible(true);
    }
    // Needed for the first pick, when the dialog was opened with both buttons hidden; otherwise
    // they are visible already.
    for (const char* shown : {fc::kShowConfirm, fc::kShowDress})
        if (eng::Node* n = layout->getSubNodeByKey(shown)) n->setVisible(true);
}

// The choice is not stored in a field but read back from the marks. A taken mark is visible too,
// so the picture name is compared as well. Returns 0 when nobody is chosen or no dialog is open.
int Show::selectedFriend() const {
    KXLayerJson* layout = getSelectLayout();
    if (!layout) return 0;
    for (int j = 1; j <= kFriends; ++j) {
        KXSprite* mark = layout->getSubSpriteByKey(fc::mark(j).c_str());
        if (mark && mark->isVisible() && fileName(mark->getSpriteFileName()) == fc::kChosenMark) return j;
    }
    return 0;
}

// The value 1 selects the second slot, while 0 and -1 both mean the first, whose friend stands on
// the stage.
void Show::assignSlot(int i) {
    if (g_leftOrRight == 1) {
        g_flagFriendSkin2 = i;
        g_boyIsHere2 = 1;
    } else {
        g_flagFriendSkin = i;
        g_boyIsHere = 1;
    }
}

void Show::selectPeopleConfirmButton(eng::Node*, void*) {
    const int i = selectedFriend();
    if (i == 0) return;
    Common::sound.play("general:button_open");
    // Read before anything else changes, because g_leftOrRight is overwritten further down and
    // closeSelectDialog resets it to 0.
    const bool shownSlot = g_leftOrRight != 1;
    assignSlot(i);
    showmodels::removeAllClothes(!shownSlot);
    playFriendMusic(i, false);
    g_leftOrRight = shownSlot ? -1 : 1;
    // Has to run before the dialog closes: closing sets g_leftOrRight to 0, and buildFriend would
    // then return without building. For the second slot the value is 1, so the friend on the stage
    // is left alone.
    buildFriend();
    closeSelectDialog();
    // The main button pictures the friend on the stage, so a choice for the second slot does not
    // touch it.
    if (shownSlot && m_popupMenu) {
        if (auto* main = dynamic_cast<KXSprite*>(m_popupMenu->getItemByTag(MENU_MAIN)))
            main->loadSpriteTexture(sn::friendButton(i), false);
        if (m_popupMenu->isOpened()) m_popupMenu->closeMenu(false, false);
    }
    g_leftOrRight = 0;
}

void Show::selectPeopleDressupButton(eng::Node*, void*) {
    const int i = selectedFriend();
    if (i == 0) return;
    Common::sound.play("general:button_open");
    // The dialog is not closed here, since that would set g_leftOrRight back to 0; the slot is
    // still known when the scene change is requested.
    assignSlot(i);
    leaveTo(SCENE_BOYFRIEND);
}

void Show::selectPeopleCloseButton(eng::Node*, void*) {
    Common::sound.play("general:button_close");
    closeSelectDialog();
}

// The one place where the dialog ends: it also forgets the list inside it and resets the slot
// choice. It may be called with no dialog open.
void Show::closeSelectDialog() {
    if (m_selectDialog) m_selectDialog->close(true);
    m_selectDialog = nullptr;
    m_friendList = nullptr;
    g_leftOrRight = 0;
}

// ---------------------------------------------------------------- [photo]

bool Show::isShowingPhoto() const {
    return m_snapshotLayer && m_snapshotLayer->isVisible();
}

void Show::setControlsShown(bool shown) {
    if (m_popupMenu) {
        m_popupMenu->setVisible(shown);
        m_popupMenu->setEnabled(shown, true);
    }
    for (KXSprite* b : m_buttons)
        if (b && (b->getTag() != TAG_MORE_GAMES || KXUtils::callaction_retstr(79, "") == "1")) {
            b->setVisible(shown);
            b->setEnabled(shown);
        }
    if (m_overlay) m_overlay->setVisible(shown);
    // The heroine cannot be dragged while the controls are hidden, so the stage stays put behind
    // the photo.
    if (m_girlLayer) m_girlLayer->setMoveAble(shown);
}

void Show::restoreScreen() {
    setControlsShown(true);
}

void Show::onButtonClick(eng::Node* node, void*) {
    if (!node) return;
    Common::sound.play("general:button_open");
    const int tag = node->getTag();
    if (tag == 3104) {
        // No interstitial on closing the photo either.
        restoreScreen();
        return;
    }
    if (m_snapshotLayer) m_snapshotLayer->handleSharedButton(tag, this);
}

// Makes the photo either of the stage, with a null path, or of a picture file laid over it. The
// controls are hidden before the capture so they are not in it, and every way out without a photo
// calls restoreScreen.
void Show::screenShot(const char* path) {
    KXUtils::stopAllEffect();
    Common::sound.play("general:camera");
    if (m_popupMenu) m_popupMenu->closeMenu(false, true);
    setControlsShown(false);
    const eng::Size win = winSize();
    const eng::Vec2 o = visibleOrigin();
    eng::Rect rect;
    eng::Sprite* picture = nullptr;
    std::string pictureKey;
    if (path) {
        // Only a picture that decodes: a placeholder would frame nothing.
        const auto decoded = eng::Image::decodeFile(path);
        picture = decoded && decoded->width > 0 ? eng::Sprite::create(path) : nullptr;
        // The width is the divisor of the scale below, so zero has to be caught here.
        const float w = picture ? picture->getContentSize().width : 0;
        if (!picture || w <= 0) {
            eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s", "Show::screenShot", "unreadable picture");
            restoreScreen();
            return;
        }
        pictureKey = path;
        // Fits the picture to the visible width: 1536 pixels on a visible width of 768 give a
        // scale of 0.5, and the height follows.
        picture->setScale(eng::Director::instance().getVisibleSize().width / w);
        picture->setAnchorPoint({0, 0});
        picture->setPosition(o);
        addChild(picture, kPhotoZ);
        // Taken after scaling and placing, since the box depends on both. For a photo of the stage
        // the rectangle keeps its default value.
        rect = picture->boundingBox();
    }
    KXSprite* logo = KXSprite::create(sn::kLogo);
    if (logo) {
        logo->setAutoRegisterTouchDelegate(false, false);
        logo->setScale(m_scale);
        logo->setAnchorPoint({1, 0});
        logo->setPosition(win.width - o.x - 20, o.y + 20);
        addChild(logo, kPhotoZ);
    }
    const bool shown = m_snapshotLayer && m_snapshotLayer->snapShow(this, rect, path == nullptr, true);
    // The logo and the picture are on the stage just for the capture and are taken off whether or
    // not it worked.
    if (logo) logo->removeFromParent();
    if (picture) {
        picture->removeFromParent();
        // Frees the texture cached under this path, so that a later picture saved under the same
        // name is not answered with the old one.
        eng::TextureCache::instance().removeTextureForKey(pictureKey);
    }
    // Without a photo there is no close button to bring the controls back, so it is done here.
    if (!shown) restoreScreen();
}

void Show::onArGatePassed(int, const char*) {
    arCamera();
}

void Show::arCamera() {
    // Only the couple goes to the camera: they are moved into a layer of their own for the capture.
    eng::RefPtr<eng::Layer> couple(eng::Layer::create());
    // These references keep both layers alive while they move between parents. Either may be null,
    // and each step below checks for that.
    eng::RefPtr<KXLayer> girl(m_girlLayer), boy(m_friendLayer);
    const int girlZ = m_girlLayer ? m_girlLayer->getZOrder() : 48;
    if (boy) {
        // Moved without cleanup, which would stop running actions such as the heroine's blinking.
        boy->removeFromParentAndCleanup(false);
        couple->addChild(boy.get(), 0);
    }
    if (girl) {
        girl->removeFromParentAndCleanup(false);
        couple->addChild(girl.get(), 1);
    }
    addChild(couple.get(), girlZ);
    const bool captured = KXUtils::captureScreen(couple.get(), false) != nullptr;
    const std::string path = captured ? KXUtils::saveLastScreenShot(false, true) : std::string();
    // Both layers return to the scene before the path is looked at, so a failed capture also
    // leaves the stage complete. The friend goes back one step below the heroine.
    if (boy) {
        boy->removeFromParentAndCleanup(false);
        addChild(boy.get(), girlZ - 1);
    }
    if (girl) {
        girl->removeFromParentAndCleanup(false);
        addChild(girl.get(), girlZ);
    }
    couple->removeFromParent();
    // No saved picture means nothing to hand to the camera, and the show simply goes on.
    if (path.empty()) return;
    KXUtils::showARCamera(AR_DIALOG, path.c_str(), true, true, true, true, this,
                          static_cast<SEL_HostCallback>(&Show::onHostAnswer), true, "");
}

void Show::onHostAnswer(int id, const char* answer) {
    onDialogCallBack(id, answer);
}

void Show::onDialogCallBack(int id, const char* answer) {
    Common::sound.play("general:button_open");
    if (id != AR_DIALOG) return;
    // A null answer is checked as an empty string. A picture that passes is framed by screenShot,
    // while any other brings the controls back.
    if (!show::isUsableCameraPicture(answer ? answer : "")) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s", "Show::onDialogCallBack", "no usable picture");
        restoreScreen();
        return;
    }
    screenShot(answer);
}

// Closes the topmost thing first: the photo, then the select dialog, and only with neither open
// does the key leave the show.
void Show::keyBackClicked() {
    Common::sound.play("general:button_close");
    if (isShowingPhoto()) {
        m_snapshotLayer->hide(false);
        restoreScreen();
        return;
    }
    if (m_selectDialog) {
        closeSelectDialog();
        return;
    }
    g_flagFriendSkin = 0;
    leaveTo(SCENE_STREET);
}

void Show::leaveTo(int id) {
    // The first request wins, so a second tap or a back key during the change cannot ask for
    // another scene.
    if (m_requestedScene != 0) return;
    m_requestedScene = id;
    Middle::goTo(id);
}
