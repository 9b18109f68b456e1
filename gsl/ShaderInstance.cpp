#include "gsl/ShaderInstance.h"

#include "gsl/Tools.h"

namespace gsl {

ShaderInstance::ShaderInstance(ShaderData* shader) : id(Tools::allocVarId()), shader(shader) {}

}  // namespace gsl
