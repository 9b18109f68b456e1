#pragma once
// The level recipes of the game, registered by class name with LevelStruct.
namespace level::struct_ {

class Recipes {
public:
    // Registers every recipe class; calling it again changes nothing.
    static void registerAll();
};

}  // namespace level::struct_
