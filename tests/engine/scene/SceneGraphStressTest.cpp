// Random changes to a live scene graph: nodes added, removed with and without clean-up, reparented and
// reordered while actions and timers run whose callbacks remove nodes, stop actions and schedule more.
// The graph must stay consistent at every step, and nothing may leak once the scene is gone (run under
// AddressSanitizer this also catches any use of a freed node).
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

using namespace eng;

class SceneGraphStress : public test::DirectorTest {
protected:
    // Every node of the running scene's tree, parents first.
    std::vector<Node*> onStage() const {
        std::vector<Node*> out{scene};
        for (std::size_t i = 0; i < out.size(); ++i)
            for (Node* c : out[i]->getChildren())
                out.push_back(c);
        return out;
    }
    Node* pick(const std::vector<Node*>& v) {
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
    }
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // An action whose calls change the graph; captured nodes are held by the callbacks.
    Action* randomAction(Node* other) {
        RefPtr<Node> keep(other);
        switch (roll(7)) {
        case 0:
            return MoveBy::create(0.1f * static_cast<float>(roll(5)), {10, 0});
        case 1:
            return Sequence::create({DelayTime::create(0.05f * static_cast<float>(roll(4))),
                                     CallFunc::create([keep] { keep->removeFromParentAndCleanup(true); })});
        case 2:
            return RepeatForever::create(
                Sequence::create({RotateBy::create(0.1f, 30), ScaleTo::create(0, 1.5f)}));
        case 3:
            return Spawn::create({EaseBounceOut::create(ScaleTo::create(0.2f, 2)),
                                  CallFuncN::create([](Node* n) { n->stopAllActions(); })});
        case 4:
            return Repeat::create(
                Sequence::create({MoveBy::create(0.05f, {1, 1}), RemoveSelf::create(false)}), 3);
        case 5:
            return Sequence::create({DelayTime::create(0.03f), CallFunc::create([this, keep] {
                                         if (!keep->getParent()) return;
                                         pool.emplace_back(keep.get());
                                         keep->removeFromParentAndCleanup(false);
                                     })});
        default:
            return EaseBackInOut::create(
                Sequence::create({MoveTo::create(0.1f, {5, 5}), DelayTime::create(0)}));
        }
    }

    std::mt19937 rng{2024};
    std::vector<RefPtr<Node>> pool; // off-stage nodes that may come back (their actions are held)
};

TEST_F(SceneGraphStress, RandomChangesKeepTheGraphConsistentAndLeaveNothingBehind) {
    long baseline = Ref::liveObjects();
    int keys = 0;
    for (int stepNo = 0; stepNo < 20000; ++stepNo) {
        std::vector<Node*> stage = onStage();
        Node* n = pick(stage);
        switch (roll(12)) {
        case 0:
        case 1:
            n->addChild(Node::create(), roll(5) - 2);
            break;
        case 2:
            if (n != scene) n->removeFromParentAndCleanup(true);
            break;
        case 3:
            if (n != scene) {
                pool.emplace_back(n);
                n->removeFromParentAndCleanup(false);
            }
            break;
        case 4:
            if (!pool.empty()) {
                RefPtr<Node> back = pool.back();
                pool.pop_back();
                if (!back->getParent() && back.get() != scene) n->addChild(back.get());
            }
            break;
        case 5:
        case 6:
            n->runAction(randomAction(pick(stage)));
            break;
        case 7: {
            std::string key = "k" + std::to_string(keys++ % 7);
            RefPtr<Node> other(pick(stage));
            n->schedule(
                [n, key, other, this](float) {
                    switch (roll(3)) {
                    case 0:
                        n->unschedule(key);
                        break;
                    case 1:
                        if (other.get() != scene) other->removeFromParentAndCleanup(true);
                        break;
                    default:
                        n->scheduleOnce([n](float) { n->stopAllActions(); }, "once", 0.02f);
                        break;
                    }
                },
                key, 0.02f * static_cast<float>(roll(3)), static_cast<unsigned>(roll(4)));
            break;
        }
        case 8:
            roll(2) ? n->pauseSchedulerAndActions() : n->resumeSchedulerAndActions();
            break;
        case 9:
            if (n->getParent()) n->getParent()->reorderChild(n, roll(5) - 2);
            break;
        default:
            step(1 + roll(3));
            break;
        }
        // Every node on stage is running and linked to its parent; pooled ones off stage are not.
        for (Node* s : onStage()) {
            ASSERT_TRUE(s->isRunning()) << "step " << stepNo;
            for (Node* c : s->getChildren())
                ASSERT_EQ(c->getParent(), s);
        }
        for (auto& p : pool) {
            if (!p->getParent()) {
                ASSERT_FALSE(p->isRunning()) << "step " << stepNo;
            }
        }
        // Keep the tree small enough to stay quick.
        if (scene->getChildrenCount() > 30) scene->removeAllChildrenWithCleanup(true);
        if (pool.size() > 50) {
            for (std::size_t i = 0; i < 25; ++i)
                if (!pool[i]->getParent()) pool[i]->cleanup();
            pool.erase(pool.begin(), pool.begin() + 25);
        }
    }
    Director::instance().reset();
    for (auto& p : pool)
        if (!p->getParent()) p->cleanup();
    pool.clear();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveObjects(), baseline - 1); // the fixture's scene went with the reset
    EXPECT_EQ(Director::instance().actionManager()->numberOfRunningActions(), 0u);
}

} // namespace
