#pragma once
// The bindings of one profile of the input controller: per action, three pad inputs and three
// keys; -1 is unbound.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class BindingProfiles : public rt::Object {
public:
    BindingProfiles();

    rt::Array<rt::Int>* padA = nullptr;
    rt::Array<rt::Int>* padB = nullptr;
    rt::Array<rt::Int>* padC = nullptr;
    rt::Array<rt::Int>* primary = nullptr;
    rt::Array<rt::Int>* secondary = nullptr;
    rt::Array<rt::Int>* third = nullptr;
};

}  // namespace tool
