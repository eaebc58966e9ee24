// The spa's tools: lifting a tool out of the page bar, what it does over the heroine while it is
// dragged, and how it goes back; the flowers of the first page.
//
// Sections: [lifting and releasing] [drag handles] [face painting] [erasers] [shower and water]
// [towel, dryer, steam, tweezers, foundations] [cucumber slices] [shampoo and conditioner].
#include "app/AppDelegate.h"
#include "app/Common.h"
#include "content/names/SpaNames.h"
#include "engine/actions/Actions.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXActions.h"
#include "kx/KXSprite.h"
#include "kx/KXSpriteAni.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/paint/KXCanvas.h"
#include "kx/paint/KXPen.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "qz/QZStandardMenu.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/Spa.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/StreetScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

// Entry i belongs to spot i + 1. initAcne fills it, and a spot missing from the layout keeps an
// empty rectangle.
eng::Rect ACNE_RECT_ARRAY[9];
// Besides stopping a spot from being treated twice, a 1 here is what lets the mark tool work on
// that spot.
std::uint8_t ACNE_ARRAY[9];

namespace {

namespace sn = content::names::spa;

// A tag of its own lets a waiting lift be cancelled without stopping the tool's other actions.
constexpr int kLiftActionTag = 7301;
// Shared by the shower's hair tick and the dryer's tick, which run on different nodes and so
// cannot replace each other.
constexpr int kTickActionTag = 7303;
constexpr int kWashActionTag = 7304;
// Used for two things on different nodes: the repeating tick on the scene and the pop action on a
// single bubble.
constexpr int kBubbleClearing = 7305;
constexpr int kDailyTask = 1;
constexpr int kParticlesZ = 1000;
constexpr int kCukeSliceZ = 100;

// The user data of a page's node holds the page index itself, not an address. Do not pass a
// cucumber slice: its user data is a pointer to its tool.
int pageOf(eng::Node* node) {
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}

eng::Rect rectOf(const sn::Rect& r) {
    return {float(r.x), float(r.y), float(r.w), float(r.h)};
}

eng::Vec2 rectCentre(const eng::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// A repeating tick on `node`: `fn` every `seconds`, under `tag`.
void runTick(eng::Node* node, float seconds, int tag, std::function<void()> fn) {
    // Stopping the old tick first means that a restart does not run two side by side. The first
    // call comes after one full interval, not at once.
    node->stopActionByTag(tag);
    eng::Action* tick = eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))}));
    tick->setTag(tag);
    node->runAction(tick);
}

// The particle system is taken off its parent and forgotten.
void dropParticles(eng::ParticleSystem*& p) {
    // Takes the pointer by reference so that the caller's member is cleared along with the node; a
    // kept pointer could outlive the system.
    if (!p) return;
    p->removeFromParent();
    p = nullptr;
}

// Multiplies what is already in the target by the alpha drawn over it: alpha 1 keeps a texel,
// alpha 0 clears it. Paint canvases use it to cut a picture to the painted shape.
constexpr eng::BlendFunc kMaskBlend{eng::blend::ZERO, eng::blend::SRC_ALPHA};
// The reverse of the mask: the more opaque the brush, the more is taken away. With the brush at
// opacity 64 of 255, an opaque brush texel leaves about 75 percent per stamp and about 32 percent
// after four stamps.
constexpr eng::BlendFunc kEraseBlend{eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA};

// Draws `node` into the open render texture as if the rectangle's origin were (0, 0).
void visitRelative(eng::Node* node, const eng::Rect& rect) {
    if (!node) return;
    const eng::Vec2 p = node->getPosition();
    const bool shown = node->isVisible();
    // Hidden nodes are shown for the visit, because the canvases and the eraser brush stay hidden
    // on stage and would otherwise draw nothing.
    node->setVisible(true);
    // With a rectangle starting at (100, 200), a node at (150, 260) is drawn at (50, 60), which is
    // its place inside the texture.
    node->setPosition(p - rect.origin);
    node->visit();
    // Position and visibility are put back straight away, so the node on the stage looks untouched
    // after the call.
    node->setPosition(p);
    node->setVisible(shown);
}

// A canvas (or render texture) the size of `rect`, centred on it, hidden.
template <class T>
void placeOn(T* node, const eng::Rect& rect) {
    // Centring the node on the rectangle makes texture and rectangle coincide, so a model point
    // becomes a canvas point by subtracting the rectangle's origin. The erasers below count on
    // this.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(rectCentre(rect));
    node->setVisible(false);
}

// One stamp of the canvas's pen at `p` (canvas space); a line of no length stamps nothing.
void dot(KXCanvas* canvas, const eng::Vec2& p) {
    canvas->beginDraw();
    canvas->drawLine(p, p + eng::Vec2{1, 0});
    canvas->endDraw();
}

KXCanvas* rectCanvas(const eng::Rect& rect, float penSize) {
    KXCanvas* canvas = KXCanvas::create(int(rect.size.width), int(rect.size.height));
    if (!canvas) return nullptr;
    placeOn(canvas, rect);
    // Touch drawing stays off until a tool or the hair layer turns it on; otherwise a finger that
    // holds no tool could paint.
    canvas->setTouchDrawEnabled(false, false, false, false);
    canvas->setTouchDrawOutside(true);
    canvas->setPen(KXPen::create(sn::kSolidBrushPicture));
    if (KXPen* pen = canvas->getPen()) pen->setPenSize(penSize, 0);
    // Starts fully transparent, which under the mask blend means that nothing of the picture shows
    // yet.
    canvas->clear(0, 0, 0, 0);
    return canvas;
}

eng::RenderTexture* rectRender(const eng::Rect& rect) {
    eng::RenderTexture* t = eng::RenderTexture::create(int(rect.size.width), int(rect.size.height));
    if (t) placeOn(t, rect);
    return t;
}

} // namespace

void Spa::countTouch() {
    // Counts 1 and 2 pass silently; the third touch plays an effect and starts the count again at
    // 0.
    if (++m_touchCount > 2) {
        Common::playRandomModelEffect(5);
        m_touchCount = 0;
    }
}

void Spa::onFlowerTouch(eng::Node* node, void*) {
    KXSprite* choice = dynamic_cast<KXSprite*>(node);
    if (!choice) return;
    KXUtils::stopAllEffect();
    KXUtils::playEffect(sn::kFlowerSound);
    const std::string& image = choice->getSpriteFileName();
    // The choice is recognised by its picture's file name. Kind stays 0 for an unknown picture,
    // and the flowers are then left as they are.
    int kind = 0;
    for (int c = 1; c <= sn::kFlowerChoices; ++c)
        if (image == sn::flowerChoicePicture(c)) kind = c;
    if (!kind) return;
    for (int i = 1; i <= sn::kFlowers; ++i) {
        KXSprite* f = m_smallModel->getSubSpriteByKey(sn::flowerSlot(i).c_str());
        if (!f) continue;
        // Maps the slots onto five pictures in turn: slot 4 gives 4, slot 5 gives 5, slot 6 gives
        // 1 and slot 10 gives 5.
        const int m = i % 5 == 0 ? 5 : i % 5;
        f->loadSpriteTexture(sn::flowerPicture(kind, m), false);
        // The layout position is saved on first use. Later choices start from that saved home, as
        // the flower may be in mid-fall or swaying when touched again. A saved position of (0, 0)
        // is taken as not yet saved.
        if (f->getSavedPosition() == eng::Vec2{} && f->getPosition() != eng::Vec2{}) f->saveCurrentPosition();
        const eng::Vec2 home = f->getSavedPosition();
        // Ends the endless sway of an earlier choice, which would otherwise pull against the new
        // fall.
        f->stopAllActions();
        f->setVisible(false);
        // The fall starts 80 above home, runs to 10 below it and then settles back up.
        f->setPosition(home + eng::Vec2{0, 80});
        // Both numbers are drawn once and used in pairs of opposite moves. With a = 10 the flower
        // drifts 30 right and then 30 left, so it still comes down over its home.
        const int a = KXUtils::randomInt(80), b = KXUtils::randomInt(40);
        f->runAction(eng::Sequence::create(
            {KXActionDelayTimeRandom::create(0.3f, 1.2f), eng::Show::create(), eng::FadeIn::create(0.2f),
             eng::Spawn::create({eng::MoveTo::create(0.6f, home + eng::Vec2{0, -10}),
                                 eng::Sequence::create({eng::MoveBy::create(0.3f, {40.0f - a, 0}),
                                                        eng::MoveBy::create(0.3f, {a - 40.0f, 0})})}),
             eng::MoveTo::create(0.2f, home), eng::CallFunc::create([f, b] {
                 // The sway is built so that it returns to home: with b = 5 it goes 15 left in
                 // four seconds and 15 right in the next four.
                 f->runAction(eng::RepeatForever::create(eng::Sequence::create(
                     {eng::MoveBy::create(4, {b - 20.0f, 0}), eng::MoveBy::create(4, {20.0f - b, 0})})));
             })}));
    }
    if (g_flagDutyGlametteBool) PBase::taskProject(this, kDailyTask, 3);
}

// ---------------------------------------------------------------- [lifting and releasing]

namespace {
// Looks the node up in the page named by its user data. An unregistered node or a missing page
// gives an empty string, which matches none of the tool keys.
std::string keyOf(Spa* spa, eng::Node* node) {
    KXLayerJson* doc = spa->getPage(pageOf(node));
    const char* key = doc ? doc->getSubKeyByNode(node) : nullptr;
    return key ? key : "";
}
} // namespace

