#include "scenes/beauty/SpaAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXTrackBar.h"
#include "scenes/beauty/MakeUpAutomation.h"
#include "scenes/beauty/Spa.h"

#include <string>

namespace spa {

namespace {

Spa* findSpa(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* s = dynamic_cast<Spa*>(node)) return s;
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findSpa(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (Spa* s = findSpa(child)) return s;
    return nullptr;
}

Spa* runningSpa() {
    return findSpa(eng::Director::instance().getRunningScene());
}

class SpaLists : public eng::AutomationProvider {
public:
    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        Spa* s = findSpa(root);
        if (!s) return nullptr;
        if (KXLayerJson* page = s->getPage(s->getCurrentPage()))
            if (eng::Node* n = page->getSubNodeByKey(name.c_str())) return n;
        KXLayerJson* big = s->getBigModel();
        if (big && big->isVisible())
            if (eng::Node* n = big->getSubNodeByKey(name.c_str())) return n;
        if (KXLayerJson* small = s->getSmallModel())
            if (eng::Node* n = small->getSubNodeByKey(name.c_str())) return n;
        return nullptr;
    }
    int listSize(eng::Node* root, const std::string& list) override {
        Spa* s = findSpa(root);
        return s && list == "pageBar" && s->getPageBar() ? s->getPageBar()->getItemCount() : -1;
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        Spa* s = findSpa(root);
        if (!s || list != "pageBar" || !s->getPageBar() || index < 0 || index >= Spa::PAGES) return nullptr;
        s->showPage(index, false);
        KXTrackBar* dots = s->getPageBar()->getPageChangedTrackbar();
        return dots ? dots->getChildByTag(index) : nullptr;
    }
};

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

} // namespace

void registerAutomation() {
    static SpaLists provider;
    eng::Automation& a = eng::Automation::instance();
    a.removeProvider(&provider);
    // Before the shell's layout names, so that the page shown wins over the other pages.
    std::vector<eng::AutomationProvider*> others = a.providers();
    for (eng::AutomationProvider* p : others)
        a.removeProvider(p);
    a.addProvider(&provider);
    for (eng::AutomationProvider* p : others)
        a.addProvider(p);
    auto scene = [](auto read) {
        return [read]() -> eng::AutomationValue {
            Spa* s = runningSpa();
            return s ? read(s) : eng::AutomationValue();
        };
    };
    a.setStateVariable("spaPage", scene([](Spa* s) { return integer(s->getCurrentPage()); }));
    a.setStateVariable("spaBubbles", scene([](Spa* s) { return integer(s->bubbleCount()); }));
    a.setStateVariable("spaBubbleStyle", scene([](Spa* s) { return integer(s->getBubbleStyle()); }));
    a.setStateVariable("spaTowelOn", scene([](Spa* s) { return eng::AutomationValue(s->isTowelOn()); }));
    a.setStateVariable("spaPhoto", scene([](Spa* s) { return eng::AutomationValue(s->isShowingPhoto()); }));
    a.setStateVariable("spaFacePainted", scene([](Spa* s) {
                           eng::RenderTexture* t = s->getFaceRender();
                           return integer(t && t->isVisible() ? makeup::paintedPixels(t) : 0);
                       }));
    const struct {
        const char* name;
        std::uint8_t* flag;
    } flags[] = {{"spaBrow", &brow},   {"spaAcne", &acne},       {"spaAcneMark", &acne_shadow},
                 {"spaPouch", &pouch}, {"spaFreckle", &freckle}, {"spaDirtyFace", &DIRTYFACE_TAG}};
    for (const auto& f : flags) {
        std::uint8_t* flag = f.flag;
        a.setStateVariable(f.name, [flag] { return integer(*flag); });
    }
}

} // namespace spa
