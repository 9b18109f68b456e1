#include "Boot.h"

#include <cmath>
#include <cstdio>

#include "Achievements.h"
#include "Assets.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/mat/Texture.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "gcore/snd/Manager.h"
#include "gsl/ShaderList.h"
#include "libs/Delayer.h"
#include "libs/Process.h"
#include "libs/data/GetText.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "mobile/Utils.h"
#include "rt/Trace.h"
#include "pl/Profiler.h"
#include "pl/RenderScaler.h"
#include "pl/TouchController.h"
#include "pr/Game.h"
#include "rt/Clock.h"
#include "rt/Num.h"
#include "sdl/Window.h"
#include "shader/Base2d.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/ErrorHandler.h"
#include "tool/FrameProfiler.h"
#include "tool/LogUtils.h"
#include "tool/ShaderTool.h"
#include "tool/TraceUtils.h"
#include "ui/Confirmation.h"
#include "ui/ControlIcon.h"
#include "ui/Console.h"
#include "ui/ModalPopUp.h"

Boot* Boot::ME = nullptr;
bool Boot::isInForceRender = false;

namespace {

constexpr char16_t SLOW_MO[] = u"slowMo";
constexpr char16_t RECALL_DELAY[] = u"recallDelay";

rt::String lang(const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s, nullptr, s)) : s;
}

}  // namespace

// -- start-up --

void Boot::main() {
    // The first listener is also what starts the network monitor.
    mobile::Utils::onNetworkStatusUpdate([](bool online) {
        rt::String state = online ? rt::String(u"ONLINE") : rt::String(u"OFFLINE");
        rt::Trace::write(rt::String(u"Network status changed ! now ") + state);
    });
    tool::LogUtils::init();
    std::printf("Loading assets... ");
    std::fflush(stdout);
    mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
    std::printf("done.\n");
    std::fflush(stdout);
    tool::ErrorHandler::init();
    Achievements::initManager();
    create();
    Assets::preloadShaders();
}

Boot* Boot::create() { return (new Boot())->construct(); }

Boot* Boot::construct() {
    debugSlowMo = 1;
    speed = 1;
    tex = nullptr;
    scaledScene = nullptr;
    scaledBitmap = nullptr;
    start();
    return this;
}

// -- engine application --

void Boot::init() {
    gcore::snd::Manager::STREAM_BUFFER_SAMPLE_COUNT = 4096;
    gcore::snd::Manager::BUFFER_QUEUE_LENGTH = 4;
    gcore::snd::Manager::SOUND_BUFFER_CACHE_SIZE = 16;
    gcore::snd::Manager::BUFFER_STREAM_SPLIT = 1;

    Boot* self = this;
    if (gcore::Window* w = gcore::Window::getInstance()) {
        w->addEventTarget(rt::Fn<void(gcore::Event*)>::bind(self, &Boot::listenAppsEvent));
        w->onClose = [self] { return self->onExit(); };
        if (w->window) w->window->set_title(u"Varnholt");
    }
    ME = this;

    controller = new tool::Controller();
    controller->onPadDisabled = [self] { self->onPadDisabled(); };
    controller->onChange = [self] { self->onControllerChange(); };
    bootController = controller->createAccess(u"boot");

    gcore::Timer::maxDeltaTime = 0.1;
    gcore::Timer::smoothFactor = 0;

    delayer = new libs::Delayer(60);
    tw = new libs::misc::Tweenie(60);

    if (s2d) {
        shader::Base2d* base = tool::ShaderTool::createBase2dShader();
        s2d->ctx->baseShader = base;
        s2d->ctx->baseShaderList = new gsl::ShaderList(base);
    }
    gcore::Timer::wantedFPS = 60;
    if (engine) engine->onContextLost = [] { tool::TraceUtils::trace(u"CONTEXT LOST"); };
    gcore::MainLoop::delay([self] { self->endInit(); }, 0);

    frameProfiler = new tool::FrameProfiler();
    tool::FrameProfiler* fp = frameProfiler;
    gcore::MainLoop::add([fp] { fp->afterPresent(); }, EVENT_PRIORITY_FIRST);
    gcore::MainLoop::add([] { pl::Profiler::endFrame(); }, EVENT_PRIORITY_FIRST);
}

void Boot::endInit() {
    Main::create(s2d);
    libs::Process::resizeAll();
}

void Boot::mainLoop() {
    pl::Profiler::startFrame();
    gcore::App::mainLoop();
    if (frameProfiler) frameProfiler->beforePresent();
}

