#include "tool/ErrorHandler.h"

#include <gtest/gtest.h>
#include "src/tool/ItemsFixture.h"
#include "tool/InventItemKind.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "en/Hero.h"

#include <string>
#include <vector>

#include "LangServices.h"
#include "CustomGameData.h"
#include "Main.h"
#include "User.h"
#include "level/LevelMap.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/GameData.h"
#include "NpcId.h"
#include "Options.h"
#include "gcore/System.h"
#include "nativeui/UI.h"
#include "nativeui/WindowRecord.h"
#include "rt/Array.h"
#include "rt/Base64.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Trace.h"
#include "sdl/Window.h"
#include "src/SaveDirFixture.h"
#include "support/Headless.h"
#include "tool/LogUtils.h"
#include "tool/StoryManager.h"

// Outside an anonymous namespace so that the stack names them.
namespace errtest {

[[gnu::noinline]] void failInside() { throw rt::Error(u"broken wheel"); }

[[gnu::noinline]] rt::DynRecord* reportFromHere(const rt::Error& e) {
    rt::DynRecord* r = tool::ErrorHandler::prepareErrorReportObj(e, false, false);
    asm volatile("" ::: "memory");  // keeps this frame on the stack: no tail call
    return r;
}

}  // namespace errtest

namespace {

using EH = tool::ErrorHandler;

rt::Error caught(rt::Fn<void()> f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e;
    }
    return rt::Error(u"(nothing thrown)");
}

std::vector<std::string> keysOf(const rt::DynRecord* r) {
    std::vector<std::string> out;
    for (const auto& e : *r) out.push_back(e.key.toStdString());
    return out;
}

// Whether some entry of the report's stack is the record {cname, method}.
bool stackHas(const rt::DynRecord* report, const rt::String& cname, const rt::String& method) {
    rt::Dyn stack = report->get(u"stack");
    if (stack.kind() != rt::Dyn::Kind::Array) return false;
    for (const rt::Dyn& e : *stack.asArray())
        if (e.kind() == rt::Dyn::Kind::Record && e.field(u"cname") == rt::Dyn(cname) &&
            e.field(u"method") == rt::Dyn(method))
            return true;
    return false;
}

// Everything the fatal-error handler shows the world, in order: console lines, boxes, exits.
struct Journal : rt::Object {
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
    std::vector<std::string> text() const {
        std::vector<std::string> out;
        for (const rt::String& s : *lines) out.push_back(s.toStdString());
        return out;
    }
};

class tool_ErrorHandler : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        EH::lastReport = nullptr;
        EH::exitProgram = nullptr;
    }
    void TearDown() override {
        rt::Trace::output = nullptr;
        nativeui::UI::showBox = nullptr;
        nativeui::UI::headless = false;
        gcore::System::reportError = nullptr;
        EH::exitProgram = nullptr;
        EH::lastReport = nullptr;
        Main::ME = nullptr;
        fixture::SaveDir::TearDown();
    }

    void makeSaveDir() const { rt::File::createDirectory(docs + u"/save"); }

    static Options* loadOptions(const rt::String& uniqId) {
        Main::ME = new Main();
        Main::ME->options = new Options();
        Main::ME->options->uniqId = uniqId;
        return Main::ME->options;
    }

    // Routes the console, the box and the exit into a journal; the box presses `press` (the
    // "Exit" button is 0).
    Journal* watchFatal(rt::Array<rt::Int>* presses = nullptr) {
        auto* j = new Journal();
        rt::Trace::output = [j](const rt::String& line) { j->lines->push(u"console " + line); };
        nativeui::UI::showBox = [j, presses](nativeui::WindowRecord* r) -> rt::Int {
            rt::String labels = rt::String::empty();
            for (const rt::String& l : *r->buttonLabels) labels = labels + u"[" + l + u"]";
            j->lines->push(u"box " + r->title + u" " + labels);
            if (presses && presses->length() > 0) return presses->shift();
            return 0;
        };
        EH::exitProgram = [j] { j->lines->push(u"exit"); };
        return j;
    }
};

}  // namespace

