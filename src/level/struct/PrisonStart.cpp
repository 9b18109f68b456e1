#include "level/struct/PrisonStart.h"

#include <algorithm>

#include "Data.h"
#include "cdb/Index.h"
#include "cdb/Row.h"
#include "level/GenContext.h"
#include "level/RoomFlag.h"
#include "level/ZDoorType.h"
#include "libs/Rand.h"

namespace level::struct_ {

namespace {

// Room groups of the room sheet used here.
constexpr rt::Int GROUP_COMMON = 1;
constexpr rt::Int GROUP_TRIGGERED_DOOR = 4;
constexpr rt::Int GROUP_NEED_LADDER = 6;
constexpr rt::Int GROUP_NEED_TELEPORT = 7;
constexpr rt::Int GROUP_PRISON = 15;

// Friend lore rooms: at most one per level, and none once its item is revealed.
const char16_t* const FRIEND_LORE_ROOMS[][2] = {
    {u"ThornbearerRoom", u"FaceFlask"},          {u"WrathoftheIdolsRoom", u"MachetePistol"},
    {u"BrawlmaskRoom", u"PolloPower"},           {u"MothWardenRoom", u"PureNail"},
    {u"NightcallRoom", u"BaseballBat"},          {u"NeonWayfarerRoom", u"HardLightSword"},
    {u"BladeRewindRoom", u"ThrowableStuff"},     {u"StormDriftRoom", u"LaserGlaive"},
    {u"SpadePaladinRoom", u"KingScepter"},       {u"DuviRoom", u"DuviBone"},
    {u"ClimbTheTowerRoom", u"DiverseDeckJuggernaut"}, {u"BlockworldRoom", u"Starfury"}};
const char16_t* const OTHER_LORE_ROOMS[] = {u"LegacyBugRoom", u"HLRoom", u"NunchuckPanRoom"};

rt::String str(const char16_t* s) { return rt::String::fromUnits(s); }

rt::Array<rt::String>* ids(std::initializer_list<const char16_t*> list) {
    auto* a = new rt::Array<rt::String>();
    for (const char16_t* s : list) a->push(str(s));
    return a;
}

// The friend lore room's item, or null for another room.
rt::String friendItem(const rt::String& room) {
    for (const auto& e : FRIEND_LORE_ROOMS)
        if (room == str(e[0])) return str(e[1]);
    return rt::String();
}

bool isLevelLoreRoom(const rt::String& room) {
    if (!friendItem(room).isNull()) return true;
    for (const char16_t* r : OTHER_LORE_ROOMS)
        if (room == str(r)) return true;
    return false;
}

RoomNode::GenData* pauseTimer() {
    auto* gd = new RoomNode::GenData();
    gd->forcePauseTimer = true;
    return gd;
}

RoomNode::GenData* conditionalDoor(const rt::String& specificBiome = rt::String()) {
    auto* gd = new RoomNode::GenData();
    gd->zDoorType = new ZDoorType();
    gd->zDoorType->kind = ZDoorType::Kind::Conditional;
    gd->specificBiome = specificBiome;
    return gd;
}

}  // namespace

PrisonStart::PrisonStart(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng) : LevelStruct(user, lInfos, rng) {}

LevelStruct* PrisonStart::create(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng) {
    return new PrisonStart(user, lInfos, rng);
}

// -- build hooks --

RoomNode* PrisonStart::buildMainRooms() {
    rt::Int k = knight();
    RoomNode* start = nullptr;
    if (k > 1 || ldTool) {
        bool noSkeleton = user->storyCounter(u"kingKilled") == 1 || user->storyCounter(u"kickedBackByBerserk") == 1;
        RoomNode* tube = onTemplate(str(noSkeleton ? u"PrisonTube2NoSkel" : u"PrisonTube2"), u"tube");
        start = onTemplate(u"PrisonFlaskRoom", u"start");
        start->set_parent(tube);
        buildPrisonHUBZDoor();
    } else {
        start = onTemplate(u"PrisonTube1", u"start");
    }

    RoomNode* exitCross = createNode(u"Corridor", rt::String(), defaultGroup, u"exitCross");
    exitCross->set_parent(start);
    createExit(u"T_Courtyard", u"PrisonStartExit", std::nullopt, u"eCourt")->set_parent(exitCross);

    RoomNode* gSewer = user->hasPermanentItem(u"WallJumpKey") && !user->hasPermanentItem(u"LadderKey")
                           ? onTemplate(u"LadderGate1", u"gSewer")
                           : createNode(u"LadderGate", rt::String(), std::nullopt, u"gSewer");
    gSewer->set_parent(exitCross);
    createExit(u"T_SewerShort", rt::String(), std::nullopt, u"eSewer")->set_parent(gSewer);

    if (k >= 2) {
        RoomNode* purple = onTemplate(u"PurpleCorridor", u"PCorridor");
        purple->set_parent(exitCross);
        createExit(u"T_PurpleGarden", rt::String(), std::nullopt, u"ePurpleGarden")->set_parent(purple);
    }

    RoomNode* crossGreenhouse = createNode(u"Corridor", rt::String(), defaultGroup, u"exitCrossGreenhouse");
    crossGreenhouse->branchOrAddBetween(rng, u"exitCross", ids({u"eCourt"}), 0);
    RoomNode* gGreenhouse = createNode(u"TeleportGate", rt::String(), std::nullopt, u"gGreenhouse");
    gGreenhouse->set_parent(crossGreenhouse);
    createExit(u"T_Greenhouse", rt::String(), std::nullopt, u"eGreenhouse")->set_parent(gGreenhouse);

    // The extras, each drawn in this order: one seed gives one graph.
    createNode(str(rng->rand() < 0.05 ? u"MultiTreasure" : u"Treasure"))
        ->branchOrAddBetween(rng, u"start", ids({u"eCourt", u"gSewer"}), 2);
    createNode(u"Shop")->branchOrAddBetween(rng, u"exitCross", ids({u"eCourt"}), 0);
    if (rng->rand() < 0.7) createNode(u"BuyableTreasure")->branchOrAddBetween(rng, u"exitCross", ids({u"eCourt"}), 0);
    if (rng->rand() < 0.2) createNode(u"BuyableTreasure")->branchOrAddBetween(rng, u"start", ids({u"eCourt"}), 0);
    if (rng->rand() < 0.05)
        createNode(u"Treasure")->branchOrAddBetween(rng, u"start", ids({u"eCourt", u"eSewer"}), 3);
    bool buyable = rng->rand() < 0.35;  // drawn whatever the counter says
    if (buyable && user->storyCounter(u"newGame") > 1)
        createNode(u"BuyableTreasure")->branchOrAddBetween(rng, u"start", ids({u"eCourt", u"eSewer"}), 3);

    rt::Int cursed = user->cursedSpawnRate().value_or(1);
    if (cursed >= 1) {
        double chance = std::clamp(cursed * 0.01, 0.0, 1.0);
        for (rt::Int i = 0; i < cursed; i++)
            if (rng->rand() < chance)
                createNode(u"CursedTreasure", rt::String(), GROUP_COMMON)->addBetween(u"start", ids({u"exitCross"}), 0);
    }

    onTemplate(u"VuzareraCorridor")->addBefore(u"eGreenhouse");
    onTemplate(str(user->storyCounter(u"greenhouseReached") == 1 ? u"GreenhouseEntranceOpen" : u"GreenhouseEntrance"),
               u"ghEntrance")
        ->addBefore(u"eGreenhouse");
    return exists(u"tube") ? getId(u"tube") : getId(u"start");
}

void PrisonStart::buildPrisonHUBZDoor() {
    RoomNode* entrance = hubNode(u"PZEntrance");
    getId(u"start")->addZChild(entrance);
    RoomNode* tailor = hubNode(u"PZTailor");
    tailor->addAfter(entrance);

    RoomNode* skinDoor = hubNode(u"GenericZDoor_LongLR");
    skinDoor->addGenData(conditionalDoor(u"SkinningBiome"));
    hubNode(u"SkinningRoom")->addAfter(skinDoor);
    tailor->addGenData(conditionalDoor());
    tailor->addZChild(skinDoor);

    RoomNode* training = hubNode(u"PZTraining");
    training->addAfter(tailor);

    bool bossRushWing = user->storyCounter(u"BRUnlockPopUp") == 1 || user->biomeVisitCount(u"Throne") > 0 ||
                        user->biomeVisitCount(u"QueenArena") > 0;
    if (!bossRushWing) return;

    RoomNode* bossRush = hubNode(u"PZBossRush");
    bossRush->addAfter(training);
    RoomNode* brEntrance = hubNode(u"BossRushEntrance");
    brEntrance->addGenData(conditionalDoor(u"BossRushZone"));
    RoomNode* last = brEntrance;
    for (const char16_t* id :
         {u"BossRushStatue", u"BossRushDoorSS", u"BossRushDoorSH", u"BossRushDoorLS", u"BossRushDoorLH"}) {
        RoomNode* n = hubNode(str(id));
        n->addAfter(last);
        last = n;
    }
    bossRush->addGenData(conditionalDoor());
    bossRush->addZChild(brEntrance);
    hubNode(u"PZReturn")->addAfter(bossRush);
}

void PrisonStart::buildSecondaryRooms() {
    auto combat = [&](rt::Int group, const char16_t* from, rt::Array<rt::String>* ends) {
        addRooms(u"Combat", rt::String(), group, 1, str(from), ends, 0);
    };
    combat(GROUP_PRISON, u"start", ids({u"exitCross"}));
    if (rng->rand() < 0.4) combat(GROUP_NEED_TELEPORT, u"exitCross", ids({u"eCourt", u"gSewer"}));
    else combat(GROUP_PRISON, u"start", ids({u"exitCross"}));
    combat(GROUP_PRISON, u"start", ids({u"eCourt"}));
    if (rng->rand() < 0.6) combat(GROUP_NEED_LADDER, u"exitCross", ids({u"eCourt", u"gSewer"}));
    combat(GROUP_PRISON, u"exitCross", ids({u"eCourt"}));
    combat(GROUP_PRISON, u"exitCross", ids({u"eCourt", u"gSewer"}));
    if (user->brDifficulty() > 3) combat(GROUP_PRISON, u"start", ids({u"exitCross"}));
    createNode(u"Combat", rt::String(), GROUP_PRISON)->addBefore(u"eSewer");
}

void PrisonStart::buildTriggeredDoors(rt::Array<RoomNode*>* combats) {
    if (!combats || combats->isEmpty()) return;
    if (rng->random(100) >= 40) return;
    rng->arrayPick(combats)->group = GROUP_TRIGGERED_DOOR;
}

void PrisonStart::addTeleports() {
    LevelStruct::addTeleports();
    RoomNode* start = getId(u"start");
    auto* candidates = new rt::Array<RoomNode*>();
    for (RoomNode* n : *all)
        if (n->parent && !n->isInZBranch() && n != start && !n->isParentOf(start)) candidates->push(n);
    for (RoomNode* n : *candidates) {
        rt::Int d = n->calcDistanceCond([](RoomNode* r) { return r->rType == u"Teleport"; }, true);
        if (d >= 2) createTeleportBefore(n);
    }
}

void PrisonStart::finalize() {
    rt::Int k = knight();
    RoomNode* start = getId(u"start");
    bool glitched = false;
    if (user->storyCounter(u"kickedBackByBerserk") == 1) {
        start->addNpc(NpcId::GlitchedKnight);
        glitched = true;
    } else if (k <= 2) {
        start->addNpc(NpcId::Knight);
    } else if (k <= 4) {
        getId(u"eCourt")->addNpc(NpcId::Knight);
    }
    if (k > 1 && user->storyCounter(u"killedRiradBeast") != 1) {
        if (user->getNpcProgress(NpcId::VeskarNpc) > 1) start->addNpc(NpcId::VeskarNpc);
        if (user->getNpcProgress(NpcId::TavrekNpc) == 0) getId(u"PCorridor")->addNpc(NpcId::TavrekNpc);
    }
    if (k > 1 || glitched || ldTool) start->addNpc(NpcId::Scribe);
    if (k == 2) onTemplate(u"PrisonDLCPTriggerBeforeGiantDoor", u"DLCPTrigger")->addAfter(u"start");
    if (k > 2 || ldTool) {
        RoomNode* monster = onTemplate(u"PrisonMonsterDoor", u"monster");
        monster->addAfter(u"start");
        monster->addZChild(
            onTemplate(str(user->storyCounter(u"cavernDoorOpened") == 1 ? u"GiantEscapedEmpty" : u"GiantEscaped")));
    }
    if (isUnlockedAndFree(u"PokebombUnlock")) {
        rt::String from = exists(u"monster") ? rt::String(u"monster") : rt::String(u"start");
        RoomNode* entrance = onTemplate(u"SpecializedShopEntrance");
        entrance->addGenData(pauseTimer());
        entrance->branchBetween(from, ids({u"eCourt", u"eSewer"}), 1);
        RoomNode* last = entrance;
        auto chain = [&](RoomNode* n) {
            n->addGenData(pauseTimer());
            n->set_parent(last);
            last = n;
        };
        chain(onTemplate(u"SpecializedShopPoke"));
        chain(onTemplate(u"SpecializedShopMap"));
        if (!user->hasRevealedItem(u"DiziroziGold")) chain(onTemplate(u"SpecializedShopSkin"));
        chain(createNode(u"Teleport", rt::String(), std::nullopt, u"specShopTeleport"));
    }
    if (isUnlockedAndFree(u"ArmoryUnlock")) {
        RoomNode* armory = onTemplate(u"PrisonArmory", u"armory");
        armory->addAfter(u"start");
        armory->addGenData(pauseTimer());
    }
}

// -- lore and elite rooms --

bool PrisonStart::allowLoreRoomBefore(RoomNode* node) {
    if (node->forcedTemplate) {
        rt::String tpl = cdb::Row::getString(node->forcedTemplate, u"id");
        if (tpl == u"SpecializedShopPoke" || tpl == u"SpecializedShopMap") return false;
    }
    if (exists(u"specShopTeleport") && node == getId(u"specShopTeleport")) return false;
    if (exists(u"monster") && node == getId(u"monster")) return false;
    if (node->hasParent(getId(u"gGreenhouse"))) return false;
    if (exists(u"PCorridor") && node->hasParent(getId(u"PCorridor"))) return false;
    return true;
}

bool PrisonStart::removeEliteRoomBefore(RoomNode* node) {
    if (node->isInZBranch() || node->spawnDistance <= 1 || !node->parent || node->hasFlag(RoomFlag::Outside) ||
        node->hasParent(getId(u"gGreenhouse")))
        return true;
    if (exists(u"PCorridor")) return node->hasParent(getId(u"PCorridor"));
    return false;
}

bool PrisonStart::canGenerateThisLoreRoom(rt::DynRecord* row) {
    rt::String room = cdb::Row::getString(row, u"room");
    if (room.isNull() || !isLevelLoreRoom(room)) return false;
    auto friendRule = [&](const rt::String& item) {
        if (user->hasRevealedItem(item) || friendLoreRoomGenerated) return false;
        friendLoreRoomGenerated = true;
        return LevelStruct::canGenerateThisLoreRoom(row);
    };
    if (room == u"LegacyBugRoom") {
        if (user->hasRevealedItem(u"MagicBow")) return friendRule(u"RuneKnight");
        if (friendLoreRoomGenerated) return false;
        friendLoreRoomGenerated = true;
        return LevelStruct::canGenerateThisLoreRoom(row);
    }
    if (room == u"HLRoom") {
        if (!user->hasPermanentItem(u"TeleportKey")) return false;
        if (!user->hasRevealedItem(u"FreemanSkin")) return LevelStruct::canGenerateThisLoreRoom(row);
        if (user->hasRevealedItem(u"Crowbar")) return false;
        return LevelStruct::canGenerateThisLoreRoom(row);
    }
    if (room == u"NunchuckPanRoom") {
        if (!user->canSpawnEvents()) return false;
        if (!user->hasRevealedItem(u"NunchuckPan")) return LevelStruct::canGenerateThisLoreRoom(row);
        if (user->hasRevealedItem(u"Bobby")) return false;
        return LevelStruct::canGenerateThisLoreRoom(row);
    }
    return friendRule(friendItem(room));
}

void PrisonStart::buildLoreRooms() {
    if (user->runs() > 1) LevelStruct::buildLoreRooms();
}

void PrisonStart::buildEssentialLoreRooms() {
    for (const rt::Dyn& line : *Data::loreRoom->all) {
        rt::DynRecord* row = line.asRecord();
        rt::String room = cdb::Row::getString(row, u"room");
        if (room.isNull() || !isLevelLoreRoom(room)) continue;
        if (user->canSpawnEvents() && canGenerateThisLoreRoom(row)) addLoreRoom(row, std::nullopt);
    }
}

// -- private --

rt::Int PrisonStart::knight() { return user->getNpcProgress(NpcId::Knight); }

RoomNode* PrisonStart::onTemplate(const rt::String& templateId, const rt::String& uid) {
    return createNode(rt::String(), templateId, std::nullopt, uid);
}

RoomNode* PrisonStart::hubNode(const rt::String& templateId) {
    RoomNode* n = onTemplate(templateId);
    n->addGenData(pauseTimer());
    n->addFlag(RoomFlag::NoLoot);
    return n;
}

bool PrisonStart::isUnlockedAndFree(const rt::String& itemId) {
    return user->hasUnlockedItem(itemId) && !user->itemIsLocked(itemId);
}

bool PrisonStart::exists(const rt::String& uid) const { return nodes->exists(uid); }

}  // namespace level::struct_
