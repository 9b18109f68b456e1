#include "_Stats/RunStats.h"

#include "binser/SavedClass.h"

template <class V>
void _Stats::RunStats::visitFields(V&) {
    // No saved field: only the object id is written.
}

VV_CLASS(_Stats::RunStats);
