/*
 * Lets an automation driver read the fashion show's state and reach its nodes by name, and decides
 * whether the host camera's answer names a file the show may load. Registration puts one
 * long-lived provider at the head of the driver's list and installs small readers for the state.
 * The provider and the scene readers look the show up afresh at every query, so they keep no
 * pointer to a scene that may be gone. A few readers use globals instead and answer even when no
 * show is running. The path check shares no state with the rest.
 */
#include "scenes/show/ShowAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXScrollItem.h"
#include "qz/QZSnapshotLayer.h"
#include "qz/QZToolbar.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/show/Show.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace show {

namespace {

// Searches depth first and returns the first show found. Of a transition only the incoming scene
// is searched, so a show that is just being left does not count.
Show* findShow(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* s = dynamic_cast<Show*>(node)) return s;
    if (auto* t = dynamic_cast<eng::TransitionScene*>(node)) return findShow(t->getInScene());
    for (eng::Node* child : node->getChildren())
        if (Show* s = findShow(child)) return s;
    return nullptr;
}

class ShowNodes : public eng::AutomationProvider {
public:
    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        Show* s = findShow(root);
        if (!s) return nullptr;
        if (name == "showGirl") return s->getGirl();
        if (name == "showFriend") return s->getFriend();
        if (name == "showCamera") return s->getTopLeftButton(Show::TAG_CAMERA);
        if (name == "showArCamera") return s->getTopLeftButton(Show::TAG_AR_CAMERA);
        if (name == "showStreet") return s->getTopLeftButton(Show::TAG_STREET);
        const struct {
            const char* name;
            int tag;
        } menu[] = {{"showMenuMain", Show::MENU_MAIN},
                    {"showMenuDress", Show::MENU_DRESS},
                    {"showMenuChoose", Show::MENU_CHOOSE},
                    {"showMenuSendAway", Show::MENU_SEND_AWAY}};
        // A popup name ends the search here even when there is no popup, so it never falls through
        // to the dialog's names.
        for (const auto& m : menu)
            if (name == m.name) return s->getPopupMenu() ? s->getPopupMenu()->getItemByTag(m.tag) : nullptr;
        if (KXLayerJson* dialog = s->getSelectLayout())
            if (eng::Node* n = dialog->getSubNodeByKey(name.c_str())) return n;
        return nullptr;
    }
    // Returns -1 when the show or the list is absent, which keeps that case apart from an existing
    // list with 0 items.
    int listSize(eng::Node* root, const std::string& list) override {
        Show* s = findShow(root);
        return s && list == "showFriendList" && s->getFriendList() ? s->getFriendList()->getItemCount() : -1;
    }
    eng::Node* showListItem(eng::Node* root, const std::string& list, int index) override {
        Show* s = findShow(root);
        KXHScrollLayer* l = s && list == "showFriendList" ? s->getFriendList() : nullptr;
        if (!l || index < 0 || index >= l->getItemCount()) return nullptr;
        // A scroll still running could move the list away again after the position is set below.
        l->stopAllActions();
        // Index 0 uses the list's maximum position, and index 3 uses the scroll position of item
        // 2.
        const float pos = index == 0 ? l->getMaxPosition() : l->getItemScrollPosition(index - 1);
        l->setPositionX(pos);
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
    static ShowNodes provider;
    eng::Automation& a = eng::Automation::instance();
    // Removing the provider first keeps it from being listed twice when registration runs again.
    a.removeProvider(&provider);
    // Before the shell's layout names, so that the show's own buttons win.
    std::vector<eng::AutomationProvider*> others = a.providers();
    // The loop walks a copy, since removal changes the driver's own list. Adding the others back
    // in the same order keeps their priority among themselves.
    for (eng::AutomationProvider* p : others)
        a.removeProvider(p);
    a.addProvider(&provider);
    for (eng::AutomationProvider* p : others)
        a.addProvider(p);
    // Wraps a reader so that it runs only on a show in the running scene; otherwise the variable
    // reads as an empty value.
    auto scene = [](auto read) {
        return [read]() -> eng::AutomationValue {
            Show* s = findShow(eng::Director::instance().getRunningScene());
            return s ? read(s) : eng::AutomationValue();
        };
    };
    a.setStateVariable("showBackdrop", scene([](Show* s) { return integer(s->getBackdropNumber()); }));
    a.setStateVariable("showFriend",
                       scene([](Show* s) { return eng::AutomationValue(s->getFriend() != nullptr); }));
    a.setStateVariable("showFriendSkin", [] { return integer(g_flagFriendSkin); });
    a.setStateVariable("showGirlTouches", scene([](Show* s) { return integer(s->getGirlTouches()); }));
    a.setStateVariable("friendClickTimes", [] { return integer(friendClickTimes); });
    a.setStateVariable("showPhoto", scene([](Show* s) { return eng::AutomationValue(s->isShowingPhoto()); }));
    a.setStateVariable("showSelectDialog",
                       scene([](Show* s) { return eng::AutomationValue(s->getSelectDialog() != nullptr); }));
    a.setStateVariable("g_boyIsHere", [] { return integer(g_boyIsHere); });
}

bool isUsableCameraPicture(const std::string& answer) {
    if (answer.empty() || answer == "N") return false;
    const std::string folder = KXUtils::getTemporaryFolderPath();
    if (folder.empty()) return false;
    std::error_code ec;
    // Resolving fails for a path that does not exist, and the error code turns that into a refusal
    // instead of an exception.
    const fs::path file = fs::canonical(answer, ec);
    if (ec || !fs::is_regular_file(file, ec)) return false;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return false;
    // Inside the folder, after every link and ".." is resolved.
    const auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // Whole path components are compared, not characters: with the folder /tmp/app, /tmp/app/a.png
    // passes, while /tmp/apple/a.png fails because "app" and "apple" differ.
    return r == root.end() && f != file.end();
}

} // namespace show
