#pragma once
// One level of the run, a process under the game. So far: its registered entities and the
// background darkener (an optional veil between the back walls and the play area), and how the
// player's options reach them while the level runs.
#include "libs/Process.h"
#include "rt/Array.h"

class Entity;
namespace g2d {
class Bitmap;
}

namespace pr {

class Level : public libs::Process {
public:
    // -- options --
    // Re-applies the player's options: the background darkener, then every entity that is set
    // up and not destroyed.
    void onApplyOptions();
    // Shows the darkener exactly when the options ask for it with an alpha above 0, in the
    // options' colour and alpha.
    void updateBgDarkenerVisibility();

    rt::Array<Entity*>* entities = new rt::Array<Entity*>();  // registered, not in the quad tree
    g2d::Bitmap* bgDarkener = nullptr;
};

}  // namespace pr
