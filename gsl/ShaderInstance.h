#pragma once
// A shader program specialised for one set of constant values.
#include "gsl/Ast.h"
#include "rt/Map.h"

namespace gsl {

class ShaderInstance : public rt::Object {
public:
    // Takes a fresh id from the counter variables use.
    explicit ShaderInstance(ShaderData* shader);

    rt::Int id = 0;
    ShaderData* shader = nullptr;
    rt::Map<rt::Int, rt::Int>* params = new rt::Map<rt::Int, rt::Int>();   // parameter variable id -> parameter index
};

}  // namespace gsl
