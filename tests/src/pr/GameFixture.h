#pragma once
// A running game session on the screen fixture (1200 x 600 stage, hand-driven clock, keys bound
// to control actions): the session is a child of the root process with its own controller
// access, and tests give it small levels built from text rows with the hero standing in them.
// Each level is a root process of its own, so its entities move during the frames.
#include <initializer_list>

#include "en/Hero.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"
#include "src/ui/ScreenFixture.h"
#include "ui/ModalPopUp.h"

namespace fixture {

// The session without a profile or run data: made the way the profile makes one.
struct TestGame : pr::Game {
    static TestGame* make() {
        auto* g = new TestGame();
        g->libs::Process::construct(Main::ME);
        return g;
    }
};

class GameSession : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui::ModalPopUp::ME = nullptr;
        game = TestGame::make();
    }
    void TearDown() override {
        for (pr::Level* l : *levels)
            if (!l->isDisposed()) l->disposeImmediately();
        ui::ModalPopUp::ME = nullptr;
        pr::Game::ME = nullptr;
        ScreenTest::TearDown();
    }
    // The game's current level over the rows (see stepMapOf), with the hero standing centred in
    // cell (cx, cy).
    en::Hero* heroOn(std::initializer_list<const char*> rows, rt::Int cx, rt::Int cy) {
        return heroOnMap(stepMapOf(rows), cx, cy);
    }
    en::Hero* heroOnMap(level::LevelMap* map, rt::Int cx, rt::Int cy) {
        game->curLevel = stepLevelOf(map);
        levels->push(game->curLevel);
        en::Hero* h = en::Hero::create(game->curLevel, cx, cy);
        h->setPosCase(cx, cy, 0.5, 1);
        h->runSpd = 0.2;
        game->hero = h;
        return h;
    }

    TestGame* game = nullptr;
    rt::Array<pr::Level*>* levels = new rt::Array<pr::Level*>();
};

}  // namespace fixture
