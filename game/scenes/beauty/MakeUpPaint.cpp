// Painting the make-up: the five kind textures of g_makeUpArray on the model, the stroke texture, the
// mask canvas, drag mode, tap mode with clones, the colour lists, the cleansing cotton and undo.
//
// A stroke reveals the kind's full-face colour picture where the finger went: the canvas records the
// stroke as a mask, and every frame the colour picture is drawn through it into the stroke texture,
// which sits at the kind's z-order in the model. Only when the touch ends is the stroke added to the
// kind's texture, so the kind textures are written once per stroke. Undo keeps a copy of the texture
// a stroke or wipe is about to change (MakeUp::UNDO_STEPS deep).
//
// [layers] building the textures, canvas and draw layer
// [strokes] starting, composing and committing a stroke, undo
// [drag] drag mode
// [tap] tap mode and clones
// [colours] liner, shadow and mascara colours
// [cotton] the cleansing cotton
#include "scenes/beauty/MakeUp.h"

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "content/names/MakeUpNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/paint/KXCanvas.h"
#include "kx/paint/KXPen.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "qz/QZToolbar.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/minigames/PBase.h"

#include <algorithm>
#include <cmath>

namespace mn = content::names::makeUp;

namespace {

constexpr int kLiftActionTag = 0x4d55;  // the applier's pending lift
constexpr int kGlideActionTag = 0x4d56; // the lifted applier's way to the finger

constexpr int kTexW = static_cast<int>(MAKEUP_RECT.size.width);
constexpr int kTexH = static_cast<int>(MAKEUP_RECT.size.height);
const eng::Vec2 kRectOrigin{MAKEUP_RECT.origin.x, MAKEUP_RECT.origin.y};
const eng::Vec2 kRectCentre{MAKEUP_RECT.origin.x + MAKEUP_RECT.size.width / 2,
                            MAKEUP_RECT.origin.y + MAKEUP_RECT.size.height / 2};
const eng::Vec2 kTexCentre{MAKEUP_RECT.size.width / 2, MAKEUP_RECT.size.height / 2};
constexpr eng::BlendFunc kMaskBlend{eng::blend::ZERO, eng::blend::SRC_ALPHA};
constexpr eng::BlendFunc kEraseBlend{eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA};

// Per kind (index = texture): its placeholder, pen size, and the applier's motion.
struct KindStyle {
    const char* placeholder;
    float penSize;
    eng::Vec2 drawOffset;
    float rotation;
    eng::Vec2 applierOffset; // from the touch, in the page (drag) or the scene (clone, times the scale)
    int cloneZ;              // 0 = the z-order of the placeholder
};
const KindStyle& style(int kind) {
    static const KindStyle styles[MakeUp::KINDS] = {
        {mn::kShadowLayer, 2.5f, {-41, 70}, 90, {-38, 36}, 50},
        {mn::kLipLayer, 2.2f, {-90, 90}, -45, {-30, 35}, 50},
        {mn::kBlusherLayer, 4.0f, {-50, 40}, -30, {-20, 30}, 50},
        {mn::kLashLayer, 2.0f, {-155, 0}, -90, {-70, 0}, 50},
        {mn::kLinerLayer, 1.5f, {-20, 145}, 40, {-8, 43}, 0},
    };
    return styles[kind];
}

eng::RenderTexture* kindTexture(int kind) {
    eng::Array* a = g_makeUpArray;
    if (!a || kind < 0 || kind >= static_cast<int>(a->count())) return nullptr;
    return dynamic_cast<eng::RenderTexture*>(a->objectAtIndex(kind));
}

// Draws `node` into the open render texture as if MAKEUP_RECT's origin were (0, 0).
void visitAtRectOrigin(eng::Node* node) {
    if (!node) return;
    const eng::Vec2 p = node->getPosition();
    const bool shown = node->isVisible();
    node->setPosition(p - kRectOrigin);
    node->setVisible(true);
    node->visit();
    node->setPosition(p);
    node->setVisible(shown);
}

void hop(eng::Node* node) {
    if (!node) return;
    node->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.2f, {0, 25}), eng::MoveBy::create(0.2f, {0, -25})}));
}

int pageOf(eng::Node* node) {
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : -1;
}

} // namespace

// ---------------------------------------------------------------- [layers]

