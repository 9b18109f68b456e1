#pragma once
// The effects process of a running level. Every effect of the level draws its particles from one
// pool of 2048, spread over eleven sprite batches on the level's three effect layers (background,
// main, top), split by blend (alpha, additive, screen distortion) and by atlas (common effects,
// monster effects, distortion). A recipe picks an effect tile, takes a particle from the
// allocation family below with it and a position (level pixels), then sets the particle's motion,
// tint, life and callbacks. Particles count time in particle frames of 1/30 s; the process
// advances the pool by tmod / 2 of them each frame.
#include <optional>

#include "DynamicLoadAtlas.h"
#include "libs/Process.h"
#include "rt/Dyn.h"
#include "rt/Array.h"
#include "rt/String.h"
#include "rt/Types.h"

class Entity;
class FxLevel;
namespace g2d {
class Object;
class Tile;
}  // namespace g2d
namespace libs {
class Cooldown;
}
namespace libs::gfx {
class Emitter;
class HParticle;
class ParticlePool;
class SpriteBatchGroup;
}  // namespace libs::gfx
namespace libs::gfx::slib {
class HSprite;
class HSpriteBatch;
class SpriteLib;
}  // namespace libs::gfx::slib
namespace tool {
class FxTile;
}

class Fx : public libs::Process {
public:
    // What the death effects read of a monster: its foot point, size and the horizontal
    // direction of the killing blow (the monster's facing without one), its flesh colours, and
    // the foot point of the blow's source when there is one.
    struct DeathBody {
        rt::Float x = 0;      // level pixels
        rt::Float foot = 0;
        rt::Float hei = 0;    // pixels
        rt::Float radius = 0;
        rt::Int dir = 1;
        std::optional<rt::Int> flesh1;  // 0xRRGGBB of the data row; none: 0x9B2020
        std::optional<rt::Int> flesh2;  // none: flesh1
        std::optional<rt::Float> sourceX;
        std::optional<rt::Float> sourceFoot;
        rt::Float centre() const { return foot - hei / 2; }
    };
    // A full-screen flash: the stretched sprite and the process that keeps it stretched.
    class Mask : public rt::Object {
    public:
        libs::gfx::slib::HSprite* spr = nullptr;
        libs::Process* proc = nullptr;
    };

    // The effects of the level being played: the last one made that is not disposed. The debug
    // particle graph counts its pool's particles in use.
    static inline Fx* running = nullptr;

    static constexpr rt::Int POOL_SIZE = 2048;
    static constexpr rt::Int FPS = 30;
    static constexpr rt::Int HALO_WIDTH = 128;        // the two ring pictures, pixels across
    static constexpr rt::Int LARGE_HALO_WIDTH = 240;
    static constexpr rt::Int GRID = 24;               // pixels of a grid cell

    // -- life cycle --
    // Under the level's process, with the three effect layers the level made; fails with
    // "Cannot access tile when there is multiple pages" when the common effects or the distortion
    // atlas has more than one page.
    static Fx* create(FxLevel* level, g2d::Object* bg, g2d::Object* main, g2d::Object* top) {
        return (new Fx())->construct(level, bg, main, top);
    }
    // Water colours (once), emitters, particles, then the camera movement.
    void update() override;
    // Disposes the emitters and the pool and takes the single batches off their layers.
    void onDispose() override;
    // Particle frames in s seconds: 30 a second at 60 wanted frames a second.
    rt::Float secToFrames(rt::Float s) override;
    rt::Float framesToSec(rt::Float f) override;
    // The camera movement since the end of the last update.
    void invalidateCachedValues();

    // -- emitters and particles in bulk --
    // Stops updating every emitter of that id (they are not disposed); nothing once destroyed.
    void killEmitters(const rt::String& id);
    // Ends every live particle, "keep" ones first, each running its onKill.
    void killAll();

