#include "en/hero/Verudoza.h"

#include "binser/SavedClass.h"
#include "tool/hero/mainSkills/VerudozaMainSkillsManager.h"

namespace en::hero {

Verudoza* Verudoza::create(pr::Game* game) {
    Verudoza* h = (new Verudoza())->construct(game);
    h->Hero::init();
    return h;
}

Verudoza* Verudoza::construct(pr::Game* game) {
    // The flying swords it lends (debuffedFlyingSwords) come with the weapons.
    Hero::construct(game, u"Verudoza");
    runAnims = new binser::Vector<rt::String>();
    for (const char16_t* id : {u"run", u"runB", u"runDance", u"runInjured", u"runBInjured"}) runAnims->push(rt::String::fromUnits(id));
    // The weapons manager (before) and the active-skills manager (after) are set here once they
    // exist.
    mainSkillsManager = tool::hero::mainSkills::VerudozaMainSkillsManager::create(this, game);
    return this;
}

}  // namespace en::hero

template <class V>
void en::hero::Verudoza::visitFields(V&) {}

VV_CLASS(en::hero::Verudoza, en::Hero);
