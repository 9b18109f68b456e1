#pragma once
// Base of the renderer's property holders (renderers, materials): a dynamic record of
// properties that subclasses react to when it is replaced.
#include "rt/Dyn.h"
#include "rt/Object.h"

namespace gcore::impl {

class AnyProps : public rt::Object {
public:
    // A new empty record in the base.
    virtual rt::Dyn getDefaultProps(const rt::Dyn& kind = rt::Dyn());
    // Called after props changed; nothing in the base.
    virtual void refreshProps();
    rt::Dyn set_props(const rt::Dyn& record);

    rt::Dyn props;
};

}  // namespace gcore::impl