    // -- the allocation family: never null --
    // keep: reclaimed only when no ordinary particle is left. ignoreLimiter: always drawn with
    // its own tile.
    libs::gfx::HParticle* allocBg(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                  bool ignoreLimiter = false);
    libs::gfx::HParticle* allocBgNormal(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                        bool ignoreLimiter = false);
    libs::gfx::HParticle* allocMid(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                   bool ignoreLimiter = false);
    libs::gfx::HParticle* allocTop(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                   bool ignoreLimiter = false);
    libs::gfx::HParticle* allocTopNormal(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                         bool ignoreLimiter = false);
    libs::gfx::HParticle* allocDisplaceBg(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                          bool ignoreLimiter = false);
    libs::gfx::HParticle* allocDisplaceMain(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                            bool ignoreLimiter = false);
    libs::gfx::HParticle* allocDisplaceTop(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                           bool ignoreLimiter = false);
    libs::gfx::HParticle* allocMobNormal(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                         bool ignoreLimiter = false);
    libs::gfx::HParticle* allocMobTop(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                      bool ignoreLimiter = false);
    libs::gfx::HParticle* allocMobAdd(tool::FxTile* tile, rt::Float x, rt::Float y, bool keep = false,
                                      bool ignoreLimiter = false);
    // Into the group's batch of the tile's texture; a texture the group lacks is logged and the
    // particle, still allocated and updated, is drawn nowhere.
    libs::gfx::HParticle* allocMultiBatch(libs::gfx::SpriteBatchGroup* group, tool::FxTile* tile, rt::Float x,
                                          rt::Float y, bool keep = false, bool ignoreLimiter = false);
    libs::gfx::HParticle* allocExternal(libs::gfx::slib::HSpriteBatch* batch, tool::FxTile* tile, rt::Float x,
                                        rt::Float y, bool keep = false, bool ignoreLimiter = false);
    // A batch over the common effects atlas for a recipe's own scene object; the caller places it.
    libs::gfx::slib::HSpriteBatch* createExternalBatch();

    // -- tinted shapes --
    libs::gfx::HParticle* allocDisk(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour, bool top = false);
    libs::gfx::HParticle* allocRadius(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour, bool top = false);
    // Two rings of radius r grid cells: the first shrinking from outside (or growing from inside),
    // the second flashing a moment later.
    void radiusCase(rt::Float x, rt::Float y, rt::Float r, rt::Int colour, bool inward = false);
    // A growing ring: the feedback of a switch.
    void radiusATSwitch(rt::Float x, rt::Float y, rt::Int colour);

    // -- tiles --
    // A random frame of the group; "Unknown group " + name when the atlas lacks it.
    tool::FxTile* getTile(const rt::String& group, rt::Float pivotX = 0, rt::Float pivotY = 0);
    tool::FxTile* getDisplaceTile(const rt::String& group);
    tool::FxTile* getEnemyTile(const rt::String& group);
    tool::FxTile* makeFxTile(g2d::Tile* tile, rt::Int id = -1);
    // The symbol of an item tier ("Brutality", "Tactic", "Survival"); null for anything else.
    tool::FxTile* getFxTileFromTier(const rt::String& tier);
    // A uniformly random entry of a tile list, from the general-purpose random source.
    static tool::FxTile* pick(rt::Array<tool::FxTile*>* list);

