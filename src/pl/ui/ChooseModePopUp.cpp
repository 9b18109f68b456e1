#include "pl/ui/ChooseModePopUp.h"

#include <cmath>

#include "Assets.h"
#include "AssistModeData.h"
#include "Audio.h"
#include "Boot.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "gcore/Event.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "libs/Cooldown.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tweenie.h"
#include "pl/MobileRes.h"
#include "pl/TouchController.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace pl::ui {

rt::Int ChooseModePopUp::curIndex = 0;

namespace {

constexpr rt::Float SLIDE_MS = 200;
constexpr rt::Float DESTROY_DELAY_S = 0.2;
constexpr char16_t SFX_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr char16_t SFX_BACK[] = u"sfx/ui/menu_back.wav";
constexpr char16_t MSG_TITLE[] = u"34c243816e59ff491b8e274f9220d62475813fe6";
constexpr char16_t MSG_WARNING[] = u"39165a7a6cac03145aa8b134f41c660c1b737e40";
constexpr char16_t MSG_TAB_NORMAL[] = u"3da80f24270e2049f71af9ce55e7c3a9d01d44e4";
constexpr char16_t MSG_TAB_AUTO[] = u"8ca91c5454e8a2237f8b803b742209d9b2a6a616";
constexpr char16_t MSG_DESC_NORMAL[] = u"d41482e0dbfcc6c775098fde9b5bf44b52c8af3c";
constexpr char16_t MSG_DESC_AUTO[] = u"87c77a6bcd21e94d3197246f79ef41530e19e9cd";
constexpr char16_t MSG_VALIDATE[] = u"ab31a36fe7c04a524790083429737c1e6acbb298";
constexpr rt::Int COLOR_CHOSEN = static_cast<rt::Int>(0xFFFFFFFFu);
constexpr rt::Int COLOR_OTHER = 0x55555555;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String catalogue(const rt::String& id) { return Lang::t ? rt::String(Lang::t->get(id)) : id; }

gcore::res::Sound* sound(const rt::String& path) { return gcore::Res::load(path)->toSound(); }

bool gone(::ui::Process* p) { return p->destroyed || p->isDisposed(); }

void playUI(gcore::res::Sound* snd) {
    if (Audio::ME && snd) Audio::ME->playUIEvent(snd);
}

g2d::Tile* illustration(rt::Int mode) {
    return pl::MobileRes::loadTexture(rt::String::fromUnits(mode == 1 ? u"inputModeAuto" : u"inputModeNormal"))->toTile();
}

}  // namespace

// -- life cycle --

ChooseModePopUp* ChooseModePopUp::construct(::ui::Process* from, gcore::res::Sound* validSfx, rt::Fn<void()> onEnd) {
    onEndCallback = nullptr;
    Process::construct(Main::ME);
    controller = Boot::ME->controller->createAccess(u"choosemode", true);
    this->from = from;
    if (from) from->blur();
    this->validSfx = validSfx ? validSfx : sound(SFX_SELECT);
    Options* o = Main::ME ? Main::ME->options : nullptr;
    curIndex = o && o->assistMode && o->assistMode->modeAuto ? 1 : 0;

    // Above everything.
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MAX);

    blackBG = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0);
    blackBG->pivot->setCenterRatio(0, 0);
    blackBG->color->set(0, 0, 0, 1);
    blackBG->alpha = 0.8;
    root->addChildAt(blackBG, 0);
    // No handlers: it only keeps taps outside the box from the screen below.
    cancelLayer = g2d::Interactive::create(0, 0, blackBG);

    fb = ::ui::FlowBox::createBoxValidationWithBiomeParam(nullptr, 10, 20);
    fb->box->addLogoVH();
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);
    fb->set_verticalSpacing(pixel(5));
    root->addChildAt(fb, 1);

    Assets::makeText(catalogue(MSG_TITLE), 0xFFFFFF, true, fb);

    fWarning = g2d::Flow::create(fb);
    fb->getProperties(fWarning)->set_isAbsolute(true);
    fWarning->setPosition(pixel(6), pixel(8));
    Assets::makeText(catalogue(MSG_WARNING), 0xFFFFFF, false, fWarning);

    separators[0] = separator();

    ChooseModePopUp* self = this;
    fModeTabs = g2d::Flow::create(fb);
    fModeTabs->set_horizontalSpacing(pixel(30));
    const char16_t* tabIds[2] = {MSG_TAB_NORMAL, MSG_TAB_AUTO};
    for (rt::Int i = 0; i < 2; i++) {
        g2d::Flow* tab = g2d::Flow::create(fModeTabs);
        tabTexts[i] = Assets::makeText(catalogue(rt::String::fromUnits(tabIds[i])), 0xFFFFFF, false, tab);
        tab->set_enableInteractive(true);
        tab->interactive->onRelease = [self, i](gcore::Event*) { self->select(i); };
    }

    fImage = g2d::Flow::create(fb);
    fImage->set_horizontalAlign(g2d::FlowAlign::Middle);
    fImage->set_verticalAlign(g2d::FlowAlign::Middle);
    leftArrow = arrow(false);
    inputModeImg = g2d::Bitmap::create(illustration(curIndex), fImage);
    rightArrow = arrow(true);

    separators[1] = separator();

    fDesc = g2d::Flow::create(fb);
    modeDescTxt = Assets::makeText(u"", 0xFFFFFF, false, fDesc);

    validateLabel = ::ui::ControlLabel::create(rt::Array<rt::Int>::of({ACTION_VALIDATE}), catalogue(MSG_VALIDATE));
    validateLabel->showBorder();
    validateLabel->set_enableInteractive(true);
    validateLabel->onRelease = [self](gcore::Event*) {
        if (self->closing) return;
        self->close();
        self->onValidate();
    };
    fb->addChild(validateLabel);
    fb->getProperties(validateLabel)->paddingTop = pixel(7);

    select(curIndex);
    onEndCallback = onEnd;
    onResize();
    return this;
}

