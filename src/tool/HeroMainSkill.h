#pragma once
// The base of the hero's built-in actions (jumps, dodges, the dive attack, flasks, the head).
// A skill is ready, starts (prepare), stays active for `duration` seconds, ends or is cancelled,
// then cools down for `cooldown` seconds. Time is kept by named timers: "active" and "cooldown"
// in the skill's own table, "mainSkillLock" in the hero's while any main skill is active.
// Skills are made by the factory `create` from one entry of the `skills` list of the hero's
// row, owned and driven by the hero's main-skills manager, and saved with the run.
#include <limits>
#include <optional>

#include "Affect.h"
#include "binser/Serializable.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"

class Entity;
namespace en {
class Hero;
class Mob;
}
namespace pr {
class Game;
}

namespace tool {

class Cooldown;
class InventItem;

class HeroMainSkill : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // The numbers of a skill entry that subclasses read; each may be absent.
    class Props : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v);
        std::optional<double> affect, alpha, buff, buff2;
        std::optional<rt::Int> color, color2, color3, count;
        std::optional<double> duration2, duration3, pct, pct2, pct3, power, power2, power3, radius, radius2,
            speed, threshold;
        // A number read as 0 when absent.
        static double num(const std::optional<double>& v) { return v ? *v : 0; }
        static rt::Int num(const std::optional<rt::Int>& v) { return v ? *v : 0; }
    };
    // One entry of the hero row's `skills` list.
    class Infos : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v);
        // Reads an entry of the list; values that are not numbers read as absent (negative).
        static Infos* fromRecord(const rt::DynRecord* entry);
        double cooldown = -1;  // seconds; negative: unlimited
        double duration = -1;
        std::optional<rt::Int> flags;
        std::optional<rt::String> forbiddenItem;
        Props* props = nullptr;
        std::optional<rt::String> requiredItem;
        std::optional<rt::String> skill;
    };

    static constexpr double UNLIMITED = std::numeric_limits<double>::infinity();

    HeroMainSkill() = default;  // blank, as loading makes it
    // The skill of the entry's `skill` id; any other id throws "Unknown main skill:<id>".
    static HeroMainSkill* create(en::Hero* hero, pr::Game* game, Infos* infos);

    // -- set-up --
    // Binds the timers' end hook again and reads duration and cooldown from the entry.
    virtual bool isEnabled();
    virtual void init();

    // -- frame passes --
    virtual void preUpdate();
    virtual void activePreUpdate() {}
    virtual void passivePreUpdate() {}
    virtual void activeFixedUpdate() {}
    virtual void passiveFixedUpdate() {}
    virtual void postUpdate();
    virtual void activePostUpdate() {}
    virtual void passivePostUpdate() {}
    void fixedUpdate();

    // -- phases --
    // Starts the skill when it can be used, asking an active skill to give way first.
    virtual bool prepare();
    virtual void onStart() {}
    virtual void onEnd() {}
    virtual void onCancel() {}
    // On the starting skill, with the active one it interrupted.
    virtual void onCancelOtherSkill(HeroMainSkill* other) {}
    virtual void onReady() {}
    virtual bool isUsingInputs() { return true; }
    virtual bool canUse();
    virtual bool canBeInterruptedBy(HeroMainSkill* other) { return true; }
    // Leaves the manager's list.
    virtual void destroy();
    virtual void onCooldownEnd(rt::String name);

    // -- events forwarded by the manager --
    virtual void onAffectChange(Affect affect, bool active) {}
    virtual void onEquippedItemsUpdated(std::optional<bool> value) {}
    virtual void onPickItem(rt::Dyn a, InventItem* item) {}
    virtual void onUnlockItem(const rt::String& itemId) {}
    virtual void onMobDeath(en::Mob* mob) {}
    virtual void onUse(Entity* target) {}

    // -- ability questions, combined by the manager --
    virtual bool shouldHaveSmallHitbox() { return false; }
    virtual bool canWallGrab() { return true; }
    virtual bool canJumpThroughUp() { return true; }
    virtual bool canPreventStuckInWall(rt::Dyn a, rt::Dyn b) { return false; }
    virtual bool canBreakDoors() { return false; }
    virtual bool canBreakTiles() { return false; }
    virtual bool canUseInteractive(Entity* target) { return true; }
    virtual bool isItemUseful(InventItem* item) { return true; }

    void start();
    void end();
    void cancel();
    bool tryInterruptBy(HeroMainSkill* other);
    bool isActive() const;

    // -- fields, in saving order where saved --
    en::Hero* hero = nullptr;
    Infos* skillInfos = nullptr;
    bool hold = false;  // active only while its input is used; not saved
    Cooldown* cd = nullptr;
    double duration = 1.0;  // seconds
    double cooldown = 1.0;

protected:
    HeroMainSkill* construct(en::Hero* hero, pr::Game* game, Infos* infos);
};

}  // namespace tool
