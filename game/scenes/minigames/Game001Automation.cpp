/*
 * Lets the automation driver find and read the placing game without holding a pointer to it. Node
 * and list questions go through one provider object, state questions through small reader
 * functions, and findGame is the common way in: it looks up the round again at every question, so
 * a round that has been replaced or left is not touched. The icon and list lookups also move the
 * strip, because an icon scrolled out of view could not be dragged. Registration may be repeated,
 * as the provider is taken out before it is added.
 */
#include "scenes/minigames/Game001Automation.h"

#include "engine/automation/Automation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/KXSprite.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "scenes/minigames/Game001.h"
#include "scenes/minigames/Game001Dialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace game001 {

namespace {

// Accepts the game itself, a scene holding it as a direct child, or a transition, where the search
// goes on in the incoming scene. During a change from one round to the next the new round is
// therefore the one found. Deeper descendants are not searched, and null answers null.
Game001* findGame(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* g = dynamic_cast<Game001*>(node)) return g;
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findGame(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (auto* g = dynamic_cast<Game001*>(child)) return g;
    return nullptr;
}

// Scrolls the strip so that its item `index` shows whole, the way a finger would drag it.
void scrollIntoView(KXHScrollLayer* strip, int index) {
    if (!strip || index < 0 || index >= strip->getItemCount()) return;
    KXScrollItem* item = strip->getItem(index);
    eng::Node* node = item ? item->getContentNode() : nullptr;
    if (!node) return;
    const eng::Rect view = strip->getScrollRect();
    // The item's centre is measured in the space of the strip's parent, as the view rectangle is
    // taken to be. With a view from 0 to 600, the strip at -100 and a 110 wide icon at 750, the
    // centre is 650 and the right edge 705, so the shift is -105 and the strip goes to -205.
    const float x = strip->getPositionX() + node->getPositionX();
    const float half = item->getWidth() / 2;
    float shift = 0;
    if (x - half < view.getMinX()) shift = view.getMinX() - (x - half);
    if (x + half > view.getMaxX()) shift = view.getMaxX() - (x + half);
    if (shift == 0) return;
    // A scroll still under way would move the strip on after this jump, so it is stopped first.
    // The clamp keeps the strip inside its own limits, even if the item then shows less than
    // whole.
    strip->stopAllActions();
    strip->setPositionX(
        std::clamp(strip->getPositionX() + shift, strip->getMinPosition(), strip->getMaxPosition()));
}

// The answer -1, for a null strip or an icon that is not in it, may be passed straight to
// scrollIntoView, which ignores negative indexes.
int stripIndexOf(KXHScrollLayer* strip, const eng::Node* icon) {
    for (int i = 0; strip && i < strip->getItemCount(); ++i)
        if (KXScrollItem* item = strip->getItem(i))
            if (item->getContentNode() == icon) return i;
    return -1;
}

class Game001Nodes : public eng::AutomationProvider {
public:
    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        Game001* g = findGame(root);
        if (!g || name.rfind("icon_", 0) != 0) return nullptr;
        // Five is the length of "icon_", so "icon_toy_003" looks for the key "toy_003". A goods
        // already placed is not matched, since its link is no longer missing.
        const std::string key = name.substr(5);
        for (const Game001::Linker& link : g->getLinkers())
            if (link.key == key && link.missing && link.icon) {
                scrollIntoView(g->getStrip(), stripIndexOf(g->getStrip(), link.icon));
                return link.icon;
            }
        return nullptr;
    }
    std::string nameOf(eng::Node* node) override {
        // No root is handed in here, so the round on stage is asked.
        Game001* g = runningGame();
        if (!g || !node) return {};
        for (const Game001::Linker& link : g->getLinkers())
            if (link.icon == node) return "icon_" + link.key;
        return {};
    }
    int listSize(eng::Node* root, const std::string& list) override {
        Game001* g = findGame(root);
        // -1 says that this is not a list of the game or that there is no strip, which keeps it
        // apart from 0, an empty strip.
        if (!g || list != "strip" || !g->getStrip()) return -1;
        return g->getStrip()->getItemCount();
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        Game001* g = findGame(root);
        if (!g || list != "strip") return nullptr;
        KXHScrollLayer* strip = g->getStrip();
        if (!strip || index < 0 || index >= strip->getItemCount()) return nullptr;
        scrollIntoView(strip, index);
        KXScrollItem* item = strip->getItem(index);
        return item ? item->getContentNode() : nullptr;
    }
};