// Arms a lift instead of lifting at once, so that a short tap or a swipe along the bar does not
// pull the tool out. A tool's user tag carries its state from here on: -1 in the bar, 1 in the
// hand.
void Spa::onToolTouchBegan(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx) return;
    // The touch is retained because the lift runs later, from a timer, and needs to know where the
    // finger is by then.
    m_toolTouch = eng::RefPtr<eng::Touch>(static_cast<eng::Touch*>(data));
    countTouch();
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    if (m_hairLayer) m_hairLayer->setVisible(false);
    kx->setUserTag(-1);
    // Drops a lift still waiting from an earlier touch, so that the delay counts from this one.
    node->stopActionByTag(kLiftActionTag);
    eng::Action* lift = eng::Sequence::create(
        {eng::DelayTime::create(0.2f), eng::CallFunc::create([this, node] { liftTool(node); })});
    lift->setTag(kLiftActionTag);
    node->runAction(lift);
    // A shampoo or conditioner bottle in use is put away first, so that the hair mode and a
    // dragged tool are not active together.
    if (m_currentPage <= sn::kConditionerPage && m_activeHairApplier) putApplierBack();
}

// The answer says whether the node itself may move, which is true only for a lifted tool other
// than a cucumber. The data is the touch here, while onToolMoving and onToolTouchEnded get a
// TouchEventInfo; mixing up the casts would read wrong memory.
bool Spa::onToolBeforeMoving(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    auto* touch = static_cast<eng::Touch*>(data);
    if (!kx) return false;
    const std::string key = keyOf(this, node);
    if (kx->getUserTag() == 1) {
        // A cucumber tool stays where it is: its slice follows the finger.
        if (KXUtils::startWith(key, sn::kCukePrefix)) {
            setClosedEyes(true);
            cukeMoving(node, touch);
            return false;
        }
        return true;
    }
    if (kx->isMaybeClick() || !touch) return false;
    // A real drag cancels the timed lift, so a sideways swipe can scroll the bar. A cucumber keeps
    // its timer and may still come out while the finger moves.
    if (!KXUtils::startWith(key, sn::kCukePrefix)) node->stopActionByTag(kLiftActionTag);
    const eng::Vec2 now = touch->getLocation(), start = touch->getStartLocation();
    // Pulling the tool up lifts it without the delay. From a start at y 100, a finger at 150 does
    // nothing yet, as it is still below 160, while one at 165 lifts.
    if (now.y > 160 && std::abs(now.y - start.y) > 40) liftTool(node);
    return false;
}

// Turns a tool in the bar into one in the hand: it picks the sound, tilt, particles or painting
// from page and key. Both the timer and the drag may call it; the user tag lets the first call
// win. What is started here is undone in onToolTouchEnded and toolReleased.
void Spa::liftTool(eng::Node* node) {
    KXBase* kx = KXBase::convertToKXBase(node);
    const int page = pageOf(node);
    KXLayerJson* doc = getPage(page);
    if (!kx || !doc || kx->getUserTag() == 1) return;
    node->stopActionByTag(kLiftActionTag);
    kx->setUserTag(1);
    const std::string key = keyOf(this, node);
    eng::Touch* touch = m_toolTouch.get();
    // The finger's place in the tool's own parent space, as the tool is moved there; without a
    // touch the tool stays where it is.
    const eng::Vec2 at =
        touch && node->getParent() ? node->getParent()->convertTouchToNodeSpace(touch) : node->getPosition();
    const eng::Vec2 atBig = touch ? m_bigModel->convertTouchToNodeSpace(touch) : eng::Vec2{};
    auto moveNear = [node, at](float rotation, eng::Vec2 offset) {
        node->runAction(eng::Spawn::create(
            {eng::RotateTo::create(0.2f, rotation), eng::MoveTo::create(0.2f, at + offset)}));
    };
    if (key == sn::kShower) {
        KXUtils::playEffect(sn::kShowerSound, true);
        if (auto* s = dynamic_cast<KXSprite*>(node)) {
            // "spa/shower.png" runs as "spa/shower_back.png".
            std::string file = s->getSpriteFileName();
            // Skipped when the running picture is already loaded, so the suffix is not put in
            // twice; the length check keeps the insert position from going below zero.
            if (file.size() > 4 && !KXUtils::endWith(file, std::string(sn::kRunningSuffix) + ".png"))
                s->loadSpriteTexture(file.insert(file.size() - 4, sn::kRunningSuffix), false);
        }
        // A system from the last shower may still be attached after being stopped. It is removed
        // before the member is overwritten, or nothing could reach it any more.
        removeShowerParticles();
        if ((m_showerParticles = eng::ParticleSystem::create(sn::kShowerParticles))) {
            (page > sn::kConditionerPage ? m_bigModel : m_smallModel)
                ->addChild(m_showerParticles, kParticlesZ);
            placeShowerParticles(node);
        }
        // Washing goes on by the clock while the shower is held still. The tick runs on the tool,
        // so the stopAllActions in onToolTouchEnded ends it.
        runTick(node, 0.15f, kWashActionTag, [this, node] { washTick(node); });
        if (page == sn::kMaskPage) takeAllCukesOff();
        // This tick runs on the scene, not on the tool, so stopping the tool's actions does not
        // end it; toolReleased stops it by tag.
        if (page == sn::kShampooPage) runTick(this, 0.5f, kBubbleClearing, [this] { clearBubbles(); });
    } else if (page == sn::kCleanserPage && key == sn::kTool2) {
        KXUtils::playEffect(sn::kCleanserSound, true);
        node->runAction(eng::MoveTo::create(0.2f, at + eng::Vec2{0, 20}));
        startFacePainting(touch, sn::kFaceBubble, {0, 20}, 1.5f);
    } else if (page == sn::kEssencePage && key == sn::kTool2) {
        KXUtils::playEffect(sn::kEssenceSound, true);
        moveNear(30, {-5, 30});
        // Tool and paint have separate offsets from the finger: the bottle moves to (-5, 30) while
        // the stroke is set to (-40, 60), out at its tilted tip.
        startFacePainting(touch, sn::kFacePink, {-40, 60}, 1.0f);
    } else if (page == sn::kMaskPage && key == sn::kTool2) {
        KXUtils::playEffect(sn::kEssenceSound, true);
        moveNear(15, {-15, 20});
        if (eng::Node* green = m_bigModel->getSubNodeByKey(sn::kFaceGreen))
            green->setPosition(float(sn::kFaceGreenX), float(sn::kFaceGreenY));
        if (g_flagDutyGlametteBool) PBase::taskProject(this, kDailyTask, 1);
        startFacePainting(touch, sn::kFaceGreen, {-65, 80}, 0.8f);
    } else if (page == sn::kAcnePage && key == sn::kTool1) {
        KXUtils::playEffect(sn::kSteamSound, true);
        node->runAction(eng::MoveTo::create(0.2f, at + eng::Vec2{0, 50}));
        if (auto* s = dynamic_cast<KXSprite*>(node)) s->loadSpriteTexture(sn::kSteamerOnPicture, false);
        startSteam(node);
    } else if (page == sn::kAcnePage && key == sn::kTool2) {
        moveNear(45, {-40, 35});
    } else if (page == sn::kAcnePage && key == sn::kTool3) {
        moveNear(30, {-26, 19});
    } else if (page == sn::kMaskPage && KXUtils::startWith(key, sn::kCukePrefix)) {
        // The tool stays in the bar; takeCuke makes a loose slice that is dragged in its place.
        takeCuke(node, touch);
    } else if (page == sn::kTowelPage && key == sn::kDryer) {
        node->runAction(eng::MoveBy::create(0.2f, {0, 30}));
    } else if (page == sn::kBrowPage && key == sn::kTool1) {
        moveNear(30, {-30, 40});
    } else if (page == sn::kBrowPage && key == sn::kTool2) {
        moveNear(40, {10, 10});
        // Cleared on lifting the tweezers, whether or not a hair is plucked afterwards.
        brow = 0;
    } else if (page == sn::kFoundationPage && (key == sn::kTool2 || key == sn::kTool4)) {
        KXUtils::playEffect(sn::kGlitterSound);
        moveNear(key == sn::kTool2 ? 70 : 50, key == sn::kTool2 ? eng::Vec2{} : eng::Vec2{-5, 50});
        startFoundation(node, key, atBig);
    }
    // The shadow belongs to the tool's place in the bar; it comes back 0.3 seconds after the
    // release.
    if (eng::Node* shadow = doc->getSubNodeByKey(sn::shadowOf(key).c_str())) shadow->setVisible(false);
    node->setZOrder(100);
    if (m_pageBar) {
        // The bar must not scroll under a dragged tool. Showing the current page again pulls back
        // a bar that had already begun to slide; resumeScroll follows when the touch ends.
        m_pageBar->pauseScroll();
        m_pageBar->showPage(m_currentPage, true, false);
    }
}

void Spa::onToolMoving(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx || kx->getUserTag() != 1) return;
    auto* info = static_cast<TouchEventInfo*>(data);
    setClosedEyes(true);
    // While a face tool paints, moves go to the canvas and toolMoved is not reached. After
    // painting the picture may stay visible, so touch drawing being on is what tells a painting
    // tool from the others.
    if (m_faceRender && m_faceRender->isVisible() && m_faceCanvas && m_faceCanvas->isTouchDrawEnabled()) {
        if (info && info->touch) m_faceCanvas->doTouchMoved(info->touch);
        composeFace();
        return;
    }
    toolMoved(node, keyOf(this, node), info ? info->touch : nullptr);
}