    // -- particle behaviours, installed as a particle's onUpdate (see behave) --
    // They keep their state in the particle's data0..data7 (NaN: not set yet, the behaviour's
    // default applies) and userData. The ground behaviours look one step ahead against the level's
    // collision grid; outside the map counts as solid.
    // Shifts against the camera's movement this frame by -0.6 x data0 (the depth factor).
    void _parallax(libs::gfx::HParticle* p);
    void _parallaxX(libs::gfx::HParticle* p);
    // Blobs that splat on the ground and spread; data1: flatten amount.
    void _physicsFlatten(libs::gfx::HParticle* p);
    // Debris bouncing data0 times (3 to 6), not before its 11th update.
    void _physics(libs::gfx::HParticle* p);
    // Heavy debris: 1 or 2 bounces, then slides to a stop (data2 set: a hard stop).
    void _physicsHard(libs::gfx::HParticle* p);
    // Slows down whenever the ground is ahead.
    void _physicsStops(libs::gfx::HParticle* p);
    // Sticks from the first contact on.
    void _physicsOnce(libs::gfx::HParticle* p);
    // Moves with the emitter in userData; dies with it.
    void _trackEmitter(libs::gfx::HParticle* p);
    // Turns along the motion.
    void _followMoveAng(libs::gfx::HParticle* p);
    // A card seen turning: scaleX = data0 x cos(ftime x data1 + data2).
    void _scaleXRotation(libs::gfx::HParticle* p);
    // The g2d::Bitmap in userData follows the particle's position, alpha and scale.
    void _linkBmp(libs::gfx::HParticle* p);
    // Lightning sparks flip vertically every step with a slightly varying thickness (data0: the
    // sign, data1: the thickness at the first step).
    void _lightningFlicker(libs::gfx::HParticle* p);
    // The entity behaviours: userData holds the entity (anything else stops the frame with the
    // null-access error). A destroyed entity kills the particle; its memory stays valid as long
    // as the particle holds it.
    // Moves with the entity's sprite (its foot point without one) from the second update on:
    // data0 follow ratio (1), data1, data2 a drift added per update (0), data3, data4 the point
    // seen last.
    void _trackEntity(libs::gfx::HParticle* p);
    // The same with the top of the sprite's current frame (the foot point less hei without one).
    void _trackEntitySpriteTop(libs::gfx::HParticle* p);
    // Moves with the head: data0 follow ratio (1), data1, data2 the head seen last (a recipe may
    // preset them to follow from the first update).
    void _trackEntityHead(libs::gfx::HParticle* p);
    // Flies into the entity's middle, arriving about when its life ends (at most 300 px per
    // particle frame); killed within about 17 px of it.
    void _attractByEntity(libs::gfx::HParticle* p);
    // Sits at the head + (data0, data1), which the recipe sets.
    void _trackHead(libs::gfx::HParticle* p);
    // The behaviour as a particle callback bound to this process, made once per behaviour and
    // shared by every particle it is installed on.
    using Behaviour = void (Fx::*)(libs::gfx::HParticle*);
    rt::Fn<void(libs::gfx::HParticle*)> behave(Behaviour behaviour);
    // Whether the cell the particle reaches in one step of tmod is solid or off the map; a
    // position that is not a number counts as off the map.
    bool nextCellSolid(libs::gfx::HParticle* p);
    // The cell of a level pixel coordinate (truncated towards zero); none for NaN.
    static std::optional<rt::Int> cellOf(rt::Float px);
    // The bounce cooldown of a pool slot, in the process's cooldown table.
    static rt::Int bounceKey(libs::gfx::HParticle* p);

    // -- effect animations --
    // A pooled particle plays the animation of that name (also its first tile's group) where it
    // is put; dir (1 or -1) mirrors it. kill: plays once and dies; loop: repeats; stop: holds the
    // last frame.
    libs::gfx::HParticle* playAnim(const rt::String& id, rt::Float x, rt::Float y, rt::Int dir, rt::Float scale = 1,
                                   rt::Float speed = 1, bool additive = true, bool loop = false);
    libs::gfx::HParticle* playEnmAnim(const rt::String& id, rt::Float x, rt::Float y, rt::Int dir,
                                      rt::Float scale = 1, rt::Float speed = 1, bool additive = true,
                                      rt::Float alpha = 1);
    // Lives 3 s in every mode, so a looping one fades out then too.
    libs::gfx::HParticle* playEnmAnimTop(const rt::String& id, rt::Float x, rt::Float y, rt::Int dir,
                                         rt::Float scale = 1, rt::Float speed = 1, bool stop = false,
                                         bool loop = false);
    // Into the caller's batch, from an atlas loaded on demand; null (and nothing allocated) when
    // the registry does not know the atlas.
    libs::gfx::HParticle* playMamaAnim(libs::gfx::slib::HSpriteBatch* batch, const rt::String& id, rt::Float x,
                                       rt::Float y, rt::Int dir, rt::Float scale = 1, rt::Float speed = 1);
    // A looping animation lives loopLifeF particle frames (at least 0).
    libs::gfx::HParticle* playDynamicAtlasAnim(libs::gfx::slib::HSpriteBatch* batch, DynamicLoadAtlas atlas,
                                               const rt::String& id, rt::Float x, rt::Float y, rt::Int dir,
                                               bool loop = false, rt::Float loopLifeF = 90, rt::Float scale = 1,
                                               rt::Float speed = 1);
    libs::gfx::HParticle* playRiradAnim(libs::gfx::slib::HSpriteBatch* batch, const rt::String& id, rt::Float x,
                                        rt::Float y, rt::Int dir, bool loop = false, rt::Float loopLifeF = 90,
                                        rt::Float scale = 1, rt::Float speed = 1);
    // A monster's attack flash at its foot point, tinted (pure red by default) and scaled by the
    // mean of the monster's sprite scales; it does not follow the monster.
    libs::gfx::HParticle* playMobAttackAnim(rt::Float footX, rt::Float footY, rt::Float sprScaleX,
                                            rt::Float sprScaleY, rt::Int dir, const rt::String& id,
                                            rt::Int color = 0xFF0000, rt::Float scale = 1);
    // The particle follows the entity (_trackEntity), sliding away by (driftX, driftY) per update.
    void attachToEntity(libs::gfx::HParticle* p, Entity* e, rt::Float driftX = 0, rt::Float driftY = 0);

