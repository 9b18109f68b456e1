#pragma once
// Values the engine gives every shader by name (time, camera, lights). Names are numbered once
// for the whole program; render pass names share the numbering.
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {

class Globals : public rt::Object {
public:
    // The id of a name: ids run 0, 1, 2... in order of first request.
    static rt::Int allocID(rt::String name);

    static inline rt::Array<rt::String>* ALL = nullptr;      // registered names, by id
    static inline rt::Map<rt::String, rt::Int>* MAP = nullptr;  // name -> id
};

}  // namespace gsl
