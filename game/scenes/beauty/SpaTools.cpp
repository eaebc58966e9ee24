// The spa's tools: lifting a tool out of the page bar, what it does over the heroine while it is
// dragged, and how it goes back; the flowers of the first page.
#include "app/AppDelegate.h"
#include "app/Common.h"
#include "content/names/SpaNames.h"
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
    } else if (page == 2 && key == "dryer") {
        node->runAction(eng::MoveBy::create(0.2f, {0, 30}));
    } else if (page == 7 && key == "001") {
        moveNear(30, {-30, 40});
    } else if (page == 7 && key == "002") {
        moveNear(40, {10, 10});
        brow = 0;
    } else if (page == 8 && (key == "002" || key == "004")) {
        KXUtils::playEffect("spa_glitter");
        moveNear(key == "002" ? 70 : 50, key == "002" ? eng::Vec2{} : eng::Vec2{-5, 50});
        fadeFreckles();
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
    const std::string k = key ? key : "";
    const int page = pageOf(node);
    if (page == 2 && k == "towel") towelMoving(node);
    if (page == 2 && k == "dryer") dryerMoving(node);
    if (page == 7 && k == "002") pluck(node);
    if (page == 7 && k == "001") eraseEyeBags(node);
    if (k == "shower" && m_currentPage <= 1 && !m_showering) {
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
    m_dryerBlowing = false;
    if (kx->getUserTag() == 1) {
        if (m_pageBar) m_pageBar->resumeScroll();
        if (key == "towel") {
            if (isTowelOn()) return;
            if (auto* s = dynamic_cast<KXSprite*>(node)) s->loadSpriteTexture("spa/03_towel.png", false);
        }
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
    m_pouchCanvas = makeEraserCanvas("pouch", 0.5f);
    if ((m_eraserBrush = eng::Sprite::create("pen/solid_brush.png"))) {
        m_eraserBrush->setOpacity(64);
        m_eraserBrush->setScale(5.0f);
        m_eraserBrush->setBlendFunc(kEraseBlend);
        m_eraserBrush->setVisible(false);
        m_bigModel->addChild(m_eraserBrush);
    }
}

KXCanvas* Spa::makeEraserCanvas(const char* part, float penSize) {
    eng::Node* node = m_bigModel->getSubNodeByKey(part);
    KXCanvas* canvas = node ? KXCanvas::create() : nullptr;
    if (!canvas) return nullptr;
    canvas->setCanvasSize(int(FACE_RECT.size.width), int(FACE_RECT.size.height));
    canvas->ignoreAnchorPointForPosition(false);
    canvas->setAnchorPoint({0.5f, 0.5f});
    canvas->setPosition(rectCentre(FACE_RECT));
    canvas->setTouchDrawEnabled(false, false, false, false);
    canvas->setPen(KXPen::create("pen/solid_brush.png"));
    canvas->clear(0, 0, 0, 0);
    canvas->beginDraw();
    visitRelative(node, FACE_RECT);
    canvas->endDraw();
    if (KXPen* pen = canvas->getPen()) {
        pen->setPenSize(penSize, 0);
        pen->setPenEraserMode(true);
    }
    m_bigModel->addChild(canvas, node->getZOrder());
    m_bigModel->addSubNode(part, canvas);
    node->setVisible(false);
    return canvas;
}

void Spa::eraseEyeBags(eng::Node* tool) {
    if (!m_pouchCanvas) return;
    pouch = 0;
    const eng::Vec2 world = tool->getParent()->convertToWorldSpace(tool->getPosition() + eng::Vec2{-50, 50});
    const eng::Vec2 p = m_bigModel->convertToNodeSpace(world) - FACE_RECT.origin;
    m_pouchCanvas->beginDraw();
    m_pouchCanvas->drawLine(p, p + eng::Vec2{1, 0});
    m_pouchCanvas->endDraw();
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
    if (!px) return 0;
    long painted = 0;
    for (int i = 0; i < w * h; ++i)
        if (px[i * 4 + 3] > 32) ++painted;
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

// ---------------------------------------------------------------- towel, dryer, tweezers, foundations

bool Spa::isTowelOn() const {
    auto* towel = KXBase::convertToKXBase(m_bigModel->getSubNodeByKey("towel"));
    return towel && towel->getUserTag() == 40;
}

void Spa::towelMoving(eng::Node* towel) {
    if (isTowelOn()) return;
    if (auto* s = dynamic_cast<KXSprite*>(towel)) s->loadSpriteTexture("spa/towel_moving.png", false);
    const eng::Vec2 p = towel->getPosition();
    if (std::abs(p.x - 370) >= 150 || std::abs(p.y - 800) >= 300) return;
    towel->setVisible(false);
    if (eng::Node* big = m_bigModel->getSubNodeByKey("towel")) {
        big->setVisible(true);
        big->runAction(eng::FadeIn::create(0.1f));
        if (KXBase* kx = KXBase::convertToKXBase(big)) kx->setUserTag(40);
    }
    spa::setOpacityOf(m_bigModel->getSubNodeByKey("hair"), 0);
    if (eng::Node* wet = m_bigModel->getSubNodeByKey("hair_wet")) wet->runAction(eng::FadeOut::create(0.2f));
}

void Spa::takeTowelOff(bool wait) {
    if (!isTowelOn()) return;
    eng::Node* big = m_bigModel->getSubNodeByKey("towel");
    if (KXBase* kx = KXBase::convertToKXBase(big)) kx->setUserTag(41);
    big->runAction(eng::FadeOut::create(0.2f));
    if (eng::Node* wet = m_bigModel->getSubNodeByKey("hair_wet")) wet->runAction(eng::FadeIn::create(0.1f));
    KXLayerJson* page = getPage(2);
    auto* tool = page ? dynamic_cast<KXSprite*>(page->getSubNodeByKey("towel")) : nullptr;
    if (!tool) return;
    tool->stopAllActions();
    tool->setVisible(true);
    eng::Node* shadow = page->getSubNodeByKey("towel_shadow");
    tool->runAction(
        eng::Sequence::create({eng::MoveTo::create(0.3f, tool->getSavedPosition()),
                               eng::DelayTime::create(wait ? 0.3f : 0), eng::CallFunc::create([tool, shadow] {
                                   tool->loadSpriteTexture("spa/03_towel.png", false);
                                   if (shadow) shadow->setVisible(true);
                               })}));
}

void Spa::dryerMoving(eng::Node* dryer) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float s = m_scale;
    const eng::Rect zone{win.width / 2 - 200 * s, win.height / 2 - 400 * s, 768, 800 * s};
    const eng::Vec2 world = dryer->getParent()->convertToWorldSpace(dryer->getPosition());
    const bool inside = zone.containsPoint(world);
    if (inside && !m_dryerBlowing) {
        m_dryerBlowing = true;
        dryer->runAction(eng::RotateTo::create(0.3f, 40));
        KXUtils::playEffect("dryer", true);
        eng::Action* tick = eng::RepeatForever::create(
            eng::Sequence::create({eng::DelayTime::create(0.02f), eng::CallFunc::create([this] {
                                       eng::Node* wet = m_bigModel->getSubNodeByKey("hair_wet");
                                       spa::setOpacityOf(wet, spa::opacityOf(wet) - 4);
                                       eng::Node* hair = m_bigModel->getSubNodeByKey("hair");
                                       spa::setOpacityOf(hair, spa::opacityOf(hair) + 6);
                                   })}));
        tick->setTag(kShowerActionTag);
        dryer->runAction(tick);
    } else if (!inside && m_dryerBlowing) {
        m_dryerBlowing = false;
        dryer->stopAllActions();
        dryer->runAction(eng::RotateTo::create(0.3f, 0));
        KXUtils::stopAllEffect();
    }
    takeTowelOff(false);
}

void Spa::pluck(eng::Node* tweezers) {
    const std::int64_t now = KXUtils::millisecond();
    if (now - m_lastPluckTime < 300) return;
    m_lastPluckTime = now;
    const eng::Vec2 world =
        tweezers->getParent()->convertToWorldSpace(tweezers->getPosition() + eng::Vec2{-55, 60});
    const eng::Vec2 p = m_bigModel->convertToNodeSpace(world);
    const int children = static_cast<int>(m_bigModel->getChildren().size());
    for (int i = 1; i < children; ++i) {
        eng::Node* b = m_bigModel->getSubNodeByKey(("brow_" + std::to_string(i)).c_str());
        if (!b || !b->isVisible()) continue;
        eng::Rect box = b->boundingBox();
        box.origin.y -= 5;
        box.size.height += 10;
        if (!box.containsPoint(p)) continue;
        KXUtils::playEffect("spa_forceps");
        b->runAction(eng::Sequence::create({eng::FadeOut::create(0.3f), eng::Hide::create()}));
        if (g_flagDutyGlametteBool) PBase::taskProject(this, 1, 2);
        return;
    }
}

void Spa::fadeFreckles() {
    eng::Node* f = m_bigModel->getSubNodeByKey("freckle");
    if (!f) return;
    freckle = 0;
    f->runAction(
        eng::Sequence::create({eng::DelayTime::create(1), eng::FadeOut::create(2), eng::Hide::create()}));
}

// ---------------------------------------------------------------- shampoo and conditioner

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
    for (int style = 1; style <= 3; ++style)
        if (image == content::names::spa::shampooPicture(style)) {
            m_bubbleStyle = style;
            if (m_decorBack)
                m_decorBack->loadSpriteTexture(content::names::spa::decorBackPicture(style), false);
            if (m_decorFront)
                m_decorFront->loadSpriteTexture(content::names::spa::decorFrontPicture(style), false);
        }
    setClosedEyes(true);
    if (m_hairLayer) m_hairLayer->setVisible(true);
    if (m_hand) m_hand->runAction(eng::FadeIn::create(0.3f));
    applier->setUserTag(50);
    applier->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::RotateTo::create(0.3f, -15), eng::MoveBy::create(0.3f, {0, 30})}),
         eng::CallFunc::create([applier] {
             applier->runAction(eng::RepeatForever::create(
                 eng::Sequence::create({eng::RotateTo::create(1, 15), eng::RotateTo::create(1, -15)})));
         })}));
    if (KXLayerJson* page = getPage(pageOf(node)))
        if (const char* key = page->getSubKeyByNode(node))
            if (eng::Node* shadow = page->getSubNodeByKey((std::string(key) + "_shadow").c_str()))
                shadow->setVisible(false);
}

