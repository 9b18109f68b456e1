#include "ui/Console.h"

#include <AL/al.h>
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gc/gc.h>

#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "Const.h"
#include "Main.h"
#include "src/Options.h"  // the player's settings, not this folder's menu
#include "g2d/Layers.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Pad.h"
#include "libs/GitVersion.h"
#include "libs/MLib.h"
#include "libs/gfx/GamePad.h"
#include "libs/misc/Lib.h"
#include "mobile/FS.h"
#include "rt/Date.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "sdl/GL.h"
#include "sdl/Sdl.h"
#include "tool/Controller.h"
#include "ui/Window.h"

namespace ui {

Console* Console::ME = nullptr;

const rt::String Console::HIDE_UI = u"hideUI";
const rt::String Console::HIDE_DEBUG = u"hideDebug";
const rt::String Console::HIDE_CONSOLE = u"hideConsole";
const rt::String Console::VP = u"vp";
const rt::String Console::SCREENSHOT_MODE = u"captureMode";

namespace {

using Args = rt::Array<rt::Dyn>;
using Arg = g2d::Console::Arg;

rt::Array<Arg*>* none() { return new rt::Array<Arg*>(); }

rt::String num(rt::Float v) { return rt::String::ofFloat(v); }

// Half away from zero, whatever the sign.
rt::Float roundHalfAway(rt::Float v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

// -- life cycle --

Console* Console::construct(g2d::Font* font, g2d::Object* parent) {
    flags = new rt::Map<rt::String, bool>();
    g2d::Console::construct(font ? font : Assets::font12, parent);
    if (!parent && Main::ME && Main::ME->root) Main::ME->root->addChildAt(this, Const::ROOT_DP_DEBUG);
    ME = this;
    addPermanentCommands();
    setFlag(HIDE_DEBUG);
    if (Main::ME && Main::ME->options && Main::ME->options->debug) activateDebug();
    libs::misc::Lib::redirectTracesToH2dConsole(this);
    return this;
}

// -- output --

void Console::logError(const rt::String& text) { log(text, 0xFF0000); }

// -- flags applied --

void Console::updateUIVisibility() {
    bool hideUI = hasFlag(HIDE_UI);
    if (Window::ALL)
        for (Window* w : *Window::ALL)
            if (w->root) w->root->set_visible(!hideUI);
    // In a running game the HUD's root and the touch controls follow the same flag once the
    // game has them.
    set_visible(!hideUI && !hasFlag(HIDE_CONSOLE));
}

void Console::activateDebug() {
    if (debugActive) return;
    debugActive = true;
    Console* self = this;
    addCommand(u"godmode", rt::String(u"Hero cannot be hit"), none(), [self](Args*) {
        if (self->flags->exists(u"god")) {
            self->clearFlag(u"god");
        } else {
            self->setFlag(u"god");
        }
    });
    addCommand(u"chkTier", rt::String(u"Test tiers"), none(), [self](Args*) { self->printLifeScalingTable(); });
    addAlias(u"ct", u"chkTier");
    addAlias(u"ctier", u"chkTier");
    // The other cheats act on the game, the hero, the saves and the screens, and are installed
    // here once those exist: "save" (write the save), "load" (launch from the save), "goto"
    // (hero cell), "gold" and "debt" (hero money, 10000000 by default), "deziz" with "c" and
    // "cell" (cells, 500 by default), "game" (a debug launch with a seed), "resetBuild" with
    // "rb", "tiers" with "t" and "tier", "perk" with "perks" and "p", "ilevel" with "il" and
    // "ilvl", "life", "curse", "tourist", "btts" (back to the title screen, nuking open
    // confirmations), "resetTutorial", "testCooldown" with "testCd", and "anim".
}

void Console::addPermanentCommands() {
    Console* self = this;
    addCommand(u"cls", rt::String(u"Clear log"), none(), [self](Args*) { self->logs->clear(); });
    addCommand(u"gpu", rt::String(u"Show GPU infos"), none(), [self](Args*) {
        self->log(u"GL Version: " + sdl::GL::getParameter(GL_VERSION));
        self->log(u"GLSL Version: " + sdl::GL::getParameter(GL_SHADING_LANGUAGE_VERSION));
        self->log(u"GL Renderer: " + sdl::GL::getParameter(GL_RENDERER));
        self->log(u"SDL Devices: " + rt::join(sdl::Sdl::getDevices(), u" || "));
    });
    addCommand(u"pad", rt::String(u"Show controller infos"), none(), [self](Args*) {
        libs::gfx::GamePad* gc = Boot::ME && Boot::ME->controller ? Boot::ME->controller->gc : nullptr;
        if (gc && gc->device) {
            self->log(u"Controller used: " + gc->device->get_name());
        } else {
            self->log(u"No game controller detected");
        }
    });
    addCommand(u"memorydump", rt::String(u"Create memory dump file"), none(),
               [self](Args*) { self->writeMemoryDump(); });
    addCommand(u"toggleUI", rt::String(u"Toggle all UI"), none(), [self](Args*) {
        if (self->flags->exists(HIDE_UI)) {
            self->clearFlag(HIDE_UI);
        } else {
            self->setFlag(HIDE_UI);
        }
        self->updateUIVisibility();
        self->printUIState();
    });
    addCommand(u"flags", rt::String(u"List flags"), none(), [self](Args*) {
        self->log(u"Current flags:");
        for (const auto& f : *self->flags) self->log(u"  " + f.key);
    });
    // "inv" (the hero's items, one line each) comes with the hero.
    addCommand(u"gif", rt::String(u"to set the game for the Gifs"), none(), [self](Args*) {
        self->togglePreset(HIDE_UI, {u"vp", u"nofx", u"hideDebug", u"hideUI"});
        self->printUIState();
    });
    addCommand(u"market", rt::String(u"to set the game for market"), none(), [self](Args*) {
        bool on = self->togglePreset(u"NoStatusIcon",
                                     {u"NoStatusIcon", u"hideCineBars", u"noVignette", u"lightTip", u"NoPopText"});
        // With a hero awake in a running game, the preset also starts (or ends) the hero's
        // "suddenDeath" cooldown, once the hero exists.
        self->log(on ? rt::String(u"market mode ON") : rt::String(u"market mode OFF"));
    });
    addCommand(u"version", rt::String(u"Print library versions"), none(),
               [self](Args*) { self->log(self->versionLine()); });
    // "rtprofile" (the real-time frame graph) comes with the graph, and "lockItem" (forget an
    // item's reveal) with the item meta progression.
    addCommand(u"screenshotMode", rt::String(u"toggle to set the game ready for capture (screenshot or vids)"), none(),
               [self](Args*) {
                   if (!self->flags->exists(SCREENSHOT_MODE)) {
                       self->setFlag(SCREENSHOT_MODE);
                       self->setFlag(HIDE_DEBUG);
                   } else {
                       self->clearFlag(SCREENSHOT_MODE);
                       self->clearFlag(HIDE_DEBUG);
                   }
                   self->updateUIVisibility();
               });
}

bool Console::togglePreset(const rt::String& testFlag, std::initializer_list<const char16_t*> names) {
    bool on = !flags->exists(testFlag);
    for (const char16_t* n : names) {
        rt::String name = rt::String::fromUnits(n);
        if (on) {
            setFlag(name);
        } else {
            clearFlag(name);
        }
    }
    updateUIVisibility();
    return on;
}

void Console::printUIState() { log(hasFlag(HIDE_UI) ? rt::String(u"UI OFF") : rt::String(u"UI ON")); }

void Console::printLifeScalingTable() {
    for (const char16_t* colour : {u"Brutality", u"Tactic", u"Survival"}) {
        rt::String c = rt::String::fromUnits(colour);
        log(u"--- " + c + u" ---------------------");
        rt::Array<rt::Float>* factors = nullptr;
        for (rt::Int i = 1; i < Const::LIFE_TIERS; i++) {
            if (!Const::hasLifeUpgradeAtTier(c, i)) continue;
            // The cache is filled by the first question above.
            if (!factors) factors = Const::SCALE_FACTORS_CACHES->get(c);
            rt::Float factor = libs::MLib::round((*factors)[i] * 100) / 100.0;
            rt::Float gain = (Const::getLifeScalingFromTier(c, i) / Const::getLifeScalingFromTier(c, i - 1) - 1) * 100;
            log(u"->   T." + rt::String::ofInt(i) + u" => x" + num(factor) + u" / +" + num(roundHalfAway(gain)) + u"%");
        }
    }
    struct Spread {
        rt::Int a, b, c;
    };
    for (Spread s : {Spread{15, 9, 4}, Spread{13, 8, 7}, Spread{20, 5, 3}}) {
        log(u"T." + rt::String::ofInt(s.a) + u"." + rt::String::ofInt(s.b) + u"." + rt::String::ofInt(s.c) +
            u" (ups=" + rt::String::ofInt(s.a + s.b + s.c - 3) + u")");
        rt::Float b = (Const::scaleHeroLifeToTier(nullptr, s.a, s.b, s.c, 100) +
                       Const::scaleHeroLifeToTier(nullptr, s.a, s.c, s.b, 100)) / 2.0;
        rt::Float t = (Const::scaleHeroLifeToTier(nullptr, s.b, s.a, s.c, 100) +
                       Const::scaleHeroLifeToTier(nullptr, s.c, s.a, s.b, 100)) / 2.0;
        rt::Float v = (Const::scaleHeroLifeToTier(nullptr, s.b, s.c, s.a, 100) +
                       Const::scaleHeroLifeToTier(nullptr, s.c, s.b, s.a, 100)) / 2.0;
        log(u"> B: avg~" + num(b) + u" HP");
        log(u"> T: avg~" + num(t) + u" HP");
        log(u"> S: avg~" + num(v) + u" HP");
    }
}

void Console::writeMemoryDump() {
    // A summary of the collected heap after a full collection, in the player's documents.
    rt::collect();
    rt::String path = mobile::FS::getDocumentPath() + u"/memorydump.txt";
    rt::String text = u"date: " + rt::Date::now().toString() + u"\nheap size: " +
                      rt::String::ofFloat(static_cast<rt::Float>(rt::heapSize())) + u" bytes\nin use: " +
                      rt::String::ofFloat(static_cast<rt::Float>(rt::heapBytesInUse())) + u" bytes\n";
    rt::File::saveText(path, text);
    log(u"Memory dump written to " + path);
}

rt::String Console::versionLine() {
    SDL_version sdlv;
    SDL_GetVersion(&sdlv);
    const char* al = reinterpret_cast<const char*>(alGetString(AL_VERSION));
    rt::String alText = al ? rt::String::fromUtf8(al) : rt::String(u"no device");
    unsigned gc = GC_get_version();
    return u"GCC " + rt::String::fromUtf8(__VERSION__) + u", C++" + rt::String::ofInt(__cplusplus / 100 % 100) +
           u", collector " + rt::String::ofInt(gc >> 16) + u"." + rt::String::ofInt((gc >> 8) & 0xFF) + u"." +
           rt::String::ofInt(gc & 0xFF) + u"; engine, data sheets and serialiser " + libs::GitVersion::HASH +
           u" (" + libs::GitVersion::BUILD_DATE + u"); SDL " + rt::String::ofInt(sdlv.major) + u"." +
           rt::String::ofInt(sdlv.minor) + u"." + rt::String::ofInt(sdlv.patch) + u"; OpenAL " + alText;
}

// -- overridden --

void Console::onRemove() {
    g2d::Console::onRemove();
    if (ME == this) ME = nullptr;
}

void Console::onEvent(gcore::Event* e) {
    if (e->kind == gcore::EventKind::EKeyDown) {
        if (!isActive() && e->keyCode == KEY_F1 && gcore::Key::isDown(gcore::KeyCode::CTRL) &&
            gcore::Key::isDown(gcore::KeyCode::SHIFT))
            show();
        return;
    }
    if (e->kind == gcore::EventKind::ETextInput) return;
    g2d::Console::onEvent(e);
}

}  // namespace ui
