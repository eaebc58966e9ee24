// The back and menu keys (Escape/Backspace and F1/Menu on the desktop).
//
// Every registered delegate gets every key press, in order of registration: a scene layer and its
// toolbar both see the back key. Registering or unregistering during delivery is safe and applies after
// it (an unregistered delegate gets nothing more at once), since a back key can switch scenes. Delegates
// that are Ref objects are retained while registered.
#pragma once

#include "engine/base/Ref.h"

#include <memory>
#include <vector>

namespace eng {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher : public Ref {
public:
    KeypadDispatcher();
    ~KeypadDispatcher() override;

    // Registering a registered delegate again is ignored.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    std::size_t delegateCount() const;

    void dispatchBackClicked();
    void dispatchMenuClicked();

private:
    struct Entry;
    void dispatch(bool back);
    void applyPending();

    std::vector<std::shared_ptr<Entry>> m_delegates;
    std::vector<std::shared_ptr<Entry>> m_pending;
    int m_dispatching = 0;
};

} // namespace eng
