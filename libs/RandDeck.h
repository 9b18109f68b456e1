#pragma once
// A deck: deals its values in shuffled order and reshuffles when it runs out, so no value comes
// back before every other one has been dealt. The owner fills it and shuffles before the first
// pop (pushing does not shuffle). Values are matched with ==; an empty deck deals T{} (see
// RandList for plain numbers).
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Random.h"
#include "rt/Types.h"

namespace libs {

template <class T>
class RandDeck : public rt::Object {
public:
    // -- life cycle --
    // rnd(n) answers 0 .. n - 1; without one, shuffles use the general random source. A
    // capacity other than 0 creates the storage at once.
    explicit RandDeck(rt::Fn<rt::Int(rt::Int)> rnd = nullptr, rt::Int capacity = 0)
        : max(capacity), rnd(rnd ? rnd : rt::Fn<rt::Int(rt::Int)>(&rt::Random::intBelow)) {
        if (capacity != 0) a = new rt::Array<T>(capacity);
    }

    // -- filling --
    // New storage of the larger of minimum and 2 x max + 8 entries, keeping the values.
    void grow(rt::Int minimum = 0) {
        rt::Int wanted = 2 * max + 8;
        max = minimum > wanted ? minimum : wanted;
        auto* fresh = new rt::Array<T>(max);
        for (rt::Int i = 0; i < size; i++) (*fresh)[i] = (*a)[i];
        a = fresh;
    }
    void push(const T& value, rt::Int count = 1) {
        if (max < size + count) grow(size + count);
        for (rt::Int i = 0; i < count; i++) (*a)[size++] = value;
    }
    // Takes out the first equal value; the last value fills its place. A cursor left at the
    // new end restarts at 0 without a reshuffle.
    bool remove(const T& value) {
        rt::Int i = 0;
        while (i < size && !((*a)[i] == value)) i++;
        if (i == size) return false;
        size--;
        if (i != size) (*a)[i] = (*a)[size];
        if (cur == size) cur = 0;
        (*a)[size] = T{};
        return true;
    }
    void clear() {
        cur = 0;
        size = 0;
    }

    // -- dealing --
    void shuffle() {
        cur = 0;
        if (size < 2) return;
        for (rt::Int i = 0; i < size - 1; i++) {
            rt::Int j = i + rnd(size - i);
            T t = (*a)[i];
            (*a)[i] = (*a)[j];
            (*a)[j] = t;
        }
    }
    // The next value; after the last one the deck reshuffles.
    T pop() {
        if (size == 0) return T{};
        T v = (*a)[cur++];
        if (cur == size) shuffle();
        return v;
    }
    // The next value without dealing it; only for a deck that has storage.
    T peek() const {
        if (!a) rt::throwNull();
        return (*a)[cur];
    }

    rt::Int size = 0;                // number of values held
    rt::Array<T>* a = nullptr;       // storage: 0 .. size - 1 are values, the rest is spare room
    rt::Int cur = 0;                 // index of the next value to deal
    rt::Int max = 0;                 // capacity of the storage
    rt::Fn<rt::Int(rt::Int)> rnd;    // source of the shuffles
};

}  // namespace libs
