#include "gfxgen/SampleGfx.h"

#include "gfxgen/SampleAtlas.h"

namespace gfxgen {

rt::Map<rt::String, rt::Bytes*>* SampleGfx::files() {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    SampleAtlas::make(files);
    return files;
}

}  // namespace gfxgen
