#pragma once
// The skill of a monster's ordinary attack. On top of the timed action it keeps hit areas placed
// around the monster, starts charging by itself once the monster's attack target touches one of
// them, announces the blow about 0.32 s before it lands, keeps monsters of one kind from
// attacking in chorus, makes the monster pause between attacks (`globalAttackCD`), and at the
// execution calls onTouchEntity for every opponent inside the area chosen when the charge began.
// The attack kinds (tool::attack) derive from it.
#include <optional>

#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "tool/Area.h"
#include "tool/Skill.h"

namespace tool {

class MobAttack : public Skill {
public:
    // -- life cycle --
    // An attack of the monster `owner`; its `index` is the position of the row with this id in
    // the owner's `skill` list (the list's length when there is none).
    static MobAttack* create(const rt::String& id, en::Mob* owner) { return (new MobAttack())->construct(id, owner); }
    // Keeps the row; the kinds build their areas from it.
    virtual void initWithInfo(rt::DynRecord* row) { infos = row; }
    void useMobSkillInfos(rt::DynRecord* row) override;

    // -- areas (sizes in cells, attached to the owner) --
    // A circle of radius × 24 px beginning at the owner and lying in front; when symmetric, also
    // its mirror behind.
    void addFrontCircle(rt::Float radius, bool symmetric = true, rt::Float offset = 0);
    // A circle around the point (x, y) in pixels from the owner's anchor.
    void addSurroundingCircle(rt::Float radius, rt::Float x = 0, rt::Float y = 0);
    void addFrontRect(rt::Float wid, rt::Float hei, rt::Float offsetX = 0, rt::Float offsetY = 0,
                      bool symmetric = false);
    void addAboveRect(rt::Float wid, rt::Float hei, rt::Float offsetY = 0, bool symmetric = false);
    void addBelowRect(rt::Float wid, rt::Float hei, rt::Float offsetX = 0, rt::Float offsetY = 0,
                      bool symmetric = false);
    void removeAllAreas() { areas = new rt::Array<Area*>(); }
    Area* getArea(rt::Int i) const { return i >= 0 && i < areas->length() ? (*areas)[i] : nullptr; }
    // The first area that touches the target, seen from the owner; none when none does.
    Area* getTouchingAreaFor(Entity* target);

    // -- use --
    bool prepare(rt::Dyn data = rt::Dyn()) override;
    // Starts the attack on the owner's attack target; true when it started. With `force` it
    // charges even when no area touches the target (the first area is then the charge's).
    bool prepareOnOwnerTarget(bool force = false, rt::Dyn data = rt::Dyn());
    void resetCharge() override;
    void execute(rt::Float power = 1) override;
    // The blow: onTouchEntity for every opponent of the owner inside a.
    void executeOnArea(Area* a);
    void announce();
    // The target stands in a sanctuary and the owner in another room.
    bool hasSanctuaryProtection(Entity* target);

    // -- per frame --
    void update() override;

    // -- fields --
    rt::DynRecord* infos = nullptr;
    rt::Array<Area*>* areas = new rt::Array<Area*>();
    Area* chargeArea = nullptr;  // chosen when the charge began; forgotten with the charge
    bool manual = false;
    bool canTriggerThroughWall = false;
    bool ignoreGlobalCD = false;
    bool allowSameSkillNearby = false;
    bool allowInAir = false;
    bool canCancelOtherSkills = false;
    bool announced = false;
    bool hasAnnounceFx = true;
    bool interruptIfCannotUseAnymore = false;
    rt::Int index = 0;
    rt::Fn<bool()> canUse;
    rt::Fn<bool(Entity*)> canUseOn;
    rt::Fn<rt::Float(rt::Float, rt::Float)> getSameSkillLockDuration;  // (chargeFrames, cooldownFrames) -> frames
    rt::Fn<void()> onBeforePrepare;
    rt::Fn<bool()> needFacing;
    rt::Fn<void()> onAnnounce;
    rt::Fn<void(Area*, rt::Float)> onChargingArea;  // (area, progress)
    rt::Fn<void(Entity*)> onTouchEntity;
    bool applyOnTouchOtherMobsMethod = false;
    rt::Fn<void(en::Mob*)> onTouchOtherMobs;
    bool interruptOnNoTarget = true;

protected:
    MobAttack* construct(const rt::String& id, en::Mob* owner);
    // Whether the owner sees the target, by the level's collision grid (the sight rule of
    // getTouchingAreaFor).
    bool canSee(Entity* target);
    // The row's animation in column `anim` on the owner's sprite, at the speed in column `speed`
    // (0 without one); looping or played once. Nothing without a sprite or an animation id.
    void playRowAnim(const rt::String& anim, const rt::String& speed, bool loop);
    // The row's optional properties; none without a row or properties.
    rt::DynRecord* getProps() const;

private:
    // Appends an area attached to the owner: a circle of radius widPx without a height.
    void addAttached(rt::Float widPx, std::optional<rt::Float> heiPx, rt::Float x, rt::Float y);
    void debugDrawAreas(Entity* target);
};

}  // namespace tool
