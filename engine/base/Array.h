// An ordered array of objects that retains what it holds (game-side lists, undo stacks, item lists).
//
// Indexes out of range never crash: reads give null and writes are ignored, with a debug log line.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

namespace eng {

class Array : public Ref {
public:
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    // Autoreleased.
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    // Null entries are skipped.
    static Array* create(std::initializer_list<Ref*> objects);
    // A new autoreleased array holding the same objects.
    Array* clone() const;
    ~Array() override;

    std::size_t count() const { return m_objects.size(); }
    bool empty() const { return m_objects.empty(); }
    // Null when out of range.
    Ref* objectAtIndex(std::size_t index) const;
    // The object as a T, or null (out of range or another type).
    template <class T>
    T* at(std::size_t index) const {
        return dynamic_cast<T*>(objectAtIndex(index));
    }
    Ref* firstObject() const { return m_objects.empty() ? nullptr : m_objects.front(); }
    Ref* lastObject() const { return m_objects.empty() ? nullptr : m_objects.back(); }
    // The first index of `object`, or NOT_FOUND.
    std::size_t indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != NOT_FOUND; }

    // Retains `object` (null is ignored).
    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    // `index` may equal count() (append).
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();
    void replaceObjectAtIndex(std::size_t index, Ref* object);
    void exchangeObjectAtIndex(std::size_t a, std::size_t b);
    void reverseObjects();
    // Stable sort with `less`.
    void sort(const std::function<bool(Ref*, Ref*)>& less);

    // Iteration over the objects (not to be modified while iterating).
    std::vector<Ref*>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<Ref*>::const_iterator end() const { return m_objects.end(); }

private:
    Array() = default;
    std::vector<Ref*> m_objects; // each retained once per occurrence
};

} // namespace eng
