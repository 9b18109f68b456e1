#include "tool/hero/mainSkills/VerudozaMainSkillsManager.h"

#include "binser/SavedClass.h"

template <class V>
void tool::hero::mainSkills::VerudozaMainSkillsManager::visitFields(V&) {}

VV_CLASS(tool::hero::mainSkills::VerudozaMainSkillsManager, tool::hero::HeroMainSkillsManager);
