#include "platform/BuildInfo.h"

#ifndef VV_VERSION
#define VV_VERSION "0.0.0"
#endif
#ifndef VV_BUILD_NUMBER
#define VV_BUILD_NUMBER "0"
#endif
#ifndef VV_BUILD_FLAGS
#define VV_BUILD_FLAGS ""
#endif
#ifndef VV_LIBRARIES
#define VV_LIBRARIES ""
#endif

namespace platform {

const rt::String BuildInfo::VERSION = u"" VV_VERSION;
const rt::String BuildInfo::BUILD_NUMBER = u"" VV_BUILD_NUMBER;

namespace {

// The build writes lists as texts joined by "|".
rt::Array<rt::String>* splitList(const char* text) {
    auto* out = new rt::Array<rt::String>();
    for (const rt::String& item : *rt::String::fromUtf8(text).split(u"|"))
        if (item.length() > 0) out->push(item);
    return out;
}

}  // namespace

rt::Array<rt::String>* BuildInfo::buildFlags() { return splitList(VV_BUILD_FLAGS); }

rt::Dyn BuildInfo::libraries() {
    rt::Dyn out = rt::Dyn::record();
    for (const rt::String& entry : *splitList(VV_LIBRARIES)) {
        rt::Int eq = entry.indexOf(u"=");
        if (eq > 0) out.setField(entry.substring(0, eq), entry.substr(eq + 1));
    }
    return out;
}

}  // namespace platform
