#pragma once
// The shader programs of the source tree, for the tests that check every one of them.
// Header-only.
#include "rt/Array.h"
#include "rt/File.h"
#include "rt/String.h"

namespace gsltest {

// The .gsl files under dir, as paths that start with rel, in directory order.
inline void collectPrograms(const rt::String& dir, const rt::String& rel, rt::Array<rt::String>* out) {
    if (!rt::File::isDirectory(dir)) return;
    for (const rt::String& name : *rt::File::readDirectory(dir)) {
        rt::String path = dir + u"/" + name;
        rt::String r = rel.length() ? rel + u"/" + name : name;
        if (rt::File::isDirectory(path)) collectPrograms(path, r, out);
        else if (name.endsWith(u".gsl")) out->push(r);
    }
}

}  // namespace gsltest