void Boot::update(rt::Float dt) {
    rt::Float tmod = gcore::Timer::dt * gcore::Timer::wantedFPS;
    // The boot's own timers run at real time, whatever the game speed.
    if (delayer) delayer->update(tmod);
    if (tw) tw->update(tmod);

    tool::Controller::beforeUpdate();
    pl::TouchController::update();

    // Typing into the debug console must not play the game: the controller stays locked while
    // the console's bar shows, and unlocking silences input for a moment.
    ui::Console* console = ui::Console::ME;
    if (console && console->bg && console->bg->visible)
        controller->lock();
    else if (controller->isLocked)
        controller->unlock();

    if (gcore::Key::isPressed(KEY_FULL_SCREEN) && engine) {
        engine->set_fullScreen(!engine->fullScreen);
        if (Main::ME && Main::ME->options) Main::ME->options->displayMode = engine->fullScreen ? 2 : 0;
    }

    libs::Process::updateAll(tmod * speed);
}

void Boot::render(g3d::Engine* e) {
    g2d::RenderContext* ctx = s2d->ctx;
    ctx->renderTargetScale = pl::RenderScaler::scale;
    bool pushed = false;
    if (std::abs(pl::RenderScaler::scale - 1) > 1e-10) {
        // Sized once: a later change of scale or of screen size keeps the first texture.
        if (!tex) {
            tex = new g3d::mat::Texture(rt::toInt(pl::RenderScaler::scale * e->width),
                                        rt::toInt(pl::RenderScaler::scale * e->height),
                                        {g3d::mat::TextureFlags::Target});
        }
        tex->clear(CLEAR_SCALED & 0xFFFFFF, ((static_cast<rt::UInt>(CLEAR_SCALED) >> 24) & 0xFF) / 255.0);
        if (!scaledScene) {
            scaledScene = new g2d::Scene();
            auto* base = new shader::Base2d();
            base->priority = 100;
            base->zValue__ = 0;
            base->flipY__ = e->driver->hasFeature(g3d::impl::Feature::BottomLeftCoords) ? 1 : 0;
            scaledScene->ctx->baseShader = base;
            scaledScene->ctx->baseShaderList = new gsl::ShaderList(base);
        }
        e->pushTarget(tex);
        pushed = true;
    }
    // The 3D scene is not drawn: the game is all 2D.
    s2d->render(e);
    if (pushed) {
        e->popTarget();
        if (std::abs(pl::RenderScaler::scale - 1) > 1e-10) {
            if (!scaledBitmap) {
                scaledBitmap = g2d::Bitmap::create(g2d::Tile::fromTexture(tex), scaledScene);
                scaledBitmap->tile->scaleToSize(e->width, e->height);
                scaledBitmap->color->set(1, 1, 1, 1);
            }
            scaledScene->render(e);
        }
    }
}

void Boot::onResize() { libs::Process::resizeAll(); }

// -- slow motion --

void Boot::slowMo(rt::Float seconds, rt::Float factor, bool force, bool checkOption) {
    // A stronger slow-down keeps running unless forced away.
    if (speed < factor && !force) return;
    if (checkOption && Main::ME && Main::ME->options && Main::ME->options->disableSlowMo) return;
    if (tSlowStop && !tSlowStop->done) tSlowStop->endWithoutCallbacks();
    speed = factor;
    delayer->cancelById(SLOW_MO);
    Boot* self = this;
    delayer->addS(SLOW_MO, [self] { self->speed = 1; }, seconds);
}

void Boot::slowMoTweenie(rt::Float inSeconds, rt::Float holdSeconds, rt::Float outSeconds, rt::Float factor,
                         libs::misc::TType inType, libs::misc::TType outType) {
    if (inSeconds > 0) {
        Boot* self = this;
        tSlowStop = tw->create(this, &Boot::speed, std::nullopt, factor, inType, inSeconds * 1000);
        tSlowStop->end([self, holdSeconds, outSeconds, outType] {
            self->slowMoHoldThenOut(holdSeconds, outSeconds, outType);
        });
    } else {
        speed = factor;
        slowMoHoldThenOut(holdSeconds, outSeconds, outType);
    }
}

