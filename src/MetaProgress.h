#pragma once
// One item's progress in a profile of the older form, before the item meta data held item
// progress and forge investment. Records only come into being when such a profile is loaded:
// the profile normalises them after loading, then imports them into its item meta data when it
// has none yet.
#include <optional>

#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

class MetaProgress : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // How many records reached each forge upgrade level; an absent level counts for none.
    struct ForgeCounts {
        rt::Int atLeast1 = 0;
        rt::Int atLeast2 = 0;
        rt::Int exactly3 = 0;
    };

    // -- life cycle --
    MetaProgress() = default;  // a blank record, as loading makes it
    explicit MetaProgress(const rt::String& itemId) : itemId(itemId) {}

    // -- after loading --
    // Brings a record of an older form to the current one: a completed record becomes unlocked
    // at level 1, a record with a level is unlocked, an unlocked one gets level 1, and cells
    // counted under the oldest form become cells invested into the blueprint, at most one
    // below the item's cell cost (the `item` sheet). A record whose item no longer has a row
    // keeps its cells where they are: there is no cost to measure them against.
    void normalize();
    // The forge levels the records reached, for the import of the forge investment.
    static ForgeCounts countForgeLevels(const rt::Array<MetaProgress*>* records);

    template <class V>
    void visitFields(V& v);

    rt::String itemId;                       // row of the `item` sheet
    rt::Int investedDeziz = 0;               // cells invested into the item's blueprint
    bool isNew = false;                      // marked as new to the player
    bool unlocked = false;
    std::optional<rt::Int> upgradeLevel = 0; // forge upgrade level; none in some saves
    rt::Int n = 0;                           // cells invested under the oldest form
    bool done = false;                       // completed under the oldest form
    rt::Int metaLevel = 0;                   // progress level of the item
};
