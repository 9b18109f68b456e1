#include "gsl/AllocGlobal.h"

#include "gsl/Globals.h"

namespace gsl {

AllocGlobal::AllocGlobal(rt::Int pos, rt::String path, Type* type)
    : pos(pos), gid(Globals::allocID(path)), path(path), type(type) {}

AllocGlobal* AllocGlobal::clone(bool resetGid) {
    auto* head = new AllocGlobal(*this);
    AllocGlobal* last = head;
    for (AllocGlobal* g = next; g; g = g->next) {
        last->next = new AllocGlobal(*g);
        last = last->next;
    }
    if (resetGid)
        for (AllocGlobal* g = head; g; g = g->next) g->gid = 0;
    return head;
}

}  // namespace gsl