TEST_F(tool_ErrorHandler, CaughtErrorReportBeforeTheApplicationExists) {
    rt::Error e = caught([] { errtest::failInside(); });
    EH::reportError(e);
    ASSERT_NE(EH::lastReport, nullptr);
    EXPECT_EQ(keysOf(EH::lastReport), (std::vector<std::string>{"stack", "error", "log", "build", "system", "catched"}));
    EXPECT_EQ(EH::lastReport->get(u"error"), rt::Dyn(rt::String(u"broken wheel")));
    EXPECT_EQ(EH::lastReport->get(u"catched"), rt::Dyn(true));
    EXPECT_TRUE(stackHas(EH::lastReport, u"errtest", u"failInside")) << "the stack is where the error was made";

    rt::Dyn build = EH::lastReport->get(u"build");
    EXPECT_EQ(build.field(u"git").asString().length(), 40);
    EXPECT_EQ(build.field(u"date"), rt::Dyn(rt::String(u"2023-12-13")));
    EXPECT_EQ(build.field(u"dt"), rt::Dyn(rt::String(u"2023-12-13 16:19:24")));
    EXPECT_EQ(build.field(u"hasFullPackMod"), rt::Dyn(rt::String(u"unkown")));
    rt::Dyn system = EH::lastReport->get(u"system");
    EXPECT_EQ(system.field(u"date").field(u"timestamp"), rt::Dyn(SaveDir::NOW_MS));
    EXPECT_EQ(system.field(u"date").field(u"locale"), rt::Dyn(rt::String(u"2024-05-17T14:03:27")));
    EXPECT_EQ(system.field(u"gl").asRecord()->size(), 0);
    EXPECT_FALSE(system.hasField(u"gameController")) << "no input controller, no pad";
    EXPECT_FALSE(system.field(u"name").asString().length() == 0);
}

TEST_F(tool_ErrorHandler, OptionsJoinTheReportOnceLoaded) {
    Options* o = loadOptions(u"install-42");
    o->curSlot = 2;
    rt::DynRecord* r = EH::prepareErrorReportObj(rt::Error(u"x"));
    EXPECT_EQ(keysOf(r), (std::vector<std::string>{"stack", "error", "log", "build", "system", "options", "uniqId"}));
    EXPECT_EQ(r->get(u"uniqId"), rt::Dyn(rt::String(u"install-42")));
    rt::Dyn options = r->get(u"options");
    EXPECT_EQ(options.field(u"uniqId"), rt::Dyn(rt::String(u"install-42")));
    EXPECT_EQ(options.field(u"curSlot"), rt::Dyn(rt::Int(2)));
    EXPECT_TRUE(options.hasField(u"leftStickDeadzone")) << "one key per field of the options";
}

