#include "engine/scene/Node.h"
#include "engine/input/Touch.h"
#include "engine/render/MatrixStack.h"
#include "support/DirectorTest.h"
#include "support/GeometryPrinters.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace eng;

// Records the order of draws and the model-view transform each one saw.
class Recorder : public Node {
public:
    static Recorder* create(std::string name, std::vector<std::string>* log) {
        auto* r = new Recorder;
        r->m_name = std::move(name);
        r->m_log = log;
        return finishCreate(r, r->init());
    }
    void draw() override {
        m_log->push_back(m_name);
        seen = MatrixStack::modelView().top();
    }
    AffineTransform seen;

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Vec2 local, parent; // a point in node space and where it lands in the parent's space
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsNodeSpaceToTheParentAndBack) {
    AutoreleasePool pool;
    const TransformCase& c = GetParam();
    auto* n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    n->ignoreAnchorPointForPosition(c.ignoreAnchor);
    EXPECT_TRUE(n->convertToWorldSpace(c.local).fuzzyEquals(c.parent, 1e-3f)) << c.name;
    EXPECT_TRUE(n->convertToNodeSpace(c.parent).fuzzyEquals(c.local, 1e-3f)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"anchor places the point",
                      {100, 100},
                      {0.5f, 0.5f},
                      {40, 20},
                      1,
                      1,
                      0,
                      false,
                      {20, 10},
                      {100, 100}},
        TransformCase{
            "lower-left corner", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {80, 90}},
        TransformCase{"scale pivots on the anchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      {40, 20},
                      2,
                      3,
                      0,
                      false,
                      {0, 0},
                      {60, 70}},
        TransformCase{
            "negative scale mirrors", {100, 100}, {0.5f, 0.5f}, {40, 20}, -1, 1, 0, false, {0, 0}, {120, 90}},
        TransformCase{"rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        TransformCase{"ignored anchor: the corner is at the position",
                      {50, 60},
                      {0.5f, 0.5f},
                      {40, 20},
                      1,
                      1,
                      0,
                      true,
                      {0, 0},
                      {50, 60}},
        TransformCase{"ignored anchor still pivots",
                      {0, 0},
                      {0.5f, 0.5f},
                      {40, 20},
                      2,
                      2,
                      0,
                      true,
                      {0, 0},
                      {-20, -10}}));

class NodeTest : public test::DirectorTest {};

TEST_F(NodeTest, ConversionsComposeThroughTheParents) {
    auto* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto* child = Node::create();
    child->setPosition(10, 10);
    child->setContentSize({20, 20});
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(120, 120));
    EXPECT_EQ(child->convertToNodeSpace({140, 140}), Vec2(10, 10));
    EXPECT_EQ(child->boundingBox(), Rect(10, 10, 20, 20)); // in the parent's space
    AutoreleasePool pool;
    Touch* t = Touch::create(1, {160, 160});
    EXPECT_EQ(child->convertTouchToNodeSpace(t), Vec2(20, 20));
    EXPECT_EQ(child->worldToNodeTransform().apply(child->nodeToWorldTransform().apply(Vec2{3, 4})),
              Vec2(3, 4));
}

TEST_F(NodeTest, BoundingBoxOfARotatedNodeIsAxisAligned) {
    auto* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setRotation(90);
    Rect b = n->boundingBox();
    EXPECT_NEAR(b.origin.x, 90, 1e-3);
    EXPECT_NEAR(b.origin.y, 80, 1e-3);
    EXPECT_NEAR(b.size.width, 20, 1e-3);
    EXPECT_NEAR(b.size.height, 40, 1e-3);
}

TEST_F(NodeTest, VisitDrawsByZWithArrivalOrderAndNegativeZBeforeTheParent) {
    std::vector<std::string> log;
    auto* root = Recorder::create("root", &log);
    root->addChild(Recorder::create("z1a", &log), 1);
    root->addChild(Recorder::create("neg", &log), -1);
    root->addChild(Recorder::create("z0", &log));
    root->addChild(Recorder::create("z1b", &log), 1);
    auto* hidden = Recorder::create("hidden", &log);
    hidden->addChild(Recorder::create("hiddenChild", &log));
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"neg", "root", "z0", "z1a", "z1b"}));
    log.clear();
    root->reorderChild(root->getChildren()[2], 1); // z1a goes after z1b
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"neg", "root", "z0", "z1b", "z1a"}));
}

