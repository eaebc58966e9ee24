#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace eng;

class KeyLayer : public Layer {
public:
    static KeyLayer* create(std::string name, std::vector<std::string>* log) {
        auto* l = new KeyLayer;
        l->m_name = std::move(name);
        l->m_log = log;
        return finishCreate(l, l->init());
    }
    void keyBackClicked() override {
        m_log->push_back(m_name + ":back");
        if (onBack) onBack();
    }
    void keyMenuClicked() override { m_log->push_back(m_name + ":menu"); }
    std::function<void()> onBack;

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class Keypad : public test::DirectorTest {
protected:
    KeypadDispatcher& keys() { return *Director::instance().keypadDispatcher(); }
    std::vector<std::string> log;
};

TEST_F(Keypad, EveryEnabledLayerOnStageGetsBothKeys) {
    auto* game = KeyLayer::create("game", &log);
    auto* toolbar = KeyLayer::create("toolbar", &log);
    auto* quiet = KeyLayer::create("quiet", &log);
    game->setKeypadEnabled(true);
    toolbar->setKeypadEnabled(true);
    game->addChild(toolbar);
    game->addChild(quiet);
    auto* offStage = KeyLayer::create("off", &log);
    offStage->setKeypadEnabled(true);
    scene->addChild(game);
    keys().dispatchBackClicked();
    keys().dispatchMenuClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"game:back", "toolbar:back", "game:menu", "toolbar:menu"}));
    game->removeFromParent();
    log.clear();
    keys().dispatchBackClicked();
    EXPECT_TRUE(log.empty());
}

TEST_F(Keypad, ABackKeyThatSwitchesScenesIsSafe) {
    auto* a = KeyLayer::create("a", &log);
    auto* b = KeyLayer::create("b", &log);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    scene->addChild(a);
    scene->addChild(b);
    auto* nextLayer = KeyLayer::create("next", &log);
    nextLayer->setKeypadEnabled(true);
    a->onBack = [&] {
        a->setKeypadEnabled(false);
        b->removeFromParent();      // unregistered: gets nothing more, even from this key press
        scene->addChild(nextLayer); // registers after this delivery
    };
    keys().dispatchBackClicked();
    EXPECT_EQ(log, std::vector<std::string>{"a:back"});
    log.clear();
    keys().dispatchBackClicked();
    EXPECT_EQ(log, std::vector<std::string>{"next:back"});
}

} // namespace