void Spa::toolMoved(eng::Node* node, const std::string& key, eng::Touch*) {
    const int page = pageOf(node);
    if (key == sn::kShower) {
        placeShowerParticles(node);
        // Called on each move, but startShowering acts only from its idle state, so the water
        // starts once per lift.
        if (page <= sn::kConditionerPage) startShowering(node);
    }
    if (page == sn::kAcnePage) {
        if (key == sn::kTool1) placeSteam(node);
        if (key == sn::kTool2) eraseAcne(node);
        if (key == sn::kTool3) eraseAcneMark(node);
    }
    if (page == sn::kBrowPage) {
        if (key == sn::kTool1) eraseEyeBags(node);
        if (key == sn::kTool2) pluck(node);
    }
    if (page == sn::kFoundationPage && (key == sn::kTool2 || key == sn::kTool4)) placeFoundation(node, key);
    if (page == sn::kTowelPage) {
        if (key == sn::kDryer) dryerMoving(node);
        // Once the towel is on her head its tool is hidden, and further moves of the same finger
        // must not place it again.
        if (key == sn::kTowelTool && !isTowelOn()) towelMoving(node);
    }
}

// Ends a touch in one of three ways: a lifted tool is released and flies home, a dragged but
// unlifted one snaps back, and a tapped one hops as a hint that it can be taken.
void Spa::onToolTouchEnded(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx) return;
    KXUtils::stopAllEffect();
    setClosedEyes(false);
    // Ends the waiting lift as well as the wash, hair and dryer ticks that run on the tool, before
    // the flight home is started below.
    node->stopAllActions();
    stopDryerParticles();
    const std::string key = keyOf(this, node);
    if (kx->getUserTag() == 1) {
        if (m_pageBar) m_pageBar->resumeScroll();
        if (key == sn::kTowelTool) {
            // The towel went onto her head during the drag, so its hidden tool stays where it is
            // until takeTowelOff brings it home.
            if (isTowelOn()) return;
            if (auto* s = dynamic_cast<KXSprite*>(node)) s->loadSpriteTexture(sn::kTowelPicture, false);
        }
        if (m_faceRender && m_faceRender->isVisible() && m_faceCanvas) {
            if (auto* info = static_cast<TouchEventInfo*>(data); info && info->touch)
                m_faceCanvas->doTouchEnded(info->touch);
            // Only drawing stops; the painted picture stays visible, so the treatment remains on
            // her face.
            stopFacePainting();
        }
        if (KXLayerJson* doc = getPage(pageOf(node)))
            if (eng::Node* shadow = doc->getSubNodeByKey(sn::shadowOf(key).c_str()))
                shadow->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::Show::create()}));
        kx->setUserTag(-1);
        toolReleased(node, key);
        // A cucumber tool never left the bar and was shrunk to nothing. takeCukeOff scales it up
        // again, and the flight home would spoil that for a slice still on an eye.
        if (pageOf(node) == sn::kMaskPage && KXUtils::startWith(key, sn::kCukePrefix)) return;
        node->runAction(eng::Spawn::create({eng::ScaleTo::create(0.3f, kx->getSavedScale()),
                                            eng::MoveTo::create(0.3f, kx->getSavedPosition()),
                                            eng::RotateTo::create(0.3f, kx->getSavedRotate())}));
        node->setZOrder(kx->getSavedZOrder());
        return;
    }
    if (!kx->isMaybeClick()) {
        kx->restoreSavedPosition(0);
        return;
    }
    const eng::Vec2 home = kx->getSavedPosition();
    // The hop starts and ends at the saved position, so repeated taps do not make the tool creep
    // upwards.
    node->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.3f, home + eng::Vec2{0, 20}), eng::MoveTo::create(0.3f, home)}));
}

// Undoes what liftTool started for the tool: pictures, particles and scene ticks. The caller has
// already stopped the sounds and the tool's own actions.
void Spa::toolReleased(eng::Node* node, const std::string& key) {
    const int page = pageOf(node);
    if (key == sn::kShower) {
        if (auto* s = dynamic_cast<KXSprite*>(node)) {
            // Cuts the running suffix out and keeps the extension: "spa/shower_back.png" has 19
            // characters, 5 are erased from position 10, and "spa/shower.png" is left.
            std::string file = s->getSpriteFileName();
            const std::string running = std::string(sn::kRunningSuffix) + ".png";
            if (KXUtils::endWith(file, running))
                s->loadSpriteTexture(file.erase(file.size() - running.size(), running.size() - 4), false);
        }
        if (m_showerParticles) {
            // The system is stopped but stays attached; the next lift of a shower removes it.
            m_showerParticles->stopSystem();
            addWaterDrops();
        }
        if (page <= sn::kConditionerPage) stopShowering();
        if (page == sn::kShampooPage) stopActionByTag(kBubbleClearing);
    }
    if (page == sn::kTowelPage && key == sn::kDryer) m_dryerBlowing = false;
    if (page == sn::kBrowPage && key == sn::kTool2)
        if (auto* ani = dynamic_cast<KXSpriteAni*>(node)) ani->stopAni(true);
    if (page == sn::kAcnePage && key == sn::kTool1) {
        if (auto* s = dynamic_cast<KXSprite*>(node)) s->loadSpriteTexture(sn::kSteamerPicture, false);
        if (m_steamParticles) m_steamParticles->stopSystem();
    }
    if (page == sn::kFoundationPage && (key == sn::kTool2 || key == sn::kTool4))
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(node->getUserObject())) p->stopSystem();
    // A slice on an eye has tag 1 or 2 and stays there. One with a negative tag was let go
    // elsewhere and falls away.
    if (page == sn::kMaskPage && KXUtils::startWith(key, sn::kCukePrefix))
        if (auto* slice = dynamic_cast<KXSprite*>(node->getUserObject()); slice && slice->getUserTag() < 0)
            takeCukeOff(slice);
}

// ---------------------------------------------------------------- [drag handles]

namespace {
// A handle's key is the drag prefix followed by its tool's key. A key no longer than the prefix
// names no tool and gives null.
KXBase* handleTarget(Spa* spa, eng::Node* handle) {
    KXLayerJson* doc = spa->getPage(pageOf(handle));
    const std::string key = keyOf(spa, handle);
    if (!doc || key.size() <= std::string(sn::kDragPrefix).size()) return nullptr;
    return KXBase::convertToKXBase(
        doc->getSubNodeByKey(key.substr(std::string(sn::kDragPrefix).size()).c_str()));
}
} // namespace

// Passes the handle's touch on to its tool, so the tool goes through the same steps as if it had
// been touched itself. The finger lies on the handle, so the tool's touch area is first widened to
// 768 by 1024.
void Spa::onHandleTouch(eng::Node* node, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    KXBase* target = handleTarget(this, node);
    if (!target || !touch) return;
    target->setCustomizeTouchRect({0, 0, 768, 1024}, false);
    target->touchBegan(touch);
}

bool Spa::onHandleBeforeMoving(eng::Node* node, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    if (KXBase* target = handleTarget(this, node); target && touch) target->touchMoved(touch);
    return false; // the handle stays; its tool follows the finger
}

void Spa::onHandleEnded(eng::Node* node, void* data) {
    auto* info = static_cast<TouchEventInfo*>(data);
    KXBase* target = handleTarget(this, node);
    if (!target) return;
    if (info && info->touch) target->touchEnded(info->touch);
    // Done after the end is passed on. If the wide area stayed, the tool would go on claiming
    // touches far from itself.
    target->cancelCustomizeTouchRect();
}

// ---------------------------------------------------------------- [face painting]

void Spa::initFaceControls() {
    // Two nodes share the work on the face: this render texture is what is seen, and the canvas
    // below holds the hidden mask of where paint lies. composeFace joins them.
    if ((m_faceRender = rectRender(FACE_RECT))) m_bigModel->addChild(m_faceRender, sn::kFaceRenderZ, 100);
    if ((m_faceCanvas = rectCanvas(FACE_RECT, 1))) {
        if (eng::Sprite* s = m_faceCanvas->getCanvasSprite()) s->setBlendFunc(kMaskBlend);
        m_bigModel->addChild(m_faceCanvas, sn::kFaceCanvasZ, 101);
    }
    initDirt();
    if ((m_eraserBrush = eng::Sprite::create(sn::kSolidBrushPicture))) {
        // A quarter of full strength, so that washing fades the paint over several ticks instead
        // of cutting it out at once.
        m_eraserBrush->setOpacity(64);
        m_eraserBrush->setScale(5.0f);
        m_eraserBrush->setBlendFunc(kEraseBlend);
        m_eraserBrush->setVisible(false);
        // Stays hidden on the model and is drawn through visitRelative alone; washTick lends it to
        // the hair canvas too.
        m_bigModel->addChild(m_eraserBrush);
    }
    for (auto [model, drops] : {std::pair{m_smallModel, &m_smallDrops}, std::pair{m_bigModel, &m_bigDrops}})
        if ((*drops = eng::Node::create())) model->addChild(*drops, sn::kDropZ);
}

