#pragma once
// Owns the hero's main skills, in the order of the hero row's `skills` list: builds them, runs
// their three frame passes, starts at most one per frame from the player's input (the earliest
// in the list that can start), forwards game events to all of them and answers the hero's
// ability questions by combining theirs. The list order decides every tie.
#include <optional>

#include "Affect.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "tool/HeroManager.h"

class Entity;
namespace en {
class Mob;
}
namespace pr {
class Game;
}

namespace tool {
class HeroMainSkill;
class InventItem;
}

namespace tool::hero {

class HeroMainSkillsManager : public HeroManager {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    HeroMainSkillsManager() = default;  // blank, as loading makes it

    // -- registration --
    void init() override;
    // A skill the hero row does not list: appended and initialised.
    void registerCustomSkill(HeroMainSkill* skill);
    void unregisterSkill(HeroMainSkill* skill);
    // Empties the list; the skills themselves live on.
    void dispose() override;

    // -- frame passes --
    // Every skill's pre-update, then at most one skill started from input.
    void preUpdate() override;
    void fixedUpdate() override;
    void postUpdate() override;

    // -- events, forwarded to every skill in list order --
    void onAffectChange(Affect affect, bool active);
    void onEquippedItemsUpdated(std::optional<bool> value);
    void onPickItem(rt::Dyn a, InventItem* item);
    void onUnlockItem(const rt::String& itemId);
    void onMobDeath(en::Mob* mob);
    void onUse(Entity* target);

    // -- look-up, by class (subclasses included) --
    template <class T>
    rt::Array<T*>* getMainSkillArray() {
        auto* out = new rt::Array<T*>();
        for (HeroMainSkill* s : *skills)
            if (T* t = dynamic_cast<T*>(s)) out->push(t);
        return out;
    }
    template <class T>
    T* getMainSkill() {
        for (HeroMainSkill* s : *skills)
            if (T* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    template <class T>
    T* getEnabledMainSkill() {
        for (HeroMainSkill* s : *skills)
            if (T* t = dynamic_cast<T*>(s); t && isSkillEnabled(s)) return t;
        return nullptr;
    }
    // Whether the skill is enabled (out of line: this header only declares the skill class).
    static bool isSkillEnabled(HeroMainSkill* s);

    // -- control --
    // Cancels every active skill, or, given a class, every active one of it.
    void cancelMainSkills();
    template <class T>
    void cancelMainSkills() {
        for (rt::Int i = 0; i < skills->length(); i++)
            if (dynamic_cast<T*>((*skills)[i])) cancelSkill((*skills)[i]);
    }
    // Asks the first active skill in list order to give way to `skill`; false when none is active.
    bool tryInterruptBy(HeroMainSkill* skill);

    // -- ability questions --
    bool shouldHaveSmallHitbox();
    bool canWallGrab();
    bool canJumpThroughUp();
    bool canPreventStuckInWall(rt::Dyn a, rt::Dyn b);
    bool canBreakDoors();
    bool canBreakTiles();
    bool canUseInteractive(Entity* target);
    bool isItemUseful(InventItem* item);

    rt::Array<HeroMainSkill*>* skills = new rt::Array<HeroMainSkill*>();

protected:
    // Builds the skills of every entry of the hero row's `skills` list whose flag bit 0 is clear.
    HeroMainSkillsManager* construct(en::Hero* hero, pr::Game* game);

private:
    static void cancelSkill(HeroMainSkill* s);
};

}  // namespace tool::hero
