#pragma once
// The rules of a scoring run: the day's timed run on one of eight fixed scoring levels, where
// the player earns points against a limit of 270 seconds of game time and ends the run by
// beating the level's boss or by running out of time. The game keeps one in its `scoring` field
// while such a run lasts; it is not saved.
//
// What the mode needs of the hero, the level's blueprint drops and the end screen it takes
// through the hooks below, which their owners fill; with a hook left empty the mode answers as
// if there were nothing there (no bonus stacks, no blueprint left, no screen to open).
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace pr {
class Game;
}

namespace tool {

class ScoringMode : public rt::Object {
public:
    static constexpr rt::Float TIME_LIMIT_S = 270;
    // Points each `ScoreBonus` stack on the hero adds to every gain.
    static constexpr rt::Int BONUS_PER_STACK = 5;
    // The run ends once less than this is left.
    static constexpr rt::Float MIN_TIME_LEFT_S = 1;
    // Wait between the boss's death and the checks for blueprints left on the ground.
    static constexpr rt::Float END_DELAY_S = 3;
    // The game's cooldown key of that wait.
    static const rt::Int END_KEY;
    // Message ids of the notice shown when a scoring run starts with the assisted mode on.
    static constexpr const char16_t* ASSIST_NOTICE_TITLE = u"1b3e2777ad3eae8a5fbf35828be34549ad5ef7d9";
    static constexpr const char16_t* ASSIST_NOTICE_BODY = u"a3e46bd6a7db98ef9cf37c02ff9acde4eeed5d61";
    static constexpr rt::Int ASSIST_NOTICE_TITLE_COLOR = 0xF1C232;

    explicit ScoringMode(pr::Game* game);

    // At each main-level load: clears the failure, sets the time limit and notes (and, 0.1 s
    // later, tells the player) whether the assisted mode is on.
    void initScore();
    // Adds the points and the bonus of the hero's score-bonus stacks; answers what was added.
    rt::Int addScore(rt::Int points);
    rt::Int getBonusPoints();
    bool hasBonusPoints() { return getBonusPoints() > 0; }
    // The limit minus the run's game time; 0 without a game.
    rt::Float getTimeLeftS();
    void startBossBattle();
    // The boss is beaten: the victory jingle, a slow motion, success, then the end wait.
    void endScoring();
    // Every frame of the game: fails the run when the time is up; after success, opens the end
    // screen once no blueprint is left on the ground, checking every END_DELAY_S.
    void update();
    // The scoring level of a day index (cycling through the eight); null for a negative index.
    static rt::String getLevel(rt::Int dayIndex);

    pr::Game* game = nullptr;
    rt::Int exploScore = 0;
    rt::Float initialTimeS = 0;
    bool started = false;  // the hero has left its first room
    bool endOpened = false;
    bool isSuccess = false;
    rt::Int curseMult = 0;  // curses taken in this run
    bool isBossBattle = false;
    bool isFail = false;
    bool startedWithAssistMode = false;

    // -- hooks --
    rt::Fn<rt::Int()> scoreBonusStacks;  // stacks of the `ScoreBonus` affect on the hero
    rt::Fn<bool()> hasBlueprintDrops;    // whether the current level still holds a dropped blueprint
    rt::Fn<void()> openEndScreen;        // opens the end screen, which pauses the game
    rt::Fn<void()> onBossBattle;         // sends away every mob that is not a boss of the fight

private:
    void showAssistNotice();
};

}  // namespace tool
