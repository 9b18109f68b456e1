#pragma once
// The second playable hero, of the castle level "TavrekCastle": kind "Tavrek". Its fixed look,
// stiffer body and own managers come with its own work; what it sets at creation is here.
#include "en/Hero.h"

namespace en::hero {

class Tavrek : public Hero {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    Tavrek() = default;  // blank, as loading makes it
    static Tavrek* create(pr::Game* game);
    void unserializeInit() override;

    bool wasRunning = false;  // not saved

protected:
    Tavrek* construct(pr::Game* game);
};

}  // namespace en::hero