g2d::Bitmap* ChooseModePopUp::arrow(bool right) {
    g2d::Tile* t = pl::MobileRes::Misc()->leftArrow_unpressed->toTile();
    if (right) t->flipX();
    auto* b = g2d::Bitmap::create(t, fImage);
    auto* i = g2d::Interactive::create(t->width, t->height, b);
    ChooseModePopUp* self = this;
    i->onPush = [b](gcore::Event*) { b->alpha = 0.5; };
    i->onRelease = [self, b, right](gcore::Event*) {
        b->alpha = 1;
        self->select(curIndex + (right ? 1 : -1));
    };
    return b;
}

libs::gfx::slib::HSprite* ChooseModePopUp::separator() {
    auto* line = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, fb);
    line->pivot->setCenterRatio(0, 0);
    line->alpha = 0.2;
    fb->getProperties(line)->offsetX = pixel(3);
    return line;
}

// The lines run within the box's content, 3 units in from each side.
void ChooseModePopUp::sizeSeparators() {
    rt::Float w = fb->maxWidth ? *fb->maxWidth - (fb->paddingLeft + fb->paddingRight) : 0;
    for (auto* line : separators) {
        if (!line) continue;
        line->set_scaleX(std::max<rt::Float>(0, w - pixel(6)));
        line->set_scaleY(get_pixelScale());
    }
}

// -- choice --

void ChooseModePopUp::select(rt::Int i) {
    playValid();
    curIndex = ((i % 2) + 2) % 2;
    refreshTextColors();
    refreshDescription();
    inputModeImg->tile = illustration(curIndex);
}

void ChooseModePopUp::refreshTextColors() {
    for (rt::Int i = 0; i < 2; i++) tabTexts[i]->set_textColor(i == curIndex ? COLOR_CHOSEN : COLOR_OTHER);
}

void ChooseModePopUp::refreshDescription() {
    rt::Int w = fb->get_innerWidth();
    fDesc->set_minWidth(w);
    fDesc->set_maxWidth(w);
    modeDescTxt->maxWidthWanted = w;
    modeDescTxt->onResize();
    modeDescTxt->set_text(catalogue(curIndex == 1 ? MSG_DESC_AUTO : MSG_DESC_NORMAL));
}

void ChooseModePopUp::onValidate() {
    playValid();
    if (Main::ME && Main::ME->options) Main::ME->options->setupAutoMode(curIndex == 1, true);
}

void ChooseModePopUp::close() {
    closing = true;
    if (onEndCallback) {
        rt::Fn<void()> cb = onEndCallback;
        onEndCallback = nullptr;
        cb();
    }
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
    ChooseModePopUp* self = this;
    cd->setS(libs::Cooldown::key(u"destroy"), DESTROY_DELAY_S, [self] { self->destroy(); });
}

void ChooseModePopUp::playValid() { playUI(validSfx); }

// -- overridden --

void ChooseModePopUp::update() {
    Process::update();
    if (pl::TouchController::lastKnownControllerCount > 0 && !closing && blackBG) {
        // A controller makes the choice moot: leave without applying anything.
        onEndCallback = nullptr;
        playUI(sound(SFX_BACK));
        close();
        onDispose();
        return;
    }
    if (controller && !closing && controller->isPressed(ACTION_VALIDATE)) {
        close();
        onValidate();
    }
    if (from && gone(from)) destroy();
}

void ChooseModePopUp::onResize() {
    Process::onResize();
    if (!blackBG) return;
    rt::Int sw = stageWidth();
    rt::Int sh = stageHeight();
    blackBG->set_scaleX(sw);
    blackBG->set_scaleY(sh);
    cancelLayer->width = sw;
    cancelLayer->height = sh;
    fb->set_minWidth(trunc(sw * 0.85));
    fb->set_maxWidth(trunc(sw * 0.85));
    fb->set_minHeight(trunc(sh * 0.6));
    fb->set_maxHeight(trunc(sh * 0.9));
    fb->set_verticalSpacing(pixel(5));
    rt::Float arrowScale = sh / 6.0 / leftArrow->tile->height;
    for (g2d::Bitmap* a : {leftArrow, rightArrow}) {
        a->set_scaleX(arrowScale);
        a->set_scaleY(arrowScale);
    }
    rt::Float imgScale = sh / 2.2 / inputModeImg->tile->height;
    inputModeImg->set_scaleX(imgScale);
    inputModeImg->set_scaleY(imgScale);
    fb->reflow();
    sizeSeparators();
    fImage->set_minWidth(fb->get_innerWidth());
    fImage->set_maxWidth(fb->get_innerWidth());
    fImage->reflow();
    refreshDescription();
    fb->reflow();
    fb->set_x((sw - ceilInt(fb->calculatedWidth)) >> 1);
    fb->set_y((sh - ceilInt(fb->calculatedHeight)) >> 1);
}

void ChooseModePopUp::onDispose() {
    Process::onDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    for (g2d::Object* o : {static_cast<g2d::Object*>(blackBG), static_cast<g2d::Object*>(cancelLayer),
                           static_cast<g2d::Object*>(fb)})
        if (o) o->remove();
    blackBG = nullptr;
    cancelLayer = nullptr;
    fb = nullptr;
}

}  // namespace pl::ui
