#pragma once
// Positions an open archive at an absolute offset given as a double, so offsets beyond 2 GiB
// stay exact.
#include "rt/Input.h"

namespace gcore::fmt::pak {

class FileSeek {
public:
    // Fails with "seek2 failure()" when the archive cannot go there.
    static void seek(rt::Input* input, rt::Float position);
};

}  // namespace gcore::fmt::pak
