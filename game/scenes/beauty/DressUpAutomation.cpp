/*
 * Gives the automation driver its view of the wardrobe: one provider resolves node and list names
 * against the DressUp scene, and a set of state variables reads that scene or the globals behind
 * it. Both rely on findDressUp, the provider starting from the root it is handed and the scene
 * variables from the Director's running scene. The scene is looked up afresh at each read, so no
 * pointer to it is kept when scenes change. registerAutomation can run repeatedly, because it
 * takes its provider out before putting it back ahead of the others.
 */
#include "scenes/beauty/DressUpAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "scenes/beauty/DressUp.h"

#include <algorithm>
#include <string>

namespace dressup {

namespace {

// Searches depth first and returns the first match in child order. During a transition only the
// incoming scene is searched, so the outgoing one cannot answer for it.
DressUp* findDressUp(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* s = dynamic_cast<DressUp*>(node)) return s;
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findDressUp(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (DressUp* s = findDressUp(child)) return s;
    return nullptr;
}

DressUp* runningDressUp() {
    return findDressUp(eng::Director::instance().getRunningScene());
}

// Accepts the null that findDressUp may return. An unknown list name also gives null, which
// listSize reports as -1 and showListItem as no node.
KXScrollLayer* listNamed(DressUp* s, const std::string& list) {
    if (!s) return nullptr;
    if (list == "categoryBar") return s->getCategoryBar();
    if (list == "sideList") return s->getSideList();
    return nullptr;
}

class DressUpLists : public eng::AutomationProvider {
public:
    // The fixed button names are tested before the model's layout keys, so a placeholder with the
    // same name as a button cannot be reached.
    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        DressUp* s = findDressUp(root);
        if (!s) return nullptr;
        if (name == "showToggle") return s->getShowToggle();
        if (name == "shuffleButton") return s->getShuffleButton();
        if (name == "taskBackButton") return s->getTaskButton(1);
        if (name == "taskFinishButton") return s->getTaskButton(2);
        if (name == "taskButton") return s->getTaskButton(3);
        if (KXLayerJson* model = s->getModel())
            if (eng::Node* n = model->getSubNodeByKey(name.c_str())) return n;
        return nullptr;
    }
    int listSize(eng::Node* root, const std::string& list) override {
        KXScrollLayer* l = listNamed(findDressUp(root), list);
        return l ? l->getItemCount() : -1;
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        KXScrollLayer* l = listNamed(findDressUp(root), list);
        if (!l || index < 0 || index >= l->getItemCount()) return nullptr;
        // A scroll still in progress would carry the list away from the position set below.
        l->stopAllActions();
        // The first item shows at the list's start; item n scrolls to where item n - 1 would start.
        const float start = l->isHScrollbox() ? l->getMaxPosition() : l->getMinPosition();
        const float pos = index == 0 ? start : l->getItemScrollPosition(index - 1);
        if (l->isHScrollbox())
            l->setPositionX(pos);
        else
            l->setPositionY(pos);
        // The list is placed directly instead of being scrolled there, so the page at the new
        // position is asked to load before the item's content is handed out.
        l->lazyLoadPage(l->getPageFromPosition(pos), false);
        KXScrollItem* item = l->getItem(index);
        return item ? item->getContentNode() : nullptr;
    }
};

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

} // namespace

void registerAutomation() {
    // Static because the registry is given its address and uses it after this function returns.
    static DressUpLists provider;
    eng::Automation& a = eng::Automation::instance();
    // Taken out first, so that on a repeated call it is not among the others and does not get
    // added twice.
    a.removeProvider(&provider);
    // Before the shell's layout names, so that the wardrobe's own buttons win.
    std::vector<eng::AutomationProvider*> others = a.providers();
    // Loops over a copy, since removing providers changes the registry's own list. The copy also
    // preserves their relative order for adding them back.
    for (eng::AutomationProvider* p : others)
        a.removeProvider(p);
    a.addProvider(&provider);
    for (eng::AutomationProvider* p : others)
        a.addProvider(p);
    // Wraps a reader so that it gets the running DressUp at each read, or yields a default value
    // when there is none.
    auto scene = [](auto read) {
        return [read]() -> eng::AutomationValue {
            DressUp* s = runningDressUp();
            return s ? read(s) : eng::AutomationValue();
        };
    };
    a.setStateVariable("dressUpCategory", scene([](DressUp* s) { return integer(s->getOpenCategory()); }));
    a.setStateVariable("dressUpBarsShown",
                       scene([](DressUp* s) { return eng::AutomationValue(s->areBarsShown()); }));
    a.setStateVariable("dressUpPhoto",
                       scene([](DressUp* s) { return eng::AutomationValue(s->isShowingPhoto()); }));
    a.setStateVariable("dressUpTask",
                       scene([](DressUp* s) { return eng::AutomationValue(s->isTaskMode()); }));
    // A global rather than a scene member, so it can be read even when no wardrobe is running.
    a.setStateVariable("changeTimedress", [] { return integer(changeTimedress); });
    a.setStateVariable("dressUpMakeUp", scene([](DressUp* s) {
                           long long n = 0;
                           for (int i = 0; i < 5; ++i)
                               n += s->getMakeUpSprite(i) != nullptr;
                           return integer(n);
                       }));
    for (int c = 0; c < DressUp::CATEGORIES; ++c)
        a.setStateVariable("dressUpWorn" + std::to_string(c), scene([c](DressUp* s) {
                               KXSprite* w = s->getWorn(c);
                               return eng::AutomationValue(w && w->isVisible() ? w->getSpriteFileName()
                                                                               : std::string());
                           }));
}

} // namespace dressup
