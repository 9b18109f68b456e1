#include "gcore/impl/AnyProps.h"

namespace gcore::impl {

rt::Dyn AnyProps::getDefaultProps(const rt::Dyn&) { return rt::Dyn::record(); }

void AnyProps::refreshProps() {}

rt::Dyn AnyProps::set_props(const rt::Dyn& record) {
    props = record;
    refreshProps();
    return record;
}

}  // namespace gcore::impl
