#include "level/LevelStruct.h"

#include "Data.h"
#include "cdb/Index.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/GenContext.h"
#include "level/ZDoorType.h"
#include "libs/Rand.h"
#include "libs/RandList.h"
#include "libs/misc/Lib.h"
#include "rt/Error.h"

namespace level {

namespace {

constexpr rt::Int GROUP_LORE_INSIDE = 52;
constexpr rt::Int GROUP_LORE_OUTSIDE = 53;
// Lore-room rarities: 3 is never generated, 4 is generated whenever allowed.
constexpr rt::Int RARITY_DISABLED = 3;
constexpr rt::Int RARITY_ALWAYS = 4;
constexpr rt::Int LORE_STATUS_READY = 3;

// The level ids whose recipe class carries the id's own name.
const char16_t* const RECIPE_IDS[] = {
    u"AncientTemple", u"Astrolab", u"Bank", u"BeholderPit", u"BoatDock", u"Bridge", u"Vevodo", u"Cavern",
    u"Cemetery", u"Challenge", u"Cliff", u"ClockTower", u"Crypt", u"Custom", u"CustomOutside", u"DeathArena",
    u"Distillery", u"RiradArena", u"RiradCastle", u"RiradCastleHard", u"VuzareraStage", u"Giant", u"Greenhouse",
    u"IllegalLevel", u"LabArt", u"Lighthouse", u"ModedLevel", u"Observatory", u"Ossuary", u"PrisonCorrupt",
    u"PrisonCourtyard", u"PrisonDepths", u"PrisonRoof", u"PrisonRoofCorrupt", u"PrisonStart", u"PurpleGarden",
    u"QueenArena", u"TavrekCastle", u"S_AncientTemple", u"S_Castle", u"S_Ossuary", u"S_PrisonDepths",
    u"S_PrisonStart", u"S_SewerDepths", u"S_SewerShort", u"SewerDepths", u"SewerShort", u"Shipwreck",
    u"StiltVillage", u"Swamp", u"SwampHeart", u"T_AfterBridge", u"T_AfterSwamp", u"T_AfterTumulus",
    u"T_AncientTemple", u"T_Astrolab", u"T_Bank", u"T_BeholderPit", u"T_BoatDock", u"T_Bridge", u"T_Castle",
    u"T_Cavern", u"T_Cemetery", u"T_Cliff", u"T_ClockTower", u"T_Courtyard", u"T_Crypt", u"T_DeathArena",
    u"T_Distillery", u"T_RiradArena", u"T_RiradCastle", u"T_RiradCastleHard", u"T_VuzareraStage", u"T_Giant",
    u"T_Greenhouse", u"T_Lighthouse", u"T_Observatory", u"T_Ossuary", u"T_OssuaryAfterPrison", u"T_PrisonCorrupt",
    u"T_PrisonDepths", u"T_PurpleGarden", u"T_Queen", u"T_Roof", u"T_RoofAfterPrison", u"T_SewerDepths",
    u"T_SewerDepthsAfterPrison", u"T_SewerShort", u"T_Swamp", u"T_SwampAfterPrison", u"T_SwampHeart", u"T_Throne",
    u"T_TopClockTower", u"T_Tumulus", u"Throne", u"TopClockTower", u"TrainingDojo", u"Tumulus", u"VerticalPit"};

// Boss-rush stages: level id -> recipe class.
const char16_t* const BOSS_RUSH_RECIPES[][2] = {
    {u"BeholderPit", u"bossRush.BR_BeholderPit"}, {u"BossRushHUB", u"bossRush.BR_HUB"},
    {u"Bridge", u"bossRush.BR_Bridge"},           {u"VuzareraStage", u"bossRush.BR_VuzareraStage"},
    {u"Giant", u"bossRush.BR_Giant"},             {u"Lighthouse", u"bossRush.BR_Lighthouse"},
    {u"QueenArena", u"bossRush.BR_QueenArena"},   {u"SwampHeart", u"bossRush.BR_SwampHeart"},
    {u"Throne", u"bossRush.BR_Throne"},           {u"TopClockTower", u"bossRush.BR_TopClockTower"}};

// Level ids that share another id's recipe.
const char16_t* const RECIPE_ALIASES[][2] = {{u"S_AncientTempleAlt", u"S_AncientTemple"},
                                             {u"T_ThroneAfterDistillery", u"T_Throne"},
                                             {u"T_ThroneAfterGiant", u"T_Throne"}};

// Types that get a teleport before them when far from every teleport.
const char16_t* const TELEPORT_BEFORE_TYPES[] = {
    u"BasicKeyDoor", u"BreakableGroundGate", u"LadderGate", u"TeleportGate", u"WallJumpGate", u"Boss", u"BlueGate",
    u"ImmortalityShrine", u"MetaBreakableGroundKey", u"MetaLadderKey", u"MetaTeleportKey", u"MetaWallJumpKey",
    u"Blacksmith", u"Collector", u"CursedTreasure", u"Exit", u"Healing", u"MultiTreasure", u"Shop", u"ShopMimic",
    u"SmallBlacksmith", u"SubLevelTreasure", u"Treasure"};
// Types that get a teleport after them when they end a branch.
const char16_t* const TELEPORT_AFTER_LEAF_TYPES[] = {u"Combat",  u"Corridor", u"Entrance", u"FlaskRoom",
                                                     u"Trap_1",  u"Trap_2",   u"Trap_3",   u"Trap_Chall"};

rt::String str(const char16_t* units) { return rt::String::fromUnits(units); }

template <size_t N>
bool oneOf(const rt::String& s, const char16_t* const (&list)[N]) {
    for (const char16_t* e : list)
        if (s == str(e)) return true;
    return false;
}

rt::Map<rt::String, LevelStruct::Factory>*& registry() {
    static rt::Map<rt::String, LevelStruct::Factory>* recipes = nullptr;  // static storage: a collector root
    if (!recipes) recipes = new rt::Map<rt::String, LevelStruct::Factory>();
    return recipes;
}

rt::Fn<rt::Int(rt::Int)> drawOf(libs::Rand* rng) {
    return [rng](rt::Int n) { return rng->random(n); };
}

rt::DynRecord* propsOf(rt::DynRecord* lInfos) {
    return lInfos ? cdb::Row::getRecord(lInfos, u"props") : nullptr;
}

}  // namespace

LevelStruct::LevelStruct(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng)
    : user(user), lInfos(lInfos), rng(rng) {}

rt::String LevelStruct::recipeClassName(const rt::String& id, bool bossRush) {
    if (bossRush) {
        for (const auto& e : BOSS_RUSH_RECIPES)
            if (id == str(e[0])) return str(e[1]);
        return rt::String();
    }
    for (const auto& e : RECIPE_ALIASES)
        if (id == str(e[0])) return str(e[1]);
    if (oneOf(id, RECIPE_IDS)) return id;
    return rt::String();
}

void LevelStruct::registerRecipe(const rt::String& className, Factory factory) {
    registry()->set(className, factory);
}

LevelStruct* LevelStruct::get(GenContext* user, rt::DynRecord* levelRow, libs::Rand* rng) {
    rt::String id = cdb::Row::getString(levelRow, u"id");
    bool bossRush = user && user->isBossRush();
    rt::String className = recipeClassName(id, bossRush);
    if (className.isNull()) {
        if (bossRush) throw rt::Error(u"Unhandled boss stage " + id + u" in BossRush mode");
        if (id == u"BossRushHUB") throw rt::Error(u"Should not load BossRush level outside BossRush mode");
        throw rt::Error(u"No level structure for level " + id);
    }
    // The recipes register themselves; a table entry without its class cannot build a graph.
    Factory* f = registry()->getPtr(className);
    if (!f) throw rt::Error(u"Level structure " + className + u" is not available for level " + id);
    return (*f)(user, levelRow, rng);
}

// -- registry and creation --

RoomNode* LevelStruct::createNode(const rt::String& type, const rt::String& templateId, std::optional<rt::Int> group,
                                  const rt::String& uid) {
    if (type.isNull() && templateId.isNull()) throw rt::Error(u"Need at least type or templateId in createNode()");
    if (!type.isNull()) {
        // A type decides alone: the template id only forces a template when no type is given.
        return new RoomNode(type, group ? *group : defaultGroup, this, uid);
    }
    rt::DynRecord* row = Data::room->resolve(templateId);
    auto* n = new RoomNode(cdb::Row::getString(row, u"type"), cdb::Row::getInt(row, u"group"), this, uid);
    n->forceTemplate(templateId);
    return n;
}

RoomNode* LevelStruct::createExit(const rt::String& exitLevel, const rt::String& templateId,
                                  std::optional<rt::Int> group, const rt::String& uid) {
    RoomNode* n = templateId.isNull() ? createNode(u"Exit", rt::String(), group, uid.isNull() ? exitLevel : uid)
                                      : createNode(rt::String(), templateId, std::nullopt, uid);
    n->setExit(exitLevel);
    return n;
}

RoomNode* LevelStruct::getId(const rt::String& uid) const {
    RoomNode* const* n = nodes->getPtr(uid);
    if (!n) throw rt::Error(u"Node " + uid + u" not found");
    return *n;
}

RoomNode* LevelStruct::createCross(const rt::String& uid) {
    return createNode(u"Corridor", rt::String(), defaultGroup, uid);
}

// -- path queries --

rt::Array<RoomNode*>* LevelStruct::listBetween(const rt::String& startUid, rt::Array<rt::String>* ends,
                                              rt::Int minDist) {
    RoomNode* start = getId(startUid);
    auto* out = new rt::Array<RoomNode*>();
    for (const rt::String& endUid : *ends) {
        RoomNode* n = getId(endUid);
        if (n == start)
            throw rt::Error(u"Start and end are the same room. Start id " + startUid + u" - end id " + endUid);
        while (n != start) {
            if (!n) throw rt::Error(startUid + u" is not a parent of " + endUid);
            if (!out->contains(n) && n->spawnDistance >= minDist) out->push(n);
            n = n->parent;
        }
    }
    return out;
}

rt::Array<RoomNode*>* LevelStruct::addRooms(const rt::String& type, const rt::String& templateId,
                                           std::optional<rt::Int> group, rt::Int n, const rt::String& startUid,
                                           rt::Array<rt::String>* ends, rt::Int minDist) {
    auto* created = new rt::Array<RoomNode*>();
    if (n <= 0) return created;
    rt::Array<RoomNode*>* list = listBetween(startUid, ends, minDist);
    libs::misc::Lib::shuffleArray(list, drawOf(rng));
    for (rt::Int i = 0; i < n; i++) {
        RoomNode* node = createNode(type, templateId, group, rt::String());
        node->addBefore(list->isEmpty() ? nullptr : (*list)[i % list->length()]);
        created->push(node);
    }
    return created;
}

// -- background-door challenges --

RoomNode* LevelStruct::createZChallengeAfter(RoomNode* target, bool withCross, const rt::String& type,
                                             const rt::String& templateId, std::optional<rt::Int> group) {
    if (!target) throw rt::Error(u"Null target room in createZChallengeAfter()");
    rt::String tpl = templateId;
    rt::String t = type;
    if (t.isNull() && tpl.isNull()) {
        if (!group) tpl = u"GenericZDoor_LR";
        else t = u"Combat";
    }
    rt::DynRecord* props = propsOf(lInfos);
    auto* doors = new rt::Array<RoomNode*>();
    auto makeDoor = [&](ZDoorType* zt, bool timed) {
        RoomNode* door = createNode(t, tpl, group, rt::String());
        auto* gd = new RoomNode::GenData();
        gd->zDoorType = zt;
        door->addGenData(gd);
        RoomNode* content = createNode(rt::String(), u"BaseZChallengeTreasure");
        RoomNode* multi = createNode(u"MultiTreasure");
        auto* mgd = new RoomNode::GenData();
        if (timed) mgd->timedMultiTreasure = true;
        else mgd->killsMultiTreasure = true;
        multi->addGenData(mgd);
        multi->set_parent(content);
        addZChallengeContent(door, content);
        doors->push(door);
    };
    if (props && cdb::Row::getFloat(props, u"timedDoor") != 0) {
        auto* zt = new ZDoorType();
        zt->kind = ZDoorType::Kind::Timed;
        zt->t = cdb::Row::getFloat(props, u"timedDoor");
        makeDoor(zt, true);
    }
    if (props && cdb::Row::getInt(props, u"perfectKillsDoor") != 0) {
        auto* zt = new ZDoorType();
        zt->kind = ZDoorType::Kind::PerfectKills;
        zt->n = cdb::Row::getInt(props, u"perfectKillsDoor") * 60;
        makeDoor(zt, false);
    }
    if (doors->isEmpty()) return nullptr;
    RoomNode* first = (*doors)[0];
    RoomNode* cross = nullptr;
    if (withCross) {
        cross = createCross();
        cross->addAfter(target);
        first->set_parent(cross);
    } else {
        first->addAfter(target);
    }
    if (doors->length() > 1) {
        (*doors)[1]->addAfter(first);
        return (*doors)[1];
    }
    return cross ? cross : first;
}

void LevelStruct::addZChallengeContent(RoomNode* door, RoomNode* content) {
    RoomNode* entry = createNode(rt::String(), u"InsideZDoor_R");
    content->set_parent(entry);
    rt::Int count = 1;
    RoomNode* last = entry;
    while (last->children->length() > 0) {
        last = (*last->children)[0];
        count++;
    }
    if (count >= 3) createNode(u"EntranceTeleport")->set_parent(last);
    door->addZChild(entry);
}

RoomNode* LevelStruct::createRunicZDoor(std::optional<rt::Int> group, RoomNode* content, rt::Int runes,
                                        std::optional<ZDoorContentClue> contentClue, std::optional<rt::Int> length,
                                        std::optional<rt::Int> combatGroup, rt::Array<RoomNode*>* candidates) {
    rt::Int len = 0;
    if (length) {
        len = *length;
    } else {
        auto* lengths = new libs::RandList<rt::Int>(drawOf(rng));
        lengths->add(0, 15)->add(1, 8)->add(2, 1);
        len = lengths->draw();
    }
    if (!contentClue && content) {
        if (content->searchChildren(u"Exit")) contentClue = ZDoorContentClue::CExit;
        else if (content->searchChildren(u"CursedTreasure")) contentClue = ZDoorContentClue::CCursed;
        else if (content->searchChildren(u"Treasure")) contentClue = ZDoorContentClue::CTreasure;
        else if (content->searchChildren(u"Shop") || content->searchChildren(u"ShopMimic"))
            contentClue = ZDoorContentClue::CShop;
    }
    RoomNode* outer = createNode(u"GenericZDoor", rt::String(), group);
    RoomNode* inner = createNode(u"GenericZDoor");
    for (RoomNode* d : {outer, inner}) {
        auto* gd = new RoomNode::GenData();
        gd->zDoorType = new ZDoorType();
        gd->zDoorType->kind = ZDoorType::Kind::BossRune;
        gd->zDoorType->n = runes;
        d->addGenData(gd);
    }
    rt::String id = levelId();
    if (id == u"Cemetery" || id == u"StiltVillage") {
        auto* gd = new RoomNode::GenData();
        gd->specificBiome = id == u"Cemetery" ? rt::String(u"CemeteryInt") : rt::String(u"StiltVillageInt");
        inner->addGenData(gd);
    }
    RoomNode* end = inner;
    if (len == 1) {
        end = createNode(u"Combat", rt::String(), combatGroup);
        end->set_parent(inner);
    } else if (len >= 2) {
        RoomNode* corridor = createNode(u"Corridor");
        corridor->set_parent(inner);
        end = corridor;
        for (rt::Int i = 0; i < len - 1; i++) {
            RoomNode* c = createNode(u"Combat", rt::String(), combatGroup);
            c->set_parent(end);
            end = c;
        }
        createNode(u"Combat", rt::String(), combatGroup)->set_parent(corridor);
    }
    if (content) content->set_parent(end);
    if (len > 0) {
        RoomNode* last = content ? content : end;
        while (last->children->length() > 0) last = (*last->children)[0];
        createNode(u"EntranceTeleport")->set_parent(last);
    }
    outer->addZChild(inner, contentClue);
    if (candidates && candidates->length() > 0) {
        RoomNode* best = nullptr;
        double bestScore = 0;
        for (RoomNode* c : *candidates) {
            if (!c->parent) continue;
            double score = c->calcTypeDistance(u"GenericZDoor", true) < 4 ? -5.0 : 0.0;
            score += rng->rand();
            if (!best || score > bestScore) {
                best = c;
                bestScore = score;
            }
        }
        if (best) {
            outer->addBefore(best);
            if (addCorridorsBeforeRunicZDoors) createCross()->addBefore(outer);
        }
    }
    return outer;
}

// -- teleports --

RoomNode* LevelStruct::createTeleportAfter(RoomNode* node, std::optional<rt::Int> group) {
    RoomNode* t = _createTeleport(node, group);
    t->addAfter(node);
    return t;
}

RoomNode* LevelStruct::createTeleportBefore(RoomNode* node, std::optional<rt::Int> group) {
    RoomNode* t = _createTeleport(node, group);
    t->addBefore(node);
    return t;
}

RoomNode* LevelStruct::_createTeleport(RoomNode* node, std::optional<rt::Int> group) {
    RoomNode* t = createNode(u"Teleport", rt::String(), group);
    if (node->hasFlag(RoomFlag::Outside) && !hasGenFlag(GEN_FLAG_INDOOR_TELEPORTS)) t->addFlag(RoomFlag::Outside);
    return t;
}

void LevelStruct::addTeleports() {
    if (hasGenFlag(GEN_FLAG_NO_TELEPORTS)) return;
    auto* list = new rt::Array<RoomNode*>();
    for (RoomNode* n : *all)
        if (!n->isInZBranch()) list->push(n);
    list->sort([](RoomNode* a, RoomNode* b) { return a->spawnDistance - b->spawnDistance; });
    for (RoomNode* n : *list) {
        if (n->rType == u"Corridor" && n->children->length() >= 2 && n->calcTypeDistance(u"Teleport", false) >= 2)
            n->rType = u"Teleport";
    }
    for (RoomNode* n : *list) {
        if (n->calcTypeDistance(u"Teleport", true) < 3) continue;
        if (oneOf(n->rType, TELEPORT_BEFORE_TYPES)) {
            if (n->parent) createTeleportBefore(n);
        } else if (oneOf(n->rType, TELEPORT_AFTER_LEAF_TYPES)) {
            if (n->children->isEmpty()) createTeleportAfter(n);
        } else if (n->rType == u"HealPotion") {
            createTeleportAfter(n);
        }
    }
    for (RoomNode* n : *list) {
        if (n->parent && n->rType != u"FlaskRoom" && n->calcTypeDistance(u"Teleport", true) >= 3)
            createTeleportBefore(n);
    }
}

// -- lore rooms --

bool LevelStruct::canGenerateThisLoreRoom(rt::DynRecord* row) {
    rt::String roomId = cdb::Row::getString(row, u"room");
    rt::Int rarity = cdb::Row::getInt(row, u"rarity");
    if (rarity != RARITY_ALWAYS && user->loreRoomGeneratedRecently(roomId)) return false;
    if (cdb::Row::getBool(row, u"onlyUseOnce") && user->loreRoomVisited(roomId)) return false;
    rt::String requiredLore = cdb::Row::getString(row, u"requiredLore");
    if (!requiredLore.isNull() && requiredLore.length() > 0 && !user->loreRoomVisited(requiredLore)) return false;
    rt::String requiredMeta = cdb::Row::getString(row, u"requiredMeta");
    if (rarity == RARITY_ALWAYS || requiredMeta.isNull() || requiredMeta.length() == 0) return true;
    return user->hasPermanentItem(requiredMeta);
}

rt::DynRecord* LevelStruct::pickRandomLoreRoom(rt::Array<rt::DynRecord*>* rows) {
    auto* list = new libs::RandList<rt::DynRecord*>(drawOf(rng));
    for (rt::DynRecord* row : *rows) {
        if (!canGenerateThisLoreRoom(row)) continue;
        rt::Int weight = 0;
        switch (cdb::Row::getInt(row, u"rarity")) {
            case 0: weight = 100; break;
            case 1: weight = 25; break;
            case 2: weight = 3; break;
            default: weight = 0; break;
        }
        list->add(row, weight);
    }
    return list->draw();
}

RoomNode* LevelStruct::getLoreRoomSpot(bool outside) {
    auto* spots = new rt::Array<RoomNode*>();
    for (RoomNode* n : *all) {
        if (allowLoreRoomBefore(n) && !n->isInZBranch() && n->parent && n->spawnDistance > 2 &&
            n->hasFlag(RoomFlag::Outside) == outside)
            spots->push(n);
    }
    return rng->arrayPick(spots);
}

RoomNode* LevelStruct::getOutsideLoreRoomSpot() { return getLoreRoomSpot(true); }

RoomNode* LevelStruct::getInsideLoreRoomSpot() { return getLoreRoomSpot(false); }

bool LevelStruct::allowLoreRoomBefore(RoomNode*) { return true; }

RoomNode* LevelStruct::addLoreRoom(rt::DynRecord* row, std::optional<rt::Int> mode) {
    rt::String roomId = cdb::Row::getString(row, u"room");
    rt::Int group = cdb::Row::getInt(Data::room->resolve(roomId), u"group");
    rt::Int m = mode ? *mode : cdb::Row::getInt(row, u"structMode");
    RoomNode* spot = nullptr;
    if (group == GROUP_LORE_INSIDE) spot = getInsideLoreRoomSpot();
    else if (group == GROUP_LORE_OUTSIDE) spot = getOutsideLoreRoomSpot();
    else
        throw rt::Error(u"Unsupported loreRoom group " + rt::String::ofInt(group) + u" in " + levelId() + u" for " +
                        roomId);
    if (!spot) throw rt::Error(u"No target for lore room " + roomId + u" in " + levelId());
    bool outside = group == GROUP_LORE_OUTSIDE;
    RoomNode* lore = createNode(rt::String(), roomId);
    if (m == 0) {
        if (outside) {
            lore->addBefore(spot);
            lore->addFlag(RoomFlag::Outside);
        } else {
            RoomNode* cross = createCross();
            cross->addBefore(spot);
            lore->set_parent(cross);
        }
    } else if (m == 1) {
        lore->addBefore(spot);
        if (outside) lore->addFlag(RoomFlag::Outside);
    } else if (m == 2) {
        RoomNode* door = outside ? createNode(u"GenericZDoor", rt::String(), GROUP_LORE_OUTSIDE)
                                 : createNode(u"GenericZDoor");
        if (outside) door->addFlag(RoomFlag::Outside);
        door->addBefore(spot);
        RoomNode* inner = createNode(u"GenericZDoor");
        door->addZChild(inner);
        lore->set_parent(inner);
    }
    return lore;
}

void LevelStruct::buildEssentialLoreRooms() {}

void LevelStruct::buildLoreRooms() {
    rt::String id = levelId();
    auto* candidates = new rt::Array<rt::DynRecord*>();
    for (const rt::Dyn& line : *Data::loreRoom->all) {
        rt::DynRecord* row = line.asRecord();
        if (cdb::Row::getInt(row, u"rarity") == RARITY_DISABLED) continue;
        if (cdb::Row::getInt(row, u"status") != LORE_STATUS_READY) continue;
        rt::DynArray* levels = cdb::Row::getList(row, u"levels");
        if (!levels) continue;
        for (const rt::Dyn& e : *levels) {
            if (cdb::Row::getString(e.asRecord(), u"level") == id) candidates->push(row);
        }
    }
    for (rt::DynRecord* row : *candidates) {
        if (cdb::Row::getInt(row, u"rarity") == RARITY_ALWAYS && canGenerateThisLoreRoom(row)) addLoreRoom(row);
    }
    rt::DynRecord* picked = pickRandomLoreRoom(candidates);
    if (picked) addLoreRoom(picked);
}

// -- elite rooms --

bool LevelStruct::shouldBuildEliteRoom(libs::Rand* r) {
    double chance = cdb::Row::getFloat(lInfos, u"eliteRoomChance");
    if (r->rand() < chance) return true;
    return user->canSpawnEvents() && !user->isRevealedOrBlueprintOwned(u"ClimbTheTower") &&
           !user->heroHasItem(u"STSEliteKey") && chance > 0;
}

bool LevelStruct::removeEliteRoomBefore(RoomNode* node) {
    return node->isInZBranch() || !node->parent || node->spawnDistance <= 1 || node->hasFlag(RoomFlag::Outside);
}

void LevelStruct::buildEliteRooms() {
    if (!shouldBuildEliteRoom(rng)) return;
    auto* candidates = new rt::Array<RoomNode*>();
    for (RoomNode* n : *all)
        if (!removeEliteRoomBefore(n)) candidates->push(n);
    // A draw over the remaining candidates; none left gives nothing after the draw.
    rt::Int k = rng->random(candidates->length());
    if (k >= candidates->length()) return;
    createNode(u"EliteJail")->addBefore((*candidates)[k]);
}

// -- build hooks --

RoomNode* LevelStruct::buildMainRooms() {
    RoomNode* start = createNode(u"Entrance", rt::String(), std::nullopt, u"start");
    RoomNode* end = createNode(u"Exit", rt::String(), std::nullopt, u"end");
    end->addAfter(start);
    addRooms(u"Combat", rt::String(), std::nullopt, 3, u"start", rt::Array<rt::String>::of({u"end"}));
    return start;
}

void LevelStruct::buildSecondaryRooms() {}
void LevelStruct::buildTriggeredDoors(rt::Array<RoomNode*>*) {}
void LevelStruct::buildTimedDoors() {}
void LevelStruct::buildZChallengeDoors() {}
void LevelStruct::finalize() {}
void LevelStruct::applyDifficulty() {}

rt::String LevelStruct::levelId() const { return lInfos ? cdb::Row::getString(lInfos, u"id") : rt::String(); }

bool LevelStruct::hasGenFlag(rt::Int bit) const {
    if (!lInfos) return false;
    rt::DynRecord* fp = cdb::Row::getRecord(lInfos, u"flagsProps");
    if (!fp) return false;
    return (cdb::Row::getInt(fp, u"genFlags") & (1 << bit)) != 0;
}

}  // namespace level