void Spa::initDirt() {
    if ((m_dirtMaskCanvas = rectCanvas(FACE_RECT, 1))) {
        // Unlike the paint mask this one starts fully opaque, so the whole dirt picture is kept
        // until the shower rubs holes in it.
        m_dirtMaskCanvas->clear(1, 1, 1, 1);
        if (eng::Sprite* s = m_dirtMaskCanvas->getCanvasSprite()) s->setBlendFunc(kMaskBlend);
        m_bigModel->addChild(m_dirtMaskCanvas);
    }
    eng::Node* dirt = m_bigModel->getSubNodeByKey(sn::kFaceDirty);
    if (!dirt || !(m_dirtRender = rectRender(FACE_RECT))) return;
    // Bakes the dirt node into a texture, because a texture can be washed away bit by bit and a
    // plain node can only fade as a whole.
    m_dirtRender->beginWithClear(0, 0, 0, 0);
    visitRelative(dirt, FACE_RECT);
    m_dirtRender->end();
    dirt->setVisible(false);
    m_bigModel->addChild(m_dirtRender, dirt->getZOrder());
    // The copy is registered under the dirt's key, so that code which works by key reaches the
    // washable picture.
    m_bigModel->addSubNode(sn::kFaceDirty, m_dirtRender);
    // Hidden at first; washTick leaves the dirt alone while this picture is not visible.
    m_dirtRender->setVisible(false);
}

void Spa::startFacePainting(eng::Touch* touch, const char* layer, const eng::Vec2& offset, float penSize) {
    if (!m_faceRender || !m_faceCanvas) return;
    // User tag 1 marks the layer for composeFace, which draws the tagged children of the close-up.
    if (KXBase* kx = KXBase::convertToKXBase(m_bigModel->getSubNodeByKey(layer))) kx->setUserTag(1);
    m_faceCanvas->setTouchDrawOffset(offset);
    if (KXPen* pen = m_faceCanvas->getPen()) pen->setPenSize(penSize, 0);
    // A hidden picture means a fresh start, so old paint is wiped. While it is visible a second
    // stroke adds to the first.
    if (!m_faceRender->isVisible()) {
        m_faceRender->clear(0, 0, 0, 0);
        m_faceCanvas->clear(0, 0, 0, 0);
    }
    m_faceRender->setVisible(true);
    m_faceCanvas->setTouchDrawEnabled(true, false, false, false);
    // The touch has already begun elsewhere, so its beginning is handed to the canvas by hand;
    // otherwise the first stroke would have no starting point.
    if (touch) m_faceCanvas->doTouchBegan(touch);
    composeFace();
}

void Spa::stopFacePainting() {
    if (!m_faceCanvas) return;
    m_faceCanvas->setTouchDrawEnabled(false, false, false, false);
}

// Rebuilds the visible face picture from nothing on each call, so both new strokes and washed
// spots show. It must follow each change of the face canvas.
void Spa::composeFace() {
    if (!m_faceRender || !m_faceCanvas) return;
    m_faceRender->beginWithClear(0, 0, 0, 0);
    for (eng::Node* child : m_bigModel->getChildren())
        if (KXBase* kx = KXBase::convertToKXBase(child); kx && kx->getUserTag() == 1)
            visitRelative(child, FACE_RECT);
    // The mask has to come last: its blend multiplies what is already drawn, and leaves the layers
    // only where the canvas has paint.
    visitRelative(m_faceCanvas, FACE_RECT);
    m_faceRender->end();
}

float Spa::paintedShare() const {
    if (!m_faceRender || !m_faceRender->isVisible()) return 0;
    eng::Image* image = m_faceRender->newImage(false);
    if (!image) return 0;
    const int w = image->width(), h = image->height();
    const std::uint8_t* px = image->data();
    if (!px) return 0;
    long painted = 0;
    // Counts texels whose alpha is above 32 of 255, so faint remains at the edge of a wash do not
    // count as painted.
    for (int i = 0; i < w * h; ++i)
        if (px[i * 4 + 3] > 32) ++painted;
    // An empty picture gives 0 instead of a division by zero.
    return w * h > 0 ? float(painted) / float(w * h) : 0;
}

// ---------------------------------------------------------------- [erasers]

KXCanvas* Spa::makeEraserCanvas(const char* part, const eng::Rect& rect, float penSize) {
    eng::Node* node = m_bigModel->getSubNodeByKey(part);
    // A model without the part gets no canvas, and the caller's member stays null; the erasers
    // test for that.
    KXCanvas* canvas = node ? rectCanvas(rect, penSize) : nullptr;
    if (!canvas) return nullptr;
    // Shown, unlike the paint canvases, because this canvas takes the place of the part on her
    // face.
    canvas->setVisible(true);
    canvas->beginDraw();
    visitRelative(node, rect);
    canvas->endDraw();
    // From here on the pen removes from the copied picture instead of adding to it.
    if (KXPen* pen = canvas->getPen()) pen->setPenEraserMode(true);
    return canvas;
}

void Spa::initAcne() {
    // The spots are the panels of a second, never shown copy of the close-up.
    const int heroine = g_flagModel >= 1 && g_flagModel <= sn::kHeroines ? g_flagModel : 1;
    const sn::Point nudge = sn::kAcneNudges[heroine - 1];
    KXLayerJson* spots = KXLayerJson::create(sn::bigModelLayout(heroine).c_str());
    for (int n = 1; n <= sn::kAcneSpots; ++n) {
        eng::Rect& r = ACNE_RECT_ARRAY[n - 1];
        // Reset before the lookup, so a spot that is missing here does not keep the rectangle of
        // the last heroine.
        r = {};
        eng::Node* spot = spots ? spots->getSubNodeByKey(sn::acneSpot(n).c_str()) : nullptr;
        if (!spot) continue;
        r = spot->boundingBox();
        // A bounding box is given in the parent's space. For a panel inside a container it is
        // carried up one level, to the space of the layout.
        if (eng::Node* parent = spot->getParent(); parent && parent != spots)
            r = parent->nodeToParentTransform().apply(r);
        r.origin += eng::Vec2{float(nudge.x), float(nudge.y)};
    }
    // The spots start afresh with the scene, although the treatment flags keep their values.
    std::fill(std::begin(ACNE_ARRAY), std::end(ACNE_ARRAY), 0);
    const eng::Rect canvasRect = rectOf(sn::kAcneCanvasRects[heroine - 1]);
    if ((m_acneCanvas = makeEraserCanvas(sn::kAcne, canvasRect, 0.8f)))
        m_bigModel->replaceSubNode(sn::kAcne, m_acneCanvas, true);
    if ((m_acneMarkCanvas = makeEraserCanvas(sn::kAcneShadow, FACE_RECT, 1.2f)))
        m_bigModel->replaceSubNode(sn::kAcneShadow, m_acneMarkCanvas, false);
    if ((m_pouchCanvas = makeEraserCanvas(sn::kPouch, FACE_RECT, 0.5f))) {
        // Looked up before the canvas is registered under the same key, as the old node is still
        // needed for its z order and has to be hidden.
        eng::Node* bags = m_bigModel->getSubNodeByKey(sn::kPouch);
        m_bigModel->addChild(m_pouchCanvas, bags->getZOrder());
        m_bigModel->addSubNode(sn::kPouch, m_pouchCanvas);
        bags->setVisible(false);
    }
}

// Finds the point of the model under a tool's tip. The offset is added in the tool's parent space,
// before going through world space, so it scales with the page and not with the model. A tool
// without a parent gives (0, 0).
eng::Vec2 Spa::toolPointIn(eng::Node* tool, eng::Node* space, const eng::Vec2& offset) const {
    if (!tool->getParent()) return {};
    return space->convertToNodeSpace(tool->getParent()->convertToWorldSpace(tool->getPosition() + offset));
}

void Spa::eraseEyeBags(eng::Node* tool) {
    if (!m_pouchCanvas) return;
    // Cleared by the first move of the tool, wherever its tip is.
    pouch = 0;
    const eng::Vec2 p = toolPointIn(tool, m_bigModel, {-50, 50}) - FACE_RECT.origin;
    // There is no hit test: each move stamps the eraser, and a stamp beside the bags finds nothing
    // to remove.
    dot(m_pouchCanvas, p);
}

void Spa::eraseAcne(eng::Node* tool) {
    acne = 0;
    if (!m_acneCanvas) return;
    const eng::Vec2 p = toolPointIn(tool, m_bigModel, {-78, 65});
    for (int i = 0; i < sn::kAcneSpots; ++i) {
        // Treated spots are passed over, so overlapping spots can be cleared one after the other.
        if (ACNE_ARRAY[i] || !ACNE_RECT_ARRAY[i].containsPoint(p)) continue;
        const eng::Rect canvasRect = rectOf(sn::kAcneCanvasRects[std::clamp(g_flagModel, 1, 4) - 1]);
        // The stamp goes to the spot's centre, not to the tool's tip, so a hit near the edge
        // clears it just as well. The acne canvas has its own rectangle for each heroine, hence
        // the other origin than for marks.
        dot(m_acneCanvas, rectCentre(ACNE_RECT_ARRAY[i]) - canvasRect.origin);
        ACNE_ARRAY[i] = 1;
        // At most one spot is cleared per move.
        return;
    }
}

void Spa::eraseAcneMark(eng::Node* tool) {
    acne_shadow = 0;
    if (!m_acneMarkCanvas) return;
    const eng::Vec2 p = toolPointIn(tool, m_bigModel, {-40, 41});
    for (int i = 0; i < sn::kAcneSpots; ++i) {
        // A mark can be erased only after the acne on the same spot is gone, so the acne tool has
        // to come first. Both tools use the same rectangles.
        if (!ACNE_ARRAY[i] || !ACNE_RECT_ARRAY[i].containsPoint(p)) continue;
        dot(m_acneMarkCanvas, rectCentre(ACNE_RECT_ARRAY[i]) - FACE_RECT.origin);
        if (g_flagDutyGlametteBool) PBase::taskProject(this, kDailyTask, 4);
        return;
    }
}

// ---------------------------------------------------------------- [shower and water]

