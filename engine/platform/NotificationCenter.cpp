#include "engine/platform/NotificationCenter.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

struct NotificationCenter::Observer {
    const void* target = nullptr;
    std::string name;
    Callback callback;
    Ref* sender = nullptr; // compared, never dereferenced
    bool dead = false;
};

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* center = new NotificationCenter; // outlives static destruction
    return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback,
                                     Ref* sender) {
    ENG_CHECK_OR_RETURN("notifications", callback, "observer of \"%s\" without a callback", name.c_str());
    removeObserver(target, name);
    auto o = std::make_shared<Observer>();
    o->target = target;
    o->name = name;
    o->callback = std::move(callback);
    o->sender = sender;
    m_observers.push_back(std::move(o));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : m_observers)
        if (!o->dead && o->target == target && o->name == name) o->dead = true;
    prune();
}

std::size_t NotificationCenter::removeAllObservers(const void* target) {
    std::size_t n = 0;
    for (auto& o : m_observers)
        if (!o->dead && o->target == target) {
            o->dead = true;
            ++n;
        }
    prune();
    return n;
}

void NotificationCenter::prune() {
    if (m_posting == 0) std::erase_if(m_observers, [](const auto& o) { return o->dead; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> keep(object);
    ++m_posting;
    // Observers added by a callback join the list beyond `n` and wait for the next post.
    for (std::size_t i = 0, n = m_observers.size(); i < n; ++i) {
        std::shared_ptr<Observer> o = m_observers[i];
        if (o->dead || o->name != name) continue;
        if (o->sender && o->sender != object) continue;
        o->callback(object);
    }
    --m_posting;
    prune();
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_observers.begin(), m_observers.end(), [](const auto& o) { return !o->dead; }));
}

} // namespace eng