TEST_F(NodeTest, ChildrenStayInZThenArrivalOrderThroughRandomAddsReordersAndRemovals) {
    // A model keeps (z, arrival, node) and is sorted the slow way; additions on top, below and in the
    // middle of the z range all happen, so both the append and the search path are taken.
    struct Entry {
        int z;
        int arrival;
        Node* node;
    };
    std::vector<Entry> model;
    std::mt19937 rng(7);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto* parent = Node::create();
    int arrivals = 0;
    for (int step = 0; step < 3000; ++step) {
        int op = model.empty() ? 0 : roll(6);
        int z = roll(2) ? roll(7) - 3 : (model.empty() ? 0 : model.back().z + roll(2)); // often on top
        if (op <= 2) {
            auto* n = Node::create();
            parent->addChild(n, z);
            model.push_back({z, ++arrivals, n});
        } else if (op <= 4) {
            Entry& e = model[static_cast<std::size_t>(roll(static_cast<int>(model.size())))];
            parent->reorderChild(e.node, z);
            e.z = z;
            e.arrival = ++arrivals; // a reordered child arrives anew
        } else {
            auto it = model.begin() + roll(static_cast<int>(model.size()));
            parent->removeChild(it->node, true);
            model.erase(it);
        }
        std::sort(model.begin(), model.end(), [](const Entry& a, const Entry& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        ASSERT_EQ(parent->getChildrenCount(), model.size()) << "step " << step;
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(parent->getChildren()[i], model[i].node) << "step " << step << " index " << i;
            ASSERT_EQ(parent->getChildren()[i]->getZOrder(), model[i].z);
        }
    }
}

TEST_F(NodeTest, AVisitUnderAFreshMatrixLevelUsesTheNodesOwnTransformOnly) {
    std::vector<std::string> log;
    auto* parent = Node::create();
    parent->setPosition(300, 300);
    auto* child = Recorder::create("c", &log);
    child->setPosition(10, 20);
    child->setScale(2);
    parent->addChild(child);
    auto& stack = MatrixStack::modelView();
    std::size_t depth = stack.depth();
    stack.pushAbsolute(AffineTransform::identity()); // what a render texture's begin does
    child->visit();
    stack.pop();
    EXPECT_EQ(stack.depth(), depth);
    EXPECT_EQ(child->seen, child->nodeToParentTransform());
    parent->visit();
    EXPECT_EQ(child->seen, child->nodeToWorldTransform());
}

TEST_F(NodeTest, ChildrenByTagRemovalAndReparenting) {
    auto* parent = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    auto* other = Node::create();
    other->addChild(a); // already has a parent: ignored
    EXPECT_EQ(a->getParent(), parent);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), b);
    EXPECT_EQ(a->getParent(), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    b->setZOrder(5); // without a parent it just keeps the value
    EXPECT_EQ(b->getZOrder(), 5);
}

TEST_F(NodeTest, AddingTheNodeItselfOrAnAncestorIsRefusedAndNamesBoth) {
    auto* root = Node::create();
    auto* middle = Node::create();
    auto* leaf = Node::create();
    root->setTag(1);
    middle->setTag(2);
    leaf->setTag(3);
    root->addChild(middle);
    middle->addChild(leaf);
    scene->addChild(root);
    struct Case {
        const char* what;
        Node* parent;
        Node* child;
    };
    // The scene has no parent of its own: before the check, adding it under `leaf` closed a loop.
    const Case cases[] = {
        {"itself", leaf, leaf}, {"its parent's parent", leaf, scene}, {"the root", middle, root}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        c.parent->addChild(c.child);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].message.find(c.child->describe()), std::string::npos) << log.lines[0].message;
        EXPECT_NE(log.lines[0].message.find(c.parent->describe()), std::string::npos) << log.lines[0].message;
    }
    EXPECT_EQ(leaf->getChildrenCount(), 0u);
    EXPECT_EQ(middle->getChildrenCount(), 1u);
    EXPECT_EQ(root->getParent(), scene);
    EXPECT_NE(leaf->describe().find("tag 3"), std::string::npos) << leaf->describe();
    // The tree still walks and converts: no loop was made.
    step();
    EXPECT_EQ(leaf->convertToWorldSpace(Vec2{0, 0}), (Vec2{0, 0}));
}

TEST_F(NodeTest, CallersMistakesAreRefusedWithAWarningThatSaysWhat) {
    auto* parent = Node::create();
    auto* stranger = Node::create();
    scene->addChild(parent);
    test::LogCapture log;
    EXPECT_EQ(parent->runAction(nullptr), nullptr);
    parent->reorderChild(stranger, 3);
    parent->addChild(nullptr);
    EXPECT_EQ(stranger->getZOrder(), 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    ASSERT_EQ(log.lines.size(), 3u);
    const char* hints[] = {"runAction: no action given", "reorderChild: ", "addChild: no child given"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log.lines[i].level, LogLevel::Warning);
        EXPECT_EQ(log.lines[i].message.rfind(hints[i], 0), 0u) << log.lines[i].message;
    }
    EXPECT_NE(log.lines[1].message.find(stranger->describe() + " is not a child of " + parent->describe()),
              std::string::npos)
        << log.lines[1].message;
}

TEST_F(NodeTest, UserObjectIsRetainedUserDataIsNot) {
    auto* n = Node::create();
    auto* obj = Node::create();
    n->setUserObject(obj);
    EXPECT_EQ(obj->referenceCount(), 2u);
    int data = 3;
    n->setUserData(&data);
    EXPECT_EQ(n->getUserData(), &data);
    n->setUserObject(nullptr);
    EXPECT_EQ(obj->referenceCount(), 1u);
}

TEST_F(NodeTest, ADestroyedParentLeavesNoDanglingParentLinks) {
    auto* child = Node::create();
    child->retain();
    {
        auto* parent = Node::create();
        parent->addChild(child);
    }
    step(); // the pool lets the parent go
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

} // namespace
