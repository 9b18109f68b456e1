#include "ui/OptionsBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "src/Options.h"  // the player's settings (this folder has its own Options.h)
#include "g2d/Align.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Mask.h"
#include "g2d/Text.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "g3d/Vector.h"
#include "gcore/Event.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Delayer.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/TType.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "mobile/Utils.h"
#include "pl/TouchController.h"
#include "pr/Game.h"
#include "pr/TitleScreen.h"
#include "rt/Error.h"
#include "tool/BindingProfiles.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/MainMode.h"
#include "g2d/ScaleGrid.h"
#include "shader/slider/ColorSlider.h"
#include "ui/BG.h"
#include "gcore/Key.h"
#include "gcore/Cursor.h"
#include "sdl/Sdl.h"
#include "tool/MainKey.h"
#include "ui/Confirmation.h"
#include "ui/ControlIcon.h"
#include "ui/OptionWidget.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

bool OptionsBase::shouldUpdateEveryWidget = false;

namespace {

using libs::gfx::slib::HSprite;

constexpr rt::Float SLIDE_MS = 200;
constexpr rt::Float SCROLL_MS = 200;
constexpr rt::Int ACT_UP = 10, ACT_LEFT = 11, ACT_DOWN = 12, ACT_RIGHT = 13, ACT_VALIDATE = 14, ACT_CANCEL = 16;
constexpr rt::Int ACT_MENU = 8;
constexpr char16_t SFX_CLICK1[] = u"sfx/ui/menu_click1.wav";
constexpr char16_t SFX_CLICK4[] = u"sfx/ui/menu_click4.wav";
constexpr char16_t SFX_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr char16_t SFX_BACK[] = u"sfx/ui/menu_back.wav";
constexpr char16_t MSG_PRESS[] = u"2f5c0213cc3ace09a392215c8de758f965dfc99c";
constexpr char16_t MSG_PRESS_FALLBACK[] = u"599756718f45d065277332875adbb229b12e0b71";
constexpr char16_t MSG_HUE[] = u"4a515da5da0a3bc12a5f21e61e0c2c6cc451090d";
constexpr char16_t MSG_SATURATION[] = u"41349042108b75ed46c4e81ddba20ba685ea8e58";
constexpr char16_t MSG_BRIGHTNESS[] = u"e3a7bb9b1fc6b4b6d3a5498f08dcb21117a84c66";
constexpr char16_t MSG_MENU_UNBOUND[] = u"69d12baa00897a24ba842584cab548840ddda3ec";

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }
// Half up, as the layout rules round.
rt::Int roundUp(rt::Float v) { return static_cast<rt::Int>(std::floor(v + 0.5)); }

rt::String tr(const rt::String& id, const rt::String& fallback = rt::String()) {
    return Lang::t ? rt::String(Lang::t->get(id, nullptr, fallback)) : id;
}

// Numbers shown to the player: up to 15 significant digits, no trailing zeros.
rt::String num(rt::Float v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    if (std::isnan(v)) return u"NaN";
    return rt::String::fromUtf8(buf);
}

rt::Int colorOf(const rt::String& code, rt::Int fallback = 0xFFFFFF) {
    if (Text::COLORS && Text::COLORS->exists(code)) return Text::COLORS->get(code);
    return fallback;
}

rt::Float tileW(HSprite* s) { return s->rawTile ? s->rawTile->width : 0; }
rt::Float tileH(HSprite* s) { return s->rawTile ? s->rawTile->height : 0; }

void setFrame(HSprite* s, const rt::String& group) {
    if (s->groupName != group) s->set(nullptr, group);
}

// The text's drawn height, scale included.
rt::Float textH(g2d::Text* t) { return trunc(t->get_scaleY() * t->get_textHeight()); }

void flowReflow(g2d::Flow* f) {
    if (f->needReflow) f->reflow();
}

// A row's own state, shared by its handlers.
struct SimpleState : rt::Object {
    bool pressed = false;
};
struct ListState : rt::Object {
    rt::Int index = 0;
};
struct SliderState : rt::Object {
    rt::Float value = 0;
    bool pushPending = false;
    bool dragged = false;
};
struct IntSliderState : rt::Object {
    rt::Int index = 0;
    rt::Int shownValue = 0;
    rt::String shownLabel;
    rt::Float fraction = 0;
    bool dragged = false;
    rt::Float pushX = -1;
    rt::Array<g2d::Graphics*>* ticks = new rt::Array<g2d::Graphics*>();
};

}  // namespace

// -- life cycle --

OptionsBase* OptionsBase::construct(Process* pauseUI) {
    curSubKeyboard = 0;
    this->pauseUI = pauseUI;
    Process::construct(pauseUI ? static_cast<libs::Process*>(pauseUI) : Main::ME);
    name = u"Options";
    if (!Main::ME || !Main::ME->root) throw rt::Error(u"Options: the root process has no display root");
    createRootInLayers(Main::ME->root, Const::ROOT_DP_MENU);

    // Over a run the game waits under the menu. (The HUD is hidden here too once the game has
    // one.)
    if (pr::Game::ME) pr::Game::ME->modalPause();

    // Exclusive: the game and the screens below hear nothing while the menu is open, and the
    // press that opened it is not heard by it either.
    controller = Boot::ME->controller->createAccess(u"options", true);

    bg = BG::create(this);
    root->addChildAt(bg, 0);
    mainFlow = g2d::Flow::create();
    root->addChildAt(mainFlow, 2);
    mainContentFlow = g2d::Flow::create();
    if (isTouchMode()) mainFlow->addChild(mainContentFlow);

    title = Assets::makeMedievalText(u"");
    root->addChildAt(title, 0);
    initControlLabel();

    selection = HSprite::create(Assets::ui, u"selectLeftRight");
    selection->pivot->setCenterRatio(0, 0);
    selection->alpha = 0;
    root->addChildAt(selection, 1);

    pressText = Assets::makeText(tr(MSG_PRESS, MSG_PRESS_FALLBACK));
    pressText->set_visible(false);
    root->addChildAt(pressText, 5);

    widgets = new rt::Array<OptionWidget*>();
    curMainMenuId = 0;
    refreshInput = false;
    scrolling = false;
    onResize();
    return this;
}

void OptionsBase::onDispose() {
    Process::onDispose();
    if (controller) controller->dispose();
    if (bg) bg->removeChildren();
}

// -- helpers --

rt::Int OptionsBase::stageW() { return stageWidth(); }
rt::Int OptionsBase::stageH() { return stageHeight(); }
rt::Float OptionsBase::p() { return get_pixelScale(); }

rt::Float OptionsBase::guiPct(const rt::String& key, rt::Float of) { return Cdb::getGUIFloat(key) * 0.01 * of; }

rt::Float OptionsBase::topBand() {
    return guiPct(bg && bg->exceptionDeMerde ? rt::String(u"op_paddingBot") : rt::String(u"op_paddingTop"), stageH());
}

rt::Float OptionsBase::botBand() {
    return guiPct(bg && bg->topBotSame ? rt::String(u"op_paddingTop") : rt::String(u"op_paddingBot"), stageH());
}

bool OptionsBase::isTouchMode() { return pl::TouchController::lastKnownControllerCount < 1; }

g2d::Flow* OptionsBase::defaultParent() { return isTouchMode() ? mainContentFlow : mainFlow; }

void OptionsBase::playUI(const rt::String& path, rt::Float volume) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(path)->toSound(), volume);
}

OptionWidget* OptionsBase::curWidget() {
    if (curWidgetId < 0 || curWidgetId >= widgets->length()) return nullptr;
    return (*widgets)[curWidgetId];
}

rt::Array<rt::Int>* OptionsBase::get_padKeys() {
    auto* out = new rt::Array<rt::Int>();
    for (rt::Int k : PAD_KEYS) out->push(k);
    ::Options* o = Main::ME->options;
    if (o->lstickFunction == 2)
        for (rt::Int k : LSTICK_PAD_KEYS) out->push(k);
    if (o->rstickFunction == 2)
        for (rt::Int k : RSTICK_PAD_KEYS) out->push(k);
    if (o->dpadFunction == 2)
        for (rt::Int k : DPAD_PAD_KEYS) out->push(k);
    return out;
}

// -- sections --

void OptionsBase::setSection(OptionsSection s) {
    tw->completeAll();
    OptionsSection old = curSection;
    bool isNew = s != old;
    if (isNew) {
        if (old == mainSection) curMainMenuId = curWidgetId;
        curWidgetId = 0;
        curSection = s;
    }
    bool backward = s == mainSection ||
                    (s == OptionsSection::S_Sound &&
                     (old == OptionsSection::S_Music || old == OptionsSection::S_SfxVol ||
                      old == OptionsSection::S_SfxAdv)) ||
                    old == OptionsSection::S_KeyboardRebind || old == OptionsSection::S_GamepadRebind;
    rt::Int w = stageW();

    if (!isNew) {
        mainFlow->removeChildren();
        for (OptionWidget* ow : *widgets) ow->remove();
        clean();
        mainFlow->remove();
    } else {
        rt::Array<OptionWidget*>* oldWidgets = widgets->copy();
        g2d::Flow* oldMain = mainFlow;
        g2d::Flow* oldContent = mainContentFlow;
        controller->lock();
        for (OptionWidget* ow : *oldWidgets) {
            ow->interactive->onPush = [](gcore::Event*) {};
            ow->interactive->onRelease = [](gcore::Event*) {};
            ow->interactive->onClick = [](gcore::Event*) {};
            ow->interactive->onMove = [](gcore::Event*) {};
        }
        OptionsBase* self = this;
        tw->create_([oldMain] { return oldMain->get_x(); }, [oldMain](rt::Float v) { oldMain->set_x(v); },
                    std::nullopt, oldMain->get_x() + (backward ? w : -w), libs::misc::TType::TBurnIn, SLIDE_MS)
            ->end([self, oldMain, oldContent, oldWidgets] {
                oldMain->remove();
                oldContent->remove();
                for (OptionWidget* ow : *oldWidgets) ow->remove();
                self->controller->unlock();
                self->clean();
                self->select(self->curSection == self->mainSection ? self->curMainMenuId : 0, true);
                self->selection->alpha = 0;
            });
    }
    layoutSection(isNew, !backward);
}