    // A sprite animation on the owner's sprite (moving, flipping and scaling with it; detached
    // when there is none), killed after playing. From the weapon's row: fxId (the default id),
    // animSpd, and fxProps (fxOffset, fxScale, fxInnerColor, fxOuterColor). Colours tint it
    // through a gradient from outer (dark shades) to inner (light shades).
    libs::gfx::slib::HSprite* playWeaponAnim(libs::gfx::slib::HSprite* owner, const rt::Dyn& row,
                                             const rt::String& id = rt::String(),
                                             std::optional<rt::Int> inner = std::nullopt,
                                             std::optional<rt::Int> outer = std::nullopt,
                                             rt::Float speedMultiplier = 1);
    // A negative speed plays it backwards; offset: x, then y (a missing element counts 0).
    libs::gfx::slib::HSprite* playWeaponFx(libs::gfx::slib::HSprite* owner, const rt::String& id, rt::Float speed = 1,
                                           rt::Array<rt::Int>* offset = nullptr,
                                           std::optional<rt::Int> inner = std::nullopt,
                                           std::optional<rt::Int> outer = std::nullopt);
    libs::gfx::slib::HSprite* playTimeKeeperAttack(libs::gfx::slib::HSprite* owner, const rt::String& id,
                                                   rt::Int plays = 1, std::optional<rt::Int> inner = std::nullopt,
                                                   std::optional<rt::Int> outer = std::nullopt);