void MakeUp::initMakeUpLayers() {
    if (!m_makeUpModel) return;
    eng::Array* array = carriedlook::makeUpArray();
    if (array->count() == 0)
        for (int i = 0; i < KINDS; ++i) {
            eng::RenderTexture* t = eng::RenderTexture::create(kTexW, kTexH);
            if (!t) break;
            t->clear(0, 0, 0, 0);
            t->getTexture()->setAntiAliasTexParameters();
            array->addObject(t);
        }
    for (int kind = 0; kind < KINDS; ++kind) {
        eng::RenderTexture* t = kindTexture(kind);
        if (!t) continue;
        // Another scene may have shown the texture; it belongs to this model now.
        if (t->getParent()) t->removeFromParent();
        eng::Node* slot = m_makeUpModel->getSubNodeByKey(style(kind).placeholder);
        t->setVisible(true);
        t->setAnchorPoint({0.5f, 0.5f});
        t->setPosition(kRectCentre);
        m_makeUpModel->addChild(t, slot ? slot->getZOrder() : 10);
    }
    m_strokeTexture = eng::RenderTexture::create(kTexW, kTexH);
    if (m_strokeTexture) {
        m_strokeTexture->clear(0, 0, 0, 0);
        m_strokeTexture->setPosition(kRectCentre);
        m_strokeTexture->setVisible(false);
        m_makeUpModel->addChild(m_strokeTexture, 10);
    }
    m_paintCanvas = KXCanvas::create();
    if (m_paintCanvas) {
        m_paintCanvas->setCanvasSize(kTexW, kTexH);
        m_paintCanvas->ignoreAnchorPointForPosition(false);
        m_paintCanvas->setAnchorPoint({0.5f, 0.5f});
        m_paintCanvas->setPosition(kRectCentre);
        m_paintCanvas->setVisible(false);
        m_paintCanvas->setTouchDrawEnabled(false, false, false, false);
        m_paintCanvas->setTouchDrawOutside(true);
        m_paintCanvas->setPen(KXPen::create(mn::kPen));
        if (eng::Sprite* s = m_paintCanvas->getCanvasSprite()) s->setBlendFunc(kMaskBlend);
        m_paintCanvas->clear(0, 0, 0, 0);
        m_makeUpModel->addChild(m_paintCanvas, 98);
    }
    m_drawLayer = KXLayer::create();
    if (m_drawLayer) {
        m_drawLayer->setContentSize(MAKEUP_RECT.size);
        m_drawLayer->setPosition(kRectOrigin);
        m_drawLayer->setMoveAble(true);
        m_drawLayer->setMoveAbleX(false);
        m_drawLayer->setMoveAbleY(false);
        m_drawLayer->noClickMoveEffect();
        m_drawLayer->setNewTouchPriority(-4);
        m_drawLayer->setVisible(false);
        m_drawLayer->setOnTouchAble(this, &MakeUp::onDrawLayerTouchBegan);
        m_drawLayer->setOnMoving(this, &MakeUp::onDrawLayerMoving);
        m_drawLayer->setOnTouchEnded(this, &MakeUp::onDrawLayerTouchEnded);
        m_makeUpModel->addChild(m_drawLayer, 99);
    }
}

KXSprite* MakeUp::getClone(int kind) const {
    return kind >= 0 && kind < KINDS ? m_clones[kind] : nullptr;
}

int MakeUp::cloneCount() const {
    int n = 0;
    for (KXSprite* c : m_clones)
        n += c != nullptr;
    return n;
}

bool MakeUp::isStrokeActive() const {
    return m_paintCanvas && m_strokeDrawing && m_activeLayerTexture;
}

// ---------------------------------------------------------------- [strokes]

void MakeUp::setPaintOffset(const eng::Vec2& offset, float penSize) {
    if (!m_paintCanvas) return;
    m_paintCanvas->setTouchDrawOffset(offset);
    if (KXPen* pen = m_paintCanvas->getPen()) pen->setPenSize(penSize, 0);
}

