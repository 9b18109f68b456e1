#pragma once
// Small questions about item rows that compare data without resolving it.
#include "rt/Dyn.h"
#include "rt/String.h"

class ItemTools {
public:
    // True when an entry of the row's `tags` has a `tag` equal to tagId, compared as text (the
    // reference is not resolved, so a tag missing from the itemTag sheet still compares).
    static bool hasTag(const rt::DynRecord* itemRow, const rt::String& tagId);
};
