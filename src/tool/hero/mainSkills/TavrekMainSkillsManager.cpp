#include "tool/hero/mainSkills/TavrekMainSkillsManager.h"

#include "binser/SavedClass.h"

template <class V>
void tool::hero::mainSkills::TavrekMainSkillsManager::visitFields(V&) {}

VV_CLASS(tool::hero::mainSkills::TavrekMainSkillsManager, tool::hero::HeroMainSkillsManager);