void OptionsBase::layoutSection(bool isNew, bool forward) {
    rt::Int W = stageW();
    rt::Int H = stageH();
    rt::Float ps = p();
    rt::Float T = topBand(), B = botBand();
    rt::Int N = mobile::Utils::hasNotch() ? trunc(ps * 7) : 0;
    bool touch = isTouchMode();

    mainFlow = g2d::Flow::create();
    root->addChildAt(mainFlow, 2);
    mainContentFlow = g2d::Flow::create();
    if (touch) mainFlow->addChild(mainContentFlow);
    // A section makes its own scroll area or has none: one left by the section sliding away
    // goes with it.
    if (cbmpScroller) {
        cbmpScroller = nullptr;
        scrollerFlow = nullptr;
        boxScroller = nullptr;
        sliderScroller = nullptr;
    }
    if (isNew) {
        g2d::Flow* f = mainFlow;
        f->set_x(forward ? W : -W);
        tw->create_([f] { return f->get_x(); }, [f](rt::Float v) { f->set_x(v); }, std::nullopt, 0,
                    libs::misc::TType::TBurnIn, SLIDE_MS);
    }

    mainFlow->set_horizontalAlign(g2d::FlowAlign::Left);
    mainFlow->set_isVertical(true);
    mainFlow->set_minWidth(std::nullopt);
    mainFlow->set_maxWidth(W);
    mainFlow->set_maxHeight(trunc(H - T - B));
    mainFlow->set_verticalAlign(g2d::FlowAlign::Top);
    bool onMain = curSection == mainSection;
    mainFlow->set_verticalSpacing(trunc(Cdb::getGUIFloat(onMain ? rt::String(u"op_spacingVertMain") : rt::String(u"op_spacingVertSub")) * ps));
    mainFlow->set_y(T + trunc(ps));
    mainFlow->set_maxHeight(trunc(H - T - B - N));
    mainFlow->set_minHeight(trunc(H - T - B - N));
    if (touch) {
        mainFlow->set_horizontalAlign(g2d::FlowAlign::Middle);
        mainFlow->set_minWidth(W);
        mainFlow->set_maxWidth(W);
        mainContentFlow->set_verticalSpacing(mainFlow->verticalSpacing);
        mainContentFlow->set_horizontalSpacing(mainFlow->horizontalSpacing);
        mainFlow->set_verticalSpacing(0);
        mainFlow->set_horizontalSpacing(0);
        mainContentFlow->set_isVertical(true);
        mainContentFlow->set_horizontalAlign(g2d::FlowAlign::Left);
        mainContentFlow->set_verticalAlign(g2d::FlowAlign::Top);
        mainContentFlow->set_maxWidth(mainFlow->maxWidth);
        mainContentFlow->set_maxHeight(mainFlow->maxHeight);
    }
    mainContentFlow->set_maxWidth(mobile::Utils::hasNotch() ? trunc(0.85 * W) : W);
    mainContentFlow->reflow();

    widgets = new rt::Array<OptionWidget*>();
    widgetsHorizontal = false;
    buildCurSection();
    mainFlow->reflow();

    if (cbmpScroller && scrollerFlow) {
        rt::Int available = trunc(H - B - cbmpScroller->get_y() - mainFlow->get_y() - N);
        flowReflow(scrollerFlow);
        rt::Int C = ceilInt(scrollerFlow->calculatedHeight);
        cbmpScroller->height = available < C ? available : C + 1;
        rt::Float M = cbmpScroller->height;
        boxScroller->onResize(trunc(ps * 10), 0.9 * M);
        rt::Float bps = boxScroller->get_pixelScale();
        rt::Int padHpx = trunc(bps * boxScroller->padH);
        boxScroller->set_x(trunc(guiPct(u"op_paddingLeftSub", W)) - 2 * padHpx - boxScroller->wid - trunc(ps * 20));
        boxScroller->set_y(0.05 * M);
        sliderScroller->set_scaleX(ps);
        sliderScroller->set_scaleY(ps);
        sliderScroller->set_x(boxScroller->get_x() + ((boxScroller->wid + 2 * padHpx) >> 1));
        sliderScroller->set_y(boxScroller->get_y());
        bg->onResize();
        updateScroller();
        boxScroller->set_visible(M < C);
        sliderScroller->set_visible(M < C);
    }

    mainFlow->set_verticalAlign(g2d::FlowAlign::Middle);
    mainFlow->reflow();
    title->set_x((W - trunc(title->get_scaleX() * title->get_textWidth())) >> 1);
    title->set_y((T - trunc(title->get_scaleY() * title->get_textHeight())) * 0.5 +
                 (bg->exceptionDeMerde ? trunc(ps * 5) : 0));

    rt::Int i = isNew ? (curSection == mainSection ? curMainMenuId : 0) : curWidgetId;
    OptionWidget* cur = curWidget();
    if (cur && cur->isInScroller) {
        select(i, false);
    } else if (curSection == OptionsSection::S_Mods) {
        select(curWidgetId, true);
    } else {
        select(i);
    }
    Main::ME->options->apply();
}

void OptionsBase::clean() {
    if (!cbmpScroller || curSection != mainSection) return;
    cbmpScroller->remove();
    cbmpScroller = nullptr;
    pressText->set_visible(false);
    if (boxScroller) boxScroller->destroy();
    boxScroller = nullptr;
    if (sliderScroller) {
        HSprite* t = sliderScroller;
        tw->terminate_([t] { return t->get_y(); }, [t](rt::Float v) { t->set_y(v); }, false);
        t->remove();
    }
    sliderScroller = nullptr;
    scrollerFlow = nullptr;
}

void OptionsBase::onQuit() {
    playUI(SFX_BACK);
    if (curSection == OptionsSection::S_Main || killOnBack) {
        destroy();
        Main::ME->options->save();
        libs::Process::resizeAll();
        if (pauseUI) {
            // The pause screen hid itself to open the menu. (It is told that the menu closed
            // once pause screens exist.)
            if (pauseUI->root) pauseUI->root->set_visible(true);
        }
        else if (pr::TitleScreen::ME) {
            pr::TitleScreen::ME->onLeavingOptionsMenu();
            if (Audio::ME) Audio::ME->fadeModalEffect(0);
        }
        return;
    }
    if (curSection == OptionsSection::S_Touch && refreshInput) {
        // The on-screen controls follow the reset layout once the touch HUD exists.
        refreshInput = false;
    }
    switch (curSection) {
        case OptionsSection::S_Gamepad: {
            tool::Controller* c = Boot::ME->controller;
            bool askUnbound = false;
            if (c->mainMode == tool::MainMode::MM_Gamepad) {
                // The main pad button of the menu action: the first set that binds it to a
                // button; a negative code means none.
                tool::BindingProfiles* b = c->get_bindings();
                rt::Array<rt::Int>* sets[] = {b->padA, b->padB, b->padC};
                bool found = false, none = false;
                for (rt::Array<rt::Int>* set : sets) {
                    rt::Int code = !set || set->length() < ACT_MENU + 1 ? 0 : (*set)[ACT_MENU];
                    if (code < 0) {
                        none = true;
                        break;
                    }
                    if (code <= 27) {
                        found = true;
                        break;
                    }
                }
                askUnbound = none || !found;
            }
            if (askUnbound) {
                OptionsBase* self = this;
                Confirmation::create(
                    this, tr(MSG_MENU_UNBOUND), [self] { self->setSection(OptionsSection::S_GamepadRebind); },
                    [] {});
            } else {
                setSection(OptionsSection::S_Main);
            }
            break;
        }
        case OptionsSection::S_GamepadRebind:
            setSection(OptionsSection::S_Gamepad);
            break;
        case OptionsSection::S_KeyboardRebind:
            setSection(OptionsSection::S_Keyboard);
            break;
        case OptionsSection::S_Music:
        case OptionsSection::S_SfxVol:
        case OptionsSection::S_SfxAdv:
            setSection(OptionsSection::S_Sound);
            break;
        default:
            setSection(OptionsSection::S_Main);
            break;
    }
}

// -- selection --

void OptionsBase::select(rt::Int index, bool scroll) {
    rt::Int n = widgets->length();
    if (n == 0) return;
    if (index >= n) index = 0;
    if (index < 0) index = n - 1;
    OptionWidget* prev = curWidget();
    curWidgetId = index;
    OptionWidget* w = (*widgets)[index];
    if (prev != w) playUI(SFX_CLICK1, 0.5);
    if (prev) {
        if (prev->onUpdate && (prev->isSlider || prev->isList)) prev->onUpdate();
        if (prev != w && prev->onSelectionLost) prev->onSelectionLost();
    }
    if (!w->isInScroller || !scroll || !hasScroll()) {
        updateSelectionPos(true, prev);
        return;
    }
    auto* F = static_cast<g2d::Flow*>(w->parent);
    flowReflow(F);
    rt::Float M = cbmpScroller->height;
    rt::Float C = ceilInt(F->calculatedHeight);
    rt::Float h = ceilInt(w->calculatedHeight);
    rt::Float fy = F->get_y(), wy = w->get_y();
    rt::Float target = fy;
    bool moving = false;
    if (fy + wy + h > 0.75 * M && fy > M - C) {
        target = -(wy + h - 0.75 * M);
        if (target < M - C) target = M - C;
        moving = true;
    } else if (fy < 0 && fy + wy < 0.25 * M) {
        target = wy < 0.25 * M ? 0 : -(wy - 0.25 * M);
        moving = true;
    }
    if (moving)
        tw->create_([F] { return F->get_y(); }, [F](rt::Float v) { F->set_y(v); }, std::nullopt, target, std::nullopt,
                    SCROLL_MS);
    updateSelectionPos(true, prev);
    tweenThumb(target);
}

