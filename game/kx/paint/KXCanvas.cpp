// Sections: [building] [pen] [touch strokes] [where drawing goes] [continuous lines] [drawing by code]
// [clearing] [undo] [access] [key points]
#include "kx/paint/KXCanvas.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "kx/utils/KXUtils.h"

#include <cmath>

namespace {

// One picture on an undo stack, with the canvas it belongs to and its size: a stack shared by several
// canvases must never give one canvas another's picture.
class Snapshot : public eng::Ref {
public:
    Snapshot(eng::Image* image, unsigned owner) : image(image), owner(owner) {}
    eng::RefPtr<eng::Image> image;
    unsigned owner;
};

unsigned nextCanvasId() {
    static unsigned id = 0;
    return ++id;
}

double directionDegrees(eng::Vec2 from, eng::Vec2 to) {
    return std::atan2(double(to.y - from.y), double(to.x - from.x)) * 180.0 / M_PI;
}

// 0..180 degrees between two directions given in degrees.
double directionDifference(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// The angle at `p` between its two neighbours; 0 when a neighbour coincides with it.
double bendAngle(eng::Vec2 prev, eng::Vec2 p, eng::Vec2 next) {
    const eng::Vec2 a = prev - p, b = next - p;
    return std::fabs(std::atan2(double(a.cross(b)), double(a.dot(b)))) * 180.0 / M_PI;
}

// Draws `source`'s picture into the open render texture, centred on `centre`.
void drawPicture(eng::RenderTexture* source, eng::Vec2 centre) {
    eng::RefPtr<eng::Sprite> sprite(eng::Sprite::createWithTexture(source->getTexture()));
    if (!sprite) return;
    // Render textures are stored upside down; the copy turns it back.
    sprite->setScaleY(-1);
    sprite->setPosition(centre);
    sprite->visit();
}

} // namespace

// [building] ------------------------------------------------------------------------------------------

KXCanvas* KXCanvas::create() {
    auto* canvas = new KXCanvas;
    return eng::finishCreate(canvas, canvas->init());
}

KXCanvas* KXCanvas::create(int width, int height) {
    KXCanvas* canvas = create();
    if (canvas) canvas->setCanvasSize(width, height);
    return canvas;
}

bool KXCanvas::init() {
    if (!eng::Layer::init()) return false;
    KXUtils::randomize();
    m_id = nextCanvasId();
    setContentSize({0, 0});
    m_width = m_height = 0;
    m_touchRect = {};
    return true;
}

KXCanvas::~KXCanvas() {
    // Own snapshots left on a shared stack would only take room from the other canvases.
    if (m_undoStack && m_undoShared) removeOwnSnapshots();
}

eng::RenderTexture* KXCanvas::newTexture(int z) {
    eng::RenderTexture* rt = eng::RenderTexture::create(m_width, m_height);
    if (!rt) return nullptr;
    rt->getTexture()->setAntiAliasTexParameters();
    rt->setAnchorPoint({0.5f, 0.5f});
    rt->setPosition({m_width / 2.0f, m_height / 2.0f});
    addChild(rt, z);
    return rt;
}

void KXCanvas::setCanvasSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    if (width <= 0 || height <= 0) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "setCanvasSize", "size refused, width", width);
        return;
    }
    m_width = width;
    m_height = height;
    m_touchRect = {0, 0, float(width), float(height)};
    m_customTouchRect = false;
    setContentSize({float(width), float(height)});

    eng::RefPtr<eng::RenderTexture> old = m_render;
    m_render.reset(newTexture(0));
    if (old) {
        if (m_render) {
            m_render->begin();
            drawPicture(old.get(), {width / 2.0f, height / 2.0f});
            m_render->end();
            m_render->getSprite()->setBlendFunc(old->getSprite()->getBlendFunc());
            m_render->getSprite()->setOpacity(old->getSprite()->getOpacity());
        }
        removeChild(old.get(), true);
    }
    if (m_temporary) {
        removeChild(m_temporary.get(), true);
        m_temporary.reset();
        ensureTemporary();
        m_temporary->setVisible(false);
    }
    for (auto& pen : m_penRender) {
        if (pen) removeChild(pen.get(), true);
        pen.reset();
    }
}

// [pen] -----------------------------------------------------------------------------------------------

