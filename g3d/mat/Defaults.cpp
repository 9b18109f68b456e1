#include "g3d/mat/Defaults.h"

#include "g3d/shader/Shadow.h"

namespace g3d::mat {

gsl::Shader* Defaults::shadowShader = nullptr;

gsl::Shader* Defaults::get_shadowShader() {
    if (!shadowShader) {
        shadowShader = new shader::Shadow();
        shadowShader->priority = -1;
    }
    return shadowShader;
}

void Defaults::set_shadowShader(gsl::Shader* s) { shadowShader = s; }

}  // namespace g3d::mat
