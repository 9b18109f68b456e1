#pragma once
// The screen that closes a run of the scoring mode (the daily scored run): over the paused game
// a framed box slides in from above and reveals, step by step, the run's outcome, the success
// bonus, the remaining time and the total score counting up; meanwhile the score goes to the
// platform's daily-challenge leaderboard and the answer shows whether it was saved and the
// player's rank. The hints offer the platform's leaderboards, a new scoring run (or a retry of a
// failed submission) and the way back to the title screen.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "tool/ServerApi.h"
#include "ui/Process.h"

class UserStats;
namespace g2d {
class Flow;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace libs::misc {
class Cinematic;
}
namespace tool {
class ControllerAccess;
}

namespace ui {

class FlowBox;
class Text;

class EndScoreMode : public Process {
public:
    // What the screen reads of the run, the hero and the profile, and the ways out it takes.
    class Run : public rt::Object {
    public:
        // -- the scoring run --
        virtual rt::Int score() = 0;
        virtual void addScore(rt::Int points) = 0;
        virtual bool isFail() = 0;
        virtual bool isBossBattle() = 0;
        virtual bool startedWithAssistMode() = 0;
        virtual rt::Float initialTimeS() = 0;
        // The run's game time; none when the scoring mode has no game.
        virtual std::optional<rt::Float> gameTimeS() = 0;
        virtual rt::Float heroLife() = 0;
        // -- the profile --
        virtual UserStats* userStats() = 0;
        // Days left before the next daily reward; none when no reward step remains.
        virtual std::optional<rt::Int> howManyDaysBeforeDailyRun() = 0;
        // The daily run's date ("D" + the day index), or null.
        virtual rt::String dailyDate() = 0;
        virtual void saveProfile() = 0;
        // -- the platform --
        virtual rt::Int osMajorVersion() = 0;
        virtual bool isNetworkAvailable() = 0;
        virtual bool isSignedIn() = 0;
        virtual void showLeaderBoards() = 0;
        // -- leaving --
        virtual void toTitleScreen() = 0;
        virtual void newScoringRun() = 0;
    };

    // A line of the reveal: its flow and its value text.
    struct Step : rt::Object {
        g2d::Flow* flow = nullptr;
        Text* v = nullptr;
    };

    static constexpr rt::Int BONUS = 250;
    static constexpr rt::Int STATE_WON = 1;
    static constexpr rt::Int STATE_TIME_OUT = 4;
    static constexpr rt::Int STATE_DIED = 8;
    static constexpr rt::Int STATE_DIED_IN_BOSS_BATTLE = 72;
    static constexpr rt::Int ACT_LEADERBOARDS = 20;
    static constexpr rt::Int ACT_VALIDATE = 14;
    static constexpr rt::Int ACT_CANCEL = 16;
    // A submission the score service drops without an answer counts as failed after this long.
    static constexpr rt::Float ANSWER_TIMEOUT_S = 25;

    // -- life cycle --
    static EndScoreMode* create(Run* run) { return (new EndScoreMode())->construct(run); }

    void setControlLabel(bool value);
    void saveScore();
    void growTotalScore(rt::Int delta);
    Step* addStep(const rt::String& label, const rt::String& value, std::optional<bool> white = std::nullopt);
    void addSpacerLine();
    void showRank(const rt::Dyn& result);
    // The submission's answer.
    void onScoreResult(tool::Result r);

    // -- overridden --
    void update() override;
    void onResize() override;
    void onDispose() override;

    FlowBox* fb = nullptr;
    Text* titleText = nullptr;
    Text* subTitleText = nullptr;
    Text* subTitleText2 = nullptr;
    rt::Array<Step*>* steps = new rt::Array<Step*>();
    Step* stepBonus = nullptr;
    Step* stepChrono = nullptr;
    Step* stepTotal = nullptr;
    rt::Array<libs::gfx::slib::HSprite*>* spaceLine = new rt::Array<libs::gfx::slib::HSprite*>();
    Text* sendText = nullptr;
    rt::Int wid = 0;
    libs::misc::Cinematic* cm = nullptr;
    rt::Int totalScore = 0;
    rt::Int scoreState = 0;
    tool::ControllerAccess* controller = nullptr;
    std::optional<bool> saveScoreSuccess;
    Run* run = nullptr;

protected:
    EndScoreMode* construct(Run* run);

private:
    void fadeIn(g2d::Object* o, rt::Float ms, bool signalAtEnd);
    void cancel();
    void validate();
    void leaderboards();
    // True when the reveal was still running: it is then played to its end at once.
    bool skipReveal();
    rt::Int submissions = 0;
};

}  // namespace ui