void Spa::putApplierBack() {
    KXSprite* applier = m_activeHairApplier;
    if (!applier) return;
    m_activeHairApplier = nullptr;
    if (m_hairLayer) m_hairLayer->setVisible(false);
    if (m_hand && m_hand->getOpacity() > 10) m_hand->runAction(eng::FadeOut::create(0.2f));
    setClosedEyes(false);
    applier->stopAllActions();
    applier->runAction(eng::Spawn::create(
        {eng::MoveTo::create(0.2f, applier->getSavedPosition()), eng::RotateTo::create(0.2f, 0)}));
    applier->setUserTag(-1);
    if (KXLayerJson* page = getPage(pageOf(applier)))
        if (const char* key = page->getSubKeyByNode(applier))
            if (eng::Node* shadow = page->getSubNodeByKey((std::string(key) + "_shadow").c_str()))
                shadow->runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), eng::Show::create()}));
}

void Spa::onHairApplierEnded(eng::Node*, void*) {
    if (m_pageBar) m_pageBar->resumeScroll();
    if (m_hand) m_hand->runAction(eng::FadeOut::create(0.3f));
}

bool Spa::onHairApplierWillMove(eng::Node*, void*) {
    return false;
}

void Spa::onHairLayerTouch(eng::Node*, void* data) {
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    KXUtils::playEffect("spa_massage", true);
    if (m_currentPage == 0) onHairLayerBeforeMoving(nullptr, data);
}