    // -- charge and area telegraphs --
    // Per-update ones are called on every update of a charge with its progress r in [0, 1] and
    // draw particles that live at most 0.1 s; one-shot ones carry their whole animation.
    // Colours default to amber.
    static constexpr rt::Int AMBER = 0xFFC600;
    // Red, or orange when blood is off (or before the root process exists).
    static rt::Int warningColor();
    // A quick widening ring: a charge given up.
    void chargeCancel(rt::Float x, rt::Float y);
    // The on-screen pointer's area: a faint ring with sparks running around it.
    void pointerArea(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour);
    // A ring and 15 dashes that round out and brighten as r grows.
    void chargeCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int colour = AMBER);
    // 17 dashes over the upper half circle whose jitter dies out as r reaches 1.
    void chargeSemiCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int colour);
    // A charge of known length, drawn once: a ring fading out and one closing in.
    void chargeCircleS(rt::Float x, rt::Float y, rt::Float radius, rt::Float duration, rt::Int colour = AMBER);
    // A ring whose 30 dashes appear one after the other over 0.7 s.
    void warnCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Float duration, rt::Int colour = AMBER);
    // The sweet spot of a charging bow: a bar of 20 dots, flashing when on the spot.
    void chargeSweetSpot(rt::Int direction, rt::Float x, rt::Float y, bool onSpot, rt::Int colour);
    // A ring closing to a dot from r = 0.5, with three turning stars shifting towards toColour.
    void chargeCircleToDot(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int colour = AMBER,
                           std::optional<rt::Int> toColour = std::nullopt);
    void pokeCharge(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int outerColour, rt::Int innerColour);
    // A filled hit area centred on (x, y), widPx wide, reddening as r grows; once per place in
    // 0.03 s.
    void chargeArea(rt::Float x, rt::Float y, rt::Float widPx, rt::Float r, rt::Int colour = AMBER);
    // Dots converging on (x, y) before a blast; once per place in 0.02 s.
    void chargeExplosion(rt::Float x, rt::Float y, rt::Float r, rt::Int colour);
    // A hold-to-confirm ring around an entity's centre (x, y) once progress passes threshold.
    void longPress(rt::Float x, rt::Float y, rt::Float threshold, rt::Float progress, rt::Int colour);
    // The throttle key of a recipe at a place: its tag above int(x + y).
    static rt::Int placeKey(rt::Int tag, rt::Float x, rt::Float y);
    // Starts the recipe's throttle at the place; false while it already runs there.
    bool throttle(rt::Int tag, rt::Float x, rt::Float y, rt::Float seconds);
    // Each channel of c moved towards `to` by the fraction f, to the nearest integer.
    static rt::Int mixColor(rt::Int c, rt::Int to, rt::Float f);
    static constexpr rt::Int TAG_CHARGE_AREA = 1;
    static constexpr rt::Int TAG_CHARGE_EXPLOSION = 2;
    static constexpr rt::Int TAG_REFUSAL = 3;

    // -- announcements, wake-ups and refusals --
    // A warning mark jumping over (x, y), a red fan and a ring; nothing when the player turned
    // announcements off. With follow, all of it moves with that entity and dies with it.
    void attackAnnounceFree(rt::Float x, rt::Float y, Entity* follow = nullptr);
    // The mark over a monster's head as its attack starts (placed there, not following).
    void attackAnnounce(Entity* e);
    // For a target off the view (the centre of follow, else (x, y), a missing coordinate 0): the
    // mark 40 px inside the view's edge on the target's side, kept on screen while the camera
    // moves, with an arrow pointing to where the target was at the call.
    void attackAnnounceOutOfScreen(Entity* follow, std::optional<rt::Float> x = std::nullopt,
                                   std::optional<rt::Float> y = std::nullopt);
    // The mark of a special skill over the entity's head.
    void warnSpecialSkill(Entity* e);
    void surprise(Entity* e, rt::Int colour = 0xFFFFFF);
    void speech(Entity* e);
    void wakeUp(Entity* e, rt::Int colour = 0xFB8004);
    // n = int(15 x spread) sparks over spread x pi from the upper right, and a ring.
    void wakeUpFree(rt::Float x, rt::Float y, rt::Int colour = 0xFB8004, rt::Float spread = 0.8);
    void batWakeUp(Entity* e);
    // 70 red roots bursting up and splatting (a monster turning elite or taunted).
    void eliteWakeUp(rt::Float x, rt::Float y, rt::Float minLife = 0.6, rt::Float maxLife = 1);
    void noPower(rt::Float x, rt::Float y);
    // The forbidden sign easing from 4 times its size; once per place in 0.4 s.
    void refusal(rt::Float x, rt::Float y);
    // Every update of a thrown bomb: a closing ring brightening with r.
    void grenadeWarning(rt::Float x, rt::Float y, rt::Float r, rt::Int colour);
    // Every update of a bomb: the disc and ring of its blast at (x, y), gone in the update after
    // the bomb is destroyed.
    void showGrenadeTarget(Entity* bomb, rt::Float x, rt::Float y, rt::Float radius);
    // Every update while a shield is held: a bubble ahead of the entity's movement, following it.
    void shieldWarning(Entity* e, rt::Int colour, rt::Float r);
    // Kills the particle once the entity in its userData is destroyed.
    void _showGrenadeTarget(libs::gfx::HParticle* p);
    // A glow rising from the ground where an attack will strike, with sparks crackling in its
    // last 0.32 s.
    void groundAreaAnnounce(rt::Float x, rt::Float y, rt::Int colour, rt::Float delayRatio, rt::Float duration);
    // A star flash, then rock fragments trickling down over the duration.
    void wallFragmentAnnounce(rt::Float x, rt::Float y, rt::Float duration, rt::Int colour);

    // -- monster charge telegraphs --
    // Sparks converging on (x, y), more and closer as r grows.
    void chargeGiantEye(rt::Float r, rt::Float x, rt::Float y, rt::Int colour);
    // The cone of a trap's shot from its centre along the vertical direction (±1), narrowing as r
    // grows.
    void warningTumulusTrap(Entity* trap, rt::Float halfWidth, rt::Float length, rt::Int direction, rt::Float r,
                            rt::Int colour);
    void radiusAlertMushroomExplosion(rt::Float x, rt::Float y, rt::Float life, rt::Int colour);
    // Three star rays and a glow shrinking to nothing over the duration; the caller may keep the
    // particles to end them early.
    rt::Array<libs::gfx::HParticle*>* chargeStarFree(rt::Float x, rt::Float y, rt::Float duration, rt::Int colour);
    void shooterOrb(rt::Float x, rt::Float y, rt::Int colour);
    // The 360-degree mage's lightning orb 72 px above its feet and the glints of its two hand
    // orbs (the sprites the mage holds); once per mage in 0.02 s.
    void chargeMage360(Entity* mage, libs::gfx::slib::HSprite* leftHandOrb, libs::gfx::slib::HSprite* rightHandOrb,
                       rt::Float r, rt::Int coreColour, rt::Int arcColour);
    // Sparks converging on the entity's centre and moving with it (per update); once per entity
    // in 0.02 s.
    void chargeCaster(Entity* e, rt::Float r, rt::Int colour, rt::Float scale = 1);
    void chargeJavelinSnakeTP(Entity* e, rt::Float r, rt::Int colour);
    // Dashes gathering onto the line of a lance thrust towards (x, y) as r grows, moving with the
    // lancer; once per lancer in 0.02 s.
    void warningLancer(Entity* lancer, rt::Float x, rt::Float y, bool horizontal, rt::Float r, rt::Int colour);
    // Two stars at the entity's shooting point (else its centre), fading in over half the
    // duration and shrinking to nothing over it, following the entity.
    rt::Array<libs::gfx::HParticle*>* chargeStar(Entity* e, rt::Float duration, rt::Int colour,
                                                 bool atShootPoint = true);
    // The stars of chargeStar at the entity's foot point: retractable spikes about to rise.
    void prepareRSpikes(Entity* e, rt::Float duration, rt::Int colour);
    // 100 lines drawn into a knight's centre before its spin, each dying as it crosses the
    // knight's vertical line.
    void chargeCkSpin(Entity* knight, rt::Float life);
    void _chargeckSpin(libs::gfx::HParticle* p);
    static constexpr rt::Int TAG_ENTITY_CHARGE = 4;
    static constexpr rt::Int TAG_CHARGE_CASTER = 5;
    static constexpr rt::Int TAG_CHARGE_JAVELIN_SNAKE_TP = 6;
    static constexpr rt::Int TAG_WARNING_LANCER = 7;
    // The per-entity throttle: the recipe's tag above the entity's id; false while it runs.
    bool throttleEntity(rt::Int tag, rt::Int uid, rt::Float seconds);
    // An entity's id for throttling (22 bits).
    static rt::Int entityUid(Entity* e);

    // -- aim lines and debug shapes --
    // A line growing from (x, y) along the angle, with dots snapping onto it.
    void linePreview(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Float duration, rt::Int colour,
                     rt::Float delay = 0, bool keep = true);
    void linePreviewBasic(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Float duration,
                          rt::Int colour, bool keep = true);
    // A shortening line and a lengthening white ray.
    void linePreviewFaded(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Float duration,
                          rt::Int colour, rt::Float delay = 0);
    // Every update while a lightning wall is about to fire: a faint line and crackling sparks.
    void lightningWallPreview(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Int colour);
    libs::gfx::HParticle* debugCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour = 0xFF00FF,
                                      rt::Float alpha = 1, rt::Float fadeIn = 0, rt::Float fadeOut = 0.1);
    // A hit area centred on (x, y), widPx x heiPx, disc or square.
    libs::gfx::HParticle* debugArea(rt::Float x, rt::Float y, rt::Float widPx, rt::Float heiPx, bool isCircle,
                                    rt::Int colour = 0xFF00FF);
    libs::gfx::HParticle* debugShockWaveHit(rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                            rt::Int colour = 0xFF00FF);

    // -- monster deaths --
    // Flesh chunks flying from the blow, blood gibs bouncing to rest (when blood is allowed),
    // red dots and streaks.
    void mobDeath(const DeathBody& mob);
    // An elite's death: a flash, a dark cloud, gore tinted by colour, and blood-coloured dots
    // and streaks.
    void heavyMobDeath(const DeathBody& mob, rt::Int color);
    // A monster falling out of the bottom of the view: a marker and rays rising from below it.
    void outOfScreenDeath(const DeathBody& mob, rt::Int color);
    void perfectKillsDeathFeedback(const DeathBody& mob, bool gold);
    // Chunk behaviours: a cloud that slows and shrinks, a gib that bounces data0 times then
    // slides to rest on the collision grid, a chunk that sticks for a while then drops.
    void _mobDeathBlack(libs::gfx::HParticle* p);
    void _mobDeathBlood(libs::gfx::HParticle* p);
    void _mobDeathFlesh(libs::gfx::HParticle* p);
    // Red, or orange when blood is not allowed.
    static rt::Int bloodColor();
    static bool bloodAllowed();

    // -- screen masks --
    // A white square stretched over the stage in the level's mask layer, tinted.
    Mask* createMask(rt::Int color, bool additive = true);
    // A flash fading in, holding and fading out (seconds); nothing when flashes are off.
    void customMask(rt::Int color, rt::Float alpha, rt::Float fadeIn, rt::Float hold, rt::Float fadeOut,
                    bool additive = true);
    // count + 1 cyan specks rising from a body (foot point x, foot; its radius and height).
    void heroDissolution(rt::Float x, rt::Float foot, rt::Float radius, rt::Float hei, rt::Int count = 1);

    // -- gore, disintegration and the death mage --
    void gibDrop(rt::Float x, rt::Float y, rt::Int color = 0xBC3425);
    void gibExplosion(rt::Float x, rt::Float y);
    // A flash ring, then (when blood is allowed) smoke and dirt. (The bone bits that stick to
    // walls come with the blood physics of the combat effects.)
    void cadaverExplosion(rt::Float x, rt::Float y, rt::Float radius, rt::Int color);
    // A body (centre x, y; radius, height) burning away: ash, embers and sparks, ratio x 50,
    // 20 and 30 of them.
    void disintegrate(rt::Float x, rt::Float centreY, rt::Float radius, rt::Float hei, rt::Int color,
                      rt::Float ratio);
    // The glow of the death mage's book; its runes at most once per 0.1 to 0.2 s of the
    // caster's cooldown set.
    void deathMageBookCharge(libs::Cooldown* casterCd, rt::Float x, rt::Float y, rt::Int color);
    void deathMageInvoke(rt::Float x, rt::Float y, rt::Int color);
    static constexpr rt::Int BOOK_RUNES_KEY = 0x7BA00000;

    // -- debug markers: nothing in this build --
    void markerCase(rt::Int cx, rt::Int cy, rt::Int colour = 0xFF00FF, rt::Float alpha = 1) {}
    void markerCaseDot(rt::Int cx, rt::Int cy, rt::Int colour = 0xFF00FF, rt::Float alpha = 1) {}
    void markerFreeDot(rt::Float x, rt::Float y, rt::Int colour = 0xFF00FF, rt::Float alpha = 1) {}

    rt::Array<libs::gfx::Emitter*>* emitters = new rt::Array<libs::gfx::Emitter*>();
    libs::gfx::ParticlePool* pool = nullptr;
    libs::gfx::slib::HSpriteBatch* bgDisplaceSb = nullptr;
    libs::gfx::slib::HSpriteBatch* mainDisplaceSb = nullptr;
    libs::gfx::slib::HSpriteBatch* topDisplaceSb = nullptr;
    libs::gfx::slib::HSpriteBatch* bgAddSb = nullptr;
    libs::gfx::slib::HSpriteBatch* bgNormalSb = nullptr;
    libs::gfx::SpriteBatchGroup* mobNormalSbGroup = nullptr;
    libs::gfx::SpriteBatchGroup* topMobNormalSbGroup = nullptr;
    libs::gfx::slib::HSpriteBatch* midAddSb = nullptr;
    libs::gfx::SpriteBatchGroup* mobAddSbGroup = nullptr;
    libs::gfx::slib::HSpriteBatch* topAddSb = nullptr;
    libs::gfx::slib::HSpriteBatch* topNormalSb = nullptr;
    FxLevel* level = nullptr;
    std::optional<rt::Int> waterColor;       // 0xRRGGBB of the biome; none until the display exists
    std::optional<rt::Int> waterColorLight;
    rt::Float gravityFactor = 1;             // given to every particle handed out
    rt::Float condemnedCpt = 0;              // phase of the condemned timed door
    rt::Float cachedTime = -1;               // ftime of the last camera-movement computation
    rt::Float viewportDiffX = 0;             // camera movement since the last update, pixels
    rt::Float viewportDiffY = 0;
    rt::Float oldVpX = 0;                    // camera position at the end of the last update
    rt::Float oldVpY = 0;
    rt::Float orbAng = 0;                    // radians
    rt::Int courtyardSeq = 0;
    rt::Int clockTowerSeq = 0;
    static constexpr rt::Int BEHAVIOURS = 32;
    Behaviour behaviourKeys[BEHAVIOURS] = {};  // the bound callbacks of behave, by behaviour
    rt::Fn<void(libs::gfx::HParticle*)> behaviourFns[BEHAVIOURS];

