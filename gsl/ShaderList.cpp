#include "gsl/ShaderList.h"

#include "gsl/Shader.h"

namespace gsl {

ShaderList* ShaderList::addSort(Shader* s, ShaderList* list) {
    ShaderList* prev = nullptr;
    ShaderList* cur = list;
    while (cur && cur->s->priority < s->priority) {
        prev = cur;
        cur = cur->next;
    }
    auto* node = new ShaderList(s, cur);
    if (!prev) return node;
    prev->next = node;
    return list;
}

}  // namespace gsl