bool MakeUp::createColourSprite(KXSprite* applier) {
    removeColourSprite();
    const int kind = currentKind();
    if (kind == NO_KIND || !applier || !m_makeUpModel) return false;
    const int tag = applier->getTag();
    std::string file;
    switch (kind) {
    case LINER:
        file = mn::linerPicture(m_linerColour + 1);
        break;
    case SHADOW:
        file = mn::shadowPicture(m_shadowColour + 1);
        break;
    case MASCARA:
        file = mn::lashPicture(tag * 10 + m_lashColour - 40);
        break;
    case BLUSHER:
        file = mn::blusherPicture((tag + m_currentPage * 10 - 38) / 2);
        break;
    case LIPSTICK:
        file = mn::lipPicture((tag + m_currentPage * 16 - 94) / 2);
        break;
    default:
        return false;
    }
    if (!KXUtils::fileExists(file)) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "MakeUp", "missing colour picture",
                 file.c_str());
        return false;
    }
    m_colourSprite = KXSprite::create(file);
    if (!m_colourSprite) return false;
    m_colourSprite->setAutoRegisterTouchDelegate(false, false);
    if (eng::Node* slot = m_makeUpModel->getSubNodeByKey(style(kind).placeholder)) {
        m_colourSprite->setPosition(slot->getPosition());
        m_colourSprite->setScaleX(slot->getScaleX());
        m_colourSprite->setScaleY(slot->getScaleY());
    }
    if (kind == SHADOW) m_colourSprite->setOpacity(192);
    m_colourSprite->setVisible(false);
    m_makeUpModel->addChild(m_colourSprite, 1);
    return true;
}

void MakeUp::removeColourSprite() {
    if (!m_colourSprite) return;
    m_colourSprite->removeFromParent();
    m_colourSprite = nullptr;
}

void MakeUp::startStrokeInto(int kind) {
    m_activeKind = kind;
    m_activeLayerTexture = kindTexture(kind);
    if (!m_strokeTexture || !m_activeLayerTexture) return;
    m_strokeTexture->clear(0, 0, 0, 0);
    m_strokeBox = {};
    m_strokeTexture->setZOrder(m_activeLayerTexture->getZOrder());
    if (m_strokeTexture->getParent())
        m_strokeTexture->getParent()->reorderChild(m_strokeTexture, m_activeLayerTexture->getZOrder());
    m_strokeTexture->setVisible(true);
}

void MakeUp::growStrokeBox(eng::Touch* touch) {
    if (!touch || !m_paintCanvas) return;
    const eng::Vec2 p = m_paintCanvas->touchDrawPoint(touch);
    KXPen* pen = m_paintCanvas->getPen();
    const float r = (pen ? pen->getPenTextureSize() / 2 : 32) + 2;
    const eng::Rect stamp{p.x - r, p.y - r, 2 * r, 2 * r};
    if (m_strokeBox.size.width <= 0) {
        m_strokeBox = stamp;
        return;
    }
    const float x0 = std::min(m_strokeBox.getMinX(), stamp.getMinX());
    const float y0 = std::min(m_strokeBox.getMinY(), stamp.getMinY());
    const float x1 = std::max(m_strokeBox.getMaxX(), stamp.getMaxX());
    const float y1 = std::max(m_strokeBox.getMaxY(), stamp.getMaxY());
    m_strokeBox = {x0, y0, x1 - x0, y1 - y0};
}

void MakeUp::composeStroke() {
    if (!m_strokeTexture || !m_colourSprite || !m_paintCanvas || m_strokeBox.size.width <= 0) return;
    // Only the part the finger has been over changes: everything else of the stroke texture stays clear,
    // so the composition is scissored to the stroke's box (texels, origin bottom-left as the canvas).
    const int x0 = std::max(0, int(std::floor(m_strokeBox.getMinX())));
    const int y0 = std::max(0, int(std::floor(m_strokeBox.getMinY())));
    const int x1 = std::min(kTexW, int(std::ceil(m_strokeBox.getMaxX())));
    const int y1 = std::min(kTexH, int(std::ceil(m_strokeBox.getMaxY())));
    if (x1 <= x0 || y1 <= y0) return;
    eng::Renderer& r = eng::Renderer::current();
    m_strokeTexture->begin();
    r.setScissor(true, {x0, y0, x1 - x0, y1 - y0});
    r.clear({0, 0, 0, 0});
    visitAtRectOrigin(m_colourSprite);
    visitAtRectOrigin(m_paintCanvas);
    r.setScissor(false);
    m_strokeTexture->end();
}

void MakeUp::visit() {
    if (isStrokeActive() && m_colourSprite) composeStroke();
    KXLayer::visit();
}

