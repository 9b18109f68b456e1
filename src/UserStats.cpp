#include "UserStats.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "Achievements.h"
#include "BiomeStat.h"
#include "Data.h"
#include "MonsterStat.h"
#include "_Data/Level_nextLevels_Impl_.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "rt/Error.h"
#include "tool/Inventory.h"
#include "tool/bossRush/BossRushData.h"

using achievements::EAchievement;

namespace {

constexpr rt::Int ELITES_TARGET = 100;
constexpr rt::Int UNLOCK_TARGET = 10;
constexpr rt::Int WEAPON_GROUPS[] = {4, 5, 6};
constexpr rt::Int BLUEPRINT_SKILL_GROUPS[] = {1, 2, 3};
constexpr rt::Int SKILL_GROUPS[] = {0, 1, 2, 3};
constexpr rt::Int PERK_GROUPS[] = {12};

// Runes the profile owns for good, and the achievement of each.
struct RuneAchievement {
    const char16_t* item;
    EAchievement achievement;
};

constexpr RuneAchievement RUNE_ACHIEVEMENTS[] = {
    {u"LadderKey", EAchievement::EXPLO_GETRUNE_VINE},
    {u"TeleportKey", EAchievement::EXPLO_GETRUNE_TELEPORT},
    {u"ScoringKey", EAchievement::EXPLO_GETRUNE_SCORING},
    {u"BreakableGroundKey", EAchievement::EXPLO_GETRUNE_BREAKGROUND},
    {u"WallJumpKey", EAchievement::EXPLO_GETRUNE_WALLGRAB},
};

constexpr EAchievement BOSS_RUNE_ACHIEVEMENTS[] = {
    EAchievement::FEAT_ENDGAME_BOSSRUNE_1,
    EAchievement::FEAT_ENDGAME_BOSSRUNE_2,
    EAchievement::FEAT_ENDGAME_BOSSRUNE_3,
    EAchievement::FEAT_ENDGAME_BOSSRUNE_4,
};

bool inGroups(rt::Int group, const rt::Int* groups, rt::Int groupCount) {
    return std::find(groups, groups + groupCount, group) != groups + groupCount;
}

// The `item` row of an item progress record; null when the item has none.
rt::DynRecord* itemRow(const rt::String& id) {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    return id.isNull() ? nullptr : Data::item->resolve(id, true);
}

UserStats::GameView* needGame(UserStats::GameView* game) {
    if (!game) rt::throwNull(u"No game is running");
    return game;
}

bool anyRevealed(UserStats::GameView* game, std::initializer_list<const char16_t*> items) {
    for (const char16_t* id : items)
        if (game->hasRevealedItemOrInCollector(rt::String::fromUnits(id))) return true;
    return false;
}

bool holdsAny(tool::Inventory* inventory, std::initializer_list<const char16_t*> items) {
    for (const char16_t* id : items)
        if (inventory->hasItem(rt::String::fromUnits(id))) return true;
    return false;
}

}  // namespace

UserStats::Grant UserStats::grantAchievement;
UserStats::Progress UserStats::reportAchievementProgress;

void UserStats::mobKilled(const rt::String& id, bool elite) {
    if (MonsterStat* m = findMonster(id)) {
        m->killed++;
        if (elite) m->elites++;
    } else {
        monsters->push(new MonsterStat(id, 1, 0, elite ? 1 : 0));
    }
    rt::Int elites = sumElites();
    progress(EAchievement::FIGHT_BEAT_100_ELITES, elites, ELITES_TARGET);
    if (elites >= ELITES_TARGET) grant(EAchievement::FIGHT_BEAT_100_ELITES);
}

void UserStats::killedByMob(const rt::String& id) {
    if (MonsterStat* m = findMonster(id))
        m->killedBy++;
    else
        monsters->push(new MonsterStat(id, 0, 1, 0));
}