void OptionsBase::updateSelectionPos(bool force, OptionWidget* prev) {
    OptionWidget* w = curWidget();
    if (!w) return;
    g2d::Flow* target = w->isInScroller && scrollerFlow ? scrollerFlow : mainFlow;
    if (selection->parent != target) {
        rt::Float alpha = selection->alpha;
        selection->remove();
        selection = HSprite::create(Assets::ui, u"selectLeftRight");
        selection->pivot->setCenterRatio(0, 0);
        selection->alpha = alpha;
        target->addChildAt(selection, 0);
        target->getProperties(selection)->set_isAbsolute(true);
    }
    rt::Float ps = p();
    selection->set_scaleX(ps * 1.3);
    selection->set_scaleY(ps * 1.3);
    if (force || !prev || prev->isSlider || prev->selectionIsMiddle != w->selectionIsMiddle) {
        if (w->selectionIsMiddle) {
            selection->set(nullptr, u"selectMid");
            selection->pivot->setCenterRatio(0.5, 0.5);
        } else {
            selection->set(nullptr, u"selectLeftRight");
            selection->pivot->setCenterRatio(0, 0.5);
        }
    }
    flowReflow(target);
    selection->set_x(w->getGlobalX());
    selection->set_y(w->getGlobalY());
}

void OptionsBase::onValidate() {
    OptionWidget* w = curWidget();
    if (!w || controller->locked()) return;
    playUI(curSection == OptionsSection::AM_Main ? SFX_SELECT : SFX_CLICK4);
    if (w->onValidate) w->onValidate();
}

bool OptionsBase::moveSelection(rt::Int delta) {
    rt::Int n = widgets->length();
    // One turn around the list at most: a section whose rows are all hidden keeps its selection.
    for (rt::Int tries = 0; tries < n; tries++) {
        select(curWidgetId + delta);
        OptionWidget* w = curWidget();
        if (w && w->visible) return true;
    }
    return false;
}

// -- scroll area --

void OptionsBase::createScroller() {
    rt::Int W = stageW(), H = stageH();
    rt::Float ps = p();
    g2d::Flow* parent = defaultParent();
    cbmpScroller = g2d::Mask::create(W, H, parent);
    g2d::Interactive* area = g2d::Interactive::create(W, H, cbmpScroller);
    scrollerFlow = g2d::Flow::create(cbmpScroller);
    scrollerFlow->set_isVertical(true);
    scrollerFlow->set_verticalSpacing(trunc(Cdb::getGUIFloat(u"op_spacingVertSub") * ps));
    scrollerFlow->set_paddingTop(trunc(ps * 5));
    scrollerFlow->set_paddingBottom(trunc(ps * 5));
    boxScroller = UIBox::drawBoxMain(ps * 10, 0.9 * cbmpScroller->height, 0, 0, 0x0D1225, false);
    cbmpScroller->addChild(boxScroller);
    sliderScroller = HSprite::create(Assets::ui, u"sliderButtonOff", 0, cbmpScroller);
    sliderScroller->pivot->setCenterRatio(0.5, 0.5);
    sliderScroller->set_scaleX(ps);
    sliderScroller->set_scaleY(ps);
    sliderScroller->set_visible(false);

    OptionsBase* self = this;
    g2d::Mask* mask = cbmpScroller;
    g2d::Flow* content = scrollerFlow;
    ScrollDrag* d = drag = new ScrollDrag();
    auto contentHeight = [content] {
        flowReflow(content);
        return static_cast<rt::Float>(ceilInt(content->calculatedHeight));
    };
    area->onWheel = [self, mask, content, contentHeight](gcore::Event* e) {
        if (self->cbmpScroller != mask) return;
        rt::Float M = mask->height, C = contentHeight();
        if (C > M) {
            rt::Int step = trunc(self->p() * 40);
            rt::Float y = content->get_y() + (e->wheelDelta > 0 ? -step : step);
            y = std::clamp(y, M - C, 0.0);
            content->set_y(y);
            self->tweenThumb(y);
        }
        self->boxScroller->set_visible(false);
        self->sliderScroller->set_visible(false);
        self->select(self->curWidgetId, false);
    };
    area->onPush = [self, mask, d](gcore::Event* e) {
        if (self->cbmpScroller != mask) return;
        d->lastX = e->relX;
        d->lastY = e->relY;
        d->pressed = true;
        HSprite* t = self->sliderScroller;
        rt::Float hw = tileW(t) * t->get_scaleX(), hh = tileH(t) * t->get_scaleY();
        d->holdThumb = t->visible && std::abs(e->relX - t->get_x()) <= hw && std::abs(e->relY - t->get_y()) <= hh;
    };
    area->onMove = [self, mask, content, d, contentHeight](gcore::Event* e) {
        if (self->cbmpScroller != mask || !d->pressed) return;
        rt::Float M = mask->height, C = contentHeight();
        if (M - std::max(content->get_y(), 0.0) > C) return;
        rt::Float dx = std::abs(e->relX - d->lastX), dy = e->relY - d->lastY;
        d->lastX = e->relX;
        d->lastY = e->relY;
        if (std::abs(dy) <= dx) return;
        HSprite* t = self->sliderScroller;
        UIBox* box = self->boxScroller;
        if (d->holdThumb) {
            rt::Float len = self->trackLength();
            rt::Float ty = std::clamp(e->relY, box->get_y(), box->get_y() + len);
            t->set_y(ty);
            content->set_y(std::clamp((ty - box->get_y()) / len * (M - C), M - C, 0.0));
        } else {
            rt::Float y = std::clamp(content->get_y() + dy, M - C, 0.0);
            content->set_y(y);
            self->tw->terminate_([t] { return t->get_y(); }, [t](rt::Float v) { t->set_y(v); }, false);
            t->set_y(self->thumbYFor(y));
        }
        self->scrolling = true;
    };
    area->onRelease = [self, d](gcore::Event*) {
        d->holdThumb = false;
        d->pressed = false;
        d->lastX = 0;
        d->lastY = 0;
        self->delayer->addF(u"optionScroll", [self] { self->scrolling = false; }, 1);
    };
}

void OptionsBase::updateScroller() {
    if (!scrollerFlow) return;
    scrollerFlow->reflow();
    if (isTouchMode() && cbmpScroller)
        scrollerFlow->set_x((cbmpScroller->width - ceilInt(scrollerFlow->calculatedWidth)) >> 1);
}

bool OptionsBase::hasScroll() {
    if (!scrollerFlow || !cbmpScroller) return false;
    flowReflow(scrollerFlow);
    return ceilInt(scrollerFlow->calculatedHeight) > cbmpScroller->height;
}

rt::Float OptionsBase::trackLength() {
    if (!boxScroller) return 0;
    return boxScroller->hei + 2 * trunc(boxScroller->get_pixelScale() * boxScroller->padV);
}

rt::Float OptionsBase::thumbYFor(rt::Float y) {
    rt::Float M = cbmpScroller->height;
    rt::Float C = ceilInt(scrollerFlow->calculatedHeight);
    y = std::clamp(y, std::min(M - C, 0.0), 0.0);
    if (C - M <= 0) return boxScroller->get_y();
    return boxScroller->get_y() - y / (C - M) * trackLength();
}

void OptionsBase::tweenThumb(rt::Float y) {
    if (!sliderScroller || !boxScroller || !scrollerFlow || !cbmpScroller) return;
    HSprite* t = sliderScroller;
    tw->create_([t] { return t->get_y(); }, [t](rt::Float v) { t->set_y(v); }, std::nullopt, thumbYFor(y),
                std::nullopt, SCROLL_MS);
    bool over = cbmpScroller->height < ceilInt(scrollerFlow->calculatedHeight);
    boxScroller->set_visible(over);
    sliderScroller->set_visible(over);
}

// -- per frame --

void OptionsBase::update() {
    Process::update();
    if (!cd->has(CD_REBIND_WAIT)) {
        rt::Int n = widgets->length();
        if (n == 0) {
            if (controller->isPressed(ACT_CANCEL)) onQuit();
        } else {
            rt::Int next = widgetsHorizontal ? ACT_RIGHT : ACT_DOWN;
            rt::Int previous = widgetsHorizontal ? ACT_LEFT : ACT_UP;
            auto afterMove = [this] {
                cd->setS(CD_MENU_REPEAT, cd->has(CD_MENU_HOLD) ? 0.06 : 0.2);
                cd->setS(CD_MENU_HOLD, 0.3);
            };
            bool nextDown = controller->isDown(next), prevDown = controller->isDown(previous);
            // At an end of the list only a fresh press wraps around: holding stops there.
            if (nextDown) {
                bool atEnd = curWidgetId == n - 1;
                if (atEnd ? controller->isPressed(next) : !cd->has(CD_MENU_REPEAT)) {
                    moveSelection(1);
                    afterMove();
                }
            }
            if (prevDown) {
                bool atStart = curWidgetId == 0;
                if (atStart ? controller->isPressed(previous) : !cd->has(CD_MENU_REPEAT)) {
                    moveSelection(-1);
                    afterMove();
                }
            }
            if (!nextDown && !prevDown) cd->unset(CD_MENU_HOLD);
            OptionWidget* w = curWidget();
            if (controller->isPressed(ACT_VALIDATE) && w && w->onValidate) onValidate();
            if (controller->isPressed(ACT_CANCEL)) onQuit();
        }
    }
    OptionWidget* w = curWidget();
    if (w && w->onUpdate) w->onUpdate();
    if (shouldUpdateEveryWidget) {
        for (OptionWidget* ow : *widgets)
            if (ow->refreshIcon) ow->refreshIcon();
        shouldUpdateEveryWidget = false;
    }
}

