#include "pl/RatingPopup.h"

#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "src/Const.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Align.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g3d/Vector.h"
#include "gcore/Cursor.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tweenie.h"
#include "mobile/Store.h"
#include "pl/Rating.h"
#include "pl/UserPrefs.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/LogUtils.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace pl {

namespace {

constexpr rt::Float SLIDE_MS = 200;
constexpr rt::Float CLOSING_S = 0.2;
constexpr rt::Int CD_CLOSING = libs::Cooldown::key(u"closing");
constexpr char16_t SFX_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr char16_t SFX_BACK[] = u"sfx/ui/menu_back.wav";

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String catalogue(const rt::String& id) { return Lang::t ? rt::String(Lang::t->get(id)) : id; }

void playUI(const rt::String& path) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(path)->toSound());
}

bool gone(ui::Process* p) { return p->destroyed || p->isDisposed(); }

}  // namespace

// -- life cycle --

RatingPopup* RatingPopup::construct(ui::Process* from) {
    Process::construct(Main::ME);
    this->from = from;
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, ::Const::ROOT_DP_MAX);

    controller = Boot::ME->controller->createAccess(u"ratingPopup", true);
    if (from) from->blur();

    blackBG = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0);
    blackBG->pivot->setCenterRatio(0, 0);
    blackBG->color->set(0, 0, 0, 1);
    root->addChildAt(blackBG, 0);
    blackBG->alpha = 0.8;
    // No handlers: it only keeps taps away from what lies below.
    cancelLayer = g2d::Interactive::create(0, 0, blackBG);

    fb = ui::FlowBox::createBoxValidationWithBiomeParam(nullptr, 10, 20);
    fb->box->addLogoVH();
    root->addChildAt(fb, 1);
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);
    fb->set_verticalAlign(g2d::FlowAlign::Middle);

    text = Assets::makeText(catalogue(MSG_QUESTION), 0xFFFFFF, true, fb);
    text->set_textAlign(g2d::Align::MultilineCenter);

    // Yes, Later, No from left to right.
    fControl = g2d::Flow::create(fb);
    clYes = addButton(ACTION_YES, MSG_YES, &RatingPopup::onValidate);
    clLater = addButton(ACTION_LATER, MSG_LATER, &RatingPopup::onLater);
    clNo = addButton(ACTION_NO, MSG_NO, &RatingPopup::onCancel);
    RatingPopup* self = this;
    fControl->onBeforeReflow = [self] {
        self->clYes->reflow();
        self->clLater->reflow();
        self->clNo->reflow();
    };
    fControl->onAfterReflow = [self] { self->placeControls(); };
    fControl->constraintSize(-1, -1);
    fb->getProperties(fControl)->set_isAbsolute(true);

    onResize();

    // The box slides up into place; the darkening shows at once.
    rt::Float y = fb->get_y();
    fb->set_y(y + stageHeight());
    g2d::Object* box = fb;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt, y,
                std::nullopt, SLIDE_MS);
    return this;
}

ui::ControlLabel* RatingPopup::addButton(rt::Int action, const rt::String& label, void (RatingPopup::*answer)()) {
    ui::ControlLabel* cl = ui::ControlLabel::create(rt::Array<rt::Int>::of({action}), catalogue(label));
    cl->set_enableInteractive(true);
    cl->interactive->set_cursor(gcore::Cursor::Button());
    RatingPopup* self = this;
    cl->onRelease = [self, answer](gcore::Event*) { (self->*answer)(); };
    cl->showBorder();
    fControl->addChild(cl);
    return cl;
}

// -- answers --

bool RatingPopup::answered() const { return destroyed || isDisposed() || cd->has(CD_CLOSING); }

void RatingPopup::onValidate() {
    if (answered()) return;
    playUI(SFX_SELECT);
    mobile::Store::openStorePage();
    // Rated even when the store page could not be found: the player said yes.
    UserPrefs::saveBool(Rating::APP_RATED, true);
    close(true);
}

void RatingPopup::onCancel() {
    if (answered()) return;
    playUI(SFX_BACK);
    UserPrefs::saveBool(Rating::APP_RATED, true);
    close(false);
}

void RatingPopup::onLater() {
    if (answered()) return;
    playUI(SFX_BACK);
    rt::Float now = Rating::nowS();
    tool::LogUtils::logDebug(u"Lastqueried now is " + rt::String::ofFloat(now));
    UserPrefs::saveFloat(Rating::LAST_QUERIED, now);
    close(false);
}

void RatingPopup::close(std::optional<bool> instant) {
    UserPrefs::saveInt(Rating::RATE_QUERIES_COUNT, UserPrefs::getInt(Rating::RATE_QUERIES_COUNT, 0) + 1);
    if (from && !gone(from)) from->unblur();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (instant.value_or(false)) {
        destroy();
        return;
    }
    g2d::Object* bg = blackBG;
    tw->create_([bg] { return bg->alpha; }, [bg](rt::Float v) { bg->alpha = v; }, std::nullopt, 0, std::nullopt,
                SLIDE_MS);
    g2d::Object* box = fb;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt,
                fb->get_y() + stageHeight(), std::nullopt, SLIDE_MS);
    RatingPopup* self = this;
    cd->setS(CD_CLOSING, CLOSING_S, [self] { self->destroy(); });
}

// -- overridden --

void RatingPopup::update() {
    Process::update();
    if (controller) {
        // One answer a frame, Yes first.
        if (controller->isPressed(ACTION_YES))
            onValidate();
        else if (controller->isPressed(ACTION_LATER))
            onLater();
        else if (controller->isPressed(ACTION_NO))
            onCancel();
    }
    // The prompt goes with the screen it was opened over, unanswered.
    if (from && gone(from)) destroy();
}

void RatingPopup::onResize() {
    Process::onResize();
    rt::Int sw = stageWidth();
    rt::Int sh = stageHeight();
    blackBG->set_scaleX(sw);
    blackBG->set_scaleY(sh);
    cancelLayer->width = sw;
    cancelLayer->height = sh;
    text->onResize();
    fb->set_minWidth(trunc(0.6 * sw));
    fb->set_maxWidth(trunc(0.6 * sw));
    fb->set_minHeight(trunc(0.5 * sh));
    fb->set_maxHeight(trunc(0.5 * sh));
    fb->reflow();
    fb->set_x((sw - ceilInt(fb->calculatedWidth)) / 2);
    fb->set_y((sh - ceilInt(fb->calculatedHeight)) / 2);
    fControl->set_horizontalSpacing(pixel(20));
    fControl->reflow();
}

void RatingPopup::placeControls() {
    rt::Int fbw = ceilInt(fb->calculatedWidth);
    fControl->set_x((fbw - ceilInt(fControl->calculatedWidth)) / 2);
    fControl->set_y(fb->box->hei + 2 * trunc(fb->box->get_pixelScale() * fb->box->padV) -
                    (ceilInt(fControl->calculatedHeight) + pixel(10)));
}

void RatingPopup::onDispose() {
    Process::onDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    for (g2d::Object* o : {static_cast<g2d::Object*>(blackBG), static_cast<g2d::Object*>(cancelLayer),
                           static_cast<g2d::Object*>(fb), static_cast<g2d::Object*>(fControl),
                           static_cast<g2d::Object*>(clYes), static_cast<g2d::Object*>(clLater),
                           static_cast<g2d::Object*>(clNo)})
        if (o) o->remove();
    cancelLayer = nullptr;
    clYes = clLater = clNo = nullptr;
}

}  // namespace pl
