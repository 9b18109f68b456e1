#include "g3d/shader/Buffers.h"

#include "gsl/RuntimeShader.h"

namespace g3d::shader {

Buffers::Buffers(gsl::RuntimeShader* s) : vertex(new ShaderBuffers(s->vertex)), fragment(new ShaderBuffers(s->fragment)) {}

}  // namespace g3d::shader
