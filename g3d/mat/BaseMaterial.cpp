#include "g3d/mat/BaseMaterial.h"

#include "g3d/mat/Pass.h"
#include "gsl/ShaderList.h"

namespace g3d::mat {

BaseMaterial::BaseMaterial(gsl::Shader* shader) {
    if (shader) initMainPass(shader);
}

void BaseMaterial::initMainPass(gsl::Shader* shader) {
    Pass* p = addPass(new Pass(u"default"));
    p->shaders = gsl::ShaderList::addSort(shader, p->shaders);
}

Pass* BaseMaterial::addPass(Pass* p) {
    p->nextPass = nullptr;
    if (!passes) {
        passes = p;
        return p;
    }
    Pass* last = passes;
    while (last->nextPass) last = last->nextPass;
    last->nextPass = p;
    return p;
}

bool BaseMaterial::removePass(Pass* p) {
    Pass* prev = nullptr;
    for (Pass* cur = passes; cur; prev = cur, cur = cur->nextPass) {
        if (cur != p) continue;
        if (prev)
            prev->nextPass = cur->nextPass;
        else
            passes = cur->nextPass;
        cur->nextPass = nullptr;
        return true;
    }
    return false;
}

Pass* BaseMaterial::getPass(const rt::String& name) const {
    for (Pass* cur = passes; cur; cur = cur->nextPass)
        if (cur->name == name) return cur;
    return nullptr;
}

}  // namespace g3d::mat
