#include "level/struct/Recipes.h"

#include "level/LevelStruct.h"
#include "level/struct/PrisonStart.h"
#include "level/struct/Transition.h"

namespace level::struct_ {

void Recipes::registerAll() {
    LevelStruct::registerRecipe(u"PrisonStart", &PrisonStart::create);
    Transition::registerAll();
}

}  // namespace level::struct_