bool Spa::onHairLayerBeforeMoving(eng::Node*, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    if (!touch) return false;
    if (touch->getLocation().y > 158 && m_pageBar) {
        m_pageBar->showPage(m_currentPage, true, false);
        m_pageBar->pauseScroll();
    }
    if (m_currentPage != 0) return m_currentPage == 1;
    if (m_hand) m_hand->setPosition(convertTouchToNodeSpace(touch));
    const eng::Vec2 p = m_smallModel->convertTouchToNodeSpace(touch);
    for (const auto& r : content::names::spa::kHairBubbleRects)
        if (eng::Rect{float(r.x), float(r.y), float(r.w), float(r.h)}.containsPoint(p)) {
            addBubble(touch);
            break;
        }
    return false;
}

void Spa::onHairLayerEnded(eng::Node*, void*) {
    KXUtils::stopAllEffect();
    if (m_currentPage <= 1 && m_pageBar) m_pageBar->resumeScroll();
}

int Spa::bubbleCount() const {
    return m_bubbleLayer ? static_cast<int>(m_bubbleLayer->getChildren().size()) : 0;
}

void Spa::addBubble(eng::Touch* touch) {
    if (eng::Node* eye = m_smallModel->getSubNodeByKey("closedEye")) eye->setVisible(true);
    const std::int64_t now = KXUtils::millisecond();
    if (now - m_lastBubbleTime < 20) return;
    m_lastBubbleTime = now;
    if (!m_bubbleLayer || bubbleCount() > 300 || m_bubbleStyle < 1 || m_bubbleStyle > 3) return;
    const int f = KXUtils::randomInt(10), g = KXUtils::randomInt(10), h = KXUtils::randomInt(10),
              l = KXUtils::randomInt(10);
    const eng::Vec2 at = m_bubbleLayer->convertTouchToNodeSpace(touch) +
                         eng::Vec2{float(h < 6 ? f : -f), float(l < 6 ? g : -g)};
    KXSprite* bubble = KXSprite::create(content::names::spa::bubblePicture(m_bubbleStyle));
    if (!bubble) return;
    bubble->setAutoRegisterTouchDelegate(false, false);
    bubble->setPosition(at);
    bubble->setScale(0.2f);
    bubble->setRotation(float(KXUtils::randomInt(360)));
    m_bubbleLayer->addChild(bubble);
    bubble->runAction(eng::Spawn::create(
        {eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 0.5f + KXUtils::randomInt(6) / 10.0f)}));
}
