#include "tool/InventItemKind.h"

namespace tool {

rt::String InventItemKind::toString() const {
    rt::String name = rt::String::fromUnits(vvEnumDecl().constructors[static_cast<int>(kind)]);
    if (kind == Kind::__D_Passive) return name;
    return name + u"(" + itemId + u")";
}

}  // namespace tool
