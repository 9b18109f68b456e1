#pragma once
// A running game for hero tests: the log and documents of SaveDir, a database given as JSON,
// the boot's input controller, the sample pack as resources, and a game with run data. The
// interface sheet of earlier suites is given back afterwards (the test databases have none).
#include <gtest/gtest.h>

#include "Boot.h"
#include "Data.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "pr/Game.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "src/DataFixture.h"
#include "src/SaveDirFixture.h"
#include "tool/GameData.h"

namespace fixture {

class HeroGame : public SaveDir {
protected:
    void startGame(const char* db) {
        SaveDir::SetUp();
        guiBefore = Data::gui;
        loadDatabase(db);
        makeController();
        usePack();
        pr::Game::ME = new pr::Game();
        data = pr::Game::ME->data = new tool::GameData();
    }
    void TearDown() override {
        // Keys held by a test and the driven clock end with it.
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        rt::Clock::setReal();
        pr::Game::ME = nullptr;
        Boot::ME = nullptr;
        Data::gui = guiBefore;
        SaveDir::TearDown();
    }

    // A key event as the window hands it to the key state.
    static void key(rt::Int code, bool down) {
        gcore::Event e(down ? gcore::EventKind::EKeyDown : gcore::EventKind::EKeyUp);
        e.keyCode = code;
        gcore::Key::onEvent(&e);
    }

    tool::GameData* data = nullptr;
    cdb::IndexId* guiBefore = nullptr;
};

}  // namespace fixture