// With a profile whose game runs, the report carries the game: the run's seed, time, money,
// streaming flag and custom settings, and the level being played.
TEST_F(tool_ErrorHandler, RunningGameJoinsTheReport) {
    loadOptions(u"install-7");
    auto* user = new User();
    Main::ME->user = user;
    rt::DynRecord* r = EH::prepareErrorReportObj(rt::Error(u"x"));
    EXPECT_EQ(keysOf(r), (std::vector<std::string>{"stack", "error", "log", "build", "system", "user", "options", "uniqId"}))
        << "a profile without a running game";

    auto* game = new pr::Game();
    user->game = game;
    game->data = new tool::GameData();
    game->data->gameSeed = 4242;
    game->data->gameTimeS = 93.5;
    game->data->money = 310;
    game->data->_twitchMode = true;
    game->curLevel = new pr::Level();
    game->curLevel->isSecret = true;
    game->curLevel->map = new level::LevelMap();
    game->curLevel->map->id = u"PrisonDepths";
    game->curLevel->map->seed = 77;
    r = EH::prepareErrorReportObj(rt::Error(u"x"));
    EXPECT_EQ(keysOf(r), (std::vector<std::string>{"stack", "error", "log", "build", "system", "user", "options", "uniqId",
                                                   "game"}));
    rt::Dyn g = r->get(u"game");
    EXPECT_EQ(rt::Json::stringify(g),
              u"{\"seed\":4242,\"gameTimeS\":93.5,\"money\":310,\"curLevel\":[{\"current\":true,\"seed\":77,"
              u"\"kind\":\"PrisonDepths\",\"isSecret\":true,\"lastHeroCX\":0,\"lastHeroCY\":0}],\"isTwitch\":true,"
              u"\"custom\":null}");

    game->data->cgData = new CustomGameData();
    game->curLevel->map = nullptr;
    g = EH::prepareErrorReportObj(rt::Error(u"x"))->get(u"game");
    EXPECT_EQ(g.field(u"custom").kind(), rt::Dyn::Kind::Record) << "a custom game's settings";
    EXPECT_EQ(rt::Json::stringify(g.field(u"curLevel")),
              u"[{\"current\":true,\"seed\":null,\"kind\":null,\"isSecret\":true,\"lastHeroCX\":0,\"lastHeroCY\":0}]")
        << "a level without its map gives what it has";
}

TEST_F(tool_ErrorHandler, TheRunningHeroJoinsTheReportBeforeTheGame) {
    fixture::loadItems();  // the slots read the items' groups
    loadOptions(u"install-7");
    auto* user = new User();
    Main::ME->user = user;
    auto* game = new pr::Game();
    user->game = game;
    game->data = new tool::GameData();
    auto* hero = new en::Hero();
    game->hero = hero;
    hero->survivalTier = 3;
    hero->brutalityTier = 2;
    hero->tacticTier = 4;
    hero->life = 80;
    hero->maxLife = 120;
    hero->deziz = 12;
    hero->inventory = new tool::Inventory();
    auto* sword = new tool::InventItem();  // a blank item of a kind: no run data to draw ids from
    sword->kind = new tool::InventItemKind(tool::InventItemKind::Kind::Weapon, u"Sword");
    sword->posID = 1;
    sword->ammo = 3;
    hero->inventory->items->push(sword);
    rt::DynRecord* r = EH::prepareErrorReportObj(rt::Error(u"x"));
    EXPECT_EQ(keysOf(r), (std::vector<std::string>{"stack", "error", "log", "build", "system", "user", "options", "uniqId",
                                                   "hero", "game"}));
    rt::Dyn h = r->get(u"hero");
    EXPECT_EQ(h.field(u"tierSurvival").asInt(), 3);
    EXPECT_EQ(h.field(u"tierBrutality").asInt(), 2);
    EXPECT_EQ(h.field(u"tierFinesse").asInt(), 4);
    EXPECT_EQ(h.field(u"life").asInt(), 80);
    EXPECT_EQ(h.field(u"maxLife").asInt(), 120);
    EXPECT_EQ(h.field(u"healings").asInt(), -1) << "no healing skill is enabled";
    EXPECT_EQ(h.field(u"deziz").asInt(), 12);
    EXPECT_EQ(rt::Json::stringify(h.field(u"inventory")),
              u"[{\"kind\":\"Weapon(Sword)\",\"ammo\":3,\"affixes\":null,\"itemLevel\":" +
                  rt::String::ofInt(sword->getAdjustedItemLevel()) + u",\"posID\":1}]");
    EXPECT_EQ(rt::Json::stringify(h.field(u"weapons")), u"[null,\"Sword\"]");
    EXPECT_EQ(rt::Json::stringify(h.field(u"actives")), u"[null,null]") << "no active skill in the two slots listed";
    hero->inventory->nbWeapons = 3;  // set by the weapon manager once the hero has one
    h = EH::prepareErrorReportObj(rt::Error(u"x"))->get(u"hero");
    EXPECT_EQ(rt::Json::stringify(h.field(u"weapons")), u"[null,\"Sword\",null]");
}

