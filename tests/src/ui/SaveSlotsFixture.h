#pragma once
// The save-slot screen and its cards over a real GL ES context: the interface fixture's pack,
// fonts and colours, a database with permanent items (upgrade series, key items, boss cells, each
// with its own icon square), the boss-cell icon and the two screen tunings; a documents folder of
// the test's own (removed afterwards) holding the slot files; the UTC zone; a root process with
// options under the test scene, on a stage of 1200 x 600; the screen's actions on keys.
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "Audio.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "UserStats.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Res.h"
#include "gcore/Timer.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "libs/Process.h"
#include "mobile/Cloud.h"
#include "platform/Device.h"
#include "mobile/FS.h"
#include "pl/CloudSave.h"
#include "rt/Clock.h"
#include "rt/Random.h"
#include "libs/data/GetText.h"
#include "src/LangFixture.h"
#include "src/SaveBlobFixture.h"
#include "src/ui/UiFixture.h"
#include "tool/File.h"
#include "tool/ItemMetaManager.h"
#include "tool/LogUtils.h"
#include "tool/Save.h"
#include "ui/Process.h"
#include "ui/SaveChoice.h"

namespace uitest {

// Every upgrade, key item and boss cell has an icon square of its own (row 1 and 2 of the card
// icons), so a test can tell which icon a card shows.
inline const char* SLOT_SHEETS = R"(
  {"name": "tier", "columns": "id:Id color:Color", "lines": [{"id": "Brutality", "color": 13631488}]},
  {"name": "affix", "columns": "id:Id", "lines": [{"id": "StartItem"}]},
  {"name": "itemTag", "columns": "id:Id", "lines": [{"id": "BossRune"}, {"id": "MetaKey"}]},
  {"name": "truelle", "columns": "id:Id tile:TilePos? value0:Dynamic?", "lines": [
    {"id": "BossCell", "tile": {"file": "cardIcons.png", "size": 24, "x": 6, "y": 0}},
    {"id": "ForgeCellCosts", "value0": [100, 200, 300]}]},
  {"name": "difficulty", "columns": "id:Id difficultyLevel:Int", "lines": [{"id": "D0", "difficultyLevel": 0}]},
  {"name": "level", "columns": "id:Id group:Int", "lines": [{"id": "PrisonStart", "group": 0}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? cellCost:Int tags:List icon:TilePos?", "lines": [
    {"id": "DiziroziDefault", "tags": [], "group": 13}, {"id": "DiziroziCloth", "tags": [], "group": 7},
    {"id": "StartSword", "tags": [], "group": 4, "tier1": "Brutality"},
    {"id": "Flask1", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 0, "y": 1}},
    {"id": "Flask2", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 1, "y": 1}},
    {"id": "Flask3", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 2, "y": 1}},
    {"id": "Flask4", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 3, "y": 1}},
    {"id": "Money1", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 4, "y": 1}},
    {"id": "Money2", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 5, "y": 1}},
    {"id": "Money3", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 6, "y": 1}},
    {"id": "Money4", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 7, "y": 1}},
    {"id": "Money5", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 0, "y": 2}},
    {"id": "Recycling1", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 1, "y": 2}},
    {"id": "Recycling2", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 2, "y": 2}},
    {"id": "RandomCC", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 3, "y": 2}},
    {"id": "RandomBow", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 4, "y": 2}},
    {"id": "RandomShield", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 5, "y": 2}},
    {"id": "ShopRerolls", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 6, "y": 2}},
    {"id": "ShopCategories", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 7, "y": 2}},
    {"id": "PokebombUnlock", "tags": [], "group": 9, "cellCost": 5, "icon": {"file": "cardIcons.png", "size": 24, "x": 0, "y": 4}},
    {"id": "HomKey", "group": 9, "tags": [{"tag": "MetaKey"}], "icon": {"file": "cardIcons.png", "size": 24, "x": 1, "y": 4}},
    {"id": "CustomKey", "group": 9, "tags": [{"tag": "MetaKey"}], "icon": {"file": "cardIcons.png", "size": 24, "x": 2, "y": 4}},
    {"id": "Rune1", "group": 9, "tags": [{"tag": "BossRune"}]}, {"id": "Rune2", "group": 9, "tags": [{"tag": "BossRune"}]}]},
  {"name": "skin", "columns": "id:Id group:Int item:String", "lines": [{"id": "s1", "group": 1, "item": "DiziroziDefault"}]}
])";