void MakeUp::commitStroke() {
    if (!m_strokeTexture) return;
    if (m_activeLayerTexture && m_colourSprite) {
        // The last moves since the frame was drawn belong to the stroke too.
        composeStroke();
        pushUndo(m_activeKind);
        const eng::Vec2 p = m_strokeTexture->getPosition();
        m_strokeTexture->setPosition(kTexCentre);
        m_strokeTexture->setVisible(true);
        m_activeLayerTexture->begin();
        m_strokeTexture->visit();
        m_activeLayerTexture->end();
        m_strokeTexture->setPosition(p);
    }
    m_strokeTexture->clear(0, 0, 0, 0);
    m_strokeTexture->setVisible(false);
}

void MakeUp::pushUndo(int kind) {
    eng::RenderTexture* t = kindTexture(kind);
    if (!t) return;
    eng::Image* before = t->newImage(true);
    if (!before) return;
    if (undoSteps().size() >= UNDO_STEPS) undoSteps().pop_front();
    undoSteps().push_back({kind, eng::RefPtr<eng::RenderTexture>(t), eng::RefPtr<eng::Image>(before)});
    updateUndoButton();
}

bool MakeUp::undoLastStroke() {
    pruneUndoSteps();
    if (undoSteps().empty() || isStrokeActive()) {
        updateUndoButton();
        return false;
    }
    UndoStep step = std::move(undoSteps().back());
    undoSteps().pop_back();
    updateUndoButton();
    eng::RenderTexture* t = step.texture.get();
    if (!t || !step.before) return false;
    eng::Texture2D* tex = eng::Texture2D::createWithData(step.before->data(), step.before->width(),
                                                         step.before->height(), true);
    eng::Sprite* picture = tex ? eng::Sprite::createWithTexture(tex) : nullptr;
    if (!picture) return false;
    picture->setBlendFunc(eng::BlendFunc::disabled());
    picture->setPosition(kTexCentre);
    t->beginWithClear(0, 0, 0, 0);
    picture->visit();
    t->end();
    return true;
}

void MakeUp::onUndoClick(eng::Node*, void*) {
    if (undoLastStroke()) KXUtils::playEffect("click");
}

std::size_t MakeUp::undoDepth() {
    pruneUndoSteps();
    return undoSteps().size();
}

void MakeUp::pruneUndoSteps() {
    // Steps of textures that are gone (a new run from the title, a reset) cannot be taken back.
    std::erase_if(undoSteps(), [](const UndoStep& u) { return kindTexture(u.kind) != u.texture.get(); });
}

void MakeUp::updateUndoButton() {
    pruneUndoSteps();
    if (!m_undoButton) return;
    m_undoButton->setOpacity(undoSteps().empty() ? 110 : 255);
}

eng::Vec2 MakeUp::canvasPoint(eng::Touch* touch) const {
    if (!touch || !m_paintCanvas) return {};
    return m_paintCanvas->convertToNodeSpace(touch->getLocation());
}

// ---------------------------------------------------------------- [drag]

void MakeUp::onApplierTouchBegan(eng::Node* node, void* data) {
    auto* kx = dynamic_cast<KXSprite*>(node);
    auto* touch = static_cast<eng::Touch*>(data);
    if (!kx || !touch) return;
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    countChange();
    if (m_drawLayer) m_drawLayer->setVisible(false);
    m_cleaningMode = false;
    m_lifted = false;
    kx->setUserTag(-1);
    const int page = pageOf(node);
    if (page == 1 || page == 2) {
        const int listTag = node->getTag();
        KXLayerJson* doc = getPage(page);
        eng::Node* item = doc ? doc->getSubNodeByKey(mn::pageItem(listTag).c_str()) : nullptr;
        if (item && m_openListTag != item->getTag()) {
            TouchEventInfo still;
            onPageItemClick(item, &still);
        }
    }
    eng::RefPtr<eng::Node> keep(node);
    node->stopActionByTag(kLiftActionTag);
    eng::Action* lift =
        eng::Sequence::create({eng::DelayTime::create(0.2f), eng::CallFunc::create([this, node] {
                                   if (KXBase* b = KXBase::convertToKXBase(node); b && b->isTouching())
                                       liftApplier(node);
                               })});
    lift->setTag(kLiftActionTag);
    node->runAction(lift);
    m_liftOffset = touch->getLocation();
    m_touch = eng::RefPtr<eng::Touch>(touch);
}

