#pragma once
// Where one parameter of a linked program goes: its place in the parameter buffer and the
// shader of the draw's list (and the parameter index in it) that supplies its value, or the
// global that supplies it per object. Textures and buffers are listed the same way, in
// texture-unit order.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {

class AllocGlobal;
class Type;

class AllocParam : public rt::Object {
public:
    AllocParam(rt::String name, rt::Int pos, rt::Int instance, rt::Int index, Type* type);
    // A copy of this record, its per-object global and the rest of its list; with resetGid
    // every copied gid is 0.
    AllocParam* clone(bool resetGid);

    rt::String name;
    rt::Int pos = 0;        // first float in the parameter buffer
    rt::Int instance = 0;   // position of the owning shader in the linked list; -1 per object
    rt::Int index = 0;      // the parameter's index in that shader; -1 per object
    Type* type = nullptr;
    AllocGlobal* perObjectGlobal = nullptr;  // the value comes from the globals
    AllocParam* next = nullptr;
};

}  // namespace gsl