void Spa::washTick(eng::Node* shower) {
    if (!m_eraserBrush || !shower || !shower->getParent()) return;
    const eng::Rect box = shower->boundingBox();
    // The conditioner page rubs the hair canvas of the full figure; on other pages the brush works
    // in the close-up's space. Shampoo foam is removed separately, by clearBubbles.
    const bool hair = m_currentPage == sn::kConditionerPage;
    // The brush sits under the shower head, in the space of the model it washes.
    const eng::Vec2 world =
        shower->getParent()->convertToWorldSpace({box.getMinX() - 80, box.getMaxY() - 160});
    m_eraserBrush->setPosition((hair ? m_smallModel : m_bigModel)->convertToNodeSpace(world));
    if (hair && m_hairCanvas) {
        // The brush is shared, so it is doubled for the hair and set back to 5 afterwards; left at
        // 10 it would wash the face too broadly.
        m_eraserBrush->setScale(10);
        m_hairCanvas->beginDraw();
        visitRelative(m_eraserBrush, HAIR_RECT);
        m_hairCanvas->endDraw();
        // The stamp changed only the hidden mask; composing again makes it visible.
        composeHair();
        m_eraserBrush->setScale(5);
    } else if (!hair && m_faceCanvas) {
        m_faceCanvas->beginDraw();
        visitRelative(m_eraserBrush, FACE_RECT);
        m_faceCanvas->endDraw();
        composeFace();
    }
    if (m_dirtRender && m_dirtRender->isVisible() && m_dirtMaskCanvas && m_currentPage >= sn::kCleanserPage) {
        m_dirtMaskCanvas->beginDraw();
        visitRelative(m_eraserBrush, FACE_RECT);
        m_dirtMaskCanvas->endDraw();
        // Opened without clearing, so the mask multiplies the dirt that is left and the fading
        // builds up. Where the brush leaves 75 percent, the dirt is at 75 percent after one tick;
        // the mask is then at 56 percent, and the dirt falls to about 42 percent.
        m_dirtRender->begin();
        visitRelative(m_dirtMaskCanvas, FACE_RECT);
        m_dirtRender->end();
        DIRTYFACE_TAG = 0;
    }
}

// The jet hangs from the model, not from the tool, so it has to be moved after it. The bounding
// box already includes the tool's scale and rotation.
void Spa::placeShowerParticles(eng::Node* shower) {
    if (!m_showerParticles || !m_showerParticles->getParent() || !shower->getParent()) return;
    const eng::Rect box = shower->boundingBox();
    const eng::Vec2 world =
        shower->getParent()->convertToWorldSpace({box.getMinX() + 67, box.getMaxY() - 72});
    m_showerParticles->setPosition(m_showerParticles->getParent()->convertToNodeSpace(world));
}

void Spa::removeShowerParticles() {
    dropParticles(m_showerParticles);
}

void Spa::startShowering(eng::Node* shower) {
    // User tag 30 means that the water stands still and 31 that it runs. The test turns repeated
    // calls from the move handler into a single start.
    if (!m_waterAnim || m_waterAnim->getUserTag() != 30) return;
    m_showering = true;
    // Runs on the shower, so it stops with the tool's actions when the finger lets go.
    runTick(shower, 0.02f, kTickActionTag, [this] { showerTick(); });
    if (eng::Node* water = m_smallModel->getSubNodeByKey(sn::kWaterAni))
        water->runAction(eng::FadeIn::create(0.5f));
    m_waterAnim->runAction(eng::FadeIn::create(0.5f));
    m_waterAnim->playAni(true, false, false);
    m_waterAnim->setUserTag(31);
}

void Spa::stopShowering() {
    m_showering = false;
    if (!m_waterAnim) return;
    // Back to idle, so that the next lift can start the water again.
    m_waterAnim->setUserTag(30);
    m_waterAnim->stopAni(true);
    m_waterAnim->runAction(eng::FadeOut::create(0.5f));
    if (eng::Node* water = m_smallModel->getSubNodeByKey(sn::kWaterAni))
        water->runAction(eng::FadeOut::create(0.5f));
}

// Turns dry hair into wet hair step by step while the water runs. At 50 ticks a second, dry hair
// at 255 is gone after about 32 ticks, and wet hair from 0 is full after about 22.
void Spa::showerTick() {
    auto step = [this](const char* key, int delta) {
        eng::Node* n = m_smallModel->getSubNodeByKey(key);
        spa::setOpacityOf(n, spa::opacityOf(n) + delta);
    };
    step(sn::kHair, -8);
    step(sn::kHairWet, 12);
    if (eng::Node* stray = m_smallModel->getSubNodeByKey(sn::kHairStray)) {
        // Fades faster than the dry hair: from 255 it reaches 5 on the 25th tick, which counts as
        // gone.
        const int o = spa::opacityOf(stray) - 10;
        spa::setOpacityOf(stray, o <= 9 ? 0 : o);
        // Off the stage and out of the registry, which holds plain pointers.
        if (o <= 9) m_smallModel->removeSubNode(sn::kHairStray, true);
    }
}

void Spa::clearBubbles() {
    KXLayerJson* page = getPage(sn::kShampooPage);
    eng::Node* shower = page ? page->getSubNodeByKey(sn::kShower) : nullptr;
    if (!shower || !m_bubbleLayer) return;
    // The rinsed band runs down to the left of the shower head, in the small model's space.
    const eng::Vec2 at = toolPointIn(shower, m_smallModel, {});
    const float x = at.x, y = at.y;
    // Three boxes that step down and to the left, following the water. For a shower at (600, 500)
    // they start at (350, 389), (160, 300) and (50, 0), and the last one reaches up to y 300.
    const eng::Rect rinsed[] = {
        {x - 250, y - 111, 250, 222}, {x - 440, y - 200, 300, 150}, {x - 550, 0, 300, y - 200}};
    int gone = 0;
    std::vector<eng::Node*> bubbles(m_bubbleLayer->getChildren().begin(), m_bubbleLayer->getChildren().end());
    for (eng::Node* b : bubbles) {
        // At most 15 bubbles pop per pass, and a pass comes each half second, so a full head of
        // 300 takes at least ten seconds to rinse.
        if (gone >= 15) break;
        // A bubble that is already shrinking is skipped, so it does not use up the pass's quota or
        // start its shrinking again.
        if (b->getActionByTag(kBubbleClearing)) continue;
        // Bubble layer and boxes are in different spaces, so the position goes through world space
        // into the small model's.
        const eng::Vec2 p =
            m_smallModel->convertToNodeSpace(m_bubbleLayer->convertToWorldSpace(b->getPosition()));
        if (std::none_of(std::begin(rinsed), std::end(rinsed),
                         [p](const eng::Rect& r) { return r.containsPoint(p); }))
            continue;
        eng::Action* pop = eng::Sequence::create({eng::ScaleTo::create(0.3f, 0), eng::RemoveSelf::create()});
        pop->setTag(kBubbleClearing);
        b->runAction(pop);
        ++gone;
    }
}

int Spa::dropCount() const {
    return (m_smallDrops ? int(m_smallDrops->getChildren().size()) : 0) +
           (m_bigDrops ? int(m_bigDrops->getChildren().size()) : 0);
}

void Spa::addWaterDrops() {
    if (!m_smallDrops || !m_bigDrops) return;
    // Keeps quick showers from piling up drops. With 5 left from the first release a second one
    // may still add 5, but with 10 there a third adds none.
    if (m_bigDrops->getChildren().size() > 5 || m_smallDrops->getChildren().size() > 5) return;
    for (int i = 0; i < 5; ++i) {
        const sn::Point big = sn::kDropPointsBig[KXUtils::randomInt(sn::kDropPoints)];
        const sn::Point small = sn::kDropPointsSmall[KXUtils::randomInt(sn::kDropPoints)];
        // Both models get their drops although one is hidden, so there is water on her whichever
        // one is shown next.
        const struct {
            eng::Node* layer;
            sn::Point at;
            float scale, wait, fade;
        } drops[] = {{m_bigDrops, big, 1.0f, 0.5f, 0.4f}, {m_smallDrops, small, 0.5f, 1.5f, 1.0f}};
        for (const auto& d : drops) {
            eng::Sprite* drop = eng::Sprite::create(sn::kWaterDropPicture);
            if (!drop) continue;
            drop->setPosition(float(d.at.x), float(d.at.y));
            drop->setScale(d.scale);
            drop->setOpacity(0);
            d.layer->addChild(drop);
            // Drops remove themselves: on the close-up after 1 + 0.5 + 0.4 = 1.9 seconds, on the
            // full figure after 3.5 seconds.
            drop->runAction(eng::Sequence::create(
                {eng::Spawn::create({eng::FadeIn::create(1), eng::MoveBy::create(1, {0, -10})}),
                 eng::DelayTime::create(d.wait), eng::FadeOut::create(d.fade), eng::RemoveSelf::create()}));
        }
    }
}

// ---------------------------------------------------------------- [towel, dryer, steam, tweezers,
// foundations]

bool Spa::isTowelOn() const {
    // The state is kept in the user tag of the close-up's towel: 40 while it is on her head, 41
    // once it has been taken off.
    auto* towel = KXBase::convertToKXBase(m_bigModel->getSubNodeByKey(sn::kTowel));
    return towel && towel->getUserTag() == 40;
}

