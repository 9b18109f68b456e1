#pragma once
// How a run is started: from a save, as a new normal run, as the day's scoring run, as a
// training run, as a boss rush of a length and a difficulty, or from the debug settings.
#include "rt/Types.h"

class LaunchMode {
public:
    enum class Kind { LoadSave, NewGame, NewScoringGame, NewTrainingGame, NewBossRushGame, Debug };

    static LaunchMode of(Kind k) { return LaunchMode{k, 0, 0}; }
    static LaunchMode NewBossRushGame(rt::Int length, rt::Int difficulty) {
        return LaunchMode{Kind::NewBossRushGame, length, difficulty};
    }

    Kind kind = Kind::NewGame;
    rt::Int length = 0;      // NewBossRushGame: the run length
    rt::Int difficulty = 0;  // NewBossRushGame: the difficulty
};