void UserStats::reachBiome(const rt::String& levelId, const rt::String& from, HeroView* hero) {
    if (std::optional<EAchievement> a = reachAchievement(levelId, hero)) grant(*a);
    if (levelId == rt::String(u"Distillery") && hero && !hero->findItemKindInMain(u"BarrelLauncher"))
        hero->setNoLauncherMark();

    // Only pairs joined through exactly one level in between are kept: a direct next level says
    // nothing the level graph does not already say.
    if (!from.isNull() && !hasTransition(from, levelId)) {
        if (!Data::level) rt::throwNull(u"The game database is not loaded");
        rt::DynRecord* fromRow = Data::level->resolve(from);
        if (rt::DynArray* next = cdb::Row::getList(fromRow, u"nextLevels")) {
            for (const rt::Dyn& entry : *next) {
                rt::DynRecord* between = _Data::Level_nextLevels_Impl_::get_level(entry.asRecord());
                rt::DynArray* after = between ? cdb::Row::getList(between, u"nextLevels") : nullptr;
                if (!after) continue;
                for (const rt::Dyn& e : *after) {
                    if (cdb::Row::getString(e.asRecord(), u"level") == levelId) {
                        auto* t = new BiomeTransition();
                        t->from = from;
                        t->to = levelId;
                        biomesTransitions->push(t);
                        break;
                    }
                }
            }
        }
    }

    if (BiomeStat* b = findBiome(levelId))
        b->reached++;
    else
        biomes->push(new BiomeStat(levelId, 1));
}

void UserStats::checkGreaterQuantityGold(GameView* game) {
    if (!game) return;
    greaterQuantityGold = std::max(greaterQuantityGold, game->money());
}

void UserStats::checkGreaterQuantityCell(GameView* game) {
    if (!game) return;
    HeroView* hero = game->hero();
    if (!hero) rt::throwNull(u"The game has no hero");
    greaterQuantityCell = std::max(greaterQuantityCell, hero->deziz());
}

rt::Int UserStats::getReachedBiomeCount(const rt::String& id) const {
    BiomeStat* b = findBiome(id);
    return b ? b->reached : 0;
}

bool UserStats::hasSeenLevel(const rt::String& id) const { return findBiome(id) != nullptr; }

rt::Int UserStats::getKilledMobCount(const rt::String& id) const {
    MonsterStat* m = findMonster(id);
    return m ? m->killed : 0;
}

bool UserStats::hasSeenMob(const rt::String& id) const {
    MonsterStat* m = findMonster(id);
    return m && (m->killed > 0 || m->killedBy > 0);
}

bool UserStats::hasKilledMob(const rt::String& id) const {
    MonsterStat* m = findMonster(id);
    return m && m->killed > 0;
}

rt::Int UserStats::get_weaponsUnlocked(GameView* game) const {
    return countUnlocked(game, WEAPON_GROUPS, std::size(WEAPON_GROUPS), false);
}

rt::Int UserStats::get_activesUnlocked(GameView* game) const {
    return countUnlocked(game, SKILL_GROUPS, std::size(SKILL_GROUPS), false);
}

rt::Int UserStats::get_perksUnlocked(GameView* game) const {
    return countUnlocked(game, PERK_GROUPS, std::size(PERK_GROUPS), true);
}

void UserStats::checkWeaponsUnlockedAchievement(GameView* game) {
    rt::Int count = countBlueprints(game, WEAPON_GROUPS, std::size(WEAPON_GROUPS), UNLOCK_TARGET);
    if (count >= UNLOCK_TARGET) grant(EAchievement::EQUIP_UNLOCK_10_WEAPONS);
    progress(EAchievement::EQUIP_UNLOCK_10_WEAPONS, count, UNLOCK_TARGET);
}

void UserStats::checkActivesUnlockedAchievement(GameView* game) {
    rt::Int count = countBlueprints(game, BLUEPRINT_SKILL_GROUPS, std::size(BLUEPRINT_SKILL_GROUPS), std::nullopt);
    progress(EAchievement::EQUIP_UNLOCK_10_ACTIVES, count, UNLOCK_TARGET);
    if (count >= UNLOCK_TARGET) grant(EAchievement::EQUIP_UNLOCK_10_ACTIVES);
}

