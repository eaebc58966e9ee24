// KXBase: the behaviour every interactive node of the game mixes in.
//
// A concrete class derives from one engine node class and from KXBase (KXSprite, KXLayer, the skeleton
// node). KXBase claims touches through the engine's touch dispatcher, tells a click from a drag,
// double-clicks, drags the node inside an optional rectangle, gives press feedback (dim, tint, a
// "selected" picture, a corner frame), supports toggle selection and two-finger pinch and twist, and
// reports every step to one callback target through ten events. Only one node at a time owns a touch
// anywhere in the game (`globalMovingTouchId`). Depends on engine/scene, engine/input, engine/actions and
// KXUtils (time, visibility). Main thread only.
//
// Callbacks are member functions of one target object: `node->setOnClick(this, &MyScene::onClick)`.
// The target is not retained (it normally owns the node); a node keeps one target for all its events,
// and each selector is invoked only when the current target is of the selector's class.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace eng {
class Node;
class Touch;
} // namespace eng

class KXSprite;

// The record passed to move, end and cancel callbacks as their data argument; valid during the call.
struct TouchEventInfo {
    // End and cancel: the touch point in the parent's space. Move: the position the node is about to
    // take, or the touch point in the parent's space when the node cannot move on either axis.
    float x = 0, y = 0;
    float dxLocal = 0, dyLocal = 0; // parent-space touch point minus the one where the touch began
    float dxWorld = 0, dyWorld = 0; // world touch point minus the one where the touch began
    float maxDx = 0, maxDy = 0;     // largest absolute world distance from the start seen so far
    float stepDx = 0, stepDy = 0;   // world touch point minus the one of the previous move
    float dirDx = 0, dirDy = 0;     // world touch point minus the point where the direction last changed
    int64_t elapsed = 0;            // milliseconds since the touch began
    eng::Touch* touch = nullptr;
};

class KXBase {
public:
    // Member-function shapes of the ten events: data is the engine touch (eng::Touch*) or a
    // TouchEventInfo*, as each registration says.
    template <class T>
    using NodeDataSelector = void (T::*)(eng::Node*, void*);
    template <class T>
    using NodeDataBoolSelector = bool (T::*)(eng::Node*, void*);
    template <class T>
    using NodeSelector = void (T::*)(eng::Node*);

    // Press feedback constants.
    static constexpr int CLICK_ZONE = 15; // design points from the start point
    static constexpr eng::Color3B DEFAULT_EFFECT_COLOR{166, 166, 166};
    static constexpr const char* SELECTED_FRAME_FILE = "base/frameleft.png";

    // The touch some node owns now, or -1.
    static int globalMovingTouchId;

    KXBase();
    virtual ~KXBase();
    KXBase(const KXBase&) = delete;
    KXBase& operator=(const KXBase&) = delete;

    // ---- Callbacks (a non-null target replaces the common target; null keeps it) ----
    // A touch was claimed; data = the touch.
    template <class T>
    void setOnTouchAble(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onTouchAble = bindVoid(sel);
        setTarget(target);
    }
    // Click; data = the touch. A non-null target also makes the node clickable.
    template <class T>
    void setOnClick(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onClick = bindVoid(sel);
        if (setTarget(target)) m_clickAble = true;
    }
    // Double click; data = the touch. A non-null target also makes the node clickable.
    template <class T>
    void setOnDblClick(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onDblClick = bindVoid(sel);
        if (setTarget(target)) m_clickAble = true;
    }
    // Before each move; data = the touch; false skips the move.
    template <class T>
    void setOnBeforeMoving(std::type_identity_t<T>* target, NodeDataBoolSelector<T> sel) {
        m_onBeforeMoving = bindBool(sel);
        setTarget(target);
    }
    // Before the node is moved; data = TouchEventInfo with the proposed position; false cancels the step.
    template <class T>
    void setOnWillMoveTo(std::type_identity_t<T>* target, NodeDataBoolSelector<T> sel) {
        m_onWillMoveTo = bindBool(sel);
        setTarget(target);
    }
    // After each move; data = TouchEventInfo. A non-null target also makes the node movable.
    template <class T>
    void setOnMoving(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onMoving = bindVoid(sel);
        if (setTarget(target)) m_moveAble = true;
    }
    // The touch ended after a drag; data = TouchEventInfo. A non-null target also makes the node movable.
    template <class T>
    void setOnMoveEnded(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onMoveEnded = bindVoid(sel);
        if (setTarget(target)) m_moveAble = true;
    }
    // setIsSelected was called.
    template <class T>
    void setOnSelected(std::type_identity_t<T>* target, NodeSelector<T> sel) {
        m_onSelected = bindNode(sel);
        setTarget(target);
    }
    // Every end of a claimed touch; data = TouchEventInfo.
    template <class T>
    void setOnTouchEnded(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onTouchEnded = bindVoid(sel);
        setTarget(target);
    }
    // The engine cancelled the touch; data = TouchEventInfo.
    template <class T>
    void setOnTouchCancelled(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onTouchCancelled = bindVoid(sel);
        setTarget(target);
    }
    // The common target (not retained), or null.
    eng::Ref* getCallbackTarget() const { return m_callbackTarget; }
    // Forgets the target (it is going away); the selectors stay but fire nothing.
    void clearCallbackTarget() { m_callbackTarget = nullptr; }

