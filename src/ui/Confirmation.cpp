#include "ui/Confirmation.h"

#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Align.h"
#include "g3d/Vector.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "gcore/Cursor.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tweenie.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

constexpr rt::Float SLIDE_MS = 200;
constexpr rt::Float DESTROY_DELAY_S = 0.2;
constexpr char16_t SFX_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr char16_t SFX_BACK[] = u"sfx/ui/menu_back.wav";
constexpr char16_t MSG_YES[] = u"eaa02f3f3362312d6dbb10211af6bc4ead72b2e6";
constexpr char16_t MSG_NO[] = u"a7219939014149708b957f943d0493603bb64bad";

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String catalogue(const rt::String& id) { return Lang::t ? rt::String(Lang::t->get(id)) : id; }

gcore::res::Sound* sound(const rt::String& path) { return gcore::Res::load(path)->toSound(); }

bool gone(Process* p) { return p->destroyed || p->isDisposed(); }

}  // namespace

// -- life cycle --

Confirmation* Confirmation::construct(Process* from, const rt::String& question, rt::Fn<void()> onValidate,
                                      rt::Fn<void()> onCancel, std::optional<rt::String> yesLabel,
                                      std::optional<rt::String> noLabel, gcore::res::Sound* validSfx) {
    closing = false;
    Process::construct(Main::ME);
    this->from = from;
    this->onValidate = onValidate;
    this->onCancel = onCancel;
    this->validSfx = validSfx ? validSfx : sound(SFX_SELECT);

    // Above every other interface layer of the root process.
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MAX);

    controller = Boot::ME->controller->createAccess(u"confirmation", true);
    if (from) from->blur();

    blackBG = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0);
    blackBG->pivot->setCenterRatio(0, 0);
    blackBG->color->set(0, 0, 0, 1);
    root->addChildAt(blackBG, 0);
    blackBG->alpha = 0.8;
    // No handlers: it only keeps taps away from the screen below.
    cancelLayer = g2d::Interactive::create(0, 0, blackBG);

    fb = FlowBox::createBoxValidationWithBiomeParam(nullptr, 10, 20);
    fb->box->addLogoVH();
    root->addChildAt(fb, 1);
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);
    fb->set_verticalAlign(g2d::FlowAlign::Middle);

    text = Assets::makeText(question, 0xFFFFFF, true, fb);
    text->set_textAlign(g2d::Align::MultilineCenter);

    fControl = g2d::Flow::create(nullptr);
    Confirmation* self = this;
    clYes = ControlLabel::create(rt::Array<rt::Int>::of({ACTION_CONFIRM}), yesLabel ? *yesLabel : catalogue(MSG_YES));
    clYes->set_enableInteractive(true);
    clYes->interactive->set_cursor(gcore::Cursor::Button());
    clYes->onRelease = [self](gcore::Event*) {
        if (!self->closing) self->validate();
    };
    clYes->showBorder();
    fControl->addChild(clYes);
    if (onCancel) {
        clNo = ControlLabel::create(rt::Array<rt::Int>::of({ACTION_CANCEL}), noLabel ? *noLabel : catalogue(MSG_NO));
        clNo->set_enableInteractive(true);
        clNo->interactive->set_cursor(gcore::Cursor::Button());
        clNo->onRelease = [self](gcore::Event*) {
            if (!self->closing) self->cancel();
        };
        clNo->showBorder();
        fControl->addChild(clNo);
    }
    fControl->onBeforeReflow = [self] {
        self->clYes->reflow();
        if (self->clNo) self->clNo->reflow();
    };
    fControl->onAfterReflow = [self] { self->placeControls(); };

    fb->addChild(fControl);
    fControl->constraintSize(-1, -1);
    fb->getProperties(fControl)->set_isAbsolute(true);

    onResize();

    rt::Float y = fb->get_y();
    fb->set_y(y + stageHeight());
    g2d::Object* box = fb;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt, y,
                std::nullopt, SLIDE_MS);
    return this;
}

void Confirmation::close() {
    closing = true;
    if (from && !gone(from)) from->unblur();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    g2d::Object* bg = blackBG;
    tw->create_([bg] { return bg->alpha; }, [bg](rt::Float v) { bg->alpha = v; }, std::nullopt, 0, std::nullopt,
                SLIDE_MS);
    g2d::Object* box = fb;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt,
                fb->get_y() + stageHeight(), std::nullopt, SLIDE_MS);
    Confirmation* self = this;
    cd->setS(libs::Cooldown::key(u"destroy"), DESTROY_DELAY_S, [self] { self->destroy(); });
}

void Confirmation::validate() {
    playUI(validSfx);
    close();
    onValidate();
}

void Confirmation::cancel() {
    playUI(sound(SFX_BACK));
    close();
    onCancel();
}

void Confirmation::playUI(gcore::res::Sound* snd) {
    if (Audio::ME) Audio::ME->playUIEvent(snd);
}

// -- overridden --

void Confirmation::update() {
    Process::update();
    if (controller) {
        // Confirm first: both in one frame confirms.
        if (controller->isPressed(ACTION_CONFIRM)) {
            validate();
        } else if (onCancel && controller->isPressed(ACTION_CANCEL)) {
            cancel();
        }
    }
    // The question goes with the screen that asked it, unanswered.
    if (from && gone(from)) destroy();
}

void Confirmation::onResize() {
    Process::onResize();
    rt::Int sw = stageWidth();
    rt::Int sh = stageHeight();
    blackBG->set_scaleX(sw);
    blackBG->set_scaleY(sh);
    cancelLayer->width = sw;
    cancelLayer->height = sh;
    text->onResize();
    fb->set_maxWidth(trunc(0.6 * sw));
    fb->set_minWidth(trunc(0.6 * sw));
    fb->set_maxHeight(trunc(0.5 * sh));
    fb->set_minHeight(trunc(0.5 * sh));
    fb->reflow();
    fb->set_x((sw - ceilInt(fb->calculatedWidth)) >> 1);
    fb->set_y((sh - ceilInt(fb->calculatedHeight)) >> 1);
    fControl->set_horizontalSpacing(pixel(20));
    fControl->reflow();
}

void Confirmation::placeControls() {
    rt::Int fbw = ceilInt(fb->calculatedWidth);
    fControl->set_x((fbw - ceilInt(fControl->calculatedWidth)) >> 1);
    fControl->set_y(fb->box->hei + 2 * trunc(fb->box->get_pixelScale() * fb->box->padV) -
                    ceilInt(fControl->calculatedHeight) - pixel(10));
}

void Confirmation::onDispose() {
    Process::onDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    blackBG->remove();
    cancelLayer->remove();
    fb->remove();
    fControl->remove();
    clYes->remove();
    if (onCancel) clNo->remove();
}

}  // namespace ui
