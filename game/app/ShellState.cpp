#include "app/ShellState.h"

#include "app/ConfigLanguageSetting.h"
#include "app/Middle.h"
#include "engine/automation/Automation.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "scenes/beauty/BoyFriend.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/DressUpAutomation.h"
#include "scenes/beauty/MakeUpAutomation.h"
#include "scenes/beauty/SpaAutomation.h"
#include "scenes/minigames/DailyTaskRecord.h"
#include "scenes/minigames/Game001Automation.h"
#include "scenes/minigames/Game002Automation.h"
#include "scenes/minigames/Game003Automation.h"
#include "scenes/show/ShowAutomation.h"
#include "scenes/world/DecorAutomation.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

std::vector<std::string>& registeredNames() {
    static std::vector<std::string> names;
    return names;
}

void add(const std::string& name, std::function<eng::AutomationValue()> read) {
    eng::Automation::instance().setStateVariable(name, std::move(read));
    registeredNames().push_back(name);
}

eng::AutomationValue integer(long long v) {
    return eng::AutomationValue(v);
}

std::string plainClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    std::size_t colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// Finds layout nodes by their widget name for the driver (tap-node layer_rect002).
class LayoutNames : public eng::AutomationProvider {
public:
    // Of several layouts holding the name (the street loads its layout twice), the first one shown on
    // screen wins, then the first one shown at all.
    eng::Node* findNode(eng::Node* root, const std::string& name) override {
        std::vector<eng::Node*> hits;
        collect(root, name, hits);
        const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
        const eng::Size v = eng::Director::instance().getVisibleSize();
        const eng::Rect screen{o.x, o.y, v.width, v.height};
        for (eng::Node* n : hits)
            if (KXUtils::isVisibleInParent(n) && screen.intersectsRect(KXUtils::calculateAABBInWorld(n)))
                return n;
        for (eng::Node* n : hits)
            if (KXUtils::isVisibleInParent(n)) return n;
        return hits.empty() ? nullptr : hits.front();
    }
    void collect(eng::Node* root, const std::string& name, std::vector<eng::Node*>& hits) {
        if (!root) return;
        if (auto* layout = dynamic_cast<KXLayerJson*>(root))
            if (eng::Node* n = layout->getSubNodeByKey(name.c_str())) hits.push_back(n);
        for (eng::Node* child : root->getChildren())
            collect(child, name, hits);
    }
    std::string nameOf(eng::Node* node) override {
        for (eng::Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
            if (auto* layout = dynamic_cast<KXLayerJson*>(p))
                if (const char* key = layout->getSubKeyByNode(node)) return key;
        return {};
    }
};

LayoutNames& layoutNames() {
    static LayoutNames provider;
    return provider;
}

} // namespace

std::string ShellState::sceneName(eng::Scene* scene) {
    if (!scene) return {};
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(scene))
        return sceneName(transition->getInScene());
    if (scene->getChildren().empty()) return {};
    const eng::Node& layer = *scene->getChildren().front();
    return plainClassName(typeid(layer));
}

std::string ShellState::runningSceneName() {
    return sceneName(eng::Director::instance().getRunningScene());
}

void ShellState::registerAll() {
    unregisterAll();
    eng::Automation::instance().addProvider(&layoutNames());
    decor::registerAutomation();
    boyfriend::registerAutomation();
    makeup::registerAutomation();
    spa::registerAutomation();
    dressup::registerAutomation();
    show::registerAutomation();
    game001::registerAutomation();
    game002::registerAutomation();
    game003::registerAutomation();
    add("scene", [] { return eng::AutomationValue(runningSceneName()); });
    add("sceneId", [] { return integer(Middle::idForSceneName(runningSceneName())); });
    add("g_middleNextScene", [] { return integer(g_middleNextScene); });
    int count = 0;
    const carriedlook::Entry* entries = carriedlook::entries(count);
    for (int i = 0; i < count; ++i) {
        int* value = entries[i].value;
        add(entries[i].name, [value] { return integer(*value); });
    }
    add("g_makeUpArray",
        [] { return integer(g_makeUpArray ? static_cast<long long>(g_makeUpArray->count()) : 0); });
    add("isBGMusicMute", [] { return eng::AutomationValue(KXUtils::getIsBGMusicMute()); });
    add("isEffectMute", [] { return eng::AutomationValue(KXUtils::getIsEffectMute()); });
    add("LanguageType", [] { return integer(ConfigLanguageSetting::instance()->getCurLanguage()); });
    for (int n = 1; n <= DailyTaskRecord::TASK_COUNT; ++n) {
        add(DailyTaskRecord::key("game", n), [n] { return integer(DailyTaskRecord::state(n)); });
        add(DailyTaskRecord::key("gameKinds", n), [n] { return integer(DailyTaskRecord::kind(n)); });
        add(DailyTaskRecord::key("bubble", n), [n] { return integer(DailyTaskRecord::bubble(n) ? 1 : 0); });
        add(DailyTaskRecord::key("starGiven", n), [n] {
            return integer(
                eng::Settings::instance().getIntegerForKey(DailyTaskRecord::key("starGiven", n), 0));
        });
    }
    add("starCountInt", [] { return integer(DailyTaskRecord::starCount()); });
    add("lastDay", [] { return eng::AutomationValue(DailyTaskRecord::lastDay()); });
}

void ShellState::unregisterAll() {
    eng::Automation::instance().removeProvider(&layoutNames());
    for (const std::string& name : registeredNames())
        eng::Automation::instance().removeStateVariable(name);
    registeredNames().clear();
}
