#include "g3d/shader/ShaderBuffers.h"

#include "gsl/RuntimeShaderData.h"

namespace g3d::shader {

ShaderBuffers::ShaderBuffers(gsl::RuntimeShaderData* s)
    : globals(new rt::Array<float>(s->globalsSize * 4)),
      params(new rt::Array<float>(s->paramsSize * 4)),
      tex(new rt::Array<mat::Texture*>(s->texturesCount)),
      buffers(s->bufferCount > 0 ? new rt::Array<Buffer*>(s->bufferCount) : nullptr) {}

void ShaderBuffers::grow(gsl::RuntimeShaderData* s) {
    if (globals->length() < s->globalsSize * 4) globals->resize(s->globalsSize * 4);
    if (params->length() < s->paramsSize * 4) params->resize(s->paramsSize * 4);
    if (tex->length() < s->texturesCount) tex->resize(s->texturesCount);
    if (s->bufferCount > 0) {
        if (!buffers)
            buffers = new rt::Array<Buffer*>(s->bufferCount);
        else if (buffers->length() < s->bufferCount)
            buffers->resize(s->bufferCount);
    }
}

}  // namespace g3d::shader