void MakeUp::liftApplier(eng::Node* node) {
    auto* applier = dynamic_cast<KXSprite*>(node);
    if (!applier || applier->getUserTag() == 1) return;
    applier->stopActionByTag(kLiftActionTag);
    KXUtils::playEffect("selected");
    m_lastItemTag = node->getTag();
    applier->setUserTag(1);
    m_lifted = true;
    removeColourSprite();
    const int page = pageOf(node);
    const int kind = kindOfPage(page);
    if (kind == NO_KIND || page != m_currentPage) return;
    KXLayerJson* doc = getPage(page);
    if ((page == 1 || page == 2) && doc && doc->getSubKeyByNode(node) &&
        std::string(doc->getSubKeyByNode(node)) != mn::applier(1))
        return;
    m_appliers[kind] = applier;
    const KindStyle& st = style(kind);
    eng::Node* parent = node->getParent();
    const eng::Vec2 at = m_touch ? m_touch->getLocation() : m_liftOffset;
    const eng::Vec2 touchInPage = parent ? parent->convertToNodeSpace(at) : at;
    applier->runAction(eng::RotateTo::create(0.2f, st.rotation));
    eng::Action* glide = eng::MoveTo::create(0.2f, touchInPage + st.applierOffset);
    glide->setTag(kGlideActionTag);
    applier->runAction(glide);
    eng::Vec2 offset = st.drawOffset;
    if (kind == BLUSHER && page == 5) offset = {-30, 40};
    setPaintOffset(offset, st.penSize);
    createColourSprite(applier);
    startStrokeInto(kind);
    if (m_paintCanvas) {
        m_paintCanvas->clear(0, 0, 0, 0);
        m_strokeDrawing = true;
        if (m_touch) {
            m_paintCanvas->doTouchBegan(m_touch.get());
            growStrokeBox(m_touch.get());
        }
    }
    if (kind == LIPSTICK && m_taskMode) PBase::taskProject(this, 2, 1);
    if (doc)
        if (eng::Node* shadow =
                doc->getSubNodeByKey((std::string(doc->getSubKeyByNode(node)) + mn::kShadowSuffix).c_str()))
            shadow->setVisible(false);
    if (parent) parent->reorderChild(node, 100);
    if (m_pageBar) m_pageBar->pauseScroll();
}

void MakeUp::onApplierMoving(eng::Node* node, void* data) {
    auto* applier = dynamic_cast<KXSprite*>(node);
    auto* e = static_cast<TouchEventInfo*>(data);
    if (!applier || !e) return;
    if (applier->getUserTag() != 1) {
        if (applier->isMaybeClick()) return;
        applier->stopActionByTag(kLiftActionTag);
        // Pulled up out of the bar: the page bar gives the touch back and the applier lifts now.
        const eng::Vec2 at = e->touch ? e->touch->getLocation() : eng::Vec2{};
        if (at.y > 160 && e->dyWorld > 40) {
            liftApplier(node);
            if (m_pageBar) m_pageBar->showPage(m_currentPage, false, true);
        }
        return;
    }
    if (m_strokeDrawing && m_paintCanvas && e->touch) {
        m_paintCanvas->doTouchMoved(e->touch);
        growStrokeBox(e->touch);
    }
}

bool MakeUp::onApplierWillMove(eng::Node* node, void* data) {
    auto* applier = dynamic_cast<KXSprite*>(node);
    auto* e = static_cast<TouchEventInfo*>(data);
    if (!applier || !e || !e->touch) return false;
    if (applier->getUserTag() != 1) {
        // Not lifted yet: it stays in the bar, but its move handler still watches the finger.
        e->x = node->getPositionX();
        e->y = node->getPositionY();
        return true;
    }
    // The lifted applier keeps its offset from the finger: it glides there after the lift and then
    // follows the finger (a glide still on its way would leave it behind).
    const int kind = kindOfPage(pageOf(node));
    if (kind == NO_KIND || !node->getParent()) return true;
    node->stopActionByTag(kGlideActionTag);
    const eng::Vec2 at =
        node->getParent()->convertToNodeSpace(e->touch->getLocation()) + style(kind).applierOffset;
    e->x = at.x;
    e->y = at.y;
    return true;
}