void OptionsBase::onResize() {
    Process::onResize();
    rt::Float y = scrollerFlow ? scrollerFlow->get_y() : 0;
    bg->onResize();
    selection->set_scaleX(p() * 1.3);
    selection->set_scaleY(p() * 1.3);
    setSection(curSection);
    if (scrollerFlow) scrollerFlow->set_y(y);
    if (sliderScroller && boxScroller && scrollerFlow && cbmpScroller) {
        rt::Int padHpx = trunc(boxScroller->get_pixelScale() * boxScroller->padH);
        sliderScroller->set_x(boxScroller->get_x() + ((boxScroller->wid + 2 * padHpx) >> 1));
        HSprite* t = sliderScroller;
        tw->terminate_([t] { return t->get_y(); }, [t](rt::Float v) { t->set_y(v); }, false);
        rt::Float M = cbmpScroller->height, C = ceilInt(scrollerFlow->calculatedHeight);
        if (C > M) t->set_y(boxScroller->get_y() + (-y / (C - M)) * trackLength());
    }
}

void OptionsBase::blur(std::optional<rt::Float> first, std::optional<rt::Float> strength) {
    // A question over the menu blurs it a little more than the default.
    Process::blur(first, strength.value_or(1.5));
    if (fControlLabel) fControlLabel->set_visible(false);
}

void OptionsBase::unblur() {
    Process::unblur();
    if (fControlLabel) fControlLabel->set_visible(true);
}

// -- shared widget rules --

rt::Float OptionsBase::anchorY(g2d::Object* o, rt::Float offset) {
    g2d::col::Point* pt = o->localToGlobal(new g2d::col::Point(0, 0));
    if (selection->parent) selection->parent->globalToLocal(pt);
    return pt->y + offset;
}

rt::Float OptionsBase::toMarkerSpaceX(g2d::Object* o, rt::Float x) {
    g2d::col::Point* pt = o->localToGlobal(new g2d::col::Point(x, 0));
    if (selection->parent) selection->parent->globalToLocal(pt);
    return pt->x;
}

void OptionsBase::stdPointer(OptionWidget* w) {
    OptionsBase* self = this;
    w->interactive->propagateEvents = true;
    auto hover = [self, w](gcore::Event*) {
        if (self->cd->has(CD_REBIND_WAIT)) return;
        rt::Int i = self->widgets->indexOf(w);
        if (i >= 0 && i != self->curWidgetId) self->select(i, false);
    };
    w->interactive->onMove = hover;
    w->interactive->onPush = hover;
    w->interactive->onRelease = [self, w](gcore::Event*) {
        if (self->widgets->indexOf(w) == self->curWidgetId && !self->scrolling) self->onValidate();
    };
}

void OptionsBase::hitArea(OptionWidget* w) {
    if (w->needReflow) w->reflow();
    rt::Int wi = ceilInt(w->calculatedWidth), hi = ceilInt(w->calculatedHeight);
    rt::Int half = stageW() >> 1;
    if (wi < half) w->interactive->width = half;
    if (!isTouchMode()) return;
    rt::Int iw = roundUp(wi * 1.1), ih = roundUp(hi * 1.1);
    w->interactive->width = iw;
    w->interactive->height = ih;
    w->interactive->set_x(roundUp((wi - iw) * 0.5));
    w->interactive->set_y(roundUp((hi - ih) * 0.5));
}

void OptionsBase::centreButton(g2d::Object* button, g2d::Object* label) {
    g2d::col::Point* pt = label->localToGlobal(new g2d::col::Point(0, 0));
    if (button->parent) button->parent->globalToLocal(pt);
    rt::Float th = 0;
    if (auto* b = dynamic_cast<g2d::Bitmap*>(button)) th = b->tile ? b->tile->height : 0;
    if (auto* s = dynamic_cast<HSprite*>(button)) th = tileH(s);
    button->set_y(pt->y + textH(static_cast<g2d::Text*>(label)) * 0.5 - button->get_scaleY() * th * 0.5);
}

// -- widget builders --

void OptionsBase::addSeparator(std::optional<rt::String> label, g2d::Flow* parent) {
    rt::Int W = stageW();
    rt::Float ps = p();
    if (label) {
        Text* t = Assets::makeText(*label, 0xFFFFFF, true, parent);
        t->set_textAlign(g2d::Align::Center);
        t->maxWidthWanted = W * 0.75;
        t->onResize();
        parent->getProperties(t)->paddingTop = trunc(ps * 10);
    }
    HSprite* rule = HSprite::create(Assets::ui, u"walterWhite");
    parent->addChild(rule);
    rule->pivot->setCenterRatio(0, 0);
    rule->alpha = Cdb::getGUIFloat(u"co_alphaLine");
    rt::Int L = trunc(ps * 60);
    g2d::FlowProperties* props = parent->getProperties(rule);
    props->paddingLeft = L;
    props->paddingTop = label ? trunc(-5 * ps) : trunc(5 * ps);
    rule->set_scaleX(W * 0.75 - 2 * L);
    rule->set_scaleY(ps);
    parent->set_needReflow(true);
}

OptionWidget* OptionsBase::addSimpleWidget(const rt::String& label, std::optional<rt::String> desc,
                                           rt::Fn<void()> action, rt::Int leftPadding, g2d::Flow* parent) {
    rt::Float ps = p();
    OptionWidget* w = OptionWidget::create(this, parent ? parent : defaultParent());
    w->isInScroller = parent != nullptr;
    widgets->push(w);
    w->onValidate = [action] {
        action();
        Main::ME->options->apply();
    };
    g2d::Flow* col = g2d::Flow::create(w);
    col->set_isVertical(true);
    col->set_verticalSpacing(trunc(ps * 5));
    if (leftPadding != 0) w->getProperties(col)->paddingLeft = trunc(ps * leftPadding);
    Text* lbl = Assets::makeText(label, 0xFFFFFF, true, col);
    if (desc) {
        Text* d = Assets::makeText(*desc, colorOf(u"ST"), true, col);
        d->maxWidthWanted = trunc(stageW() * 0.75);
        d->onResize();
    }

    OptionsBase* self = this;
    auto* st = new SimpleState();
    g2d::Interactive* ia = w->interactive;
    ia->propagateEvents = true;
    auto onMove = [self, w, lbl](gcore::Event*) {
        if (self->controller->locked()) return;
        lbl->alpha = 0.5;
        if (self->cd->has(CD_REBIND_WAIT)) return;
        rt::Int i = self->widgets->indexOf(w);
        if (i >= 0 && i != self->curWidgetId) self->select(i, false);
    };
    ia->onMove = onMove;
    ia->onPush = [st, onMove](gcore::Event* e) {
        st->pressed = true;
        onMove(e);
    };
    ia->onOut = [st, lbl](gcore::Event*) {
        if (!st->pressed) lbl->alpha = 1;
    };
    ia->onRelease = [self, w, st, lbl](gcore::Event*) {
        lbl->alpha = 1;
        st->pressed = false;
        if (self->widgets->indexOf(w) == self->curWidgetId && !self->scrolling) self->onValidate();
    };
    w->onSelectionLost = [lbl] { lbl->alpha = 1; };
    w->onAfterReflow = [self, w] { self->hitArea(w); };
    w->getGlobalY = [self, lbl] { return self->anchorY(lbl, textH(lbl) * 0.5); };
    w->reflow();
    return w;
}

OptionWidget* OptionsBase::addToggleWidget(const rt::String& label, std::optional<rt::String> desc,
                                           rt::Fn<bool()> toggle, bool initial, g2d::Flow* parent) {
    rt::Float ps = p();
    rt::Int W = stageW();
    OptionWidget* w = OptionWidget::create(this, parent ? parent : defaultParent());
    w->isInScroller = parent != nullptr;
    widgets->push(w);
    HSprite* check = HSprite::create(Assets::ui, initial ? rt::String(u"checkOn") : rt::String(u"checkOff"));
    w->addChildAt(check, 0);
    check->pivot->setCenterRatio(0, 0);
    check->set_scaleX(ps);
    check->set_scaleY(ps);
    g2d::Flow* col = g2d::Flow::create(w);
    col->set_isVertical(true);
    col->set_verticalSpacing(trunc(ps * 5));
    Text* lbl = Assets::makeText(label, 0xFFFFFF, true, col);
    lbl->maxWidthWanted = trunc(W * 0.75);
    lbl->onResize();
    if (desc) {
        Text* d = Assets::makeText(*desc, colorOf(u"ST"), true, col);
        d->maxWidthWanted = trunc(W * 0.75);
        d->onResize();
    }
    col->set_maxWidth(trunc(W - w->paddingLeft - ps * tileW(check) - w->horizontalSpacing));

    OptionsBase* self = this;
    w->onValidate = [self, w, toggle, check] {
        bool v = toggle();
        Main::ME->options->apply();
        setFrame(check, v ? rt::String(u"checkOn") : rt::String(u"checkOff"));
        if (w->needResize) self->onResize();
    };
    stdPointer(w);
    w->onAfterReflow = [self, w, check, lbl] {
        self->hitArea(w);
        self->centreButton(check, lbl);
    };
    w->getGlobalY = [self, check] { return self->anchorY(check, check->get_scaleY() * tileH(check) * 0.5); };
    col->reflow();
    w->reflow();
    if (w->isInScroller) parent->reflow();
    return w;
}

