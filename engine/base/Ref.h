// Reference-counted objects, the autorelease pool and a small owning handle.
//
// Every engine object derives from Ref. A new object starts with a count of one owned by its creator;
// `create()` functions hand it to the current autorelease pool so the caller receives an object that
// lives until the end of the frame unless someone retains it. Inside the engine, prefer RefPtr over
// bare retain/release pairs. Not thread-safe: objects belong to the main thread.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is deleted when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();
    unsigned referenceCount() const { return m_referenceCount; }

    // Objects alive right now (all Ref subclasses), for statistics and leak checks in tests.
    static long liveObjects();

protected:
    Ref();

private:
    unsigned m_referenceCount = 1;
};

// Holds autoreleased objects until drained. Pools nest: the innermost one receives new objects.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool(); // drains
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object);
    // Releases every object added since the last drain (objects added while draining wait for the next).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

    // The innermost pool; there is always one (a process-wide pool drained by the director each frame).
    static AutoreleasePool& current();

private:
    std::vector<Ref*> m_objects;
};

// Owning handle: retains what it holds, releases on reset or destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains `object`.
    explicit RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (m_object) m_object->release();
    }

    // Takes over the creator's reference of a freshly constructed object without retaining it again.
    static RefPtr adopt(T* object) {
        RefPtr p;
        p.m_object = object;
        return p;
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    void reset(T* object = nullptr) { *this = RefPtr(object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const = default;
    bool operator==(const T* other) const { return m_object == other; }

private:
    T* m_object = nullptr;
};

// Finishes the `create()` convention: autoreleases `object` when its initialisation succeeded,
// otherwise deletes it and returns null. Usage: `return finishCreate(new Sprite, s->initWithFile(f))`.
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
