// Named notifications between parts of the game that do not know each other.
//
// Observers are not retained: an observer removes itself (removeAllObservers(this), for example in
// onExit) before it goes. The posted object is kept alive for the length of the post. Adding and removing
// observers while a notification is delivered is safe; changes apply to the next post (a removed observer
// gets nothing more at once). Main thread only.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    // `target` identifies the observer for removal. When `sender` is not null, only posts with that
    // object are delivered. One target observes one name once; adding again replaces the callback.
    void addObserver(const void* target, const std::string& name, Callback callback, Ref* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*selector)(Ref*), const std::string& name, Ref* sender = nullptr) {
        addObserver(
            static_cast<const void*>(target), name, [target, selector](Ref* o) { (target->*selector)(o); },
            sender);
    }
    void removeObserver(const void* target, const std::string& name);
    // Every name `target` observes; returns how many were removed.
    std::size_t removeAllObservers(const void* target);

    // Calls every matching observer in order of registration with `object` (may be null).
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount() const;

private:
    NotificationCenter() = default;
    struct Observer;
    void prune();

    std::vector<std::shared_ptr<Observer>> m_observers;
    int m_posting = 0;
};

} // namespace eng