void KXCanvas::setPen(KXPen* pen) {
    if (pen == m_pen) return;
    // The canvas may hold the only reference to the old pen, and the new one may be its child.
    eng::RefPtr<KXPen> keep(pen);
    if (m_pen) removeChild(m_pen, true);
    m_pen = nullptr;
    if (!pen) return;
    if (auto* owner = dynamic_cast<KXCanvas*>(pen->getParent()); owner && owner->m_pen == pen) {
        owner->m_pen = nullptr; // taken from another canvas, which must not keep pointing at it
    }
    if (pen->getParent()) pen->removeFromParentAndCleanup(false);
    addChild(pen, 100);
    m_pen = pen;
}

// [touch strokes] -------------------------------------------------------------------------------------

void KXCanvas::setTouchDrawEnabled(bool enabled, bool keepApart, bool smooth, bool stampOnly) {
    m_touchDrawEnabled = enabled;
    m_keepApart = keepApart;
    m_smooth = smooth;
    m_stampOnly = stampOnly;
}

void KXCanvas::setTouchDrawPriority(int priority) {
    m_touchPriority = priority;
    if (m_touchRegistered)
        eng::Director::instance().touchDispatcher()->setPriority(
            static_cast<eng::TargetedTouchDelegate*>(this), priority);
}

void KXCanvas::setCustomizeTouchRect(const eng::Rect& rect) {
    m_touchRect = rect;
    m_customTouchRect = true;
}

void KXCanvas::registerTouch() {
    if (m_touchRegistered) return;
    if (auto* dispatcher = eng::Director::instance().touchDispatcher()) {
        dispatcher->addTargetedDelegate(static_cast<eng::TargetedTouchDelegate*>(this), m_touchPriority,
                                        m_swallowTouches);
        m_touchRegistered = true;
    }
}

void KXCanvas::unregisterTouch() {
    if (!m_touchRegistered) return;
    if (auto* dispatcher = eng::Director::instance().touchDispatcher())
        dispatcher->removeDelegate(static_cast<eng::TargetedTouchDelegate*>(this));
    m_touchRegistered = false;
}

void KXCanvas::onEnter() {
    eng::Layer::onEnter();
    registerTouch();
}

void KXCanvas::onExit() {
    unregisterTouch();
    eng::Layer::onExit();
}

eng::Vec2 KXCanvas::touchDrawPoint(eng::Touch* touch) const {
    eng::Vec2 p = convertTouchToNodeSpace(touch) + m_touchDrawOffset;
    if (m_flipY) p.y = float(m_height) - p.y;
    return p;
}

bool KXCanvas::touchBegan(eng::Touch* touch) {
    if (!m_touchDrawEnabled || !touch) return false;
    if (!m_drawOutside && !m_touchRect.containsPoint(touchDrawPoint(touch))) return false;
    doTouchBegan(touch);
    return true;
}

void KXCanvas::touchMoved(eng::Touch* touch) {
    if (m_touchDrawEnabled) doTouchMoved(touch);
}

void KXCanvas::touchEnded(eng::Touch* touch) {
    if (m_touchDrawEnabled) doTouchEnded(touch);
}

void KXCanvas::touchCancelled(eng::Touch* touch) {
    // A cancelled touch still ends its stroke: what was painted stays.
    if (m_touchDrawEnabled) doTouchEnded(touch);
}

void KXCanvas::doTouchBegan(eng::Touch* touch) {
    if (!m_pen || !touch) return;
    eng::RefPtr<KXCanvas> keep(this);
    m_touchDrawing = true;
    fireTouch(m_onDrawBegan, touch);
    if (isEnableUndo()) pushUndo();
    const eng::Vec2 p = touchDrawPoint(touch);
    m_lastPoint = p;
    if (m_smooth) {
        m_touchPoints.clear();
        m_keyPoints.clear();
        m_touchPoints.push_back(p);
        if (m_pen) m_pen->backupPenColor();
    }
    if (!m_pen) return;
    beginContinuousLine(true);
    beginDraw();
    drawPoint(p);
    endDraw();
    fireTouch(m_onDrawBeganAfter, touch);
}

void KXCanvas::doTouchMoved(eng::Touch* touch) {
    if (!m_pen || m_stampOnly || !touch) return;
    eng::RefPtr<KXCanvas> keep(this);
    const eng::Vec2 p = touchDrawPoint(touch);
    if (m_smooth) {
        if (p.distance(m_lastPoint) < SMOOTH_MIN_MOVE) return;
        m_touchPoints.push_back(p);
    }
    beginDraw();
    drawLine(m_lastPoint, p);
    endDraw();
    m_lastPoint = p;
    fireTouch(m_onDrawing, touch);
}

void KXCanvas::doTouchEnded(eng::Touch* touch) {
    if (!m_pen) return;
    eng::RefPtr<KXCanvas> keep(this);
    endContinuousLine(true);
    fireTouch(m_onDrawEnd, touch);
    m_touchDrawing = false;
}

