#include "pr/Level.h"

#include "Critter.h"

namespace pr {

namespace {

// Runs f on every critter of the list in order; one that leaves the list during its call does
// not make the walk skip the next one.
template <class F>
void eachCritter(rt::Array<Critter*>* critters, F f) {
    for (rt::Int i = 0; i < critters->length();) {
        Critter* c = (*critters)[i];
        f(c);
        if (i < critters->length() && (*critters)[i] == c) i++;
    }
}

}  // namespace

void Level::preUpdateCritters() {
    eachCritter(critters, [](Critter* c) {
        if (c->active) c->preUpdate();
    });
}

void Level::fixedUpdateCritters() {
    eachCritter(critters, [](Critter* c) {
        if (c->active)
            c->fixedUpdate();
        else
            c->inactiveFixedUpdate();
    });
}

void Level::postUpdateCritters() {
    eachCritter(critters, [](Critter* c) {
        if (c->active) c->postUpdate();
    });
}

void Level::disposeCritters() {
    while (!critters->isEmpty()) {
        Critter* c = (*critters)[0];
        c->dispose();
        // A critter that stayed in the list would be met again for ever.
        if (!critters->isEmpty() && (*critters)[0] == c) critters->shift();
    }
}

}  // namespace pr
