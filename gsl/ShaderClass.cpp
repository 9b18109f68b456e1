#include "gsl/ShaderClass.h"

namespace gsl {

namespace {
rt::Map<rt::String, ShaderClass*>* registry = nullptr;
}

ShaderClass::ShaderClass(const rt::String& name, ShaderClass* parent, const rt::String& SRC)
    : name(name), parent(parent), SRC(SRC) {
    if (!registry) registry = new rt::Map<rt::String, ShaderClass*>();
    registry->set(name, this);
}

ShaderClass* ShaderClass::find(const rt::String& name) { return registry ? registry->get(name) : nullptr; }

}  // namespace gsl
