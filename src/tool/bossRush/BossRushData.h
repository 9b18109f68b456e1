#pragma once
// The profile's lasting boss-rush progress: which of the four game modes are open, which was
// opened last, and the boss-rush statue's customisation (eight parts, each with its chosen
// variant and the list of its variants the player has unlocked). It lives in the profile's
// statistics and is saved with them. The entrance doors ask which modes are open, the reward
// chest opens modes and statue parts, the statue draws itself from the chosen variants, and a
// new hero receives the blueprints that unlocked parts grant.
#include <optional>

#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool::bossRush {

class BossRushData : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // One game mode or statue variant: its own position in its list and whether it is open.
    // Saved as an anonymous record.
    class Unlock : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"idx", idx);
            v(u"unlock", unlock);
        }
        rt::Int idx = 0;
        bool unlock = false;
    };
    // How many times the player has reached a level (by `level` row id): the profile
    // statistics' count of reached biomes.
    using ReachedCount = rt::Fn<rt::Int(rt::String)>;
    // Whether the profile has revealed the blueprint of an item or it is on offer in the
    // collector's shop.
    using IsRevealed = rt::Fn<bool(rt::String)>;

    static constexpr rt::Int GAME_MODES = 4;
    static constexpr rt::Int PART_RANGE = 4;  // variants of each statue part, and materials
    static constexpr rt::Int PANT_RANGE = 3;  // variants of the trousers

    // -- life cycle --
    BossRushData() = default;
    // count entries, only the first open.
    static rt::Array<Unlock*>* makeUnlocks(rt::Int count);

    // -- game modes --
    // Opens a mode (0 when none is given) and remembers it as the newest; nothing changes when
    // it is open already. A mode the list does not hold is refused.
    void unlockGameMode(std::optional<rt::Int> index = std::nullopt);
    // Whether a mode can be played: it is open and the player has reached enough boss levels
    // (modes 0 and 1 are short runs, 2 and 3 long ones).
    bool isAvailable(rt::Int mode, const ReachedCount& reached) const;
    // Whether, for every stage of the `bossRush` sheet, the player has reached the level of one
    // of its bosses (a short run) or of `longModeLength` of them (a long run).
    static bool hasSeenEnoughBoss(bool shortRun, const ReachedCount& reached);

    // -- the statue --
    // "Copper", "Gold", "Shiny" for materials 1 to 3, "Stone" for any other value.
    rt::String getMaterial() const;
    rt::String getPantSpriteName() const;
    rt::String getTopSpriteName() const;
    // The blueprints that unlocked statue parts grant and the profile has not revealed yet, in
    // the order the hero picks them. A list too short for a check counts as locked there.
    rt::Array<rt::String>* getMissingBlueprints(const IsRevealed& hasRevealedItemOrInCollector) const;
    // Entry i of a list is present and open.
    static bool isUnlocked(const rt::Array<Unlock*>* list, rt::Int i);

    template <class V>
    void visitFields(V& v);

    rt::Array<Unlock*>* unlockedGameMode = makeUnlocks(GAME_MODES);
    std::optional<rt::Int> newGameMode;  // the mode opened last
    // Chosen variant of each statue part.
    rt::Int basement = 0;
    rt::Int cap = 0;
    rt::Int pant = 0;
    rt::Int skirt = 0;
    rt::Int skull = 0;
    rt::Int top = 0;
    rt::Int weapon = 0;
    rt::Int material = 0;
    // Variants of each part the player has unlocked.
    rt::Array<Unlock*>* basementUnlock = makeUnlocks(PART_RANGE);
    rt::Array<Unlock*>* capUnlock = makeUnlocks(PART_RANGE);
    rt::Array<Unlock*>* pantUnlock = makeUnlocks(PANT_RANGE);
    rt::Array<Unlock*>* skirtUnlock = makeUnlocks(PART_RANGE);
    rt::Array<Unlock*>* skullUnlock = makeUnlocks(PART_RANGE);
    rt::Array<Unlock*>* topUnlock = makeUnlocks(PART_RANGE);
    rt::Array<Unlock*>* weaponUnlock = makeUnlocks(PART_RANGE);
    rt::Array<Unlock*>* materialUnlock = makeUnlocks(PART_RANGE);
};

}  // namespace tool::bossRush
