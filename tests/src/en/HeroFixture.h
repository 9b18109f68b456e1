#pragma once
// A running game for hero tests: the log and documents of SaveDir, a database given as JSON,
// the boot's input controller, the sample pack as resources, and a game with run data. The
// interface sheet of earlier suites is given back afterwards (the test databases have none).
#include <gtest/gtest.h>

#include "Boot.h"
#include "Data.h"
#include "pr/Game.h"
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
        pr::Game::ME = nullptr;
        Boot::ME = nullptr;
        Data::gui = guiBefore;
        SaveDir::TearDown();
    }

    tool::GameData* data = nullptr;
    cdb::IndexId* guiBefore = nullptr;
};

}  // namespace fixture
