#include "en/Hero.h"

#include "binser/SavedClass.h"

// The hero's own saved fields come with its controls, weapons and skills.
template <class V>
void en::Hero::visitFields(V&) {}

VV_CLASS(en::Hero, Entity);
