// The cinematic base: which scene is current, skipping by holding cancel or by the option,
// advancing only after the start-up block, the bars, and walks that run, walk, time out and pick
// the free side of a target.
#include "GameCinematic.h"

#include "ControlAction.h"
#include "Options.h"
#include "User.h"
#include "en/Hero.h"
#include "libs/misc/Cinematic.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "src/pr/GameFixture.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "ui/Text.h"
#include "ui/ModalPopUp.h"

namespace {

constexpr rt::Int KEY_OK = 65, KEY_BACK = 66;

class GameCinematicTest : public fixture::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        bindKey(ControlAction::VALIDATE, KEY_OK);
        bindKey(ControlAction::CANCEL, KEY_BACK);
    }
    // A step that waits for a signal and counts its runs.
    void countOn(GameCinematic* c, const rt::String& sig, int* n) {
        c->cm->__beginNewQueue();
        c->cm->__add([n] { (*n)++; }, 0, sig);
    }
    static void hold(rt::Int key) { keyEvent(gcore::EventKind::EKeyDown, key); }
    static void release(rt::Int key) { keyEvent(gcore::EventKind::EKeyUp, key); }
};

}  // namespace

TEST_F(GameCinematicTest, ANewSceneEndsOnlyACancellableCurrentOne) {
    GameCinematic* a = GameCinematic::create();
    EXPECT_EQ(game->curCine, a);
    EXPECT_TRUE(game->hasCinematic());
    GameCinematic* b = GameCinematic::create();
    EXPECT_TRUE(a->destroyed);
    EXPECT_EQ(game->curCine, b);

    b->cancellable = false;
    GameCinematic* c = GameCinematic::create();
    EXPECT_FALSE(b->destroyed);
    EXPECT_EQ(game->curCine, c);
    EXPECT_EQ(c->toString(), rt::String(u"GameCinematic(GameCinematic)"));

    // Disposal gives the place back only when the scene still holds it.
    frames(1);
    EXPECT_EQ(game->curCine, c);
    c->destroy();
    frames(1);
    EXPECT_EQ(game->curCine, nullptr);
    EXPECT_FALSE(game->hasCinematic());
}

TEST_F(GameCinematicTest, HoldingCancelFor48FramesSkipsAndReleasingStartsOver) {
    GameCinematic* c = GameCinematic::create();
    int skips = 0;
    c->onSkip = [&skips] { skips++; };
    frames(30);  // past the controller's start-up suspension
    ASSERT_NE(c->skipTip, nullptr) << "a skippable scene shows its hint";
    hold(KEY_BACK);
    frames(20);
    EXPECT_EQ(c->skipFrames, 20);
    release(KEY_BACK);
    frames(1);
    EXPECT_EQ(c->skipFrames, 0);
    hold(KEY_BACK);
    frames(47);
    EXPECT_FALSE(c->destroyed);
    frames(1);
    EXPECT_TRUE(c->destroyed);
    EXPECT_EQ(skips, 1);
    release(KEY_BACK);
}

TEST_F(GameCinematicTest, ASceneWithoutSkipHasNoHintAndCannotBeSkipped) {
    GameCinematic* c = GameCinematic::create();
    frames(10);
    hold(KEY_BACK);
    frames(60);
    release(KEY_BACK);
    EXPECT_EQ(c->skipTip, nullptr);
    EXPECT_FALSE(c->destroyed);
    EXPECT_FALSE(c->onExit()) << "nothing to skip: the exit waits";
}

TEST_F(GameCinematicTest, AutomaticSkipOptionSkipsOnlyScenesThatAllowIt) {
    Main::ME->options->skipCinematics = true;
    GameCinematic* kept = GameCinematic::create();
    kept->cancellable = false;
    kept->allowAutoSkipOption = false;
    kept->onSkip = [] {};
    GameCinematic* skipped = GameCinematic::create();
    int skips = 0;
    skipped->onSkip = [&skips] { skips++; };
    frames(1);
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(skipped->destroyed);
    EXPECT_FALSE(kept->destroyed);
}