// The build section names the flags the program was compiled with and the libraries it links.
TEST_F(tool_ErrorHandler, BuildSectionListsFlagsAndLibraries) {
    rt::Dyn build = EH::prepareErrorReportObj(rt::Error(u"x"))->get(u"build");
    rt::Dyn flags = build.field(u"flags");
    ASSERT_EQ(flags.kind(), rt::Dyn::Kind::Array);
    bool wrapv = false;
    for (const rt::Dyn& f : *flags.asArray()) wrapv = wrapv || f == rt::Dyn(rt::String(u"-fwrapv"));
    EXPECT_TRUE(wrapv) << rt::Json::stringify(flags).toStdString();
    rt::Dyn libs = build.field(u"libs");
    ASSERT_EQ(libs.kind(), rt::Dyn::Kind::Record);
    for (const char16_t* name : {u"sdl2", u"bdw-gc", u"libavcodec", u"openal"})
        EXPECT_GT(libs.field(rt::String::fromUnits(name)).asString().length(), 0) << rt::String::fromUnits(name).toStdString();
}

TEST_F(tool_ErrorHandler, ReportCarriesTheLogWrittenOutToItsFile) {
    tool::LogUtils::logWarning(u"first sign of trouble");
    rt::DynRecord* r = EH::prepareErrorReportObj(rt::Error(u"x"));
    std::string log = r->get(u"log").asString().toStdString();
    EXPECT_NE(log.find("first sign of trouble"), std::string::npos) << log;
    EXPECT_EQ(read(tool::LogUtils::logDir + tool::LogUtils::logFile), log) << "the buffer reached the file";
}

TEST_F(tool_ErrorHandler, CurrentStackOnRequestInsteadOfTheErrorsOwn) {
    rt::Error e = caught([] { errtest::failInside(); });
    rt::DynRecord* r = errtest::reportFromHere(e);
    EXPECT_TRUE(stackHas(r, u"errtest", u"reportFromHere"));
    EXPECT_FALSE(stackHas(r, u"errtest", u"failInside"));
    EXPECT_FALSE(stackHas(r, u"tool.ErrorHandler", u"prepareErrorReportObj")) << "the report's own frames are left out";
}

TEST_F(tool_ErrorHandler, SaveIsAttachedOnlyForErrorsThatMayComeFromIt) {
    struct Case {
        const char16_t* text;
        bool attach;
    };
    for (Case c : {Case{u"  Null access\n", true}, Case{u"Access violation at 0x0", true},
                   Case{u"x: Null access in y", true}, Case{u"null access", false}, Case{u"Invalid length", false},
                   Case{u"", false}})
        EXPECT_EQ(EH::shouldIncludeSave(rt::Error(rt::String::fromUnits(c.text))), c.attach) << rt::String::fromUnits(c.text).utf8();
}

TEST_F(tool_ErrorHandler, AttachedSaveIsTheCurrentSlotsFileInBase64) {
    Options* o = loadOptions(u"u");
    makeSaveDir();
    write(save(u"user_0.dat"), std::string("slot zero\0bytes", 15));
    write(save(u"user_3.dat"), "slot three");
    EXPECT_EQ(EH::prepareErrorReportObj(rt::Error(u"x"), true)->get(u"saveBytes64"),
              rt::Dyn(rt::Base64::encode(rt::Bytes::ofData("slot zero\0bytes", 15))));
    o->curSlot = 3;
    EXPECT_EQ(EH::prepareErrorReportObj(rt::Error(u"x"), true)->get(u"saveBytes64").asString().toStdString(),
              "c2xvdCB0aHJlZQ==");
    EXPECT_FALSE(EH::prepareErrorReportObj(rt::Error(u"x"), false)->exists(u"saveBytes64")) << "not asked";

    o->curSlot = 5;  // no file in that slot
    rt::DynRecord* r = EH::prepareErrorReportObj(rt::Error(u"x"), true);
    EXPECT_FALSE(r->exists(u"saveBytes64"));
    EXPECT_EQ(r->get(u"log").asString().indexOf(u"Could not read save file"), -1) << "a missing save is no failure";
}

