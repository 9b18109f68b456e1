#pragma once
// The saved classes of the game in their fixed registration order: a class's position in the
// table is its class index (its __clid), and the table says which 48 classes are final (have no
// saved relative, so references to them carry no class id). Program initialisation registers
// them all before the first serialiser is made.
#include "rt/Types.h"

namespace binser {

class SavedClasses {
public:
    struct Entry {
        const char16_t* name;  // dotted class name
        bool isFinal;
    };
    static const Entry ENTRIES[];
    static const rt::Int COUNT;

    // Registers every class of the table in order. A class this build implements (declared with
    // VV_CLASS under the same dotted name) is registered with its descriptor, any other by name
    // only, so that indices and class ids stay those of the table.
    static void registerAll();
};

}  // namespace binser
