#pragma once
// The main skills of the hero kind "Tavrek": the common manager under its own saved class, so a
// saved run restores the right one.
#include "tool/hero/HeroMainSkillsManager.h"

namespace tool::hero::mainSkills {

class TavrekMainSkillsManager : public HeroMainSkillsManager {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    TavrekMainSkillsManager() = default;  // blank, as loading makes it
    static TavrekMainSkillsManager* create(en::Hero* hero, pr::Game* game) {
        auto* m = new TavrekMainSkillsManager();
        m->construct(hero, game);
        return m;
    }
};

}  // namespace tool::hero::mainSkills