    // ---- Events (subclasses override to add behaviour, then call the base) ----
    virtual void doEventTouchAble(eng::Touch* touch);
    virtual void doEventClick(eng::Touch* touch);
    virtual void doEventDblClick(eng::Touch* touch);
    // True without a selector.
    virtual bool doEventBeforeMoving(eng::Touch* touch);
    virtual bool doEventWillMoveTo(TouchEventInfo* event);
    virtual void doEventMoving(TouchEventInfo* event);
    virtual void doEventMoveEnded(TouchEventInfo* event);
    virtual void doEventSelected();
    virtual void doEventTouchEnded(TouchEventInfo* event);
    virtual void doEventTouchCancelled(TouchEventInfo* event);
    // The entering step: registers with the touch dispatcher when autoRegisterTouchDelegate is on.
    // Concrete classes call it before their engine base enters the children.
    virtual void doOnEnter();
    // The leaving step: forgets any touch in progress when autoRegisterTouchDelegate is on.
    virtual void doOnExit();

    // ---- Touch handling (the concrete class forwards the dispatcher's calls here) ----
    // Registers with the touch dispatcher according to the flags.
    virtual void addTouchDelegate() = 0;
    // Unregisters from the touch dispatcher if registered.
    virtual void removeTouchDelegate() = 0;
    virtual bool containsTouchLocation(eng::Touch* touch);
    virtual bool touchBegan(eng::Touch* touch);
    virtual void touchMoved(eng::Touch* touch);
    virtual void touchEnded(eng::Touch* touch);
    virtual void touchCancelled(eng::Touch* touch);
    // Fills `event` for `touch` and widens maxTouchDelta.
    virtual void newTouchEndedEvent(eng::Touch* touch, TouchEventInfo& event);
    virtual void touchesBegan(const eng::TouchSet& touches);
    virtual void touchesMoved(const eng::TouchSet& touches);
    virtual void touchesEnded(const eng::TouchSet& touches);
    virtual void touchesCancelled(const eng::TouchSet& touches);

