#pragma once
// A fixed-size array as saved data knows it: an rt::Array whose schema type is a vector rather
// than an array. Saved the same way; kept distinct so that schemas say what the class declares.
#include "rt/Array.h"

namespace binser {

template <class T>
class Vector : public rt::Array<T> {
public:
    Vector() = default;
    explicit Vector(rt::Int size) : rt::Array<T>(size) {}
};

}  // namespace binser
