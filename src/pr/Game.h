#pragma once
// The game session. So far: the running session and its run state.
#include "libs/Process.h"

namespace tool {
class GameData;
}

namespace pr {

class Game : public libs::Process {
public:
    static Game* ME;

    tool::GameData* data = nullptr;
};

}  // namespace pr