TEST_F(tool_ErrorHandler, StackEntriesByKind) {
    struct Case {
        const char16_t* item;
        const char* json;
    };
    const Case cases[] = {
        {u"tool::ErrorHandler::prepareErrorReportObj(rt::Error const&, bool, bool)",
         R"({"cname":"tool.ErrorHandler","method":"prepareErrorReportObj"})"},
        {u"void rt::Array<int>::push<int>(int&&)", R"({"cname":"rt.Array<int>","method":"push<int>"})"},
        {u"gcore::System::mainLoop() const", R"({"cname":"gcore.System","method":"mainLoop"})"},
        {u"looseFunction(int)", R"({"cname":null,"method":"looseFunction"})"},
        {u"tool::ErrorHandler::init()::{lambda(rt::Error const&)#2}::operator()(rt::Error const&) const",
         R"({"localFunction":2})"},
        {u"vevodo+0x1f2e", R"({"module":"vevodo+0x1f2e"})"},
        {u"__libc_start_main", R"({"type":"CFunction"})"},
        {u"", "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::Json::stringify(EH::stackItemToObj(rt::String::fromUnits(c.item))).toStdString(), c.json) << rt::String::fromUnits(c.item).utf8();
    EXPECT_TRUE(EH::stackItemToObj(rt::String()).isNull());
}

TEST_F(tool_ErrorHandler, StoryRecordNamesCountersAndCharacters) {
    EXPECT_TRUE(EH::prepareStoryObject(nullptr).isNull());
    auto* story = new tool::StoryManager();
    story->counters->set(u"kingDeaths", 3);
    story->setNpcProgress(NpcId::Collector, 2);
    EXPECT_EQ(rt::Json::stringify(EH::prepareStoryObject(story)).toStdString(),
              R"({"counters":{"kingDeaths":3},"npcs":{"Collector":2}})");
}

TEST_F(tool_ErrorHandler, FatalErrorSavesLogsBuildsReportPrintsShowsBoxThenExits) {
    tool::LogUtils::logDebug(u"last words");
    auto* j = watchFatal();
    auto* seenAtBox = new Journal();
    rt::Fn<rt::Int(nativeui::WindowRecord*)> box = nativeui::UI::showBox;
    rt::String logPath = tool::LogUtils::logDir + tool::LogUtils::logFile;
    nativeui::UI::showBox = [box, seenAtBox, logPath](nativeui::WindowRecord* r) {
        seenAtBox->lines->push(rt::String::fromUtf8(read(logPath)));
        seenAtBox->lines->push(EH::lastReport ? rt::String(u"report built") : rt::String(u"no report"));
        seenAtBox->lines->push(r->message);
        return box(r);
    };
    rt::Error e = caught([] { errtest::failInside(); });
    EH::onFatalError(e);

    std::vector<std::string> lines = j->text();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("console broken wheel\nCalled from ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "box broken wheel [Exit]");
    EXPECT_EQ(lines[2], "exit");
    ASSERT_EQ(seenAtBox->lines->length(), 3);
    EXPECT_NE((*seenAtBox->lines)[0].indexOf(u"last words"), -1) << "the log reached its file before the box";
    EXPECT_EQ((*seenAtBox->lines)[1].toStdString(), "report built");
    EXPECT_EQ((*seenAtBox->lines)[2].indexOf(u"Called from "), 0) << "the box holds the stack";
    EXPECT_FALSE(EH::lastReport->exists(u"catched")) << "only caught errors are marked";
}

TEST_F(tool_ErrorHandler, FatalReportAttachesTheSaveForNullAccess) {
    loadOptions(u"u");
    makeSaveDir();
    write(save(u"user_0.dat"), "slot");
    watchFatal();
    EH::onFatalError(rt::Error(u"Null access"));
    EXPECT_TRUE(EH::lastReport->exists(u"saveBytes64"));
    EH::onFatalError(rt::Error(u"Division by zero"));
    EXPECT_FALSE(EH::lastReport->exists(u"saveBytes64"));
}

TEST_F(tool_ErrorHandler, BoxComesBackUntilExitIsPressed) {
    auto* presses = new rt::Array<rt::Int>();
    presses->push(7);  // a box closed without any of its buttons
    presses->push(7);
    presses->push(0);
    auto* j = watchFatal(presses);
    EH::onFatalError(rt::Error(u"stuck"));
    std::vector<std::string> lines = j->text();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"box stuck [Exit]", "box stuck [Exit]", "box stuck [Exit]", "exit"}));
}

