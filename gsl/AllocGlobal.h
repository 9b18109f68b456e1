#pragma once
// Where one global value goes in a program half's globals buffer: the flattener places it, the
// shader manager writes it there each draw from the value published under its name.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {

class Type;

class AllocGlobal : public rt::Object {
public:
    // Takes the global id of the path at once.
    AllocGlobal(rt::Int pos, rt::String path, Type* type);
    // A copy of this record and the rest of its list; with resetGid every copied gid is 0 (the
    // ids are numbered again when a saved program is read back).
    AllocGlobal* clone(bool resetGid);

    rt::Int pos = 0;      // first float in the globals buffer; -1 for a per-object global
    rt::Int gid = 0;      // gsl::Globals id of the path
    rt::String path;      // dotted path: enclosing structures, then the variable's own name
    Type* type = nullptr;
    AllocGlobal* next = nullptr;
};

}  // namespace gsl