void KXCanvas::fireTouch(const TouchSlot& slot, eng::Touch* touch) {
    if (slot && m_callbackTarget) slot(m_callbackTarget, this, touch);
}

void KXCanvas::fireUndo(int kind) {
    if (m_onUndoChanged && m_callbackTarget) m_onUndoChanged(m_callbackTarget, this, kind);
}

// [where drawing goes] --------------------------------------------------------------------------------

bool KXCanvas::drawsIntoPenTextures() const {
    return m_pen && m_pen->isDoublePen() && m_pen->isDrawContinuousLine() && m_penRender[0] &&
           m_penRender[1] && m_temporary;
}

void KXCanvas::beginDraw() {
    if (!m_render) {
        m_opened.push_back(nullptr);
        return;
    }
    if (drawsIntoPenTextures()) {
        // Each layer of the pen opens its own texture; endDraw composites them.
        m_penRender[0]->setVisible(true);
        m_penRender[1]->setVisible(true);
        m_opened.push_back(m_penRender[0].get());
        return;
    }
    eng::RenderTexture* target =
        ((m_keepApart || m_smooth) && m_pen && m_pen->isDrawContinuousLine() && m_temporary)
            ? m_temporary.get()
            : m_render.get();
    target->begin();
    m_opened.push_back(target);
}

void KXCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    if (!m_render) {
        m_opened.push_back(nullptr);
        return;
    }
    m_render->beginWithClear(r, g, b, a);
    m_opened.push_back(m_render.get());
}

void KXCanvas::endDraw() {
    if (m_opened.empty()) return;
    eng::RenderTexture* opened = m_opened.back();
    m_opened.pop_back();
    if (!opened) return;
    if (opened == m_penRender[0].get()) {
        if (m_temporary) {
            m_temporary->beginWithClear(0, 0, 0, 0);
            m_penRender[0]->visit();
            m_penRender[1]->visit();
            m_temporary->end();
        }
        m_penRender[0]->setVisible(false);
        m_penRender[1]->setVisible(false);
        return;
    }
    if (opened->isActive()) opened->end();
}

void KXCanvas::ensureTemporary() {
    if (!m_temporary && m_width > 0) m_temporary.reset(newTexture(10));
}

void KXCanvas::ensurePenTextures() {
    for (int i = 0; i < 2; ++i) {
        if (!m_penRender[i] && m_width > 0) {
            m_penRender[i].reset(newTexture(98 + i));
            if (m_penRender[i]) m_penRender[i]->setVisible(false);
        }
    }
}

// [continuous lines] ----------------------------------------------------------------------------------

void KXCanvas::beginContinuousLine(bool first) {
    if (!m_render) return;
    const bool doublePen = m_pen && m_pen->isDoublePen();
    if (doublePen) {
        ensurePenTextures();
        if (m_penRender[0] && m_penRender[1]) {
            m_penRender[0]->clear(0, 0, 0, 0);
            m_penRender[1]->clear(0, 0, 0, 0);
            static_cast<KXPenDouble*>(m_pen)->setPenRender(m_penRender[0].get(), m_penRender[1].get());
        }
    }
    if (doublePen || !first || m_keepApart || m_smooth) {
        ensureTemporary();
        if (m_temporary) {
            m_temporary->clear(0, 0, 0, 0);
            m_temporary->setVisible(true);
        }
    }
    if (m_pen) m_pen->beginDrawContinuousLine();
}

void KXCanvas::commitTemporary() {
    m_render->begin();
    m_temporary->visit();
    m_render->end();
}

void KXCanvas::endContinuousLine(bool commit) {
    if (!m_render) return;
    const bool doublePen = m_pen && m_pen->isDoublePen();
    if (m_temporary && m_temporary->isVisible()) {
        if (commit) {
            if (m_smooth && !m_keepApart && m_pen) {
                // Redraw the stroke as a curve through its corners, from the colour it started with.
                m_pen->restorePenColor();
                computeBezierCurveKeyPoint(m_touchPoints, m_keyPoints);
                beginDraw();
                m_pen->endDrawContinuousLine();
                endDraw();
                m_pen->beginDrawContinuousLine();
                if (doublePen && m_penRender[0] && m_penRender[1]) {
                    m_penRender[0]->clear(0, 0, 0, 0);
                    m_penRender[1]->clear(0, 0, 0, 0);
                }
                m_temporary->clear(0, 0, 0, 0);
                beginDraw();
                drawSmoothLine(m_keyPoints, 0);
                endDraw();
            }
            if (!m_keepApart) commitTemporary();
        } else {
            commitTemporary();
        }
        m_temporary->setVisible(false);
    }
    if (m_pen) {
        if (m_pen->isPenAutoRotate()) {
            // Its closing stamp belongs in the picture.
            beginDraw();
            m_pen->endDrawContinuousLine();
            endDraw();
        } else {
            m_pen->endDrawContinuousLine();
        }
    }
    if (doublePen) static_cast<KXPenDouble*>(m_pen)->setPenRender(nullptr, nullptr);
}

