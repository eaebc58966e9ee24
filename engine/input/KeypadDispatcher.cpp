#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

namespace eng {

struct KeypadDispatcher::Entry {
    KeypadDelegate* delegate = nullptr;
    RefPtr<Ref> retained;
    bool dead = false;
};

KeypadDispatcher::KeypadDispatcher() = default;
KeypadDispatcher::~KeypadDispatcher() = default;

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    auto live = [delegate](const auto& e) { return !e->dead && e->delegate == delegate; };
    return std::any_of(m_delegates.begin(), m_delegates.end(), live) ||
           std::any_of(m_pending.begin(), m_pending.end(), live);
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    auto e = std::make_shared<Entry>();
    e->delegate = delegate;
    e->retained.reset(dynamic_cast<Ref*>(delegate));
    if (m_dispatching)
        m_pending.push_back(std::move(e));
    else
        m_delegates.push_back(std::move(e));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (auto* list : {&m_delegates, &m_pending})
        for (auto& e : *list)
            if (e->delegate == delegate) e->dead = true;
    if (!m_dispatching) applyPending();
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto* list : {&m_delegates, &m_pending})
        for (auto& e : *list)
            e->dead = true;
    if (!m_dispatching) applyPending();
}

std::size_t KeypadDispatcher::delegateCount() const {
    std::size_t n = 0;
    for (auto* list : {&m_delegates, &m_pending})
        n += std::count_if(list->begin(), list->end(), [](const auto& e) { return !e->dead; });
    return n;
}

void KeypadDispatcher::applyPending() {
    std::vector<std::shared_ptr<Entry>> released; // destroyed last: a destructor may unregister others
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& e : pending)
        m_delegates.push_back(std::move(e));
    std::erase_if(m_delegates, [&](auto& e) {
        if (!e->dead) return false;
        released.push_back(std::move(e));
        return true;
    });
}

void KeypadDispatcher::dispatchBackClicked() {
    dispatch(true);
}

void KeypadDispatcher::dispatchMenuClicked() {
    dispatch(false);
}

void KeypadDispatcher::dispatch(bool back) {
    ++m_dispatching;
    for (std::size_t i = 0; i < m_delegates.size(); ++i) {
        std::shared_ptr<Entry> e = m_delegates[i];
        if (e->dead) continue;
        if (back)
            e->delegate->keyBackClicked();
        else
            e->delegate->keyMenuClicked();
    }
    if (--m_dispatching == 0) applyPending();
}

} // namespace eng
