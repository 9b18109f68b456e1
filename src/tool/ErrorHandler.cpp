#include "tool/ErrorHandler.h"

#include <algorithm>

#include "tool/InventItemKind.h"

#include "tool/InventItem.h"

#include "tool/Inventory.h"

#include "en/Hero.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>

#include "Boot.h"
#include "Data.h"
#include "Main.h"
#include "User.h"
#include "NpcId.h"
#include "Options.h"
#include "gcore/Pad.h"
#include "gcore/System.h"
#include "libs/GitVersion.h"
#include "libs/gfx/GamePad.h"
#include "mobile/Analytics.h"
#include "nativeui/UI.h"
#include "platform/BuildInfo.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "level/LevelMap.h"
#include "CustomGameData.h"
#include "tool/GameData.h"
#include "nativeui/WindowRecord.h"
#include "rt/Array.h"
#include "rt/Base64.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Object.h"
#include "rt/Trace.h"
#include "sdl/Sdl.h"
#include "sdl/Window.h"
#include "tool/Controller.h"
#include "tool/File.h"
#include "tool/LogUtils.h"
#include "tool/ItemMetaManager.h"
#include "tool/ItemProgress.h"
#include "tool/Save.h"
#include "tool/StoryManager.h"

namespace tool {

namespace {

// The error's own text; null when it has none that can be read.
rt::String readableText(const rt::Error& error) {
    try {
        return error.message();
    } catch (...) {
        return rt::String();
    }
}

rt::String reportText(const rt::Error& error) {
    rt::String t = readableText(error);
    return t.isNull() ? rt::String(ErrorHandler::UNREADABLE_REPORT) : t;
}

// Where the error was made, one "Called from" line per call, innermost first; each line starts
// with its line feed so that the text reads on directly after the error's message.
rt::String stackText(const rt::Error& error) {
    rt::String out = rt::String::empty();
    try {
        for (const rt::String& entry : *error.stack()) out = out + u"\nCalled from " + entry;
    } catch (...) {
        // The frames named so far still say something.
    }
    return out;
}

// The calls that led here, without the report's own frames.
rt::Array<rt::String>* currentStack() {
    rt::Error probe(rt::String::empty());
    rt::Array<rt::String>* all = probe.stack();
    auto* out = new rt::Array<rt::String>();
    rt::Int first = 0;
    while (first < all->length() && (*all)[first].startsWith(u"tool::ErrorHandler::")) first++;
    for (rt::Int i = first; i < all->length(); i++) out->push((*all)[i]);
    return out;
}

// A moment as the report shows it: milliseconds since the epoch and the local date and time.
rt::Dyn dateObj(rt::Date d) {
    rt::Dyn r = rt::Dyn::record();
    r.setField(u"timestamp", d.getTime());
    r.setField(u"locale", rt::Date::format(d, u"%Y-%m-%dT%H:%M:%S"));
    return r;
}

rt::String osName() {
    struct utsname u {};
    if (uname(&u) != 0) return rt::String(u"Linux");
    return rt::String::fromUtf8(u.sysname);
}

// "a::b::C" as the game names classes: "a.b.C".
rt::String dotted(const rt::String& scoped) { return scoped.replace(u"::", u"."); }

// Where the parameter list of a demangled function name opens: the "(" matching its last ")";
// -1 when the name has none.
rt::Int parameterListStart(const rt::String& s) {
    rt::Int close = s.lastIndexOf(u")");
    if (close < 0) return -1;
    rt::Int depth = 0;
    for (rt::Int i = close; i >= 0; i--) {
        char16_t c = s.unitAt(i);
        if (c == u')') depth++;
        if (c == u'(' && --depth == 0) return i;
    }
    return -1;
}

// Where the last "::" outside brackets starts; -1 when there is none.
rt::Int lastScope(const rt::String& s) {
    rt::Int depth = 0;
    for (rt::Int i = s.length() - 1; i >= 1; i--) {
        char16_t c = s.unitAt(i);
        if (c == u')' || c == u'>') depth++;
        if (c == u'(' || c == u'<') depth--;
        if (depth == 0 && c == u':' && s.unitAt(i - 1) == u':') return i - 1;
    }
    return -1;
}

// The name without a return type that templates put in front: after the last space outside
// brackets.
rt::String withoutReturnType(const rt::String& s) {
    rt::Int depth = 0;
    for (rt::Int i = s.length() - 1; i >= 0; i--) {
        char16_t c = s.unitAt(i);
        if (c == u')' || c == u'>') depth++;
        if (c == u'(' || c == u'<') depth--;
        if (c == u' ' && depth == 0) return s.substr(i + 1);
    }
    return s;
}

// A flag a closure can set and the code that made it can read after the closure ran.
struct Flag : rt::Object {
    bool set = false;
};

}  // namespace

rt::Date ErrorHandler::start;
rt::DynRecord* ErrorHandler::lastReport = nullptr;
rt::Fn<void()> ErrorHandler::exitProgram;

void ErrorHandler::init() {
    if (start.getTime() == 0) start = rt::Date::now();
    gcore::System::reportError = [](const rt::Error& e) { onFatalError(e); };
}

void ErrorHandler::onFatalError(const rt::Error& error) {
    LogUtils::saveLogs();
    rt::String stack = stackText(error);
    bool attach = false;
    try {
        attach = shouldIncludeSave(error);
    } catch (...) {
    }
    rt::DynRecord* report = nullptr;
    try {
        report = prepareErrorReportObj(error, attach, true);
    } catch (...) {
    }
    try {
        if (!report) {
            report = new rt::DynRecord();
            report->set(u"error", reportText(error));
        }
    } catch (...) {
    }
    lastReport = report;

    rt::String text = readableText(error);
    if (text.isNull()) text = UNREADABLE_SHOWN;
    rt::Trace::write(text + stack);

    // The box must not open behind an exclusive full-screen window, where nobody could see it.
    if (sdl::Window::windows)
        for (sdl::Window* w : *sdl::Window::windows)
            if (w->displayMode == 1 || w->displayMode == 3) w->set_displayMode(0);
    try {
        sdl::Sdl::setRelativeMouseMode(false);
    } catch (...) {
    }

    nativeui::WindowRecord* box = nativeui::UI::createLogWindow(text, 500, 400);
    box->message = stack.startsWith(u"\n") ? stack.substr(1) : stack;
    mobile::Analytics::reportErrorWithCallstack(text, stack);
    auto* closed = new Flag();
    nativeui::UI::addButton(box, u"Exit", [closed] {
        closed->set = true;
        if (exitProgram) {
            exitProgram();
            return;
        }
        std::fflush(stdout);
        std::exit(gcore::System::ERROR_EXIT_STATUS);
    });
    while (!closed->set) {
        nativeui::UI::runModal();
        gcore::System::timeoutTick();
    }
    nativeui::UI::destroyWindow(box);
}

void ErrorHandler::reportError(const rt::Error& error, bool attachSave, bool exceptionStack) {
    // Reporting a survived error must never become an error of its own.
    try {
        rt::DynRecord* report = prepareErrorReportObj(error, attachSave, exceptionStack);
        report->set(u"catched", true);
        lastReport = report;
        rt::Dyn text = report->get(u"error");
        mobile::Analytics::reportError(text.kind() == rt::Dyn::Kind::String ? text.asString() : reportText(error));
    } catch (...) {
    }
}

rt::DynRecord* ErrorHandler::prepareErrorReportObj(const rt::Error& error, bool attachSave, bool exceptionStack) {
    auto* report = new rt::DynRecord();
    try {
        rt::Array<rt::String>* items = exceptionStack ? error.stack() : currentStack();
        auto* stack = new rt::DynArray();
        report->set(u"stack", stack);
        for (const rt::String& item : *items) stack->push(stackItemToObj(item));
    } catch (...) {
    }
    report->set(u"error", reportText(error));
    try {
        report->set(u"log", LogUtils::get());
    } catch (...) {
    }
    if (attachSave) addSave(report);
    prepareCommonObj(report);
    prepareGameObj(report);
    return report;
}

void ErrorHandler::prepareCommonObj(rt::DynRecord* report) {
    try {
        rt::Dyn build = rt::Dyn::record();
        report->set(u"build", build);
        build.setField(u"git", libs::GitVersion::HASH);
        build.setField(u"branch", libs::GitVersion::BRANCH);
        build.setField(u"date", libs::GitVersion::BUILD_DATE);
        build.setField(u"dt", libs::GitVersion::BUILD_DT);
        build.setField(u"hasFullPackMod", u"unkown");
        auto* flags = new rt::DynArray();
        for (const rt::String& f : *platform::BuildInfo::buildFlags()) flags->push(f);
        build.setField(u"flags", rt::Dyn(flags));
        build.setField(u"libs", platform::BuildInfo::libraries());
    } catch (...) {
    }
    try {
        rt::Dyn system = rt::Dyn::record();
        report->set(u"system", system);
        system.setField(u"name", osName());
        system.setField(u"locale", gcore::System::get_lang());
        system.setField(u"date", dateObj(rt::Date::now()));
        system.setField(u"programStart", dateObj(start));
        system.setField(u"gl", rt::Dyn::record());
        tool::Controller* controller = Boot::ME ? Boot::ME->controller : nullptr;
        if (controller && controller->gc && controller->gc->device) {
            rt::Dyn pad = rt::Dyn::record();
            pad.setField(u"name", controller->gc->device->get_name());
            system.setField(u"gameController", pad);
        }
    } catch (...) {
    }
    if (User* user = Main::ME ? Main::ME->user : nullptr) {
        try {
            report->set(u"user", userObj(user));
        } catch (...) {
        }
    }
    Options* options = Main::ME ? Main::ME->options : nullptr;
    if (!options) return;
    try {
        report->set(u"options", options->toJson());
    } catch (...) {
    }
    try {
        report->set(u"uniqId", options->uniqId);
    } catch (...) {
    }
}

rt::Dyn ErrorHandler::userObj(User* user) {
    rt::Dyn u = rt::Dyn::record();
    u.setField(u"userId", user->userId);
    auto* items = new rt::DynArray();
    if (user->itemMeta)
        for (ItemProgress* p : *user->itemMeta->itemProgress) {
            rt::Dyn r = rt::Dyn::record();
            bool known = Data::item && !p->itemId.isNull() && Data::item->resolve(p->itemId, true);
            r.setField(u"item", known ? rt::Dyn(p->itemId) : rt::Dyn());
            r.setField(u"isUnlocked", p->unlocked);
            r.setField(u"investedDeziz", p->investedDeziz);
            items->push(r);
        }
    u.setField(u"itemProgress", items);
    auto* permanent = new rt::DynArray();
    if (user->itemMeta)
        for (const rt::String& id : *user->itemMeta->permanentItems) permanent->push(id);
    u.setField(u"permanentItems", user->itemMeta ? rt::Dyn(permanent) : rt::Dyn());
    u.setField(u"bossRuneActivated", user->bossRuneActivated);
    u.setField(u"flags", user->flags ? rt::Dyn(user->flags->value) : rt::Dyn());
    u.setField(u"deathMoney", user->deathMoney);
    u.setField(u"maxHealings", user->itemMeta ? rt::Dyn(user->itemMeta->getHealingsCount()) : rt::Dyn());
    u.setField(u"story", prepareStoryObject(user->story));
    u.setField(u"heroSkin", user->heroSkin);
    return u;
}

void ErrorHandler::prepareGameObj(rt::DynRecord* report) {
    User* user = Main::ME ? Main::ME->user : nullptr;
    pr::Game* game = user ? user->game : nullptr;
    if (!game) return;
    // Each section under its own guard: a half-broken game still gives what can be read.
    if (game->hero) try {
            report->set(u"hero", heroObj(game->hero));
        } catch (...) {
        }
    try {
        report->set(u"game", gameObj(game));
    } catch (...) {
    }
}

rt::Dyn ErrorHandler::heroObj(en::Hero* hero) {
    rt::Dyn h = rt::Dyn::record();
    h.setField(u"destroyed", hero->destroyed);
    h.setField(u"tierSurvival", hero->survivalTier);
    h.setField(u"tierBrutality", hero->brutalityTier);
    h.setField(u"tierFinesse", hero->tacticTier);
    h.setField(u"life", hero->life);
    h.setField(u"maxLife", hero->maxLife);
    // The healing flask's charges join once the hero has its main skills: none is enabled yet.
    h.setField(u"healings", -1);
    h.setField(u"deziz", hero->deziz);
    tool::Inventory* inv = hero->inventory;
    auto* items = new rt::DynArray();
    auto* weapons = new rt::DynArray();
    auto* actives = new rt::DynArray();
    if (inv) {
        for (tool::InventItem* it : *inv->items) {
            rt::Dyn r = rt::Dyn::record();
            r.setField(u"kind", it->kind ? rt::Dyn(it->kind->toString()) : rt::Dyn());
            r.setField(u"ammo", it->ammo);
            auto* affixes = new rt::DynArray();
            if (it->affixes)
                for (const rt::String& a : *it->affixes) affixes->push(a);
            r.setField(u"affixes", it->affixes && it->affixes->length() > 0 ? rt::Dyn(affixes) : rt::Dyn());
            r.setField(u"itemLevel", it->getAdjustedItemLevel());
            r.setField(u"posID", it->posID);
            items->push(r);
        }
        // Until the hero's managers set the slot counts they stay unbounded: the report then
        // lists the slots up to the highest one an item sits in.
        rt::Int usedSlots = 0;
        for (tool::InventItem* it : *inv->items) usedSlots = std::max(usedSlots, it->posID + 1);
        rt::Int nbWeapons = inv->nbWeapons < 99999 ? inv->nbWeapons : usedSlots;
        rt::Int nbActives = inv->nbActives < 99999 ? inv->nbActives : usedSlots;
        for (rt::Int p = 0; p < nbWeapons; p++) {
            tool::InventItem* w = inv->getEquippedWeaponOn(p);
            weapons->push(w ? rt::Dyn(w->getItemKind()) : rt::Dyn());
        }
        for (rt::Int p = 0; p < nbActives; p++) {
            tool::InventItem* a = inv->getActiveOn(p);
            actives->push(a ? rt::Dyn(a->getItemKind()) : rt::Dyn());
        }
    }
    h.setField(u"inventory", rt::Dyn(items));
    h.setField(u"weapons", rt::Dyn(weapons));
    h.setField(u"actives", rt::Dyn(actives));
    return h;
}

rt::Dyn ErrorHandler::gameObj(pr::Game* game) {
    rt::Dyn g = rt::Dyn::record();
    tool::GameData* data = game->data;
    g.setField(u"seed", data ? rt::Dyn(data->gameSeed) : rt::Dyn());
    g.setField(u"gameTimeS", data ? rt::Dyn(data->gameTimeS) : rt::Dyn());
    g.setField(u"money", data ? rt::Dyn(data->money) : rt::Dyn());
    g.setField(u"curLevel", tryGetLevelData(game));
    g.setField(u"isTwitch", data ? rt::Dyn(data->_twitchMode) : rt::Dyn());
    g.setField(u"custom", data && data->cgData ? rt::Dyn(data->cgData->toJson()) : rt::Dyn());
    return g;
}

rt::Dyn ErrorHandler::tryGetLevelData(pr::Game* game) {
    auto* out = new rt::DynArray();
    // The game runs one level at a time so far; its sub-levels join this list once the game
    // keeps them.
    for (pr::Level* level : {game->curLevel}) {
        if (!level) continue;
        rt::Dyn r;
        try {
            r = rt::Dyn::record();
            r.setField(u"current", level == game->curLevel);
            r.setField(u"seed", level->map ? rt::Dyn(level->map->seed) : rt::Dyn());
            r.setField(u"kind", level->map ? rt::Dyn(level->map->id) : rt::Dyn());
            r.setField(u"isSecret", level->isSecret);
            r.setField(u"lastHeroCX", level->lastHeroCX);
            r.setField(u"lastHeroCY", level->lastHeroCY);
        } catch (...) {
            // A level that cannot be read gives what was read of it.
        }
        out->push(r);
    }
    return rt::Dyn(out);
}

rt::Dyn ErrorHandler::prepareStoryObject(const StoryManager* story) {
    if (!story) return rt::Dyn();
    rt::Dyn out = rt::Dyn::record();
    rt::Dyn counters = rt::Dyn::record();
    for (const auto& e : *story->counters) counters.setField(e.key, e.value);
    rt::Dyn npcs = rt::Dyn::record();
    const binser::EnumDecl& decl = vvEnumDecl(NpcId{});
    for (const auto& e : *story->npcProgresses) {
        rt::Int i = static_cast<rt::Int>(e.key);
        rt::String name = i < decl.count ? rt::String::fromUnits(decl.constructors[i]) : rt::String::ofInt(i);
        npcs.setField(name, e.value);
    }
    out.setField(u"counters", counters);
    out.setField(u"npcs", npcs);
    return out;
}

rt::Dyn ErrorHandler::stackItemToObj(const rt::String& item) {
    if (item.isNull() || item.length() == 0) return rt::Dyn();
    rt::Dyn out = rt::Dyn::record();
    // A lambda is a local function of the function that holds it, numbered by the compiler.
    rt::Int lambda = item.lastIndexOf(u"{lambda(");
    if (lambda >= 0) {
        rt::Int hash = item.indexOf(u"#", lambda);
        rt::Int end = hash >= 0 ? item.indexOf(u"}", hash) : -1;
        std::optional<rt::Int> n = end > hash ? item.substring(hash + 1, end).parseInt() : std::nullopt;
        out.setField(u"localFunction", n ? rt::Dyn(*n) : rt::Dyn());
        return out;
    }
    rt::Int params = parameterListStart(item);
    if (params < 0) {
        // No symbol, only where it is in which binary ("vevodo+0x1f2e"); or a C function,
        // whose name comes without a parameter list.
        if (item.contains(u"+0x"))
            out.setField(u"module", item);
        else
            out.setField(u"type", u"CFunction");
        return out;
    }
    rt::String name = withoutReturnType(item.substr(0, params));
    rt::Int scope = lastScope(name);
    out.setField(u"cname", scope >= 0 ? rt::Dyn(dotted(name.substr(0, scope))) : rt::Dyn());
    out.setField(u"method", scope >= 0 ? name.substr(scope + 2) : name);
    return out;
}

void ErrorHandler::addSave(rt::DynRecord* report) {
    try {
        rt::String name = Save::fileName();
        if (!File::exists(name)) return;
        rt::Bytes* bytes = File::getBytes(name);
        if (bytes) report->set(u"saveBytes64", rt::Base64::encode(bytes));
    } catch (...) {
    }
}

bool ErrorHandler::shouldIncludeSave(const rt::Error& error) {
    // A level-generation seed error (level::SeedErrorException) attaches the save as well, once
    // level generation exists.
    rt::String text = readableText(error);
    if (text.isNull()) return false;
    text = text.trim();
    return text.contains(u"Null access") || text.contains(u"Access violation");
}

void ErrorHandler::sendReport(rt::DynRecord* report) { (void)report; }

}  // namespace tool
