#include "en/hero/Tavrek.h"

#include "binser/SavedClass.h"
#include "tool/hero/mainSkills/TavrekMainSkillsManager.h"

namespace en::hero {

Tavrek* Tavrek::create(pr::Game* game) {
    Tavrek* h = (new Tavrek())->construct(game);
    // Its own init (equipment emptied, full heal, no random variation of sheet numbers) joins
    // the hero's with the second hero's work.
    h->Hero::init();
    return h;
}

Tavrek* Tavrek::construct(pr::Game* game) {
    wasRunning = false;
    Hero::construct(game, u"Tavrek");
    runAnims = new binser::Vector<rt::String>();
    for (const char16_t* id : {u"run", u"runB", u"runDance", u"runInjured", u"runBInjured"}) runAnims->push(rt::String::fromUnits(id));
    // Its weapons manager (before) and active-skills manager (after) come with their classes.
    mainSkillsManager = tool::hero::mainSkills::TavrekMainSkillsManager::create(this, game);
    return this;
}

void Tavrek::unserializeInit() {
    Hero::unserializeInit();
    wasRunning = false;
}

}  // namespace en::hero

template <class V>
void en::hero::Tavrek::visitFields(V&) {}

VV_CLASS(en::hero::Tavrek, en::Hero);
