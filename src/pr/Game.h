#pragma once
// The game session. So far: the running session, its run state and the level being played.
#include "libs/Process.h"

namespace tool {
class GameData;
}

namespace pr {

class Level;

class Game : public libs::Process {
public:
    static Game* ME;

    tool::GameData* data = nullptr;
    Level* curLevel = nullptr;
};

}  // namespace pr
