#include "light/ContextState.h"

#include "g3d/pass/ShaderManager.h"
#include "gsl/Ast.h"

namespace light {

ContextState::ContextState(rt::Array<rt::String>* outputs) {
    if (!outputs) return;
    auto* list = new rt::Array<gsl::Output*>();
    for (const rt::String& name : *outputs) {
        auto* o = new gsl::Output(gsl::Output::Kind::Value);
        o->path = name;
        list->push(o);
    }
    manager = new g3d::pass::ShaderManager(list);
}

}  // namespace light