void UserStats::checkMobKilledUnlockedAchievement(GameView* game) {
    needGame(game);
    HeroView* hero = game->hero();
    if (!hero) rt::throwNull(u"The game has no hero");
    if (anyRevealed(game, {u"ElbowBlades", u"HeavyBow", u"WreckingBall"})) grant(EAchievement::FIGHT_BEAT_AMAZONS);
    if (hasKilledMob(u"Queen")) grant(EAchievement::FIGHT_BEAT_QUEEN);
    if (hero->hasSkin(rt::String(), u"FlawlessServante")) grant(EAchievement::FIGHT_BEAT_AMAZONS_NODAMAGE);
    if (hero->hasSkin(rt::String(), u"FlawlessQueen")) grant(EAchievement::FIGHT_BEAT_QUEEN_NODAMAGE);
    if (anyRevealed(game, {u"P_U28_PerkGoldShield", u"P_U28_PerkGoldSpeed"})) grant(EAchievement::FIGHT_BEAT_MIMIC);
}

void UserStats::checkBiomeReachedUnlockedAchievement() {
    if (hasSeenLevel(u"Bank")) grant(EAchievement::BIOME_REACHED_BANK);
}

void UserStats::checkAchievements(GameView* game) {
    needGame(game);
    if (sumElites() >= ELITES_TARGET) grant(EAchievement::FIGHT_BEAT_100_ELITES, false);
    checkWeaponsUnlockedAchievement(game);
    checkActivesUnlockedAchievement(game);
    checkMobKilledUnlockedAchievement(game);
    checkBiomeReachedUnlockedAchievement();
    for (const RuneAchievement& r : RUNE_ACHIEVEMENTS)
        if (game->hasPermanentItem(rt::String::fromUnits(r.item))) grant(r.achievement, false);
    // Granting may add to the profile's list while it is walked: read its length at each step.
    rt::Array<EAchievement>* local = game->localAchievements();
    for (rt::Int i = 0; i < local->length(); i++) grant((*local)[i], false);
}

void UserStats::checkEndGameAchievements(GameView* game, HeroView* hero) {
    if (!hero) return;
    needGame(game);
    tool::Inventory* inventory = hero->inventory();
    if (holdsAny(inventory, {u"StartSword", u"StartBow", u"StartShield"}))
        grant(EAchievement::FEAT_ENDGAME_STARTWEAPON);
    if (inventory->hasItem(u"P_Yolo")) grant(EAchievement::EQUIP_ENDGAME_YOLO);
    if (inventory->hasItem(u"EvilSword")) grant(EAchievement::EQUIP_ENDGAME_CURSEDSWORD);
    if (game->debt() >= 20000) grant(EAchievement::FEAT_DEBT);
    rt::Int runes = game->br_numActivated();
    for (rt::Int level = 1; level <= static_cast<rt::Int>(std::size(BOSS_RUNE_ACHIEVEMENTS)); level++)
        if (runes >= level) grant(BOSS_RUNE_ACHIEVEMENTS[level - 1]);
    if (holdsAny(inventory, {u"SpawnFriendlyBruntle", u"ExplodeFriendlyBruntle"}) && !hero->hasMushroomKillMark())
        grant(EAchievement::FEAT_ENDGAME_NOKILL_MUSHROOM_BOI);
}

void UserStats::unserializeInit() { invalidCdb = false; }

tool::bossRush::BossRushData* UserStats::newBossRushData() { return new tool::bossRush::BossRushData(); }

void UserStats::grant(EAchievement a, bool notify) {
    if (grantAchievement) grantAchievement(a, notify);
}

void UserStats::progress(EAchievement a, rt::Int current, rt::Int target) {
    if (reportAchievementProgress) reportAchievementProgress(a, current, target);
}

std::optional<EAchievement> UserStats::reachAchievement(const rt::String& levelId, HeroView* hero) {
    if (levelId == rt::String(u"T_Queen")) {
        if (hero && hero->hasSkin(u"verudozaServante", rt::String())) return EAchievement::FEAT_SERVANT_COSTUME;
        return std::nullopt;
    }
    return Achievements::getAchievementIDfromLevelID(levelId);
}

MonsterStat* UserStats::findMonster(const rt::String& id) const {
    for (MonsterStat* m : *monsters)
        if (m && m->id == id) return m;
    return nullptr;
}