OptionWidget* OptionsBase::addRadioWidget(const rt::String& label, std::optional<rt::String> desc,
                                          rt::Fn<void()> choose, bool chosen, g2d::Flow* parent) {
    rt::Float ps = p();
    OptionWidget* w = OptionWidget::create(this, parent ? parent : defaultParent());
    w->isInScroller = parent && parent == scrollerFlow;
    widgets->push(w);
    auto* button = g2d::Bitmap::create(Assets::ui->getTile(chosen ? rt::String(u"radioButtonOn") : rt::String(u"radioButtonOff")));
    button->color->set(1, 1, 1, 1);
    button->set_scaleX(ps);
    button->set_scaleY(ps);
    w->addChildAt(button, 0);
    Text* lbl = nullptr;
    if (desc) {
        g2d::Flow* col = g2d::Flow::create(w);
        col->set_isVertical(true);
        col->set_verticalSpacing(trunc(ps * 5));
        lbl = Assets::makeText(label, 0xFFFFFF, true, col);
        Text* d = Assets::makeText(*desc, colorOf(u"ST"), true, col);
        d->maxWidthWanted = trunc(stageW() * 0.75);
        d->onResize();
    } else {
        lbl = Assets::makeText(label, 0xFFFFFF, true, w);
    }
    OptionsBase* self = this;
    // The whole section is built again, so every radio of the group shows its own state.
    w->onValidate = [self, choose] {
        choose();
        Main::ME->options->apply();
        self->onResize();
    };
    stdPointer(w);
    w->onAfterReflow = [self, w, button, lbl] {
        self->hitArea(w);
        self->centreButton(button, lbl);
    };
    w->getGlobalY = [self, button] {
        return self->anchorY(button, button->get_scaleY() * (button->tile ? button->tile->height : 0) * 0.5);
    };
    w->reflow();
    return w;
}

OptionWidget* OptionsBase::addRadioLangWidget(g2d::Flow* parent, const rt::String& name, const rt::String& langId,
                                              bool notCurrent, const rt::String& chars) {
    rt::Float ps = p();
    OptionWidget* w = OptionWidget::create(this, parent);
    w->isInScroller = parent && parent == scrollerFlow;
    widgets->push(w);
    auto* button = g2d::Bitmap::create(Assets::ui->getTile(notCurrent ? rt::String(u"radioButtonOff") : rt::String(u"radioButtonOn")));
    button->color->set(1, 1, 1, 1);
    button->set_scaleX(ps);
    button->set_scaleY(ps);
    w->addChildAt(button, 0);
    Text* lbl = Assets::makeText(name, 0xFFFFFF, true, w);
    // Each language's name in a font that has its letters.
    lbl->setLangCharset(chars);
    OptionsBase* self = this;
    w->onValidate = [self, langId] {
        ::Options* o = Main::ME->options;
        o->lang = langId;
        o->ignoreModAutoInstall = true;
        o->apply();
        self->onResize();
        self->initControlLabel();
    };
    stdPointer(w);
    w->onAfterReflow = [self, w, button, lbl] {
        self->hitArea(w);
        self->centreButton(button, lbl);
    };
    w->getGlobalY = [self, button] {
        return self->anchorY(button, button->get_scaleY() * (button->tile ? button->tile->height : 0) * 0.5);
    };
    w->reflow();
    return w;
}

OptionWidget* OptionsBase::addListWidget(const rt::String& label, std::optional<rt::String> desc,
                                         rt::Fn<void(rt::Int)> onChange, rt::Int index, rt::Int count,
                                         rt::Array<rt::String>* choices, rt::Int leftPadding, g2d::Flow* parent) {
    rt::Float ps = p();
    OptionWidget* w = OptionWidget::create(this, parent ? parent : mainFlow);
    w->isList = true;
    w->set_verticalAlign(g2d::FlowAlign::Middle);
    w->selectionIsMiddle = true;
    w->isInScroller = parent != nullptr;
    rt::Float LC = Cdb::getGUIFloat(u"op_listCenter");
    rt::Float AS = Cdb::getGUIFloat(u"op_listArrowSpacing");
    rt::Float ATS = Cdb::getGUIFloat(u"op_listArrowTextSpacing");

    g2d::Flow* col = g2d::Flow::create(w);
    col->set_isVertical(true);
    col->set_verticalSpacing(trunc(ps * 5));
    Text* lbl = Assets::makeText(label, 0xFFFFFF, true, col);
    lbl->maxWidthWanted = trunc(ps * (LC - AS - ATS));
    lbl->onResize();
    if (desc) {
        Text* d = Assets::makeText(*desc, colorOf(u"ST"), true, col);
        d->maxWidthWanted = trunc(ps * (LC - AS - ATS));
        d->onResize();
    }
    g2d::Flow* row = g2d::Flow::create(w);
    HSprite* left = HSprite::create(Assets::ui, u"listArrowLOff", 0, row);
    left->pivot->setCenterRatio(1, 0.5);
    left->set_scaleX(ps);
    left->set_scaleY(ps);
    auto* st = new ListState();
    st->index = index;
    auto choiceText = [choices, st]() -> rt::String {
        return st->index >= 0 && st->index < choices->length() ? (*choices)[st->index] : rt::String(u"");
    };
    Text* value = Assets::makeText(choiceText(), 0xFFFFFF, true, row);
    value->maxWidthWanted = trunc(ps * (AS * 2 - ATS * 2));
    value->onResize();
    value->maxWidthWanted += trunc(ps * AS * 0.4);
    value->onResize();
    HSprite* right = HSprite::create(Assets::ui, u"listArrowROff", 0, row);
    right->pivot->setCenterRatio(0, 0.5);
    right->set_scaleX(ps);
    right->set_scaleY(ps);
    if (leftPadding != 0) w->getProperties(col)->paddingLeft = trunc(ps * leftPadding);

    // The wider the value, the closer the arrows; the row's centre stays near LC whatever the
    // label's width.
    auto layout = [w, row, col, value, ps, AS, LC] {
        w->reflow();
        row->set_horizontalSpacing(
            trunc(trunc(ps * AS) + trunc(ps * AS * 0.2) - 0.5 * row->getProperties(value)->calculatedWidth));
        row->set_paddingLeft(
            trunc(trunc(ps * LC) + trunc(ps * AS * 0.1) - col->get_innerWidth() - 0.5 * row->get_innerWidth()));
        w->reflow();
    };
    auto apply = [st, value, choiceText, onChange, layout] {
        value->set_text(choiceText());
        onChange(st->index);
        layout();
        Main::ME->options->apply();
    };
    OptionsBase* self = this;
    auto step = [self, st, count, apply](rt::Int dir) {
        if (self->cd->has(CD_LIST_STEP)) return;
        self->cd->setS(CD_LIST_STEP, 0.2);
        st->index += dir;
        if (st->index < 0) st->index = count - 1;
        if (st->index >= count) st->index = 0;
        apply();
    };
    layout();
    w->onUpdate = [self, w, step, left, right] {
        if (self->controller->isDown(ACT_LEFT)) step(-1);
        if (self->controller->isDown(ACT_RIGHT)) step(1);
        bool current = self->curWidget() == w;
        setFrame(left, current ? rt::String(u"listArrowLOn") : rt::String(u"listArrowLOff"));
        setFrame(right, current ? rt::String(u"listArrowROn") : rt::String(u"listArrowROff"));
    };
    g2d::Interactive* ia = w->interactive;
    ia->propagateEvents = true;
    ia->onMove = [self, w](gcore::Event*) {
        if (self->cd->has(CD_REBIND_WAIT)) return;
        rt::Int i = self->widgets->indexOf(w);
        if (i >= 0 && i != self->curWidgetId) self->select(i, false);
    };
    ia->onPush = [self, row, col, step, apply](gcore::Event* e) {
        if (self->cd->has(CD_REBIND_WAIT)) return;
        rt::Float c = row->get_x() - col->get_x() + row->calculatedWidth * 0.5;
        step(e->relX > c ? 1 : -1);
        apply();
    };
    w->getGlobalX = [self, row, value] {
        return self->toMarkerSpaceX(value, 0) + 0.5 * row->getProperties(value)->calculatedWidth;
    };
    w->getGlobalY = [self, row, ps] { return self->anchorY(row, trunc(row->get_innerHeight()) * 0.5 + trunc(ps)); };
    widgets->push(w);
    return w;
}

