#include "engine/automation/Automation.h"

#include <algorithm>

namespace eng {

Automation& Automation::instance() {
    static Automation a;
    return a;
}

void Automation::addProvider(AutomationProvider* provider) {
    if (provider && std::find(m_providers.begin(), m_providers.end(), provider) == m_providers.end())
        m_providers.push_back(provider);
}

void Automation::removeProvider(AutomationProvider* provider) {
    std::erase(m_providers, provider);
}

void Automation::setStateVariable(const std::string& name, std::function<AutomationValue()> read) {
    for (auto& [n, r] : m_state)
        if (n == name) {
            r = std::move(read);
            return;
        }
    m_state.emplace_back(name, std::move(read));
}

void Automation::removeStateVariable(const std::string& name) {
    std::erase_if(m_state, [&](const auto& entry) { return entry.first == name; });
}

std::vector<std::pair<std::string, AutomationValue>> Automation::state() const {
    std::vector<std::pair<std::string, AutomationValue>> out;
    for (const auto& [name, read] : m_state)
        out.emplace_back(name, read ? read() : AutomationValue{});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

} // namespace eng
