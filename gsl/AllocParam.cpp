#include "gsl/AllocParam.h"

#include "gsl/AllocGlobal.h"

namespace gsl {

AllocParam::AllocParam(rt::String name, rt::Int pos, rt::Int instance, rt::Int index, Type* type)
    : name(name), pos(pos), instance(instance), index(index), type(type) {}

AllocParam* AllocParam::clone(bool resetGid) {
    AllocParam* head = nullptr;
    AllocParam* last = nullptr;
    for (AllocParam* p = this; p; p = p->next) {
        auto* c = new AllocParam(*p);
        c->next = nullptr;
        if (p->perObjectGlobal) {
            // Only the record itself: a per-object global is not chained to others.
            auto* g = new AllocGlobal(*p->perObjectGlobal);
            g->next = nullptr;
            if (resetGid) g->gid = 0;
            c->perObjectGlobal = g;
        }
        if (last)
            last->next = c;
        else
            head = c;
        last = c;
    }
    return head;
}

}  // namespace gsl
