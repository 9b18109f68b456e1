#include "gsl/SearchMap.h"

namespace gsl {

SearchMap* SearchMap::child(rt::Int instanceId) {
    if (!next) next = new rt::Map<rt::Int, SearchMap*>();
    SearchMap* c = next->get(instanceId);
    if (!c) {
        c = new SearchMap();
        next->set(instanceId, c);
    }
    return c;
}

}  // namespace gsl
