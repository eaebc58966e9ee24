/*
 * Publishes the running colour-pouring game's state to the automation driver as named read-only
 * variables. Each read looks the game up again from the director's running scene, so no game
 * pointer is kept between reads and registration works before any game exists. Without a game on
 * stage a variable yields a default-constructed value.
 */
#include "scenes/minigames/Game002Automation.h"

#include "engine/automation/Automation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "scenes/minigames/Game002.h"

#include <string>

namespace game002 {

namespace {

// Looks at the node itself and its direct children only, so a game nested deeper is not found. A
// null node gives null.
Game002* findGame(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* g = dynamic_cast<Game002*>(node)) return g;
    // While a transition runs it is the running scene itself, so the search goes on in the scene
    // coming in.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findGame(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (auto* g = dynamic_cast<Game002*>(child)) return g;
    return nullptr;
}

// The table follows the numeric order of Game002::COLOR, RED = 0 to PURPLE = 5; a change to the
// enum must be repeated here.
const char* colourName(Game002::COLOR c) {
    static const char* names[6] = {"red", "yellow", "blue", "orange", "green", "purple"};
    return names[c];
}

// Meant for primaries only: whatever is neither yellow nor blue falls through to the red bottle, a
// mixed colour too.
std::string bottle(Game002::COLOR c) {
    return c == Game002::YELLOW ? "water_001" : c == Game002::BLUE ? "water_002" : "water_003";
}

} // namespace

void registerAutomation() {
    eng::Automation& a = eng::Automation::instance();
    // Wraps a reader with the lookup and the no-game case, so the readers below can use g without
    // a null check.
    auto game = [](auto read) {
        return [read]() -> eng::AutomationValue {
            Game002* g = findGame(eng::Director::instance().getRunningScene());
            return g ? read(g) : eng::AutomationValue();
        };
    };
    auto integer = [](long long v) { return eng::AutomationValue(v); };
    a.setStateVariable("game002Step", game([=](Game002* g) { return integer(g->getCurrentStep()); }));
    a.setStateVariable("game002SecondsLeft", game([=](Game002* g) { return integer(g->getSecondsLeft()); }));
    a.setStateVariable("game002TimeShown",
                       game([](Game002* g) { return eng::AutomationValue(g->getTimeShown()); }));
    a.setStateVariable("game002Timing", game([](Game002* g) { return eng::AutomationValue(g->isTiming()); }));
    a.setStateVariable("game002Outcome",
                       game([](Game002* g) { return eng::AutomationValue(g->getOutcome()); }));
    a.setStateVariable("game002Targets", game([](Game002* g) {
                           std::string s;
                           for (int step = 0; step < 3; ++step)
                               s += std::string(step ? " " : "") + colourName(g->getTarget(step).color);
                           return eng::AutomationValue(s);
                       }));
    // Targets yellow and red, then a mix whose parts are blue and yellow, read "water_001
    // water_003 water_002+water_001".
    a.setStateVariable("game002Bottles", game([](Game002* g) {
                           const Game002::colorMake& mix = g->getTarget(2);
                           return eng::AutomationValue(bottle(g->getTarget(0).color) + " " +
                                                       bottle(g->getTarget(1).color) + " " +
                                                       bottle(mix.first) + "+" + bottle(mix.second));
                       }));
    a.setStateVariable("game002InGlass", game([](Game002* g) {
                           std::string s;
                           for (Game002::COLOR c : g->getColorsInGlass())
                               s += std::string(s.empty() ? "" : " ") + colourName(c);
                           // An empty glass gives an empty string; the separator is added only
                           // once s has content.
                           return eng::AutomationValue(s);
                       }));
    a.setStateVariable("game002Dialog",
                       game([](Game002* g) { return eng::AutomationValue(g->getOpenDialogName()); }));
    a.setStateVariable("game002Pouring",
                       game([](Game002* g) { return eng::AutomationValue(g->isPouring()); }));
    a.setStateVariable("game002Carrying",
                       game([](Game002* g) { return eng::AutomationValue(g->isCarrying()); }));
    a.setStateVariable("game002Paused", game([](Game002* g) { return eng::AutomationValue(g->isPaused()); }));
    a.setStateVariable("game002Intro",
                       game([](Game002* g) { return eng::AutomationValue(g->isIntroRunning()); }));
    a.setStateVariable("game002PartsOpacity",
                       game([=](Game002* g) { return integer(g->getPartsOpacity()); }));
    a.setStateVariable("game002MixedOpacity",
                       game([=](Game002* g) { return integer(g->getMixedOpacity()); }));
}

} // namespace game002
