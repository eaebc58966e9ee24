/*
 * Lets the automation driver find and bring up parts of the make-up scene by name and read the
 * scene's state as named variables. Lookups start from a node tree and search down to the MakeUp
 * each time, so no scene pointer is kept between calls. registerAutomation() has to run first: it
 * puts the one provider ahead of those already present and hands over small readers that run
 * whenever a variable is asked for. The change counter and the painted-pixel counts read globals,
 * so they answer even when no make-up scene is running.
 */
#include "scenes/beauty/MakeUpAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/base/Array.h"
#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "kx/widgets/KXTrackBar.h"
#include "kx/widgets/KXVScrollLayer.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/MakeUp.h"
#include "scenes/minigames/PBase.h"

#include <string>

namespace makeup {

namespace {

MakeUp* findMakeUp(eng::Node* node) {
    // Null is an ordinary input, for example when no scene is running.
    if (!node) return nullptr;
    if (auto* s = dynamic_cast<MakeUp*>(node)) return s;
    // During a transition only the incoming scene is searched, so a MakeUp that is being left is
    // not found.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findMakeUp(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (MakeUp* s = findMakeUp(child)) return s;
    return nullptr;
}

MakeUp* runningMakeUp() {
    return findMakeUp(eng::Director::instance().getRunningScene());
}

// Null stands for an unknown name, no scene, or a list the scene does not have at the moment.
KXScrollLayer* listNamed(MakeUp* s, const std::string& list) {
    if (!s) return nullptr;
    if (list == "pageBar") return s->getPageBar();
    if (list == "sideList") return s->getSideList();
    return nullptr;
}

class MakeUpLists : public eng::AutomationProvider {
public:
    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        MakeUp* s = findMakeUp(root);
        if (!s) return nullptr;
        if (name == "undoButton") return s->getUndoButton();
        // A name on the page shown comes before the same name on the other pages.
        if (KXLayerJson* page = s->getPage(s->getCurrentPage()))
            if (eng::Node* n = page->getSubNodeByKey(name.c_str())) return n;
        return nullptr;
    }
    int listSize(eng::Node* root, const std::string& list) override {
        KXScrollLayer* l = listNamed(findMakeUp(root), list);
        // -1 means there is no such list, which keeps it apart from an empty list with 0 items.
        return l ? l->getItemCount() : -1;
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        MakeUp* s = findMakeUp(root);
        KXScrollLayer* l = listNamed(s, list);
        if (!l || index < 0 || index >= l->getItemCount()) return nullptr;
        if (list == "pageBar") {
            // A page is shown by turning to it. What the tap then lands on is the page's dot of the track
            // bar, which takes no touches: the middle of the page may hold an applier.
            s->showPage(index, false);
            KXTrackBar* dots = l->getPageChangedTrackbar();
            eng::Node* dot = dots ? dots->getChildByTag(index) : nullptr;
            if (!dot || dot->isVisible()) return dot;
            // The page shown wears the selected dot, a sprite of its own in the same place.
            for (eng::Node* other : dots->getChildren())
                if (other->isVisible() && other->getPosition() == dot->getPosition()) return other;
            return dot;
        }
        // A scroll action still running would carry the list away from the position set below.
        l->stopAllActions();
        // The position is asked of the item before: index 3 uses item 2. Index 0 has none before
        // it, so it takes the list's minimum.
        const float pos = index == 0 ? l->getMinPosition() : l->getItemScrollPosition(index - 1);
        l->setPositionY(pos);
        // Must come before the content node is read, because items around the new position may not
        // be loaded yet.
        l->lazyLoadPage(l->getPageFromPosition(pos), false);
        KXScrollItem* item = l->getItem(index);
        eng::Node* content = item ? item->getContentNode() : nullptr;
        // The thumbnails sit inside a layer as large as the window: the thumbnail is what a finger taps.
        if (content && !content->getChildren().empty()) return content->getChildren().front();
        return content;
    }
};

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

} // namespace