BiomeStat* UserStats::findBiome(const rt::String& id) const {
    for (BiomeStat* b : *biomes)
        if (b && b->id == id) return b;
    return nullptr;
}

rt::Int UserStats::sumElites() const {
    rt::Int sum = 0;
    for (MonsterStat* m : *monsters)
        if (m) sum += m->elites;
    return sum;
}

bool UserStats::hasTransition(const rt::String& from, const rt::String& to) const {
    for (BiomeTransition* t : *biomesTransitions)
        if (t && t->from == from && t->to == to) return true;
    return false;
}

rt::Int UserStats::countBlueprints(GameView* game, const rt::Int* groups, rt::Int groupCount,
                                   std::optional<rt::Int> stopAt) {
    needGame(game);
    rt::Int count = 0;
    for (rt::Int i = 0; i < game->itemProgressCount(); i++) {
        rt::DynRecord* row = itemRow(game->itemProgressId(i));
        if (!row || !inGroups(cdb::Row::getInt(row, u"group"), groups, groupCount)) continue;
        if (!cdb::Row::getBool(row, u"droppable") || cdb::Row::getInt(row, u"cellCost") < 1) continue;
        count++;
        if (stopAt && count >= *stopAt) break;
    }
    return count;
}

rt::Int UserStats::countUnlocked(GameView* game, const rt::Int* groups, rt::Int groupCount, bool droppableOnly) {
    needGame(game);
    rt::Int count = 0;
    for (rt::Int i = 0; i < game->itemProgressCount(); i++) {
        if (!game->itemProgressUnlocked(i)) continue;
        rt::DynRecord* row = itemRow(game->itemProgressId(i));
        if (!row || !inGroups(cdb::Row::getInt(row, u"group"), groups, groupCount)) continue;
        if (droppableOnly && !cdb::Row::getBool(row, u"droppable")) continue;
        count++;
    }
    return count;
}

template <class V>
void UserStats::visitFields(V& v) {
    v(u"runs", runs);
    v(u"scoringRuns", scoringRuns);
    v(u"runsCompleted", runsCompleted);
    v(u"greaterQuantityGold", greaterQuantityGold);
    v(u"greaterQuantityCell", greaterQuantityCell);
    v(u"teleportation", teleportation);
    v(u"goldEarned", goldEarned);
    v(u"goldSpent", goldSpent);
    v(u"dezizEarned", dezizEarned);
    v(u"dezizSpent", dezizSpent);
    v(u"healUsed", healUsed);
    v(u"curseSurvived", curseSurvived);
    v(u"dailyRunWon", dailyRunWon);
    v(u"lastDailyRunWon", lastDailyRunWon);
    v(u"weaponBlueprintBring", weaponBlueprintBring);
    v(u"activeBlueprintBring", activeBlueprintBring);
    v(u"perksBlueprintBring", perksBlueprintBring);
    v(u"normalChestOpened", normalChestOpened);
    v(u"cursedChestOpened", cursedChestOpened);
    v(u"secretPortalOpened", secretPortalOpened);
    v(u"challengeSucceded", challengeSucceded);
    v(u"challengeFailed", challengeFailed);
    v(u"biomes", biomes);
    v(u"perfectKillsChallSucceeded", perfectKillsChallSucceeded);
    v(u"perfectKillsChallFailed", perfectKillsChallFailed);
    v(u"timedDoorChallSucceeded", timedDoorChallSucceeded);
    v(u"timedDoorChallFailed", timedDoorChallFailed);
    v(u"monsters", monsters);
    v(u"deathByTrap", deathByTrap);
    v(u"deathByTrapCL", deathByTrapCL);
    v(u"deathByFatalFall", deathByFatalFall);
    v(u"deathByInfection", deathByInfection);
    v(u"deathBySuicide", deathBySuicide);
    v(u"dezizLost", dezizLost);
    v(u"invalidCdb", invalidCdb);
    v(u"biomesTransitions", biomesTransitions);
    v(u"bossRushData", bossRushData);
}

VV_CLASS(UserStats);
