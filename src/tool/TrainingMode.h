#pragma once
// Marks a training run (the run that starts in the training dojo): the game keeps one in its
// `training` field and the rules that differ in training ask whether it is set. Not saved.
#include "rt/Object.h"

namespace pr {
class Game;
}

namespace tool {

class TrainingMode : public rt::Object {
public:
    explicit TrainingMode(pr::Game* game) : game(game) {}

    pr::Game* game = nullptr;
};

}  // namespace tool
