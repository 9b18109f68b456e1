#include "level/struct/Recipes.h"

#include "level/LevelStruct.h"
#include "level/struct/PrisonStart.h"

namespace level::struct_ {

void Recipes::registerAll() { LevelStruct::registerRecipe(u"PrisonStart", &PrisonStart::create); }

}  // namespace level::struct_
