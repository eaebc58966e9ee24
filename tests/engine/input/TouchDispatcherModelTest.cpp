// The dispatcher against a plain model: random registrations, removals, touches and handlers that
// change the registrations from inside a dispatch. Every delivered event is compared with the model's.
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using eng::Touch;
using eng::TouchDispatcher;
using eng::TouchSet;
using eng::Vec2;

enum Phase { Began, Moved, Ended, Cancelled };

struct Event {
    int handler;
    Phase phase;
    std::vector<int> touches;
    bool operator==(const Event&) const = default;
};

std::string describe(const std::vector<Event>& events) {
    std::string s;
    for (const Event& e : events) {
        s += "h" + std::to_string(e.handler) + ":" + "BMEC"[e.phase] + "[";
        for (int t : e.touches)
            s += std::to_string(t) + " ";
        s += "] ";
    }
    return s;
}

// What a handler does when a touch begins, derived from (handler, touch serial) so the real handler and
// the model agree without sharing state.
struct Script {
    bool claims;
    int action; // 0 nothing, 1 unregister another handler, 2 register a new handler
    uint32_t pick;
};
Script scriptFor(int handler, int serial) {
    uint32_t h = static_cast<uint32_t>(handler) * 2654435761u ^ static_cast<uint32_t>(serial) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    int roll = static_cast<int>(h % 100);
    return {h % 3 != 0, roll < 6 ? 1 : (roll < 10 ? 2 : 0), h >> 8};
}

class ModelTest;

struct Shape {
    int id;
    int priority;
    bool swallows;
    bool standard;
};

class ModelTest : public ::testing::Test {
protected:
    struct Real : eng::TargetedTouchDelegate, eng::StandardTouchDelegate {
        ModelTest* test = nullptr;
        int id = 0;
        bool touchBegan(Touch* t) override {
            test->real.push_back({id, Began, {t->getID()}});
            Script s = scriptFor(id, test->serialOf(t->getID()));
            test->act(s, true);
            return s.claims;
        }
        void touchMoved(Touch* t) override { test->real.push_back({id, Moved, {t->getID()}}); }
        void touchEnded(Touch* t) override { test->real.push_back({id, Ended, {t->getID()}}); }
        void touchCancelled(Touch* t) override { test->real.push_back({id, Cancelled, {t->getID()}}); }
        void set(Phase p, const TouchSet& s) {
            std::vector<int> ids;
            for (Touch* t : s)
                ids.push_back(t->getID());
            test->real.push_back({id, p, ids});
        }
        void touchesBegan(const TouchSet& s) override { set(Began, s); }
        void touchesMoved(const TouchSet& s) override { set(Moved, s); }
        void touchesEnded(const TouchSet& s) override { set(Ended, s); }
        void touchesCancelled(const TouchSet& s) override { set(Cancelled, s); }
    };

    struct ModelHandler {
        Shape shape;
        uint64_t sequence;
        bool dead = false;
    };
    struct ModelTouch {
        int id;
        int serial;
        std::vector<int> claimers;
        bool swallowed = false;
    };

    // ---- helpers shared by both sides ----
    // The real side numbers touches on its own, in the same order as the model.
    int serialOf(int touchId) const { return realSerials.at(touchId); }
    Shape randomShape() {
        int prio = std::uniform_int_distribution<int>(-3, 3)(rng) * 10; // few values: many ties
        return {nextId++, prio, std::bernoulli_distribution(0.4)(rng),
                std::bernoulli_distribution(0.15)(rng)};
    }
    // Runs a script's side effect on the real dispatcher (`fromReal`) or on the model.
    void act(const Script& s, bool fromReal) {
        if (s.action == 0) return;
        if (fromReal) {
            if (s.action == 1 && !registered.empty()) unregisterReal(registered[s.pick % registered.size()]);
            if (s.action == 2) registerReal(shapeFor(s.pick, realScripted));
        } else {
            const std::vector<int> live = liveModelIds();
            if (s.action == 1 && !live.empty()) unregisterModel(live[s.pick % live.size()]);
            if (s.action == 2) registerModel(shapeFor(s.pick, modelScripted));
        }
    }
    // The shape of a handler registered by a script. Each side counts its scripted registrations, which
    // happen in the same order on both, so the ids agree and never collide.
    Shape shapeFor(uint32_t pick, int& counter) {
        return {100000 + ++counter, static_cast<int>(pick % 7) * 10 - 30, pick % 2 == 0, pick % 11 == 0};
    }

