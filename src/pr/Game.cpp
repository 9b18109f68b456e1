#include "pr/Game.h"

namespace pr {

Game* Game::ME = nullptr;

}  // namespace pr