// [drawing by code] -----------------------------------------------------------------------------------

void KXCanvas::drawPoint(const eng::Vec2& p) {
    if (m_pen) m_pen->drawLine(p, p);
}

void KXCanvas::drawLine(const eng::Vec2& p1, const eng::Vec2& p2) {
    if (m_pen) m_pen->drawLine(p1, p2);
}

void KXCanvas::drawBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                          const eng::Vec2& p3) {
    if (m_pen) m_pen->drawBezier(p0, p1, p2, p3);
}

void KXCanvas::drawSmoothLine(const std::vector<eng::Vec2>& points, float smoothness) {
    if (m_pen) m_pen->drawSmoothLine(points, smoothness);
}

void KXCanvas::drawSprite(eng::Sprite* sprite, const eng::Vec2& position) {
    if (!sprite || !m_render) return;
    eng::RefPtr<eng::Sprite> keep(sprite);
    sprite->setPosition(position);
    const bool added = !sprite->getParent();
    if (added) addChild(sprite);
    m_render->begin();
    sprite->visit();
    m_render->end();
    if (added) removeChild(sprite, true);
}

void KXCanvas::beginBatch() {
    if (m_pen) m_pen->beginBatchMode();
}

void KXCanvas::endBatch() {
    if (!m_pen) return;
    beginDraw();
    m_pen->endBatchMode();
    endDraw();
}

void KXCanvas::beginRenderVisit() {
    if (m_render) m_render->begin();
}

void KXCanvas::endRenderVisit(bool) {
    if (m_render && m_render->isActive()) m_render->end();
}

// [clearing] ------------------------------------------------------------------------------------------

void KXCanvas::clear(float r, float g, float b, float a) {
    if (m_render) m_render->clear(r, g, b, a);
}

void KXCanvas::clearWithRandomColor() {
    if (!m_randomColors.empty()) {
        const eng::Color3B& c = m_randomColors[std::size_t(KXUtils::randomInt(int(m_randomColors.size())))];
        clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
        return;
    }
    constexpr double scale = 1.0 / 2147483648.0;
    const float r = float(KXUtils::random48() * scale), g = float(KXUtils::random48() * scale);
    const float b = float(KXUtils::random48() * scale);
    clear(r, g, b, 1);
}

void KXCanvas::setRandomCanvasColorArray(const eng::Color3B* colours, int count) {
    m_randomColors.clear();
    if (colours && count > 0) m_randomColors.assign(colours, colours + count);
}

void KXCanvas::releaseRandomCanvasColorArray() {
    m_randomColors.clear();
}

// [undo] ----------------------------------------------------------------------------------------------

void KXCanvas::enableUndo(bool enable, unsigned limit, eng::Array* shared) {
    if (!enable || limit == 0) {
        // A limit of 0 could keep nothing: it means no undo.
        if (m_undoStack) removeOwnSnapshots();
        m_undoStack.reset();
        m_undoShared = false;
        m_undoLimit = 0;
        return;
    }
    if (shared) {
        if (m_undoStack && m_undoStack.get() != shared) removeOwnSnapshots();
        m_undoStack.reset(shared);
        m_undoShared = true;
    } else if (m_undoStack && !m_undoShared) {
        m_undoStack->removeAllObjects();
    } else {
        if (m_undoStack) removeOwnSnapshots();
        m_undoStack.reset(eng::Array::createWithCapacity(limit));
        m_undoShared = false;
    }
    m_undoLimit = limit;
}

std::size_t KXCanvas::newestOwnSnapshot() const {
    if (!m_undoStack) return eng::Array::NOT_FOUND;
    for (std::size_t i = m_undoStack->count(); i-- > 0;) {
        auto* s = m_undoStack->at<Snapshot>(i);
        if (s && s->owner == m_id && s->image && s->image->width() == m_width &&
            s->image->height() == m_height) {
            return i;
        }
    }
    return eng::Array::NOT_FOUND;
}

bool KXCanvas::isUndoAble() const {
    return newestOwnSnapshot() != eng::Array::NOT_FOUND;
}

