// What the automation driver can ask the game about: nodes by registry name, scroll lists, extra facts
// for node dumps, and the game's process-wide variables.
//
// The engine knows nothing of the game's layouts or globals; the game registers providers and state
// variables here and the host's driver reads them (tap-node, tap-item, dump, state). Nothing here
// changes how the game runs. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Node;

// A value for `state` and dumps. RawJson carries an already formatted JSON value (a record, a list).
struct RawJson {
    std::string text;
    bool operator==(const RawJson&) const = default;
};
using AutomationValue = std::variant<std::monostate, bool, long long, double, std::string, RawJson>;

class AutomationProvider {
public:
    virtual ~AutomationProvider() = default;
    // The node registered under `name` somewhere below `root` (the running scene), or null.
    virtual Node* findNode(Node* root, const std::string& name) {
        (void)root;
        (void)name;
        return nullptr;
    }
    // The registry name of `node`, "" if it has none.
    virtual std::string nameOf(Node* node) {
        (void)node;
        return {};
    }
    // Number of items of the scroll list registered as `list`, -1 when this provider does not know it.
    virtual int listSize(Node* root, const std::string& list) {
        (void)root;
        (void)list;
        return -1;
    }
    // Scrolls item `index` (0-based) of `list` into view at once and returns its node (null if absent).
    virtual Node* showListItem(Node* root, const std::string& list, int index) {
        (void)root;
        (void)list;
        (void)index;
        return nullptr;
    }
    // Adds facts about `node` for dumps (for example a skeleton's animation per track).
    virtual void describe(Node* node, std::vector<std::pair<std::string, AutomationValue>>& fields) {
        (void)node;
        (void)fields;
    }
};

class Automation {
public:
    static Automation& instance();

    // Providers are not owned; remove them before they die. Asked in registration order.
    void addProvider(AutomationProvider* provider);
    void removeProvider(AutomationProvider* provider);
    const std::vector<AutomationProvider*>& providers() const { return m_providers; }

    // A process-wide variable under its exact name in the game ("g_flagModel"); `read` is called each
    // time the driver asks. Setting a name again replaces it.
    void setStateVariable(const std::string& name, std::function<AutomationValue()> read);
    void removeStateVariable(const std::string& name);
    // Every variable, sorted by name.
    std::vector<std::pair<std::string, AutomationValue>> state() const;

private:
    Automation() = default;
    std::vector<AutomationProvider*> m_providers;
    std::vector<std::pair<std::string, std::function<AutomationValue()>>> m_state;
};

} // namespace eng
