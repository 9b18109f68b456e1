#pragma once
// The short, safe level between two biomes: an entrance, the Collector's room, a perk shop, a
// healing fountain and the exit, plus what every transition adds: a blacksmith, a bank entrance
// by chance, the level's challenge doors and the fountain's state for the difficulty. Transitions
// never receive automatic teleports.
//
// Each transition level has its recipe registered under its own class name ("T_Crypt"...); they
// differ only by the rows of one layout table (entrance, perk shop, exit) and a few special
// layouts, so one class serves them all, configured by its row.
#include <optional>

#include "level/LevelStruct.h"

namespace level::struct_ {

class Transition : public LevelStruct {
public:
    // Layouts that differ from the common chain.
    enum class Special { None, RiradCastle, Throne, Queen, ThreeExits, Bank, Castle };
    // One row of the layout table.
    struct Layout {
        const char16_t* className;
        const char16_t* entrance;      // template; null: a node of kind "Entrance"
        rt::Int entranceGroup;         // group of a kind entrance; -1 the default group
        rt::Int perkShop;              // -1 no perk shop nor fountain, 0 a perk shop, n its maxPerks
        const char16_t* perkTemplate;  // null: "PerkShop"
        const char16_t* exitTo;        // null: the level row's transitionTo
        const char16_t* exitTemplate;  // null: a plain exit node
        rt::Int defaultGroup;          // -1 keeps the base default
        bool challengeDoors;
        Special special;
    };
    static const Layout LAYOUTS[];
    static const rt::Int LAYOUT_COUNT;

    static constexpr rt::Int GROUP_TRANSITION = 25;
    static constexpr rt::Int GEN_FLAG_NO_FOUNTAIN_REFILL_1 = 4;
    static constexpr rt::Int GEN_FLAG_FOUNTAIN_REFILL_3 = 5;
    static constexpr rt::Int GEN_FLAG_BLACKSMITH = 6;
    static constexpr rt::Int GEN_FLAG_BANK = 14;

    // -- life cycle --
    Transition(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng, const Layout* layout);
    // Registers every transition class under its name.
    static void registerAll();

    // -- build hooks --
    RoomNode* buildMainRooms() override;
    void buildSecondaryRooms() override;
    void buildZChallengeDoors() override;
    void applyDifficulty() override;
    void addTeleports() override {}
    // A corridor of the transition group in the layouts with several exits.
    RoomNode* createCross(const rt::String& uid = rt::String()) override;

    // -- the bank --
    double bankChance() const;  // (worldDepth + 1) / 7
    // Whether this transition gets a bank entrance; one draw of the level's generator once the
    // profile's conditions hold.
    bool checkForBank();
    // The bank transition's exits towards the levels after the bank the player has reached.
    void getNextLevels();
    // The room with the background door to the Shipwreck level.
    RoomNode* createZDoorToShipwreck();

    const Layout* layout = nullptr;

private:
    rt::Int worldDepthOf(rt::DynRecord* levelRow) const;
};

}  // namespace level::struct_
