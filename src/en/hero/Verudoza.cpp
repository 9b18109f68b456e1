#include "en/hero/Verudoza.h"

#include "binser/SavedClass.h"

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
    // The weapons, main-skills and active-skills managers are set here once they exist.
    return this;
}

}  // namespace en::hero

template <class V>
void en::hero::Verudoza::visitFields(V&) {}

VV_CLASS(en::hero::Verudoza, en::Hero);
