#include "gcore/fmt/pak/FileSeek.h"

#include "rt/Error.h"

namespace gcore::fmt::pak {

void FileSeek::seek(rt::Input* input, rt::Float position) {
    if (!input->seek(position)) throw rt::Error(u"seek2 failure()");
}

}  // namespace gcore::fmt::pak
