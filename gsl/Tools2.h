#pragma once
// Text of a built-in function as the printer writes it.
#include "gsl/Ast.h"

namespace gsl {

class Tools2 {
public:
    // The constructor name with its first character in lower case ("LReflect" gives "lReflect").
    static rt::String toString(TGlobal g);
};

}  // namespace gsl