    // ---- the real side ----
    void registerReal(const Shape& shape) {
        auto r = std::make_unique<Real>();
        r->test = this;
        r->id = shape.id;
        if (shape.standard)
            d->addStandardDelegate(r.get(), shape.priority);
        else
            d->addTargetedDelegate(r.get(), shape.priority, shape.swallows);
        registered.push_back(shape.id);
        standardOf[shape.id] = shape.standard;
        objects[shape.id].push_back(std::move(r));
    }
    void unregisterReal(int id) {
        auto it = std::find(registered.begin(), registered.end(), id);
        if (it == registered.end()) return;
        registered.erase(it);
        Real* r = objects[id].back().get();
        if (standardOf[id])
            d->removeDelegate(static_cast<eng::StandardTouchDelegate*>(r));
        else
            d->removeDelegate(static_cast<eng::TargetedTouchDelegate*>(r));
    }

    // ---- the model ----
    // Live registrations in the order they were made (as the real side's `registered`).
    const std::vector<int>& liveModelIds() const { return modelRegistered; }
    void registerModel(const Shape& shape) {
        modelRegistered.push_back(shape.id);
        ModelHandler h{shape, ++sequence};
        if (dispatching)
            pending.push_back(h);
        else
            insertModel(h);
    }
    void insertModel(const ModelHandler& h) {
        handlers.push_back(h);
        std::stable_sort(handlers.begin(), handlers.end(), [](const ModelHandler& a, const ModelHandler& b) {
            return a.shape.priority != b.shape.priority ? a.shape.priority < b.shape.priority
                                                        : a.sequence > b.sequence;
        });
    }
    void unregisterModel(int id) {
        std::erase(modelRegistered, id);
        for (auto* list : {&handlers, &pending})
            for (auto& h : *list)
                if (h.shape.id == id) h.dead = true;
        if (!dispatching) settleModel();
    }
    ModelHandler* findModel(int id) {
        for (auto& h : handlers)
            if (h.shape.id == id) return &h;
        return nullptr;
    }
    void settleModel() {
        std::erase_if(handlers, [](const ModelHandler& h) { return h.dead; });
        auto adds = std::move(pending);
        pending.clear();
        for (auto& h : adds)
            if (!h.dead) insertModel(h);
    }
    void modelDispatch(Phase phase, const std::vector<int>& ids) {
        dispatching = true;
        std::vector<int> forStandard;
        std::vector<int> finished;
        for (int id : ids) {
            if (phase == Began) {
                touches.push_back({id, ++touchSerial, {}, false});
                ModelTouch& t = touches.back();
                // Registrations made during the dispatch wait in `pending`, so this list keeps its size.
                for (std::size_t k = 0; k < handlers.size(); ++k) {
                    if (handlers[k].dead || handlers[k].shape.standard) continue;
                    Shape shape = handlers[k].shape;
                    expected.push_back({shape.id, Began, {id}});
                    Script s = scriptFor(shape.id, t.serial);
                    act(s, false);
                    if (!s.claims) continue;
                    t.claimers.push_back(shape.id);
                    if (shape.swallows) {
                        t.swallowed = true;
                        break;
                    }
                }
                if (!t.swallowed) forStandard.push_back(id);
                continue;
            }
            auto it = std::find_if(touches.begin(), touches.end(), [id](auto& t) { return t.id == id; });
            if (it == touches.end()) continue;
            for (int c : it->claimers) {
                ModelHandler* h = findModel(c);
                if (h && !h->dead) expected.push_back({c, phase, {id}});
            }
            if (!it->swallowed) forStandard.push_back(id);
            if (phase == Ended || phase == Cancelled) finished.push_back(id);
        }
        if (!forStandard.empty())
            for (const ModelHandler& h : handlers)
                if (!h.dead && h.shape.standard) expected.push_back({h.shape.id, phase, forStandard});
        for (int id : finished)
            std::erase_if(touches, [id](auto& t) { return t.id == id; });
        dispatching = false;
        settleModel();
    }

