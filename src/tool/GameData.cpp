#include "tool/GameData.h"

#include "CustomGameData.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "UserStats.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "pr/Game.h"
#include "tool/InventItem.h"
#include "tool/ItemMetaManager.h"

namespace tool {

namespace {

// A level of this group (the scoring levels) always gives the starting sword.
constexpr rt::Int SWORD_LEVEL_GROUP = 4;

bool forcesEquipment(const CustomGameData* cg) {
    return cg && (cg->forcedLeftWeapon || cg->forcedRightWeapon || cg->forcedLeftSkill || cg->forcedRightSkill);
}

// Whether the run offers the random starting weapon instead of the sword.
bool randomStartAvailable(User* user, CustomGameData* cg) {
    if (!user->itemMeta->hasUnlockedItem(u"RandomCC")) return false;
    return !(cg && cg->itemIsLocked(u"RandomCC"));
}

bool hasDebugOptions() {
    Options* options = Main::ME ? Main::ME->options : nullptr;
    return options && options->debug;
}

}  // namespace

GameData* GameData::create(User* user, rt::Int seed, rt::DynRecord* level, bool isCustom) {
    auto* d = new GameData();
    d->gameSeed = seed;
    d->mainLevel = cdb::Row::getString(level, u"id");
    d->curRunId = user->userStats ? user->userStats->runs : 0;
    d->isCustom = isCustom;
    if (isCustom) {
        d->cgData = CustomGameData::load();
        d->cgData->checkIntegrity(user);
        if (d->cgData->fixedSeed >= 0) d->gameSeed = d->cgData->fixedSeed;
        if (d->cgData->startingMoney >= 0) d->money = d->cgData->startingMoney;
    }

    d->inventory->add(InventItem::fromItem(u"DiziroziCloth")->addAffix(u"StartItem"));
    rt::Int group = cdb::Row::getInt(level, u"group");
    bool sword = group == SWORD_LEVEL_GROUP;
    if (!sword && !hasDebugOptions())
        sword = !forcesEquipment(d->cgData) && !randomStartAvailable(user, d->cgData);
    if (sword) d->inventory->add(InventItem::fromItem(u"StartSword")->addAffix(u"StartItem"));
    for (const rt::String& id : *user->itemMeta->permanentItems->copy()) d->inventory->add(InventItem::fromItem(id));

    d->healings = d->cgData && d->cgData->numMaxPotions >= 0 ? d->cgData->numMaxPotions
                                                              : user->itemMeta->getHealingsCount();
    return d;
}

void GameData::onReload() {
    if (inventory) inventory->onReload();
    if (sUser) sUser->onReload();
}

void GameData::saveLevelGameTime(const rt::String& levelId) {
    for (LevelTime* e : *gameTimePerLevel)
        if (e->id == levelId) {
            e->t = gameTimeS;
            return;
        }
    gameTimePerLevel->push(new LevelTime(levelId, gameTimeS));
}

void GameData::sync(pr::Game* game, const rt::String& levelId) {
    mainLevel = levelId;
    en::Hero* hero = game ? game->hero : nullptr;
    if (!hero) return;
    blueprints = new rt::Array<rt::String>();
    for (const rt::String& b : *hero->blueprints) blueprints->push(b);
    if (hero->inventory) inventory = hero->inventory->clone();
    deziz = hero->deziz;
    // The healing flask's charges are taken from the hero's enabled healing main skill; until the
    // hero has its main-skills manager there is no such skill, and `healings` keeps its value,
    // as it does for a hero without the skill.
    life = hero->life;
    maxLife = hero->maxLife;
    tacticTier = hero->tacticTier;
    brutalityTier = hero->brutalityTier;
    survivalTier = hero->survivalTier;
    curseCounter = hero->curseCounter;
}

template <class V>
void GameData::visitFields(V& v) {
    v(u"gameSeed", gameSeed);
    v(u"mainLevel", mainLevel);
    v(u"uniq", uniq);
    v(u"curRunId", curRunId);
    v(u"itemPermaId", itemPermaId);
    v(u"tierDistribution", tierDistribution);
    v(u"stopGameTime", stopGameTime);
    v(u"gameTimeS", gameTimeS);
    v(u"gameTimePerLevel", gameTimePerLevel);
    v(u"money", money);
    v(u"heroInfection", heroInfection);
    v(u"infectionTier", infectionTier);
    v(u"legendaryMobBonus", legendaryMobBonus);
    v(u"legendaryAltarBonus", legendaryAltarBonus);
    v(u"trapHitCount", trapHitCount);
    v(u"killCount", killCount);
    v(u"maxKillCount", maxKillCount);
    v(u"corruptedHealingKillCount", corruptedHealingKillCount);
    v(u"_twitchMode", _twitchMode);
    v(u"isCustom", isCustom);
    v(u"cgData", cgData);
    v(u"inventory", inventory);
    v(u"blueprints", blueprints);
    v(u"deziz", deziz);
    v(u"healings", healings);
    v(u"life", life);
    v(u"maxLife", maxLife);
    v(u"tacticTier", tacticTier);
    v(u"brutalityTier", brutalityTier);
    v(u"survivalTier", survivalTier);
    v(u"curseCounter", curseCounter);
    v(u"debt", debt);
    v(u"hasBankAppeared", hasBankAppeared);
    v(u"bankEntranceLevel", bankEntranceLevel);
    v(u"bankReplacedLevel", bankReplacedLevel);
    v(u"continueCount", continueCount);
    v(u"perkResetCount", perkResetCount);
    v(u"gameFlags", gameFlags);
}

}  // namespace tool

VV_CLASS(tool::GameData);