void Spa::towelMoving(eng::Node* towel) {
    if (isTowelOn()) return;
    if (auto* s = dynamic_cast<KXSprite*>(towel)) s->loadSpriteTexture(sn::kTowelMovingPicture, false);
    const eng::Vec2 p = towel->getPosition();
    // The test uses the tool's position within its page; both distances have to be under their
    // limits before the towel jumps onto her head.
    if (std::abs(p.x - sn::kTowelX) >= sn::kTowelDx || std::abs(p.y - sn::kTowelY) >= sn::kTowelDy) return;
    // From here the close-up's own towel is seen instead of the tool, which waits hidden for
    // takeTowelOff.
    towel->setVisible(false);
    if (eng::Node* big = m_bigModel->getSubNodeByKey(sn::kTowel)) {
        big->setVisible(true);
        big->runAction(eng::FadeIn::create(0.1f));
        if (KXBase* kx = KXBase::convertToKXBase(big)) kx->setUserTag(40);
    }
    // The dry hair is set to 0 at once, so that the wet hair is what shows when the towel comes
    // off and the dryer has something to bring back.
    spa::setOpacityOf(m_bigModel->getSubNodeByKey(sn::kHair), 0);
    if (eng::Node* wet = m_bigModel->getSubNodeByKey(sn::kHairWet))
        wet->runAction(eng::FadeOut::create(0.2f));
}

void Spa::takeTowelOff(bool wait) {
    if (!isTowelOn()) return;
    eng::Node* big = m_bigModel->getSubNodeByKey(sn::kTowel);
    // Changed before the animations start, so further calls during the fade, which dryerMoving
    // makes on each move, return at once.
    if (KXBase* kx = KXBase::convertToKXBase(big)) kx->setUserTag(41);
    big->runAction(eng::FadeOut::create(0.2f));
    if (eng::Node* wet = m_bigModel->getSubNodeByKey(sn::kHairWet)) wet->runAction(eng::FadeIn::create(0.1f));
    KXLayerJson* page = getPage(sn::kTowelPage);
    auto* tool = page ? dynamic_cast<KXSprite*>(page->getSubNodeByKey(sn::kTowelTool)) : nullptr;
    if (!tool) return;
    tool->stopAllActions();
    tool->setVisible(true);
    eng::Node* shadow = page->getSubNodeByKey(sn::shadowOf(sn::kTowelTool).c_str());
    // The tool flies home in its moving picture and gets the folded one and its shadow on arrival;
    // with the wait set, 0.3 seconds later.
    tool->runAction(
        eng::Sequence::create({eng::MoveTo::create(0.3f, tool->getSavedPosition()),
                               eng::DelayTime::create(wait ? 0.3f : 0), eng::CallFunc::create([tool, shadow] {
                                   tool->loadSpriteTexture(sn::kTowelPicture, false);
                                   if (shadow) shadow->setVisible(true);
                               })}));
}

void Spa::dryerMoving(eng::Node* dryer) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float s = m_scale;
    // The area around her in which the dryer blows, in world space. On a 768 by 1024 window at
    // scale 1 it runs from x 184 to 952 and from y 112 to 912.
    const eng::Rect zone{win.width / 2 - 200 * s, win.height / 2 - 400 * s, 768, 800 * s};
    const eng::Vec2 world = dryer->getParent()->convertToWorldSpace(dryer->getPosition());
    const bool inside = zone.containsPoint(world);
    auto placeAir = [this, dryer] {
        // The nozzle is found from the bounding box, which keeps changing while the dryer tilts.
        // Until the tilt reaches 40 degrees the air stays where it is.
        if (!m_dryerParticles || dryer->getRotation() < 40) return;
        const eng::Rect box = dryer->boundingBox();
        const eng::Vec2 w =
            dryer->getParent()->convertToWorldSpace({box.getMinX() + 10, box.getMaxY() - 140});
        m_dryerParticles->setPosition(m_bigModel->convertToNodeSpace(w));
    };
    // Entering the area starts tilt, tick, air and sound once; the flag keeps later moves inside
    // from starting them again.
    if (inside && !m_dryerBlowing) {
        m_dryerBlowing = true;
        dryer->runAction(
            eng::Sequence::create({eng::RotateTo::create(0.3f, 40), eng::CallFunc::create(placeAir)}));
        // Wet hair at 255 is gone after 64 ticks, about 1.3 seconds, and dry hair from 0 is full
        // after 43, so the dry hair is back before the wet has vanished.
        runTick(dryer, 0.02f, kTickActionTag, [this] {
            eng::Node* wet = m_bigModel->getSubNodeByKey(sn::kHairWet);
            spa::setOpacityOf(wet, spa::opacityOf(wet) - 4);
            eng::Node* hair = m_bigModel->getSubNodeByKey(sn::kHair);
            spa::setOpacityOf(hair, spa::opacityOf(hair) + 6);
        });
        dropParticles(m_dryerParticles);
        if ((m_dryerParticles = eng::ParticleSystem::create(sn::kDryerParticles))) {
            // Parked off the stage until the tilt is done and the air can be put at the nozzle.
            m_dryerParticles->setPosition(-1000, 0);
            m_bigModel->addChild(m_dryerParticles, kParticlesZ);
        }
        m_dryerEffect = KXUtils::playEffect(sn::kDryerSound, true);
    } else if (inside) {
        placeAir();
    } else if (m_dryerBlowing) {
        // Ends the drying tick and a tilt still in progress. It has to come before the turn back,
        // which it would stop as well.
        dryer->stopAllActions();
        dryer->runAction(eng::RotateTo::create(0.3f, 0));
        m_dryerBlowing = false;
        stopDryerParticles();
        // Stops the dryer's own looping sound by its handle and leaves other effects playing.
        KXUtils::stopEffect(m_dryerEffect);
    }
    // Moving the dryer takes the towel off even outside the blowing area, so the hair is free
    // before the air reaches it.
    takeTowelOff(false);
}

void Spa::stopDryerParticles() {
    if (m_dryerParticles) m_dryerParticles->stopSystem();
}

void Spa::startSteam(eng::Node* steamer) {
    // Steam belongs to the scene, not to a model. A system that is still attached is restarted;
    // otherwise a new one is made.
    if (m_steamParticles && m_steamParticles->getParent()) {
        m_steamParticles->resetSystem();
    } else if ((m_steamParticles = eng::ParticleSystem::create(sn::kSteamParticles))) {
        // As a child of the scene the steam does not inherit the models' scale, so it is given
        // here.
        m_steamParticles->setScale(m_scale);
        addChild(m_steamParticles, kParticlesZ);
    }
    placeSteam(steamer);
}

void Spa::placeSteam(eng::Node* steamer) {
    if (!m_steamParticles || !steamer->getParent()) return;
    m_steamParticles->setPosition(
        convertToNodeSpace(steamer->getParent()->convertToWorldSpace(steamer->getPosition())) +
        eng::Vec2{10, 40});
}

void Spa::initTweezers() {
    KXLayerJson* page = getPage(sn::kBrowPage);
    if (!page || !page->getSubNodeByKey(sn::kTool2)) return;
    KXSpriteAni* tweezers = KXSpriteAni::create(sn::tweezersPicture(1));
    if (!tweezers) return;
    tweezers->initAni(sn::kTweezersFramePrefix, sn::kTweezerFrames, 0.2f, 1, true, 1, 1);
    page->replaceSubNode(sn::kTool2, tweezers, true);
    // Sets the page up again, so that the new animated node is treated like the page's other
    // tools.
    setupPage(page, sn::kBrowPage);
}

void Spa::pluck(eng::Node* tweezers) {
    const std::int64_t now = KXUtils::millisecond();
    // Limits plucking to one try in 300 milliseconds. The time is noted before the hit test, so a
    // miss uses up the interval too.
    if (now - m_lastPluckTime < 300) return;
    m_lastPluckTime = now;
    const eng::Vec2 p = toolPointIn(tweezers, m_bigModel, {-55, 60});
    // The number of brow hairs is not known here. The model's child count serves as the upper
    // limit, and numbers without a hair are skipped.
    const int children = static_cast<int>(m_bigModel->getChildren().size());
    for (int i = 1; i < children; ++i) {
        eng::Node* b = m_bigModel->getSubNodeByKey(sn::brow(i).c_str());
        if (!b || !b->isVisible()) continue;
        eng::Rect box = b->boundingBox();
        // Thin hairs get 5 more above and below: one from y 100 to 106 can be hit from 95 to 111.
        box.origin.y -= 5;
        box.size.height += 10;
        if (!box.containsPoint(p)) continue;
        KXUtils::playEffect(sn::kForcepsSound);
        if (auto* ani = dynamic_cast<KXSpriteAni*>(tweezers)) ani->playAni(false, true, false);
        b->runAction(eng::Sequence::create({eng::FadeOut::create(0.3f), eng::Hide::create()}));
        if (g_flagDutyGlametteBool) PBase::taskProject(this, kDailyTask, 2);
        if (eng::ParticleSystem* hairs = eng::ParticleSystem::create(sn::kBrowParticles)) {
            hairs->setPosition(b->getPosition());
            hairs->setScale(0.5f);
            m_bigModel->addChild(hairs, 100);
            hairs->runAction(eng::Sequence::create({eng::DelayTime::create(5), eng::RemoveSelf::create()}));
        }
        // One hair per pluck, even where the enlarged boxes overlap.
        return;
    }
}

