#include "Entity.h"

#include <cmath>

#include "Assets.h"
#include "binser/SavedClass.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "tool/LogUtils.h"
#include "en/Hero.h"
#include "libs/Delayer.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Map.h"
#include "tool/CPoint.h"

rt::Int Entity::maxAffects = AFFECT_COUNT;
const rt::String Entity::str_fatalFallDmg = u"fatalFallDmg";

// -- life cycle --

Entity* Entity::construct(pr::Level* level, rt::Int cx, rt::Int cy) {
    // The object id was taken by the Serializable part; the plain defaults are the declared
    // initial values.
    setPosCase(cx, cy);
    set_level(level);

    diminishingReturns = new rt::Array<rt::Int>(DIMINISHING_RETURNS_COUNT);
    diminishingReturnsTimers = new rt::Array<double>(DIMINISHING_RETURNS_COUNT);
    affects = new rt::Array<double>(maxAffects);
    for (double& a : *affects) a = -1;
    affectResists = new rt::Array<double>(maxAffects);
    parameteredAffects = new rt::Array<ParamAffect*>();
    paramAffectResists = new rt::Array<double>(PARAMETERED_AFFECT_COUNT);
    customStatuses = new rt::Array<rt::String>();
    receivedAffixes = new rt::Array<ReceivedAffix*>();

    isAlwaysUpdated = false;
    lastUniqId = 0;
    onScreenPadding = 100;

    setBrutalityTier(1);
    setSurvivalTier(1);
    setTacticTier(1);

    set_sprAlpha(1);
    set_dir(1);
    initLife(1);
    bonusLife = 0;

    lastStablePt = new tool::CPoint(this->cx, this->cy);
    cd = new tool::Cooldown(60, cooldownEndHook());
    return this;
}

void Entity::init() {
    delayer = new libs::Delayer(60);
    initGfx();
    // The mini-map process comes with the HUD; minimapTracking() is called here once the level
    // has one.
    initDone = true;
    isOnScreen = false;
    isOutOfGame = true;
    // Insertion into the level's quadtree comes with the quadtree (tool.quadTree).
}

void Entity::onReload() {
    // Callbacks are not saved: bind the cooldowns' end hook again.
    if (cd) cd->init(cooldownEndHook());
    checkLoadedData();
    init();
}

namespace {

template <class T>
void capTable(rt::Array<T>*& a, rt::Int max, const rt::String& what) {
    if (!a || a->length() <= max) return;
    tool::LogUtils::logWarning(rt::String(u"Entity: saved ") + what + u" cut from " + rt::String::ofInt(a->length()) +
                               u" to " + rt::String::ofInt(max) + u" entries");
    a->resize(max);
}

}  // namespace

void Entity::checkLoadedData() {
    // A saved opacity is clamped like any other.
    sprAlpha = sprAlpha >= 0 && sprAlpha <= 1 ? sprAlpha : (sprAlpha > 1 ? 1 : 0);
    capTable(affects, MAX_LOADED_ENTRIES, u"affects");
    capTable(affectResists, MAX_LOADED_ENTRIES, u"affectResists");
    capTable(paramAffectResists, MAX_LOADED_ENTRIES, u"paramAffectResists");
    capTable(parameteredAffects, MAX_LOADED_ENTRIES, u"parameteredAffects");
    capTable(customStatuses, MAX_LOADED_ENTRIES, u"customStatuses");
    capTable(receivedAffixes, MAX_LOADED_ENTRIES, u"receivedAffixes");
    capTable(diminishingReturns, MAX_LOADED_ENTRIES, u"diminishingReturns");
    capTable(diminishingReturnsTimers, MAX_LOADED_ENTRIES, u"diminishingReturnsTimers");
    // Each custom status becomes an icon of that name: a name the interface atlas does not know
    // would stop the game when the icon is drawn, so it is dropped here.
    if (customStatuses) {
        for (rt::Int i = 0; i < customStatuses->length();) {
            const rt::String& name = (*customStatuses)[i];
            bool known = !name.isNull() && (!Assets::ui || Assets::ui->hasFrames(name));
            if (known) {
                i++;
                continue;
            }
            tool::LogUtils::logWarning(u"Entity: unknown status icon " + (name.isNull() ? rt::String(u"null") : name) +
                                       u" dropped from a save");
            customStatuses->removeAt(i);
        }
    }
    if (!lastStablePt) lastStablePt = new tool::CPoint(cx, cy);
    if (!std::isfinite(xr)) xr = 0.5;
    if (!std::isfinite(yr)) yr = 1;
}

