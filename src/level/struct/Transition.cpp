#include "level/struct/Transition.h"

#include <algorithm>
#include <utility>

#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/GenContext.h"
#include "level/RoomFlag.h"
#include "libs/Rand.h"
#include "tool/BankTool.h"
#include "tool/GameData.h"

namespace level::struct_ {

namespace {

using S = Transition::Special;
constexpr const char16_t* KIND = nullptr;  // an entrance node of kind "Entrance"
constexpr const char16_t* PLAIN = nullptr;  // a plain exit node

rt::String str(const char16_t* s) { return s ? rt::String::fromUnits(s) : rt::String(); }

RoomNode::GenData* genData() { return new RoomNode::GenData(); }

template <size_t I>
LevelStruct* make(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng) {
    return new Transition(user, lInfos, rng, &Transition::LAYOUTS[I]);
}

template <size_t... I>
void registerLayouts(std::index_sequence<I...>) {
    (LevelStruct::registerRecipe(rt::String::fromUnits(Transition::LAYOUTS[I].className), &make<I>), ...);
}

}  // namespace

// class, entrance, entrance group, perk shop, perk template, exit to, exit template, default group,
// challenge doors, special layout
const Transition::Layout Transition::LAYOUTS[] = {
    {u"T_AncientTemple", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"ExitLiftDown", -1, true, S::None},
    {u"T_Astrolab", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_BeholderPit", KIND, -1, 0, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_BoatDock", u"EntranceDown", -1, -1, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_Bridge", u"BasicEntrance_R", -1, 0, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_Cavern", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"ExitLiftCavern", -1, true, S::None},
    {u"T_Cemetery", KIND, -1, 0, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_Cliff", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_ClockTower", u"EntranceDown", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_Courtyard", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_Crypt", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_Distillery", u"EntranceDown", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_RiradCastleHard", u"BasicEntrance_R_Large", -1, 0, nullptr, u"RiradCastleHard", u"Exit_LR", -1, true,
     S::None},
    {u"T_VuzareraStage", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_Giant", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"ExitLiftDown", -1, true, S::None},
    {u"T_Greenhouse", KIND, 80, 1, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_Lighthouse", u"BasicEntrance_R", -1, 0, nullptr, nullptr, PLAIN, -1, false, S::None},
    {u"T_Observatory", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_Ossuary", u"EntranceOssuaryDown", -1, 0, nullptr, nullptr, u"TransitionOssuary", -1, true, S::None},
    {u"T_OssuaryAfterPrison", u"EntranceOssuaryDown", -1, 0, nullptr, nullptr, u"TransitionOssuary", -1, true,
     S::None},
    {u"T_PrisonCorrupt", u"EntranceDown", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_PrisonDepths", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_PurpleGarden", u"BasicEntrance_R_Large", -1, 0, nullptr, u"PurpleGarden", u"Exit_LR", -1, true, S::None},
    {u"T_Roof", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"ExitLiftUp", -1, true, S::None},
    {u"T_RoofAfterPrison", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_SewerDepths", u"EntranceDown", -1, 0, nullptr, nullptr, u"ExitLiftDown", -1, true, S::None},
    {u"T_SewerDepthsAfterPrison", u"EntranceOssuaryDown", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_SewerShort", u"EntranceSewerDown", -1, 0, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_Swamp", KIND, 80, 2, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_SwampAfterPrison", KIND, 80, 0, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_SwampHeart", u"EntranceSwampHeart", -1, 2, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_Throne", u"EntranceDown", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::Throne},
    {u"T_TopClockTower", KIND, -1, 0, nullptr, nullptr, PLAIN, -1, true, S::None},
    {u"T_Tumulus", u"BasicEntrance_R", -1, 0, nullptr, nullptr, u"Exit_LR", -1, true, S::None},
    {u"T_DeathArena", u"EntranceReverseToUp", -1, 0, u"RiradArenaPerkShop", u"RiradArena", u"ExitDeathArenaLeft",
     118, false, S::None},
    {u"T_RiradArena", u"EntranceReverseToUp", -1, 0, u"RiradArenaPerkShop", u"RiradArena", u"ExitRiradArenaLeft",
     118, false, S::None},
    {u"T_Queen", u"EntranceUpOutside", -1, 0, u"PerkShop_UD", u"QueenArena", u"Exit_Pulley", 104, false, S::Queen},
    {u"T_RiradCastle", u"BasicEntrance_R_Large", -1, 0, nullptr, u"RiradCastle", u"Exit_LR", -1, true,
     S::RiradCastle},
    {u"T_Castle", u"EntranceDown", -1, 0, nullptr, u"Vevodo", u"Exit_LR", -1, true, S::Castle},
    {u"T_Bank", u"BasicEntrance_R", -1, 0, nullptr, nullptr, PLAIN, -1, true, S::Bank},
    {u"T_AfterBridge", KIND, -1, 0, nullptr, u"StiltVillage", PLAIN, -1, true, S::ThreeExits},
    {u"T_AfterSwamp", KIND, -1, 0, nullptr, u"StiltVillage", PLAIN, -1, true, S::ThreeExits},
    {u"T_AfterTumulus", KIND, -1, 0, nullptr, nullptr, PLAIN, -1, true, S::ThreeExits},
};
const rt::Int Transition::LAYOUT_COUNT = sizeof(LAYOUTS) / sizeof(LAYOUTS[0]);

Transition::Transition(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng, const Layout* layout)
    : LevelStruct(user, lInfos, rng), layout(layout) {}

void Transition::registerAll() {
    registerLayouts(std::make_index_sequence<sizeof(LAYOUTS) / sizeof(LAYOUTS[0])>());
}

// -- build hooks --

RoomNode* Transition::buildMainRooms() {
    if (layout->defaultGroup >= 0) defaultGroup = layout->defaultGroup;
    rt::String cls = str(layout->className);
    RoomNode* start = layout->entrance
                          ? createNode(rt::String(), str(layout->entrance), std::nullopt, u"start")
                          : createNode(u"Entrance", rt::String(),
                                       layout->entranceGroup >= 0 ? std::optional<rt::Int>(layout->entranceGroup)
                                                                  : std::nullopt,
                                       u"start");
    auto* made = new rt::Array<RoomNode*>();
    made->push(start);
    RoomNode* prev = start;
    if (layout->special == Special::RiradCastle) {
        RoomNode* cross = createNode(u"Corridor", rt::String(), std::nullopt, u"tavrekCross");
        cross->set_parent(prev);
        prev = cross;
    }
    if (layout->special == Special::Throne && levelId() == u"T_ThroneAfterGiant") {
        RoomNode* scrolls = createNode(rt::String(), u"GiveTwoScrolls");
        scrolls->set_parent(prev);
        prev = scrolls;
    }
    RoomNode* collector = createNode(u"Collector", rt::String(), std::nullopt, u"Collector");
    collector->set_parent(prev);
    made->push(collector);
    prev = collector;
    if (layout->perkShop >= 0) {
        RoomNode* perk = createNode(rt::String(), layout->perkTemplate ? str(layout->perkTemplate) : u"PerkShop");
        if (layout->perkShop > 0) {
            RoomNode::GenData* gd = genData();
            gd->maxPerks = layout->perkShop;
            perk->addGenData(gd);
        }
        perk->set_parent(prev);
        RoomNode* healing = createNode(u"Healing", rt::String(), std::nullopt, u"Healing");
        healing->set_parent(perk);
        made->push(perk);
        made->push(healing);
        prev = healing;
    }

    if (layout->special == Special::ThreeExits || layout->special == Special::Bank) {
        RoomNode* cross = createCross(u"exitCross");
        cross->set_parent(prev);
        if (layout->special == Special::Bank) {
            getNextLevels();
            return start;
        }
        bool afterTumulus = cls == u"T_AfterTumulus";
        RoomNode* lift = createExit(str(afterTumulus ? u"ClockTower" : u"Tumulus"), u"TU_TransitionExit", std::nullopt,
                                    afterTumulus ? rt::String(u"elevatorExit") : rt::String());
        lift->set_parent(cross);
        if (!afterTumulus) createExit(str(layout->exitTo), rt::String(), std::nullopt, u"exit")->set_parent(lift);
        RoomNode* gate = createNode(str(afterTumulus ? u"TeleportGate" : u"WallJumpGate"), rt::String(), std::nullopt,
                                    u"gate");
        gate->set_parent(cross);
        const char16_t* behind = afterTumulus ? u"Crypt" : cls == u"T_AfterBridge" ? u"AncientTemple" : u"Cemetery";
        createExit(str(behind))->set_parent(gate);
        return start;
    }

    rt::String exitTo = layout->exitTo ? str(layout->exitTo) : cdb::Row::getString(lInfos, u"transitionTo");
    RoomNode* exit = createExit(exitTo, str(layout->exitTemplate), std::nullopt, u"exit");
    exit->set_parent(prev);
    made->push(exit);
    if (layout->special == Special::Queen)
        for (RoomNode* n : *made) n->addFlag(RoomFlag::Outside);
    if (layout->special == Special::Castle) {
        bool distillery = user->storyCounter(u"metHotK") == 1 || user->storyCounter(u"kingKilled") == 1 ||
                          user->reachedBiomeCount(u"Throne") >= 1;
        if (distillery) {
            RoomNode* corridor = createNode(u"Corridor");
            corridor->addBefore(u"exit");
            createExit(u"Distillery")->set_parent(corridor);
        }
        createZDoorToShipwreck()->addBefore(u"exit");
    }
    return start;
}

void Transition::buildSecondaryRooms() {
    if (hasGenFlag(GEN_FLAG_BLACKSMITH)) createNode(u"Blacksmith")->addBefore(u"Collector");
    else if (user->storyCounter(u"sawForge") == 1) createNode(u"SmallBlacksmith")->addAfter(u"Collector");
    if (!checkForBank()) return;
    if (tool::GameData* run = user->runData()) run->hasBankAppeared = true;
    if (layout->special == Special::Bank) return;
    if (layout->special == Special::ThreeExits) {
        if (str(layout->className) == u"T_AfterTumulus") createNode(u"BankEntrance")->addAfter(u"elevatorExit");
        else createNode(u"BankEntrance")->addBefore(u"exit");
        return;
    }
    createNode(u"BankEntrance")->addAfter(u"Healing");
}

void Transition::buildZChallengeDoors() {
    if (layout->challengeDoors) createZChallengeAfter(getId(u"start"), false);
}

void Transition::applyDifficulty() {
    if (!nodes->exists(u"Healing")) return;
    RoomNode* healing = getId(u"Healing");
    bool broken = false, refill = false;
    switch (user->healFountainLockLevel()) {
        case 1: broken = refill = !hasGenFlag(GEN_FLAG_NO_FOUNTAIN_REFILL_1); break;
        case 2: broken = refill = true; break;
        case 3:
            broken = true;
            refill = hasGenFlag(GEN_FLAG_FOUNTAIN_REFILL_3);
            break;
        case 4: broken = true; break;
        default: break;
    }
    RoomNode::GenData* gd = genData();
    if (broken) gd->broken = true;
    if (refill) gd->flaskRefill = true;
    healing->addGenData(gd);
}

RoomNode* Transition::createCross(const rt::String& uid) {
    if (layout->special == Special::ThreeExits || layout->special == Special::Bank)
        return createNode(u"Corridor", rt::String(), GROUP_TRANSITION, uid);
    return LevelStruct::createCross(uid);
}

// -- the bank --

double Transition::bankChance() const { return (worldDepthOf(lInfos) + 1) / 7.0; }

bool Transition::checkForBank() {
    double chance = bankChance();
    if (chance > 1) return false;
    if (user->storyCounter(u"BankUnlockPopUp") != 1) return false;
    rt::DynArray* next = cdb::Row::getList(lInfos, u"nextLevels");
    if (next) {
        for (const rt::Dyn& n : *next) {
            rt::DynRecord* row = Data::level->resolve(cdb::Row::getString(n.asRecord(), u"level"), true);
            rt::Int depth = worldDepthOf(row);
            bool seen = false;
            for (rt::DynRecord* l : *Data::level->byIndex) {
                if (worldDepthOf(l) == depth && cdb::Row::getInt(l, u"group") == 0 &&
                    user->hasSeenLevel(cdb::Row::getString(l, u"id"))) {
                    seen = true;
                    break;
                }
            }
            if (!seen) return false;
        }
    }
    if (!(rng->rand() < std::clamp(chance, 0.0, 1.0))) return false;
    if (tool::GameData* run = user->runData(); run && run->hasBankAppeared) return false;
    if (!hasGenFlag(GEN_FLAG_BANK)) return false;
    if (!next) return false;
    for (const rt::Dyn& n : *next) {
        rt::DynRecord* row = Data::level->resolve(cdb::Row::getString(n.asRecord(), u"level"), true);
        rt::DynArray* after = row ? cdb::Row::getList(row, u"nextLevels") : nullptr;
        if (!after) continue;
        for (const rt::Dyn& m : *after)
            if (user->hasSeenLevel(cdb::Row::getString(m.asRecord(), u"level"))) return true;
    }
    return false;
}

void Transition::getNextLevels() {
    for (const rt::String& level : *tool::BankTool::getTransitionsFromBank()) {
        if (nodes->exists(level)) continue;
        if (user->hasSeenLevel(level)) createExit(level, rt::String(), std::nullopt, level)->addAfter(u"exitCross");
    }
}

RoomNode* Transition::createZDoorToShipwreck() {
    RoomNode* door = createNode(rt::String(), u"GenericZDoor_LongLR");
    RoomNode::GenData* gd = genData();
    gd->specificBiome = u"Cliff";
    door->addGenData(gd);
    RoomNode* dock = createExit(u"Shipwreck", u"DockToShipwreck");
    dock->addFlag(RoomFlag::Outside);
    dock->set_parent(door);
    RoomNode* room = createNode(rt::String(), u"CastleTransitionToDock");
    room->addZChild(door);
    return room;
}

// -- private --

rt::Int Transition::worldDepthOf(rt::DynRecord* levelRow) const {
    return levelRow ? cdb::Row::getInt(levelRow, u"worldDepth") : 0;
}

}  // namespace level::struct_