unsigned KXCanvas::getUndoCount() const {
    if (!m_undoStack) return 0;
    unsigned n = 0;
    for (eng::Ref* r : *m_undoStack) {
        if (auto* s = dynamic_cast<Snapshot*>(r); s && s->owner == m_id) ++n;
    }
    return n;
}

void KXCanvas::pushUndo() {
    if (!m_undoStack || !m_render) return;
    bool dropped = false;
    if (m_undoStack->count() >= m_undoLimit && !m_undoStack->empty()) {
        m_undoStack->removeObjectAtIndex(0);
        dropped = true;
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "pushUndo",
                 "pop first:", int(m_undoStack->count()));
    }
    eng::Image* image = m_render->newImage(false);
    if (!image) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "pushUndo", "get render image failed.");
        return;
    }
    eng::RefPtr<Snapshot> snapshot = eng::RefPtr<Snapshot>::adopt(new Snapshot(image, m_id));
    m_undoStack->addObject(snapshot.get());
    fireUndo(dropped ? UNDO_PUSHED_OLDEST_DROPPED : UNDO_PUSHED);
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "pushUndo",
             "push undo:", int(m_undoStack->count()));
}

bool KXCanvas::undo() {
    const std::size_t index = newestOwnSnapshot();
    if (index == eng::Array::NOT_FOUND) return false;
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s %d", "undo", "undo:", int(m_undoStack->count()));
    eng::RefPtr<Snapshot> snapshot(m_undoStack->at<Snapshot>(index));
    // Draws still queued for the texture must land before its pixels are replaced.
    eng::Renderer::current().flush();
    m_render->getTexture()->updateData(0, 0, m_width, m_height, snapshot->image->data());
    m_render->getTexture()->setAntiAliasTexParameters();
    m_undoStack->removeObjectAtIndex(index);
    fireUndo(UNDO_UNDONE);
    return true;
}

void KXCanvas::removeOwnSnapshots() {
    if (!m_undoStack) return;
    for (std::size_t i = m_undoStack->count(); i-- > 0;) {
        auto* s = m_undoStack->at<Snapshot>(i);
        if (s && s->owner == m_id) m_undoStack->removeObjectAtIndex(i);
    }
}

void KXCanvas::clearUndo(bool notify) {
    if (!m_undoStack) return;
    if (m_undoShared) {
        removeOwnSnapshots();
    } else {
        m_undoStack->removeAllObjects();
    }
    if (notify) fireUndo(UNDO_CLEARED);
}

void KXCanvas::releaseUndoTextures() {
    clearUndo(false);
}

// [access] --------------------------------------------------------------------------------------------

eng::Sprite* KXCanvas::getCanvasSprite() const {
    return m_render ? m_render->getSprite() : nullptr;
}

eng::Image* KXCanvas::getCanvasImageNew() {
    if (!m_render) return nullptr;
    eng::Image* image = m_render->newImage(true);
    if (image) image->retain();
    return image;
}

void KXCanvas::cloneTo(KXCanvas* other) {
    if (!other || other == this) return;
    if (m_render && other->m_render) {
        other->m_render->beginWithClear(0, 0, 0, 0);
        drawPicture(m_render.get(), {other->m_width / 2.0f, other->m_height / 2.0f});
        other->m_render->end();
    }
    other->setPen(m_pen ? m_pen->clone() : nullptr);
}

// [key points] ----------------------------------------------------------------------------------------

void KXCanvas::computeBezierCurveKeyPoint(const std::vector<eng::Vec2>& points,
                                          std::vector<eng::Vec2>& keys) {
    keys.clear();
    const std::size_t n = points.size();
    if (n < 3) {
        keys = points;
        return;
    }
    keys.push_back(points[0]);
    eng::Vec2 anchor = points[0];
    double length = 0, reference = 0;
    bool haveReference = false;
    std::size_t searchStart = 1;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        length += points[i].distance(points[i - 1]);
        const double direction = directionDegrees(anchor, points[i]);
        if (!haveReference) {
            reference = direction;
            haveReference = true;
            searchStart = i;
            continue;
        }
        if (directionDifference(direction, reference) > 5 && length > 10) {
            std::size_t sharpest = searchStart;
            double smallest = 1e9;
            for (std::size_t j = searchStart; j <= i; ++j) {
                const double a = bendAngle(points[j - 1], points[j], points[j + 1]);
                if (a < smallest) {
                    smallest = a;
                    sharpest = j;
                }
            }
            keys.push_back(points[sharpest]);
            length = 0;
            haveReference = false;
            anchor = points[i];
        }
    }
    keys.push_back(points[n - 1]);
}