tool::Cooldown::EndHook Entity::cooldownEndHook() {
    return [this](rt::String name, rt::Int) { onCooldownEnd(name); };
}

bool Entity::cdHas(rt::Int k) const { return cd && cd->has(k); }
double Entity::cdGetS(rt::Int k) const { return cd ? cd->getF(k) / cd->baseFps : 0; }
void Entity::cdSetS(rt::Int k, double seconds) {
    if (cd) cd->setS(k, seconds);
}
void Entity::cdUnset(rt::Int k) {
    if (cd) cd->unset(k);
}

double Entity::get_tmod() {
    if (!pr::Game::ME) rt::throwNull(u"No running game");
    return pr::Game::ME->tmod;
}

double Entity::get_headX() { return (cx + xr) * GRID; }
double Entity::get_headY() { return (cy + yr) * GRID - hei; }
double Entity::get_targetSprPosX() { return (cx + xr) * GRID; }
double Entity::get_targetSprPosY() { return (cy + yr) * GRID; }
double Entity::get_shootX() { return (cx + xr) * GRID + dir * 10; }
double Entity::get_shootY() { return (cy + yr) * GRID - (hasAffect(Affect::Crouch) ? 23 : 30); }
double Entity::get_interactX() { return (cx + xr) * GRID; }
double Entity::get_interactY() { return (cy + yr) * GRID - hei * 0.5; }
double Entity::get_globalUiX() { return get_globalSprX(); }
double Entity::get_globalUiY() { return get_globalSprY(); }

bool Entity::canUpdate() {
    if (isAlwaysUpdated) return true;
    if (isOutOfGame) return false;
    return !isFreeze;
}

pr::Level* Entity::set_level(pr::Level* l) {
    if (l == _level) return l;
    if (_level) {
        _level->unregisterEntity(this);
        _level = nullptr;
    }
    if (l) l->registerEntity(this);
    _level = l;
    return l;
}

void Entity::destroy() {
    if (destroyed) return;
    if (!_level) rt::throwNull(u"Entity without level");
    _level->entitiesGC->push(this);
    if (delayer) delayer->cancelEverything();
    destroyed = true;
}

void Entity::dispose() {
    if (!destroyed) throw rt::Error(u"Can't dispose not destroyed Entity");
    if (!_level) rt::throwNull(u"Entity without level");
    disposeGfx();
    cd = nullptr;
    set_targetable(false);
    _level->entitiesGC->remove(this);
}

tool::Team* Entity::set_team(tool::Team* t) {
    // Team member lists come with tool.Team.
    _team = t;
    return t;
}

bool Entity::set_targetable(bool b) {
    // Team member lists come with tool.Team.
    _targetable = b;
    return b;
}

bool Entity::isOpponent(Entity* e) {
    if (!_team) return false;
    if (!e) rt::throwNull();
    // The opposing teams come with tool.Team.
    return false;
}

rt::Int Entity::set_dir(rt::Int v) {
    if (v != dir && onDirChange) onDirChange(v);
    dir = v;
    return v;
}

double Entity::get_globalSprX() {
    (void)this;
    return 0;
}

double Entity::get_globalSprY() { return 0; }

bool Entity::isObstructed(pr::Level* level, rt::Int cx, rt::Int cy, Entity* except) {
    for (Entity* e : *level->entities)
        if (e->isObstructingTrap && e->cx == cx && e->cy == cy && e != except) return true;
    return false;
}

rt::Array<rt::Int>* Entity::getEntityCLIDS() {
    // One chain per class, made once: the level asks for it at every registration.
    static rt::Map<const binser::ClassInfo*, rt::Array<rt::Int>*>* chains =
        new rt::Map<const binser::ClassInfo*, rt::Array<rt::Int>*>();
    const binser::ClassInfo* ci = getClassInfo();
    rt::Array<rt::Int>* chain = chains->get(ci);
    if (!chain) {
        chain = ci->idChain(&Entity::__class);
        chains->set(ci, chain);
    }
    return chain;
}

void Entity::unserializeInit() {
    outlineColor = static_cast<rt::Int>(0xFF000000u);
    initDone = false;
    maxStep = 0.5;
    ignoreCeilingUntil = 99999;
    ignoreOnTouchCeilYr = false;
    frameCountThresholdForOutOfGame = 120;
    onScreenRecent = 0;
    isObstructingTrap = false;
    isFreeze = false;
    ignoreDetection = lastOutOfGame = permanentAffects = ignoreSlopes = false;
    onDirChange = nullptr;
    dmgIdx = textIdx = 0;
    onDieDone = false;
    lastSprX = lastSprY = 0;
}

