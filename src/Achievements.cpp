#include "Achievements.h"

#include <exception>

#include "Assets.h"
#include "CustomGameData.h"
#include "Lang.h"
#include "UserStats.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Game.h"
#include "tool/GameData.h"

#include "achievements/IAchievementManager.h"
#include "achievements/IAchievementProfile.h"
#include "achievements/MobileAchievementManager.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "tool/TraceUtils.h"

using achievements::EAchievement;

achievements::IAchievementManager* Achievements::achievementManager = nullptr;
rt::Fn<achievements::IAchievementProfile*()> Achievements::getProfile;
rt::Fn<void(const rt::String&, const rt::String&, g2d::Tile*)> Achievements::inGameLog;

namespace {

struct LevelAchievement {
    const char16_t* levelId;
    EAchievement achievement;
};

// The level whose entry earns each biome-reached achievement; the prisoners' castle has two
// levels (normal and hard) for one achievement. The level cards find a level's logo here too.
constexpr LevelAchievement LEVEL_ACHIEVEMENTS[] = {
    {u"AncientTemple", EAchievement::BIOME_REACHED_ANCIENTTEMPLE},
    {u"Astrolab", EAchievement::BIOME_REACHED_ASTROLAB},
    {u"Bank", EAchievement::BIOME_REACHED_BANK},
    {u"BeholderPit", EAchievement::BIOME_REACHED_BEHOLDERPIT},
    {u"Bridge", EAchievement::BIOME_REACHED_BRIDGE},
    {u"Vevodo", EAchievement::BIOME_REACHED_CASTLE},
    {u"Cavern", EAchievement::BIOME_REACHED_CAVERN},
    {u"Cemetery", EAchievement::BIOME_REACHED_CEMETERY},
    {u"Cliff", EAchievement::BIOME_REACHED_CLIFF},
    {u"ClockTower", EAchievement::BIOME_REACHED_CLOCKTOWER},
    {u"Crypt", EAchievement::BIOME_REACHED_CRYPT},
    {u"DeathArena", EAchievement::BIOME_REACHED_DEATH},
    {u"Distillery", EAchievement::BIOME_REACHED_DISTILLERY},
    {u"RiradArena", EAchievement::BIOME_REACHED_RIRAD},
    {u"RiradCastle", EAchievement::BIOME_REACHED_PCASTLE},
    {u"RiradCastleHard", EAchievement::BIOME_REACHED_PCASTLE},
    {u"VuzareraStage", EAchievement::BIOME_REACHED_VUZARERA},
    {u"Giant", EAchievement::BIOME_REACHED_GIANT},
    {u"Greenhouse", EAchievement::BIOME_REACHED_GREENHOUSE},
    {u"Lighthouse", EAchievement::BIOME_REACHED_LIGHTHOUSE},
    {u"Observatory", EAchievement::BIOME_REACHED_OBSERVATORY},
    {u"Ossuary", EAchievement::BIOME_REACHED_OSSUARY},
    {u"PrisonCorrupt", EAchievement::BIOME_REACHED_PRISONCORRUPT},
    {u"PrisonCourtyard", EAchievement::BIOME_REACHED_COURTYARD},
    {u"PrisonDepths", EAchievement::BIOME_REACHED_PRISONDEPTH},
    {u"PrisonRoof", EAchievement::BIOME_REACHED_PRISONROOF},
    {u"PurpleGarden", EAchievement::BIOME_REACHED_PGARDEN},
    {u"QueenArena", EAchievement::BIOME_REACHED_QUEENARENA},
    {u"SewerDepths", EAchievement::BIOME_REACHED_SEWERSDEPTH},
    {u"SewerShort", EAchievement::BIOME_REACHED_SEWERS},
    {u"Shipwreck", EAchievement::BIOME_REACHED_SHIPWRECK},
    {u"StiltVillage", EAchievement::BIOME_REACHED_STILTVILLAGE},
    {u"Swamp", EAchievement::BIOME_REACHED_SWAMP},
    {u"SwampHeart", EAchievement::BIOME_REACHED_SWAMPHEART},
    {u"Throne", EAchievement::BIOME_REACHED_THRONE},
    {u"TopClockTower", EAchievement::BIOME_REACHED_TOPCLOCKTOWER},
    {u"Tumulus", EAchievement::BIOME_REACHED_TUMULUS},
};

}  // namespace

void Achievements::init() { initManager(); }

