/*
 * Lets an automation driver find the spa's nodes, turn its page bar and read its state by name.
 * Node lookups search the root they are handed, while the state readers search the running scene,
 * so no pointer to a spa is kept between calls. Without a spa a lookup gives null, a list size is
 * -1 and a scene reader gives an empty value; the treatment flags are process-wide and are read
 * without a spa. Registering puts one static provider in front of those already there, then binds
 * the state variables.
 */
#include "scenes/beauty/SpaAutomation.h"

#include "content/names/SpaNames.h"
#include "engine/automation/Automation.h"
#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/paint/KXCanvas.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXTrackBar.h"
#include "scenes/beauty/MakeUpAutomation.h"
#include "scenes/beauty/Spa.h"

#include <algorithm>
#include <cmath>

#include <string>

namespace spa {

namespace {

constexpr const char* kSlicePrefix = "cukeSlice";

// Searches depth first and returns the first spa met. During a transition the search goes on in
// the incoming scene alone, so a spa that is being left is not found.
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
        // The page shown is asked first, so a key used by both the page and a model, such as a
        // towel or a cucumber, means the tool in the bar.
        if (KXLayerJson* page = s->getPage(s->getCurrentPage()))
            if (eng::Node* n = page->getSubNodeByKey(name.c_str())) return n;
        KXLayerJson* big = s->getBigModel();
        // A hidden close-up is skipped; a key that both models share, such as the hair, then falls
        // through to the full figure.
        if (big && big->isVisible())
            if (eng::Node* n = big->getSubNodeByKey(name.c_str())) return n;
        if (KXLayerJson* small = s->getSmallModel())
            if (eng::Node* n = small->getSubNodeByKey(name.c_str())) return n;
        // The cucumber slices taken from page 6 (on an eye or loose): "cukeSlice1", "cukeSlice2".
        for (int which : {1, 2})
            if (name == std::string(kSlicePrefix) + std::to_string(which)) return s->getCukeSlice(which);
        return nullptr;
    }
    // Gives -1 for another list name, for a root without a spa and for a spa whose page bar was
    // not built.
    int listSize(eng::Node* root, const std::string& list) override {
        Spa* s = findSpa(root);
        return s && list == "pageBar" && s->getPageBar() ? s->getPageBar()->getItemCount() : -1;
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        Spa* s = findSpa(root);
        // The index must lie in 0..8 here, because it goes on to showPage unchecked.
        if (!s || list != "pageBar" || !s->getPageBar() || index < 0 || index >= Spa::PAGES) return nullptr;
        s->showPage(index, false);
        // The highlighted dot stands in the page's place; a tap there touches no tool.
        KXTrackBar* dots = s->getPageBar()->getPageChangedTrackbar();
        return dots ? dots->getChildByTag(-1) : nullptr;
    }
};

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

// The share of a picture's texels that show (alpha above 16: an eraser leaves faint traces), 0..1 to four
// places; null without a picture.
eng::AutomationValue paintedShare(eng::RenderTexture* t) {
    eng::Image* image = t ? t->newImage(false) : nullptr; // autoreleased
    // A picture of less than one four-byte texel counts as no picture; this also keeps the
    // division below from dividing by zero.
    if (!image || !image->data() || image->dataSize() < 4) return {};
    const std::uint8_t* p = image->data();
    long long shown = 0;
    // Texels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4.
    for (std::size_t i = 3; i < image->dataSize(); i += 4)
        shown += p[i] > 16;
    // Scaling by 10000 before rounding keeps four places: 1 shown texel of 3 gives 0.3333.
    return eng::AutomationValue(std::round(double(shown) / double(image->dataSize() / 4) * 10000) / 10000);
}

eng::RenderTexture* renderOf(KXCanvas* canvas) {
    return canvas ? canvas->getRender() : nullptr;
}

} // namespace

