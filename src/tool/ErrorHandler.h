#pragma once
// What happens when something goes wrong. An error that escapes a frame reaches the fatal-error
// handler (installed as the engine's error hook by init): it writes the log out, prints the error
// with its call stack and shows a blocking error box whose only button, "Exit", ends the program.
// An error that is caught and survived (a save that cannot be read, a language catalogue that
// fails) goes to reportError instead, which builds the same report and hands the error's text to
// the platform's crash-analytics hook.
//
// The report is a tree of records and lists (rt::Dyn) describing the error, its call stack, the
// log, the build, the system, the options and, once they exist, the profile, the hero and the
// running game. Each section is built under its own guard, so that a broken section never keeps
// the others out. It is only assembled: nothing sends it anywhere.
#include "rt/Date.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"

class User;
namespace en {
class Hero;
}
namespace pr {
class Game;
}
namespace rt {
class Error;
}
namespace tool {
class StoryManager;
}

namespace tool {

class ErrorHandler {
public:
    // -- start-up --
    // Installs onFatalError as the engine's error hook (gcore::System::reportError).
    static void init();

    // -- errors --
    // The fatal-error handler: saves the logs, builds the report, prints the error and its
    // stack, brings full-screen windows back to windowed mode, releases the mouse, then shows
    // the error box until its "Exit" button has ended the program.
    static void onFatalError(const rt::Error& error);
    // A caught error worth a diagnosis: builds the report (with the current slot's save when
    // attachSave; with the stack where the error was made, or the current one when
    // exceptionStack is false), marks it `catched` and passes its text to the crash-analytics
    // hook.
    static void reportError(const rt::Error& error, bool attachSave = false, bool exceptionStack = true);

    // -- the report --
    // Keys in this order: stack, error, log, saveBytes64 (when asked), then the common and the
    // game sections.
    static rt::DynRecord* prepareErrorReportObj(const rt::Error& error, bool attachSave = false,
                                                bool exceptionStack = true);
    // build, system, user, options and uniqId, each under its own guard.
    static void prepareCommonObj(rt::DynRecord* report);
    // hero, then game, each under its own guard; only while the profile has a running game.
    static void prepareGameObj(rt::DynRecord* report);
    // The running game's section: seed, game time, money, the loaded levels, the streaming
    // flag and the custom-game settings (null outside custom games).
    static rt::Dyn gameObj(pr::Game* game);
    // The hero's section: tiers, life, healings (-1 without a healing skill), cells, inventory
    // items and what each weapon and active slot holds.
    static rt::Dyn heroObj(en::Hero* hero);
    // One record per loaded level of the game: current, seed, kind (the map's id), isSecret.
    static rt::Dyn tryGetLevelData(pr::Game* game);
    // The profile's section: id, item progress, permanent items, boss runes, flags, death
    // money, healing flasks, story and skin.
    static rt::Dyn userObj(User* user);
    // The profile's story: counters by name and NPC progress by NPC name; null without one.
    static rt::Dyn prepareStoryObject(const StoryManager* story);
    // One entry of a call stack as a record: {cname, method} for a member function,
    // {localFunction} for a lambda, {module} for a frame only known by its binary and offset,
    // {type: "CFunction"} for a plain C function; null for an empty entry.
    static rt::Dyn stackItemToObj(const rt::String& item);
    // Adds saveBytes64, the current slot's save file in Base64, when the file exists; any
    // failure leaves the report without it.
    static void addSave(rt::DynRecord* report);
    // Errors that may come from a damaged save carry the save with their report.
    static bool shouldIncludeSave(const rt::Error& error);
    // Reports are not transmitted: this does nothing.
    static void sendReport(rt::DynRecord* report);

    // -- state --
    static rt::Date start;  // program initialisation; set once by init when still unset
    // The report the latest error built, for a debugger or a test to read; null before any.
    static rt::DynRecord* lastReport;
    // Ends the program from the error box's "Exit"; null means exiting with the engine's error
    // status, so that whoever started the program learns it failed. Tests put a recorder here.
    static rt::Fn<void()> exitProgram;

    // Text shown in place of an error that has none that can be read: in the report, and on the
    // console and in the box.
    static constexpr char16_t UNREADABLE_REPORT[] = u"?????";
    static constexpr char16_t UNREADABLE_SHOWN[] = u"????";
};

}  // namespace tool
