// The spa's tools: lifting a tool out of the page bar, what it does over the heroine while it is
// dragged, and how it goes back; the flowers of the first page.
#include "app/AppDelegate.h"
#include "app/Common.h"
#include "engine/actions/Actions.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXActions.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/paint/KXCanvas.h"
#include "kx/paint/KXPen.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "qz/QZStandardMenu.h"
#include "scenes/beauty/Spa.h"
#include "scenes/minigames/PBase.h"
#include "scenes/world/StreetScene.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kLiftActionTag = 7301;
constexpr int kShowerActionTag = 7303;

int pageOf(eng::Node* node) {
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}

} // namespace

void Spa::countTouch() {
    if (++m_touchCount > 2) {
        Common::playRandomModelEffect(5);
        m_touchCount = 0;
    }
}

void Spa::onFlowerTouch(eng::Node* node, void*) {
    KXSprite* choice = dynamic_cast<KXSprite*>(node);
    if (!choice) return;
    KXUtils::stopAllEffect();
    KXUtils::playEffect("spa_flower");
    const std::string& image = choice->getSpriteFileName();
    const char* prefix = nullptr;
    if (KXUtils::endWith(image, "01_flower1.png"))
        prefix = "spa/bubbleAndFlower/flower/flowers/001_";
    else if (KXUtils::endWith(image, "01_flower2.png"))
        prefix = "spa/bubbleAndFlower/flower/flowers/002_";
    else if (KXUtils::endWith(image, "01_flower3.png"))
        prefix = "spa/bubbleAndFlower/flower/flowers/003_";
    if (!prefix) return;
    for (int i = 1; i <= 20; ++i) {
        KXSprite* f = m_smallModel->getSubSpriteByKey(KXUtils::stringAddInt("flower", i, 3).c_str());
        if (!f) continue;
        const int m = i % 5 == 0 ? 5 : i % 5;
        f->loadSpriteTexture(KXUtils::stringAddInt(prefix, m, 3) + ".png", false);
        if (f->getSavedPosition() == eng::Vec2{} && f->getPosition() != eng::Vec2{}) f->saveCurrentPosition();
        const eng::Vec2 home = f->getSavedPosition();
        f->stopAllActions();
        f->setVisible(false);
        f->setPosition(home + eng::Vec2{0, 80});
        const int a = KXUtils::randomInt(80), b = KXUtils::randomInt(40);
        f->runAction(eng::Sequence::create(
            {KXActionDelayTimeRandom::create(0.3f, 1.2f), eng::Show::create(), eng::FadeIn::create(0.2f),
             eng::Spawn::create({eng::MoveTo::create(0.6f, home + eng::Vec2{0, -10}),
                                 eng::Sequence::create({eng::MoveBy::create(0.3f, {40.0f - a, 0}),
                                                        eng::MoveBy::create(0.3f, {a - 40.0f, 0})})}),
             eng::MoveTo::create(0.2f, home), eng::CallFunc::create([f, b] {
                 f->runAction(eng::RepeatForever::create(eng::Sequence::create(
                     {eng::MoveBy::create(4, {b - 20.0f, 0}), eng::MoveBy::create(4, {20.0f - b, 0})})));
             })}));
    }
    if (g_flagDutyGlametteBool) PBase::taskProject(this, 1, 3);
}

void Spa::onToolTouchBegan(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx) return;
    m_toolTouch = eng::RefPtr<eng::Touch>(static_cast<eng::Touch*>(data));
    countTouch();
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    kx->setUserTag(-1);
    node->stopActionByTag(kLiftActionTag);
    eng::Action* lift = eng::Sequence::create(
        {eng::DelayTime::create(0.2f), eng::CallFunc::create([this, node] { liftTool(node); })});
    lift->setTag(kLiftActionTag);
    node->runAction(lift);
}

