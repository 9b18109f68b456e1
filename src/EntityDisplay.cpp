// How an entity shows itself: its main sprite and the frame hooks that place it, tints, blinks,
// shaders and the clone sprites of statuses, its lights and tips, and the small interface pieces
// that belong to it in the level (status icons, life bar, debug label, damage numbers, texts,
// speech).
#include "Entity.h"

#include <cmath>

#include "Assets.h"
#include "AttackData.h"
#include "Const.h"
#include "Data.h"
#include "Direction.h"
#include "Fx.h"
#include "_Entity/SpriteClone.h"
#include "binser/ClassInfo.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "g2d/Flow.h"
#include "g2d/Tile.h"
#include "g3d/Matrix.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/ColorVector.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "level/LevelDisp.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "libs/Delayer.h"
#include "libs/RandDeck.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "light/LightedLayers.h"
#include "light/PointLight.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "shader/ColorMap.h"
#include "shader/DefLighted.h"
#include "shader/DirLighted.h"
#include "shader/Glitch.h"
#include "shader/GlowData.h"
#include "shader/GlowKey.h"
#include "shader/GradientHiLo.h"
#include "shader/Intengible.h"
#include "shader/Outline.h"
#include "shader/PointLight.h"
#include "tool/Cooldown.h"
#include "tool/DrawableExtender.h"
#include "tool/EntityLight.h"
#include "tool/InventItem.h"
#include "tool/LogUtils.h"
#include "ui/Console.h"
#include "ui/LifeBar.h"
#include "ui/LightTip.h"
#include "ui/PopDamage.h"
#include "ui/PopText.h"
#include "ui/popd/PopDamageCtt.h"
#include "ui/StatusIcon.h"
#include "ui/Text.h"

using libs::gfx::slib::HSprite;
using _Entity::SpriteClone;