void Boot::slowMoHoldThenOut(rt::Float holdSeconds, rt::Float outSeconds, libs::misc::TType outType) {
    Boot* self = this;
    rt::Fn<void()> out = [self, outSeconds, outType] {
        if (outSeconds > 0)
            self->tSlowStop = self->tw->create(self, &Boot::speed, std::nullopt, 1, outType, outSeconds * 1000);
        else
            self->speed = 1;
    };
    if (holdSeconds > 0)
        delayer->addS(rt::String(), out, holdSeconds);
    else
        out();
}

void Boot::cancelSlowMo() {
    speed = 1;
    delayer->cancelById(SLOW_MO);
}

// -- input devices --

void Boot::onPadDisabled() { onPadDisabledImpl(false); }

void Boot::onPadDisabledImpl(bool fromRecall) {
    if (!Assets::initDone) return;
    // While the root process shows its loading screen or the game has a modal pop-up open, the
    // notice waits: the call is retried every 2 frames ("recallDelay") until none of these
    // holds. A running cinematic of the game holds it back the same way.
    if ((Main::ME && Main::ME->isLoading) ||
        (pr::Game::ME && (ui::ModalPopUp::ME || pr::Game::ME->hasCinematic()))) {
        Boot* self = this;
        delayer->addF(RECALL_DELAY, [self] { self->onPadDisabledImpl(true); }, 2);
        return;
    }
    delayer->cancelById(RECALL_DELAY);
    // A running game is paused behind the notice and resumed on its button, unless something
    // else resumed it meanwhile. With the HUD, the HUD is blurred too and shown again after the
    // notice when this is a retry or it was visible.
    (void)fromRecall;
    pr::Game* game = pr::Game::ME;
    bool pausedHere = false;
    if (game && !game->paused) {
        game->modalPause();
        pausedHere = true;
    }
    ui::Confirmation::create(
        nullptr, lang(MSG_PAD_LOST),
        [pausedHere] {
            pr::Game* g = pr::Game::ME;
            if (pausedHere && g && g->paused) g->resume();
        },
        nullptr, lang(MSG_PAD_LOST_OK));
}

void Boot::onControllerChange() {
    pl::TouchController::checkInputModeChanges();
    ui::ControlIcon::syncAll();
    libs::Process::resizeAll();
}

// -- application life cycle --

void Boot::listenAppsEvent(gcore::Event* event) {
    switch (event->kind) {
        case gcore::EventKind::EWillEnterBackground:
            tool::TraceUtils::trace(u"[LIFE CYCLE] Boot - EWillEnterBackground");
            gcore::snd::Manager::get()->pause();
            if (pr::Game::ME) pr::Game::ME->pauseGameIfAvailable();
            tool::LogUtils::saveLogs();
            break;
        case gcore::EventKind::EWillEnterForeground:
            tool::TraceUtils::trace(u"[LIFE CYCLE] Boot - EWillEnterForeground");
            gcore::snd::Manager::get()->resume();
            if (pr::Game::ME) pr::Game::ME->pauseGameIfAvailable();
            break;
        case gcore::EventKind::EDidEnterForeground:
            tool::TraceUtils::trace(u"[LIFE CYCLE] Boot - EDidEnterForeground");
            gcore::snd::Manager::get()->resume();
            if (pr::Game::ME) pr::Game::ME->onActivityResumed();
            break;
        default: break;
    }
}

bool Boot::onExit() {
    tool::LogUtils::saveLogs();
    if (isInForceRender) return false;
    return Main::ME ? Main::ME->onExit() : true;
}

void Boot::exit() {
    if (ME && !ME->onExit()) return;
    gcore::System::exit();
}

// -- forced frames --

void Boot::tryRender() {
    // A boot object whose engine is not up yet has nothing to draw with.
    if (ME && ME->engine && rt::Clock::stamp() - gcore::Timer::lastTimeStamp > FORCE_RENDER_INTERVAL)
        ME->forceRender();
}

void Boot::forceRender() {
    isInForceRender = true;
    gcore::Timer::update();
    if (s2d) s2d->setElapsedTime(gcore::Timer::dt);
    // Platform events and the present, with no update: the loop body sits out this pass.
    rt::Fn<void()> loop = gcore::System::getCurrentLoop();
    try {
        engine->render(this);
        gcore::System::setLoop(nullptr);
        gcore::System::mainLoop();
    } catch (...) {
        // The frame loop reports the error; the loop body and closing must work again after it.
        gcore::System::setLoop(loop);
        isInForceRender = false;
        throw;
    }
    gcore::System::setLoop(loop);
    isInForceRender = false;
}