OptionWidget* OptionsBase::addSliderWidget(const rt::String& label, rt::Fn<void(rt::Float)> onChange,
                                           rt::Float step, g2d::Flow* parent, bool percent, bool showValue,
                                           rt::Float min, rt::Float value, rt::Float max, const rt::String& frame,
                                           rt::Int leftPadding) {
    rt::Float ps = p();
    rt::Int W = stageW();
    auto* st = new SliderState();
    st->value = value;
    rt::String off = frame + u"Off", on = frame + u"On";
    OptionWidget* w = OptionWidget::create(this, parent ? parent : defaultParent());
    w->isSlider = true;
    w->isInScroller = parent != nullptr;
    if (leftPadding != 0) w->set_paddingLeft(w->paddingLeft + leftPadding);
    widgets->push(w);
    g2d::Flow* col = g2d::Flow::create(w);
    col->set_isVertical(true);
    col->set_verticalSpacing(trunc(ps * 10));
    Text* lbl = Assets::makeText(label, 0xFFFFFF, true, col);
    UIBox* bar = UIBox::drawBoxMain(W * 0.5, ps * 10, 0, 0, 0x243267, false);
    col->addChild(bar);
    HSprite* knob = HSprite::create(Assets::ui, off, 0, col);
    knob->pivot->setCenterRatio(0.5, 0.5);
    knob->set_scaleX(ps);
    knob->set_scaleY(ps);
    col->getProperties(knob)->set_isAbsolute(true);
    auto barLen = [bar] { return bar->wid + 2 * trunc(bar->get_pixelScale() * bar->padH); };
    auto barThick = [bar] { return bar->hei + 2 * trunc(bar->get_pixelScale() * bar->padV); };
    auto placeKnob = [st, knob, bar, barLen, min, max] {
        knob->set_x(bar->get_x() + (st->value - min) / (max - min) * barLen());
    };
    g2d::Interactive* ia = w->interactive;
    w->onAfterReflow = [w, col, ia, leftPadding, placeKnob] {
        flowReflow(col);
        rt::Int wc = ceilInt(col->calculatedWidth);
        rt::Int iw = roundUp(wc * 1.3);
        ia->width = iw;
        ia->set_x(leftPadding - roundUp((iw - wc) * 0.5));
        placeKnob();
    };
    ia->propagateEvents = true;
    w->reflow();

    auto refresh = [st, step, min, max, percent, showValue, label, lbl, onChange, placeKnob] {
        if (st->value < min) st->value = min;
        if (st->value > max) st->value = max;
        st->value = step * std::floor(st->value / step + 0.5);
        if (st->value < min) st->value = min;
        placeKnob();
        if (percent) {
            lbl->set_text(label + u" " + num(st->value * 100) + u"%");
        } else if (showValue) {
            lbl->set_text(label + u" " + num(st->value));
        }
        onChange(st->value);
        Main::ME->options->applyVolumes();
    };
    OptionsBase* self = this;
    auto fromX = [st, ia, col, min, max, refresh](rt::Float x) {
        rt::Float iw = ia->width, ow = col->get_outerWidth();
        rt::Float f = (x * (iw / ow) - roundUp(iw - ow) * 0.5) / iw;
        st->value = min + f * (max - min);
        refresh();
    };
    ia->onPush = [self, w, st, fromX](gcore::Event* e) {
        if (self->scrolling || self->cd->has(CD_REBIND_WAIT)) return;
        st->pushPending = true;
        if (self->curWidget() == w) {
            rt::Float x = e->relX;
            if (self->hasScroll()) {
                // On a scrolling screen the press may start a drag: wait and see.
                self->delayer->addS(
                    u"updatePosFromTouch",
                    [self, fromX, x] {
                        if (!self->scrolling) fromX(x);
                    },
                    0.1);
            } else {
                fromX(x);
            }
        } else {
            self->select(self->widgets->indexOf(w));
        }
    };
    ia->onMove = [self, w, st, fromX](gcore::Event* e) {
        if (st->pushPending) {
            st->pushPending = false;
            return;
        }
        if (self->curWidget() != w || self->scrolling || self->cd->has(CD_REBIND_WAIT)) return;
        fromX(e->relX);
        st->dragged = true;
    };
    ia->onRelease = [self, w, st, fromX](gcore::Event* e) {
        if (self->curWidget() != w || !st->dragged) return;
        if (self->scrolling || self->cd->has(CD_REBIND_WAIT)) return;
        fromX(e->relX);
        st->dragged = false;
    };
    w->onUpdate = [self, w, st, step, refresh, knob, off, on] {
        auto move = [self, st, refresh](rt::Float by) {
            st->value += by;
            refresh();
            self->cd->setS(CD_SLIDER_REPEAT, self->cd->has(CD_SLIDER_HOLD) ? 0.06 : 0.2);
            self->cd->setS(CD_SLIDER_HOLD, 0.3);
        };
        bool l = self->controller->isDown(ACT_LEFT), r = self->controller->isDown(ACT_RIGHT);
        if (l && !self->cd->has(CD_SLIDER_REPEAT)) move(-step);
        if (r && !self->cd->has(CD_SLIDER_REPEAT)) move(step);
        if (!l && !r) self->cd->unset(CD_SLIDER_HOLD);
        setFrame(knob, self->curWidget() == w ? on : off);
    };
    w->getGlobalY = [self, lbl] { return self->anchorY(lbl, textH(lbl) * 0.5); };

    placeKnob();
    knob->set_y(bar->get_y() + (barThick() >> 1));
    if (percent) {
        lbl->set_text(label + u"    " + num(std::round(value * 1000) / 10) + u"%");
    } else if (showValue) {
        lbl->set_text(label + u"    " + num(value));
    }
    return w;
}

OptionWidget* OptionsBase::addSliderWidgetStep_Int(const rt::String& label, rt::Array<rt::Int>* values,
                                                   rt::Array<rt::String>* labels, rt::Fn<void(rt::Int)> onChange,
                                                   rt::Int value, std::optional<rt::Float> barWidth,
                                                   g2d::Flow* parent, const rt::String& frame, rt::Int leftPadding) {
    if (values->length() != labels->length()) throw rt::Error(u"label and values arrays size mismatch");
    rt::Int start = values->indexOf(value);
    if (start < 0) throw rt::Error(u"invalid default value : " + rt::String::ofInt(value));
    rt::Float ps = p();
    rt::Int W = stageW();
    rt::Int n = values->length();
    rt::String off = frame + u"Off", on = frame + u"On";
    auto* st = new IntSliderState();
    st->index = start;

    OptionWidget* w = OptionWidget::create(this, parent ? parent : defaultParent());
    w->isSlider = true;
    w->set_isVertical(true);
    w->set_verticalSpacing(trunc(ps * 10));
    w->isInScroller = parent != nullptr;
    if (leftPadding != 0) w->set_paddingLeft(w->paddingLeft + leftPadding);
    widgets->push(w);
    g2d::Flow* col = g2d::Flow::create(w);
    col->set_isVertical(true);
    col->set_verticalSpacing(trunc(ps * 10));
    Text* lbl = Assets::makeText(label, 0xFFFFFF, true, col);
    UIBox* bar = UIBox::drawBoxMain(std::min(barWidth.value_or(W * 0.3), static_cast<rt::Float>(W)), ps * 15, 0, 0,
                                    0x0D1225, false);
    col->addChild(bar);
    HSprite* knob = HSprite::create(Assets::ui, off, 0, col);
    knob->pivot->setCenterRatio(0.5, 0.5);
    knob->set_scaleX(ps);
    knob->set_scaleY(ps);
    col->getProperties(knob)->set_isAbsolute(true);
    Text* valueText = Assets::makeText(u"", colorOf(u"ST"), true, col);
    col->getProperties(valueText)->set_isAbsolute(true);
    rt::Float B = bar->wid + 2 * trunc(bar->get_pixelScale() * bar->padH);
    rt::Int T = bar->hei + 2 * trunc(bar->get_pixelScale() * bar->padV);
    st->fraction = static_cast<rt::Float>(st->index) / (n - 1);
    rt::Float s = B / (n - 1);

    g2d::Interactive* ia = w->interactive;
    w->onAfterReflow = [col, ia, leftPadding] {
        rt::Int inner = col->get_innerWidth();
        rt::Int iw = roundUp(inner * 1.3);
        ia->width = iw;
        ia->set_x(leftPadding - roundUp((iw - inner) * 0.5));
    };
    w->reflow();

    auto drawTicks = [st, col, bar, knob, n, s, ps, T] {
        for (rt::Int i = 0; i < n; i++) {
            if (st->ticks->length() <= i) {
                g2d::Graphics* g = g2d::Graphics::create(col);
                col->getProperties(g)->set_isAbsolute(true);
                st->ticks->push(g);
            }
            g2d::Graphics* g = (*st->ticks)[i];
            if (i == st->index) {
                g->set_visible(false);
                continue;
            }
            g->set_visible(true);
            g->clear();
            rt::Float x = bar->get_x() + s * i;
            if (i == 0) x += trunc(ps * 5);
            if (i == n - 1) x -= trunc(ps * 5);
            rt::Int c = colorOf(u"ST", 0);
            g->lineStyle(8, c, 1);
            rt::Float r = ((c >> 16) & 0xFF) / 255.0, gg = ((c >> 8) & 0xFF) / 255.0, b = (c & 0xFF) / 255.0;
            g->addVertex(x, knob->get_y() - 0.4 * T, r, gg, b, 1);
            g->addVertex(x, knob->get_y() + 0.4 * T, r, gg, b, 1);
            g->flush();
        }
    };
    auto showCurrent = [st, values, labels, valueText, drawTicks] {
        st->shownLabel = (*labels)[st->index];
        st->shownValue = (*values)[st->index];
        valueText->set_text(st->shownLabel);
        drawTicks();
    };
    auto apply = [st, showCurrent, onChange, knob, bar, s] {
        st->fraction = std::clamp(st->fraction, 0.0, 1.0);
        showCurrent();
        onChange(st->shownValue);
        knob->set_x(bar->get_x() + s * st->index);
    };
    auto fromX = [st, ia, col, n, apply](rt::Float x) {
        rt::Float iw = ia->width;
        rt::Float f = (x * (iw / ceilInt(col->calculatedWidth)) - roundUp((iw - col->get_innerWidth()) * 0.5)) / iw;
        st->fraction = f;
        st->index = std::clamp<rt::Int>(roundUp(f * (n - 1)), 0, n - 1);
        apply();
    };
    rt::Float F = (B - trunc(ps * 10)) / (n - 1);
    rt::Float D = std::min(F * 0.5, static_cast<rt::Float>(trunc(ps * 20)));
    OptionsBase* self = this;
    ia->onPush = [self, w, st, parent, fromX](gcore::Event* e) {
        bool current = self->curWidget() == w;
        bool inScroller = parent && parent == self->scrollerFlow;
        if (current && !inScroller) fromX(e->relX);
        if (!current) self->select(self->widgets->indexOf(w));
        st->pushX = e->relX;
    };
    ia->onMove = [self, w, st, D, fromX](gcore::Event* e) {
        if (self->curWidget() != w || self->scrolling) return;
        if (e->relX > 0 && std::abs(e->relX - st->pushX) < D) return;
        fromX(e->relX);
        st->dragged = true;
    };
    // In the scroller a tap takes effect on release, once it is clear it was no drag.
    ia->onRelease = [self, w, st, parent, fromX](gcore::Event* e) {
        if (self->curWidget() != w || self->scrolling) return;
        bool inScroller = parent && parent == self->scrollerFlow;
        if (!inScroller && !st->dragged) return;
        fromX(e->relX);
        st->dragged = false;
        st->pushX = -1;
    };
    w->onUpdate = [self, w, st, n, apply, knob, off, on] {
        bool l = self->controller->isDown(ACT_LEFT), r = self->controller->isDown(ACT_RIGHT);
        if (l && !self->cd->has(CD_SLIDER_REPEAT) && st->index > 0) {
            st->index--;
            apply();
            self->cd->setS(CD_SLIDER_REPEAT, 0.2);
        }
        if (r && !self->cd->has(CD_SLIDER_REPEAT) && st->index < n - 1) {
            st->index++;
            apply();
            self->cd->setS(CD_SLIDER_REPEAT, 0.2);
        }
        setFrame(knob, self->curWidget() == w ? on : off);
    };
    w->getGlobalY = [self, lbl] { return self->anchorY(lbl, textH(lbl) * 0.5); };

    knob->set_x(bar->get_x() + st->fraction * B);
    knob->set_y(bar->get_y() + (T >> 1));
    valueText->set_x(bar->get_x() + B + trunc(ps * 15));
    valueText->set_y(bar->get_y() + (T >> 1) - (textH(valueText) / 2));
    showCurrent();
    return w;
}

