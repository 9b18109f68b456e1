#pragma once
// What the content tools share when they write into the pack folder: a file is written only when
// its bytes changed (so the pack is rebuilt only for real changes), with its folders made first.
#include "rt/Bytes.h"
#include "rt/File.h"
#include "rt/String.h"

namespace packoutput {

inline void ensureDirectory(const rt::String& dir) {
    if (dir.length() == 0 || rt::File::isDirectory(dir)) return;
    rt::Int slash = dir.lastIndexOf(u"/");
    if (slash > 0) ensureDirectory(dir.substring(0, slash));
    rt::File::createDirectory(dir);
}

inline void writeIfChanged(const rt::String& path, const rt::Bytes* bytes) {
    if (rt::File::exists(path) && rt::File::getBytes(path)->equals(bytes)) return;
    ensureDirectory(path.substring(0, path.lastIndexOf(u"/")));
    rt::File::saveBytes(path, bytes);
}

}  // namespace packoutput
