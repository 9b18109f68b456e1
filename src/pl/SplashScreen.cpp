#include "pl/SplashScreen.h"

#include "Assets.h"
#include "Boot.h"
#include "src/Const.h"
#include "ControlAction.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Delayer.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "libs/misc/Tweenie.h"
#include "pl/MobileRes.h"
#include "pl/Utils.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/Process.h"

namespace pl {

namespace {

constexpr rt::Int LOGO_BG = 0x121219;      // behind the logos, after the video
constexpr rt::Float NABERIX_HEIGHT = 270;  // pixels

rt::Float pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }

}  // namespace

// -- life cycle --

SplashScreen* SplashScreen::construct(bool endWhenReadyArg) {
    if (!nextProcess) nextProcess = [] {};
    frame = 0;
    skippable = true;
    warmup = true;
    nextStep = false;
    endWhenReady = false;
    currentStep = -1;
    Process::construct(nullptr);
    name = u"SplashScreen";
    if (!Main::ME || !Main::ME->root) rt::throwNull(u"The splash screen needs the root process's display root");
    createRootInLayers(Main::ME->root, ::Const::ROOT_DP_MAIN);
    if (!Boot::ME || !Boot::ME->controller) rt::throwNull(u"The splash screen needs the input controller");
    controller = Boot::ME->controller->createAccess(u"SplashScreen");

    bg = g2d::Bitmap::create(g2d::Tile::fromColor(BG), root);
    bg->smooth = true;
    win = g2d::Flow::create(root);
    win->set_isVertical(true);
    win->set_horizontalAlign(g2d::FlowAlign::Middle);
    ulvettaSpriteLib = libs::gfx::slib::assets::Atlas::load(u"atlas/uzLogoAnim.atlas");

    steps->push(step([this] { Utils::playVideo([this](bool skipped) { onVideoEnd(skipped); }); }, 4,
                     [] { Utils::stopVideo(); }));
    logoOV = g2d::Bitmap::create(gcore::Res::load(u"orvan.ktx")->toTile());
    steps->push(step(
        [this] {
            bg->tile = g2d::Tile::fromColor(LOGO_BG);
            win->addChild(logoOV);
        },
        2));
    steps->push(step(
        [this] {
            logoOV = nullptr;
            initializeUlvettaLogo();
        },
        2.3));
    logoNaberix = g2d::Bitmap::create(MobileRes::loadTexture(u"naberix")->toTile());
    rt::Float s = NABERIX_HEIGHT / logoNaberix->tile->height;
    logoNaberix->set_scaleX(s);
    logoNaberix->set_scaleY(s);
    steps->push(step(
        [this] {
            ulvettaCaption = nullptr;
            ulvettaCharacter = nullptr;
            win->addChild(logoNaberix);
        },
        2));
    endWhenReady = endWhenReadyArg;

    touch = g2d::Interactive::create(ui::Process::stageWidth(), ui::Process::stageHeight(), root);
    touch->propagateEvents = true;
    touch->onPush = [this](gcore::Event*) {
        if (skippable) skip();
    };
    onResize();
    next();
    return this;
}

void SplashScreen::onDispose() {
    delayer->cancelEverything();
    if (logoOV) logoOV->remove();
    logoOV = nullptr;
    if (ulvettaSpriteLib) ulvettaSpriteLib->destroy();
    if (logoNaberix) logoNaberix->remove();
    logoNaberix = nullptr;
    if (touch) touch->remove();
    touch = nullptr;
    if (win) {
        win->removeChildren();
        win->remove();
    }
    win = nullptr;
}

// -- steps --

