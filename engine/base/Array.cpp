#include "engine/base/Array.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

Array* Array::create() {
    return finishCreate(new Array, true);
}

Array* Array::createWithCapacity(std::size_t capacity) {
    auto* a = new Array;
    a->m_objects.reserve(capacity);
    return finishCreate(a, true);
}

Array* Array::create(std::initializer_list<Ref*> objects) {
    auto* a = new Array;
    for (Ref* o : objects)
        if (o) a->addObject(o);
    return finishCreate(a, true);
}

Array* Array::clone() const {
    auto* a = createWithCapacity(m_objects.size());
    a->addObjectsFromArray(this);
    return a;
}

Array::~Array() {
    removeAllObjects();
}

Ref* Array::objectAtIndex(std::size_t index) const {
    if (index >= m_objects.size()) {
        ENG_LOG_DEBUG("Array", "index %zu out of range (count %zu)", index, m_objects.size());
        return nullptr;
    }
    return m_objects[index];
}

std::size_t Array::indexOfObject(const Ref* object) const {
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    return it == m_objects.end() ? NOT_FOUND : static_cast<std::size_t>(it - m_objects.begin());
}

void Array::addObject(Ref* object) {
    ENG_CHECK_OR_RETURN("Array", object, "no object given; an array holds no nulls");
    object->retain();
    m_objects.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    std::vector<Ref*> copy = other->m_objects; // `other` may be this array
    for (Ref* o : copy)
        addObject(o);
}

void Array::insertObject(Ref* object, std::size_t index) {
    ENG_CHECK_OR_RETURN("Array", object, "no object given; an array holds no nulls");
    ENG_CHECK_OR_RETURN("Array", index <= m_objects.size(), "insert at %zu beyond count %zu", index,
                        m_objects.size());
    object->retain();
    m_objects.insert(m_objects.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void Array::removeObject(Ref* object) {
    std::size_t i = indexOfObject(object);
    if (i != NOT_FOUND) removeObjectAtIndex(i);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= m_objects.size()) {
        ENG_LOG_DEBUG("Array", "remove at %zu out of range (count %zu); ignored", index, m_objects.size());
        return;
    }
    // Out of the list before the release: a destructor may come back to this array.
    Ref* o = m_objects[index];
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
    o->release();
}

void Array::removeLastObject() {
    if (!m_objects.empty()) removeObjectAtIndex(m_objects.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    old.swap(m_objects);
    for (Ref* o : old)
        o->release();
}

void Array::replaceObjectAtIndex(std::size_t index, Ref* object) {
    if (!object || index >= m_objects.size()) {
        ENG_LOG_DEBUG("Array", "replace at %zu ignored (count %zu)", index, m_objects.size());
        return;
    }
    object->retain();
    Ref* old = m_objects[index];
    m_objects[index] = object;
    old->release();
}

void Array::exchangeObjectAtIndex(std::size_t a, std::size_t b) {
    if (a >= m_objects.size() || b >= m_objects.size()) return;
    std::swap(m_objects[a], m_objects[b]);
}

void Array::reverseObjects() {
    std::reverse(m_objects.begin(), m_objects.end());
}

void Array::sort(const std::function<bool(Ref*, Ref*)>& less) {
    if (less) std::stable_sort(m_objects.begin(), m_objects.end(), less);
}

} // namespace eng