    std::mt19937 rng{12345};
    eng::RefPtr<TouchDispatcher> d = eng::RefPtr<TouchDispatcher>::adopt(new TouchDispatcher);
    std::map<int, std::vector<std::unique_ptr<Real>>> objects; // kept to the end: claims may point at them
    std::map<int, bool> standardOf;
    std::map<int, int> realSerials;
    int realSerial = 0;
    int realScripted = 0, modelScripted = 0;
    std::vector<int> registered; // real side, in registration order
    std::vector<ModelHandler> handlers, pending;
    std::vector<int> modelRegistered;
    std::vector<ModelTouch> touches;
    std::vector<Event> real, expected;
    uint64_t sequence = 0;
    int nextId = 1;
    int touchSerial = 0;
    bool dispatching = false;
};

TEST_F(ModelTest, RandomRegistrationsAndTouchesMatchTheModel) {
    constexpr int STEPS = 100000;
    std::uniform_int_distribution<int> op(0, 99);
    std::vector<int> freeIds = {0, 1, 2, 3};
    std::size_t compared = 0;
    for (int step = 0; step < STEPS; ++step) {
        int o = op(rng);
        real.clear();
        expected.clear();
        std::vector<int> active;
        for (auto& t : touches)
            active.push_back(t.id);
        if (o < 12 || handlers.size() < 3) {
            Shape s = randomShape();
            registerReal(s);
            registerModel(s);
        } else if (o < 22) {
            std::vector<int> live = liveModelIds();
            if (live.empty()) continue;
            int id = live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(rng)];
            unregisterReal(id);
            unregisterModel(id);
        } else if (o < 50) {
            std::vector<int> idle;
            for (int id : freeIds)
                if (std::find(active.begin(), active.end(), id) == active.end()) idle.push_back(id);
            if (idle.empty()) continue;
            std::shuffle(idle.begin(), idle.end(), rng);
            idle.resize(std::min<std::size_t>(idle.size(), o < 45 ? 1 : 2));
            std::vector<Vec2> points(idle.size(), Vec2{1, 2});
            for (int id : idle)
                realSerials[id] = ++realSerial;
            d->touchesBegan(idle, points);
            modelDispatch(Began, idle);
        } else if (o < 95) {
            if (active.empty()) continue;
            std::vector<int> ids{
                active[std::uniform_int_distribution<std::size_t>(0, active.size() - 1)(rng)]};
            Phase p = o < 75 ? Moved : (o < 92 ? Ended : Cancelled);
            std::vector<Vec2> points(1, Vec2{3, 4});
            if (p == Moved) d->touchesMoved(ids, points);
            if (p == Ended) d->touchesEnded(ids, points);
            if (p == Cancelled) d->touchesCancelled(ids, points);
            modelDispatch(p, ids);
        } else {
            d->cancelAllTouches();
            modelDispatch(Cancelled, active);
        }
        compared += real.size();
        ASSERT_EQ(real, expected) << "step " << step << "\nreal:     " << describe(real)
                                  << "\nexpected: " << describe(expected);
        ASSERT_EQ(d->activeTouchCount(), touches.size()) << "step " << step;
        ASSERT_EQ(d->delegateCount(), liveModelIds().size()) << "step " << step;
        // Keep the population bounded so the run stays quick.
        while (registered.size() > 40) {
            int id = registered.front();
            unregisterReal(id);
            unregisterModel(id);
        }
    }
    EXPECT_GT(compared, static_cast<std::size_t>(STEPS)); // the run did deliver plenty of events
}

} // namespace