void SplashScreen::next() {
    SplashStep* s = nullptr;
    while (true) {
        currentStep++;
        if (currentStep >= steps->length()) {
            // Past the last step the screen has ended: the flag that brought us here must not
            // call the end hook again on every later update.
            nextStep = false;
            end();
            return;
        }
        nextStep = false;
        skippable = false;
        s = (*steps)[currentStep];
        if (!s->cond || s->cond()) break;
    }
    rt::Float fadeOut = currentStep == 0 ? 0 : (*steps)[currentStep - 1]->fadeOutDuration;
    tw->create(static_cast<g2d::Object*>(win), &g2d::Object::alpha, std::nullopt, 0, std::nullopt, fadeOut * 1000);
    delayer->addS(rt::String(), [this, s] {
        win->removeChildren();
        s->makeContent();
        onResize();
        tw->create(static_cast<g2d::Object*>(win), &g2d::Object::alpha, std::nullopt, 1, std::nullopt, s->fadeInDuration * 1000);
        skippable = s->canSkip;
        delayer->addS(rt::String(), [this, s] {
            if (steps->indexOf(s) == currentStep) nextStep = true;
        }, s->duration);
    }, fadeOut);
}

void SplashScreen::skip() {
    if (currentStep >= 0 && currentStep < steps->length()) {
        SplashStep* s = (*steps)[currentStep];
        if (s->onSkip) s->onSkip();
    }
    next();
}

void SplashScreen::end() {
    touch->onPush = [](gcore::Event*) {};
    endWhenReady = false;
    controller->lock();
    if (Main::ME) Main::ME->prepareAssets = true;
    nextProcess();
}

void SplashScreen::initializeUlvettaLogo() {
    using libs::gfx::slib::HSprite;
    if (!ulvettaCharacter) {
        ulvettaCharacter = HSprite::create(ulvettaSpriteLib, u"chara", 0, win);
        ulvettaCharacter->smooth = true;
        ulvettaCharacter->set_scaleX(0.5);
        ulvettaCharacter->set_scaleY(0.5);
    }
    if (!ulvettaCaption) {
        ulvettaCaption = HSprite::create(ulvettaSpriteLib, u"caption", 0, win);
        ulvettaCaption->smooth = true;
        ulvettaCaption->set_scaleX(0.5);
        ulvettaCaption->set_scaleY(0.5);
        win->getProperties(ulvettaCaption)->paddingTop = rt::toInt(pixelScale() * 6);
    }
    libs::gfx::slib::AnimManager* anim = ulvettaCharacter->get_anim();
    anim->play(u"chara")->setSpeed(0.33);
    anim->setPlayRatio(0.88);
    anim->loop();
}

void SplashScreen::onVideoEnd(bool skipped) {
    // A report for a screen that is gone, or that has already ended, changes nothing: the end
    // hook must run only once.
    if (destroyed || isDisposed() || currentStep >= steps->length()) return;
    if (skipped) {
        skip();
    } else {
        next();
    }
}

// -- per frame --

void SplashScreen::update() {
    if (skippable && controller->isPressed(ControlAction::VALIDATE)) skip();
    if (warmup) {
        rt::Int before = frame;
        frame++;
        if (frame == 3) {
            Assets::preInit();
            return;
        }
        if (before >= 3) {
            warmup = false;
            if (endWhenReady) end();
        }
        return;
    }
    if (endWhenReady) {
        end();
    } else if (nextStep) {
        next();
    }
}

void SplashScreen::onResize() {
    rt::Float w = ui::Process::stageWidth();
    rt::Float h = ui::Process::stageHeight();
    if (touch) {
        touch->width = w;
        touch->height = h;
    }
    bg->set_scaleX(w);
    bg->set_scaleY(h);
    rt::Float scale;
    if (currentStep >= 0 && currentStep < steps->length() && (*steps)[currentStep]->stretchWidth > 0) {
        scale = w / (*steps)[currentStep]->stretchWidth;
    } else {
        scale = TALLEST_LOGO_HEIGHT * 2.1 < h ? 2 : 1;
    }
    win->set_scaleX(scale);
    win->set_scaleY(scale);
    win->set_x(w * 0.5 - scale * win->get_outerWidth() * 0.5);
    win->set_y(h * 0.5 - scale * win->get_outerHeight() * 0.5);
}

// -- helpers --

SplashStep* SplashScreen::step(rt::Fn<void()> makeContent, rt::Float duration, rt::Fn<void()> onSkip) {
    auto* s = new SplashStep();
    s->makeContent = makeContent;
    s->duration = duration;
    s->onSkip = onSkip;
    return s;
}

}  // namespace pl
