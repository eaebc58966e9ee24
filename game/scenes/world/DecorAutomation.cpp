#include "scenes/world/DecorAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/base/Array.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "scenes/world/DecorChoices.h"
#include "scenes/world/DecorScene.h"
#include "scenes/world/TreeScene.h"

#include <string>
#include <vector>

namespace decor {

namespace {

DecorScene* findDecorScene(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* s = dynamic_cast<DecorScene*>(node)) return s;
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findDecorScene(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (DecorScene* s = findDecorScene(child)) return s;
    return nullptr;
}

DecorScene* runningDecorScene() {
    return findDecorScene(eng::Director::instance().getRunningScene());
}

KXScrollLayer* listNamed(DecorScene* s, const std::string& list) {
    if (!s) return nullptr;
    if (list == "categoryBar") return s->getCategoryBar();
    if (list == "sideList") return s->getSideList();
    return nullptr;
}

// The decorating scenes' lists for the driver; layout names come from the shell's provider.
class DecorLists : public eng::AutomationProvider {
public:
    int listSize(eng::Node* root, const std::string& list) override {
        KXScrollLayer* l = listNamed(findDecorScene(root), list);
        return l ? l->getItemCount() : -1;
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        KXScrollLayer* l = listNamed(findDecorScene(root), list);
        if (!l || index < 0 || index >= l->getItemCount()) return nullptr;
        l->stopAllActions();
        const float start = l->isHScrollbox() ? l->getMaxPosition() : l->getMinPosition();
        const float pos = index == 0 ? start : l->getItemScrollPosition(index - 1);
        if (l->isHScrollbox())
            l->setPositionX(pos);
        else
            l->setPositionY(pos);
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
    // Safe to call again (the host may reset the driver's registry): nothing is added twice.
    static DecorLists provider;
    eng::Automation& a = eng::Automation::instance();
    a.removeProvider(&provider);
    a.addProvider(&provider);
    static const char* const houseNames[kHouseCategories] = {
        "g_flagHouseRoof",  "g_flagHouseWall",        "g_flagHouseDoor",   "g_flagHouseWindows",
        "g_flagHouseFence", "g_flagHouseDecorations", "g_flagHouseLights", "g_flagHouseOutdoors"};
    for (int c = 0; c < kHouseCategories; ++c) {
        int* v = houseChoiceVariable(c);
        a.setStateVariable(houseNames[c], [v] { return integer(*v); });
    }
    static const std::pair<const char*, int> treeNames[] = {{"g_flagTreeBottom", 0},
                                                            {"g_flagTreeTop", 1},
                                                            {"g_flagTreeLights", 2},
                                                            {"g_flagTreeBanner", 3},
                                                            {"g_flagTreeAround", 6}};
    for (const auto& [name, c] : treeNames) {
        int* v = treeChoiceVariable(c);
        a.setStateVariable(name, [v] { return integer(*v); });
    }
    a.setStateVariable("treeChristmasCount", [] {
        return integer(TreeScene::s_christmasArray ? (long long)TreeScene::s_christmasArray->count() : 0);
    });
    a.setStateVariable("treeNormalCount", [] {
        return integer(TreeScene::s_normalArray ? (long long)TreeScene::s_normalArray->count() : 0);
    });
    a.setStateVariable("decorPhoto", [] {
        DecorScene* s = runningDecorScene();
        return eng::AutomationValue(s && s->isShowingPhoto());
    });
    a.setStateVariable("decorTaskMode", [] {
        DecorScene* s = runningDecorScene();
        return eng::AutomationValue(s && s->isTaskMode());
    });
    a.setStateVariable("decorTaskDialog", [] {
        DecorScene* s = runningDecorScene();
        return eng::AutomationValue(s ? s->getOpenTaskDialog() : std::string());
    });
    a.setStateVariable("decorOpenCategory", [] {
        DecorScene* s = runningDecorScene();
        return integer(s ? s->getOpenCategory() : -1);
    });
}

} // namespace decor
