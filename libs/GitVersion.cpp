#include "libs/GitVersion.h"

namespace libs {

const rt::String GitVersion::BRANCH = u"";
const rt::String GitVersion::HASH = u"0000000000000000000000000000000000000000";
const rt::String GitVersion::BUILD_DT = u"2023-12-13 16:19:24";
const rt::String GitVersion::BUILD_DATE = u"2023-12-13";

}  // namespace libs