namespace {

// Cooldown keys of the presentation.
constexpr rt::Int CD_INVIS_DISP = tool::Cooldown::key(u"invisDisp");
constexpr rt::Int CD_GLOBAL_SHIELD_FX = tool::Cooldown::key(u"globalShieldFx");
constexpr rt::Int CD_NECROMANCY_SPARKLE_FX = tool::Cooldown::key(u"necromancySparkleFx");
constexpr rt::Int CD_RECOIL_DECAY = tool::Cooldown::key(u"recoilDecay");
constexpr rt::Int CD_DISTORT_DECAY = tool::Cooldown::key(u"distortDecay");
constexpr rt::Int CD_STOP_INTENGIBLE = tool::Cooldown::key(u"stopIntengible");
constexpr rt::Int CD_RECENT_DMG_POP = tool::Cooldown::key(u"recentDmgPop");
constexpr rt::Int CD_POP_ERROR = tool::Cooldown::key(u"popError");
constexpr rt::Int CD_NO_REPEAT_SAY = tool::Cooldown::key(u"noRepeatSay");

const rt::String STOP_INTENGIBLE = u"stopIntengible";
const rt::String FORCE_POP_DMG = u"forcePopDmg";
const rt::String LIGHT_TIP_FLAG = u"lightTip";

// The tint of colour c (0xRRGGBB) with ratio r: each output channel mixes the input's own
// channel (weight 1 - r) with the sum of the input channels times the tint colour.
g3d::Matrix* tintMatrix(rt::Int c, double r) {
    double R = r * ((c >> 16) & 0xFF) / 255.0, G = r * ((c >> 8) & 0xFF) / 255.0, B = r * (c & 0xFF) / 255.0;
    double q = 1 - r;
    auto* m = new g3d::Matrix();
    m->_11 = R + q, m->_12 = G, m->_13 = B, m->_14 = 0;
    m->_21 = R, m->_22 = G + q, m->_23 = B, m->_24 = 0;
    m->_31 = R, m->_32 = G, m->_33 = B + q, m->_34 = 0;
    m->_41 = 0, m->_42 = 0, m->_43 = 0, m->_44 = 1;
    return m;
}

g3d::Matrix* copyOf(g3d::Matrix* m) {
    auto* c = new g3d::Matrix();
    *c = *m;
    return c;
}

double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A texture of the resources, repeated and sampled nearest (the shaders' noise).
g3d::mat::Texture* noiseTexture(const rt::String& path) {
    g3d::mat::Texture* t = gcore::Res::load(path)->toTexture();
    t->set_wrap(g3d::mat::Wrap::Repeat);
    t->set_filter(g3d::mat::Filter::Nearest);
    return t;
}

// The fading value of a colour blink.
class BlinkHolder : public rt::Object {
public:
    explicit BlinkHolder(double v) : v(v) {}
    double v = 0;
};

bool hideUiFlag() { return ui::Console::hasFlag(ui::Console::HIDE_UI); }

// The items of the diverse deck show their damage in the "ctt" style.
bool isDiverseDeckItem(const rt::String& id) {
    for (const char16_t* d : {u"DiverseDeckJuggernaut", u"DiverseDeckCatalyst", u"DiverseDeckElectro",
                              u"DiverseDeckWatcher"})
        if (id == rt::String::fromUnits(d)) return true;
    return false;
}

// The icon of a plain status; a damage buff has none but counts in n.
const char16_t* affectIcon(Entity* e, Affect a, rt::Int& n) {
    switch (a) {
    case Affect::Stun:
    case Affect::Petrifaction: return u"affectStun";
    case Affect::Root: return u"affectRoot";
    case Affect::NextCritical: return u"affectNextCrit";
    case Affect::Frost: return u"affectFrost";
    case Affect::Thaw: return u"affectSlow";
    case Affect::TimeDistorsion: return u"affectTime";
    case Affect::NoPower: return u"affectNoPower";
    case Affect::HealOnHit: return u"hitHeal";
    case Affect::CounterAttackBuff:
    case Affect::DeployedTrapDmg: return u"affectDmg";
    case Affect::DeployedTrapResist: return u"affectDef";
    case Affect::Pokemoned: {
        // Shown only once the monster is weak enough to be caught.
        double prct = 0;
        if (Data::item)
            if (rt::DynRecord* row = Data::item->resolve(u"Pokecharge", true))
                if (rt::DynRecord* props = cdb::Row::getRecord(row, u"props"))
                    prct = cdb::Row::getOptFloat(props, u"prct").value_or(0);
        return static_cast<double>(e->life) / e->maxLife <= prct ? u"affectPokemonedOk" : nullptr;
    }
    case Affect::PermanentPoison: return u"skull";
    case Affect::Taunted: return u"affectTaunt";
    case Affect::HeavyTurretDmg:
    case Affect::ChainDmgBuff:
    case Affect::NoMobAroundDmgBuff:
    case Affect::CorruptedHealingDmgBuff:
    case Affect::HotDmgBuff:
    case Affect::RevengeDmgBuff:
    case Affect::DeployedDmgBuff: n++; return nullptr;
    default: return nullptr;
    }
}

// The icon of a parametered status; a damage buff has none but counts in n.
const char16_t* paramIcon(Entity* e, ParameteredAffect p, rt::Int& n) {
    switch (p) {
    case ParameteredAffect::NewFire:
        return e->hasParameteredAffect(ParameteredAffect::NewOil) ? u"affectFireBlue" : u"affectFire";
    case ParameteredAffect::NewBleed: return u"affectBleed";
    case ParameteredAffect::NewPoison: return u"affectPoison";
    case ParameteredAffect::NewShock: return u"affectShock";
    case ParameteredAffect::NewOil: return u"affectOil";
    case ParameteredAffect::ScoreBonus: return u"affectScoreBonus";
    case ParameteredAffect::BowMark: return u"affectMark";
    case ParameteredAffect::RootTrapBuff: return u"affectDmg";
    case ParameteredAffect::DmgReduction: return u"partialBlock";
    case ParameteredAffect::FlyingSwordMark: return u"affectFlyingSword";
    case ParameteredAffect::NotFlyingSwordMark: return u"affectNotFlyingSword";
    case ParameteredAffect::HardLightGunMark: return u"hardLightGunMark";
    case ParameteredAffect::SuperBleed: return u"affectSuperBleed";
    case ParameteredAffect::Wet: return u"affectWet";
    case ParameteredAffect::ParryDmgBuff:
    case ParameteredAffect::ManyMobsAroundDmgBuff:
    case ParameteredAffect::DotsAroundDmgBuff:
    case ParameteredAffect::WarriorShieldBuff:
    case ParameteredAffect::FoodDmgBuff:
    case ParameteredAffect::ActiveMeleeDmgBuff:
    case ParameteredAffect::ActiveRangedDmgBuff: n++; return nullptr;
    default: return nullptr;
    }
}

// A clone of the main sprite (same library, group, frame and pivot) in the sprite's layer.
HSprite* newCloneSprite(Entity* e) {
    HSprite* s = HSprite::create(e->spr->lib, e->spr->groupName, e->spr->frame);
    s->pivot->copyFrom(e->spr->pivot);
    e->_level->scroller->addChildAt(s, e->curLayer);
    return s;
}

// While frozen, the main sprite's animation stands still.
void suspendAnimWhileFrozen(Entity* e) {
    if (!e->hasAffect(Affect::Frost)) return;
    if (libs::gfx::slib::AnimManager* a = e->spr->peekAnim()) {
        a->suspended = true;
        a->suspendF = 9999;
    }
}

// A status icon of the game elements' picture `name` in the level's interface batch, appended to
// the entity's icons; none without a batch or for an unknown picture.
ui::StatusIcon* addIcon(Entity* e, const rt::String& name, bool animated) {
    libs::gfx::slib::HSpriteBatch* sb = e->_level ? e->_level->sbUi : nullptr;
    libs::gfx::slib::SpriteLib* lib = Assets::gameElements;
    if (!sb || !lib) return nullptr;
    // A status name from a save or a script may name no picture: skip it rather than stop.
    if (!lib->groups->exists(name)) {
        tool::LogUtils::logWarning(u"Unknown status icon " + name);
        return nullptr;
    }
    // After a graphics reset the batch's texture is gone: point it at the library's first page.
    if (!sb->tile || !sb->tile->innerTex || sb->tile->innerTex->isDisposed()) sb->tile = lib->pages->get(0);
    auto* be = new libs::gfx::slib::HSpriteBE(sb, lib, name, 0);
    if (animated) be->get_anim()->play(name, 99999);
    auto* icon = new ui::StatusIcon(be);
    e->icons->push(icon);
    return icon;
}

}  // namespace

// ===== sprite and per-frame presentation =====

double Entity::set_sprAlpha(double v) {
    double n = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (onSprAlphaChanged) onSprAlphaChanged(sprAlpha, n);
    sprAlpha = n;
    return n;
}

void Entity::setSpriteParent(g2d::Object* p) {
    if (spr) p->addChild(spr);
}

void Entity::initGfx() {
    icons = new rt::Array<ui::StatusIcon*>();
    easeSpritePos = false;
    lastTail = Tail{0, 0, rt::Clock::stamp() - 99};
    curLayer = Const::DP_ROOM_MAIN;
    lastSprX = get_targetSprPosX();
    lastSprY = get_targetSprPosY();
    refreshIcons();
}

void Entity::minimapTracking() {}

void Entity::onCooldownEnd(rt::String k) {
    if (k.isNull()) return;
    if (k == str_fatalFallDmg)
        onFatalFallDamage();
    else if (k == STOP_INTENGIBLE)
        setIntengible(false);
}

void Entity::initSprite(libs::gfx::slib::SpriteLib* lib, rt::String group, double pivotX, double pivotY,
                        std::optional<rt::Int> layer, bool lighted, std::optional<double> depth) {
    curLayer = layer ? *layer : Const::DP_ROOM_MAIN;
    if (spr) spr->remove();
    spr = HSprite::create(lib, group);
    if (lighted) {
        if (depth) {
            spr->addShader(new shader::DefLighted(*depth));
            spr->blendMode = g2d::BlendMode::None;
        } else {
            spr->addShader(new shader::DirLighted());
        }
    }
    _level->scroller->addChildAt(spr, curLayer);
    spr->pivot->setCenterRatio(pivotX, pivotY);
    spr->onAnimManAlloc = [](libs::gfx::slib::AnimManager* a) { a->genSpeed = 0.5; };
    spr->setPosition(get_targetSprPosX(), get_targetSprPosY());
    if (lib && lib->pages->length() >= 2) spr->onPageChange = [this] { onSprPageChange(); };
    spr->onFrameChange = [this] { onSprFrameChange(); };
    onSprFrameChange();
}

void Entity::onSprFrameChange() {
    if (spr && outlineDummy) outlineDummy->set(spr->lib, spr->groupName, spr->frame);
}

void Entity::onSprPageChange() {
    if (!spr || !spr->frameData || !spr->lib || !outlineShader) return;
    g3d::mat::Texture* t = spr->lib->pages->get(spr->frameData->page)->innerTex;
    outlineShader->texture__ = t;
    outlineShader->uvScale__ = new g3d::Vector(1.0 / t->width, 1.0 / t->height, 0);
}

void Entity::setDepth(rt::Int layer) {
    if (!spr || destroyed) return;
    curLayer = layer;
    light::LightedLayers* sc = _level->scroller;
    sc->addChildAt(spr, curLayer);
    if (spriteClones)
        for (SpriteClone* c : *spriteClones) sc->addChildAt(c->e, curLayer);
    if (necromancyClones)
        for (SpriteClone* c : *necromancyClones) sc->under(c->e);
    if (rockClones && rockClones->length() > 0) {
        sc->over(rockClones->get(0)->e);
        for (rt::Int i = 1; i < rockClones->length(); i++) sc->under(rockClones->get(i)->e);
    }
}

void Entity::onApplyOptions() {}

void Entity::preUpdate() {
    double t = get_tmod();
    if (cd) cd->update(t);
    if (delayer) delayer->update(t);
    updateDiminishingReturns(t);
    if (!permanentAffects) {
        rt::Int n = affects ? affects->length() : 0;
        if (n > maxAffects) n = maxAffects;
        for (rt::Int i = 0; i < n; i++) {
            double v = affects->get(i);
            if (v <= 0) continue;
            if (v - t <= 0)
                removeAffect(static_cast<Affect>(i));
            else
                (*affects)[i] = v - t;
        }
        // By index, re-reading the length: a removal closes the gap at the same index.
        rt::Int i = 0;
        while (parameteredAffects && i < parameteredAffects->length()) {
            ParamAffect* p = parameteredAffects->get(i);
            p->t -= t;
            if (p->t <= 0)
                removeParameteredAffect(p);
            else
                i++;
        }
        if (receivedAffixes)
            for (ReceivedAffix* r : *receivedAffixes)
                if (r->t > 0) {
                    r->t -= t;
                    if (r->t < 0) r->t = 0;
                }
    }
    updateCulling();
}

// updateCulling, the per-frame culling that preUpdate ends with, lives with the placement code.

void Entity::postUpdate() {
    if (spr) spriteUpdate();
    if (life > 0 && !destroyed) postUpdateIcons();
    if (lifeBar) {
        lifeBar->set_visible(life > 0 && life < maxLife && !hideUiFlag());
        lifeBar->set_v(life);
        double sx = spr ? spr->get_x() : (cx + xr) * GRID, sy = spr ? spr->get_y() : (cy + yr) * GRID;
        lifeBar->set_x(rt::toInt(sx - 15 * 0.5));
        lifeBar->set_y(lifeBarAbove ? rt::toInt(sy - hei - 10) : rt::toInt(sy + 2));
        lifeBar->update(get_tmod());
    }
    // Frozen or petrified and about to thaw: the sprite shivers by a pixel this frame.
    if (spr && ((hasAffect(Affect::Frost) && getAffectDurationS(Affect::Frost) <= 0.5) ||
                (hasAffect(Affect::Petrifaction) && getAffectDurationS(Affect::Petrifaction) <= 0.5))) {
        rt::Int r1 = rt::Random::intBelow(2), r2 = rt::Random::intBelow(2);
        spr->set_x(spr->get_x() + r1 * (2 * r2 - 1));
    }
    if (hasAffect(Affect::Invisibility) && !cd->has(CD_INVIS_DISP)) {
        cd->setS(CD_INVIS_DISP, 0.1);
        // The invisibility shimmer (Fx.invisibility) comes with the elemental effects catalogue.
    }
    if (hasAffect(Affect::GlobalShield) && !cd->has(CD_GLOBAL_SHIELD_FX)) {
        cd->setS(CD_GLOBAL_SHIELD_FX, 0.06);
        globalShieldFx();
    }
    if (hasAffect(Affect::Necromanced)) {
        double r = rt::Random::float01();
        if (!cd->has(CD_NECROMANCY_SPARKLE_FX)) {
            cd->setS(CD_NECROMANCY_SPARKLE_FX, 0.3 + 0.3 * r);
            // The sparkle (Fx.necromancySparkle) comes with the elemental effects catalogue.
        }
    }
    if (label) {
        label->set_x(rt::toInt(get_globalUiX()));
        label->set_y(rt::toInt(get_globalUiY() - (hei + 25) * _level->scroller->get_scaleX()));
        label->set_visible(visible && !hideUiFlag());
        label->alpha = sprAlpha;
    }
    if (icons)
        for (ui::StatusIcon* i : *icons) i->update(get_tmod());
}

void Entity::spriteUpdate() {
    double tx = get_targetSprPosX(), ty = get_targetSprPosY();
    double x = tx, y = ty;
    if (easeSpritePos) {
        double a = _level->accu * 0.5;
        x = lastSprX + a * (tx - lastSprX);
        y = lastSprY + a * (ty - lastSprY);
    }
    spr->setPosition(std::floor(x + 0.5), std::floor(y + 0.5));
    spr->set_scaleX(dir * sprScaleX);
    spr->set_scaleY(sprScaleY);
    spr->alpha += (sprAlpha * invisibilityAlpha - spr->alpha) * 0.16;
    if (!isOutOfGame) {
        bool v = visible && spr->alpha > 0.03;
        if (spr->visible != v) spr->set_visible(v);
    }
    if (recoilX != 0) {
        spr->set_x(spr->get_x() + recoilX);
        if (cd->has(CD_RECOIL_DECAY))
            recoilX += (0 - recoilX) * 0.3;
        else
            cd->setS(CD_RECOIL_DECAY, 0.1);
    }
    if (hitDistort != 0) {
        spr->set_scaleY(sprScaleY + hitDistort * 0.1);
        if (cd->has(CD_DISTORT_DECAY)) {
            hitDistort += (0 - hitDistort) * 0.4;
            if (hitDistort <= 0.02) {
                hitDistort = 0;
                spr->set_scaleY(sprScaleY);
            }
        } else {
            cd->setS(CD_DISTORT_DECAY, 0.1);
        }
    }
    if (glitchShader) {
        spr->prepareTile();
        glitchShader->updateSpriteTexture(spr->rawTile->innerTex);
    }
    if (outlineShader) {
        // An additive sprite would add its outline too: a transparent dummy carries it instead.
        bool add = spr->blendMode == g2d::BlendMode::Add;
        if (!outlineDummy && add) {
            outlineDummy = HSprite::create(spr->lib, spr->groupName, spr->frame);
            outlineDummy->setPosition(spr->get_x(), spr->get_y());
            outlineDummy->set_scaleX(spr->get_scaleX());
            outlineDummy->set_scaleY(spr->get_scaleY());
            outlineDummy->pivot->copyFrom(spr->pivot);
            outlineDummy->alpha = 0;
            spr->removeShader(outlineShader);
            outlineDummy->addShader(outlineShader);
            _level->scroller->addChildAt(outlineDummy, curLayer);
        } else if (outlineDummy && add) {
            outlineDummy->set(spr->lib, spr->groupName, spr->frame);
            outlineDummy->pivot->copyFrom(spr->pivot);
            outlineDummy->setPosition(spr->get_x(), spr->get_y());
            outlineDummy->set_scaleX(spr->get_scaleX());
            outlineDummy->set_scaleY(spr->get_scaleY());
        } else if (outlineDummy) {
            enableOutline();
        }
        outlineShader->sprScaleX__ = sprScaleX;
        outlineShader->sprScaleY__ = sprScaleY;
    }
}

void Entity::beforeRender() {
    if (!spr || !spriteClones) return;
    for (SpriteClone* c : *spriteClones) {
        HSprite* e = c->e;
        if (!c->notActualClone) {
            e->pivot->copyFrom(spr->pivot);
            if (e->lib != spr->lib || e->groupName != spr->groupName || e->frame != spr->frame)
                e->set(spr->lib, spr->groupName, spr->frame);
        }
        e->set_scaleX((std::abs(spr->get_scaleX()) + c->scaleBonus) * sign(spr->get_scaleX()));
        e->set_scaleY((std::abs(spr->get_scaleY()) + c->scaleBonus) * sign(spr->get_scaleY()));
        e->set_x(spr->get_x() + c->offX);
        if (c->followHead) {
            spr->prepareTile();
            e->set_y(spr->get_y() - spr->rawTile->height + c->offY);
        } else {
            e->set_y(spr->get_y() + c->offY);
        }
    }
}

void Entity::enableBar(rt::Int col, bool above) {
    lifeBarAbove = above;
    if (lifeBar) return;
    lifeBar = new ui::LifeBar(col, 15, 5, _level->sbUi);
    lifeBar->init(maxLife);
}

void Entity::disableBar() {
    if (lifeBar) lifeBar->destroy();
    lifeBar = nullptr;
}

void Entity::setDebugLabel(rt::Dyn text, std::optional<rt::Int> color) {
    if (text.isNull()) {
        if (label) label->remove();
        label = nullptr;
        return;
    }
    if (!label) {
        label = ui::Text::create(nullptr, true);
        label->set_textAlign(g2d::Align::Center);
    }
    rt::String s = text.toString();
    if (label->rawText != s) label->set_text(s);
    rt::Int c = color ? *color : 0xFFFFFF;
    if (label->textColor != c) label->set_textColor(c);
}

void Entity::hideUI() {
    setDebugLabel(rt::Dyn());
    disableBar();
    removeLightTip();
    removeLargeTip();
    if (permanentLT) permanentLT->hide();
}

void Entity::disposeGfx() {
    // The large tooltip is destroyed here too once the interface framework's tooltips exist.
    largeTip = nullptr;
    if (lightTip) lightTip->destroy();
    lightTip = nullptr;
    removePermanentLightTip();
    pText = nullptr;
    if (spr) spr->remove();
    spr = nullptr;
    if (outlineDummy) outlineDummy->remove();
    outlineDummy = nullptr;
    // The HUD's pointer arrows aimed at this entity (ui.Pointer.kill) end here once they exist.
    closeSay();
    removeAllLights(true);
    if (spriteClones)
        for (SpriteClone* c : *spriteClones) c->e->remove();
    spriteClones = nullptr;
    iceClones = nullptr;
    necromancyClones = nullptr;
    rockClones = nullptr;
    if (icons)
        for (ui::StatusIcon* i : *icons) i->dispose();
    icons = nullptr;
    if (label) label->remove();
    label = nullptr;
    disableBar();
}

// ===== colour effects, shaders and clones =====

void Entity::colorize(rt::Int col, double ratio) {
    colorMatrix = tintMatrix(col, ratio);
    if (spr) spr->set_colorMatrix(colorMatrix);
}

void Entity::uncolorize() {
    if (spr) spr->set_colorMatrix(nullptr);
    colorMatrix = nullptr;
}

void Entity::colorBlend(g3d::Matrix* m, rt::Int col, double ratio) {
    if (!m) return;
    m->_11 = m->_22 = m->_33 = 1 - ratio;
    m->_41 = ((col >> 16) & 0xFF) / 255.0 * ratio;
    m->_42 = ((col >> 8) & 0xFF) / 255.0 * ratio;
    m->_43 = (col & 0xFF) / 255.0 * ratio;
}

void Entity::colorBlink(rt::Int col, double ratio, double durationS) {
    HSprite* target = damageSprOverride ? damageSprOverride : spr;
    if (!target || destroyed) return;
    g3d::Matrix* m = target->get_colorMatrix();
    if (!m)
        target->set_colorMatrix(g3d::Matrix::I());
    else if (m == colorMatrix)
        // Blending in place would overwrite the stored tint, and the blink could not return to
        // it: the blink works on a copy.
        target->set_colorMatrix(copyOf(m));
    auto* holder = new BlinkHolder(ratio);
    libs::misc::Tween* tween = _level->tw->create(holder, &BlinkHolder::v, std::nullopt, 0, std::nullopt,
                                                  durationS * 1000);
    tween->update([this, tween, target, col, holder] {
        if (destroyed) {
            tween->done = true;
            return;
        }
        colorBlend(target->get_colorMatrix(), col, holder->v);
    });
    tween->end([this, target] {
        if (!destroyed) target->set_colorMatrix(colorMatrix);
    });
}

void Entity::setGlowColor(rt::Int inner, std::optional<rt::Int> outer, std::optional<double> power,
                          g2d::Drawable* target) {
    auto* d = new shader::GlowData();
    d->inner = inner;
    d->outer = outer;
    d->power = power;
    auto* list = new rt::Array<shader::GlowData*>();
    list->push(d);
    setGlowDatas(list, target);
}

void Entity::setGlowData(rt::Int index, shader::GlowData* data, g2d::Drawable* target) {
    tool::DrawableExtender::getOrCreateShader_shader_GlowKey(target ? target : spr)->applyGlowData(index, data);
}

void Entity::setGlowDatas(rt::Array<shader::GlowData*>* datas, g2d::Drawable* target) {
    tool::DrawableExtender::getOrCreateShader_shader_GlowKey(target ? target : spr)->setGlowDatas(datas);
}

void Entity::setNormal(g2d::Drawable* target, std::optional<double> depth, rt::String layerConf) {
    if (depth)
        target->addShader(new shader::DefLighted(*depth));
    else
        target->addShader(new shader::DirLighted());
    if (!layerConf.isNull()) _level->lDisp->applyLayerConf(target, layerConf);
    target->blendMode = g2d::BlendMode::None;
}

shader::ColorMap* Entity::setColorMap(rt::String group, rt::String variant, g2d::Drawable* target) {
    g3d::mat::Texture* map = Assets::getColorMap(group, variant);
    if (!map) return nullptr;
    g2d::Drawable* t = target ? target : spr;
    auto* s = t->getShader<shader::ColorMap>();
    if (!s) {
        s = new shader::ColorMap(map);
        t->addShader(s);
    }
    s->map__ = map;
    return s;
}

void Entity::setGlitch(bool on) {
    if (!spr) return;
    if (on) {
        if (glitchShader) return;
        g3d::mat::Texture* noise = noiseTexture(u"rgbNoise.png");
        spr->prepareTile();
        glitchShader = new shader::Glitch(spr->rawTile->innerTex, noise);
        spr->addShader(glitchShader);
    } else {
        if (auto* g = spr->getShader<shader::Glitch>()) spr->removeShader(g);
        glitchShader = nullptr;
    }
}

void Entity::setIntengible(bool on, std::optional<double> durationS) {
    if (!spr) return;
    if (on) {
        if (intengibleShader) return;
        g3d::mat::Texture* noise = noiseTexture(u"shaderBlackWhitex1000.png");
        if (durationS) cd->setS(CD_STOP_INTENGIBLE, *durationS);
        intengibleShader = new shader::Intengible(noise);
        spr->addShader(intengibleShader);
    } else {
        if (auto* s = spr->getShader<shader::Intengible>()) spr->removeShader(s);
        intengibleShader = nullptr;
    }
}

void Entity::enableOutline() {
    disableOutline();
    rt::Int page = spr->frameData ? spr->frameData->page : 0;
    outlineShader = new shader::Outline(spr->lib->pages->get(page)->innerTex, outlineColor);
    spr->addShader(outlineShader);
}

void Entity::disableOutline() {
    if (!outlineShader) return;
    if (outlineDummy) {
        outlineDummy->remove();
        outlineDummy = nullptr;
    } else if (spr) {
        spr->removeShader(outlineShader);
    }
    outlineShader = nullptr;
}

void Entity::setOutlineColor(rt::Int col) {
    outlineColor = col;
    if (outlineShader) outlineShader->color__ = g3d::shader::colorVector(col);
}

void Entity::globalShieldFx() {
    // The shield's pulse (Fx.globalShield in 0xE98B93, ending while at most 1 s of a long shield
    // is left) comes with the combat effects catalogue.
}

void Entity::updateSpriteClonesVector() {
    auto* all = new rt::Array<SpriteClone*>();
    for (rt::Array<SpriteClone*>* family : {iceClones, necromancyClones, rockClones})
        if (family)
            for (SpriteClone* c : *family) all->push(c);
    spriteClones = all->length() == 0 ? nullptr : all;
}

void Entity::initIceClones() {
    if (iceClones || !spr) return;
    iceClones = new rt::Array<SpriteClone*>();
    bool frost = hasAffect(Affect::Frost);
    for (rt::Int i = 0; i < 4; i++) {
        HSprite* s = newCloneSprite(this);
        s->set_colorMatrix(tintMatrix(0x857AC5, 1));
        s->blendMode = g2d::BlendMode::Add;
        s->alpha = 0.3;
        double r = rt::Random::float01() * 0.04;
        s->set_rotation(r * (rt::Random::intBelow(2) == 0 ? -1 : 1));
        s->set_visible(frost);
        bool odd = i % 2 == 1;
        iceClones->push(new SpriteClone(s, odd ? 1 : -2, odd ? -2 : 1, 0.07));
    }
    updateSpriteClonesVector();
    suspendAnimWhileFrozen(this);
}

void Entity::initNecromancyClones() {
    if (necromancyClones || !spr) return;
    necromancyClones = new rt::Array<SpriteClone*>();
    bool on = hasAffect(Affect::Necromanced);
    light::LightedLayers* sc = _level->scroller;
    static constexpr rt::Int X[4] = {1, 1, -1, -1};
    static constexpr rt::Int Y[4] = {-1, 1, 1, -1};
    for (rt::Int i = 0; i < 12; i++) {
        HSprite* s = newCloneSprite(this);
        s->set_colorMatrix(tintMatrix(0x36005C, 1));
        s->blendMode = g2d::BlendMode::Add;
        s->alpha = 0.1;
        sc->under(s);
        s->set_visible(on);
        rt::Int k = i / 4;
        necromancyClones->push(new SpriteClone(s, X[i % 4] * k, Y[i % 4] * k, 0));
    }
    // The halo over the raised monster and its additive glow keep their own pictures.
    auto halo = [&](const char16_t* group) {
        HSprite* s = HSprite::create(Assets::fx, rt::String::fromUnits(group), 0);
        s->pivot->setCenterRatio(0.5, 0);
        sc->addChildAt(s, curLayer);
        sc->under(s);
        s->set_visible(on);
        necromancyClones->push(new SpriteClone(s, 0, -24 * sprScaleY, 0, true, true));
        return s;
    };
    setGlowColor(static_cast<rt::Int>(0xFFCA82FDu), std::nullopt, std::nullopt, halo(u"fxRaisedHalo"));
    HSprite* glow = halo(u"fxRaisedHaloGlow");
    glow->blendMode = g2d::BlendMode::Add;
    glow->alpha = 0.5;
    updateSpriteClonesVector();
    suspendAnimWhileFrozen(this);
}

void Entity::initRockClones() {
    if (rockClones || !spr) return;
    rockClones = new rt::Array<SpriteClone*>();
    light::LightedLayers* sc = _level->scroller;
    HSprite* stone = newCloneSprite(this);
    stone->blendMode = g2d::BlendMode::None;
    sc->over(stone);
    if (auto* cm = spr->getShader<shader::ColorMap>()) stone->addShader(cm);
    stone->addShader(new shader::GradientHiLo(0x4B4B4B, 0xB4B4B4));
    stone->addShader(new shader::DirLighted());
    rockClones->push(new SpriteClone(stone, 0, 0, 0));
    for (rt::Int i = 1; i <= 5; i++) {
        HSprite* s = newCloneSprite(this);
        s->set_colorMatrix(tintMatrix(0x8485A8, 1));
        s->blendMode = g2d::BlendMode::Add;
        s->alpha = 0.15;
        sc->under(s);
        bool odd = i % 2 == 1;
        rockClones->push(new SpriteClone(s, odd ? 1 : -1, odd ? -1 : 1, 0));
    }
    updateSpriteClonesVector();
}

// ===== lights and tips =====

tool::EntityLight* Entity::createLight(rt::Int color, double intensity, double radius, double decayStart) {
    auto* l = new tool::EntityLight(_level, this, rt::String(), color);
    l->invalidateDebug = true;
    double r = radius * GRID;
    if (l->l->maxRange < r) {
        l->l->maxRange = r;
        l->l->needUpdate = true;
    }
    l->l->set_range(r);
    l->l->shader->intensity__ = intensity * l->globalAlpha;
    l->intensity = intensity;
    l->l->shader->decayStart__ = decayStart;
    return l;
}

tool::EntityLight* Entity::createConfLight(rt::String conf) { return new tool::EntityLight(_level, this, conf); }

void Entity::registerLight(tool::EntityLight* l) {
    if (!cachedLights) cachedLights = new rt::Array<tool::EntityLight*>();
    cachedLights->push(l);
}

void Entity::unregisterLight(tool::EntityLight* l) {
    if (cachedLights) cachedLights->remove(l);
}

void Entity::removeAllLights(bool dispose) {
    if (!cachedLights) return;
    if (dispose) {
        while (cachedLights && cachedLights->length() > 0) {
            tool::EntityLight* l = cachedLights->get(0);
            l->dispose();
            // A light that no longer names this entity cannot unlist itself.
            if (cachedLights && cachedLights->length() > 0 && cachedLights->get(0) == l) cachedLights->removeAt(0);
        }
    } else {
        for (tool::EntityLight* l : *cachedLights) l->killed = true;
    }
    cachedLights = nullptr;
}

ui::LightTip* Entity::createLightTip(std::optional<Direction> pos) {
    if (lightTip) {
        lightTip->hide();  // reused where it is
    } else {
        lightTip = ui::LightTip::create(this, pos ? *pos : Direction::Down);
        if (!lightTip) return nullptr;
    }
    lightTip->clear();
    lightTip->f->alpha = lightTip->isPermanent ? 1 : 0;
    lightTip->visible = true;
    if (ui::Console::hasFlag(LIGHT_TIP_FLAG)) lightTip->hide();
    return lightTip;
}

void Entity::removeLightTip() {
    if (lightTip) lightTip->hide();
}

ui::LightTip* Entity::setPermanentLightTip(rt::String text, rt::Int color, std::optional<Direction> pos) {
    // A permanent tip already there is replaced, not destroyed.
    permanentLT = ui::LightTip::create(this, pos ? *pos : Direction::Down);
    if (!permanentLT) return nullptr;
    permanentLT->f->alpha = 1;
    permanentLT->isPermanent = true;
    pText = permanentLT->addText(text, color);
    return permanentLT;
}

void Entity::removePermanentLightTip() {
    if (permanentLT) permanentLT->destroy();
    permanentLT = nullptr;
}

void Entity::createLargeTip(double) {
    // Made (at ROOT_DP_HUD + 1), tracked above the head through the camera and shown once the
    // interface framework's tooltips exist.
}

void Entity::removeLargeTip(bool) {
    // Hides the large tooltip once the interface framework's tooltips exist.
}

void Entity::onFocus() {}

void Entity::onBeginLongPress() {}

void Entity::onInterruptLongPress() {}

void Entity::onBlur() {
    removeLightTip();
    removeLargeTip();
}

// ===== status icons, damage numbers and speech =====

void Entity::refreshIcons() {
    if (!icons) return;
    for (ui::StatusIcon* i : *icons) i->dispose();
    icons = new rt::Array<ui::StatusIcon*>();
    rt::Int n = 0;
    rt::Int count = affects ? affects->length() : 0;
    if (count > maxAffects) count = maxAffects;
    for (rt::Int i = 0; i < count; i++) {
        if (affects->get(i) <= 0) continue;
        Affect a = static_cast<Affect>(i);
        if (const char16_t* name = affectIcon(this, a, n))
            if (ui::StatusIcon* icon = addIcon(this, rt::String::fromUnits(name), true))
                icon->needToBlink = [this, a] { return statusNeedsToBlink(a, nullptr, rt::String()); };
    }
    if (parameteredAffects)
        for (ParamAffect* p : *parameteredAffects) {
            if (!p->a) continue;
            if (const char16_t* name = paramIcon(this, *p->a, n))
                if (ui::StatusIcon* icon = addIcon(this, rt::String::fromUnits(name), false))
                    icon->needToBlink = [this, p] { return statusNeedsToBlink(std::nullopt, p, rt::String()); };
        }
    if (n >= 1) {
        static const char16_t* const DMG_UP[4] = {u"affectDmgUp0", u"affectDmgUp1", u"affectDmgUp2",
                                                   u"affectDmgUp3"};
        addIcon(this, rt::String::fromUnits(DMG_UP[n >= 4 ? 3 : n - 1]), false);
    }
    if (customStatuses)
        for (const rt::String& s : *customStatuses)
            if (ui::StatusIcon* icon = addIcon(this, s, false))
                icon->needToBlink = [this, s] { return statusNeedsToBlink(std::nullopt, nullptr, s); };
    // The hero's speed-heal icon ("hitHeal" while a speed buff runs and the item "P_SpeedHeal" is
    // carried) is added here once the hero exists.
    postUpdateIcons();
}

void Entity::postUpdateIcons() {
    if (!icons) return;
    rt::Int c = icons->length();
    double gap = 14 - 2 * c;
    if (gap < 2) gap = 2;
    double t = pr::Game::ME ? pr::Game::ME->ftime : 0;
    double hx = get_headX(), hy = get_headY();
    for (rt::Int i = 0; i < c; i++) {
        ui::StatusIcon* icon = icons->get(i);
        icon->set_x(hx + (c - 1) * gap * -0.5 + i * gap + 2 * std::cos(t * 0.03));
        icon->set_y(hy - 25 + 2 * std::sin(t * 0.1));
        icon->alpha = sprAlpha * invisibilityAlpha;
        icon->set_visible(visible);
    }
}

void Entity::popDamage(AttackData* a) {
    if (!a) throw rt::Error(u"popDamage needs an attack record");
    if (ui::Console::hasFlag(ui::Console::HIDE_UI) && !ui::Console::hasFlag(FORCE_POP_DMG)) return;
    bool alwaysCritical = a->hasTag(AttackTag::AlwaysCritical);
    // The "nightcall" style (ui::popd::PopDamageNightcall) goes to always-critical hits of the
    // baseball bat or of a hero in a nightcall skin, and the "ctt" style to a hero in the tower
    // skin too: those choices come with the weapon and the hero's skins.
    if (a->sourceItem && isDiverseDeckItem(a->sourceItem->getItemKind()))
        ui::popd::PopDamageCtt::create(this, a, dmgIdx, alwaysCritical, new ui::CustomFont(u"numbers", u"ctt"));
    else
        ui::PopDamage::create(this, a, dmgIdx);
    cd->setS(CD_RECENT_DMG_POP, 0.3);
    cd->setS(CD_DMG_POP, 0.4);
    dmgIdx = (dmgIdx + 1) % 5;
}

ui::PopText* Entity::popText(rt::String text, rt::Int color) {
    ui::PopText* t = ui::PopText::create(this, text, color, textIdx);
    cd->setS(CD_TEXT_POP, 2);
    textIdx = (textIdx + 1) % 3;
    return t;
}

bool Entity::popError(rt::String text, rt::Int color) {
    if (life <= 0 || destroyed || cd->has(CD_POP_ERROR)) return false;
    cd->setS(CD_POP_ERROR, 3);
    popText(text, color);
    return true;
}

void Entity::say(rt::String text, rt::Dyn, rt::Dyn, rt::Dyn) {
    // One bubble at a time: the same line is not repeated within a second. The bubble
    // (ui.Saying with the sound deck) comes with the HUD's speech bubbles; until then none is open.
    if (lastSay) {
        // The bubble keeps showing when it says this line already and noRepeatSay runs; that
        // reads the bubble's text, which comes with ui.Saying. Otherwise it makes way.
        closeSay();
    }
    if (_level && _level->fx) _level->fx->speech(this);
    if (!speechSfxDeck) initSpeechDeck();
    if (!text.isNull()) {
        cd->setS(CD_KEEP_SAYING, 1.4 + 0.07 * text.length());
        cd->setS(CD_NO_REPEAT_SAY, 1);
    }
}

void Entity::closeSay() {
    // Destroys the bubble once the HUD's speech bubbles exist.
    lastSay = nullptr;
}

void Entity::initSpeechDeck() {
    speechSfxDeck = new libs::RandDeck<gcore::res::Sound*>();
    for (rt::Int i = 1; i <= 8; i++)
        speechSfxDeck->push(
            gcore::Res::load(u"sfx/npc/npc_speech_knight" + rt::String::ofInt(i) + u".wav")->toSound());
    speechSfxDeck->shuffle();
}

rt::String Entity::toString() {
    rt::String room = u"null";
    if (_level && _level->map)
        if (level::Room* r = _level->map->getRoomAt(cx, cy)) room = r->toString();
    return getClassInfo()->name() + u"#" + rt::String::ofInt(__uid) + u" (B:" + rt::String::ofInt(brutalityTier) +
           u",F:" + rt::String::ofInt(tacticTier) + u",S:" + rt::String::ofInt(survivalTier) + u",Life=" +
           rt::String::ofInt(life) + u"/" + rt::String::ofInt(maxLife) + u")@" + rt::String::ofInt(cx) + u"," +
           rt::String::ofInt(cy) + u", r=" + room + u", colLayer=" + rt::String::ofInt(colLayer);
}
