#pragma once
// What the hero eats: the food the healing pick-ups show. The options keep the choice as the
// kind's four-letter code.
#include <optional>

#include "rt/String.h"

enum class FoodKind { Random, Carnivorous, Vegetarian, Monstrous, Frugivore, Morrowkeepious, Baguette, HalfLife, Cheese };

// The code under which the options store the kind ("carn" for Carnivorous).
rt::String foodKindOpt(FoodKind kind);
// The kind of a code; none for a code no kind has.
std::optional<FoodKind> foodKindOfOpt(const rt::String& code);