void Spa::startFoundation(eng::Node* tool, const std::string& key, const eng::Vec2& touchInBig) {
    // The tool's user object holds its running particles. An earlier system is taken off the model
    // before the link is dropped, as it could not be found afterwards.
    if (auto* old = dynamic_cast<eng::ParticleSystem*>(tool->getUserObject())) old->removeFromParent();
    tool->setUserObject(nullptr);
    const bool liquid = key == sn::kTool2;
    if (eng::ParticleSystem* p =
            eng::ParticleSystem::create(liquid ? sn::kLiquidParticles : sn::kPowderParticles)) {
        // Hidden for 0.2 seconds, the time that the tool needs to reach the finger and tilt.
        p->setVisible(false);
        p->runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), eng::Show::create()}));
        // The same offsets as in placeFoundation; if they differed, the particles would jump on
        // the first move.
        p->setPosition(touchInBig + (liquid ? eng::Vec2{0, 38} : eng::Vec2{-45, 50}));
        tool->setUserObject(p);
        m_bigModel->addChild(p, kParticlesZ);
    }
    fadeFreckles();
}

void Spa::placeFoundation(eng::Node* tool, const std::string& key) {
    auto* p = dynamic_cast<eng::ParticleSystem*>(tool->getUserObject());
    if (!p) return;
    p->setPosition(toolPointIn(tool, m_bigModel, key == sn::kTool2 ? eng::Vec2{0, 38} : eng::Vec2{-45, 50}));
}

void Spa::fadeFreckles() {
    eng::Node* f = m_bigModel->getSubNodeByKey(sn::kFreckle);
    if (!f) return;
    // The flag changes at once, while the freckles take three seconds to go: one of waiting and
    // two of fading.
    freckle = 0;
    f->runAction(
        eng::Sequence::create({eng::DelayTime::create(1), eng::FadeOut::create(2), eng::Hide::create()}));
}

// ---------------------------------------------------------------- [cucumber slices]

KXSprite* Spa::getCukeSlice(int which) const {
    KXLayerJson* page = getPage(sn::kMaskPage);
    // A number other than 1 means the second slice.
    eng::Node* tool = page ? page->getSubNodeByKey(which == 1 ? sn::kCuke1 : sn::kCuke2) : nullptr;
    return tool ? dynamic_cast<KXSprite*>(tool->getUserObject()) : nullptr;
}

// Makes a loose slice for the finger and links the pair both ways: the tool's user object is the
// slice, and the slice's user data is the tool. takeCukeOff undoes both links.
void Spa::takeCuke(eng::Node* tool, eng::Touch* touch) {
    if (auto* old = dynamic_cast<KXSprite*>(tool->getUserObject())) takeCukeOff(old);
    KXSprite* slice = KXSprite::create(sn::kCukePicture);
    if (!slice || !tool->getParent()) return;
    // The slice is a child of the scene, so it gets the layout scale directly and its position is
    // converted through world space.
    slice->setScale(m_scale);
    slice->setPosition(convertToNodeSpace(tool->getParent()->convertToWorldSpace(tool->getPosition())));
    slice->setUserData(tool);
    tool->setUserObject(slice);
    slice->setClickAble(true);
    slice->noClickMoveEffect();
    slice->setOnClick(this, &Spa::onCukeClick);
    addChild(slice, kCukeSliceZ);
    if (touch) slice->runAction(eng::MoveTo::create(0.1f, convertTouchToNodeSpace(touch)));
    // Only shrunk, as the tool still owns the touch that moves the slice. takeCukeOff brings the
    // size back.
    tool->setScale(0);
}

void Spa::cukeMoving(eng::Node* tool, eng::Touch* touch) {
    auto* slice = dynamic_cast<KXSprite*>(tool->getUserObject());
    // Once a slice has snapped to an eye, further moves of the finger no longer pull it along.
    if (!slice || !touch || slice->getUserTag() > 0) return;
    // The touch is given in world space, so the eye rectangles are carried there from the
    // close-up.
    const eng::AffineTransform toWorld = m_bigModel->nodeToWorldTransform();
    const eng::Rect left = toWorld.apply(rectOf(sn::kEyeRectLeft));
    const eng::Rect right = toWorld.apply(rectOf(sn::kEyeRectRight));
    const eng::Vec2 at = touch->getLocation();
    const auto snap = [&](int tag, bool& placed, const char* part, const eng::Rect& eye) {
        slice->stopAllActions();
        slice->setUserTag(tag);
        placed = true;
        // The slice seen on her eye is part of the close-up. The loose one goes behind everything
        // at the same spot and keeps the link to its tool.
        if (eng::Node* onEye = m_bigModel->getSubNodeByKey(part)) {
            onEye->setVisible(true);
            onEye->setZOrder(sn::kCukeZ);
        }
        slice->setZOrder(-99);
        slice->setPosition(convertToNodeSpace(rectCentre(eye)));
    };
    // An eye that is already covered takes no second slice; the slice goes on following the finger
    // instead.
    if (left.containsPoint(at) && !m_leftCukePlaced)
        snap(1, m_leftCukePlaced, sn::kCuke1, left);
    else if (right.containsPoint(at) && !m_rightCukePlaced)
        snap(2, m_rightCukePlaced, sn::kCuke2, right);
    else {
        // Ends the short flight to the finger that takeCuke started, which would otherwise fight
        // with the position set here.
        slice->stopAllActions();
        slice->setPosition(convertTouchToNodeSpace(touch));
    }
}

void Spa::onCukeClick(eng::Node* node, void*) {
    if (auto* slice = dynamic_cast<KXSprite*>(node)) takeCukeOff(slice);
}

void Spa::takeCukeOff(KXSprite* slice) {
    // Holds the slice for the whole method, since clearing the tool's user object below may let go
    // of a reference.
    eng::RefPtr<KXSprite> keep(slice);
    slice->setZOrder(kCukeSliceZ);
    // A falling slice can no longer be clicked, which would start its removal a second time.
    slice->setClickAble(false);
    if (auto* tool = static_cast<eng::Node*>(slice->getUserData())) {
        if (KXBase* kx = KXBase::convertToKXBase(tool))
            tool->runAction(eng::ScaleTo::create(0.3f, kx->getSavedScale()));
        // Cleared only if the tool still points at this slice, so a newer slice would keep its
        // link.
        if (tool->getUserObject() == slice) tool->setUserObject(nullptr);
        slice->setUserData(nullptr);
    }
    // The tag says which eye to free: 1 left, 2 right. A loose slice has neither and leaves both
    // eyes alone.
    if (slice->getUserTag() == 1) {
        m_leftCukePlaced = false;
        if (eng::Node* c = m_bigModel->getSubNodeByKey(sn::kCuke1)) c->setVisible(false);
    } else if (slice->getUserTag() == 2) {
        m_rightCukePlaced = false;
        if (eng::Node* c = m_bigModel->getSubNodeByKey(sn::kCuke2)) c->setVisible(false);
    }
    slice->setUserTag(-1);
    slice->stopAllActions();
    // Falls straight down to y -80, below the bottom edge, before it is removed.
    slice->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.3f, {slice->getPositionX(), -80}), eng::RemoveSelf::create()}));
}

void Spa::takeAllCukesOff() {
    for (int which : {1, 2})
        if (KXSprite* slice = getCukeSlice(which)) takeCukeOff(slice);
}

// ---------------------------------------------------------------- [shampoo and conditioner]

void Spa::initHairControls() {
    // The same pair as for the face: this texture is seen, and the hidden canvas below is the mask
    // that cuts the conditioner to the strokes.
    if ((m_hairRender = rectRender(HAIR_RECT))) m_smallModel->addChild(m_hairRender, sn::kHairRenderZ, 200);
    if ((m_hairCanvas = rectCanvas(HAIR_RECT, 2.0f))) {
        if (eng::Sprite* s = m_hairCanvas->getCanvasSprite()) s->setBlendFunc(kMaskBlend);
        m_smallModel->addChild(m_hairCanvas, sn::kHairCanvasZ, 201);
    }
    // An unseen sheet over the stage that catches the massaging finger. It is visible only while a
    // bottle is in use, so it does not take touches meant for the tools.
    if ((m_hairLayer = KXLayer::create())) {
        m_hairLayer->setContentSize({768, 1024});
        m_hairLayer->setCustomizeTouchRect({0, 0, 768, 1024}, true);
        m_hairLayer->setVisible(false);
        m_hairLayer->setMoveAble(true);
        m_hairLayer->setNewTouchPriority(-9);
        m_hairLayer->setOnTouchAble(this, &Spa::onHairLayerTouch);
        m_hairLayer->setOnBeforeMoving(this, &Spa::onHairLayerBeforeMoving);
        m_hairLayer->setOnMoving(this, &Spa::onHairLayerMoving);
        m_hairLayer->setOnTouchEnded(this, &Spa::onHairLayerEnded);
        m_smallModel->addChild(m_hairLayer, 900);
    }
    eng::Node* water = m_smallModel->getSubNodeByKey(sn::kWaterAni);
    if (KXBase* kx = KXBase::convertToKXBase(water)) {
        kx->setClickAble(false);
        kx->setMoveAble(false);
    }
    if (water) {
        // Made visible but fully transparent, because the shower only fades the opacity in and
        // out.
        water->setVisible(true);
        spa::setOpacityOf(water, 0);
        water->setZOrder(100);
    }
    if ((m_waterAnim = KXSpriteAni::create(sn::waterFrame(sn::kWaterFirstFrame)))) {
        eng::Node* big = m_bigModel->getSubNodeByKey(sn::kWaterAni);
        m_waterAnim->setPosition((big ? big->getPosition() : eng::Vec2{}) + eng::Vec2{10, 77});
        // The frame count includes both ends: frames 2 to 9, for example, make 8.
        m_waterAnim->initAni(sn::kWaterFramePrefix, sn::kWaterLastFrame - sn::kWaterFirstFrame + 1, 0.08f, 1,
                             false, sn::kWaterFirstFrame, 1);
        m_waterAnim->setOpacity(0);
        // The idle mark that startShowering looks for; without it the water would not start.
        m_waterAnim->setUserTag(30);
        m_waterAnim->setScale(0.75f);
        m_waterAnim->setClickAble(false);
        m_waterAnim->setMoveAble(false);
        m_smallModel->addChild(m_waterAnim, 101);
    }
}

