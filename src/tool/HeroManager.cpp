#include "tool/HeroManager.h"

#include "binser/SavedClass.h"
#include "en/Hero.h"

template <class V>
void tool::HeroManager::visitFields(V& v) {
    v(u"hero", hero);
}

VV_CLASS(tool::HeroManager);