// The root process with a display root in the test scene.
struct SceneMain : Main {
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        m->secondDone = true;  // no start-up screens: the test's own screen is the current one
        return m;
    }
};

class SaveSlotsTest : public UiTest {
protected:
    static constexpr rt::Int KEY_LEFT = 37, KEY_RIGHT = 39, KEY_VALIDATE = 13, KEY_CANCEL = 27, KEY_COPY = 67,
                             KEY_DELETE = 68;

    void SetUp() override {
        UiTest::SetUp();
        const char* tz = getenv("TZ");
        hadTz = tz != nullptr;
        if (tz) savedTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        snprintf(dir, sizeof dir, "%s", "/tmp/vv-slots-XXXXXX");
        ASSERT_NE(mkdtemp(dir), nullptr);
        docs = rt::String::fromUtf8(dir);
        mobile::FS::setDocumentPath(docs);
        tool::File::PATH = docs + u"/save";
        tool::LogUtils::logDir = docs + u"/logs/";
        mobile::Cloud::_initialized = false;
        mobile::Cloud::_isCloudStorageAvailable = false;
        pl::CloudSave::syncOccured = false;
        tool::Save::HAS_SLOT_WITH_HOMUNCULUS = std::nullopt;
        // No notch: the strip takes 95 % of the stage.
        platform::Device::hasWindowScene = true;
        platform::Device::interfaceOrientation = 3;

        std::string sheets = GUI_SHEET;
        sheets.replace(sheets.find(R"({"id": "co_defaultOpacityBlack", "v0": 0.5})"),
                       std::string(R"({"id": "co_defaultOpacityBlack", "v0": 0.5})").size(),
                       R"({"id": "co_defaultOpacityBlack", "v0": 0.5}, {"id": "co_spacingButtons", "v0": 12},
                          {"id": "co_blinkCursorSpeed", "v0": 1}, {"id": "ts_speedCursor", "v0": 0.1})");
        sheets.erase(sheets.rfind(']'));
        sheets += std::string(",") + SLOT_SHEETS;
        fixture::loadDatabase(sheets.c_str());
        fixture::useGameClasses();
        rt::Random::seed(7);
        gcore::res::Image* icons = gcore::Res::load(u"cardIcons.png")->toImage();
        Assets::truelleIcons = icons->toTile();
        Assets::itemIcons = icons->toTile();

        Lang::t->readMo(fixture::catalogue({
            {u"02d415227eb10b2b77bf830255c0b38718f35bd3", u"Current ::index::"},
            {u"d697f1209c87871d1f518797f9994267ff23220d", u"Slot ::index::"},
            {u"10784acc3a10be462a30754e13dacc5e36bbad2e", u"Empty"},
            {u"7ae2f82cd38e9d347397ab0fdcda188e670656fb", u"Broken"},
            {u"0de48ea83c67ce5de7f7cb71cd328a05a6717603", u"Too new"},
            {u"21ef19f246c851ca5e2c0c58aa402b8b7702b4a4", u"::d::/::m::/::y:: ::hour::"},
            {u"8b399336ba71b0a638d7ccb00c1115266aa89b29", u"Saved"},
            {u"6dc1fa1290cacbf07a25446c4b6e19f79049a874", u"Runs"},
            {u"9a9034e18981cc10e0f572bbd24a6c7d3a99f0a9", u"Choose"},
            {u"d443f8f311a392deb900f09bd6e0aa3370b727e2", u"Copy ::numslot:: to"},
            {u"1acfc1c7d761310db2e5e876c0cade4d522cfed2", u"Delete"},
            {u"cdd28e1a695416add31ace55ce12c776c54e1414", u"Copy"},
            {u"be4220f72059bf85bcfc9e3a0ecc3aa6d45776b4", u"Select"},
            {u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91", u"Back"},
            {u"57eedd55f0e7bfde21ecd3c9014018db31cfae06", u"From ::from:: to ::to::?"},
            {u"e05b353098213d27e46f1728d4ca57ffdd224229", u"::to:: is lost"},
            {u"8eeecde51d1e3ce8893cc4dac0fee6d8acfd88ab", u"Delete it?"},
            {u"eaa02f3f3362312d6dbb10211af6bc4ead72b2e6", u"Yes"},
            {u"a7219939014149708b957f943d0493603bb64bad", u"No"},
        }));
        rt::Clock::setManual(100);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        stage(1200, 600);
        Main::ME = SceneMain::make(scene);
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        ctrl()->mode |= tool::Controller::ENABLE_KEY;
        for (auto [action, key] : {std::pair{ui::SaveChoice::ACTION_LEFT, KEY_LEFT},
                                   {ui::SaveChoice::ACTION_RIGHT, KEY_RIGHT},
                                   {ui::SaveChoice::ACTION_VALIDATE, KEY_VALIDATE},
                                   {ui::SaveChoice::ACTION_CANCEL, KEY_CANCEL},
                                   {ui::SaveChoice::ACTION_UI_SWAP, KEY_COPY},
                                   {ui::SaveChoice::ACTION_UI_SWAP_ALT, KEY_DELETE}})
            ctrl()->bind(action, std::nullopt, std::nullopt, std::nullopt, key);
    }
    void TearDown() override {
        if (Main::ME && !Main::ME->isDisposed()) Main::ME->disposeImmediately();
        Audio::ME = nullptr;
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        stage(-1, -1);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        rt::Clock::setReal();
        pl::CloudSave::syncOccured = false;
        platform::Device::hasWindowScene = false;
        platform::Device::interfaceOrientation = 0;
        tool::File::PATH = rt::String();
        tool::LogUtils::logDir = rt::String();
        mobile::FS::setDocumentPath(rt::String());
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        nftw(dir, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        UiTest::TearDown();
    }
    static int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }
    static void stage(rt::Int w, rt::Int h) {
        libs::Process::CUSTOM_STAGE_WIDTH = w;
        libs::Process::CUSTOM_STAGE_HEIGHT = h;
    }

    // -- slot files --
    // A fresh profile with the given permanent items unlocked and runs played.
    static User* profile(std::initializer_list<const char16_t*> items = {}, rt::Int runs = 0) {
        User* u = User::create();
        for (const char16_t* id : items) {
            rt::String s = rt::String::fromUnits(id);
            u->itemMeta->addPermanentItem(s);
            u->itemMeta->unlockItem(s);
        }
        u->userStats->runs = runs;
        return u;
    }
    // The profile's save file in the slot.
    static rt::Bytes* writeSlot(rt::Int slot, User* u) {
        rt::Bytes* bytes = tool::Save::genSave(u, true);
        tool::File::saveBytes(tool::Save::fileName(slot), bytes, true);
        return bytes;
    }
    static bool slotExists(rt::Int slot) { return tool::File::exists(tool::Save::fileName(slot)); }

    // -- frames and keys --
    // Frames of the game (1/60 s each): the clock, then the process tree.
    static void frames(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) {
            rt::Clock::advance(1 / 60.0);
            gcore::Timer::frameCount++;
            libs::Process::updateAll(1);
        }
    }
    static void keyEvent(rt::Int key, bool down) {
        gcore::Event e(down ? gcore::EventKind::EKeyDown : gcore::EventKind::EKeyUp);
        e.keyCode = key;
        gcore::Key::onEvent(&e);
    }
    // A key goes down in the event pump of the next frame, which then runs; then it goes up.
    static void tap(rt::Int key) {
        keyEvent(key, true);
        frames(1);
        keyEvent(key, false);
    }

    // -- the screen --
    ui::SaveChoice* open() {
        auto* ts = new ui::SaveChoice::Opener();
        ts->saveMenu = [this] { calls += "saveMenu "; };
        ts->playMenu = [this] { calls += "playMenu "; };
        ts->onLeavingSubMenu = [this](rt::Fn<void()> next) {
            calls += "leaving ";
            next();
        };
        ui::SaveChoice* sc = ui::SaveChoice::create(ts);
        frames(20);  // past the slide in and the silence of a new access
        return sc;
    }

    std::string calls;
    rt::String docs;

private:
    char dir[64] = {};
    std::string savedTz;
    bool hadTz = false;
};

}  // namespace uitest
