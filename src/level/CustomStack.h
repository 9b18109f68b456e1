#pragma once
// A stack of integers that the rectangle searches of the level display reuse from one search to
// the next: users push by writing entry `length` of `v` and counting up, and pop by counting down.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class CustomStack : public rt::Object {
public:
    void push(rt::Int value) {
        if (length == v->length()) {
            // Grown by half when full, the old entries kept.
            auto* bigger = new rt::Array<rt::Int>(v->length() * 3 / 2);
            for (rt::Int i = 0; i < length; i++) (*bigger)[i] = (*v)[i];
            v = bigger;
        }
        (*v)[length++] = value;
    }
    rt::Int pop() { return (*v)[--length]; }
    rt::Int top() const { return (*v)[length - 1]; }
    bool isEmpty() const { return length == 0; }

    rt::Array<rt::Int>* v = new rt::Array<rt::Int>(128);
    rt::Int length = 0;
};

}  // namespace level
