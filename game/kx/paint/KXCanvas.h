// KXCanvas: a paintable surface, an engine layer that owns a render texture the size of the canvas.
//
// The canvas takes touches and stamps its pen (KXPen or KXPenDouble) along the finger's path into the
// texture, or draws by code. It keeps a bounded stack of snapshots for undo (its own, or one several
// canvases share), can keep a stroke apart from the picture, smooth a stroke after the finger lifts,
// stamp once per touch, and draw with a two-layer pen. It reports the start, progress and end of each
// stroke and every change of the undo stack to one callback target. Depends on engine/render,
// engine/input and the pens. Main thread only.
//
// Points are in canvas space: (0, 0) is the bottom-left corner of the picture, 1 point = 1 texel.
// Callbacks are member functions of one target object (not retained): `canvas->setOnTouchDrawEnd(this,
// &MyScene::onPaintEnd)`; a null target keeps the earlier one.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "kx/paint/KXPen.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace eng {
class Image;
class Sprite;
class Touch;
} // namespace eng

class KXCanvas : public eng::Layer {
public:
    template <class T>
    using TouchSelector = void (T::*)(eng::Node*, eng::Touch*);
    template <class T>
    using UndoSelector = void (T::*)(eng::Node*, int);

    // Kinds reported to the undo-changed callback.
    static constexpr int UNDO_CLEARED = 0;
    static constexpr int UNDO_PUSHED = 1;
    static constexpr int UNDO_UNDONE = 2;
    static constexpr int UNDO_PUSHED_OLDEST_DROPPED = 3;
    // Smooth mode skips finger moves shorter than this (points).
    static constexpr float SMOOTH_MIN_MOVE = 5;

    // Autoreleased; no picture until setCanvasSize. Seeds the random generator.
    static KXCanvas* create();
    // create() then setCanvasSize(width, height).
    static KXCanvas* create(int width, int height);
    bool init() override;
    ~KXCanvas() override;

    // ---- Size ---------------------------------------------------------------------------------------------
    // Keeps the picture (centred) and resets the touch rectangle to the whole canvas.
    void setCanvasSize(int width, int height);
    eng::Size getCanvasSize() const { return {float(m_width), float(m_height)}; }

    // ---- Pen (a child at z-order 100; the canvas holds no other reference) ------------------------------
    void setPen(KXPen* pen);
    KXPen* getPen() const { return m_pen; }

    // ---- Drawing by touch ---------------------------------------------------------------------------------
    // keepApart: the stroke is drawn into the temporary texture and not added to the picture;
    // smooth: the stroke is redrawn as a smooth curve when the finger lifts; stampOnly: moves draw nothing.
    void setTouchDrawEnabled(bool enabled, bool keepApart = false, bool smooth = false,
                             bool stampOnly = false);
    bool isTouchDrawEnabled() const { return m_touchDrawEnabled; }
    // A stroke is in progress.
    bool isTouchDrawing() const { return m_touchDrawing; }
    // Registers again at the new priority when registered.
    void setTouchDrawPriority(int priority);
    int getTouchDrawPriority() const { return m_touchPriority; }
    // A claimed touch is hidden from later handlers (default true); takes effect when the canvas next
    // enters the stage.
    void setTouchDrawSwallows(bool swallows) { m_swallowTouches = swallows; }
    // Touches outside it are not claimed (canvas space; the whole canvas by default).
    void setCustomizeTouchRect(const eng::Rect& rect);
    const eng::Rect& getTouchRect() const { return m_touchRect; }
    // Added to every touch point.
    void setTouchDrawOffset(const eng::Vec2& offset) { m_touchDrawOffset = offset; }
    const eng::Vec2& getTouchDrawOffset() const { return m_touchDrawOffset; }
    // Claim touches outside the touch rectangle too.
    void setTouchDrawOutside(bool outside) { m_drawOutside = outside; }
    bool isTouchDrawOutside() const { return m_drawOutside; }
    // Touch y becomes height - y.
    void setTouchDrawFlipY(bool flip) { m_flipY = flip; }
    bool isTouchDrawFlipY() const { return m_flipY; }
    // The steps of a stroke for touches a scene handles itself (no enabled or touch-rectangle test).
    void doTouchBegan(eng::Touch* touch);
    void doTouchMoved(eng::Touch* touch);
    void doTouchEnded(eng::Touch* touch);
    // The canvas-space point of a touch (offset and flip applied).
    eng::Vec2 touchDrawPoint(eng::Touch* touch) const;