void MakeUp::onApplierTouchEnded(eng::Node* node, void* data) {
    auto* applier = dynamic_cast<KXSprite*>(node);
    auto* e = static_cast<TouchEventInfo*>(data);
    if (!applier) return;
    applier->stopAllActions();
    if (m_drawLayer) m_drawLayer->setVisible(true);
    if (applier->getUserTag() == 1) {
        if (m_strokeDrawing && m_paintCanvas) {
            if (e && e->touch) m_paintCanvas->doTouchEnded(e->touch);
            commitStroke();
            m_strokeDrawing = false;
            m_paintCanvas->setTouchDrawOffset({0, 0});
        }
        if (m_pageBar) m_pageBar->resumeScroll();
        KXLayerJson* doc = getPage(pageOf(node));
        const char* key = doc ? doc->getSubKeyByNode(node) : nullptr;
        if (eng::Node* shadow =
                key ? doc->getSubNodeByKey((std::string(key) + mn::kShadowSuffix).c_str()) : nullptr)
            shadow->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::Show::create()}));
        applier->restoreSavedZOrder();
        applier->runAction(eng::Spawn::create(
            {eng::ScaleTo::create(0.3f, applier->getSavedScaleX(), applier->getSavedScaleY()),
             eng::MoveTo::create(0.3f, applier->getSavedPosition()),
             eng::RotateTo::create(0.3f, applier->getSavedRotate())}));
        countChange();
    } else if (applier->isMaybeClick()) {
        KXUtils::playEffect("selected");
        applier->setPosition(applier->getSavedPosition());
        hop(applier);
    } else {
        applier->setPosition(applier->getSavedPosition());
    }
    applier->setUserTag(0);
    m_lifted = false;
    m_touch = nullptr;
}

// ---------------------------------------------------------------- [tap]

void MakeUp::removeAllClones(bool showAppliers) {
    for (KXSprite*& clone : m_clones)
        if (clone) {
            clone->removeFromParent();
            clone = nullptr;
        }
    if (!showAppliers) return;
    for (int kind = 0; kind < KINDS; ++kind) {
        KXSprite* applier = m_appliers[kind];
        if (!applier) continue;
        applier->setVisible(true);
        KXLayerJson* doc = getPage(pageOf(applier));
        const char* key = doc ? doc->getSubKeyByNode(applier) : nullptr;
        if (eng::Node* shadow =
                key ? doc->getSubNodeByKey((std::string(key) + mn::kShadowSuffix).c_str()) : nullptr)
            shadow->setVisible(true);
    }
}

void MakeUp::onApplierClick(eng::Node* node, void*) {
    auto* applier = dynamic_cast<KXSprite*>(node);
    if (!applier) return;
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    removeAllClones(true);
    m_cleaningMode = false;
    m_lastItemTag = node->getTag();
    const int page = pageOf(node);
    if (page == 1 &&
        ((node->getTag() == 1 && m_openListTag == 5) || (node->getTag() == 3 && m_openListTag == 0))) {
        closeSideList();
        if (m_sideBarHolder) m_sideBarHolder->setVisible(false);
        m_openListTag = -2;
    }
    // The hop itself comes from the release (the pending lift was cancelled).
    removeColourSprite();
    if (m_paintCanvas) m_paintCanvas->clear(0, 0, 0, 0);
    if (kindOfPage(page) == NO_KIND) {
        if (m_drawLayer) m_drawLayer->setVisible(false);
        return;
    }
    prepareTapApplier(applier);
}

void MakeUp::prepareTapApplier(KXSprite* applier) {
    const int kind = currentKind();
    if (kind == NO_KIND || !applier) return;
    const int page = m_currentPage;
    KXLayerJson* doc = getPage(page);
    if ((page == 1 || page == 2) && doc)
        if (auto* first = doc->getSubSpriteByKey(mn::applier(1).c_str())) applier = first;
    removeColourSprite();
    if (page != 1 || applier->getTag() == 1) createColourSprite(applier);
    m_appliers[kind] = applier;
    if (m_drawLayer) m_drawLayer->setVisible(true);
}