    // ---- What each concrete class supplies ----
    virtual eng::Node* nodeInstance() = 0;
    const eng::Node* nodeInstance() const { return const_cast<KXBase*>(this)->nodeInstance(); }
    // 1 sprite, 2 layer, 3 skeleton, -1 other.
    virtual int getKXInstanceType() const { return -1; }
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    // Design points.
    virtual eng::Size getContentScaleSize() = 0;
    virtual eng::Rect getContentRectInWorld() = 0;
    // In the node's own space.
    virtual eng::Rect getContentRectNotTransform() = 0;
    virtual void setOpacity2(uint8_t opacity) = 0;
    virtual void setColor2(const eng::Color3B& color) = 0;
    virtual eng::Color3B getColor2() = 0;
    // Seconds. `force`: also fade in when hidden; `depth`: how far down force/hide travel (layers).
    virtual void runActionFadeIn(float duration, float delay, bool force, int depth, bool stopOthers) = 0;
    virtual void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth,
                                  bool stopOthers) = 0;
    virtual void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopOthers) = 0;
    // A new autoreleased copy, or null.
    virtual KXBase* clone(bool all, bool cloneSprites) = 0;
    virtual void setEnabled(bool enabled, bool recursive);
    void setEnabled(bool enabled) { setEnabled(enabled, false); }
    virtual bool isEnabled() const { return m_enabled; }
    // Swaps the texture by file-name suffix; the suffix "|" stands for the explicit file `extra`.
    virtual void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra,
                                            bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) = 0;

    // ---- Hit testing ----
    // `inNodeSpace`: the rectangle is in the node's own space, else in world space.
    void setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace);
    // The rectangle in the parent's space: it moves with the parent but not with the node's own
    // rotation and scale (a spinning button keeps a still touch area).
    void setCustomizeTouchRectInParent(const eng::Rect& rect);
    const eng::Rect& getCustomizeTouchRect() const { return m_customizeTouchRect; }
    void cancelCustomizeTouchRect() { m_customizeTouchRectEnabled = false; }
    bool isCustomizeTouchRectEnabled() const { return m_customizeTouchRectEnabled; }
    void setInvisibleTouchAble(bool value) { m_invisibleTouchAble = value; }
    bool isInvisibleTouchAble() const { return m_invisibleTouchAble; }
    // Limits of the node's position while dragged (parent's space); zero width and height = no limit.
    void setCustomizeMoveAbleRect(const eng::Rect& rect) { m_customizeMoveAbleRect = rect; }
    const eng::Rect& getCustomizeMoveAbleRect() const { return m_customizeMoveAbleRect; }

    // ---- Feedback ----
    void setEffect(bool pressed);
    void noClickMoveEffect();
    void defaultClickMoveEffect();
    void setSelectedSpriteSuffix(const std::string& suffix, const std::string& file = "", bool flag = false);
    void setSelectedFileName(const std::string& file) { setSelectedSpriteSuffix("|", file); }
    const std::string& getSelectedSpriteSuffix() const { return m_selectedSpriteSuffix; }
    void setDisabledSpriteSuffix(const std::string& suffix, const std::string& file = "");
    void setDisabledFileName(const std::string& file) { setDisabledSpriteSuffix("|", file); }
    void setNormalFileName(const std::string& file) { m_normalFileName = file; }
    const std::string& getNormalFileName() const { return m_normalFileName; }
    // Shows or hides the four corner sprites (made on first use).
    void showSelectedFrame(bool show);
    void resetSelectedFramePos();

    // ---- Selection ----
    void setIsSelected(bool selected);
    bool getIsSelected() const { return m_isSelected; }
    // The node last selected under single selection, or null.
    static eng::Node* getToggleSelectedObj() { return s_toggleSelectedObj; }

    // ---- Touch registration ----
    // Changes the priority and registers again if registered.
    void setNewTouchPriority(int priority);
    void setAutoRegisterTouchDelegate(bool value, bool recursive);
    bool getAutoRegisterTouchDelegate() const { return m_autoRegisterTouchDelegate; }
    // Forgets the touch in progress (and gives up the global touch if this node owns it).
    void resetVariable();
    bool isTouchDelegateRegistered() const { return m_touchDelegateRegistered; }

    // ---- Enabled state ----
    void saveCurrentEnabled(bool recursive);
    void restoreSavedEnabled(bool recursive);

    // ---- Save and restore (durations in seconds; <= 0 sets at once) ----
    void saveCurrentPosition();
    const eng::Vec2& getSavedPosition() const { return m_savedPosition; }
    void setSavedPosition(const eng::Vec2& p) { m_savedPosition = p; }
    void restoreSavedPosition(float duration);
    void saveCurrentScale();
    float getSavedScale() const { return m_savedScaleX; }
    float getSavedScaleX() const { return m_savedScaleX; }
    float getSavedScaleY() const { return m_savedScaleY; }
    void restoreSavedScale(float duration);
    void saveCurrentZOrder();
    int getSavedZOrder() const { return m_savedZOrder; }
    void restoreSavedZOrder();
    void saveCurrentRotate();
    float getSavedRotate() const { return m_savedRotate; }
    void restoreSavedRotate(float duration);

    // ---- Action shortcuts (seconds; position offsets in the parent's space) ----
    void runActionRotateForever(float secondsPerTurn);
    void runActionScaleTo(float duration, float scale);
    void runActionScaleTo(float duration, float scaleX, float scaleY);
    void runActionMoveTo(float duration, const eng::Vec2& position, float delay = 0);
    void runActionMoveTo(float duration, float x, float y, float delay = 0) {
        runActionMoveTo(duration, eng::Vec2{x, y}, delay);
    }
    void runActionMoveIn(float duration, const eng::Vec2& offset, float delay = 0);
    void runActionMoveOut(float duration, const eng::Vec2& offset, float delay = 0);
    void runActionDelayRemove(float delay);

    // ---- Type helpers ----
    static int nodeKXInstanceType(const eng::Node* node);
    // The node's KXBase part, or null for plain engine nodes.
    static KXBase* convertToKXBase(eng::Node* node);
    static void copyProperties(KXBase* from, KXBase* to, bool all);
    // The direction of (dx, dy) in degrees, counter-clockwise from +x, in [0, 360); none for (0, 0).
    static std::optional<double> pinchAngle(double dx, double dy);

    // ---- Plain properties ----
    void* getUserData2() const { return m_userData2; }
    void setUserData2(void* data) { m_userData2 = data; }
    float getUserTag() const { return m_userTag; }
    void setUserTag(float tag) { m_userTag = tag; }
    bool getRelativeMove() const { return m_relativeMove; }
    void setRelativeMove(bool v) { m_relativeMove = v; }
    bool isMaybeClick() const { return m_maybeClick; }
    bool isTouching() const { return m_touching; }
    bool isMultiTouching() const { return m_multiTouching; }
    int getOwnTouchId() const { return m_ownTouchId; }
    bool getTouchAble() const { return m_touchAble; }
    void setTouchAble(bool v) { m_touchAble = v; }
    bool getMoveAble() const { return m_moveAble; }
    void setMoveAble(bool v) { m_moveAble = v; }
    bool getMoveAbleX() const { return m_moveAbleX; }
    void setMoveAbleX(bool v) { m_moveAbleX = v; }
    bool getMoveAbleY() const { return m_moveAbleY; }
    void setMoveAbleY(bool v) { m_moveAbleY = v; }
    bool getMoveEffect() const { return m_moveEffect; }
    void setMoveEffect(bool v) { m_moveEffect = v; }
    bool getClickAble() const { return m_clickAble; }
    void setClickAble(bool v) { m_clickAble = v; }
    // Milliseconds.
    int64_t getDoubleClickInterval() const { return m_doubleClickInterval; }
    void setDoubleClickInterval(int64_t ms) { m_doubleClickInterval = ms; }
    bool getClickEffect() const { return m_clickEffect; }
    void setClickEffect(bool v) { m_clickEffect = v; }
    bool getScaleAble() const { return m_scaleAble; }
    void setScaleAble(bool v) { m_scaleAble = v; }
    float getMinScale() const { return m_minScale; }
    void setMinScale(float v) { m_minScale = v; }
    float getMaxScale() const { return m_maxScale; }
    void setMaxScale(float v) { m_maxScale = v; }
    bool getRotateAble() const { return m_rotateAble; }
    void setRotateAble(bool v) { m_rotateAble = v; }
    bool getOpacityEffect() const { return m_opacityEffect; }
    void setOpacityEffect(bool v) { m_opacityEffect = v; }
    uint8_t getEffectOpacity() const { return m_effectOpacity; }
    void setEffectOpacity(uint8_t v) { m_effectOpacity = v; }
    bool getColorEffect() const { return m_colorEffect; }
    void setColorEffect(bool v) { m_colorEffect = v; }
    const eng::Color3B& getEffectColor() const { return m_effectColor; }
    void setEffectColor(const eng::Color3B& c) { m_effectColor = c; }
    int getTouchPriority() const { return m_touchPriority; }
    // Takes effect at the next registration (see setNewTouchPriority).
    void setTouchPriority(int p) { m_touchPriority = p; }
    bool getSwallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool v) { m_swallowsTouches = v; }
    bool getObeyGlobalMovingTouch() const { return m_obeyGlobalMovingTouch; }
    void setObeyGlobalMovingTouch(bool v) { m_obeyGlobalMovingTouch = v; }
    bool getToggleSelect() const { return m_toggleSelect; }
    void setToggleSelect(bool v) { m_toggleSelect = v; }
    bool getSingleSelect() const { return m_singleSelect; }
    void setSingleSelect(bool v) { m_singleSelect = v; }
    bool getShowSelectedFrame() const { return m_showSelectedFrame; }
    void setShowSelectedFrame(bool v) { m_showSelectedFrame = v; }

