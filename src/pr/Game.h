#pragma once
// The game session. So far: the running session, its run state, the level being played, and its
// pause for modal pop-ups.
#include "libs/Process.h"

namespace tool {
class GameData;
}

namespace pr {

class Level;

class Game : public libs::Process {
public:
    static Game* ME;

    // -- pause --
    // Stops the session for a modal pop-up or the full-screen map: the session and every
    // process under it (the level, its entities) skip their updates until `resume`.
    void modalPause() { pause(); }

    tool::GameData* data = nullptr;
    Level* curLevel = nullptr;
};

}  // namespace pr