// Works as a switch: touching the bottle in use puts it back, while touching another one swaps
// them.
void Spa::onHairApplierTouch(eng::Node* node, void*) {
    auto* applier = dynamic_cast<KXSprite*>(node);
    if (!applier) return;
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    if (applier == m_activeHairApplier) {
        putApplierBack();
        return;
    }
    putApplierBack();
    m_activeHairApplier = applier;
    applier->restoreSavedPosition(0.2f);
    const std::string& image = applier->getSpriteFileName();
    // The picture tells the shampoo. A bottle with none of these three pictures, such as one for
    // another page, leaves the bubble style as it was.
    for (int style = 1; style <= 3; ++style)
        if (image == sn::shampooPicture(style)) {
            m_bubbleStyle = style;
            if (m_decorBack) m_decorBack->loadSpriteTexture(sn::decorBackPicture(style), false);
            if (m_decorFront) m_decorFront->loadSpriteTexture(sn::decorFrontPicture(style), false);
        }
    setClosedEyes(true);
    if (m_hairLayer) m_hairLayer->setVisible(true);
    if (m_hand) m_hand->runAction(eng::FadeIn::create(0.3f));
    applier->setUserTag(50);
    applier->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::RotateTo::create(0.3f, -15), eng::MoveBy::create(0.3f, {0, 30})}),
         eng::CallFunc::create([applier] {
             // Swings without end until putApplierBack stops the bottle's actions.
             applier->runAction(eng::RepeatForever::create(
                 eng::Sequence::create({eng::RotateTo::create(1, 15), eng::RotateTo::create(1, -15)})));
         })}));
    if (eng::Node* shadow =
            getPage(pageOf(node))
                ? getPage(pageOf(node))->getSubNodeByKey(sn::shadowOf(keyOf(this, node)).c_str())
                : nullptr)
        shadow->setVisible(false);
}

void Spa::putApplierBack() {
    KXSprite* applier = m_activeHairApplier;
    if (!applier) return;
    // Cleared before the rest, so the bottle counts as put away while it is still flying home.
    m_activeHairApplier = nullptr;
    if (m_hairLayer) m_hairLayer->setVisible(false);
    // Tested because the hand may have faded already; a fade-out would make it flash up again.
    if (m_hand && m_hand->getOpacity() > 10) m_hand->runAction(eng::FadeOut::create(0.2f));
    setClosedEyes(false);
    // The endless swing has to stop before the way home starts, or it would keep turning the
    // bottle.
    applier->stopAllActions();
    applier->runAction(eng::Spawn::create(
        {eng::MoveTo::create(0.2f, applier->getSavedPosition()), eng::RotateTo::create(0.2f, 0)}));
    applier->setUserTag(-1);
    if (KXLayerJson* page = getPage(pageOf(applier)))
        if (eng::Node* shadow = page->getSubNodeByKey(sn::shadowOf(keyOf(this, applier)).c_str()))
            shadow->runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), eng::Show::create()}));
}

void Spa::onHairApplierEnded(eng::Node*, void*) {
    if (m_pageBar) m_pageBar->resumeScroll();
    if (m_hand) m_hand->runAction(eng::FadeOut::create(0.3f));
}

// The bottle is not dragged; it keeps swinging in its place while the finger works on the hair
// layer.
bool Spa::onHairApplierWillMove(eng::Node*, void*) {
    return false;
}

void Spa::onHairLayerTouch(eng::Node*, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    KXUtils::playEffect(sn::kMassageSound, true);
    if (m_currentPage == sn::kConditionerPage && touch && m_hairRender && m_hairCanvas) {
        // The first stroke wipes the old mask; later strokes add to what is visible, as with the
        // face paint.
        if (!m_hairRender->isVisible()) {
            m_hairRender->clear(0, 0, 0, 0);
            m_hairCanvas->clear(0, 0, 0, 0);
        }
        m_hairRender->setVisible(true);
        m_hairCanvas->setTouchDrawEnabled(true, false, false, false);
        m_hairCanvas->doTouchBegan(touch);
        if (m_hand) m_hand->setPosition(convertTouchToNodeSpace(touch));
        composeHair();
    }
    // Treats the first contact like a move, so that a tap without dragging also makes a bubble.
    // The node argument is not used there, so null will do.
    if (m_currentPage == sn::kShampooPage) onHairLayerBeforeMoving(nullptr, data);
}

bool Spa::onHairLayerBeforeMoving(eng::Node*, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    if (!touch) return false;
    // Above the bar the massage has begun, so the bar is set straight and held; onHairLayerEnded
    // lets it scroll again.
    if (touch->getLocation().y > 158 && m_pageBar) {
        m_pageBar->showPage(m_currentPage, true, false);
        m_pageBar->pauseScroll();
    }
    // Conditioner strokes are drawn in onHairLayerMoving, so that page answers true; the shampoo
    // page does its work here and answers false.
    if (m_currentPage != sn::kShampooPage) return m_currentPage == sn::kConditionerPage;
    if (m_hand) m_hand->setPosition(convertTouchToNodeSpace(touch));
    const eng::Vec2 p = m_smallModel->convertTouchToNodeSpace(touch);
    for (const auto& r : sn::kHairBubbleRects)
        if (rectOf(r).containsPoint(p)) {
            addBubble(touch);
            // One bubble is enough even where the hair rectangles overlap.
            break;
        }
    return false;
}

void Spa::onHairLayerMoving(eng::Node*, void* data) {
    auto* info = static_cast<TouchEventInfo*>(data);
    if (m_currentPage != sn::kConditionerPage || !info || !info->touch) return;
    // Strokes count only between the touch that turned drawing on and its end, so a move without a
    // proper start draws nothing.
    if (m_hairRender && m_hairRender->isVisible() && m_hairCanvas && m_hairCanvas->isTouchDrawEnabled()) {
        m_hairCanvas->doTouchMoved(info->touch);
        composeHair();
    }
    if (m_hand) m_hand->setPosition(convertTouchToNodeSpace(info->touch));
}

void Spa::onHairLayerEnded(eng::Node*, void* data) {
    KXUtils::stopAllEffect();
    auto* info = static_cast<TouchEventInfo*>(data);
    if (m_currentPage == sn::kConditionerPage && m_hairRender && m_hairRender->isVisible() && m_hairCanvas) {
        if (info && info->touch && m_hairCanvas->isTouchDrawEnabled())
            m_hairCanvas->doTouchEnded(info->touch);
        // Ends the stroke but leaves the conditioner on her hair until the shower rubs it off.
        m_hairCanvas->setTouchDrawEnabled(false, false, false, false);
    }
    if (m_currentPage <= sn::kConditionerPage && m_pageBar) m_pageBar->resumeScroll();
}

void Spa::composeHair() {
    if (!m_hairRender || !m_hairCanvas) return;
    m_hairRender->beginWithClear(0, 0, 0, 0);
    visitRelative(m_smallModel->getSubNodeByKey(sn::kHairConditioner), HAIR_RECT);
    // Drawn second so that the mask can cut the conditioner picture to the strokes; in the other
    // order the whole picture would show.
    visitRelative(m_hairCanvas, HAIR_RECT);
    m_hairRender->end();
}

int Spa::bubbleCount() const {
    return m_bubbleLayer ? static_cast<int>(m_bubbleLayer->getChildren().size()) : 0;
}

void Spa::addBubble(eng::Touch* touch) {
    if (eng::Node* eye = m_smallModel->getSubNodeByKey(sn::kClosedEye)) eye->setVisible(true);
    const std::int64_t now = KXUtils::millisecond();
    // Moves come faster than bubbles are wanted: at 20 milliseconds apart there are at most 50 a
    // second.
    if (now - m_lastBubbleTime < 20) return;
    m_lastBubbleTime = now;
    // Stops adding once more than 300 are on her head. Before a shampoo is chosen the style is 0,
    // and massaging makes no bubbles.
    if (!m_bubbleLayer || bubbleCount() > 300 || m_bubbleStyle < 1 || m_bubbleStyle > 3) return;
    const int f = KXUtils::randomInt(10), g = KXUtils::randomInt(10), h = KXUtils::randomInt(10),
              l = KXUtils::randomInt(10);
    // Scatters the bubbles around the finger. The second number of each pair picks the side: f = 4
    // with h = 7 shifts by -4, with h = 2 by +4.
    const eng::Vec2 at = m_bubbleLayer->convertTouchToNodeSpace(touch) +
                         eng::Vec2{float(h < 6 ? f : -f), float(l < 6 ? g : -g)};
    KXSprite* bubble = KXSprite::create(sn::bubblePicture(m_bubbleStyle));
    if (!bubble) return;
    // Bubbles stay out of touch handling, so hundreds of them do not stand between the finger and
    // the hair layer.
    bubble->setAutoRegisterTouchDelegate(false, false);
    bubble->setPosition(at);
    bubble->setScale(0.2f);
    bubble->setRotation(float(KXUtils::randomInt(360)));
    bubble->setOpacity(0);
    m_bubbleLayer->addChild(bubble);
    // Grows from 0.2 to a random size of at least 0.5; a draw of 3, for instance, gives 0.8.
    bubble->runAction(eng::Spawn::create(
        {eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 0.5f + KXUtils::randomInt(6) / 10.0f)}));
}
