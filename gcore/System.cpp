#include "gcore/System.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "gcore/BitmapData.h"
#include "gcore/CustomCursor.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/Pixels.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "nativeui/Button.h"
#include "nativeui/Sentinel.h"
#include "nativeui/UI.h"
#include "nativeui/WinLog.h"
#include "rt/Error.h"
#include "sdl/Cursor.h"
#include "sdl/Sdl.h"
#include "sdl/Surface.h"
#include "sdl/Window.h"

namespace gcore {

namespace {

bool classInitDone = false;

}  // namespace

Cursor System::currentNativeCursor = Cursor::Default();
CustomCursor* System::currentCustomCursor = nullptr;
bool System::cursorVisible = true;
rt::Fn<void(Cursor)> System::setCursor = [](Cursor c) { System::setNativeCursor(c); };

rt::Fn<void()> System::loopFunc;
MainEvent* System::mainLoopEvent = nullptr;
bool System::dismissErrors = false;
void* System::sentinel = nullptr;
bool System::appInBackground = false;
rt::Fn<void(const rt::Error&)> System::reportError;
rt::String System::_lang;
rt::String System::_loc;

void System::classInit() {
    if (classInitDone) return;
    classInitDone = true;
    sentinel = nativeui::Sentinel::_new(30, [] { throw rt::Error(u"Program timeout (infinite loop?)"); });
    // The watchdog tick must not keep the main-loop runner alive on its own.
    MainLoop::add([] { timeoutTick(); }, -1)->isBlocking = false;
    MainLoop::add([] { updateCursor(); }, -1);
}

void System::setNativeCursor(Cursor c) {
    if (c == currentNativeCursor) return;
    currentNativeCursor = c;
    currentCustomCursor = nullptr;
    if (c.kind == Cursor::Kind::Hide) {
        cursorVisible = false;
        sdl::Cursor::show(false);
        return;
    }
    SDL_Cursor* native = nullptr;
    switch (c.kind) {
        case Cursor::Kind::Default: native = sdl::Cursor::fromSystem(0); break;    // arrow
        case Cursor::Kind::Button: native = sdl::Cursor::fromSystem(11); break;    // hand
        case Cursor::Kind::Move: native = sdl::Cursor::fromSystem(9); break;       // move in all directions
        case Cursor::Kind::TextInput: native = sdl::Cursor::fromSystem(1); break;  // text beam
        case Cursor::Kind::Custom: {
            CustomCursor* cc = c.custom;
            if (!cc->alloc) {
                cc->alloc = new rt::Array<void*>();
                for (BitmapData* frame : *cc->frames) {
                    Pixels* px = frame->getPixels();
                    SDL_Surface* surface = sdl::Surface::fromBGRA(px->bytes->data(), px->width, px->height);
                    cc->alloc->push(surface ? sdl::Cursor::fromSurface(surface, cc->offsetX, cc->offsetY) : nullptr);
                    if (surface) sdl::Surface::free(surface);
                }
            }
            if (cc->frames->length() > 1) {
                currentCustomCursor = cc;
                cc->frameTime = 0;
                cc->frameIndex = 0;
            }
            native = static_cast<SDL_Cursor*>(cc->alloc->get(cc->frameIndex));
            break;
        }
        case Cursor::Kind::Hide: throw rt::Error(u"assert");
    }
    sdl::Cursor::set(native);
    if (!cursorVisible) {
        cursorVisible = true;
        sdl::Cursor::show(true);
    }
}

void System::updateCursor() {
    if (!currentCustomCursor) return;
    rt::Int f = currentCustomCursor->update(Timer::elapsedTime);
    if (f != -1) sdl::Cursor::set(static_cast<SDL_Cursor*>(currentCustomCursor->alloc->get(f)));
}

void System::start(rt::Fn<void()> init) {
    timeoutTick();
    sdl::Sdl::init();
    Window::initChars();
    Window::inst = new Window(u"", sdl::Sdl::getScreenWidth(), sdl::Sdl::getScreenHeight());
    init();
    timeoutTick();
    mainLoopEvent = MainLoop::delay([] { runMainLoop(); }, 0);
}

void System::setLoop(rt::Fn<void()> f) { loopFunc = f; }

rt::Fn<void()> System::getCurrentLoop() { return loopFunc; }

void System::runMainLoop() {
    while (runMainLoopPass()) {
    }
    std::fflush(stdout);
    std::exit(0);
}

bool System::runMainLoopPass() {
    try {
        MainLoop::runPendingEvents();
        return mainLoop();
    } catch (const rt::Error& e) {
        report(e);
    } catch (const std::exception& e) {
        report(rt::Error(rt::String::fromUtf8(e.what())));
    } catch (...) {
        report(rt::Error(u"????"));
    }
    return true;
}

bool System::mainLoop() {
    Window* window = Window::getInstance();
    if (!sdl::Sdl::processEvents([window](sdl::Event* e) { return window->onEvent(e); })) return false;
    timeoutTick();
    if (loopFunc) loopFunc();
    g3d::Engine* engine = g3d::Engine::CURRENT;
    if (engine && engine->ready) engine->driver->present();
    return true;
}

void System::report(const rt::Error& e) {
    if (reportError)
        reportError(e);
    else
        defaultReportError(e);
}

void System::defaultReportError(const rt::Error& e) {
    // Where the error was raised, innermost call first.
    rt::String stack = rt::String::empty();
    for (const rt::String& entry : *e.stack()) stack = stack + u"\nCalled from " + entry;
    rt::String message = e.message();
    if (message.isNull()) message = u"????";
    std::printf("%s%s\n", message.utf8(), stack.utf8());
    std::fflush(stdout);
    if (dismissErrors) return;
    auto* box = new nativeui::WinLog(u"Uncaught Exception", 500, 400);
    box->setTextContent(message + u"\n" + stack);
    new nativeui::Button(box, u"Continue");
    auto* dismiss = new nativeui::Button(box, u"Dismiss all");
    dismiss->onClick = [] { dismissErrors = true; };
    auto* leave = new nativeui::Button(box, u"Exit");
    leave->onClick = [] {
        std::fflush(stdout);
        std::exit(ERROR_EXIT_STATUS);
    };
    nativeui::UI::runModal();
    box->destroy();
    if (!nativeui::UI::lastModalShown) {
        std::fflush(stdout);
        std::exit(ERROR_EXIT_STATUS);
    }
}

rt::Float System::getDefaultFrameRate() { return 60; }

void System::lockFPS(std::optional<rt::Int> n) { sdl::Window::setFrameRateLimit(n && *n > 0 ? *n : 0); }

bool System::getValue(SystemValue v) { return v == SystemValue::IsWindowed; }

void System::exit() {
    std::fflush(stdout);
    std::exit(0);
}

rt::String System::getLocale() {
    if (!_loc.isNull()) return _loc;
    const char* lang = std::getenv("LANG");
    rt::String v = lang ? rt::String::fromUtf8(lang) : rt::String(u"en");
    rt::Int cut = v.length();
    for (rt::Int i = 0; i < v.length(); i++) {
        char16_t c = v.unitAt(i);
        if (c == u'.' || c == u'@' || c == u'_') {
            cut = i;
            break;
        }
    }
    _loc = v.substr(0, cut);
    return _loc;
}

rt::String System::get_lang() {
    if (!_lang.isNull()) return _lang;
    rt::String loc = getLocale();
    rt::Int dash = loc.indexOf(u"-");
    _lang = dash >= 0 ? loc.substr(0, dash) : loc;
    return _lang;
}

rt::Int System::get_width() { return sdl::Sdl::getScreenWidth(); }

rt::Int System::get_height() { return sdl::Sdl::getScreenHeight(); }

rt::Int System::get_platform() { return 4; }

void System::timeoutTick() { nativeui::Sentinel::tick(sentinel); }

bool System::set_allowTimeout(bool b) { return nativeui::Sentinel::set_pause(sentinel, !b); }

}  // namespace gcore
