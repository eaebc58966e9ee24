// Actions that happen at once: visibility, placement, removal and calls into game code.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <type_traits>

namespace eng {

namespace detail {
// A reference to `target` when it is a Ref, so a callback never outlives its object.
template <class T>
RefPtr<Ref> retainIfRef(T* target) {
    if constexpr (std::is_base_of_v<Ref, T>)
        return RefPtr<Ref>(target);
    else
        return {};
}
} // namespace detail

class Show : public ActionInstant {
public:
    static Show* create(); // autoreleased
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override; // Hide
};

class Hide : public ActionInstant {
public:
    static Hide* create(); // autoreleased
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override; // Show
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create(); // autoreleased
    void update(float t) override;
    ToggleVisibility* clone() const override;
};

// Sets the position (in the parent's space).
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position); // autoreleased
    void update(float t) override;
    Place* clone() const override;

private:
    Vec2 m_position;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true); // autoreleased
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool m_cleanup = true;
};

// Calls a function. The callback may stop or remove the node running it. The member-function forms
// retain their target (when it is a Ref) for the life of the action.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn); // autoreleased
    template <class T>
    static CallFunc* create(T* target, void (T::*selector)()) {
        return create([keep = detail::retainIfRef(target), target, selector] { (target->*selector)(); });
    }
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> m_fn;
};

// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn); // autoreleased
    template <class T>
    static CallFuncN* create(T* target, void (T::*selector)(Node*)) {
        return create(
            [keep = detail::retainIfRef(target), target, selector](Node* n) { (target->*selector)(n); });
    }
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> m_fn;
};

// Calls a function with the node running the action and a data pointer (not owned).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data); // autoreleased
    template <class T>
    static CallFuncND* create(T* target, void (T::*selector)(Node*, void*), void* data) {
        return create([keep = detail::retainIfRef(target), target,
                       selector](Node* n, void* d) { (target->*selector)(n, d); },
                      data);
    }
    void update(float t) override;
    CallFuncND* clone() const override;

private:
    std::function<void(Node*, void*)> m_fn;
    void* m_data = nullptr;
};

} // namespace eng
