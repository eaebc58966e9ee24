// Sections: Transform, Children, Drawing, Lifecycle, Actions, Timers.

#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace eng {

namespace {
uint64_t s_arrivalCounter = 0;

// A copy of the children, retained, for walks whose callbacks may add or remove children.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    std::vector<RefPtr<Node>> out;
    out.reserve(children.size());
    for (Node* c : children)
        out.emplace_back(c);
    return out;
}
} // namespace

Node::Node()
    : m_scheduler(Director::instance().scheduler()), m_actionManager(Director::instance().actionManager()) {}

Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    Node* n = new Node;
    return finishCreate(n, n->init());
}

bool Node::init() {
    return true;
}

// ---- Transform ----

void Node::setPosition(const Vec2& position) {
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    m_anchorPointInPoints = {m_contentSize.width * anchor.x, m_contentSize.height * anchor.y};
    m_transformDirty = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_anchorPointInPoints = {size.width * m_anchorPoint.x, size.height * m_anchorPoint.y};
    m_transformDirty = true;
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
    m_transformDirty = true;
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setVisible(bool visible) {
    m_visible = visible;
}

void Node::setZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_zOrder = z;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    // Scale, then rotate clockwise, both about the anchor, then move the anchor to the position (or the
    // lower-left corner, when the anchor is ignored for positioning).
    float c = 1, s = 0;
    if (m_rotation != 0) {
        float r = degreesToRadians(m_rotation);
        c = std::cos(r);
        s = std::sin(r);
    }
    AffineTransform t;
    t.a = c * m_scaleX;
    t.b = -s * m_scaleX;
    t.c = s * m_scaleY;
    t.d = c * m_scaleY;
    Vec2 ap = m_anchorPointInPoints;
    Vec2 origin = m_ignoreAnchorPointForPosition ? m_position + ap : m_position;
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = t.then(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2{};
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, m_contentSize.width, m_contentSize.height});
}

// ---- Children ----

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->m_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int z, int tag) {
    ENG_CHECK_OR_RETURN("Node", child, "no child given to %s", describe().c_str());
    ENG_CHECK_OR_RETURN("Node", !isSelfOrAncestor(child),
                        "%s is %s itself or one of its ancestors; a node cannot contain itself",
                        child->describe().c_str(), describe().c_str());
    ENG_CHECK_OR_RETURN("Node", !child->m_parent,
                        "%s already has a parent (%s); remove it first before adding it to %s",
                        child->describe().c_str(), child->m_parent->describe().c_str(), describe().c_str());
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, z);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool Node::isSelfOrAncestor(const Node* node) const {
    for (const Node* n = this; n; n = n->m_parent)
        if (n == node) return true;
    return false;
}

std::string Node::describe() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    char text[256];
    std::snprintf(text, sizeof text, "%s tag %d at %p", status == 0 && demangled ? demangled.get() : mangled,
                  m_tag, static_cast<const void*>(this));
    return text;
}

void Node::insertChild(Node* child, int z) {
    child->m_zOrder = z;
    child->m_orderOfArrival = ++s_arrivalCounter;
    // Most additions go on top (building a tree, spawning sprites): append without searching.
    if (m_children.empty() || m_children.back()->m_zOrder <= z) {
        m_children.push_back(child);
        return;
    }
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), z,
                                [](int zz, const Node* n) { return zz < n->m_zOrder; });
    m_children.insert(pos, child);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Out of the list first, so a removal repeated from inside onExit finds nothing to do; the parent link
    // stays until the exit events have run, since handlers may still ask for it.
    Node* child = m_children[index];
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    auto keep = RefPtr<Node>::adopt(child);
    if (m_running && child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty())
        detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    ENG_CHECK_OR_RETURN("Node", it != m_children.end(), "%s is not a child of %s; add it first",
                        child ? child->describe().c_str() : "no node", describe().c_str());
    m_children.erase(it);
    insertChild(child, z);
}

// ---- Drawing ----

void Node::visit() {
    if (!m_visible) return;
    auto& stack = MatrixStack::modelView();
    stack.push(nodeToParentTransform());
    std::size_t i = 0;
    for (; i < m_children.size(); ++i) {
        if (m_children[i]->m_zOrder >= 0) break;
        RefPtr<Node> child(m_children[i]);
        child->visit();
    }
    drawUnlessOutside();
    for (; i < m_children.size(); ++i) {
        RefPtr<Node> child(m_children[i]);
        child->visit();
    }
    stack.pop();
}

void Node::draw() {}

bool Node::drawBounds(Rect&, int&) const {
    return false;
}

void Node::drawUnlessOutside() {
    Rect box;
    int quads = 0;
    if (drawBounds(box, quads)) {
        Renderer& renderer = Renderer::current();
        if (renderer.outsideTarget(MatrixStack::modelView().top().apply(box))) {
            renderer.countCulled(quads);
            return;
        }
    }
    draw();
}

// ---- Lifecycle ----

void Node::onEnter() {
    m_running = true;
    resumeSchedulerAndActions();
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    for (auto& child : snapshot(m_children))
        if (child->m_parent == this && child->m_running) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (auto& child : snapshot(m_children))
        child->cleanup();
}

// ---- Actions ----

Action* Node::runAction(Action* action) {
    ENG_CHECK_OR_RETURN_VALUE("Node", action, nullptr, "no action given to %s (a create() that failed?)",
                              describe().c_str());
    m_actionManager->addAction(action, this, m_paused);
    return action;
}

void Node::stopAllActions() {
    m_actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action && action->getOriginalTarget() == this) m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    m_actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionManager->getActionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::numberOfRunningActions() const {
    return m_actionManager->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- Timers ----

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    m_scheduler->schedule(this, key, std::move(callback), interval, repeat, delay, m_paused);
}

void Node::scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay) {
    m_scheduler->scheduleOnce(this, key, std::move(callback), delay, m_paused);
}

void Node::unschedule(const std::string& key) {
    m_scheduler->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return m_scheduler->isScheduled(const_cast<Node*>(this), key);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    m_scheduler->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, m_paused);
}

void Node::unscheduleUpdate() {
    m_scheduler->unscheduleUpdate(this);
}

void Node::unscheduleAllSelectors() {
    m_scheduler->unscheduleAllForTarget(this);
}

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    m_paused = true;
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    m_paused = false;
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

} // namespace eng