// Counts the pixels whose alpha is not 0, whatever their colour. A blank texture gives 0, while -1
// means there was no texture or its picture could not be read.
long long paintedPixels(eng::RenderTexture* texture) {
    if (!texture) return -1;
    eng::Image* image = texture->newImage(false);
    if (!image || !image->data()) return -1;
    const uint8_t* p = image->data();
    long long n = 0;
    // Pixels are four bytes with alpha last: in a picture of two pixels, 8 bytes, this looks at
    // bytes 3 and 7.
    for (std::size_t i = 3; i < image->dataSize(); i += 4)
        n += p[i] != 0;
    return n;
}

void registerAutomation() {
    // Static because the automation keeps the pointer after this function returns.
    static MakeUpLists provider;
    eng::Automation& a = eng::Automation::instance();
    // Taken out first so that a second registration does not list it twice.
    a.removeProvider(&provider);
    // Before the shell's layout names, so that the page shown wins over the other pages.
    std::vector<eng::AutomationProvider*> others = a.providers();
    // Runs over a copy, since removing changes the automation's own list. With A and B registered,
    // the result is this provider, A, B.
    for (eng::AutomationProvider* p : others)
        a.removeProvider(p);
    a.addProvider(&provider);
    for (eng::AutomationProvider* p : others)
        a.addProvider(p);
    // Wraps a reader so that the scene is looked up at each read; without one the variable is an
    // empty value, not 0.
    auto scene = [](auto read) {
        return [read]() -> eng::AutomationValue {
            MakeUp* s = runningMakeUp();
            return s ? read(s) : eng::AutomationValue();
        };
    };
    a.setStateVariable("makeUpPage", scene([](MakeUp* s) { return integer(s->getCurrentPage()); }));
    a.setStateVariable("makeUpLinerColour", scene([](MakeUp* s) { return integer(s->getLinerColour()); }));
    a.setStateVariable("makeUpShadowColour", scene([](MakeUp* s) { return integer(s->getShadowColour()); }));
    a.setStateVariable("makeUpLashColour", scene([](MakeUp* s) { return integer(s->getLashColour()); }));
    a.setStateVariable("makeUpOpenList", scene([](MakeUp* s) { return integer(s->getOpenList()); }));
    a.setStateVariable("makeUpCleaningMode",
                       scene([](MakeUp* s) { return eng::AutomationValue(s->isCleaningMode()); }));
    a.setStateVariable("makeUpClones", scene([](MakeUp* s) { return integer(s->cloneCount()); }));
    // The undo steps are class-wide, yet their depth is reported only while a scene is running.
    a.setStateVariable("makeUpUndoDepth",
                       scene([](MakeUp* s) { return integer(static_cast<long long>(s->undoDepth())); }));
    a.setStateVariable("makeUpPhoto",
                       scene([](MakeUp* s) { return eng::AutomationValue(s->isShowingPhoto()); }));
    a.setStateVariable(
        "makeUpTaskDialog", scene([](MakeUp* s) {
            // A shared duty dialog's name wins over the scene's own, which reads "explain"; an
            // empty string means neither is open.
            const std::string shared = PBase::openDutyDialogName();
            return eng::AutomationValue(!shared.empty() ? shared : s->getTaskDialog() ? "explain" : "");
        }));
    a.setStateVariable("changeTimes", [] { return integer(changeTimes); });
    for (int kind = 0; kind < MakeUp::KINDS; ++kind)
        a.setStateVariable("makeUpPainted" + std::to_string(kind), [kind] {
            // A missing or too short array counts as nothing painted, 0; an entry that is not a
            // render texture gives -1. The kind is captured by value because the loop variable is
            // gone when this runs.
            eng::Array* array = g_makeUpArray;
            if (!array || kind >= static_cast<int>(array->count())) return integer(0);
            return integer(paintedPixels(dynamic_cast<eng::RenderTexture*>(array->objectAtIndex(kind))));
        });
}

} // namespace makeup
