#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace eng {

namespace {
// Atomic: worker threads (decoding, preloading) create and free plain engine objects too.
std::atomic<long> s_liveObjects{0};

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
} // namespace

Ref::Ref() {
    ++s_liveObjects;
}

Ref::~Ref() {
    assert(m_referenceCount <= 1 && "Deleted an object that others still reference; release() it instead?");
    --s_liveObjects;
}

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain() on an object that was already freed");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release() called more often than retain()");
    if (--m_referenceCount == 0) {
        m_referenceCount = 1; // keeps the destructor's assertion quiet
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

long Ref::liveObjects() {
    return s_liveObjects;
}

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it != stack.end()) stack.erase(it);
}

void AutoreleasePool::add(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // The process-wide pool; intentionally never destroyed so late autoreleases stay valid.
        static AutoreleasePool* root = new AutoreleasePool;
        (void)root;
    }
    return *stack.back();
}

} // namespace eng
