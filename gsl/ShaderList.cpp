#include "gsl/ShaderList.h"

#include "gsl/Shader.h"

namespace gsl {

ShaderList* ShaderList::addSort(Shader* s, ShaderList* list) {
    if (!list || list->s->priority >= s->priority) return new ShaderList(s, list);
    ShaderList* prev = list;
    while (prev->next && prev->next->s->priority < s->priority) prev = prev->next;
    prev->next = new ShaderList(s, prev->next);
    return list;
}

}  // namespace gsl
