#pragma once
// A renderer effect node: this program's renderer has none to apply.
#include "gcore/prefab/Prefab.h"

namespace gcore::prefab::rfx {

class RendererFX : public Prefab {
public:
    explicit RendererFX(Prefab* parent = nullptr) : Prefab(parent) {}
    static constexpr const char16_t* CLASS_NAME = u"gcore.prefab.rfx.RendererFX";
    rt::String className() const override { return rt::String::fromUnits(CLASS_NAME); }
    void load(const rt::Dyn&) override {}
    rt::Dyn save() override { return rt::Dyn::record(); }
    void apply() {}
    void dispose() {}
};

}  // namespace gcore::prefab::rfx
