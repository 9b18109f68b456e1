#pragma once
// Random helpers over arrays. rnd(n) answers 0 .. n - 1; without one, the general random source.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Random.h"
#include "rt/Types.h"

namespace libs {

class ArrayStd {
public:
    // 2 x length random exchanges, in place; returns the array.
    template <class T>
    static rt::Array<T>* shuffle(rt::Array<T>* a, rt::Fn<rt::Int(rt::Int)> rnd = nullptr) {
        rt::Int n = a->length();
        for (rt::Int k = 0; k < 2 * n; k++) {
            rt::Int i = draw(rnd, n);
            rt::Int j = draw(rnd, n);
            T t = (*a)[i];
            (*a)[i] = (*a)[j];
            (*a)[j] = t;
        }
        return a;
    }
    // A random element; T{} for an empty array.
    template <class T>
    static T getRandom(rt::Array<T>* a, rt::Fn<rt::Int(rt::Int)> rnd = nullptr) {
        return a->get(draw(rnd, a->length()));
    }

private:
    static rt::Int draw(const rt::Fn<rt::Int(rt::Int)>& rnd, rt::Int n) {
        return rnd ? rnd(n) : rt::Random::intBelow(n);
    }
};

}  // namespace libs