protected:
    Fx* construct(FxLevel* level, g2d::Object* bg, g2d::Object* main, g2d::Object* top);

private:
    // The object a tracking behaviour follows: userData as a T; the null-access error otherwise.
    template <class T>
    static T* followed(libs::gfx::HParticle* p);
    // The entity a tracking behaviour follows; null, and the particle killed, once it is destroyed.
    static Entity* liveEntity(libs::gfx::HParticle* p);
    // Moves the particle by the reference point's movement since the last update (see
    // _trackEntity).
    static void trackPoint(libs::gfx::HParticle* p, rt::Float refX, rt::Float refY);
    libs::gfx::HParticle* alloc(libs::gfx::slib::HSpriteBatch* batch, tool::FxTile* tile, rt::Float x, rt::Float y,
                                bool keep, bool ignoreLimiter);
    // The limiter's stand-in: an entry of the empty picture's list.
    tool::FxTile* emptyTile();
    // One bounce of _physics and _physicsHard, after their countdown.
    void bounce(libs::gfx::HParticle* p);
    // A particle animation from an on-demand atlas into the caller's batch.
    libs::gfx::HParticle* playExternal(libs::gfx::slib::SpriteLib* lib, libs::gfx::slib::HSpriteBatch* batch,
                                       const rt::String& id, rt::Float x, rt::Float y, rt::Int dir, bool loop,
                                       rt::Float loopLifeF, rt::Float scale, rt::Float speed);
    // The sprite of a sprite animation: made on the library, under the owner's sprite, playing id
    // `plays` times and killed afterwards, pivot at its top left until the caller centres it.
    static libs::gfx::slib::HSprite* animSprite(libs::gfx::slib::SpriteLib* lib, libs::gfx::slib::HSprite* owner,
                                                const rt::String& id, rt::Int plays);
    // Sets the speed of the animation just played, when there is one.
    static void setPlayedSpeed(libs::gfx::slib::HSprite* s, rt::Float speed);
    // The fan of 12 sparks around a point, shared by the announcements.
    void warningFan(rt::Float x, rt::Float y, rt::Int colour, rt::Float lifeS, Entity* follow = nullptr);
    // The two stars of chargeStar at (x, y), following e.
    rt::Array<libs::gfx::HParticle*>* starPair(Entity* e, rt::Float x, rt::Float y, rt::Float duration,
                                               rt::Int colour);
    // The jumping warning mark.
    libs::gfx::HParticle* warningMark(tool::FxTile* tile, rt::Float x, rt::Float y);
    // Sparks converging on (cx, cy): n of them, each scaled, at speed factor s.
    // The spinner frames instead of the white lines with spinner; the sparks follow `follow`
    // when given.
    void convergingSparks(rt::Float cx, rt::Float cy, rt::Float r, rt::Int n, rt::Int colour, rt::Float scale,
                          rt::Float s, Entity* follow = nullptr, bool spinner = false);
    // One dash of a ring: a line tile on the circle, turned along it.
    libs::gfx::HParticle* ringDash(rt::Float x, rt::Float y, rt::Float theta);
    // The gradient tint of a sprite animation: none without an inner colour.
    static void tint(libs::gfx::slib::HSprite* s, std::optional<rt::Int> inner, std::optional<rt::Int> outer);
};
