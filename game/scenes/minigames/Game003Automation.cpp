/*
 * Exposes a running Game003 to the automation driver, through node names and through state
 * variables that are read on demand. registerAutomation installs both. After that, each lookup
 * starts from a scene root or the director's running scene, goes through findGame and asks the
 * game found there, so no game pointer is kept between calls. Without a game, node lookups give
 * null and variables give a default-constructed AutomationValue.
 */
#include "scenes/minigames/Game003Automation.h"

#include "content/names/Game003Names.h"
#include "engine/automation/Automation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "scenes/minigames/Game003.h"

#include <string>

namespace game003 {

namespace {

// Accepts the game itself, a scene with the game as a direct child, or a transition, which is
// followed into its incoming scene: during a fade the new game answers, not the old one. Deeper
// nodes are not searched, so a game wrapped in another layer would not be found.
Game003* findGame(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* g = dynamic_cast<Game003*>(node)) return g;
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findGame(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (auto* g = dynamic_cast<Game003*>(child)) return g;
    return nullptr;
}

Game003* runningGame() {
    return findGame(eng::Director::instance().getRunningScene());
}

// "listGoods3", "wrongGoods10": the number after the prefix, 0 when the name is not of that form.
int numberAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // The limit is tested before the next digit is added, so n stays at most 999 and cannot
        // overflow. For "wrongGoods10" n goes 0, 1, 10; a digit following 100 or more gives 0.
        if (name[i] < '0' || name[i] > '9' || n > 99) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

class GoodsNames : public eng::AutomationProvider {
public:
    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        Game003* g = findGame(root);
        if (!g) return nullptr;
        // A result of 0 means no match, so "listGoods0" falls through to null like a foreign name.
        // The upper range is left to the game's own lookup.
        if (int k = numberAfter(name, "listGoods")) return g->listGoods(k);
        if (int i = numberAfter(name, "wrongGoods")) return g->wrongGoods(i);
        return nullptr;
    }
};

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

// Takes the character before the last dot, so a file name ending in "7.png" gives "7". A null
// sprite, another sprite class or a name without a usable dot gives "?", which keeps the clock
// text two characters long.
std::string digitOf(eng::Sprite* sprite) {
    auto* kx = dynamic_cast<KXSprite*>(sprite);
    if (!kx) return "?";
    const std::string& file = kx->getSpriteFileName();
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? "?" : file.substr(dot - 1, 1);
}

} // namespace

void registerAutomation() {
    // Static because its address is handed to the automation and must outlive this call.
    static GoodsNames provider;
    eng::Automation& a = eng::Automation::instance();
    // Registration runs more than once, so the provider is taken out first and not added on top of
    // itself.
    a.removeProvider(&provider);
    a.addProvider(&provider);
    // Wraps a reader so that the game is looked up at each read; the variables therefore stay
    // valid when a restart replaces the scene.
    auto game = [](auto read) {
        return [read]() -> eng::AutomationValue {
            Game003* g = runningGame();
            return g ? read(g) : eng::AutomationValue();
        };
    };
    a.setStateVariable("game003TimeLeft", game([](Game003* g) { return integer(g->getTimeLeft()); }));
    a.setStateVariable("game003Clock", game([](Game003* g) {
                           return eng::AutomationValue(digitOf(g->getTimeTens()) +
                                                       digitOf(g->getTimeUnits()));
                       }));
    a.setStateVariable("game003Score", game([](Game003* g) { return integer(g->getFoundCount()); }));
    a.setStateVariable("game003List", game([](Game003* g) {
                           std::string text = "[";
                           for (int n : g->getList())
                               text += (text.size() > 1 ? "," : "") + std::to_string(n);
                           return eng::AutomationValue(eng::RawJson{text + "]"});
                       }));
    a.setStateVariable("game003Found", game([](Game003* g) {
                           std::string text = "[";
                           for (int k = 1; k <= Game003::LIST_LENGTH; ++k) {
                               eng::Node* line = g->getLayout()->getSubNodeByKey(
                                   content::names::game003::strikeLine(k).c_str());
                               if (line && line->isVisible())
                                   text += (text.size() > 1 ? "," : "") + std::to_string(k);
                           }
                           return eng::AutomationValue(eng::RawJson{text + "]"});
                       }));
    a.setStateVariable("game003Hearts", game([](Game003* g) { return integer(g->heartsLeft()); }));
    a.setStateVariable("game003Outcome", game([](Game003* g) {
                           switch (g->getOutcome()) {
                           case Game003::Outcome::Won:
                               return eng::AutomationValue(std::string("won"));
                           case Game003::Outcome::Lost:
                               return eng::AutomationValue(std::string("lost"));
                           default:
                               return eng::AutomationValue(std::string("playing"));
                           }
                       }));
    a.setStateVariable("game003Paused", game([](Game003* g) { return eng::AutomationValue(g->isPaused()); }));
    a.setStateVariable("game003Popup",
                       game([](Game003* g) { return eng::AutomationValue(g->openPopupName()); }));
}

} // namespace game003
