#include "ui/ModalPopUp.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Layers.h"
#include "libs/Cooldown.h"
#include "libs/data/GetText.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pl/TouchController.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

ModalPopUp* ModalPopUp::ME = nullptr;

namespace {

constexpr rt::Int INPUT_DELAY = libs::Cooldown::key(u"lock");
constexpr char16_t MSG_OK[] = u"129ffff9f5ac0f03baccf119c99ff073d5a22ace";

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String catalogue(const rt::String& id) { return Lang::t ? rt::String(Lang::t->get(id)) : id; }

}  // namespace

// -- life cycle --

ModalPopUp* ModalPopUp::construct(bool pauseGame, rt::Int bgColor) {
    if (!onClose) onClose = [] {};
    closing = false;
    Process::construct(Main::ME);
    ME = this;

    controller = Boot::ME->controller->createAccess(u"modal", true);
    cd->setS(INPUT_DELAY, INPUT_DELAY_S);

    if (pr::Game::ME) {
        if (pauseGame) pr::Game::ME->modalPause();
        // The HUD is hidden here (and shown again on close) once the game has one.
    }

    this->bgColor = bgColor;
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);

    texts = new rt::Array<Text*>();
    icons = new rt::Array<g2d::Bitmap*>();

    fb = FlowBox::createBoxValidationWithBiomeParam(root, 16, 20);
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);
    fb->set_verticalAlign(g2d::FlowAlign::Middle);

    flowControl = g2d::Flow::create(nullptr);
    flowControl->set_verticalAlign(g2d::FlowAlign::Middle);

    controlIcon = ControlLabel::create(rt::Array<rt::Int>::of({ACTION_CLOSE}), catalogue(MSG_OK));
    controlIcon->showBorder();
    ModalPopUp* self = this;
    controlIcon->onRelease = [self](gcore::Event*) {
        if (!self->inputDelayed()) self->close();
    };
    flowControl->addChild(controlIcon);
    flowControl->onBeforeReflow = [self] {
        self->controlIcon->reflow();
        self->flowControl->set_horizontalSpacing(self->pixel(4));
    };
    flowControl->onAfterReflow = [self] { self->placeControl(); };

    root->addChildAt(flowControl, 2);
    onResize();
    root->set_visible(false);
    return this;
}

// -- content --

void ModalPopUp::text(const rt::String& text, rt::Int color, bool big) {
    texts->push(Assets::makeText(text, color, big, fb));
    onResize();
}

void ModalPopUp::icon(g2d::Tile* tile) {
    g2d::Bitmap* b = g2d::Bitmap::create(tile, fb);
    icons->push(b);
    onResize();
}

// -- closing --

void ModalPopUp::close() {
    // A second press or tap during the fade would resume the game again, possibly under a newer
    // pop-up that paused it.
    if (closing) return;
    closing = true;
    g2d::Layers* r = root;
    tw->create_([r] { return r->get_y(); }, [r](rt::Float v) { r->set_y(v); }, std::nullopt, r->get_y() + 50,
                libs::misc::TType::TEaseIn, 300);
    ModalPopUp* self = this;
    libs::misc::Tween* fade =
        tw->create_([r] { return r->alpha; }, [r](rt::Float v) { r->alpha = v; }, std::nullopt, 0, std::nullopt, 300);
    fade->onEnd = [self] {
        self->onClose();
        self->destroy();
    };
    if (ME == this) ME = nullptr;
    if (pr::Game::ME) {
        pr::Game::ME->resume();
        // The HUD comes back here unless a cinematic runs or another pop-up is current, once the
        // game has a HUD and cinematics.
    }
}

bool ModalPopUp::inputDelayed() { return cd->has(INPUT_DELAY); }

// -- overridden --

void ModalPopUp::update() {
    Process::update();
    if (closing) return;
    if (!root->visible) {
        // Springs up from the bottom of the stage.
        root->set_visible(true);
        g2d::Layers* r = root;
        tw->create_([r] { return r->get_y(); }, [r](rt::Float v) { r->set_y(v); }, stageHeight(), r->get_y(),
                    libs::misc::TType::TElasticEnd, 200);
    }
    if (inputDelayed()) return;
    if (controller->isPressed(ACTION_CLOSE)) {
        close();
    } else if (controller->isPressed(ACTION_CANCEL)) {
        close();
    }
}

void ModalPopUp::onResize() {
    Process::onResize();
    flowControl->reflow();
    rt::Float p = get_pixelScale();
    rt::Int sw = stageWidth();
    rt::Int sh = stageHeight();
    for (Text* t : *texts) t->onResize();
    for (g2d::Bitmap* b : *icons) {
        b->set_scaleX(p);
        b->set_scaleY(p);
    }
    fb->set_verticalSpacing(trunc(p * 10));
    fb->set_maxWidth(trunc(0.5 * sw));
    // The room for the hint row is added to the content's own height: measured against the
    // height of the previous layout, which already holds that room, the box would grow by a row
    // at every line added and every resize.
    fb->set_minHeight(std::nullopt);
    fb->reflow();
    rt::Int content = ceilInt(fb->calculatedHeight);
    fb->set_minHeight(std::max(trunc(0.4 * sh), content + ceilInt(flowControl->calculatedHeight) + trunc(p * 4)));
    fb->reflow();
    fb->set_x((sw - ceilInt(fb->calculatedWidth)) >> 1);
    fb->set_y((sh - ceilInt(fb->calculatedHeight)) >> 1);
    flowControl->reflow();
}

void ModalPopUp::placeControl() {
    rt::Float p = get_pixelScale();
    rt::Int padV = trunc(fb->box->get_pixelScale() * fb->box->padV);
    // Inside the bottom edge of the frame, a little higher on a touch screen.
    rt::Int k = pl::TouchController::lastKnownControllerCount < 1 ? 8 : 4;
    flowControl->set_x(fb->get_x() + ((ceilInt(fb->calculatedWidth) - ceilInt(flowControl->calculatedWidth)) >> 1));
    flowControl->set_y(fb->get_y() - padV + (fb->box->hei + 2 * padV) - ceilInt(flowControl->calculatedHeight) -
                       trunc(k * p));
}

void ModalPopUp::onDispose() {
    Process::onDispose();
    if (ME == this) ME = nullptr;
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
}

}  // namespace ui