void MakeUp::onDrawLayerTouchBegan(eng::Node*, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    const int kind = currentKind();
    if (m_cleaningMode || kind == NO_KIND || !touch) return;
    KXSprite* applier = m_appliers[kind];
    if (m_clones[kind] || !applier) return;
    KXSprite* clone = applier->clone(true, true);
    if (!clone) return;
    const KindStyle& st = style(kind);
    clone->setMoveAble(false);
    clone->setClickAble(false);
    clone->setAutoRegisterTouchDelegate(false, true);
    clone->setScale(m_scale);
    clone->setRotation(st.rotation);
    clone->setOpacity(255);
    clone->stopAllActions();
    int z = st.cloneZ;
    if (z == 0 && m_makeUpModel)
        if (eng::Node* slot = m_makeUpModel->getSubNodeByKey(st.placeholder)) z = slot->getZOrder();
    addChild(clone, z);
    m_clones[kind] = clone;
    startStrokeInto(kind);
    eng::Vec2 offset = st.drawOffset;
    if (kind == BLUSHER && m_currentPage == 5) offset = {-30, 40};
    setPaintOffset(offset, st.penSize);
    if (m_paintCanvas) {
        m_paintCanvas->clear(0, 0, 0, 0);
        m_strokeDrawing = true;
        m_paintCanvas->doTouchBegan(touch);
        growStrokeBox(touch);
    }
    clone->setPosition(convertToNodeSpace(touch->getLocation()) + st.applierOffset * m_scale);
    applier->setVisible(false);
    KXLayerJson* doc = getPage(pageOf(applier));
    const char* key = doc ? doc->getSubKeyByNode(applier) : nullptr;
    if (eng::Node* shadow =
            key ? doc->getSubNodeByKey((std::string(key) + mn::kShadowSuffix).c_str()) : nullptr)
        shadow->setVisible(false);
}

void MakeUp::onDrawLayerMoving(eng::Node*, void* data) {
    auto* e = static_cast<TouchEventInfo*>(data);
    if (m_cleaningMode || !e || !e->touch) return;
    static constexpr int order[] = {LINER, SHADOW, MASCARA, BLUSHER, LIPSTICK};
    for (int kind : order)
        if (KXSprite* clone = m_clones[kind]) {
            clone->setPosition(convertToNodeSpace(e->touch->getLocation()) +
                               style(kind).applierOffset * m_scale);
            break;
        }
    if (m_strokeDrawing && m_paintCanvas) {
        m_paintCanvas->doTouchMoved(e->touch);
        growStrokeBox(e->touch);
    }
}

void MakeUp::onDrawLayerTouchEnded(eng::Node*, void* data) {
    auto* e = static_cast<TouchEventInfo*>(data);
    if (m_cleaningMode) return;
    const int kind = currentKind();
    if (kind != NO_KIND)
        if (KXSprite* clone = m_clones[kind]) {
            eng::Vec2 home = clone->getPosition();
            if (KXSprite* applier = m_appliers[kind]; applier && applier->getParent())
                home = convertToNodeSpace(applier->getParent()->convertToWorldSpace(applier->getPosition()));
            clone->runAction(
                eng::Spawn::create({eng::RotateTo::create(0.3f, 0), eng::MoveTo::create(0.3f, home)}));
            runAction(eng::Sequence::create(
                {eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { removeAllClones(true); })}));
        }
    if (m_strokeDrawing && m_paintCanvas) {
        if (e && e->touch) m_paintCanvas->doTouchEnded(e->touch);
        commitStroke();
        m_strokeDrawing = false;
        m_paintCanvas->setTouchDrawOffset({0, 0});
        countChange();
    }
    if (m_drawLayer) m_drawLayer->setVisible(true);
}

// ---------------------------------------------------------------- [colours]

void MakeUp::applyLashColour(int colour) {
    if (m_popupMenu) m_popupMenu->closeMenu(true, false);
    KXUtils::playEffect("selected");
    countChange();
    if (m_drawLayer) m_drawLayer->setVisible(false);
    removeColourSprite();
    m_lashColour = colour;
    KXLayerJson* doc = getPage(3);
    if (!doc) return;
    for (int n = 1; n <= 4; ++n) {
        if (auto* a = doc->getSubSpriteByKey(mn::applier(n).c_str()))
            a->loadSpriteTexture(mn::lashApplierPicture(n, colour), false);
        if (auto* sh = doc->getSubSpriteByKey((mn::applier(n) + mn::kShadowSuffix).c_str()))
            sh->loadSpriteTexture(mn::lashApplierShadowPicture(colour), false);
    }
}