    // ---- Callbacks
    // ------------------------------------------------------------------------------------------ A stroke
    // begins (before anything is drawn or pushed).
    template <class T>
    void setOnTouchDrawBegan(std::type_identity_t<T>* target, TouchSelector<T> sel) {
        m_onDrawBegan = bindTouch(sel);
        setTarget(target);
    }
    // A stroke began and its first stamp is drawn.
    template <class T>
    void setOnTouchDrawBeganAfter(std::type_identity_t<T>* target, TouchSelector<T> sel) {
        m_onDrawBeganAfter = bindTouch(sel);
        setTarget(target);
    }
    // A stroke ended.
    template <class T>
    void setOnTouchDrawEnd(std::type_identity_t<T>* target, TouchSelector<T> sel) {
        m_onDrawEnd = bindTouch(sel);
        setTarget(target);
    }
    // After every drawn move.
    template <class T>
    void setOnTouchDrawing(std::type_identity_t<T>* target, TouchSelector<T> sel) {
        m_onDrawing = bindTouch(sel);
        setTarget(target);
    }
    // The undo stack changed; the int is one of the UNDO_ kinds.
    template <class T>
    void setOnUndoChanged(std::type_identity_t<T>* target, UndoSelector<T> sel) {
        m_onUndoChanged = bindUndo(sel);
        setTarget(target);
    }
    eng::Ref* getCallbackTarget() const { return m_callbackTarget; }
    void clearCallbackTarget() { m_callbackTarget = nullptr; }

    // ---- Drawing by code
    // ------------------------------------------------------------------------------------ Open the texture
    // the next draws go to (the main one, or the temporary one during a kept-apart or smooth stroke, or the
    // two pen textures of a two-layer pen); every begin needs its end.
    void beginDraw();
    // Clears the main texture to (r, g, b, a) (0..1) and opens it.
    void beginDrawWithClear(float r, float g, float b, float a);
    void endDraw();
    void drawPoint(const eng::Vec2& p);
    void drawLine(const eng::Vec2& p1, const eng::Vec2& p2);
    void drawBezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3);
    void drawSmoothLine(const std::vector<eng::Vec2>& points, float smoothness);
    // Places the sprite at `position` (canvas space) and draws it into the picture. A sprite without a
    // parent is added for the draw and removed again.
    void drawSprite(eng::Sprite* sprite, const eng::Vec2& position);
    // Starts a stroke (`first`: the first line of it); the pen carries the stamp spacing through it.
    void beginContinuousLine(bool first);
    // Ends the stroke; `commit` smooths it in smooth mode; the stroke is added to the picture unless kept
    // apart.
    void endContinuousLine(bool commit);
    void beginBatch();
    void endBatch();
    // Open and close the main texture so that a scene can draw any node into the picture in between.
    void beginRenderVisit();
    void endRenderVisit(bool unused = false);

    // ---- Clearing
    // ---------------------------------------------------------------------------------------------
    // Components 0 to 1 (premultiplied).
    void clear(float r, float g, float b, float a);
    // A random entry of the colour array at full opacity, or a random colour without one.
    void clearWithRandomColor();
    // Copies `count` colours; null or a count below 1 means no array.
    void setRandomCanvasColorArray(const eng::Color3B* colours, int count);
    void releaseRandomCanvasColorArray();

    // ---- Undo
    // --------------------------------------------------------------------------------------------------- On:
    // snapshots are pushed at every stroke's start, at most `limit` kept (0 turns undo off). `shared`
    // (retained) is a stack several canvases use together; each undoes only its own snapshots.
    void enableUndo(bool enable, unsigned limit, eng::Array* shared = nullptr);
    bool isEnableUndo() const { return m_undoStack != nullptr; }
    // This canvas has a snapshot to go back to.
    bool isUndoAble() const;
    unsigned getUndoLimit() const { return m_undoLimit; }
    eng::Array* getUndoStack() const { return m_undoStack.get(); }
    // Snapshots of this canvas on the stack.
    unsigned getUndoCount() const;
    void pushUndo();
    // Puts this canvas's newest snapshot back; false when there is none.
    bool undo();
    // Drops this canvas's snapshots; reports UNDO_CLEARED when `notify`.
    void clearUndo(bool notify);
    // Drops this canvas's snapshots without a report.
    void releaseUndoTextures();

    // ---- Access
    // -----------------------------------------------------------------------------------------------
    eng::RenderTexture* getRender() const { return m_render.get(); }
    eng::Sprite* getCanvasSprite() const;
    // A new image of the picture, upright (row 0 = top) with premultiplied colours; the caller owns it
    // (not autoreleased: release it). Null without GL or before setCanvasSize.
    eng::Image* getCanvasImageNew();
    // The recorded touch points of the last smooth stroke, and their key points.
    const std::vector<eng::Vec2>& getTouchDrawPoints() const { return m_touchPoints; }
    const std::vector<eng::Vec2>& getTouchDrawSmoothPoints() const { return m_keyPoints; }
    // Puts this picture into `other` (replacing its picture) and gives it a copy of this pen.
    void cloneTo(KXCanvas* other);
    // The corners of a stroke: the first and last points and the sharpest bends between.
    static void computeBezierCurveKeyPoint(const std::vector<eng::Vec2>& points,
                                           std::vector<eng::Vec2>& keys);

    // ---- Engine hooks
    // -------------------------------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

