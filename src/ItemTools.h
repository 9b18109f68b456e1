#pragma once
// Small questions about item rows that compare data without resolving it, and their shown names.
#include "rt/Dyn.h"
#include "rt/String.h"

class ItemTools {
public:
    // True when an entry of the row's `tags` has a `tag` equal to tagId, compared as text (the
    // reference is not resolved, so a tag missing from the itemTag sheet still compares).
    static bool hasTag(const rt::DynRecord* itemRow, const rt::String& tagId);
    // The shown name of an item's blueprint: the row's name through the current catalogue (the
    // snake sword has a blueprint name of its own). A null row fails.
    static rt::String getBlueprintLocalizedName(const rt::DynRecord* itemRow);
};