void MakeUp::chooseLinerColour(int tag) {
    KXUtils::playEffect("selected");
    countChange();
    KXLayerJson* doc = getPage(1);
    if (tag != m_linerColour) {
        removeColourSprite();
        m_linerColour = tag;
        if (doc) {
            const auto& children = doc->getChildren();
            if (children.size() > 2)
                if (auto* s = dynamic_cast<KXSprite*>(children[2]))
                    s->loadSpriteTexture(mn::linerApplierShadowPicture(tag + 1), false);
            if (auto* a = doc->getSubSpriteByKey(mn::applier(1).c_str()))
                a->loadSpriteTexture(mn::linerApplierPicture(tag + 1), false);
        }
    }
    if (doc)
        if (auto* a = doc->getSubSpriteByKey(mn::applier(1).c_str())) prepareTapApplier(a);
}

void MakeUp::chooseShadowColour(int tag) {
    KXUtils::playEffect("selected");
    countChange();
    KXLayerJson* doc = getPage(2);
    if (tag != m_shadowColour) {
        removeColourSprite();
        m_shadowColour = tag;
        if (doc) {
            if (auto* sh = doc->getSubSpriteByKey((mn::applier(1) + mn::kShadowSuffix).c_str())) {
                sh->loadSpriteTexture(mn::shadowApplierShadowPicture(tag + 1), false);
                if (sh->getParent()) sh->getParent()->reorderChild(sh, 2);
            }
            if (auto* a = doc->getSubSpriteByKey(mn::applier(1).c_str()))
                a->loadSpriteTexture(mn::shadowApplierPicture(tag + 1), false);
        }
    }
    if (doc)
        if (auto* a = doc->getSubSpriteByKey(mn::applier(1).c_str())) prepareTapApplier(a);
}

// ---------------------------------------------------------------- [cotton]

void MakeUp::onCottonTouchBegan(eng::Node* node, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    if (!node || !touch || !m_paintCanvas) return;
    m_cotton = dynamic_cast<KXSprite*>(node);
    if (node->getParent())
        node->setPosition(node->getParent()->convertToNodeSpace(touch->getLocation()) + eng::Vec2{0, 30});
    setPaintOffset({0, 30}, 4.0f);
    if (eng::Sprite* s = m_paintCanvas->getCanvasSprite()) s->setBlendFunc(kEraseBlend);
    m_paintCanvas->clear(0, 0, 0, 0);
    m_paintCanvas->doTouchBegan(touch);
    m_cleaningMode = true;
    if (m_drawLayer) m_drawLayer->setVisible(true);
    if (m_pageBar) m_pageBar->pauseScroll();
    KXLayerJson* doc = getPage(pageOf(node));
    if (eng::Node* shadow =
            doc ? doc->getSubNodeByKey((std::string(mn::kCleansingCotton) + mn::kShadowSuffix).c_str())
                : nullptr)
        shadow->setVisible(false);
    // The wipe can be taken back like a stroke.
    if (currentKind() != NO_KIND) pushUndo(currentKind());
}

void MakeUp::onCottonMoving(eng::Node* node, void* data) {
    auto* e = static_cast<TouchEventInfo*>(data);
    if (!node || !e || !e->touch || !m_paintCanvas) return;
    m_paintCanvas->doTouchMoved(e->touch);
    if (node->getParent())
        node->setPosition(node->getParent()->convertToNodeSpace(e->touch->getLocation()) + eng::Vec2{0, 30});
    if (eng::RenderTexture* t = kindTexture(currentKind())) {
        t->begin();
        visitAtRectOrigin(m_paintCanvas);
        t->end();
    }
}

void MakeUp::onCottonTouchEnded(eng::Node* node, void* data) {
    auto* e = static_cast<TouchEventInfo*>(data);
    if (!node || !m_paintCanvas) return;
    if (e && e->touch) m_paintCanvas->doTouchEnded(e->touch);
    if (KXBase* kx = KXBase::convertToKXBase(node))
        node->runAction(eng::MoveTo::create(0.3f, kx->getSavedPosition()));
    KXLayerJson* doc = getPage(pageOf(node));
    if (eng::Node* shadow =
            doc ? doc->getSubNodeByKey((std::string(mn::kCleansingCotton) + mn::kShadowSuffix).c_str())
                : nullptr)
        shadow->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::Show::create()}));
    if (eng::Sprite* s = m_paintCanvas->getCanvasSprite()) s->setBlendFunc(kMaskBlend);
    m_paintCanvas->setTouchDrawOffset({0, 0});
    if (m_pageBar) m_pageBar->resumeScroll();
}