TEST_F(tool_ErrorHandler, HeadlessRunExitsInsteadOfWaitingOnTheBox) {
    auto* j = watchFatal();
    nativeui::UI::showBox = nullptr;
    nativeui::UI::headless = true;
    testing::internal::CaptureStderr();
    EH::onFatalError(rt::Error(u"no one watching"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[no one watching]"), std::string::npos) << err;
    EXPECT_EQ(j->text().back(), "exit");
}

TEST_F(tool_ErrorHandler, InitMakesItTheEnginesErrorHook) {
    auto* j = watchFatal();
    EH::init();
    gcore::System::report(rt::Error(u"escaped a frame"));
    EXPECT_EQ(j->text().back(), "exit");
    EXPECT_NE(EH::start.getTime(), 0) << "the start of the program is known";
    rt::Dyn start = EH::lastReport->get(u"system").field(u"programStart");
    EXPECT_EQ(start.field(u"timestamp"), rt::Dyn(EH::start.getTime()));
}

TEST_F(tool_ErrorHandler, ExclusiveFullScreenWindowsGoBackToWindowedMode) {
    testsupport::startHeadlessSdl();
    auto* full = new sdl::Window(u"full", 64, 64);
    auto* desktop = new sdl::Window(u"desktop", 64, 64);
    if (full->set_displayMode(1) != 1 || desktop->set_displayMode(2) != 2) {
        full->destroy();
        desktop->destroy();
        GTEST_SKIP() << "this video driver has no full-screen modes";
    }
    auto* modesAtBox = new rt::Array<rt::Int>();
    watchFatal();
    nativeui::UI::showBox = [full, desktop, modesAtBox](nativeui::WindowRecord*) -> rt::Int {
        modesAtBox->push(full->displayMode);
        modesAtBox->push(desktop->displayMode);
        return 0;
    };
    EH::onFatalError(rt::Error(u"x"));
    ASSERT_EQ(modesAtBox->length(), 2);
    EXPECT_EQ((*modesAtBox)[0], 0) << "exclusive full screen hides the box";
    EXPECT_EQ((*modesAtBox)[1], 2) << "full-screen desktop is left alone";
    full->destroy();
    desktop->destroy();
}

TEST_F(tool_ErrorHandler, ExitEndsTheProgramWithAFailureStatus) {
    // A fatal error must reach whoever started the program: the status is never success.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    nativeui::UI::headless = true;
    EXPECT_EXIT(EH::onFatalError(rt::Error(u"the end")), testing::ExitedWithCode(gcore::System::ERROR_EXIT_STATUS),
                "the end");
}

TEST_F(tool_ErrorHandler, FailedLanguageCatalogueIsReported) {
    testing::internal::CaptureStderr();
    (new LangServices())->reportError(u"Failed to load lang \"xx\": missing");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(EH::lastReport, nullptr);
    EXPECT_EQ(EH::lastReport->get(u"error").asString().toStdString(), "Failed to load lang \"xx\": missing");
    EXPECT_EQ(EH::lastReport->get(u"catched"), rt::Dyn(true));
}
