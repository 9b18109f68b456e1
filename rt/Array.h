#pragma once
// A growable array in the collected heap: a reference type, shared by pointer like every object.
// Elements of arithmetic or enum type are stored in unscanned memory; anything else (pointers,
// String, Fn, Dyn, records) in scanned memory, so the elements keep what they point at alive.
// Elements are copied by assignment and never destroyed.
#include <initializer_list>
#include <new>
#include <type_traits>

#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Object.h"
#include "rt/Sort.h"

namespace rt {

template <class T>
class Array : public Object {
public:
    // -- making --
    Array() = default;
    explicit Array(Int count) { resize(count); }  // count default values
    Array(std::initializer_list<T> values) {
        reserve(static_cast<Int>(values.size()));
        for (const T& v : values) push(v);
    }
    static Array* of(std::initializer_list<T> values) { return new Array(values); }
    Array* copy() const {
        Array* a = new Array();
        a->reserve(len);
        for (Int i = 0; i < len; i++) a->push(items[i]);
        return a;
    }

    // -- reading --
    Int length() const { return len; }
    bool isEmpty() const { return len == 0; }
    T& operator[](Int i) {
        if (static_cast<UInt>(i) >= static_cast<UInt>(len)) throwOutOfRange(i, len);
        return items[i];
    }
    const T& operator[](Int i) const {
        if (static_cast<UInt>(i) >= static_cast<UInt>(len)) throwOutOfRange(i, len);
        return items[i];
    }
    // The element at i, or the default value (null, 0) outside the array.
    T get(Int i) const { return (static_cast<UInt>(i) < static_cast<UInt>(len)) ? items[i] : T{}; }
    // Writing past the end grows the array, filling the gap with default values.
    void set(Int i, const T& v) {
        if (i < 0) throwOutOfRange(i, len);
        if (i >= len) resize(i + 1);
        items[i] = v;
    }
    T* begin() { return items; }
    T* end() { return items + len; }
    const T* begin() const { return items; }
    const T* end() const { return items + len; }
    T first() const { return get(0); }
    T last() const { return get(len - 1); }

    // -- searching --
    Int indexOf(const T& v, Int from = 0) const {
        for (Int i = from < 0 ? 0 : from; i < len; i++)
            if (items[i] == v) return i;
        return -1;
    }
    Int lastIndexOf(const T& v) const {
        for (Int i = len - 1; i >= 0; i--)
            if (items[i] == v) return i;
        return -1;
    }
    bool contains(const T& v) const { return indexOf(v) >= 0; }

    // -- changing --
    void push(const T& v) {
        if (len == cap) grow(len + 1);
        new (items + len) T(v);
        len++;
    }
    // Removes and returns the last element; the default value when empty.
    T pop() {
        if (len == 0) return T{};
        T v = items[--len];
        items[len] = T{};  // drop the reference so the collector can free it
        return v;
    }
    // Removes and returns the first element; the default value when empty.
    T shift() {
        if (len == 0) return T{};
        T v = items[0];
        removeAt(0);
        return v;
    }
    void unshift(const T& v) { insert(0, v); }
    // Inserts at pos (clamped to 0..length; a negative pos counts from the end).
    void insert(Int pos, const T& v) {
        if (pos < 0) pos = (len + pos < 0) ? 0 : len + pos;
        if (pos > len) pos = len;
        push(v);
        for (Int i = len - 1; i > pos; i--) items[i] = items[i - 1];
        items[pos] = v;
    }
    // Removes the first element equal to v; whether one was removed.
    bool remove(const T& v) {
        Int i = indexOf(v);
        if (i < 0) return false;
        removeAt(i);
        return true;
    }
    void removeAt(Int i) {
        if (static_cast<UInt>(i) >= static_cast<UInt>(len)) throwOutOfRange(i, len);
        for (Int k = i; k + 1 < len; k++) items[k] = items[k + 1];
        items[--len] = T{};
    }
    // Removes count elements from pos and returns them.
    Array* splice(Int pos, Int count) {
        if (pos < 0) pos = (len + pos < 0) ? 0 : len + pos;
        if (pos > len) pos = len;
        if (count < 0) count = 0;
        if (count > len - pos) count = len - pos;
        Array* out = new Array();
        out->reserve(count);
        for (Int i = 0; i < count; i++) out->push(items[pos + i]);
        for (Int k = pos; k + count < len; k++) items[k] = items[k + count];
        for (Int k = len - count; k < len; k++) items[k] = T{};
        len -= count;
        return out;
    }
    // The elements from pos up to end (exclusive); negatives count from the end.
    Array* slice(Int pos, Int end = 0x7FFFFFFF) const {
        if (pos < 0) pos = (len + pos < 0) ? 0 : len + pos;
        if (end < 0) end = len + end;
        if (end > len) end = len;
        Array* out = new Array();
        for (Int i = pos; i < end; i++) out->push(items[i]);
        return out;
    }
    Array* concat(const Array* other) const {
        Array* out = copy();
        for (Int i = 0; i < other->len; i++) out->push(other->items[i]);
        return out;
    }
    void reverse() {
        for (Int i = 0, j = len - 1; i < j; i++, j--) {
            T t = items[i];
            items[i] = items[j];
            items[j] = t;
        }
    }
    void clear() {
        for (Int i = 0; i < len; i++) items[i] = T{};
        len = 0;
    }
    // Grows with default values or cuts to count elements.
    void resize(Int count) {
        if (count < 0) count = 0;
        if (count > cap) grow(count);
        for (Int i = len; i < count; i++) new (items + i) T();
        for (Int i = count; i < len; i++) items[i] = T{};
        len = count;
    }
    void reserve(Int count) {
        if (count > cap) grow(count);
    }
    // Stable sort by a comparator answering <0, 0 or >0.
    template <class Cmp>
    void sort(Cmp cmp) {
        stableSort(items, len, [&](const T& a, const T& b) { return cmp(a, b) < 0; });
    }

private:
    static constexpr bool ATOMIC = std::is_arithmetic_v<T> || std::is_enum_v<T>;

    void grow(Int minCap) {
        Int c = cap < 4 ? 4 : cap + cap / 2;
        if (c < minCap) c = minCap;
        std::size_t bytes = sizeof(T) * static_cast<std::size_t>(c);
        T* fresh = static_cast<T*>(ATOMIC ? gcAllocAtomic(bytes) : gcAlloc(bytes));
        for (Int i = 0; i < len; i++) new (fresh + i) T(items[i]);
        items = fresh;
        cap = c;
    }

    T* items = nullptr;
    Int len = 0;
    Int cap = 0;
};

}  // namespace rt
