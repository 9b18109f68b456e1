#include "en/Hero.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "AttackData.h"
#include "ControlAction.h"
#include "g2d/col/IPoint.h"
#include "libs/misc/Bresenham.h"
#include "tool/CPoint.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "ui/ModalPopUp.h"
#include "Main.h"
#include "Options.h"
#include "_Data/Skin_Impl_.h"
#include "_Entity/SpriteClone.h"
#include "cdb/Index.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "light/LightedLayers.h"
#include "shader/ColorMap.h"
#include "tool/CdbTypeConverter.h"
#include "tool/EntityLight.h"
#include "tool/FPoint.h"
#include "Const.h"
#include "Data.h"
#include "User.h"
#include "tool/ItemMetaManager.h"
#include "binser/ClassInfo.h"
#include "binser/SavedClass.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "en/Bullet.h"
#include "en/Mob.h"
#include "en/hero/Tavrek.h"
#include "en/hero/Verudoza.h"
#include "g3d/Vector.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "libs/RandDeck.h"
#include "level/LevelAudio.h"
#include "level/LevelMap.h"
#include "level/Platform.h"
#include "level/_LevelAudio/Event.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/LogUtils.h"
#include "tool/MusicManager.h"
#include "tool/hero/HeroMainSkillsManager.h"
#include "rt/Random.h"
#include "tool/Team.h"
#include "tool/TeamIterator.h"
#include "tool/signals/GameSignals.h"
#include "tool/signals/HeroSignals.h"
#include "tool/signals/TeamSignals.h"