void registerAutomation() {
    static SpaLists provider;
    eng::Automation& a = eng::Automation::instance();
    // Taken out first, so that registering again when a scene is built does not list the provider
    // twice.
    a.removeProvider(&provider);
    // Before the shell's layout names, so that the page shown wins over the other pages.
    std::vector<eng::AutomationProvider*> others = a.providers();
    // The loop runs over the copied list, since removing a provider changes the one that the
    // automation holds.
    for (eng::AutomationProvider* p : others)
        a.removeProvider(p);
    a.addProvider(&provider);
    // The others go back in their former order, so their precedence among themselves stays the
    // same.
    for (eng::AutomationProvider* p : others)
        a.addProvider(p);
    // Wraps a reader so that the spa is looked up at the moment of reading, not at registration.
    // The reader can therefore rely on a non-null spa.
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
                           // A hidden face picture counts as 0 even if old paint is still in its
                           // texture.
                           return integer(t && t->isVisible() ? makeup::paintedPixels(t) : 0);
                       }));
    // How much of each canvas is painted (the face picture and the conditioner only while shown); for
    // the erasable copies, how much of the dirt, acne, acne marks and eye bags is left.
    const struct {
        const char* name;
        eng::RenderTexture* (*texture)(Spa*);
    } canvases[] = {
        {"spaFaceCanvas",
         [](Spa* s) {
             return s->getFaceRender() && s->getFaceRender()->isVisible() ? s->getFaceRender() : nullptr;
         }},
        {"spaHairCanvas",
         [](Spa* s) {
             return s->getHairRender() && s->getHairRender()->isVisible() ? s->getHairRender() : nullptr;
         }},
        {"spaDirtCanvas", [](Spa* s) { return s->getDirtRender(); }},
        {"spaAcneCanvas", [](Spa* s) { return renderOf(s->getAcneCanvas()); }},
        {"spaAcneMarkCanvas", [](Spa* s) { return renderOf(s->getAcneMarkCanvas()); }},
        {"spaEyeBagCanvas", [](Spa* s) { return renderOf(s->getPouchCanvas()); }},
    };
    for (const auto& c : canvases) {
        // The function pointer is copied into the closure, because the local table is gone by the
        // time the variable is read.
        auto texture = c.texture;
        a.setStateVariable(c.name, scene([texture](Spa* s) {
                               eng::RenderTexture* t = texture(s);
                               // With a spa but no picture, or a hidden one, the answer is 0.0;
                               // the empty value is kept for having no spa.
                               return t ? paintedShare(t) : eng::AutomationValue(0.0);
                           }));
    }
    // The spa argument is unused, but going through the wrapper makes the count empty rather than
    // stale when no spa runs.
    a.setStateVariable("spaAcneCleared", scene([](Spa*) {
                           return integer(std::count(std::begin(ACNE_ARRAY), std::end(ACNE_ARRAY), 1));
                       }));
    a.setStateVariable("spaCukes", scene([](Spa* s) {
                           return integer(int(s->isLeftCukePlaced()) + int(s->isRightCukePlaced()));
                       }));
    a.setStateVariable("spaDrops", scene([](Spa* s) { return integer(s->dropCount()); }));
    // Reads the model on show, as each model has its own wet hair node and the tools fade them
    // separately.
    a.setStateVariable("spaHairWet", scene([](Spa* s) {
                           KXLayerJson* m =
                               s->getBigModel()->isVisible() ? s->getBigModel() : s->getSmallModel();
                           return integer(opacityOf(m->getSubNodeByKey(content::names::spa::kHairWet)));
                       }));
    const struct {
        const char* name;
        std::uint8_t* flag;
    } flags[] = {{"spaBrow", &brow},   {"spaAcne", &acne},       {"spaAcneMark", &acne_shadow},
                 {"spaPouch", &pouch}, {"spaFreckle", &freckle}, {"spaDirtyFace", &DIRTYFACE_TAG}};
    for (const auto& f : flags) {
        // Points at the global itself, so later changes by the tools are seen; the loop's table
        // does not outlive this call.
        std::uint8_t* flag = f.flag;
        a.setStateVariable(f.name, [flag] { return integer(*flag); });
    }
}

} // namespace spa
