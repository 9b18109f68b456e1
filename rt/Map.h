#pragma once
// A hash map in the collected heap that iterates in insertion order, so no output, draw or save
// ever depends on hash values or addresses. Keys: integers, enums, String, object pointers
// (by identity), or any type with a KeyHash specialisation and ==. Removing a key and setting it
// again moves it to the end. A reference type, shared by pointer.
#include <new>

#include "rt/Array.h"
#include "rt/Gc.h"
#include "rt/Hash.h"
#include "rt/Object.h"

namespace rt {

template <class K, class V>
class Map : public Object {
public:
    struct Entry {
        K key;
        V value;
    };

    // -- reading --
    Int size() const { return count; }
    bool exists(const K& key) const { return find(key) >= 0; }
    // The value for key, or the default value (null, 0) when absent.
    V get(const K& key) const {
        Int i = find(key);
        return i >= 0 ? slots[i].entry.value : V{};
    }
    // Pointer to the stored value, or nullptr when absent; valid until the next change.
    V* getPtr(const K& key) {
        Int i = find(key);
        return i >= 0 ? &slots[i].entry.value : nullptr;
    }
    Array<K>* keys() const {
        Array<K>* a = new Array<K>();
        a->reserve(count);
        for (Int i = 0; i < used; i++)
            if (slots[i].live) a->push(slots[i].entry.key);
        return a;
    }
    Array<V>* values() const {
        Array<V>* a = new Array<V>();
        a->reserve(count);
        for (Int i = 0; i < used; i++)
            if (slots[i].live) a->push(slots[i].entry.value);
        return a;
    }

    // -- changing --
    void set(const K& key, const V& value) {
        UInt h = KeyHash<K>::hash(key);
        Int i = findHashed(key, h);
        if (i >= 0) {
            slots[i].entry.value = value;
            return;
        }
        if (used == slotCap) rebuild(count + 1);
        Int s = used++;
        new (&slots[s]) Slot{Entry{key, value}, h, true};
        count++;
        link(s, h);
    }
    bool remove(const K& key) {
        Int i = find(key);
        if (i < 0) return false;
        slots[i].live = false;
        slots[i].entry = Entry{};
        count--;
        removed++;
        // Tombstones stay in the index until the next rebuild; rebuild early when they dominate.
        if (removed > 16 && removed > count) rebuild(count);
        return true;
    }
    void clear() {
        slots = nullptr;
        index = nullptr;
        used = slotCap = count = removed = 0;
        indexMask = 0;
    }

    // -- iteration, in insertion order --
    class Iterator {
    public:
        Iterator(const Map* m, Int i) : m(m), i(i) { skip(); }
        const Entry& operator*() const { return m->slots[i].entry; }
        const Entry* operator->() const { return &m->slots[i].entry; }
        Iterator& operator++() {
            i++;
            skip();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i != o.i; }

    private:
        void skip() {
            while (i < m->used && !m->slots[i].live) i++;
        }
        const Map* m;
        Int i;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, used); }

private:
    struct Slot {
        Entry entry;
        UInt hash;
        bool live;
    };

    Int find(const K& key) const { return count == 0 ? -1 : findHashed(key, KeyHash<K>::hash(key)); }
    Int findHashed(const K& key, UInt h) const {
        if (!index) return -1;
        for (UInt probe = h & indexMask;; probe = (probe + 1) & indexMask) {
            Int s = index[probe];
            if (s < 0) return -1;
            if (slots[s].live && slots[s].hash == h && slots[s].entry.key == key) return s;
        }
    }
    void link(Int s, UInt h) {
        UInt probe = h & indexMask;
        while (index[probe] >= 0) probe = (probe + 1) & indexMask;
        index[probe] = s;
    }
    // Compacts the live entries (keeping their order) into storage for at least `need`.
    void rebuild(Int need) {
        Int cap = 8;
        while (cap < need * 2) cap *= 2;
        Slot* fresh = static_cast<Slot*>(gcAlloc(sizeof(Slot) * static_cast<std::size_t>(cap)));
        Int n = 0;
        for (Int i = 0; i < used; i++)
            if (slots[i].live) new (&fresh[n++]) Slot(slots[i]);
        Int indexCap = cap * 2;
        index = static_cast<Int*>(gcAllocAtomic(sizeof(Int) * static_cast<std::size_t>(indexCap)));
        for (Int i = 0; i < indexCap; i++) index[i] = -1;
        indexMask = static_cast<UInt>(indexCap - 1);
        slots = fresh;
        slotCap = cap;
        used = n;
        removed = 0;
        for (Int i = 0; i < n; i++) link(i, slots[i].hash);
    }

    Slot* slots = nullptr;   // entries in insertion order, dead ones marked
    Int* index = nullptr;    // open-addressing table of slot numbers, -1 empty
    UInt indexMask = 0;
    Int used = 0;            // slots written so far
    Int slotCap = 0;
    Int count = 0;           // live entries
    Int removed = 0;         // dead slots not yet compacted
};

}  // namespace rt