namespace en {

namespace {
using LM = level::LevelMap;
constexpr rt::Int CD_LIFE_FEEDBACK = tool::Cooldown::key(u"lifeFeedback");
constexpr rt::Int CD_CIRC_COLL_IGNORE = tool::Cooldown::key(u"circCollIgnore");
constexpr rt::Int CD_WAS_ON_GROUND = tool::Cooldown::key(u"wasOnGround");
constexpr rt::Int CD_NO_VOLTE = tool::Cooldown::key(u"noVolte");
constexpr rt::Int CD_CTRL_LOCK = tool::Cooldown::key(u"ctrlLock");
constexpr rt::Int CD_CTRL_LOCK_SKILL_KEY = tool::Cooldown::key(u"ctrlLockSkill");
constexpr rt::Int CD_DIR_LOCKED = tool::Cooldown::key(u"dirLocked");
constexpr rt::Int CD_CLIMB_LOCK = tool::Cooldown::key(u"climbLock");
constexpr rt::Int CD_LADDER_LOCK = tool::Cooldown::key(u"ladderLock");
constexpr rt::Int CD_FORCE_LADDER_SNAP = tool::Cooldown::key(u"forceLadderSnap");
constexpr rt::Int CD_JUMP_LOCK = tool::Cooldown::key(u"jumpLock");
constexpr rt::Int CD_CLIMB_TURBO = tool::Cooldown::key(u"climbTurbo");
constexpr rt::Int CD_TAIL = tool::Cooldown::key(u"tail");
constexpr rt::Int CD_CLIMB_PUSH = tool::Cooldown::key(u"climbPush");
constexpr double LADDER_GRAB_MAX_X = 0.9;  // a stick pushed further sideways grabs no ladder
constexpr rt::Int CD_FORCE_RUN_ANIM = tool::Cooldown::key(u"forceRunAnim");
constexpr rt::Int CD_JUMP_THROUGH_UP = tool::Cooldown::key(u"jumpThroughUp");
constexpr rt::Int CD_DELAY_GROW_HITBOX = tool::Cooldown::key(u"delayGrowHitbox");
constexpr rt::Int CD_WALL_MAINTAIN = tool::Cooldown::key(u"wallMaintain");
constexpr rt::Int CD_WALL_GRAVITY = tool::Cooldown::key(u"wallGravity");
constexpr rt::Int CD_WALL_CLIMB_MOMENTUM = tool::Cooldown::key(u"wallClimbMomentum");
constexpr rt::Int CD_WALL_PUSH = tool::Cooldown::key(u"wallPush");
constexpr rt::Int CD_WALL_RUN_ONION_SKIN = tool::Cooldown::key(u"wallRunOnionSkin");
constexpr rt::Int CD_WALL_GRAB_LOCK = tool::Cooldown::key(u"wallGrabLock");
constexpr rt::Int CD_FATAL_FALLING = tool::Cooldown::key(u"fatalFalling");
constexpr rt::Int CD_HOP_UP = tool::Cooldown::key(u"hopUp");
constexpr rt::Int CD_CLIMB_SOUND = tool::Cooldown::key(u"climbSound");
constexpr rt::Int CD_CLIFF_CLIMBING = tool::Cooldown::key(u"cliffClimbing");
constexpr rt::Int CD_LAND = tool::Cooldown::key(u"land");
constexpr rt::Int CD_FATAL_FALL_REPOP = tool::Cooldown::key(u"fatalFallRepop");
constexpr rt::Int CD_IGNORE_QUILLSPIRE = tool::Cooldown::key(u"ignoreQuillspire");
constexpr rt::Int CD_FATAL_FALL_TP_HIGHER = tool::Cooldown::key(u"shouldFatalFallTpHigher");
constexpr rt::Int CD_IGNORE_LAST_STABLE_PT = tool::Cooldown::key(u"ignoreLastStablePt");
constexpr rt::Int CD_TRAINING_RESPAWNING = tool::Cooldown::key(u"isTrainingRespawning");
constexpr rt::Int CD_FAKING_DEATH = tool::Cooldown::key(u"isFakingDeath");
constexpr rt::Int CD_IN_COMBAT = tool::Cooldown::key(u"inCombat");
constexpr rt::Int CD_COMBAT_RUN = tool::Cooldown::key(u"combatRun");
constexpr rt::Int CD_TEMP_DEATH = tool::Cooldown::key(u"tempDeath");
constexpr rt::Int CD_SUDDEN_DEATH = tool::Cooldown::key(u"suddenDeath");
constexpr rt::Int CD_NEAR_RECENTLY = tool::Cooldown::key(u"nearRecently");
constexpr rt::Int CD_NO_UPDATE = tool::Cooldown::key(u"noUpdate");
constexpr rt::Int CD_AIR_CONTROL_AVAIL = tool::Cooldown::key(u"airControlAvail");
constexpr rt::Int CD_MOVE_LOCK = tool::Cooldown::key(u"moveLock");
constexpr rt::Int CD_WALKING = tool::Cooldown::key(u"walking");
constexpr rt::Int CD_IN_WATER = tool::Cooldown::key(u"inWater");
constexpr rt::Int CD_IN_DEEP_WATER = tool::Cooldown::key(u"inDeepWater");

rt::DynRecord* propsOf(rt::DynRecord* row) { return row ? cdb::Row::getRecord(row, u"props") : nullptr; }

double numberIn(rt::DynRecord* props, const rt::String& column) {
    if (!props) return 0;
    rt::Dyn v = props->get(column);
    return v.isNumber() ? v.asFloat() : 0;
}

}  // namespace

// ===== creation and life cycle =====

Hero* Hero::create(pr::Game* game, const rt::String& kind) {
    if (kind == u"Verudoza") return hero::Verudoza::create(game);
    if (kind == u"Tavrek") return hero::Tavrek::create(game);
    tool::LogUtils::log(rt::String(u"Unhandled hero kind ") + kind, tool::Severity::ERROR);
    return hero::Verudoza::create(game);
}

Hero* Hero::construct(pr::Game* game, const rt::String& kind) {
    type = kind;
    // No level and no cell yet: the game places the hero when it wakes it up.
    Entity::construct(nullptr, -1, -1);
    isAlwaysUpdated = true;
    tool::GameData* data = game ? game->data : nullptr;
    if (data) {
        blueprints = data->blueprints ? data->blueprints->copy() : new rt::Array<rt::String>();
        deziz = data->deziz;
        life = data->life;
        maxLife = data->maxLife;
        curseCounter = data->curseCounter;
        inventory = data->inventory ? data->inventory->clone() : new tool::Inventory();
    } else {
        inventory = new tool::Inventory();
    }
    entitiesLinked = new rt::Array<Entity*>();
    set_targetable(true);
    lastHitTimer = invisibilityTimer = darknessCounter = 0;
    awake = false;
    sideKicks = new rt::Array<Entity*>();
    runSpd = infoProp(u"runSpd");
    baseWeight = 1.0;
    gravity = infoProp(u"gravityFactor") * 0.065;
    noDamageDuringBossBattle = std::nullopt;
    if (data) {
        brutalityTier = data->brutalityTier;
        updateMaxLife();
        survivalTier = data->survivalTier;
        updateMaxLife();
        tacticTier = data->tacticTier;
        updateMaxLife();
    }
    // The head display (a new tool.HeroHead here) comes with the hero's head.
    colLayer = 1;
    return this;
}

void Hero::initCDBData() {
    heroLightIntensityMin = 1.0;
    heroLightIntensityMax = 2.2;
    cameraTiltDelay = 0.6;
    poisonedWaterDelay = 0.21;
    modBloodthirstMinLife = 0.1;
    modBloodthirstDamageValue = 0.03;
    modBloodthirstDamageDelay = 0.33;
    darknessHitPowerMin = 0.1;
    darknessHitPowerMax = 6.0;
    darknessHitPowerMaxRatio = 2.0;
    infectionMobLeftPercentage = 0.1;
    infectionReductionOnMobKill = 1.8;
    infectionMax = 500;
    infectionTierCount = 10;
    bool speeds = Const::getInfos(u"InfectionSpeed") != nullptr;
    infectionSpeedReductions = speeds ? Const::getArray0(u"InfectionSpeed") : nullptr;
    infectionSpeedMobLeftPercentages = speeds ? Const::getArray1(u"InfectionSpeed") : nullptr;
    homonculusMainColor = 0x72BB4F;
}

void Hero::init() {
    initCDBData();
    heroSignals = new tool::signals::HeroSignals();
    // The main skills subscribe to the new signals. The weapons and active-skills managers' init
    // (after it) join here with those managers.
    if (mainSkillsManager) mainSkillsManager->init();
    if (!awake) return;

    speedComboRun = 0.4;
    cd->setS(CD_LIFE_FEEDBACK, 1);
    if (Boot::ME && Boot::ME->controller) {
        controller = Boot::ME->controller->createAccess(u"hero");
        controller->rightZudeZone = 0.0f;
    }
    // The equipment refresh (onEquipedItemsChange) joins here with the equipment changes.
    initSFXArrays();
    initSpeechDeck();
    Entity::init();
    playDarknessLoop();
    if (curseCounter >= 1) setAffectS(Affect::SingleHitCurse, 99999);
    oldTime = -1;
    // The blueprints owed by a boss-rush profile join here with the boss rush.
    onSprAlphaChanged = [this](double, double alpha) { onHeroAlphaChanged(alpha); };
    // The HUD's hand-over (initHero) joins here with the HUD.
    if (pr::Game::ME && pr::Game::ME->gameSignals)
        pr::Game::ME->gameSignals->heroInitDone->dispatch(rt::Dyn(static_cast<rt::Object*>(this)));
    rt::DynRecord* traps = Data::item ? Data::item->resolve(u"P_Traps", true) : nullptr;
    runSpeedOnTrap = numberIn(propsOf(traps), u"prct2");
}

bool Hero::isDarkLevel() {
    pr::Level* l = get_level();
    if (!l || !l->map || !l->map->infos) return false;
    rt::DynRecord* row = l->map->infos;
    rt::DynRecord* flags = cdb::Row::getRecord(row, u"flagsProps");
    rt::Int gameplayFlags = flags ? cdb::Row::getInt(flags, u"gameplayFlags") : 0;
    if (gameplayFlags & (1 << 3)) return true;
    pr::Game* g = pr::Game::ME;
    rt::Int group = cdb::Row::getInt(row, u"group");
    return g && g->hasGameplayMod(level::GameplayMod::ForcedDarkness) && group != 3 && group != 1;
}

void Hero::playDarknessLoop() {
    pr::Level* l = get_level();
    if (!l || !l->lAudio || !isDarkLevel()) return;
    gcore::res::Sound* snd = tool::MusicManager::get(u"crypt_loop");
    if (!snd) return;
    level::_LevelAudio::Event* ev = l->lAudio->playEventOn(snd, this);
    if (!ev) return;
    ev->holdWhile([this] { return life >= 1 && !destroyed && isDarkLevel(); }, true, 0.25f,
                  [this](gcore::snd::Channel* ch) {
                      ch->set_volume(static_cast<rt::Float>(
                          std::min(std::max(darknessCounter / DARKNESS_COUNTER_MAX, 0.0), 1.0) * 1.2));
                  });
}

void Hero::wakeup(pr::Level* level, rt::Int cx, rt::Int cy) {
    if (awake) {
        tool::LogUtils::log(u"Hero already awake", tool::Severity::WARNING);
        return;
    }
    awake = true;
    set_level(level);
    set_team(level->teamHero);
    if (level->teamHero && level->teamHero->teamSignals) {
        opponentAddedListener = [this](Entity* e) { onOpponentAdded(e); };
        level->teamHero->teamSignals->opponentAdded->add(opponentAddedListener);
    }
    init();
    setPosCase(cx, cy);
    dx = dy = bdx = bdy = 0;
}

void Hero::onOpponentAdded(Entity* e) {
    auto* mob = dynamic_cast<Mob*>(e);
    if (!mob || !inventory || !inventory->hasItem(u"Pokebomb")) return;
    rt::DynRecord* row = mob->get_infos();
    User* user = pr::Game::ME ? pr::Game::ME->user : nullptr;
    if (!row || !user) return;
    if (!user->getPokebombBlueprintFor(cdb::Row::getString(row, u"id"), blueprints)) return;
    // Taken out and put back so the icon starts again.
    mob->customStatuses->remove(u"pokeBombOk");
    mob->refreshIcons();
    mob->customStatuses->push(u"pokeBombOk");
    mob->refreshIcons();
}

void Hero::onLevelChanged() {
    // The weapons and active-skills managers' onLevelChanged join here with them.
    assistMapRevealed = false;
}

void Hero::clean() {
    pr::Level* l = get_level();
    if (!l) {
        lastRoomId = -1;
        return;
    }
    // -- added for hero --: the level remembers where the hero left it.
    l->lastHeroCX = cx;
    l->lastHeroCY = cy;
    // The active-skills and weapons managers' entities are killed here once they exist.
    clearSideKicks();
    clearPets();
    disposeGfx();
    // Collected first: destroying changes the level's lists.
    auto* own = new rt::Array<Entity*>();
    for (Entity* e : *l->entities)
        if (dynamic_cast<Bullet*>(e) && e->parent == this) own->push(e);
    for (Entity* e : *own) e->destroy();
    if (rt::Array<Entity*>* ammo = l->entitiesByClass->get(binser::ClassInfo::nameId(u"en.loot.Ammo"))) {
        auto* list = ammo->copy();
        for (Entity* e : *list) e->Entity::destroy();
    }
    for (Entity* e : *entitiesLinked)
        if (!e->destroyed) e->disposeGfx();
    if (heroSignals) heroSignals->cleanSignal->dispatch();
    set_level(nullptr);
    lastRoomId = -1;
}

void Hero::dispose() {
    tool::Team* team = get_team();
    Entity::dispose();
    if (!awake) return;
    if (controller) controller->dispose();
    // The weapons and active-skills managers are disposed here once they exist.
    if (mainSkillsManager) mainSkillsManager->dispose();
    if (team && team->teamSignals && opponentAddedListener) team->teamSignals->opponentAdded->remove(opponentAddedListener);
}

// ===== data sheets =====

rt::DynRecord* Hero::get_infos() {
    if (!infos && !type.isNull() && Data::hero) infos = Data::hero->resolve(type, true);
    return infos;
}

double Hero::infoProp(const rt::String& column) { return numberIn(propsOf(get_infos()), column); }

// ===== life and rally =====

void Hero::initLife(double value, std::optional<rt::Int> max) {
    Entity::initLife(value, max);
    curRally = value;
}

void Hero::setLifeAndRally(rt::Int l, rt::Int rally) {
    life = std::clamp(l, 0, maxLife);
    curRally = rally < l ? l : std::min(rally, maxLife);
    // The life bar follows once the hero's damage display exists.
}

void Hero::updateMaxLife() {
    // Without its row (a bare hero, or a kind the sheet lacks) there is no base life to scale:
    // life stays as set.
    if (!get_infos()) return;
    rt::Int oldLife = life, oldMax = maxLife, oldBonus = bonusLife;
    double oldRally = curRally;
    rt::Int newMax = Const::scaleHeroLifeToTier(inventory, brutalityTier, tacticTier, survivalTier,
                                                static_cast<rt::Float>(infoProp(u"heroLife")));
    maxLife = std::max(1, newMax);
    if (oldMax <= 0) {
        // No previous maximum to keep a share of: the hero starts full.
        life = maxLife;
        bonusLife = 0;
        curRally = life;
    } else {
        life = std::max(1, static_cast<rt::Int>(std::floor(static_cast<double>(oldLife) / oldMax * newMax)));
        bonusLife = static_cast<rt::Int>(std::floor(static_cast<double>(oldBonus) / oldMax * maxLife));
        curRally = std::floor(oldRally / oldMax * maxLife);
    }
    Entity::oldLife = life;
}

void Hero::setBrutalityTier(rt::Int v) {
    brutalityTier = v;
    updateMaxLife();
}

void Hero::setSurvivalTier(rt::Int v) {
    survivalTier = v;
    updateMaxLife();
}

void Hero::setTacticTier(rt::Int v) {
    tacticTier = v;
    updateMaxLife();
}

// ===== side-kicks and pets =====

void Hero::clearSideKicks() {
    for (Entity* e : *sideKicks)
        if (!e->destroyed) e->Entity::destroy();
    sideKicks = new rt::Array<Entity*>();
}

void Hero::cleanupSidekicks() {
    pr::Level* l = get_level();
    rt::Int kept = 0;
    for (rt::Int i = 0; i < sideKicks->length(); i++) {
        Entity* e = (*sideKicks)[i];
        if (!e->destroyed && e->get_level() == l) (*sideKicks)[kept++] = e;
    }
    sideKicks->resize(kept);
}

void Hero::clearPets() {
    // Pets and pet monsters are told to leave (their depop) once the companions exist; the
    // level files them under their class ids, which stay empty until then.
}

void Hero::toggleFullInvincibility(bool on) {
    Hero* h = pr::Game::ME && pr::Game::ME->hero ? pr::Game::ME->hero : this;
    if (on) {
        h->cd->setS(CD_CIRC_COLL_IGNORE, 99999);
        h->setAffectS(Affect::CannotBeHit, 99999);
    } else {
        h->cd->unset(CD_CIRC_COLL_IGNORE);
        h->removeAffect(Affect::CannotBeHit);
        h->setAffectS(Affect::CannotBeHit, 0.3);
    }
    pr::Level* hl = h->get_level();
    if (!hl) return;
    for (Entity* e : *hl->entities) {
        if (!dynamic_cast<Mob*>(e)) continue;
        if (on) {
            e->setAffectS(Affect::FreezeCast, 99999);
        } else {
            e->removeAffect(Affect::FreezeCast);
            e->setAffectS(Affect::FreezeCast, 1);
        }
    }
}

// ===== graphics and skin =====

namespace {
constexpr rt::Int TRAIL_LENGTH = 30;
constexpr rt::Int PLAYABLE_SKIN_GROUP = 1;
constexpr rt::Int SKIN_ITEM_GROUP = 13;

User* currentUser() { return pr::Game::ME ? pr::Game::ME->user : nullptr; }

rt::DynRecord* playableSkinRow(const rt::String& item) {
    if (!Data::skin || !Data::skin->all) return nullptr;
    for (const rt::Dyn& r : *Data::skin->all) {
        rt::DynRecord* row = r.asRecord();
        if (cdb::Row::getInt(row, u"group") == PLAYABLE_SKIN_GROUP && cdb::Row::getString(row, u"item") == item) return row;
    }
    return nullptr;
}
}  // namespace

rt::DynRecord* Hero::getSkinInfo() {
    User* user = currentUser();
    if (!user) return nullptr;
    rt::DynRecord* row = playableSkinRow(user->heroSkin);
    if (row) return row;
    // Once per bad value: every graphics build and voice choice asks again.
    if (skinWarned != user->heroSkin) {
        skinWarned = user->heroSkin;
        tool::LogUtils::log(rt::String(u"There is no Playable Characters skin data for ") + user->heroSkin + u", using " +
                                User::DEFAULT_SKIN,
                            tool::Severity::WARNING);
    }
    return playableSkinRow(User::DEFAULT_SKIN);
}

void Hero::applySkin(rt::String skinId) {
    User* user = currentUser();
    // The profile keeps the choice; an id without an item row becomes the default skin there,
    // and an item that is not a skin throws.
    rt::String id = skinId.isNull() ? rt::String(User::DEFAULT_SKIN) : skinId;
    if (user) user->set_heroSkin(id);
    // The previous sprite library stays cached with the sprite libraries.
    disposeGfx();
    initGfx();
    initSpeechDeck();
}

bool Hero::hasSkin(rt::String model, rt::String item) {
    if (!currentUser()) return false;
    rt::DynRecord* skin = getSkinInfo();
    if (!skin) return false;
    if (!model.isNull()) return cdb::Row::getString(skin, u"model") == model;
    if (!item.isNull()) return cdb::Row::getString(skin, u"item") == item;
    return false;
}

bool Hero::hasAPurpleSkin() {
    rt::DynRecord* skin = getSkinInfo();
    if (!skin) return false;
    rt::DynRecord* item = nullptr;
    try {
        item = _Data::Skin_Impl_::get_item(skin);
    } catch (const rt::Error&) {
        item = nullptr;
    }
    if (!item) return false;
    rt::Dyn dlc = item->get(u"dlc");
    return dlc.kind() == rt::Dyn::Kind::String && dlc.asString().indexOf(u"Purple") != -1;
}

void Hero::initScarf() {
    // The skin's scarf (tool.ScarfManager, made from the skin's item) comes with the scarf
    // ribbons.
}

void Hero::initColorMap() {
    if (!spr) return;
    if (auto* old = spr->getShader<shader::ColorMap>()) spr->removeShader(old);
    rt::DynRecord* skin = getSkinInfo();
    if (!skin) return;
    if (g3d::mat::Texture* map = Assets::getHeroColorMap(skin)) spr->addShader(new shader::ColorMap(map));
    if (rt::Array<shader::GlowData*>* glow = getGlowColorsData()) setGlowDatas(glow);
    // The head's own head flag (tool.HeroHead.heroHasHead = the skin's head) joins here with the
    // hero's head.
}

rt::Array<shader::GlowData*>* Hero::getGlowColorsData() {
    rt::DynRecord* skin = getSkinInfo();
    return skin ? tool::CdbTypeConverter::getGlowData(skin->get(u"glowData")) : nullptr;
}

void Hero::initGfx() {
    Entity::initGfx();
    initAnims();
    set_easeSpritePos(true);
    if (spr) {
        spr->setPosition(static_cast<rt::Float>(get_targetSprPosX()), static_cast<rt::Float>(get_targetSprPosY()));
        lastSprX = get_targetSprPosX();
        lastSprY = get_targetSprPosY();
    }
    initScarf();
    initColorMap();
    pr::Level* l = get_level();
    // The light and the afterimages live in the level's lit layers: a level without them (one
    // built for its map alone) shows neither.
    if (l && l->scroller && l->lDisp) selfLight = new tool::EntityLight(l, this, u"Hero");
    curTrail = 0;
    trail = new rt::Array<libs::gfx::slib::HSprite*>();
    if (l && l->scroller && spr) {
        for (rt::Int i = 0; i < TRAIL_LENGTH; i++) {
            auto* t = libs::gfx::slib::HSprite::create(spr->lib, spr->groupName, spr->frame);
            l->scroller->addChildAt(t, Const::DP_ROOM_MAIN);
            t->pivot->setCenterRatio(0.5f, 0.5f);
            t->color = new g3d::Vector(0, 0, 0, 1);
            t->set_visible(false);
            trail->push(t);
        }
    }
    // The hero keeps no life bar of its own: the HUD shows its life.
    lifeBarAbove = false;
    disableBar();
    // The head display (tool.HeroHead.init) joins here with the hero's head.
    lastHeadPos = new tool::FPoint(0, 0);
    // The curse label over the hero (count and curse icon) comes with the interface's light
    // tips.
    if (Main::ME && Main::ME->options) {
        outlineColor = static_cast<rt::Int>(0xFF000000u | static_cast<rt::UInt>(Main::ME->options->outlineHeroColor));
        if (Main::ME->options->outlineHero) enableOutline();
    }
    if (hasParameteredAffect(ParameteredAffect::IceArmor)) {
        initIceClones();
        if (iceClones)
            for (_Entity::SpriteClone* c : *iceClones) c->e->set_visible(true);
    }
}

void Hero::disposeGfx() {
    removeAllLights(true);
    Entity::disposeGfx();
    selfLight = nullptr;
    tutoTip = nullptr;
    if (darknessHoles)
        for (rt::Object* hole : *darknessHoles)
            if (auto* o = dynamic_cast<g2d::Object*>(hole)) o->remove();
    darknessHoles = new rt::Array<rt::Object*>();
    darknessDeferred = nullptr;
    if (trail)
        for (libs::gfx::slib::HSprite* t : *trail) t->remove();
    curseLabel = nullptr;
    // The scarf and the head display are disposed here once they exist.
    trail = nullptr;
}

void Hero::minimapTracking() {
    // The HUD's mini-map tracks the hero (red 0xE32D2D, "minimapHero", blinking) once the HUD
    // exists.
}

void Hero::setDepth(rt::Int layer) {
    Entity::setDepth(layer);
    // The head follows the hero's layer (setHeadDepth) once the head display exists.
}

std::optional<double> Hero::trackPoint(const rt::String& track, bool vertical) {
    if (!spr || !spr->frameData || !spr->pivot || !animationTracks) return std::nullopt;
    rt::Map<rt::String, rt::Array<rt::Int>*>* group = animationTracks->get(spr->groupName);
    rt::Array<rt::Int>* values = group ? group->get(track) : nullptr;
    if (!values) return std::nullopt;
    rt::Int at = 3 * spr->frame + (vertical ? 1 : 0);
    double b = at >= 0 && at < values->length() ? (*values)[at] : 0;
    if (vertical) return spr->get_y() - spr->pivot->centerFactorY * spr->frameData->realHei + b;
    return spr->get_x() - spr->pivot->centerFactorX * spr->frameData->realWid * dir + b * dir;
}

double Hero::get_headX() {
    if (life >= 1 && !destroyed)
        if (std::optional<double> x = trackPoint(u"headBone", false); x && *x != 0) return *x;
    return (cx + xr) * GRID;
}

double Hero::get_headY() {
    if (life >= 1 && !destroyed)
        if (std::optional<double> y = trackPoint(u"headBone", true); y && *y != 0) return *y;
    return (cy + yr) * GRID - hei;
}

double Hero::getTrackerPositionX(const rt::String& track) { return trackPoint(track, false).value_or(0); }

double Hero::getTrackerPositionY(const rt::String& track) { return trackPoint(track, true).value_or(0); }

void Hero::onHeroAlphaChanged(double alpha) {
    if (!spr) return;
    if (alpha < 1 && spr->blendMode == g2d::BlendMode::None)
        spr->blendMode = g2d::BlendMode::Alpha;
    else if (alpha == 1 && spr->blendMode == g2d::BlendMode::Alpha)
        spr->blendMode = g2d::BlendMode::None;
}

// ===== the frame: input and control =====

bool Hero::controlsLocked(bool ignoreSkillLock) {
    if (destroyed || !awake) return true;
    pr::Level* l = get_level();
    if (!l) return true;
    // A running cinematic locks them too once cinematics exist.
    if (ui::ModalPopUp::ME) return true;
    if (cd->has(CD_CTRL_LOCK)) return true;
    if (!ignoreSkillLock && cd->has(CD_CTRL_LOCK_SKILL_KEY)) return true;
    if (!controller || controller->locked()) return true;
    if (isUnconscious()) return true;
    if (ignoreSkillLock) return false;
    return l->map && l->map->isValid(cx, cy) && l->map->hasColl(cx, cy, 64);
}

bool Hero::moveControlled() { return cd->has(CD_DIR_LOCKED); }

void Hero::lockControlsS(double seconds) { lockControlsF(cd->baseFps * seconds); }

void Hero::lockControlsF(double frames) { cd->setF(CD_CTRL_LOCK, static_cast<rt::Float>(frames), false); }

void Hero::unlockControls() {
    if (life >= 1 && !destroyed) cd->unset(CD_CTRL_LOCK);
}

bool Hero::onGround() {
    pr::Level* l = get_level();
    if (!l || !l->map) return false;
    level::LevelMap* m = l->map;
    bool below = !m->isValid(cx, cy + 1) || m->isSolid(cx, cy + 1);
    if (below && yr >= m->getGroundYr(cx, cy, xr) && dy == 0) return true;
    return !ignoreSlopes && std::fabs(dy) < 0.1 && m->isSlope(cx, cy);
}

bool Hero::upIntent() {
    if (!controller) return false;
    if (controller->parent->mode & tool::Controller::ENABLE_KEY) return controller->isDown(ControlAction::UP);
    return controller->getVerticalValue() > 0;
}

bool Hero::downIntent() {
    if (!controller) return false;
    if (controller->parent->mode & tool::Controller::ENABLE_KEY) return controller->isDown(ControlAction::DOWN);
    return controller->getVerticalValue() < 0;
}

bool Hero::shouldTurn() {
    if (!controller) return false;
    rt::Float h = controller->getHorizontalValue();
    if (h < 0) return dir == 1;
    return h > 0 && dir == -1;
}

void Hero::preUpdate() {
    if (!awake) return;
    Entity::preUpdate();
    // The interaction focus (updateInteraction) runs here, unless unconscious, once
    // interactive objects exist.
    frameWalkSpd = 0;
    bool lockedAtStart = controlsLocked();
    rt::Float h = controller ? controller->getHorizontalValue() : 0;

    // Turning and walking.
    if (!lockedAtStart && !hasAffect(Affect::DodgeShield) && !moveBlocked() && !moveControlled() && h != 0 &&
        collisionMode != CollisionMode::Ladder && collisionMode != CollisionMode::WallGrab) {
        rt::Int d = h < 0 ? -1 : 1;
        if (dir != d && dx != 0) {
            accelFactor = 0;
            if (spr && onGround() && !hasAffect(Affect::Crouch) && !cd->has(CD_NO_VOLTE)) spr->get_anim()->play(u"volte");
        }
        set_dir(d);  // tells onDirChange of a change first
        frameWalkSpd = 1.0;
    }
    // Letting go of the direction: full acceleration again, and the turn-around ends at once.
    if (h == 0) {
        accelFactor = 1;
        libs::gfx::slib::AnimManager* anim = spr ? spr->peekAnim() : nullptr;
        if (anim && !anim->destroyed && !anim->stack->isEmpty() && (*anim->stack)[0]->group == u"volte")
            anim->stopWithStateAnims();
    }

    // The managers read their own buttons (also while the controls are locked): the weapons
    // manager's comes first once weapons exist, then the main skills (jumps, dodges, dives,
    // flasks, the head), then the active skills' with them.
    if (mainSkillsManager) mainSkillsManager->preUpdate();

    // Crouching, unless charging a weapon that does not allow it (isChargingSkill and the
    // weapons' allowCrouch come with the weapons).
    if (!controlsLocked() && onGround() && downIntent()) setAffectS(Affect::Crouch, 0.05);
    if (controlsLocked() && onGround() && hasAffect(Affect::Crouch)) setAffectS(Affect::Crouch, 0.06);
    // Coyote time: a jump counts from the ground a short while after leaving it.
    if (onGround()) {
        double frames = std::floor(cd->baseFps * infoProp(u"coyoteTime") * 1000) / 1000;
        if (frames <= 0)
            cd->unset(CD_WAS_ON_GROUND);
        else
            cd->setF(CD_WAS_ON_GROUND, static_cast<rt::Float>(frames));
    }
    ladderInput();
    updateNearbyMobCounts();
}

void Hero::updateBodyHeight() {
    // A running main skill (a roll) may ask for the small hitbox too.
    if (hasAffect(Affect::SmallBodyHeight) || (onGround() && hasAffect(Affect::Crouch)) ||
        (mainSkillsManager && mainSkillsManager->shouldHaveSmallHitbox())) {
        radius = 12;
        hei = crouchHei * GRID;
        smallHitbox = true;
        return;
    }
    if (smallHitbox && onGround()) cd->setS(CD_DELAY_GROW_HITBOX, 0.13);
    smallHitbox = false;
    if (cd->has(CD_DELAY_GROW_HITBOX)) return;
    radius = 16.8;
    hei = bodyHei * GRID;
}

double Hero::get_weight() { return life < 1 || hasAffect(Affect::Invisibility) ? 0 : baseWeight; }

bool Hero::canJumpThroughUp() {
    return dy >= -0.15 && (!mainSkillsManager || mainSkillsManager->canJumpThroughUp());
}

bool Hero::canWallGrab() {
    User* user = pr::Game::ME ? pr::Game::ME->user : nullptr;
    if (!user || !user->itemMeta || !user->itemMeta->hasPermanentItem(u"WallJumpKey")) return false;
    if (hasAffect(Affect::WingFlight) || hasAffect(Affect::CannotClimb) || controlsLocked()) return false;
    if (cd->has(CD_FATAL_FALLING) || hasAffect(Affect::DiveAttack)) return false;
    if (mainSkillsManager && !mainSkillsManager->canWallGrab()) return false;
    if (collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab || onGround()) return false;
    return !cd->has(tool::Cooldown::withSubIndex(CD_WALL_GRAB_LOCK, dir));
}

namespace {
void playHeroSound(pr::Level* l, const char16_t* path, rt::Float volume) {
    if (l && l->lAudio)
        l->lAudio->playEvent(gcore::Res::get_loader()->loadCache<gcore::res::Sound>(rt::String::fromUnits(path)), volume);
}
}  // namespace

void Hero::wallGrabEntry() {
    pr::Level* l = get_level();
    level::LevelMap* m = l->map;
    double h = controller ? controller->getHorizontalValue() : 0;
    bool pushing = dir == -1 ? h < 0 && xr < 0.5 : h > 0 && xr > 0.5;
    if (!pushing) return;
    rt::Int wallSpot = dir == -1 ? LM::SPOT_WALL_ON_LEFT : LM::SPOT_WALL_ON_RIGHT;
    rt::Int side = cx + dir;
    if (m->isValid(side, cy) && !m->isSolid(side, cy) && !spotAt(wallSpot, cx, cy) && spotAt(wallSpot, cx, cy - 1) &&
        !spotAt(LM::SPOT_NO_WALL_GRAB, cx, cy - 1))
        setPosCase(cx, cy - 1, dir == -1 ? 0.4 : 0.6, 0.8);
    if (spotAt(LM::SPOT_NO_WALL_GRAB, cx, cy) || !spotAt(wallSpot, cx, cy)) return;
    startClimbing(false);
    cd->setS(CD_WALL_MAINTAIN, 3);
    cd->setS(CD_WALL_GRAVITY, 3 - 0.9);
    if (!downIntent() && dy + bdy < 0.25 && distToCeilCase(true) > 4 &&
        (spotAt(LM::SPOT_WALL_ON_LEFT, cx, cy - 1) || spotAt(LM::SPOT_WALL_ON_RIGHT, cx, cy - 1))) {
        cd->setS(CD_WALL_CLIMB_MOMENTUM, 0.4);
        bump(0, -0.2);
        // The wall push effect joins here with the ambience effects.
        playHeroSound(l, u"sfx/hero/climb1.wav", 0.4f);
        cd->setS(CD_WALL_RUN_ONION_SKIN, 0.2);
        return;
    }
    if (dy + bdy > 0.4) bump(0, 0.1);
}

void Hero::wallGrabUpkeep() {
    if (collisionMode != CollisionMode::WallGrab) return;
    pr::Level* l = get_level();
    xr = 0.5 + dir * 0.1;
    if (!controlsLocked() && cd->has(CD_WALL_CLIMB_MOMENTUM) && !cd->has(CD_WALL_PUSH) && distToCeilCase(true) > 4) {
        double r = cd->_getRatio(CD_WALL_CLIMB_MOMENTUM);
        bump(0, -0.09 - 0.05 * r);
        cd->setS(CD_WALL_PUSH, 0.2);
        climbPhase = !climbPhase;
        playHeroSound(l, u"sfx/hero/climb2.wav", 0.4f);
    }
    if (!cd->has(CD_WALL_CLIMB_MOMENTUM) && bdy < 0) bdy *= 0.7;
    if (spotAt(dir < 0 ? LM::SPOT_FACE_ON_LEFT : LM::SPOT_FACE_ON_RIGHT, cx, cy) && !spotAt(LM::SPOT_NO_WALL_GRAB, cx, cy)) {
        stopClimbing();
        cliffGrab();
        return;
    }
    if (l && l->map && l->map->isValid(cx, cy - 2) && l->map->isWorkingOneWay(cx, cy - 2)) {
        stopClimbing();
        exitLadderTop(cy - 3);
        return;
    }
    if (!spotAt(LM::SPOT_WALL_ON_LEFT, cx, cy) && !spotAt(LM::SPOT_WALL_ON_RIGHT, cx, cy)) {
        cd->setS(tool::Cooldown::withSubIndex(CD_WALL_GRAB_LOCK, dir), 0.4);
        stopClimbing();
        return;
    }
    if (cd->has(CD_FATAL_FALLING)) {
        stopClimbing();
        lockControlsS(1);
        return;
    }
    if (cd->has(CD_WALL_MAINTAIN)) {
        if (!cd->has(CD_WALL_GRAVITY)) {
            dy += 0.07 + 0.04 * rt::Random::float01();
            cd->setS(CD_WALL_GRAVITY, 0.1 + 0.05 * rt::Random::float01());
        }
    } else {
        stopClimbing();
        cd->setS(tool::Cooldown::withSubIndex(CD_WALL_GRAB_LOCK, dir), 0.65);
    }
}

void Hero::ledgeGrabTriggers() {
    pr::Level* l = get_level();
    if (!l || !l->map) return;
    level::LevelMap* m = l->map;
    level::Platform* pf = get_pf();
    auto blockedAt = [m](rt::Int x, rt::Int y) { return !m->isValid(x, y) || m->isSolid(x, y); };
    bool stepBelow = spotAt(LM::SPOT_STEP_ON_LEFT, cx, cy + 1) || spotAt(LM::SPOT_STEP_ON_RIGHT, cx, cy + 1);
    if (dir < 0) {
        if ((xr < 0.6 || (pf && blockedAt(pf->left - 1, pf->walkY))) && spotAt(LM::SPOT_FACE_ON_LEFT, cx, cy) && !stepBelow)
            cliffGrab();
    } else if (dir > 0) {
        if ((xr > 0.4 || (pf && blockedAt(pf->left + pf->wid, pf->walkY))) && spotAt(LM::SPOT_FACE_ON_RIGHT, cx, cy) &&
            !stepBelow)
            cliffGrab();
    }
}

void Hero::commonCliffGrabEffect() {
    cd->unset(CD_TAIL);
    removeAffect(Affect::CarnivorousPlantBump);
    cd->setS(tool::Cooldown::withSubIndex(CD_WALL_GRAB_LOCK, dir), 0.3);
    if (cd->has(CD_CLIMB_SOUND) || !edgeClimbSounds || edgeClimbSounds->isEmpty()) return;
    pr::Level* l = get_level();
    if (l && l->lAudio)
        l->lAudio->playEvent((*edgeClimbSounds)[rt::Random::intBelow(edgeClimbSounds->length())], 0.25f);
    cd->setS(CD_CLIMB_SOUND, 0.1);
}

void Hero::cliffGrab() {
    pr::Level* l = get_level();
    if (!l || !l->map) return;
    level::LevelMap* m = l->map;
    if (getCurFallHeight() >= 1.7 || ignoreGround || hasAffect(Affect::IsPulled)) return;
    rt::Int ledge = dir == 1 ? LM::SPOT_FACE_ON_RIGHT : LM::SPOT_FACE_ON_LEFT;
    // The row just above the run of ledge cells that starts at the hero's cell.
    rt::Int f = cy;
    while (spotAt(ledge, cx, f)) f--;
    rt::Int a = cx + dir;
    if (spotAt(LM::SPOT_SPIKE_ZONE, a, f - 1) || !m->isValid(a, f) || m->isSolid(a, f) || f == 0 || m->isSolid(a, f - 1) ||
        (f + 1 < m->hei && !m->isSolid(a, f + 1)))
        return;
    double edgeXr = dir == 1 ? 0.05 : 0.95;
    bool climbUp = cy - f > 1 || !m->isValid(cx, cy + 1) || m->isSolid(cx, cy + 1);
    if (climbUp) {
        if (spotAt(LM::SPOT_NO_WALL_GRAB, cx, cy)) return;
        commonCliffGrabEffect();
        if (mainSkillsManager) mainSkillsManager->cancelMainSkills();
        // The hero's skills are interrupted here once they exist.
        setPosCase(a, f, edgeXr, 1.0);
        // The grab effect joins here with the combat effects.
        dx = dy = bdx = bdy = 0;
        setAffectS(Affect::SmallBodyHeight, 0.4);
        if (spr) spr->get_anim()->play(u"endClimb")->setSpeed(0.7f);
        cd->setS(CD_CLIFF_CLIMBING, 0.25);
        lockControlsS(0.25);
        setAffectS(Affect::CannotBeHit, 0.23);
        disableCircCollS(0.8);
        return;
    }
    commonCliffGrabEffect();
    if (dy > 0) {
        setPosCase(a, f, edgeXr, 1.0);
        dx += 0.2 * dir;
        bdy = dy = 0;
    } else {
        if (cd->has(CD_HOP_UP)) return;
        cd->setS(CD_HOP_UP, 0.3);
        dx = 0.2 * dir;
        dy = -0.4;
    }
    setAffectS(Affect::SmallBodyHeight, 0.24);
    if (spr && !hasAffect(Affect::DodgeShield)) {
        spr->get_anim()->stopWithStateAnims();
        spr->get_anim()->play(u"rise")->setSpeed(1.5);
    }
    lockControlsS(0.1);
    setAffectS(Affect::CannotBeHit, 0.08);
    disableCircCollS(0.8);
}

void Hero::playClimbSfx() {
    pr::Level* l = get_level();
    if (!l || !l->map) return;
    rt::String biome = l->map->biome ? cdb::Row::getString(l->map->biome, u"id") : rt::String();
    Sounds* list = chainClimbSounds;
    if (spotAt(LM::SPOT_VINE, cx, cy) || spotAt(LM::SPOT_VINE, cx, cy + 1))
        list = vineClimbSounds;
    else if (biome == u"Astrolab" || biome == u"ClockTower" || biome == u"Swamp")
        list = woodClimbSounds;
    else if (biome == u"Cliff" || biome == u"Distillery" || biome == u"VuzareraStage" || biome == u"Greenhouse" ||
             biome == u"Sewer" || biome == u"SewerOld")
        list = pipeClimbSounds;
    else if (biome == u"LighthouseBottom" || biome == u"LighthouseTop")
        list = ropeLadderClimbSounds;
    else if (biome == u"PurpleGarden")
        list = ropeLadderPurpleClimbSounds;
    if (!list || list->isEmpty() || !l->lAudio) return;
    rt::Float volume = biome == u"LighthouseBottom" ? 0.75f : 0.25f;
    l->lAudio->playEvent((*list)[rt::Random::intBelow(list->length())], volume);
}

double Hero::climbSpeedMultiplier() {
    double f = speedComboLevel();
    // The run bonuses without the speed combo's run term, a third of them counting.
    double runBonus = runSpeedMultiplier() - 1 - speedComboRun * f;
    return 1 + infoProp(u"speedComboClimb") * f + 0.33 * runBonus;
}

void Hero::climbPush() {
    bool holding = collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab;
    if (holding && climbPushDir != 0) {
        cd->setS(CD_CLIMB_PUSH, 0.25);
        playClimbSfx();
        climbPhase = !climbPhase;
        double m = climbSpeedMultiplier();
        bool turbo = cd->has(CD_CLIMB_TURBO);
        if (spr) spr->get_anim()->play(climbPhase ? u"climbA" : u"climbB")->setSpeed(static_cast<rt::Float>((turbo ? 1.875 : 1.25) * m));
        dy = climbPushDir * 0.55 * (turbo ? 1.5 : 1) * m;
        climbPushDir = 0;
    }
    if (collisionMode == CollisionMode::Ladder || cd->has(CD_FORCE_LADDER_SNAP)) xr += (0.5 - 0.2 * dir - xr) * 0.5;
}

void Hero::stepUp() {
    if (!onGround() || controlsLocked() || collisionMode == CollisionMode::Ladder ||
        collisionMode == CollisionMode::WallGrab || dx == 0 || isUnconscious() || hasAffect(Affect::CannotClimb))
        return;
    if (!spotAt(dir > 0 ? LM::SPOT_STEP_ON_RIGHT : LM::SPOT_STEP_ON_LEFT, cx, cy)) return;
    if (spotAt(LM::SPOT_SPIKE_ZONE, cx + dir, cy - 1)) return;
    yr = 0.35;
    if (bdx == 0) dx += 0.7 * dir;
    dy -= 0.33;
    // The ledge-jump effect joins here with the combat effects.
    if (spr) spr->get_anim()->stopWithStateAnims();
    if (spr) spr->get_anim()->play(u"rise")->setSpeed(1.5);
    cd->setS(CD_FORCE_RUN_ANIM, 0.35);
    disableCircCollS(0.5);
}

void Hero::jumpThroughUp() {
    pr::Level* l = get_level();
    if (!l || !l->map || !canJumpThroughUp()) return;
    level::LevelMap* m = l->map;
    if (!m->isValid(cx, cy + 1) || m->isSolid(cx, cy + 1)) return;
    for (rt::Int k = 1; k <= 2; k++) {
        rt::Int py = cy - k;
        if (!m->isValid(cx, py) || !m->isSolid(cx, py)) continue;
        if (!m->isWorkingOneWay(cx, py) || ignoreGround) continue;
        if (cd->has(CD_JUMP_THROUGH_UP)) continue;
        if (m->isSlope(cx, py - 1) || !m->isValid(cx, py - 1) || m->isSolid(cx, py - 1)) continue;
        // The landing smoke joins here with the elemental effects.
        dy = bdy = 0;
        bool floating = hasAffect(Affect::IgnoreGravity);
        rt::Int row = floating ? py - 1 : py;
        double toYr = floating ? 1 : 0.5;
        bump(0.05 * dir, floating ? 0 : -0.4);
        setPosCase(cx, row, xr, toYr);
        lockControlsS(0.12);
        if (mainSkillsManager) mainSkillsManager->cancelMainSkills();
        setAffectS(Affect::CannotBeHit, 0.08);
        // Not while a weapon charges, once weapons exist.
        if (spr) spr->get_anim()->play(u"rise");
        cd->setS(CD_JUMP_THROUGH_UP, 0.5);
        if (l->lAudio && edgeClimbSounds && !edgeClimbSounds->isEmpty())
            l->lAudio->playEvent((*edgeClimbSounds)[rt::Random::intBelow(edgeClimbSounds->length())], 0.25f);
    }
}

// ===== speed combo and healing =====

double Hero::speedComboLevel() const {
    double maxMobs = const_cast<Hero*>(this)->infoProp(u"speedComboMaxMobs");
    if (maxMobs <= 0) return 0;  // a row without a combo size has no combo
    return spdComboKills >= maxMobs ? 1 : (spdComboKills >= maxMobs * 0.5 ? 0.5 : 0);
}

void Hero::initSpeedComboTimer() {
    auto countOf = [this](const char16_t* id) {
        if (!inventory || !inventory->hasItem(rt::String::fromUnits(id))) return 1.0;
        rt::DynRecord* row = Data::item ? Data::item->resolve(rt::String::fromUnits(id), true) : nullptr;
        return numberIn(propsOf(row), u"count");
    };
    spdComboFrames = infoProp(u"speedComboDecayTime") * 30 * countOf(u"P_SpeedBuff") * countOf(u"ASP_GottaGoFast");
}

void Hero::onMobDeath(Entity* mob) {
    if (life < 1 || destroyed) return;
    initSpeedComboTimer();
    double before = speedComboLevel();
    spdComboKills = std::clamp<rt::Int>(spdComboKills + 1, 0, static_cast<rt::Int>(infoProp(u"speedComboMaxMobs")));
    if (before != speedComboLevel()) {
        // The combo change effect joins here with the combat effects. The icon starts again.
        customStatuses->remove(u"affectSpeedUp");
        refreshIcons();
        customStatuses->push(u"affectSpeedUp");
        refreshIcons();
    }
    if (mainSkillsManager) mainSkillsManager->onMobDeath(dynamic_cast<Mob*>(mob));
    // The weapons' reactions to the death join here with them.
}

void Hero::speedComboDecay() {
    if (spdComboKills <= 0 || ui::ModalPopUp::ME) return;  // and not during a cinematic, once they exist
    spdComboFrames -= 1;
    if (spdComboFrames > 0) return;
    spdComboKills -= static_cast<rt::Int>(infoProp(u"speedComboDecayKills"));
    if (spdComboKills < 1) spdComboKills = 0;
    initSpeedComboTimer();
    if (!hasAnySpeedBuff()) {
        customStatuses->remove(u"affectSpeedUp");
        refreshIcons();
    }
}

void Hero::heal(rt::Int v) {
    rt::Int before = life;
    life = std::min(life + v, maxLife);
    if (before < maxLife && before + v >= maxLife) cd->unset(CD_SUDDEN_DEATH);
}

// ===== combat state =====

void Hero::onCombatAction() {
    cd->setS(CD_IN_COMBAT, 5, false);
    invisibilityTimer = 0;
    cd->setS(CD_COMBAT_RUN, 5);
}

bool Hero::inCombat() {
    auto shrink = [this](double factor) { cd->setF(CD_IN_COMBAT, static_cast<rt::Float>(cd->getF(CD_IN_COMBAT) * factor)); };
    if ((collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab) && cd->has(CD_IN_COMBAT))
        shrink(0.6);
    if (!cd->has(CD_IN_COMBAT)) return false;
    if (tool::Team* team = get_team(); team && team->opponentsIterator) {
        double hx = cx + xr, hy = cy + yr - hei / 48;
        tool::TeamIterator* it = team->opponentsIterator->reset(team);
        while (it->hasNext()) {
            auto* mob = dynamic_cast<Mob*>(it->next());
            if (!mob || mob->aTarget != this || mob->cd->has(CD_TEMP_DEATH)) continue;
            double mx = mob->cx + mob->xr - hx, my = mob->cy + mob->yr - mob->hei / 48 - hy;
            if (mx * mx + my * my <= 225) {
                cd->setS(CD_IN_COMBAT, 5, false);
                return true;
            }
        }
    }
    shrink(0.8);
    return true;
}

// ===== placement and landing =====

void Hero::setPosCase(rt::Int x, rt::Int y, std::optional<double> toXr, std::optional<double> toYr) {
    Entity::setPosCase(x, y, toXr, toYr);
    fallStartY = (cy + yr) * GRID;
    if (lastHeadPos) lastHeadPos->x = lastHeadPos->y = 0;
    if (onSetPosCase) onSetPosCase();
}

void Hero::setPosPixel(double x, double y) {
    Entity::setPosPixel(x, y);
    fallStartY = (cy + yr) * GRID;
    if (lastHeadPos) lastHeadPos->x = lastHeadPos->y = 0;
}

void Hero::onTouchGround() {
    Entity::onTouchGround();
    if (heroSignals) heroSignals->touchGroundSignal->dispatch();
}

void Hero::onLand(double h) {
    if (diminishingReturns && diminishingReturns->length() > 0) (*diminishingReturns)[0] = 0;
    if (diminishingReturnsTimers && diminishingReturnsTimers->length() > 0) (*diminishingReturnsTimers)[0] = 0;
    cd->unset(CD_CLIMB_LOCK);
    cd->unset(CD_LADDER_LOCK);
    if (spr && !hasAffect(Affect::Frost)) {
        libs::gfx::slib::AnimManager* anim = spr->peekAnim();
        if (anim && !anim->stack->isEmpty() &&
            ((*anim->stack)[0]->group == u"airShoot" || (*anim->stack)[0]->group == u"jumpTransition"))
            anim->stopWithStateAnims();
    }
    if (heroSignals) heroSignals->landSignal->dispatch(h);
    if (hasAffect(Affect::DodgeShield)) h *= 0.65;
    // The landing smoke and dirt, the screen shake and the heavy-landing effect join here with
    // the effects catalogues and the camera.
    if (h >= 0.3) {
        pr::Level* l = get_level();
        if (l && l->lAudio)
            l->lAudio->playEvent(gcore::Res::get_loader()->loadCache<gcore::res::Sound>(u"sfx/hero/land.wav"), 0.25f);
        // The footstep of the surface (playStepSound) joins here with the footsteps.
    }
    if (h <= 0.6 || hasAffect(Affect::CollectorSpinning) || hasAffect(Affect::NoLandStun)) return;
    if (h <= 1.3)
        landStun(false, 0.01);
    else if (h <= 2)
        landStun(false, 0.1);
    else
        landStun(true, h <= 3 ? 1 : 2);  // the hero's skills are interrupted too once they exist
    removeAffect(Affect::NoFallDamageOnce);
}

void Hero::landStun(bool stun, double seconds) {
    if (hasAffect(Affect::NoFallDamageOnce)) return;
    setAffectS(Affect::Crouch, seconds);
    cd->setS(CD_LAND, static_cast<rt::Float>(seconds + 0.05));
    if (stun) {
        setAffectS(Affect::Stun, seconds);
        rt::DynRecord* row = get_infos();
        rt::DynRecord* sounds = row ? cdb::Row::getRecord(row, u"sounds") : nullptr;
        rt::String path = sounds ? cdb::Row::getString(sounds, u"stun") : rt::String();
        pr::Level* l = get_level();
        if (l && l->lAudio && !path.isNull())
            l->lAudio->playEvent(gcore::Res::get_loader()->loadCache<gcore::res::Sound>(path), 1);
    } else {
        lockControlsS(seconds);
    }
    if (seconds >= 0.5) accelFactor = 0;
    // Not while a weapon charges, once weapons exist.
    if (spr && !hasAffect(Affect::Frost)) spr->get_anim()->stopWithStateAnims();
}

void Hero::onFatalFallStart(double seconds) {
    tool::LogUtils::logDebug(u"fatal fall start");
    if (cd->has(CD_IGNORE_QUILLSPIRE)) return;
    Entity::onFatalFallStart(seconds);
    // The camera stops following the hero here once the level's viewport exists.
    lockControlsS(99999);
    pr::Level* l = get_level();
    if (!l || !l->map) return;
    level::LevelMap* m = l->map;
    bool higher = cd->has(CD_FATAL_FALL_TP_HIGHER);
    rt::Int from = 0, to = m->wid - 1;
    if (!higher) {
        from = to = cx;
        while (spotAt(LM::SPOT_FATAL_FALL, from - 1, cy)) from--;
        while (spotAt(LM::SPOT_FATAL_FALL, to + 1, cy)) to++;
        from--;
        to++;
    }
    auto* candidates = new rt::Array<tool::CPoint*>();
    for (rt::Int x = std::max<rt::Int>(from, 0); x <= std::min<rt::Int>(to, m->wid - 1); x++)
        for (rt::Int r = std::min<rt::Int>(cy, m->hei); r >= 1; r--)
            if ((r == m->hei || m->isSolid(x, r)) && !m->isSolid(x, r - 1) && !spotAt(LM::SPOT_UNSTABLE, x, r))
                candidates->push(new tool::CPoint(x, r - 1));
    if (!cd->has(CD_IGNORE_LAST_STABLE_PT) && lastStablePt) candidates->push(lastStablePt);
    auto dist = [](double ax, double ay, double bx, double by) { return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by)); };
    auto freeBelow = [m](rt::Int x, rt::Int y) { return m->isValid(x, y) && !m->isSolid(x, y); };
    tool::CPoint* best = nullptr;
    double bestScore = 0;
    for (tool::CPoint* c : *candidates) {
        double score = -0.1 * dist(c->cx, c->cy, cx, cy);
        if (lastStablePt) score -= 0.1 * dist(c->cx, c->cy, lastStablePt->cx, lastStablePt->cy);
        if (freeBelow(c->cx - 1, c->cy + 1) || freeBelow(c->cx + 1, c->cy + 1)) score += 2;
        if (higher && c->cy < cy - 6) score += 20;
        // The bonus of a wide platform joins here with the level's platform grid.
        if (!best || score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    if (best)
        lastStablePt = new tool::CPoint(best->cx, best->cy);
    else
        tool::LogUtils::logWarning(u"ERROR: no valid repop spot!");
}

void Hero::onFatalFallDamage() {
    // The out-of-screen death effect joins here with the effects catalogues.
    removeAffect(Affect::NoDamage);
    pr::Level* l = get_level();
    level::LevelMap* m = l ? l->map : nullptr;
    if (!m || !m->infos || cdb::Row::getString(m->infos, u"id") != u"T_Queen") {
        AttackData* atk = AttackData::createFromMob(nullptr, rt::Dyn(30), m ? m->mobDmgTier : 0);
        atk->dmgType = DamageType::Fall;
        atk->addTags({AttackTag::FallDamage, AttackTag::Unblockable, AttackTag::Undodgeable});
        atk->hit(this);
    }
    if (life >= 1 && !cd->has(CD_FAKING_DEATH)) cd->setS(CD_FATAL_FALL_REPOP, 0.5);
    rt::DynRecord* row = get_infos();
    rt::DynRecord* sounds = row ? cdb::Row::getRecord(row, u"sounds") : nullptr;
    rt::String path = sounds ? cdb::Row::getString(sounds, u"fall") : rt::String();
    if (l && l->lAudio && !path.isNull())
        l->lAudio->playEvent(gcore::Res::get_loader()->loadCache<gcore::res::Sound>(path), 1);
}

void Hero::onCooldownEnd(rt::String k) {
    Entity::onCooldownEnd(k);
    if (k == u"fatalFallRepop" && !cd->has(CD_TRAINING_RESPAWNING)) respawnOnLastStable(true, 2.5);
}

void Hero::respawnOnLastStable(bool afterFall, double protection) {
    pr::Level* l = get_level();
    if (!lastStablePt || !l || !l->map) return;
    level::LevelMap* m = l->map;
    rt::Int sx = lastStablePt->cx, sy = lastStablePt->cy;
    if (!m->isValid(sx, sy) || m->isSolid(sx, sy)) {
        auto clear = [m](rt::Int x, rt::Int y) { return m->isValid(x, y) && (m->getColl(x, y) & 0x5) != 0x1; };
        bool found = false;
        double bestScore = 0;
        rt::Int bx = sx, by = sy;
        for (g2d::col::IPoint* c : *libs::misc::Bresenham::getDisc(sx, sy, 20)) {
            if (!m->isValid(c->x, c->y) || m->isSolid(c->x, c->y)) continue;
            if (c->y + 1 < m->hei && !m->isSolid(c->x, c->y + 1)) continue;
            double score = -0.1 * std::sqrt(double((c->x - sx) * (c->x - sx) + (c->y - sy) * (c->y - sy)));
            if (gridLineClearFor(sx, sy, c->x, c->y, clear)) score += 10;
            if (!found || score > bestScore) {
                found = true;
                bestScore = score;
                bx = c->x;
                by = c->y;
            }
        }
        lastStablePt->cx = bx;
        lastStablePt->cy = by;
    }
    cd->unset(CD_FATAL_FALLING);
    unlockControls();
    ignoreGround = nullptr;
    dx = dy = bdx = bdy = 0;
    if (mainSkillsManager) mainSkillsManager->cancelMainSkills();
    setAffectS(Affect::GlobalShield, protection);
    if (tool::Team* team = get_team(); team && team->opponentsIterator) {
        tool::TeamIterator* it = team->opponentsIterator->reset(team);
        while (it->hasNext()) it->next()->setAffectS(Affect::FreezeCast, protection);
    }
    disableCircCollS(protection, true);
    setPosCase(lastStablePt->cx, lastStablePt->cy, dir == 1 ? 0.25 : 0.75, 1.0);
    // The camera follows the hero again here once the level's viewport exists.
    if (afterFall) {
        lockControlsS(1);
        if (m->isValid(cx - 1, cy + 1) && !m->isSolid(cx - 1, cy + 1)) set_dir(1);
        if (m->isValid(cx + 1, cy + 1) && !m->isSolid(cx + 1, cy + 1)) set_dir(-1);
        if (spr) spr->get_anim()->play(u"endClimb")->setSpeed(0.3f);
    } else {
        if (spr) spr->get_anim()->play(u"rise")->setSpeed(0.75f);
        lockControlsS(0.5);
    }
}

// ===== ladders =====

bool Hero::spotAt(rt::Int kind, rt::Int x, rt::Int y) {
    pr::Level* l = get_level();
    return l && l->map && l->map->isValid(x, y) && l->map->hasSpot(kind, x, y);
}

void Hero::startClimbing(bool isLadder) {
    if (collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab) return;
    if (heroSignals) heroSignals->startClimbingSignal->dispatch(isLadder ? 1 : 0);
    cd->unset(CD_TAIL);
    if (mainSkillsManager) mainSkillsManager->cancelMainSkills();
    if (isLadder) {
        dx = dy = bdx = bdy = 0;
    } else {
        dx = bdx = 0;
        bdy = std::max(bdy, -0.4);
    }
    ignoreGround = nullptr;
    disableCircCollS(0.3, true);
    climbPushDir = 0;
    if (isLadder) cd->setS(CD_JUMP_LOCK, 0.1);
    if (onGround()) cd->setS(CD_CLIMB_TURBO, 0.3);
    collisionMode = isLadder ? CollisionMode::Ladder : CollisionMode::WallGrab;
    hasGravity = false;
    lockControlsS(0.1);
    if (spr) spr->get_anim()->stopWithStateAnims();
    if (isLadder) playClimbSfx();
}

void Hero::stopClimbing() {
    if (collisionMode != CollisionMode::Ladder && collisionMode != CollisionMode::WallGrab) return;
    climbPushDir = 0;
    collisionMode = CollisionMode::Normal;
    hasGravity = true;
    if (spr) spr->get_anim()->stopWithStateAnims();
    cd->unset(CD_WAS_ON_GROUND);
    cd->setS(CD_CLIMB_LOCK, 0.25);
    if (heroSignals) heroSignals->stopClimbingSignal->dispatch();
}

void Hero::exitLadderTop(rt::Int row) {
    stopClimbing();
    dx = dy = bdx = bdy = 0;
    setPosCase(cx, row, xr, 1.0);
    // Not while a weapon charges, once weapons exist.
    if (spr) spr->get_anim()->play(u"endClimb")->setSpeed(1);
    setAffectS(Affect::SmallBodyHeight, 0.55);
    lockControlsS(0.22);
    disableCircCollS(1.0, true);
}

void Hero::ladderInput() {
    pr::Level* l = get_level();
    level::LevelMap* m = l ? l->map : nullptr;
    double h = controller ? controller->getHorizontalValue() : 0;
    double absH = std::fabs(h);
    bool holding = collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab;
    bool locks = cd->has(CD_CLIMB_LOCK) || cd->has(CD_LADDER_LOCK);
    // The nearby-ladder grab without a game pad reaches no cell (its reach is 0), so only the
    // hero's own and neighbouring cells are grabbed.

    // Grab from the ground.
    if (!moveBlocked() && m && onGround() && !holding && !controlsLocked() && !locks && upIntent() &&
        absH <= LADDER_GRAB_MAX_X && !hasAffect(Affect::CannotClimb) && spotAt(LM::SPOT_LADDER, cx, cy))
        startClimbing(true);
    // Grab in the air, then leave at once over the top when it is that close.
    holding = collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab;
    if (!moveBlocked() && m && !onGround() && !holding && !controlsLocked() && !locks &&
        !hasAffect(Affect::DiveAttack) && !hasAffect(Affect::CannotClimb) && (upIntent() || downIntent())) {
        grabInAir(absH);
        if ((collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab) && upIntent()) {
            if (!spotAt(LM::SPOT_LADDER, cx, cy - 1))
                exitLadderTop(cy - 1);
            else if (!spotAt(LM::SPOT_LADDER, cx, cy - 2))
                exitLadderTop(cy - 2);
        }
    }
    // The push request of the climbing movement.
    if (!moveBlocked() && !controlsLocked() && !cd->has(CD_CLIMB_PUSH) && collisionMode == CollisionMode::Ladder) {
        if (upIntent()) climbPushDir = -1;
        if (downIntent()) climbPushDir = 1;
    }
    // Down at a ladder top, or beside one: climb down onto it.
    holding = collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab;
    if (!moveBlocked() && !holding && !controlsLocked() && m && onGround() && !cd->has(CD_CLIMB_LOCK) &&
        !cd->has(CD_LADDER_LOCK) && downIntent() && absH <= LADDER_GRAB_MAX_X && !hasAffect(Affect::CannotClimb)) {
        if (spotAt(LM::SPOT_LADDER_TOP, cx - 1, cy)) setPosCase(cx - 1, cy, 1.0, yr);
        if (spotAt(LM::SPOT_LADDER_TOP, cx + 1, cy)) setPosCase(cx + 1, cy, 0.0, yr);
        if (spotAt(LM::SPOT_LADDER_TOP, cx, cy)) startLadderDescent();
    }
    // Facing on the ladder and leaving it at its top or bottom.
    if (collisionMode == CollisionMode::Ladder && !controlsLocked()) {
        if (h < 0)
            set_dir(-1);
        else if (h > 0)
            set_dir(1);
        if (spotAt(LM::SPOT_LADDER_TOP, cx, cy - 2) && !spotAt(LM::SPOT_LADDER, cx, cy - 2) &&
            (upIntent() || dy < 0 || bdy < 0 || climbPushDir < 0))
            exitLadderTop(cy - 2);
    }
    if (collisionMode == CollisionMode::Ladder && !controlsLocked()) {
        bool atBottom = spotAt(LM::SPOT_LADDER_BOTTOM, cx, cy) || (spotAt(LM::SPOT_LADDER_BOTTOM, cx, cy + 1) && yr > 0.5);
        if (atBottom && (downIntent() || dy > 0 || bdy > 0 || climbPushDir > 0)) {
            stopClimbing();
            cd->setS(CD_CLIMB_LOCK, 0.7);
            dy = 0.2;
        }
    }
    // The ladder is gone.
    if (collisionMode == CollisionMode::Ladder && !spotAt(LM::SPOT_LADDER, cx, cy) && !spotAt(LM::SPOT_LADDER, cx, cy - 1))
        stopClimbing();
}

void Hero::grabInAir(double absH) {
    level::LevelMap* m = get_level()->map;
    rt::Int wid = m->wid, hei = m->hei;
    auto snap = [this](rt::Int x, rt::Int y, double toXr, double toYr) {
        setPosCase(x, y, toXr, toYr);
        startClimbing(true);
    };
    if (absH > LADDER_GRAB_MAX_X) return;
    if (upIntent()) {
        if (spotAt(LM::SPOT_LADDER, cx, cy)) {
            startClimbing(true);
        } else if (cx + 1 < wid && cy >= 0 && cy < hei && !m->isSolid(cx + 1, cy) && spotAt(LM::SPOT_LADDER, cx + 1, cy)) {
            snap(cx + 1, cy, 0.25, yr);
        } else if (cx >= 1 && cy >= 0 && cy < hei && !m->isSolid(cx - 1, cy) && spotAt(LM::SPOT_LADDER, cx - 1, cy)) {
            snap(cx - 1, cy, 0.75, yr);
        } else if (spotAt(LM::SPOT_LADDER, cx, cy - 1)) {
            startClimbing(true);
        } else if (cx + 1 < wid && cy >= 1 && cy <= hei && !m->isSolid(cx + 1, cy - 1) &&
                   spotAt(LM::SPOT_LADDER, cx + 1, cy - 1)) {
            if (m->isSolid(cx + 1, cy) || cy == hei)
                snap(cx + 1, cy - 1, 0.25, 1.0);
            else
                snap(cx + 1, cy, 0.25, yr);
        } else if (cx >= 1 && cy >= 1 && cy <= hei && !m->isSolid(cx - 1, cy - 1) &&
                   spotAt(LM::SPOT_LADDER, cx - 1, cy - 1)) {
            if (m->isSolid(cx - 1, cy) || cy == hei)
                snap(cx - 1, cy - 1, 0.75, 1.0);
            else
                snap(cx - 1, cy, 0.75, yr);
        }
        return;
    }
    // Down: only where the ladder runs two rows above and below the hero's row.
    auto column = [this](rt::Int x) {
        return spotAt(LM::SPOT_LADDER, x, cy) && spotAt(LM::SPOT_LADDER, x, cy - 2) && spotAt(LM::SPOT_LADDER, x, cy + 2);
    };
    if (column(cx))
        startClimbing(true);
    else if (cx + 1 < wid && cy + 2 < hei && !m->isSolid(cx + 1, cy + 2) && column(cx + 1))
        snap(cx + 1, cy, 0.25, yr);
    else if (cx >= 1 && cy + 2 < hei && !m->isSolid(cx - 1, cy + 2) && column(cx - 1))
        snap(cx - 1, cy, 0.75, yr);
}

void Hero::startLadderDescent() {
    libs::gfx::slib::AnimManager* anim = spr ? spr->get_anim() : nullptr;
    if (anim) anim->play(u"endClimb")->setSpeed(1.5)->reverse();
    if (mainSkillsManager) mainSkillsManager->cancelMainSkills();
    dx = dy = bdx = bdy = 0;
    setAffectS(Affect::SmallBodyHeight, 0.25);
    bool animated = anim && !anim->stack->isEmpty() && (*anim->stack)[0]->group == u"endClimb";
    double d = animated ? anim->getDurationF() : 0;
    lockControlsF(d + 3);
    xr = 0.5 - 0.2 * dir;
    dx = 0;
    if (d > 0) cd->setF(CD_FORCE_LADDER_SNAP, static_cast<rt::Float>(d));
    disableCircCollS(0.6, true);
    // Without the climb-down animation (a hero without its sprite) the descent ends at once.
    if (animated)
        anim->onEnd([this] { endLadderDescent(); });
    else
        endLadderDescent();
}

void Hero::endLadderDescent() {
    if (isUnconscious() || !spotAt(LM::SPOT_LADDER_TOP, cx, cy)) return;
    removeAffect(Affect::Crouch);
    removeAffect(Affect::SmallBodyHeight);
    startClimbing(true);
    setPosCase(cx, cy + 3, xr, 0.5);
    unlockControls();
}

void Hero::updateNearbyMobCounts() {
    if (!nearbyMobCounts) nearbyMobCounts = new rt::Array<rt::Int>();
    for (rt::Int k = 0; k <= MAX_NEARBY_DIST; k++) nearbyMobCounts->set(k, 0);
    tool::Team* team = get_team();
    pr::Level* l = get_level();
    if (!team || !team->opponentsIterator || !l || !l->map) return;
    level::LevelMap* m = l->map;
    // A cell hides what is behind it when it is solid and not see-through.
    auto blocks = [m](rt::Int x, rt::Int y) { return (m->getColl(x, y) & 0x5) == 0x1; };
    auto centreX = [](Entity* e) { return e->cx + e->xr; };
    auto centreY = [](Entity* e) { return e->cy + e->yr - e->hei / 48; };
    auto centreCellY = [](Entity* e) {
        return static_cast<rt::Int>(std::floor(((e->cy + e->yr) * GRID - e->hei * 0.5) / GRID));
    };
    tool::TeamIterator* it = team->opponentsIterator->reset(team);
    while (it->hasNext()) {
        auto* mob = dynamic_cast<Mob*>(it->next());
        if (!mob || mob->life < 1 || mob->destroyed || !mob->canUpdate()) continue;
        if (!mob->cd->has(CD_NEAR_RECENTLY)) {
            if (m->isValid(mob->cx, mob->cy) && !m->isSolid(mob->cx, mob->cy)) {
                rt::Int hx = static_cast<rt::Int>(std::floor(centreX(this))), hy = centreCellY(this);
                rt::Int mx = static_cast<rt::Int>(std::floor(centreX(mob))), my = centreCellY(mob);
                if (!m->isValid(hx, hy) || blocks(hx, hy) || !m->isValid(mx, my) || blocks(mx, my)) continue;
                if (!gridLineClearFor(hx, hy, mx, my, [&](rt::Int x, rt::Int y) { return !blocks(x, y); })) continue;
            }
            // A monster set in a wall is counted without a sight test; doors and door socles
            // (seen through a cell beside them) join this rule with the interactive objects.
        }
        double ddx = centreX(mob) - centreX(this), ddy = centreY(mob) - centreY(this);
        rt::Int d = static_cast<rt::Int>(std::sqrt(ddx * ddx + ddy * ddy));
        if (d <= MAX_NEARBY_DIST)
            for (rt::Int k = d; k <= MAX_NEARBY_DIST; k++) (*nearbyMobCounts)[k]++;
        mob->cd->setS(CD_NEAR_RECENTLY, 0.7);
    }
}

// ===== the fixed step =====

void Hero::fixedUpdate() {
    if (!awake) return;
    if (cd->has(CD_NO_UPDATE)) return;
    if (lastHitTimer > 0) lastHitTimer -= 2;
    // Weapon anticipations are cancelled here during a cinematic or a modal pop-up once the
    // weapons exist.
    updateBodyHeight();
    // The scarf wind, rally decay, the no-monster-around perk and the infection join here with
    // their own work.
    invisibilityTimer += 1;
    if (canWallGrab()) wallGrabEntry();
    wallGrabUpkeep();
    if (onGround()) cd->setS(CD_AIR_CONTROL_AVAIL, 1.1);
    if (collisionMode == CollisionMode::Ladder || collisionMode == CollisionMode::WallGrab)
        cd->setS(CD_AIR_CONTROL_AVAIL, 0.8);

    Entity::fixedUpdate();

    walk();
    climbPush();
    stepUp();
    if (collisionMode != CollisionMode::Ladder && collisionMode != CollisionMode::WallGrab &&
        !hasAffect(Affect::WingFlight) && !hasAffect(Affect::CannotClimb)) {
        if (!hasAffect(Affect::DiveAttack)) ledgeGrabTriggers();
        jumpThroughUp();
    }
    if (mainSkillsManager) mainSkillsManager->fixedUpdate();
    // The weapons and active-skills managers' fixed steps join here with them.

    // Long falls: horizontal speed dies out quickly. (The white speed line behind the hero
    // comes with the combat effects.)
    if (getCurFallHeight() >= 1.7) dx *= 0.5;

    // Fire patches, planted ammunition and the hero's light join here with the item effects.
    if (trail)
        for (libs::gfx::slib::HSprite* t : *trail) {
            if (!t->visible) continue;
            t->alpha *= 0.95f;
            if (t->alpha <= 0.03f) t->set_visible(false);
        }
    // runFrames follows the run animation once the hero's animations exist; until then the run
    // animation never plays.
    runFrames = 0;
    // Camera tilt, water, low-life feedback and the revealing of invisible opponents join here.
    cleanupSidekicks();
    // The scythe shield, grenade repelling, stuck-in-wall recovery, stun reset and the
    // lightning affix join here.
    speedComboDecay();
    // The gold combo's payout, blood thirst, darkness and the toxin aspect join here.
}

double Hero::runSpeedMultiplier() {
    double m = 1 + speedComboRun * speedComboLevel();
    if (hasParameteredAffect(ParameteredAffect::RunSpeedPetBuff))
        m += getHighestAffectParameter(ParameteredAffect::RunSpeedPetBuff);
    if (hasAffect(Affect::RunSpeedOnTrap)) m += runSpeedOnTrap;
    if (hasAffect(Affect::RunSpeedOnUseBuff)) m += 0.4;
    if (hasAffect(Affect::RunSpeedOnKillBuff)) m += 0.2;
    if (hasAffect(Affect::RunSpeedOnCritBuff)) m += 0.2;
    // The active-skills manager's run speed term joins here with it (0 for the base manager).
    return m;
}

void Hero::walk() {
    if (frameWalkSpd <= 0 || hasAffect(Affect::DiveAttack) || hasAffect(Affect::DodgeShield) || cd->has(CD_MOVE_LOCK)) {
        walkCycle = 0;
        return;
    }
    accelFactor += (1 - accelFactor) * 0.15;
    walkCycle += 1;
    // A weapon's attack animation stops here once the weapons exist.
    double v = runSpd * accelFactor * dir * frameWalkSpd * runSpeedMultiplier();
    if (hasAffect(Affect::Crouch)) v = 0;
    if (cd->has(CD_WALKING)) v *= 0.75 + 0.25 * std::sin(walkCycle * 0.55);
    if (cd->has(CD_IN_DEEP_WATER))
        v *= 0.6;
    else if (cd->has(CD_IN_WATER))
        v *= 0.8;
    dx += v;
    // The swamp's surface waves under a walking hero come with the swamp display.
}

// ===== sound tables and voice =====

namespace {
gcore::res::Sound* sound(const rt::String& path) { return gcore::Res::get_loader()->loadCache<gcore::res::Sound>(path); }

// prefix + n + suffix for n from first to last; numbers padded with zeros to `digits`.
void pushRange(Hero::Sounds* into, const char16_t* prefix, rt::Int first, rt::Int last, rt::Int digits = 1) {
    for (rt::Int n = first; n <= last; n++) {
        rt::String num = rt::String::ofInt(n);
        while (num.length() < digits) num = u"0" + num;
        into->push(sound(rt::String::fromUnits(prefix) + num + u".wav"));
    }
}

Hero::Sounds* range(const char16_t* prefix, rt::Int first, rt::Int last) {
    auto* a = new Hero::Sounds();
    pushRange(a, prefix, first, last);
    return a;
}

struct Voice {
    const char16_t* skin;
    const char16_t* lines;  // three-digit numbers
    rt::Int lineCount;
    const char16_t* hits;
    const char16_t* attacks;
    rt::Int attackCount;
};

constexpr Voice VOICES[] = {
    {u"Corvel", u"sfx/npc/Corvel_text_", 16, u"sfx/npc/corvel_hit", u"sfx/npc/corvel_atk", 5},
    {u"TavrekKLX", u"sfx/npc/Tavrek_text_", 19, u"sfx/npc/tavrek_hit", u"sfx/npc/tavrek_atk", 5},
    {u"Elsin", u"sfx/npc/Elsin_text_", 15, u"sfx/npc/elsin_hit", u"sfx/npc/elsin_atk", 5},
    {u"Malveth", u"sfx/npc/Malveth_text_", 17, u"sfx/npc/malveth_hit", u"sfx/npc/malveth_atk", 5},
    {u"Veskar", u"sfx/npc/Veskar_text_", 15, u"sfx/npc/Veskar_hit", u"sfx/npc/Veskar_atk", 5},
    {u"Ysmera", u"sfx/npc/Ysmera_text_", 15, u"sfx/npc/ysmera_hit", u"sfx/npc/ysmera_atk", 5},
    {u"Haldric", u"sfx/npc/Haldric_text_", 15, u"sfx/npc/haldric_hit", u"sfx/npc/haldric_atk", 5},
    {u"HauntedArmor", u"sfx/npc/Armor_text_", 15, u"sfx/npc/Armor_hit", u"sfx/npc/Armor_atk", 3},
};
}  // namespace

void Hero::initSFXArrays() {
    edgeClimbSounds = range(u"sfx/hero/climb", 1, 2);
    chainClimbSounds = range(u"sfx/hero/climb_chain", 2, 4);
    vineClimbSounds = range(u"sfx/hero/climb_plant", 1, 3);
    pipeClimbSounds = range(u"sfx/hero/climb_pipe", 1, 3);
    woodClimbSounds = range(u"sfx/hero/climb_wood", 1, 3);
    ropeLadderClimbSounds = range(u"sfx/hero/climb_rope_wood", 1, 4);
    ropeLadderPurpleClimbSounds = range(u"sfx/hero/climb_rope", 1, 4);
    footStepStoneSounds = range(u"sfx/hero/step", 1, 6);
    footStepWetStoneSounds = range(u"sfx/hero/step_wet", 1, 6);
    footStepPipeSounds = range(u"sfx/hero/step_pipe", 1, 6);
    footStepWetPipeSounds = range(u"sfx/hero/step_pipe_wet", 1, 6);
    footStepAdd = new Sounds();
    footStepWaterSounds = range(u"sfx/hero/step_water", 1, 2);
    footStepWoodSounds = range(u"sfx/hero/step_wood", 1, 3);
    footStepWetWoodSounds = range(u"sfx/hero/step_wood_wet", 1, 3);
}

void Hero::initSpeechDeck() {
    customHitSound = new Sounds();
    customAtkSound = new Sounds();
    for (const Voice& v : VOICES) {
        if (!hasSkin(rt::String(), rt::String::fromUnits(v.skin))) continue;
        speechSfxDeck = new libs::RandDeck<gcore::res::Sound*>();
        auto* lines = new Sounds();
        pushRange(lines, v.lines, 1, v.lineCount, 3);
        for (gcore::res::Sound* line : *lines) speechSfxDeck->push(line);
        speechSfxDeck->shuffle();
        pushRange(customHitSound, v.hits, 1, 3);
        pushRange(customAtkSound, v.attacks, 1, v.attackCount);
        if (rt::String::fromUnits(v.skin) == u"HauntedArmor") {
            footStepAdd = new Sounds();
            pushRange(footStepAdd, u"sfx/hero/armor_step", 1, 6);
        }
        return;
    }
}

// ===== save =====

bool Hero::prepareSave() {
    // The active-skills manager prepares its save here once it exists.
    cleanupSidekicks();
    return true;
}

void Hero::unserializeInit() {
    Entity::unserializeInit();
    accelFactor = 0;
    climbPushDir = 0;
    spdComboFrames = 0;
    reducCurseCounter = deziz = goldCombo = 0;
    walkCycle = frameWalkSpd = runFrames = dodgeCancelCpt = invisibilityTimer = 0;
    jumpExtra = airJumps = spdComboKills = inWaterTimer = curseCounter = 0;
    pauseInfection = climbPhase = false;
    bodyHei = 2.25;
    crouchHei = 1.5;
    footStepFramesWalk = rt::Array<rt::Int>::of({7, 22});
    footStepFramesRun = rt::Array<rt::Int>::of({6, 16});
    footStepFramesRunDance = rt::Array<rt::Int>::of({6, 16});
    footStepFramesRunFast = rt::Array<rt::Int>::of({3, 12});
    footStepFramesRunInjured = rt::Array<rt::Int>::of({6, 16});
    footStepFramesRunFastInjured = rt::Array<rt::Int>::of({3, 12});
    eyeShine = true;
    lockMap = assistMapRevealed = needReleaseActivate = smallHitbox = false;
    lastFootStepFrame = lastSprPage = -1;
}

void Hero::onAffectChange(Affect a, bool added) {
    Entity::onAffectChange(a, added);
    if (mainSkillsManager) mainSkillsManager->onAffectChange(a, added);
}

void Hero::onReload() {
    Entity::onReload();
    set_sprAlpha(1);
    if (inventory) inventory->onReload();
    // Caltrops keep their order, the newest numbered 0 and the older ones below it.
    pr::Level* l = get_level();
    if (!l) return;
    rt::Array<Entity*>* caltrops = l->entitiesByClass->get(binser::ClassInfo::nameId(u"en.Caltrop"));
    // Their renumbering (by their birth field) joins here with the caltrop class.
    (void)caltrops;
}

bool Hero::hasAnySpeedBuff() const {
    // The active-skills manager's own speed buffs join here with it.
    return speedComboLevel() > 0 || hasAffect(Affect::RunSpeedOnUseBuff) || hasAffect(Affect::RunSpeedOnKillBuff) ||
           hasAffect(Affect::RunSpeedOnCritBuff) || hasAffect(Affect::RunSpeedOnTrap);
}

bool Hero::hasWeaponEquipped(const rt::String& id) const {
    if (!inventory) return false;
    for (tool::InventItem* item : *inventory->items) {
        std::optional<rt::Int> g = item->getGroup();
        if (g && *g >= 4 && *g <= 6 && item->posID >= 0 && item->posID < inventory->nbWeapons &&
            item->getItemKind() == id)
            return true;
    }
    return false;
}

bool Hero::hasWeaponEquippedInBackpack(const rt::String& id) const {
    if (!inventory) return false;
    tool::InventItem* item = inventory->getBackpackWeapon();
    return item && item->getItemKind() == id;
}

void Hero::addMoney(rt::Int amount, bool silent) {
    if (!pr::Game::ME || !pr::Game::ME->data) return;
    tool::GameData* data = pr::Game::ME->data;
    data->money = std::clamp(data->money + amount, 0, 99999);
}

void Hero::substractMoney(rt::Int amount) {
    if (!pr::Game::ME || !pr::Game::ME->data) return;
    tool::GameData* data = pr::Game::ME->data;
    data->money = std::max(0, data->money - amount);
}

void Hero::addInfection(double amount) {
    if (!pr::Game::ME || !pr::Game::ME->data) return;
    pr::Game::ME->data->heroInfection += amount;
}

}  // namespace en

