#pragma once
// How a run is started: from a save, as a new normal run, as the day's scoring run, as a
// training run, as a boss rush of a length and a difficulty, or from the debug settings.
#include "rt/Types.h"

class LaunchMode {
public:
    enum class Kind { LoadSave, NewGame, NewScoringGame, NewTrainingGame, NewBossRushGame, Debug };

    static LaunchMode of(Kind k) { return LaunchMode{k, 0, 0}; }
    // A new normal run: custom marks a custom game; extra is handed on to the new run.
    static LaunchMode NewGame(bool custom, bool extra) {
        LaunchMode m{Kind::NewGame, 0, 0};
        m.custom = custom;
        m.extra = extra;
        return m;
    }
    static LaunchMode NewBossRushGame(rt::Int length, rt::Int difficulty) {
        return LaunchMode{Kind::NewBossRushGame, length, difficulty};
    }

    Kind kind = Kind::NewGame;
    rt::Int length = 0;      // NewBossRushGame: the run length
    rt::Int difficulty = 0;  // NewBossRushGame: the difficulty
    bool custom = false;     // NewGame, NewTrainingGame, NewBossRushGame, Debug: a custom game
    bool extra = false;      // NewGame, Debug: the extra flag handed on to the new run
    bool fresh = false;      // Debug: start from a new profile instead of the saved one
};
