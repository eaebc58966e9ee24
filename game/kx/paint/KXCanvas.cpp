#include "kx/paint/KXCanvas.h"

#include "engine/image/Image.h"
#include "engine/sprites/Sprite.h"

KXCanvas* KXCanvas::create() {
    auto* canvas = new KXCanvas;
    return eng::finishCreate(canvas, canvas->init());
}

bool KXCanvas::init() {
    return eng::Layer::init();
}

KXCanvas::~KXCanvas() = default;

void KXCanvas::setCanvasSize(int, int) {}
void KXCanvas::setPen(KXPen*) {}
void KXCanvas::setTouchDrawEnabled(bool, bool, bool, bool) {}
void KXCanvas::setTouchDrawPriority(int) {}
void KXCanvas::setCustomizeTouchRect(const eng::Rect&) {}
void KXCanvas::doTouchBegan(eng::Touch*) {}
void KXCanvas::doTouchMoved(eng::Touch*) {}
void KXCanvas::doTouchEnded(eng::Touch*) {}
eng::Vec2 KXCanvas::touchDrawPoint(eng::Touch*) const {
    return {};
}
void KXCanvas::beginDraw() {}
void KXCanvas::beginDrawWithClear(float, float, float, float) {}
void KXCanvas::endDraw() {}
void KXCanvas::drawPoint(const eng::Vec2&) {}
void KXCanvas::drawLine(const eng::Vec2&, const eng::Vec2&) {}
void KXCanvas::drawBezier(const eng::Vec2&, const eng::Vec2&, const eng::Vec2&, const eng::Vec2&) {}
void KXCanvas::drawSmoothLine(const std::vector<eng::Vec2>&, float) {}
void KXCanvas::drawSprite(eng::Sprite*, const eng::Vec2&) {}
void KXCanvas::beginContinuousLine(bool) {}
void KXCanvas::endContinuousLine(bool) {}
void KXCanvas::beginBatch() {}
void KXCanvas::endBatch() {}
void KXCanvas::beginRenderVisit() {}
void KXCanvas::endRenderVisit(bool) {}
void KXCanvas::clear(float, float, float, float) {}
void KXCanvas::clearWithRandomColor() {}
void KXCanvas::setRandomCanvasColorArray(const eng::Color3B*, int) {}
void KXCanvas::releaseRandomCanvasColorArray() {}
void KXCanvas::enableUndo(bool, unsigned, eng::Array*) {}
bool KXCanvas::isUndoAble() const {
    return false;
}
unsigned KXCanvas::getUndoCount() const {
    return 0;
}
void KXCanvas::pushUndo() {}
bool KXCanvas::undo() {
    return false;
}
void KXCanvas::clearUndo(bool) {}
void KXCanvas::releaseUndoTextures() {}
eng::Sprite* KXCanvas::getCanvasSprite() const {
    return m_render ? m_render->getSprite() : nullptr;
}
eng::Image* KXCanvas::getCanvasImageNew() {
    return nullptr;
}
void KXCanvas::cloneTo(KXCanvas*) {}
void KXCanvas::computeBezierCurveKeyPoint(const std::vector<eng::Vec2>& points,
                                          std::vector<eng::Vec2>& keys) {
    keys = points;
}
void KXCanvas::onEnter() {
    eng::Layer::onEnter();
}
void KXCanvas::onExit() {
    eng::Layer::onExit();
}
bool KXCanvas::touchBegan(eng::Touch*) {
    return false;
}
void KXCanvas::touchMoved(eng::Touch*) {}
void KXCanvas::touchEnded(eng::Touch*) {}
void KXCanvas::touchCancelled(eng::Touch*) {}
void KXCanvas::fireTouch(const TouchSlot&, eng::Touch*) {}
void KXCanvas::fireUndo(int) {}
