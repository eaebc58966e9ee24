// The scene graph: Node and its transform, children, lifecycle, actions and timers.
//
// Coordinates are design points, origin bottom-left, y up. A node's position places its anchor point in
// the parent's space (or its lower-left corner when `ignoreAnchorPointForPosition` is on, the default
// for layers and scenes); scale and rotation (degrees, clockwise) pivot on the anchor. Children are kept
// sorted by z-order, equal z in order of arrival; negative z draws before the parent's own `draw`.
// A parent retains its children. Colour and opacity live in RGBAProtocol and never cascade.
//
// Lifecycle: a node added to a running parent gets `onEnter` (then `onEnterTransitionDidFinish`); a node
// leaving gets `onExitTransitionDidStart` and `onExit`. Off stage its actions and timers are held, not
// lost; removing with clean-up stops them for good. Game classes override the events and call the base.
// Depends on the director's scheduler and action manager and on the model-view matrix stack. Main
// thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class ActionManager;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An autoreleased empty node.
    static Node* create();
    ~Node() override;
    // The initialisation step of `create()`; subclasses extend it.
    virtual bool init();

    // ---- Transform (all in the parent's space unless stated) ----
    const Vec2& getPosition() const { return m_position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }

    // Normalised: (0, 0) lower-left corner of the content, (1, 1) upper-right.
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    // The anchor in the node's own points.
    Vec2 getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    // On: the position places the lower-left corner; the anchor remains the pivot of scale and rotation.
    virtual void ignoreAnchorPointForPosition(bool ignore);

    // The size of the node's content in its own points (before scaling).
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The X scale; meaningful when both scales are equal. Negative values mirror.
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);

    // Degrees, clockwise.
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees);

    bool isVisible() const { return m_visible; }
    // An invisible node draws neither itself nor its children; its actions and timers still run.
    virtual void setVisible(bool visible);

    int getZOrder() const { return m_zOrder; }
    // Re-sorts the node among its siblings (it goes after the others of the same z).
    virtual void setZOrder(int z);

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Not owned.
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    // Retained.
    Ref* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Ref* object) { m_userObject.reset(object); }

    // ---- Children ----
    // Retains `child`; ignored (with a log line) when the child already has a parent, or is this node or one
    // of its ancestors (a cycle would never end a walk up or down the tree).
    void addChild(Node* child);
    void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    // Removal with `cleanup` stops the child's actions and timers (recursively); without it they are held
    // and go on when the child is added again somewhere.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // The first child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    // In drawing order (z, then arrival). The nodes are owned by this node.
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // True when `node` is this node, its parent, its parent's parent, ...
    bool isSelfOrAncestor(const Node* node) const;
    // "ClassName tag N at 0x…", for log lines that must say which node a caller handed in.
    std::string describe() const;
    // Gives `child` a new z-order among its siblings.
    virtual void reorderChild(Node* child, int z);

    // ---- Transforms and conversions ----
    // Node space (origin at the content's lower-left corner) to the parent's space.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    // Node space to the root's space (the running scene's, which is the design space).
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    // World point to node space (relative to the lower-left content corner, so hit tests use (0,0,w,h)).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The touch's location in node space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle (0, 0, w, h) through nodeToParentTransform, as an axis-aligned box.
    Rect boundingBox() const;

    // ---- Drawing ----
    // If visible: pushes nodeToParentTransform on MatrixStack::modelView(), visits the children with
    // z < 0, calls draw(), visits the others, pops. draw() is left out when the node's drawBounds lie
    // wholly outside the current target (the frame's visible area or the render texture); the
    // children are visited all the same, since a node's box does not bound theirs.
    virtual void visit();
    // Draws the node itself; MatrixStack::modelView().top() maps node space to the current target.
    virtual void draw();
    // The box in node space that holds everything draw() submits, and how many quads that is. False
    // (the default) when the node cannot say: it is then always drawn.
    virtual bool drawBounds(Rect& box, int& quads) const;

    // ---- Lifecycle ----
    // The node joins a running scene: resumes its actions and timers, then the children enter.
    virtual void onEnter();
    // The scene's entrance transition (if any) has ended.
    virtual void onEnterTransitionDidFinish();
    // The scene's exit transition starts.
    virtual void onExitTransitionDidStart();
    // The node leaves the stage: holds its actions and timers, then the children exit.
    virtual void onExit();
    // Stops actions and timers of this node and its descendants for good.
    virtual void cleanup();
    // Between onEnter and onExit.
    bool isRunning() const { return m_running; }

    // ---- Actions ----
    // Starts `action` on this node (retained until it ends); returns it. Waits while the node is off stage.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // The first running action with `tag`, or null.
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // ---- Timers ----
    // Calls `callback(elapsedSeconds)` every `interval` seconds (0 = every frame) after `delay`, for
    // `repeat` + 1 calls; `key` names it for unschedule. Held while the node is off stage.
    void schedule(Scheduler::Callback callback, const std::string& key, float interval = 0,
                  unsigned repeat = Scheduler::REPEAT_FOREVER, float delay = 0);
    // One call after `delay` seconds.
    void scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Member-function forms: `schedule(&MyLayer::tick, 0.5f)`; the function is its own key.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = Scheduler::REPEAT_FOREVER,
                  float delay = 0) {
        schedule(bindSelector(selector), Scheduler::keyOf(selector), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleOnce(bindSelector(selector), Scheduler::keyOf(selector), delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(Scheduler::keyOf(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(Scheduler::keyOf(selector));
    }
    // Calls the virtual `update(dt)` every frame; lower priorities run first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every timer and the per-frame update of this node.
    void unscheduleAllSelectors();
    // The per-frame step of scheduleUpdate(); dt in seconds.
    virtual void update(float dt);
    // Holds or releases this node's own timers and actions only; children are not affected.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }

protected:
    Node();
    void markTransformDirty() { m_transformDirty = true; }
    // draw(), unless drawBounds() lie wholly outside the current target (for visit overrides).
    void drawUnlessOutside();

private:
    template <class T>
    Scheduler::Callback bindSelector(void (T::*selector)(float)) {
        T* self = dynamic_cast<T*>(this);
        if (!self) return {};
        return [self, selector](float dt) { (self->*selector)(dt); };
    }
    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_running = false;
    bool m_paused = true; // own timers and actions held (off stage, or paused explicitly)
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;
    int m_zOrder = 0;
    uint64_t m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children; // retained
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
};

} // namespace eng