TEST_F(GameCinematicTest, AdvancingWaitsForTheStartBlockThenSignalsNextAndLocksTheJump) {
    en::Hero* hero = heroOn({"......", "######"}, 2, 0);
    GameCinematic* c = GameCinematic::create();
    int nexts = 0;
    countOn(c, u"next", &nexts);
    frames(12);
    pressThenFrame({KEY_OK});  // 0.22 s in: blocked
    EXPECT_EQ(nexts, 0);
    frames(18);
    pressThenFrame({KEY_OK});
    EXPECT_EQ(nexts, 1);
    EXPECT_TRUE(hero->cd->has(tool::Cooldown::key(u"jumpLock")));
}

TEST_F(GameCinematicTest, BarsSlideInAndHidingClosedBarsEndsAtOnce) {
    GameCinematic* c = GameCinematic::create();
    int done = 0;
    c->bars = 0;
    c->hideBars([&done] { done++; });
    EXPECT_EQ(done, 1);
    frames(30);  // the 400 ms slide started by the constructor
    EXPECT_DOUBLE_EQ(c->bars, 1);
    c->postUpdate();
    EXPECT_DOUBLE_EQ(c->bottomBar->get_y(), 600 - 60) << "a tenth of the stage high";
}

TEST_F(GameCinematicTest, TheHeroWalksCloseByAndRunsFarther) {
    struct Case {
        rt::Float distance;
        bool walks;
    };
    for (Case k : {Case{35, true}, Case{36, false}}) {
        en::Hero* hero = heroOn({"..........", "##########"}, 2, 0);
        GameCinematic* c = GameCinematic::create();
        c->heroWalkUntil(hero, 60 + k.distance);
        frames(1);
        rt::Float top = k.walks ? 0.2 : 0.3;
        EXPECT_LE(hero->dx, top + 1e-9);
        EXPECT_GE(hero->dx, top * 0.7 - 1e-9);
        EXPECT_EQ(hero->cd->has(tool::Cooldown::key(u"walking")), k.walks) << k.distance;
        c->destroy();
        frames(1);
    }
}

