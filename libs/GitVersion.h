#pragma once
// What build the program is: written into saves, the options file and error reports.
#include "rt/String.h"

namespace libs {

class GitVersion {
public:
    static const rt::String BRANCH;
    static const rt::String HASH;
    static const rt::String BUILD_DT;    // "YYYY-MM-DD hh:mm:ss"
    static const rt::String BUILD_DATE;  // the first ten characters of BUILD_DT
};

}  // namespace libs