protected:
    KXCanvas() = default;

private:
    using TouchSlot = std::function<void(eng::Ref*, eng::Node*, eng::Touch*)>;
    using UndoSlot = std::function<void(eng::Ref*, eng::Node*, int)>;
    template <class T>
    static TouchSlot bindTouch(TouchSelector<T> sel) {
        if (!sel) return {};
        return [sel](eng::Ref* t, eng::Node* n, eng::Touch* touch) {
            if (auto* obj = dynamic_cast<T*>(t)) (obj->*sel)(n, touch);
        };
    }
    template <class T>
    static UndoSlot bindUndo(UndoSelector<T> sel) {
        if (!sel) return {};
        return [sel](eng::Ref* t, eng::Node* n, int kind) {
            if (auto* obj = dynamic_cast<T*>(t)) (obj->*sel)(n, kind);
        };
    }
    void setTarget(eng::Ref* target) {
        if (target) m_callbackTarget = target;
    }
    void fireTouch(const TouchSlot& slot, eng::Touch* touch);
    void fireUndo(int kind);
    eng::RenderTexture* newTexture(int z);
    void ensureTemporary();
    void ensurePenTextures();
    bool drawsIntoPenTextures() const;
    void commitTemporary();
    std::size_t newestOwnSnapshot() const;
    void removeOwnSnapshots();
    void registerTouch();
    void unregisterTouch();

    eng::Vec2 m_lastPoint;
    int m_width = 0, m_height = 0;
    eng::RefPtr<eng::RenderTexture> m_render;
    eng::RefPtr<eng::RenderTexture> m_temporary;
    eng::RefPtr<eng::RenderTexture> m_penRender[2];
    KXPen* m_pen = nullptr; // a child; not retained otherwise
    bool m_touchDrawEnabled = false;
    bool m_keepApart = false, m_smooth = false, m_stampOnly = false;
    eng::Rect m_touchRect;
    bool m_customTouchRect = false;
    eng::Vec2 m_touchDrawOffset;
    bool m_flipY = false;
    bool m_drawOutside = false;
    bool m_touchDrawing = false;
    std::vector<eng::Color3B> m_randomColors;
    eng::Ref* m_callbackTarget = nullptr;
    TouchSlot m_onDrawBegan, m_onDrawBeganAfter, m_onDrawEnd, m_onDrawing;
    UndoSlot m_onUndoChanged;
    eng::RefPtr<eng::Array> m_undoStack; // of snapshots (picture, owner, size)
    bool m_undoShared = false;
    unsigned m_undoLimit = 0;
    std::vector<eng::Vec2> m_touchPoints;
    std::vector<eng::Vec2> m_keyPoints;
    int m_touchPriority = 0;
    bool m_swallowTouches = true;
    bool m_touchRegistered = false;
    std::vector<eng::RenderTexture*> m_opened; // what each open beginDraw opened (null: nothing)
    unsigned m_id = 0;                         // marks this canvas's snapshots on a shared stack
};
