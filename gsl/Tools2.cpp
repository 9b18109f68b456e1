#include "gsl/Tools2.h"

namespace gsl {

rt::String Tools2::toString(TGlobal g) {
    rt::String n = globalName(g);
    return n.substr(0, 1).toLowerCase() + n.substr(1);
}

}  // namespace gsl
