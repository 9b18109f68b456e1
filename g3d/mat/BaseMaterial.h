#pragma once
// What a mesh of the 3D scene is drawn with: a chain of render passes linked by their nextPass,
// the first being the main pass. A property record (read and written by name) configures the
// subclasses.
#include "gcore/impl/AnyProps.h"
#include "rt/String.h"

namespace gsl {
class Shader;
}

namespace g3d::mat {

class Pass;

class BaseMaterial : public gcore::impl::AnyProps {
public:
    // With a shader, a main pass "default" holding it; without, no pass.
    explicit BaseMaterial(gsl::Shader* shader = nullptr);

    // -- passes --
    // Appends p at the end of the chain; returns p.
    Pass* addPass(Pass* p);
    // Unlinks p; whether it was in the chain.
    bool removePass(Pass* p);
    // The first pass of that name, or none.
    Pass* getPass(const rt::String& name) const;
    Pass* mainPass() const { return passes; }

    Pass* passes = nullptr;

protected:
    // The main pass "default" holding shader, for subclasses that make their shader first.
    void initMainPass(gsl::Shader* shader);
};

}  // namespace g3d::mat