bool Spa::onToolBeforeMoving(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    auto* touch = static_cast<eng::Touch*>(data);
    if (!kx) return false;
    if (kx->getUserTag() == 1) return true;
    if (kx->isMaybeClick() || !touch) return false;
    const char* key = getPage(pageOf(node)) ? getPage(pageOf(node))->getSubKeyByNode(node) : nullptr;
    if (!key || !KXUtils::startWith(key, "cuke")) node->stopActionByTag(kLiftActionTag);
    const eng::Vec2 now = touch->getLocation(), start = touch->getStartLocation();
    if (now.y > 160 && std::abs(now.y - start.y) > 40) liftTool(node);
    return false;
}

void Spa::liftTool(eng::Node* node) {
    KXBase* kx = KXBase::convertToKXBase(node);
    const int page = pageOf(node);
    KXLayerJson* doc = getPage(page);
    if (!kx || !doc || kx->getUserTag() == 1) return;
    node->stopActionByTag(kLiftActionTag);
    kx->setUserTag(1);
    const std::string key = doc->getSubKeyByNode(node) ? doc->getSubKeyByNode(node) : "";
    if (eng::Node* shadow = doc->getSubNodeByKey((key + "_shadow").c_str())) shadow->setVisible(false);
    eng::Touch* touch = m_toolTouch.get();
    const eng::Vec2 at =
        touch && node->getParent() ? node->getParent()->convertTouchToNodeSpace(touch) : node->getPosition();
    auto moveNear = [node, at](float rotation, eng::Vec2 offset) {
        node->runAction(eng::Spawn::create(
            {eng::RotateTo::create(0.2f, rotation), eng::MoveTo::create(0.2f, at + offset)}));
    };
    if (key == "shower") {
        KXUtils::playEffect("spa_shower", true);
        if (auto* s = dynamic_cast<KXSprite*>(node)) {
            // "spa/00_shower.png" runs as "spa/00_shower_back.png".
            std::string file = s->getSpriteFileName();
            if (file.size() > 4 && !KXUtils::endWith(file, "_back.png"))
                s->loadSpriteTexture(file.insert(file.size() - 4, "_back"), false);
        }
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::DelayTime::create(0.15f), eng::CallFunc::create([this, node] { washTick(node); })})));
    } else if (page == 3 && key == "002") {
        KXUtils::playEffect("spa_facial_cleanser", true);
        moveNear(0, {0, 20});
        startFacePainting(touch, "faceBubble", {0, 20}, 1.5f);
    } else if (page == 4 && key == "002") {
        KXUtils::playEffect("spa_essence", true);
        moveNear(30, {-5, 30});
        startFacePainting(touch, "facePink", {-40, 60}, 1.0f);
    } else if (page == 6 && key == "002") {
        KXUtils::playEffect("spa_essence", true);
        moveNear(15, {-15, 20});
        if (eng::Node* green = m_bigModel->getSubNodeByKey("faceGreen")) green->setPosition(388, 493);
        if (g_flagDutyGlametteBool) PBase::taskProject(this, 1, 1);
        startFacePainting(touch, "faceGreen", {-65, 80}, 0.8f);
    }
    node->setZOrder(100);
    if (m_pageBar) {
        m_pageBar->pauseScroll();
        m_pageBar->showPage(m_currentPage, true, false);
    }
}

void Spa::onToolMoving(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx || kx->getUserTag() != 1) return;
    auto* info = static_cast<TouchEventInfo*>(data);
    setClosedEyes(true);
    if (m_faceRender && m_faceRender->isVisible() && m_faceCanvas && m_faceCanvas->isTouchDrawEnabled()) {
        if (info && info->touch) m_faceCanvas->doTouchMoved(info->touch);
        composeFace();
        return;
    }
    KXLayerJson* doc = getPage(pageOf(node));
    const char* key = doc ? doc->getSubKeyByNode(node) : nullptr;
    if (key && std::string(key) == "shower" && m_currentPage <= 1 && !m_showering) {
        m_showering = true;
        eng::Action* tick = eng::RepeatForever::create(eng::Sequence::create(
            {eng::DelayTime::create(0.02f), eng::CallFunc::create([this] { showerTick(); })}));
        tick->setTag(kShowerActionTag);
        node->runAction(tick);
    }
}