// -- save --

template <class V>
void Entity::ParamAffect::visitFields(V& v) {
    v(u"a", a, binser::OPT);
    v(u"t", t);
    v(u"uniqId", uniqId);
    v(u"val", val);
}

template <class V>
void Entity::ReceivedAffix::visitFields(V& v) {
    v(u"k", k, binser::OPT);
    v(u"t", t);
}

template <class V>
void Entity::IgnoreGround::visitFields(V& v) {
    v(u"cx", cx);
    v(u"untilY", untilY);
}

template <class V>
void Entity::visitFields(V& v) {
    v(u"cd", cd);
    v(u"lastUniqId", lastUniqId);
    v(u"_level", _level);
    v(u"cx", cx);
    v(u"cy", cy);
    v(u"xr", xr);
    v(u"yr", yr);
    v(u"dx", dx);
    v(u"dy", dy);
    v(u"bdx", bdx);
    v(u"bdy", bdy);
    v(u"maxStep", maxStep);
    v(u"recoilX", recoilX);
    v(u"hitDistort", hitDistort);
    v(u"sprScaleX", sprScaleX);
    v(u"sprScaleY", sprScaleY);
    v(u"sprAlpha", sprAlpha);
    v(u"invisibilityAlpha", invisibilityAlpha);
    v(u"frict", frict);
    v(u"tempFrict", tempFrict);
    v(u"bumpFrict", bumpFrict);
    v(u"tempBumpFrict", tempBumpFrict);
    v(u"gravityFrict", gravityFrict);
    v(u"circularRepel", circularRepel);
    v(u"dir", dir);
    v(u"hei", hei);
    v(u"radius", radius);
    v(u"useRectHitbox", useRectHitbox);
    v(u"life", life);
    v(u"maxLife", maxLife);
    v(u"bonusLife", bonusLife);
    v(u"dmgSoftCapMin", dmgSoftCapMin);
    v(u"dmgSoftCapMax", dmgSoftCapMax);
    v(u"visible", visible);
    v(u"detectsWater", detectsWater);
    v(u"dontStopBullets", dontStopBullets);
    v(u"powerDistMul", powerDistMul);
    v(u"tacticTier", tacticTier);
    v(u"brutalityTier", brutalityTier);
    v(u"survivalTier", survivalTier);
    v(u"diffLayer", diffLayer);
    v(u"isAlwaysUpdated", isAlwaysUpdated);
    v(u"onScreenPadding", onScreenPadding);
    v(u"bumpResistance", bumpResistance);
    v(u"baseWeight", baseWeight);
    v(u"collisionMode", collisionMode);
    v(u"hasEntityTouchChecks", hasEntityTouchChecks);
    v(u"affects", affects);
    v(u"parameteredAffects", parameteredAffects);
    v(u"customStatuses", customStatuses);
    v(u"affectResists", affectResists);
    v(u"paramAffectResists", paramAffectResists);
    v(u"ignoreCeilingUntil", ignoreCeilingUntil);
    v(u"ignoreOnTouchCeilYr", ignoreOnTouchCeilYr);
    v(u"ignoreGround", ignoreGround);
    v(u"fallStartY", fallStartY);
    v(u"activationPriority", activationPriority);
    v(u"needsLongPress", needsLongPress);
    v(u"frameCountThresholdForOutOfGame", frameCountThresholdForOutOfGame);
    v(u"gravity", gravity);
    v(u"hasGravity", hasGravity);
    v(u"lastRoomId", lastRoomId);
    v(u"diminishingReturns", diminishingReturns);
    v(u"diminishingReturnsTimers", diminishingReturnsTimers);
    v(u"isObstructingTrap", isObstructingTrap);
    v(u"receivedAffixes", receivedAffixes);
    v(u"lastHitHero", lastHitHero);
    v(u"lastStablePt", lastStablePt);
    v(u"lastWaterY", lastWaterY);
    // `_team` is saved here once tool::Team exists.
    v(u"_targetable", _targetable);
    v(u"ignoreDetection", ignoreDetection);
    v(u"ignoreSlopes", ignoreSlopes);
    v(u"colLayer", colLayer);
    v(u"isFreeze", isFreeze);
    v(u"parent", parent);
}

VV_CLASS(Entity);