void Achievements::initManager() {
    rt::Map<EAchievement, rt::String>* table = nullptr;
    achievementManager = createAchievementManager();
    rt::String name = achievementManager->getConfigResourceName();
    if (!name.isNull()) {
        rt::Dyn config = parseConfigFile(name);
        if (!config.isNull()) table = tableOfConfig(config);
    }
    if (!table) {
        // No configuration: the platform knows every achievement by its own name.
        table = new rt::Map<EAchievement, rt::String>();
        for (rt::Int i = 0; i < achievements::ACHIEVEMENT_COUNT; i++) {
            auto a = static_cast<EAchievement>(i);
            table->set(a, achievements::nameOf(a));
        }
    }
    achievementManager->init(table);
    // The statistics hand out achievements and report counted progress from now on.
    UserStats::grantAchievement = [](EAchievement a, bool notify) { setAchievement(a, notify); };
    UserStats::reportAchievementProgress = [](EAchievement a, rt::Int current, rt::Int target) {
        achievements::MobileAchievementManager::setAchievementProgress(a, current, target);
    };
}

achievements::IAchievementManager* Achievements::createAchievementManager() {
    return new achievements::MobileAchievementManager();
}

rt::Dyn Achievements::parseConfigFile(const rt::String& name) {
    try {
        return rt::Json::parse(gcore::Res::load(name)->toText());
    } catch (...) {
        tool::TraceUtils::logWithException(std::current_exception(),
                                           u"Could not parse achievement config file with resource name : " + name);
        return rt::Dyn();
    }
}

rt::Map<EAchievement, rt::String>* Achievements::tableOfConfig(const rt::Dyn& config) {
    if (config.kind() != rt::Dyn::Kind::Record || config.field(u"availableAchievements").kind() != rt::Dyn::Kind::Array)
        throw rt::Error(u"Achievement config without availableAchievements");
    auto* table = new rt::Map<EAchievement, rt::String>();
    for (const rt::Dyn& record : *config.field(u"availableAchievements").asArray()) {
        rt::Dyn name = record.kind() == rt::Dyn::Kind::Record ? record.field(u"name") : rt::Dyn();
        std::optional<EAchievement> a =
            name.kind() == rt::Dyn::Kind::String ? achievements::fromName(name.asString()) : std::nullopt;
        if (!a) throw rt::Error(u"Unknown achievement in config: " + name.toString());
        // A later record for the same achievement replaces an earlier one.
        table->set(*a, record.field(u"id").asString());
    }
    return table;
}

void Achievements::setAchievement(EAchievement a, bool notify) {
    if (!mayAwardNow()) return;
    if (!achievementManager) return;
    if (notify && achievementManager->shouldDisplayInGameNotification() && !achievementManager->isUnlocked(a))
        displayInGameAchievementNotification(a);
    achievementManager->unlock(a);
}

bool Achievements::mayAwardNow() {
    // Nothing is earned while modifications are active.
    achievements::IAchievementProfile* profile = currentProfile();
    if (profile && profile->hasActiveMods()) return false;
    // Nor in a custom game whose settings forbid it, nor in a training run.
    if (pr::Game* game = pr::Game::ME) {
        tool::GameData* data = game->data;
        if (data && data->cgData && !data->cgData->allowAchievements()) return false;
        if (game->training) return false;
    }
    return true;
}

bool Achievements::hasAchievement(EAchievement a) { return achievementManager && achievementManager->isUnlocked(a); }

void Achievements::displayInGameAchievementNotification(EAchievement a) {
    // The running game's event log shows it; without a running game, or before its log exists,
    // there is nowhere to show it and the earned achievement stays unannounced.
    if (!pr::Game::ME || !inGameLog) return;
    g2d::Tile* icon = nullptr;
    try {
        if (Assets::achievements) icon = Assets::achievements->getTile(iconGroup(a), iconFrame(a));
    } catch (const rt::Error&) {
        // A library without the icon still announces the achievement, without a picture.
    }
    inGameLog(Lang::getAchievementName(a), Lang::getAchievementDesc(a), icon);
}

std::optional<EAchievement> Achievements::getAchievementIDfromLevelID(const rt::String& levelId) {
    if (levelId.isNull()) return std::nullopt;
    for (const LevelAchievement& l : LEVEL_ACHIEVEMENTS)
        if (levelId == rt::String::fromUnits(l.levelId)) return l.achievement;
    return std::nullopt;
}

rt::String Achievements::iconGroup(EAchievement a) {
    if (a >= EAchievement::FEAT_ENDGAME_BOSSRUNE_1 && a <= EAchievement::FEAT_ENDGAME_BOSSRUNE_4)
        return u"FEAT_ENDGAME_BOSSRUNE";
    return achievements::nameOf(a);
}

rt::Int Achievements::iconFrame(EAchievement a) {
    if (a >= EAchievement::FEAT_ENDGAME_BOSSRUNE_1 && a <= EAchievement::FEAT_ENDGAME_BOSSRUNE_4)
        return achievements::indexOf(a) - 47;
    return 0;
}

achievements::IAchievementProfile* Achievements::currentProfile() { return getProfile ? getProfile() : nullptr; }