// The topmost dialog still showing.
std::string dialogName(Game001* g) {
    std::string top;
    int topZ = -1;
    for (eng::Node* child : g->getChildren()) {
        auto* modal = dynamic_cast<QZModalDialog*>(child);
        // Equal z passes this test, so of two dialogs at the same z the later child wins. Dialogs
        // that are closing no longer count once isShowing is false.
        if (!modal || !modal->isShowing() || child->getZOrder() < topZ) continue;
        std::string name;
        KXBase* content = modal->getContent();
        if (dynamic_cast<GameBeginInfo*>(content))
            name = "begin";
        else if (dynamic_cast<Game001PauseWnd*>(content))
            name = "pause";
        else if (auto* info = dynamic_cast<Game001Info*>(content))
            name = info->getInfoType() == Game001Info::kRestart  ? "restart"
                   : info->getInfoType() == Game001Info::kStreet ? "street"
                                                                 : "timeUp";
        else
            name = "complete";
        top = name;
        topZ = child->getZOrder();
    }
    return top;
}

// Nothing is escaped, so the text must hold no quotes or backslashes.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

} // namespace

Game001* runningGame() {
    return findGame(eng::Director::instance().getRunningScene());
}

void registerAutomation() {
    // Static because the automation keeps the address after this function returns.
    static Game001Nodes provider;
    eng::Automation& a = eng::Automation::instance();
    a.removeProvider(&provider);
    a.addProvider(&provider);
    // Wraps a reader so that it runs against the round on stage at the moment of the question.
    // Without a round the variable yields an empty value and the reader is not called, which is
    // why the readers below use their pointer unchecked.
    auto game = [](auto read) {
        return [read]() -> eng::AutomationValue {
            Game001* g = runningGame();
            return g ? read(g) : eng::AutomationValue();
        };
    };
    a.setStateVariable("game001Picture", game([](Game001* g) { return integer(g->getPictureNumber()); }));
    a.setStateVariable("game001TimeLeft", game([](Game001* g) { return integer(g->getSecondsLeft()); }));
    a.setStateVariable("game001Time",
                       game([](Game001* g) { return eng::AutomationValue(g->getStatusBar().shownTime()); }));
    a.setStateVariable("game001Score", game([](Game001* g) { return integer(g->getPlacedCount()); }));
    a.setStateVariable("game001ScoreShown",
                       game([](Game001* g) { return eng::AutomationValue(g->getStatusBar().shownScore()); }));
    a.setStateVariable("game001Strip", game([](Game001* g) {
                           return integer(g->getStrip() ? g->getStrip()->getItemCount() : 0);
                       }));
    a.setStateVariable("game001Missing", game([](Game001* g) {
                           // The list holds just "[" until the first key is added, so the size
                           // test puts commas between entries but none before the first. With
                           // nothing missing the result is "[]".
                           std::string list = "[";
                           for (const Game001::Linker& link : g->getLinkers())
                               if (link.missing) list += (list.size() > 1 ? "," : "") + quoted(link.key);
                           return eng::AutomationValue(eng::RawJson{list + "]"});
                       }));
    a.setStateVariable(
        "game001Places", game([](Game001* g) {
            std::string list = "[";
            for (const Game001::Linker& link : g->getLinkers()) {
                const eng::Size s = link.guide->getContentSize();
                // Half the content size is the centre in the guide's own space, and the conversion
                // carries the layout's scale and position into the world point.
                const eng::Vec2 p = link.guide->convertToWorldSpace({s.width / 2, s.height / 2});
                char text[160];
                std::snprintf(text, sizeof text, "{\"key\":\"%s\",\"x\":%.1f,\"y\":%.1f,\"placed\":%s}",
                              link.key.c_str(), p.x, p.y, link.missing ? "false" : "true");
                list += (list.size() > 1 ? "," : "") + std::string(text);
            }
            return eng::AutomationValue(eng::RawJson{list + "]"});
        }));
    a.setStateVariable("game001Started",
                       game([](Game001* g) { return eng::AutomationValue(g->isStarted()); }));
    a.setStateVariable("game001Paused", game([](Game001* g) { return eng::AutomationValue(g->isPaused()); }));
    a.setStateVariable("game001Outcome", game([](Game001* g) {
                           const Game001::Outcome o = g->getOutcome();
                           return eng::AutomationValue(o == Game001::kWon    ? "won"
                                                       : o == Game001::kLost ? "lost"
                                                                             : "playing");
                       }));
    a.setStateVariable("game001Dialog", game([](Game001* g) { return eng::AutomationValue(dialogName(g)); }));
    a.setStateVariable("game001Wins", game([](Game001* g) { return integer(g->getWinCount()); }));
    a.setStateVariable("game001Losses", game([](Game001* g) { return integer(g->getLoseCount()); }));
}

} // namespace game001
