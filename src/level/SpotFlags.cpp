#include "level/SpotFlags.h"

#include "binser/SavedClass.h"

template <class V>
void level::SpotFlags::visitFields(V& v) {
    v(u"low", low);
    v(u"high", high);
}
VV_CLASS(level::SpotFlags);