template <class V>
void en::Hero::visitFields(V& v) {
    v(u"runAnims", runAnims);
    v(u"runSpd", runSpd);
    v(u"accelFactor", accelFactor);
    v(u"focused", focused);
    v(u"bodyHei", bodyHei);
    v(u"crouchHei", crouchHei);
    v(u"walkCycle", walkCycle);
    v(u"frameWalkSpd", frameWalkSpd);
    v(u"jumpExtra", jumpExtra);
    v(u"climbPhase", climbPhase);
    v(u"climbPushDir", climbPushDir);
    v(u"runFrames", runFrames);
    v(u"dodgeCancelCpt", dodgeCancelCpt);
    v(u"airJumps", airJumps);
    v(u"invisibilityTimer", invisibilityTimer);
    v(u"inWaterTimer", inWaterTimer);
    v(u"curseCounter", curseCounter);
    v(u"spdComboKills", spdComboKills);
    v(u"spdComboFrames", spdComboFrames);
    v(u"curRally", curRally);
    v(u"pauseInfection", pauseInfection);
    // weaponsManager (before) and activeSkillsManager (after) join here with their classes.
    v(u"mainSkillsManager", mainSkillsManager);
    v(u"type", type);
    v(u"sideKicks", sideKicks);
    v(u"reducCurseCounter", reducCurseCounter);
    v(u"inventory", inventory);
    v(u"blueprints", blueprints);
    v(u"awake", awake);
    v(u"deziz", deziz);
    v(u"goldCombo", goldCombo);
    v(u"darknessCounter", darknessCounter);
    v(u"lastShadowStep", lastShadowStep);
    v(u"lastHook", lastHook);
    v(u"entitiesLinked", entitiesLinked);
    v(u"noDamageDuringBossBattle", noDamageDuringBossBattle);
    // heroHead joins here with the hero's head.
    v(u"lockMap", lockMap);
}

VV_CLASS(en::Hero, Entity);

// -- added for skill --

namespace {
constexpr rt::Int CD_CTRL_LOCK_SKILL = tool::Cooldown::key(u"ctrlLockSkill");
}  // namespace

void en::Hero::lockControlFromSkill(rt::Float seconds) {
    if (seconds <= 0)
        cd->unset(CD_CTRL_LOCK_SKILL);
    else
        cd->setS(CD_CTRL_LOCK_SKILL, seconds, false);
}

void en::Hero::cancelSkillControlLock() { cd->unset(CD_CTRL_LOCK_SKILL); }
