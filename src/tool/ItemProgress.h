#pragma once
// One revealed item in the player's profile: the cells invested towards unlocking it, whether it
// is new to the player, and whether it is unlocked.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class ItemProgress : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    ItemProgress() = default;  // blank, as loading makes it
    explicit ItemProgress(const rt::String& itemId) : itemId(itemId) {}

    // Whether the record's "item" row carries the tag (the row must exist).
    bool hasTag(const rt::String& tag) const;

    template <class V>
    void visitFields(V& v);

    rt::String itemId;         // row of sheet "item"
    rt::Int investedDeziz = 0;  // cells invested; back to 0 when the item unlocks
    bool isNew = false;        // new for the player (the collector's screen shows it)
    bool unlocked = false;
};

}  // namespace tool
