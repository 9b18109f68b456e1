#pragma once
// What build the program is, as the build configured it: the project's version (set once, in
// the build's project declaration), the build number (the commits of the source tree counted
// when the build was configured), the compile flags and the versions of the linked libraries.
// The title screen shows the first two; error reports carry all of them.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace platform {

class BuildInfo {
public:
    static const rt::String VERSION;       // "0.1.0"
    static const rt::String BUILD_NUMBER;  // "663"
    // The build type, the compiler and the options the program was compiled with.
    static rt::Array<rt::String>* buildFlags();
    // The libraries it links and their versions: a record of library name -> version text.
    static rt::Dyn libraries();
};

}  // namespace platform