// -- colour widget --

void OptionsBase::hsvFromColor(rt::Int color, rt::Float& h, rt::Float& s, rt::Float& l) {
    rt::Float r = ((color >> 16) & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = (color & 0xFF) / 255.0;
    rt::Float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    h = 0;
    s = 0;
    l = mx;
    if (d == 0) return;
    s = d / mx;
    rt::Float dR = ((mx - r) / 6 + d / 2) / d, dG = ((mx - g) / 6 + d / 2) / d, dB = ((mx - b) / 6 + d / 2) / d;
    if (r == mx)
        h = dB - dG;
    else if (g == mx)
        h = 1.0 / 3 + dR - dB;
    else if (b == mx)
        h = 2.0 / 3 + dG - dR;
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
}

rt::Int OptionsBase::colorFromHsv(rt::Float h, rt::Float s, rt::Float l) {
    rt::Float r = l, g = l, b = l;
    if (s != 0) {
        rt::Float k = h * 6;
        rt::Int i = static_cast<rt::Int>(std::floor(k));
        rt::Float f = k - i;
        rt::Float a = l * (1 - s), bb = l * (1 - s * f), c = l * (1 - s * (1 - f));
        switch (i) {
            case 0:
            case 6: r = l, g = c, b = a; break;
            case 1: r = bb, g = l, b = a; break;
            case 2: r = a, g = l, b = c; break;
            case 3: r = a, g = bb, b = l; break;
            case 4: r = c, g = a, b = l; break;
            default: r = l, g = a, b = bb; break;
        }
    }
    return roundUp(r * 255) * 65536 + roundUp(g * 255) * 256 + roundUp(b * 255);
}

OptionWidget* OptionsBase::addHSVColorWidget(const rt::String& label, std::optional<rt::String> desc,
                                             rt::Fn<bool()> onToggle, bool enabled, rt::Fn<void(rt::Int)> onColor,
                                             rt::Int color, g2d::Flow* parent) {
    rt::Float ps = p();
    struct State : rt::Object {
        bool enabled = false;
    };
    auto* st = new State();
    st->enabled = enabled;
    OptionWidget* w = OptionWidget::create(this, parent ? parent : mainFlow);
    w->isInScroller = parent != nullptr;
    widgets->push(w);
    HSprite* check = HSprite::create(Assets::ui, enabled ? rt::String(u"checkOn") : rt::String(u"checkOff"));
    w->addChildAt(check, 0);
    check->pivot->setCenterRatio(0, 0);
    check->set_scaleX(ps);
    check->set_scaleY(ps);
    g2d::Flow* col = g2d::Flow::create(w);
    col->set_isVertical(true);
    col->set_verticalSpacing(trunc(ps * 5));
    Text* lbl = Assets::makeText(label, 0xFFFFFF, true, col);
    if (desc) {
        Text* d = Assets::makeText(*desc, colorOf(u"ST"), true, col);
        d->maxWidthWanted = trunc(stageW() * 0.75);
        d->onResize();
    }
    if (enabled) createHSVWidgetSliders(color, onColor, lbl, parent ? parent : mainFlow);
    w->reflow();
    OptionsBase* self = this;
    // The rebuild a frame later shows or drops the sliders; the box waits for it.
    w->onValidate = [self, st, onToggle] {
        st->enabled = onToggle();
        Main::ME->options->apply();
        self->delayer->addF(u"delayOptionsResize", [self] { self->onResize(); }, 1);
    };
    stdPointer(w);
    w->getGlobalY = [self, lbl, check] { return self->anchorY(lbl, check->get_scaleY() * tileH(check) * 0.5); };
    return w;
}

void OptionsBase::createHSVWidgetSliders(rt::Int color, rt::Fn<void(rt::Int)> onColor, Text* preview,
                                         g2d::Flow* parent) {
    using shader::slider::ColorComponentSlider;
    auto* rec = new shader::slider::ColorRecord();
    hsvFromColor(color, rec->h, rec->s, rec->l);
    auto* shaders = new rt::Array<ColorComponentSlider*>();
    auto change = [rec, onColor, shaders, preview] {
        onColor(colorFromHsv(rec->h, rec->s, rec->l));
        for (ColorComponentSlider* sh : *shaders) sh->updateColor(rec);
        // Markup in the label follows the new colours.
        preview->set_text(preview->rawText);
    };
    rt::Int indent = trunc(p() * 40);
    g2d::Flow* target = parent;
    // One slider per component of the colour record, each writing its own field.
    auto component = [&](const rt::String& label, rt::Float shader::slider::ColorRecord::*field) {
        return addSliderWidget(
            label,
            [rec, change, field](rt::Float v) {
                rec->*field = v;
                change();
            },
            0.05, target, false, false, 0, rec->*field, 1, u"sliderLine", indent);
    };
    OptionWidget* hue = component(tr(MSG_HUE), &shader::slider::ColorRecord::h);
    OptionWidget* sat = component(tr(MSG_SATURATION), &shader::slider::ColorRecord::s);
    OptionWidget* val = component(tr(MSG_BRIGHTNESS), &shader::slider::ColorRecord::l);
    // A slider given the screen's main flow lies outside the scroller.
    if (parent == mainFlow) hue->isInScroller = sat->isInScroller = val->isInScroller = false;
    OptionWidget* sliders[3] = {hue, sat, val};
    for (rt::Int i = 0; i < 3; i++) {
        auto* grid = static_cast<g2d::ScaleGrid*>(
            sliders[i]->find([](g2d::Object* o) -> g2d::Object* { return dynamic_cast<g2d::ScaleGrid*>(o); }));
        if (!grid) continue;
        rt::Float width = grid->get_width();
        ColorComponentSlider* sh = nullptr;
        if (i == 0) sh = new shader::slider::ColorHueSlider(rec, width, 0.05);
        if (i == 1) sh = new shader::slider::ColorSatSlider(rec, width, 0.05);
        if (i == 2) sh = new shader::slider::ColorValSlider(rec, width, 0.05);
        shaders->push(sh);
        grid->addShader(sh);
    }
}

// -- rebind rows --

namespace {

// The action's input in one set of the controller's current profile: none when unbound, 0
// when the profile has no entry for it.
std::optional<rt::Int> boundIn(rt::Array<rt::Int>* set, rt::Int action) {
    if (!set || action >= set->length()) return 0;
    rt::Int v = (*set)[action];
    if (v < 0) return std::nullopt;
    return v;
}

constexpr rt::Float REBIND_WAIT_FRAMES = 99999;
constexpr rt::Float REBIND_SETTLE_FRAMES = 5;

}  // namespace

OptionWidget* OptionsBase::addGamepadWidget(g2d::Flow* parent, const rt::String& label, rt::Int action) {
    rt::Float ps = p();
    rt::Int half = stageW() / 2;
    OptionWidget* w = OptionWidget::create(this, parent);
    w->set_verticalAlign(g2d::FlowAlign::Middle);
    w->isInScroller = true;
    w->selectionIsMiddle = true;
    w->set_paddingLeft(0);
    w->interactive->set_x(0);
    w->set_minHeight(trunc(18 * ps));
    widgets->push(w);
    g2d::Flow* labelBox = g2d::Flow::create(w);
    labelBox->set_horizontalAlign(g2d::FlowAlign::Right);
    labelBox->set_minWidth(half);
    labelBox->set_maxWidth(half);
    labelBox->set_paddingRight(trunc(30 * ps));
    Assets::makeText(label, 0xFFFFFF, true, labelBox);
    g2d::Flow* iconBox = g2d::Flow::create(w);
    iconBox->set_minWidth(half);
    iconBox->set_maxWidth(half);
    rt::Int promptW = trunc(pressText->get_textWidth() * pressText->get_scaleX());
    iconBox->set_paddingLeft(std::max(trunc(40 * ps), promptW / 2 + trunc(5 * ps)));
    tool::Controller* c = Boot::ME->controller;
    std::optional<rt::Int> button = boundIn(c->get_bindings()->padA, action);
    ControlIcon* icon = ControlIcon::create(0.5, 0, iconBox);
    icon->setKey(tool::MainKey::MK_Gamepad(button));

    OptionsBase* self = this;
    w->getGlobalX = [self, icon] { return self->toMarkerSpaceX(icon, 0); };
    w->getGlobalY = [self, icon] { return self->anchorY(icon, icon->height * 0.5); };
    g2d::Interactive* ia = w->interactive;
    ia->propagateEvents = true;
    ia->onClick = [self, w](gcore::Event*) {
        rt::Int i = self->widgets->indexOf(w);
        if (i < 0) return;
        self->select(i, false);
        self->onValidate();
    };
    ia->onMove = [self, w](gcore::Event*) {
        if (self->cd->has(CD_REBIND_WAIT)) return;
        rt::Int i = self->widgets->indexOf(w);
        if (i >= 0 && i != self->curWidgetId) self->select(i, false);
    };
    w->onValidate = [self, icon] {
        if (self->cd->has(CD_REBIND_WAIT)) return;
        self->cd->setF(CD_REBIND_WAIT, REBIND_WAIT_FRAMES);
        icon->set_visible(false);
        g2d::col::Point* pt = icon->localToGlobal(new g2d::col::Point(0, 0));
        self->root->globalToLocal(pt);
        Text* t = self->pressText;
        t->set_visible(true);
        t->set_x(pt->x - t->get_textWidth() * t->get_scaleX() * 0.5);
        t->set_y(pt->y + icon->height * 0.5 - t->get_textHeight() * t->get_scaleY() * 0.5);
        self->cd->setF(CD_REBIND_GUARD, 1);
    };
    w->onUpdate = [self, icon, action] {
        if (!self->cd->has(CD_REBIND_WAIT) || self->cd->has(CD_REBIND_GUARD)) return;
        tool::Controller* ctl = Boot::ME->controller;
        auto done = [self, icon] {
            icon->set_visible(true);
            self->pressText->set_visible(false);
            self->cd->setF(CD_REBIND_WAIT, REBIND_SETTLE_FRAMES);
        };
        if (!self->controller->locked()) {
            for (rt::Int b : *self->get_padKeys())
                if (ctl->padIsPressed(b)) {
                    icon->setKey(tool::MainKey::MK_Gamepad(b));
                    done();
                    Main::ME->options->setPadMapping(action, b);
                    Main::ME->options->apply();
                    return;
                }
            // Buttons first: one bound to both a row's choice and back is taken as the choice.
            if (self->controller->isPressed(ACT_CANCEL)) done();
        }
    };
    w->refreshIcon = [icon, action] {
        rt::DynArray* list = Main::ME->options->getKeyFromPadMapping(action);
        if (!list) return;
        if (list->length() == 0 || !list->first().isNumber()) {
            icon->setKey(tool::MainKey::MK_Gamepad(std::nullopt));
        } else {
            icon->setKey(tool::MainKey::MK_Gamepad(list->first().asInt()));
        }
    };
    w->reflow();
    return w;
}

OptionWidget* OptionsBase::addKeyboardWidget(g2d::Flow* parent, const rt::String& label, rt::Int action) {
    OptionWidget* w = OptionWidget::create(this, parent);
    w->set_verticalAlign(g2d::FlowAlign::Middle);
    // The key boxes take the pointer, not the row.
    w->interactive->remove();
    w->set_enableInteractive(false);
    w->isInScroller = true;
    w->selectionIsMiddle = true;
    w->set_horizontalSpacing(0);
    w->set_paddingLeft(0);
    widgets->push(w);
    rt::Int W = (parent && parent->minWidth ? *parent->minWidth : 0) - (parent ? parent->paddingLeft : 0);
    rt::Int quarter = trunc(W * 0.25);
    g2d::Flow* labelBox = g2d::Flow::create(w);
    labelBox->set_minWidth(quarter);
    labelBox->set_maxWidth(quarter);
    Assets::makeText(label, 0xFFFFFF, true, labelBox);
    w->reflow();
    tool::BindingProfiles* b = Boot::ME->controller->get_bindings();
    rt::Array<rt::Int>* sets[3] = {b->primary, b->secondary, b->third};
    auto* boxes = new rt::Array<g2d::Flow*>();
    auto* icons = new rt::Array<ControlIcon*>();
    OptionsBase* self = this;
    for (rt::Int i = 0; i < 3; i++) {
        g2d::Flow* box = g2d::Flow::create(w);
        box->set_minWidth(quarter);
        box->set_maxWidth(quarter);
        box->set_minHeight(ceilInt(w->calculatedHeight));
        box->set_horizontalAlign(g2d::FlowAlign::Middle);
        ControlIcon* icon = ControlIcon::create(0, 0, box);
        icon->setKey(tool::MainKey::MK_Keyboard(boundIn(sets[i], action)));
        box->set_enableInteractive(true);
        box->interactive->set_cursor(gcore::Cursor::Button());
        box->interactive->propagateEvents = true;
        box->interactive->onClick = [self, w, i](gcore::Event*) {
            self->curSubKeyboard = i;
            rt::Int k = self->widgets->indexOf(w);
            if (k < 0) return;
            self->select(k, false);
            self->onValidate();
        };
        box->interactive->onMove = [self, w, i](gcore::Event*) {
            if (self->cd->has(CD_REBIND_WAIT)) return;
            rt::Int k = self->widgets->indexOf(w);
            if (k < 0 || (k == self->curWidgetId && self->curSubKeyboard == i)) return;
            self->curSubKeyboard = i;
            playUI(SFX_CLICK1, 0.5);
            self->select(k, false);
        };
        boxes->push(box);
        icons->push(icon);
    }
    auto centre = [self, boxes](bool xAxis) {
        g2d::Flow* box = (*boxes)[std::clamp<rt::Int>(self->curSubKeyboard, 0, 2)];
        g2d::col::Point* pt =
            box->localToGlobal(new g2d::col::Point(box->calculatedWidth * 0.5, box->calculatedHeight * 0.5));
        if (self->selection->parent) self->selection->parent->globalToLocal(pt);
        return xAxis ? pt->x : pt->y;
    };
    w->getGlobalX = [centre] { return centre(true); };
    w->getGlobalY = [centre] { return centre(false); };
    w->onValidate = [self, icons, centre] {
        if (self->cd->has(CD_REBIND_WAIT)) return;
        self->cd->setF(CD_REBIND_WAIT, REBIND_WAIT_FRAMES);
        (*icons)[self->curSubKeyboard]->alpha = 0;
        // The prompt lies in the root: the box's centre in the root's space.
        g2d::Object* markerParent = self->selection->parent;
        g2d::col::Point* pt = new g2d::col::Point(centre(true), centre(false));
        if (markerParent) markerParent->localToGlobal(pt);
        self->root->globalToLocal(pt);
        Text* t = self->pressText;
        t->set_visible(true);
        t->set_x(pt->x - t->get_textWidth() * t->get_scaleX() * 0.5);
        t->set_y(pt->y - t->get_textHeight() * t->get_scaleY() * 0.5);
        self->cd->setF(CD_REBIND_GUARD, 1);
    };
    w->onUpdate = [self, w, icons, action] {
        bool waiting = self->cd->has(CD_REBIND_WAIT);
        if (!waiting || self->cd->has(CD_REBIND_GUARD)) {
            sdl::Sdl::setRelativeMouseMode(false);
            if (self->controller->locked()) return;
            rt::Int move = 0;
            if (self->controller->isPressed(ACT_LEFT)) move = -1;
            if (self->controller->isPressed(ACT_RIGHT)) move = 1;
            if (move) {
                self->curSubKeyboard = (self->curSubKeyboard + move + 3) % 3;
                playUI(SFX_CLICK1, 0.5);
                self->updateSelectionPos(true, w);
            }
            return;
        }
        sdl::Sdl::setRelativeMouseMode(true);
        ControlIcon* icon = (*icons)[self->curSubKeyboard];
        auto done = [self, icon] {
            icon->alpha = 1;
            self->pressText->set_visible(false);
            self->cd->setF(CD_REBIND_WAIT, REBIND_SETTLE_FRAMES);
        };
        for (rt::Int k : KEYS) {
            if (!gcore::Key::isPressed(k)) continue;
            if (k == 8 || k == 46) {
                icon->setKey(tool::MainKey::MK_Keyboard(std::nullopt));
                Main::ME->options->setKeyMapping(action, self->curSubKeyboard, std::nullopt);
                Main::ME->options->apply();
            } else if (k != 27) {
                icon->setKey(tool::MainKey::MK_Keyboard(k));
                Main::ME->options->setKeyMapping(action, self->curSubKeyboard, k);
                Main::ME->options->apply();
            }
            done();
            return;
        }
        if (!self->controller->locked() && self->controller->isPressed(ACT_CANCEL)) done();
    };
    w->refreshIcon = [icons, action] {
        rt::DynArray* list = Main::ME->options->getKeysFromKeyMapping(action);
        if (!list) return;
        for (rt::Int i = 0; i < list->length() && i < 3; i++)
            if ((*list)[i].isNumber()) (*icons)[i]->setKey(tool::MainKey::MK_Keyboard((*list)[i].asInt()));
    };
    w->reflow();
    return w;
}

}  // namespace ui
