#pragma once
// Opens the packed resources at start-up: base + ".pak", then base + 1, 2, ... + ".pak" up to
// the first missing number, later archives overriding earlier ones, and installs the resource
// loader over them (and as the game database's file reader).
#include "rt/String.h"

namespace mobile {

class Res {
public:
    // A missing first archive fails with "Can't open " + its path.
    static void initPak(const rt::String& file = u"res");
};

}  // namespace mobile