void Spa::onToolTouchEnded(eng::Node* node, void* data) {
    KXBase* kx = KXBase::convertToKXBase(node);
    if (!kx) return;
    KXUtils::stopAllEffect();
    setClosedEyes(false);
    node->stopAllActions();
    KXLayerJson* doc = getPage(pageOf(node));
    const std::string key = doc && doc->getSubKeyByNode(node) ? doc->getSubKeyByNode(node) : "";
    m_showering = false;
    if (kx->getUserTag() == 1) {
        if (m_pageBar) m_pageBar->resumeScroll();
        if (m_faceRender && m_faceRender->isVisible() && m_faceCanvas) {
            if (auto* info = static_cast<TouchEventInfo*>(data); info && info->touch)
                m_faceCanvas->doTouchEnded(info->touch);
            stopFacePainting();
        }
        if (key == "shower")
            if (auto* s = dynamic_cast<KXSprite*>(node)) {
                std::string file = s->getSpriteFileName();
                if (KXUtils::endWith(file, "_back.png"))
                    s->loadSpriteTexture(file.erase(file.size() - 9, 5), false);
            }
        if (doc)
            if (eng::Node* shadow = doc->getSubNodeByKey((key + "_shadow").c_str()))
                shadow->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::Show::create()}));
        node->runAction(eng::Spawn::create({eng::ScaleTo::create(0.3f, kx->getSavedScale()),
                                            eng::MoveTo::create(0.3f, kx->getSavedPosition()),
                                            eng::RotateTo::create(0.3f, kx->getSavedRotate())}));
        node->setZOrder(kx->getSavedZOrder());
        kx->setUserTag(-1);
        return;
    }
    if (!kx->isMaybeClick()) {
        kx->restoreSavedPosition(0);
        return;
    }
    const eng::Vec2 home = kx->getSavedPosition();
    node->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.3f, home + eng::Vec2{0, 20}), eng::MoveTo::create(0.3f, home)}));
}

// ---------------------------------------------------------------- face painting

