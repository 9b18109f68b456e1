#pragma once
// Base of every shader class: a shader object carries the values of its parameters and its
// place (priority) in a shader list.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gsl {

class Shader : public rt::Object {
public:
    // -- ordering --
    void setPriority(rt::Int v) { priority = v; }

    rt::Int priority = 0;  // place in its list and in the linking order; lower first
};

}  // namespace gsl