protected:
    // What addTouchDelegate / removeTouchDelegate do for every concrete class: `targeted` is registered
    // when clicks, moves or touches are on, `standard` (may be null) when scaling or rotating is on,
    // both at this object's priority. The delegates are this object seen through its engine bases.
    void registerTouchDelegates(eng::TargetedTouchDelegate* targeted, eng::StandardTouchDelegate* standard);
    void unregisterTouchDelegates(eng::TargetedTouchDelegate* targeted, eng::StandardTouchDelegate* standard);

    using NodeSlot = std::function<void(eng::Ref*, eng::Node*)>;
    using VoidSlot = std::function<void(eng::Ref*, eng::Node*, void*)>;
    using BoolSlot = std::function<bool(eng::Ref*, eng::Node*, void*)>;

    template <class T>
    static NodeSlot bindNode(NodeSelector<T> sel) {
        if (!sel) return {};
        return [sel](eng::Ref* t, eng::Node* n) {
            if (auto* obj = dynamic_cast<T*>(t)) (obj->*sel)(n);
        };
    }
    template <class T>
    static VoidSlot bindVoid(NodeDataSelector<T> sel) {
        if (!sel) return {};
        return [sel](eng::Ref* t, eng::Node* n, void* d) {
            if (auto* obj = dynamic_cast<T*>(t)) (obj->*sel)(n, d);
        };
    }
    template <class T>
    static BoolSlot bindBool(NodeDataBoolSelector<T> sel) {
        if (!sel) return {};
        return [sel](eng::Ref* t, eng::Node* n, void* d) -> bool {
            if (auto* obj = dynamic_cast<T*>(t)) return (obj->*sel)(n, d);
            return true;
        };
    }
    // True when `target` is not null (it then becomes the common target).
    bool setTarget(eng::Ref* target) {
        if (!target) return false;
        m_callbackTarget = target;
        return true;
    }
    void fire(const VoidSlot& slot, void* data);
    // The press-feedback condition of a touch begin.
    bool pressFeedbackWanted() const;
    // The end sequence shared by touchEnded and touchCancelled.
    void finishTouch(eng::Touch* touch);
    // Applies `fn` to every direct child with a KXBase part, stopping at the first empty slot.
    template <class F>
    void forEachKXChild(F&& fn);

    // State, in the order of the design.
    int64_t m_lastClickTime = 0;
    std::array<eng::RefPtr<KXSprite>, 4> m_selectedFrame; // the corner sprites, children of the node
    double m_prevPinchDistance = 0;
    double m_prevPinchAngle = 0;
    bool m_havePrevPinchAngle = false; // a real 0-degree angle is not "none yet"
    void* m_userData2 = nullptr;
    eng::Vec2 m_beginNodePosition;
    eng::Vec2 m_beginTouchLocal;
    eng::Vec2 m_beginTouchWorld;
    eng::Vec2 m_lastTouchLocal;
    eng::Vec2 m_lastTouchWorld;
    eng::Vec2 m_directionAnchor;
    eng::Vec2 m_maxTouchDelta;
    bool m_relativeMove = false;
    int64_t m_beginTime = 0;
    bool m_movingRight = false, m_movingUp = false;
    bool m_firstMove = false;
    int m_ownTouchId = -1;
    int m_touchId = -1;
    bool m_touching = false;
    bool m_multiTouching = false;
    bool m_secondFingerSeen = false;
    bool m_maybeClick = false;
    bool m_isSelected = false;
    bool m_customizeTouchRectEnabled = false;
    bool m_customizeTouchRectInNode = false;
    bool m_customizeTouchRectInParent = false;
    eng::Rect m_customizeTouchRect;
    bool m_enabled = true;
    bool m_invisibleTouchAble = false;
    std::string m_selectedSpriteSuffix;
    std::string m_selectedFileName;
    bool m_selectedSuffixFlag = false;
    std::string m_normalFileName;
    std::string m_disabledSpriteSuffix;
    std::string m_disabledFileName;
    float m_userTag = -1.0f;
    eng::Vec2 m_savedPosition;
    float m_savedScaleX = 1, m_savedScaleY = 1;
    int m_savedZOrder = 0;
    float m_savedRotate = 0;
    bool m_savedEnabled = true;
    bool m_autoRegisterTouchDelegate = true;
    eng::Ref* m_callbackTarget = nullptr;
    VoidSlot m_onTouchAble, m_onClick, m_onDblClick;
    BoolSlot m_onBeforeMoving, m_onWillMoveTo;
    VoidSlot m_onMoving, m_onMoveEnded;
    NodeSlot m_onSelected;
    VoidSlot m_onTouchEnded, m_onTouchCancelled;
    bool m_touchAble = false;
    bool m_moveAble = false;
    bool m_moveAbleX = true, m_moveAbleY = true;
    bool m_moveEffect = true;
    eng::Rect m_customizeMoveAbleRect;
    bool m_clickAble = false;
    int64_t m_doubleClickInterval = 250;
    bool m_clickEffect = true;
    bool m_scaleAble = false;
    float m_minScale = 0.5f, m_maxScale = 2.0f;
    bool m_rotateAble = false;
    bool m_opacityEffect = true;
    uint8_t m_effectOpacity = 200;
    bool m_colorEffect = true;
    eng::Color3B m_effectColor = DEFAULT_EFFECT_COLOR;
    int m_touchPriority = 0;
    bool m_swallowsTouches = false;
    bool m_obeyGlobalMovingTouch = true;
    bool m_toggleSelect = false;
    bool m_singleSelect = true;
    bool m_showSelectedFrame = false;
    bool m_touchDelegateRegistered = false;

private:
    static eng::Node* s_toggleSelectedObj;
};