namespace {

constexpr eng::BlendFunc kMaskBlend{eng::blend::ZERO, eng::blend::SRC_ALPHA};
constexpr eng::BlendFunc kEraseBlend{eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA};

eng::Vec2 rectCentre(const eng::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// Draws `node` into the open render texture as if the rectangle's origin were (0, 0).
void visitRelative(eng::Node* node, const eng::Rect& rect) {
    if (!node) return;
    const eng::Vec2 p = node->getPosition();
    const bool shown = node->isVisible();
    node->setVisible(true);
    node->setPosition(p - rect.origin);
    node->visit();
    node->setPosition(p);
    node->setVisible(shown);
}

} // namespace

void Spa::initFaceControls() {
    const eng::Vec2 centre = rectCentre(FACE_RECT);
    const int w = int(FACE_RECT.size.width), h = int(FACE_RECT.size.height);
    if ((m_faceRender = eng::RenderTexture::create(w, h))) {
        m_faceRender->setAnchorPoint({0.5f, 0.5f});
        m_faceRender->setPosition(centre);
        m_faceRender->setVisible(false);
        m_bigModel->addChild(m_faceRender, 100, 100);
    }
    if ((m_faceCanvas = KXCanvas::create())) {
        m_faceCanvas->setCanvasSize(w, h);
        m_faceCanvas->ignoreAnchorPointForPosition(false);
        m_faceCanvas->setAnchorPoint({0.5f, 0.5f});
        m_faceCanvas->setPosition(centre);
        m_faceCanvas->setVisible(false);
        m_faceCanvas->setTouchDrawEnabled(false, false, false, false);
        m_faceCanvas->setTouchDrawOutside(true);
        m_faceCanvas->setPen(KXPen::create("pen/solid_brush.png"));
        if (eng::Sprite* s = m_faceCanvas->getCanvasSprite()) s->setBlendFunc(kMaskBlend);
        m_faceCanvas->clear(0, 0, 0, 0);
        m_bigModel->addChild(m_faceCanvas, 101, 101);
    }
    if ((m_eraserBrush = eng::Sprite::create("pen/solid_brush.png"))) {
        m_eraserBrush->setOpacity(64);
        m_eraserBrush->setScale(5.0f);
        m_eraserBrush->setBlendFunc(kEraseBlend);
        m_eraserBrush->setVisible(false);
        m_bigModel->addChild(m_eraserBrush);
    }
}

void Spa::startFacePainting(eng::Touch* touch, const char* layer, const eng::Vec2& offset, float penSize) {
    if (!m_faceRender || !m_faceCanvas) return;
    if (KXBase* kx = KXBase::convertToKXBase(m_bigModel->getSubNodeByKey(layer))) kx->setUserTag(1);
    m_faceCanvas->setTouchDrawOffset(offset);
    if (KXPen* pen = m_faceCanvas->getPen()) pen->setPenSize(penSize, 0);
    if (!m_faceRender->isVisible()) {
        m_faceRender->clear(0, 0, 0, 0);
        m_faceCanvas->clear(0, 0, 0, 0);
    }
    m_faceRender->setVisible(true);
    m_faceCanvas->setTouchDrawEnabled(true, false, false, false);
    if (touch) m_faceCanvas->doTouchBegan(touch);
    composeFace();
}

void Spa::stopFacePainting() {
    if (!m_faceCanvas) return;
    m_faceCanvas->setTouchDrawEnabled(false, false, false, false);
}

void Spa::composeFace() {
    if (!m_faceRender || !m_faceCanvas) return;
    m_faceRender->beginWithClear(0, 0, 0, 0);
    for (eng::Node* child : m_bigModel->getChildren())
        if (KXBase* kx = KXBase::convertToKXBase(child); kx && kx->getUserTag() == 1)
            visitRelative(child, FACE_RECT);
    visitRelative(m_faceCanvas, FACE_RECT);
    m_faceRender->end();
}

float Spa::paintedShare() const {
    if (!m_faceRender || !m_faceRender->isVisible()) return 0;
    eng::Image* image = m_faceRender->newImage(false);
    if (!image) return 0;
    const int w = image->width(), h = image->height();
    const std::uint8_t* px = image->data();
    if (!px) {
        image->release();
        return 0;
    }
    long painted = 0;
    for (int i = 0; i < w * h; ++i)
        if (px[i * 4 + 3] > 32) ++painted;
    image->release();
    return w * h > 0 ? float(painted) / float(w * h) : 0;
}

void Spa::washTick(eng::Node* shower) {
    if (!m_eraserBrush || !shower) return;
    const eng::Rect box = shower->boundingBox();
    // The brush sits under the shower head, in the big model's space.
    const eng::Vec2 world =
        shower->getParent()->convertToWorldSpace({box.getMinX() - 80, box.getMaxY() - 160});
    m_eraserBrush->setPosition(m_bigModel->convertToNodeSpace(world));
    if (m_currentPage != 1 && m_faceCanvas) {
        m_faceCanvas->beginDraw();
        visitRelative(m_eraserBrush, FACE_RECT);
        m_faceCanvas->endDraw();
        composeFace();
    }
}

void Spa::showerTick() {
    auto step = [this](const char* key, int delta) {
        eng::Node* n = m_smallModel->getSubNodeByKey(key);
        spa::setOpacityOf(n, spa::opacityOf(n) + delta);
    };
    step("hair", -8);
    step("hair_wet", 12);
    if (eng::Node* stray = m_smallModel->getSubNodeByKey("hairStray"); stray && stray->getParent()) {
        const int o = spa::opacityOf(stray) - 10;
        spa::setOpacityOf(stray, o <= 9 ? 0 : o);
        if (o <= 9) stray->setVisible(false);
    }
}
