#pragma once
// The custom game screen over the root process on a 1200 x 600 stage: a profile that owns
// everything, an opener that records the hand-overs, the settings in a save directory of the
// test's own, and the menu actions on keys.
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

#include "Boot.h"
#include "CustomGameData.h"
#include "g2d/Flow.h"
#include "gcore/Event.h"
#include "gcore/Timer.h"
#include "mobile/FS.h"
#include "rt/File.h"
#include "src/ui/ScreenFixture.h"
#include "tool/Controller.h"
#include "tool/File.h"
#include "ui/CGWidget.h"
#include "ui/CustomGame.h"

namespace cgtest {


using ui::CGPage;
using ui::CGWidget;
using ui::CustomGame;

constexpr rt::Int KEY_UP = 38, KEY_DOWN = 40, KEY_LEFT = 37, KEY_RIGHT = 39, KEY_VALIDATE = 13, KEY_CANCEL = 27,
                  KEY_SWAP = 83, KEY_PREV = 81, KEY_NEXT = 69;

// The screen's sheet with the menu paddings and an item sheet for the settings' checks.
inline std::string customGameSheet() {
    std::string s = uitest::screenSheet();
    const std::string last = R"({"id": "op_paddingBot", "v0": 12})";
    s.replace(s.find(last), last.size(),
              last + R"(, {"id": "op_paddingLeftMain", "v0": 10}, {"id": "op_paddingLeftSub", "v0": 12},)"
                     R"( {"id": "co_blinkCursorSpeed", "v0": 2})");
    s.replace(s.rfind(']'), 1, R"(, {"name": "item", "columns": "id:Id group:Int droppable:Bool tier1:String tier2:String tags:List",
      "lines": [{"id": "Sword", "group": 4, "droppable": true, "tier1": "Brutality", "tags": []},
                {"id": "Bow", "group": 5, "droppable": true, "tier1": "Tactic", "tier2": "Survival", "tags": []},
                {"id": "Fireball", "group": 6, "droppable": true, "tier1": "Tactic", "tags": []},
                {"id": "Relic", "group": 4, "droppable": false, "tier1": "Survival", "tags": []},
                {"id": "Shield", "group": 5, "droppable": true, "tier1": "Survival", "tags": []},
                {"id": "Hook", "group": 6, "droppable": true, "tier1": "Survival", "tags": []},
                {"id": "Potion", "group": 0, "droppable": true, "tags": []},
                {"id": "PokebombUnlock", "group": 9, "droppable": true, "tags": []},
                {"id": "ShopCategories", "group": 9, "droppable": false, "tags": []}]},
      {"name": "difficulty", "columns": "id:Id name:String",
       "lines": [{"id": "Easy", "name": "Easy"}, {"id": "Normal", "name": "Normal"}, {"id": "Hard", "name": "Hard"}]}])");
    return s;
}

class Profile : public rt::Object, public CustomGameData::Profile {
public:
    rt::Int br_numGot() override { return bossCells; }
    rt::Float br_getForgeCappedRatio(rt::Int) override { return 1; }
    rt::Int getHealingsCount() override { return 4; }
    rt::Int getMetaMoneyCount() override { return 5; }
    rt::Int getRecycleCount() override { return 2; }
    bool hasUnlockedItem(const rt::String& id) override { return !owned || owned->contains(id); }
    rt::Float f_getIngameLootRatio(rt::Int) override { return 1; }
    rt::Array<rt::String>* getAllUnlockedWeapons() override { return new rt::Array<rt::String>(); }
    rt::Array<rt::String>* getAllUnlockedSkills() override { return new rt::Array<rt::String>(); }
    rt::Array<rt::String>* listSkinAvailable() override { return new rt::Array<rt::String>(); }
    rt::Array<rt::String>* owned = nullptr;  // the items unlocked; none: every item
    rt::Int bossCells = 5;
};

// The screen below: records each hand-over.
class Opener : public rt::Object, public CustomGame::Opener {
public:
    CustomGameData::Profile* user() override { return profile; }
    void onLeavingCustomGameMenu(bool startRun) override { leaves += startRun ? 'R' : 'M'; }
    CustomGameData::Profile* profile = new Profile();
    std::string leaves;
};

// The custom game screen over the root process on a 1200 x 600 stage, its settings in a save
// directory of the test's own, the menu actions on keys.
class ui_CustomGame : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fixture::loadDatabase(customGameSheet().c_str());
        snprintf(dir, sizeof dir, "%s", "/tmp/vv-cg-XXXXXX");
        ASSERT_NE(mkdtemp(dir), nullptr);
        savedPath = tool::File::PATH;
        tool::File::PATH = rt::String::fromUtf8(dir) + u"/save";
        mobile::FS::setDocumentPath(rt::String::fromUtf8(dir));
        for (auto [act, key] : {std::pair{CustomGame::ACTION_UP, KEY_UP}, std::pair{CustomGame::ACTION_DOWN, KEY_DOWN},
                                std::pair{CustomGame::ACTION_LEFT, KEY_LEFT},
                                std::pair{CustomGame::ACTION_RIGHT, KEY_RIGHT},
                                std::pair{CustomGame::ACTION_VALIDATE, KEY_VALIDATE},
                                std::pair{CustomGame::ACTION_CANCEL, KEY_CANCEL},
                                std::pair{CustomGame::ACTION_UI_SWAP, KEY_SWAP},
                                std::pair{CustomGame::ACTION_UI_PREV, KEY_PREV},
                                std::pair{CustomGame::ACTION_UI_NEXT, KEY_NEXT}})
            bindKey(act, key);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        tool::File::PATH = savedPath;
        std::string cmd = std::string("rm -rf ") + dir;
        (void)system(cmd.c_str());
    }
    // Opens the screen and lets the input settle (a new access is silent for 0.1 s).
    CustomGame* open(bool editor = false) {
        cg = CustomGame::create(opener, editor);
        frames(8);
        return cg;
    }
    bool saved(const std::string& name) { return rt::File::exists(tool::File::PATH + u"/" + rt::String::fromUtf8(name)); }
    static void hold(rt::Int key) { keyEvent(gcore::EventKind::EKeyDown, key); }
    // Frames as the game counts them: a key that went down before the first counts as pressed
    // in that frame only.
    static void ticks(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) {
            gcore::Timer::frameCount++;
            frames(1);
        }
    }
    static void lift(rt::Int key) { keyEvent(gcore::EventKind::EKeyUp, key); }
    static gcore::Event* touch(gcore::EventKind kind, rt::Float x, rt::Float y) {
        auto* e = new gcore::Event(kind, x, y, 1);
        e->relX = x;
        e->relY = y;
        return e;
    }
    // A tall page of rows whose list does not fit the mask.
    void fillWithButtons(rt::Int n) {
        cg->curPage = CGPage::CGItems;
        cg->redraw();  // a page without rows of its own yet
        for (rt::Int i = 0; i < n; i++) cg->createButtonWidget(u"Row " + rt::String::ofInt(i), u"", [] {});
        cg->mainFlow->set_needReflow(true);
        cg->mainFlow->reflow();
        cg->curWidgetId = 0;
        cg->select(0);
    }

    char dir[64] = {};
    rt::String savedPath;
    Opener* opener = new Opener();
    CustomGame* cg = nullptr;
};

}  // namespace cgtest
