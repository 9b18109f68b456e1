#include "Stats.h"

#include "binser/SavedClass.h"

template <class V>
void Stats::visitFields(V&) {
    // No saved field: only the object id is written.
}

VV_CLASS(Stats);