TEST_F(GameCinematicTest, AWalkThatCannotArriveGivesUpAndIsPlacedOnItsGoal) {
    en::Hero* hero = heroOn({"....#.....", "##########"}, 2, 0);  // a wall in the way
    GameCinematic* c = GameCinematic::create();
    int walks = 0, ends = 0;
    countOn(c, u"walk", &walks);
    c->heroWalkUntil(hero, 200, -1, 1.0, [&ends] { ends++; });
    frames(59);
    EXPECT_EQ(ends, 0);
    EXPECT_LT(hero->cx, 4);
    frames(1);  // 1 s: the walk gives up and the hero is placed on 200
    EXPECT_EQ(hero->cx, 8);
    EXPECT_NEAR(hero->xr, 8.0 / 24, 1e-9);
    EXPECT_EQ(hero->dx, 0);
    EXPECT_EQ(ends, 0) << "the hero first turns to the asked side";
    frames(7);
    EXPECT_EQ(hero->dir, -1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(walks, 0) << "a walk with its own end does not signal";
}

TEST_F(GameCinematicTest, WalkingToAnEntityPicksTheFreeSideOrOnlySignals) {
    // A wall just left of the target: only the right-hand spot is free.
    en::Hero* hero = heroOn({"...#.......", "###########"}, 9, 0);
    Entity* target = Entity::create(game->curLevel, 5, 0);
    target->setPosCase(5, 0, 0.5, 1);
    GameCinematic* c = GameCinematic::create();
    c->heroWalkUntilEntity(hero, target, 30, 0.1);
    frames(10);
    EXPECT_EQ(hero->cx, 6);  // 132 + 30 = 162 px
    EXPECT_NEAR(hero->xr, 18.0 / 24, 1e-9);
    frames(7);
    EXPECT_EQ(hero->dir, -1) << "facing the target";

    // Nothing free anywhere near: only "walk".
    en::Hero* h2 = heroOn({"..#.#.#....", "###########"}, 9, 0);
    Entity* boxed = Entity::create(game->curLevel, 3, 0);
    boxed->setPosCase(3, 0, 0.5, 1);
    int walks = 0;
    countOn(c, u"walk", &walks);
    c->heroWalkUntilEntity(h2, boxed, 24);
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(h2->cx, 9);
}

TEST_F(GameCinematicTest, WalkingIsRefusedWhileTheHeroClimbs) {
    en::Hero* hero = heroOn({"..........", "##########"}, 2, 0);
    GameCinematic* c = GameCinematic::create();
    hero->collisionMode = CollisionMode::Ladder;
    EXPECT_THROW(c->heroWalkUntil(hero, 100), rt::Error);
    hero->collisionMode = CollisionMode::WallGrab;
    EXPECT_THROW(c->heroWalkUntilEntity(hero, hero), rt::Error);
}

TEST_F(GameCinematicTest, ExitSkipsASkippableScene) {
    GameCinematic* c = GameCinematic::create();
    int skips = 0;
    c->onSkip = [&skips] { skips++; };
    EXPECT_TRUE(c->onExit());
    EXPECT_TRUE(c->destroyed);
    EXPECT_TRUE(c->onExit()) << "already ended";
    EXPECT_EQ(skips, 1);
}

TEST_F(GameCinematicTest, RepeatCallsAtBothEndsAndAtMostOncePerInterval) {
    GameCinematic* c = GameCinematic::create();
    auto* seen = new rt::Array<rt::Float>();
    c->repeat([seen](rt::Float p) { seen->push(p); }, 1, 0.25);
    ASSERT_EQ(seen->length(), 1);
    EXPECT_EQ((*seen)[0], 0);
    frames(61);
    EXPECT_EQ(seen->last(), 1);
    // Between the ends: one call per quarter of a second of game time, 3 or 4 of them.
    EXPECT_GE(seen->length(), 5);
    EXPECT_LE(seen->length(), 6);
    for (rt::Int i = 1; i < seen->length(); i++) EXPECT_GT((*seen)[i], (*seen)[i - 1]);
}

TEST_F(GameCinematicTest, TheRunTimeShowsHalfASecondLaterAndGoesWithTheBars) {
    game->data = new tool::GameData();
    game->data->gameTimeS = 75;
    GameCinematic* c = GameCinematic::create();
    c->showGameTime();
    frames(29);
    EXPECT_EQ(c->timeText, nullptr);
    frames(13);
    ASSERT_NE(c->timeText, nullptr);
    EXPECT_NEAR(c->timeText->alpha, 1, 1e-9);
    c->disableBars();
    EXPECT_FALSE(c->topBar->visible);
    EXPECT_FALSE(c->bottomBar->visible);
    frames(13);
    EXPECT_NEAR(c->timeText->alpha, 0, 1e-9);
}

TEST_F(GameCinematicTest, QuittingDuringASceneSkipsItAndDefersTheExitOrWaits) {
    Main::ME->user = new User();
    GameCinematic* stuck = GameCinematic::create();
    EXPECT_FALSE(Main::ME->onExit()) << "a scene that cannot be skipped holds the exit";
    EXPECT_EQ(Main::ME->waitToExit, 0);
    EXPECT_FALSE(stuck->destroyed);

    GameCinematic* c = GameCinematic::create();
    int skips = 0;
    c->onSkip = [&skips] { skips++; };
    EXPECT_FALSE(Main::ME->onExit());
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(Main::ME->waitToExit, 2);
    Main::ME->waitToExit = 0;  // no real exit from the test
}
