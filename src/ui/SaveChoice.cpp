#include "ui/SaveChoice.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "AssistModeData.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "src/Options.h"
#include "g2d/Align.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Mask.h"
#include "g2d/ScaleGrid.h"
#include "g2d/Text.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "gcore/Event.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/TType.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "mobile/Utils.h"
#include "pl/CloudSave.h"
#include "pl/TouchController.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/File.h"
#include "tool/Save.h"
#include "ui/ControlLabel.h"
#include "ui/Confirmation.h"
#include "ui/FlowBox.h"
#include "ui/SaveWindow.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

constexpr char16_t MSG_TITLE[] = u"9a9034e18981cc10e0f572bbd24a6c7d3a99f0a9";
constexpr char16_t MSG_COPY_TITLE[] = u"d443f8f311a392deb900f09bd6e0aa3370b727e2";
constexpr char16_t MSG_DELETE[] = u"1acfc1c7d761310db2e5e876c0cade4d522cfed2";
constexpr char16_t MSG_COPY[] = u"cdd28e1a695416add31ace55ce12c776c54e1414";
constexpr char16_t MSG_SELECT[] = u"be4220f72059bf85bcfc9e3a0ecc3aa6d45776b4";
constexpr char16_t MSG_BACK[] = u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91";
constexpr char16_t MSG_COPY_QUESTION[] = u"57eedd55f0e7bfde21ecd3c9014018db31cfae06";
constexpr char16_t MSG_COPY_WARNING[] = u"e05b353098213d27e46f1728d4ca57ffdd224229";
constexpr char16_t MSG_DELETE_QUESTION[] = u"8eeecde51d1e3ce8893cc4dac0fee6d8acfd88ab";

constexpr char16_t SFX_CLICK[] = u"sfx/ui/menu_click1.wav";
constexpr char16_t SFX_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr char16_t SFX_BACK[] = u"sfx/ui/menu_back.wav";
constexpr char16_t SFX_ERROR[] = u"sfx/ui/menu_error.wav";

constexpr rt::Int MOVE_LOCK = libs::Cooldown::key(u"moveLock");
constexpr rt::Int FAST = libs::Cooldown::key(u"fast");

constexpr rt::Float SLIDE_MS = 150;
constexpr rt::Float HINTS_FADE_MS = 100;
constexpr rt::Int SCROLL_TRACK_COLOR = 0x0D1225;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const char16_t* id, rt::DynRecord* vars = nullptr) {
    rt::String key = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(key, vars)) : key;
}

rt::DynRecord* vars(std::initializer_list<std::pair<const char16_t*, rt::Int>> values) {
    auto* r = new rt::DynRecord();
    for (const auto& [name, v] : values) r->set(rt::String::fromUnits(name), rt::Dyn(v));
    return r;
}

rt::Float gui(const char16_t* key) { return Cdb::getGUIFloat(rt::String::fromUnits(key)); }

}  // namespace

// -- life cycle --

SaveChoice* SaveChoice::construct(Opener* ts) {
    Process::construct(Main::ME);
    this->ts = ts;
    controller = Boot::ME->controller->createAccess(u"modal", true);
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);
    rt::Float s = get_pixelScale();

    fb = FlowBox::createBoxValidationWithBiomeParam(nullptr, 5, 7);
    if (mobile::Utils::hasNotch()) {
        fb->set_maxWidth(trunc(stageWidth() * 0.9));
        fb->set_overflow(true);
    }
    root->addChildAt(fb, 0);
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);

    title = Assets::makeMedievalText(tr(MSG_TITLE), false, fb);
    title->set_textAlign(g2d::Align::MultilineCenter);

    line = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, fb);
    line->pivot->setCenterRatio(0, 0);
    line->alpha = 0.2;

    saves = new rt::Array<SaveWindow*>();

    // Delete and copy need a file and are hidden while a copy waits for its target.
    SaveChoice* self = this;
    auto fileActions = [self] {
        SaveWindow* w = self->selected();
        return !self->isCopying && w && w->si->exists;
    };
    auto def = [](rt::Int act, const char16_t* label, rt::Fn<bool()> cond) {
        auto* d = new ControlDef();
        d->acts = rt::Array<rt::Int>::of({act});
        d->label = tr(label);
        d->cond = cond;
        return d;
    };
    rt::Array<ControlLabel*>* hints = createControlLabel(rt::Array<ControlDef*>::of({
        def(ACTION_UI_SWAP_ALT, MSG_DELETE, fileActions),
        def(ACTION_UI_SWAP, MSG_COPY, fileActions),
        def(ACTION_VALIDATE, MSG_SELECT, nullptr),
        def(ACTION_CANCEL, MSG_BACK, nullptr),
    }));
    rt::Int n = hints->length();
    (*hints)[0]->onRelease = [self](gcore::Event*) { self->onDelete(); };
    (*hints)[1]->onRelease = [self](gcore::Event*) { self->onCopy(); };
    (*hints)[n - 2]->onRelease = [self](gcore::Event*) { self->onValidate(); };
    (*hints)[n - 1]->onRelease = [self](gcore::Event*) { self->onCancel(); };

    saveMask = g2d::Mask::create(0, 0, fb);
    fSave = g2d::Flow::create(saveMask);
    selection = g2d::ScaleGrid::create(Assets::ui->getTile(u"boxSelect"), 8, 8);
    dragged = false;
    fSave->onBeforeReflow = [self] { self->rebuildStrip(); };

    boxScroller = UIBox::drawBoxMain(saveMask->width * 0.9, s * 10, 0, 0, SCROLL_TRACK_COLOR, false);
    saveMask->addChild(boxScroller);
    sliderScroller = libs::gfx::slib::HSprite::create(Assets::ui, u"sliderButtonOff", 0, saveMask);
    sliderScroller->pivot->setCenterRatio(0.5, 0.5);

    // Over the whole viewport, passing every event on to the cards below.
    inter = g2d::Interactive::create(0, 0, saveMask);
    inter->propagateEvents = true;
    inter->onWheel = [self](gcore::Event* e) { self->onWheel(e); };
    inter->onPush = [self](gcore::Event* e) { self->onPush(e); };
    inter->onMove = [self](gcore::Event* e) { self->onMove(e); };
    inter->onRelease = [self](gcore::Event* e) { self->onRelease(e); };
    thumbGrabbed = false;
    pushX = pushY = lastX = lastY = 0;

    // Whatever the current slot, the first card is selected on opening.
    curSaveId = 0;
    onResize();

    // Slides down from above the stage, then the hints fade in.
    rt::Float y = fb->get_y();
    fb->set_y(y - stageHeight());
    fControlLabel->alpha = 0;
    g2d::Object* box = fb;
    g2d::Object* hintBar = fControlLabel;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt, y,
                libs::misc::TType::TBurnIn, SLIDE_MS)
        ->end([self, hintBar] {
            self->tw->create_([hintBar] { return hintBar->alpha; }, [hintBar](rt::Float v) { hintBar->alpha = v; },
                              std::nullopt, 1, std::nullopt, HINTS_FADE_MS);
        });
    return this;
}

void SaveChoice::onDispose() {
    Process::onDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
}

// -- the strip --

rt::Int SaveChoice::stripWidth() {
    if (mobile::Utils::hasNotch()) return trunc(fb->maxWidth.value_or(0) * 0.9);
    return trunc(stageWidth() * 0.95);
}

void SaveChoice::rebuildStrip() {
    fSave->set_x(0);
    fSave->removeChildren();
    rt::Float s = get_pixelScale();
    rt::Int w = stripWidth();
    saveMask->width = w;
    fSave->set_maxWidth(w);
    fSave->set_minWidth(w);
    fSave->set_horizontalSpacing(pixel(5));

    // Ten flask icons and their spacings wide; as tall as the room above the hint bar allows.
    g2d::Tile* flask = Assets::getItem(u"Flask1");
    rt::Float iconW = flask ? flask->width : 0;
    rt::Int wid = trunc(s * iconW * 10 + trunc(s * 5) * 10);
    rt::Int hei = trunc(fControlLabel->get_y() * 0.85) - pixel(30);

    saves = new rt::Array<SaveWindow*>();
    SaveChoice* self = this;
    for (tool::SlotSummary* si : *tool::Save::listSlots(true)) {
        SaveWindow* card = SaveWindow::create(this, wid, hei, si);
        rt::Int pos = saves->length();
        g2d::Interactive* tap = g2d::Interactive::create(wid, hei, card);
        tap->onRelease = [self, pos](gcore::Event*) {
            if (self->dragged) return;
            if (pos == self->curSaveId) {
                self->onValidate();
            } else {
                self->select(pos, false);
            }
        };
        fSave->addChild(card);
        saves->push(card);
    }
    fSave->addChild(selection);
    fSave->getProperties(selection)->set_isAbsolute(true);
    selection->constraintSize(-1, -1);
}

SaveWindow* SaveChoice::selected() {
    return curSaveId >= 0 && curSaveId < saves->length() ? (*saves)[curSaveId] : nullptr;
}

bool SaveChoice::hasScroll() { return ceilInt(fSave->calculatedWidth) > saveMask->width; }

void SaveChoice::onResize() {
    Process::onResize();
    if (!fSave) return;
    rt::Float s = get_pixelScale();
    rt::Int sw = stageWidth();

    fControlLabel->reflow();
    fSave->reflow();
    fSave->set_y(pixel(3));
    fControlLabel->reflow();

    rt::Int stripH = ceilInt(fSave->calculatedHeight);
    saveMask->height = stripH + pixel(30);
    inter->width = saveMask->width;
    inter->height = saveMask->height;

    boxScroller->onResize(saveMask->width * 0.9, s * 10);
    rt::Float bps = boxScroller->get_pixelScale();
    boxScroller->set_x((saveMask->width - boxScroller->wid - trunc(bps * boxScroller->padH) * 2) >> 1);
    boxScroller->set_y(fSave->get_y() + stripH + pixel(8));
    sliderScroller->set_scaleX(s);
    sliderScroller->set_scaleY(s);
    sliderScroller->set_y(boxScroller->get_y() + ((boxScroller->hei + trunc(bps * boxScroller->padV) * 2) >> 1));

    fb->set_verticalSpacing(pixel(2));
    fb->getProperties(title)->paddingBottom = pixel(5);

    rt::Float target = mobile::Utils::hasNotch() ? fb->maxWidth.value_or(0) : sw;
    line->set_scaleX((target - pixel(12)) / Assets::ui->getTile(u"walterWhite")->width);
    line->set_scaleY(s);

    fb->reflow();
    rt::Float fps = fb->box->get_pixelScale();
    fb->set_x((sw - fb->box->wid - trunc(fps * fb->box->padH) * 2) >> 1);
    fb->set_y(trunc(fControlLabel->get_y() - (fb->box->hei + trunc(fps * fb->box->padV) * 2)) >> 1);

    selection->set_scaleX(s);
    selection->set_scaleY(s);
    select(curSaveId, true);
}

// -- selection and scrolling --

void SaveChoice::select(rt::Int id, bool immediate) {
    rt::Int n = saves->length();
    if (n == 0) return;
    if (id == n) id = 0;
    if (id < 0) id = n - 1;
    if (id != curSaveId) play(SFX_CLICK, 0.5);
    tw->completeAll();

    rt::Float target = fSave->get_x();
    // With a pad the strip first moves by one card toward the new selection.
    if (pl::TouchController::lastKnownControllerCount >= 1) {
        rt::Int w = curSaveId >= 0 && curSaveId < n ? (*saves)[curSaveId]->wid : 0;
        rt::Float gx = Main::ME->localToGlobal((*saves)[id])->x;
        if (curSaveId < id && gx + w >= stageWidth()) {
            target = fSave->get_x() - w + pixel(10);
        } else if (id < curSaveId && gx <= 0) {
            target = fSave->get_x() + w - pixel(10);
        }
        if (id == 0) target = pixel(10);
        if (id == n - 1) target = saveMask->width - (ceilInt(fSave->calculatedWidth) + pixel(10));
    }
    curSaveId = id;

    if (hasScroll()) {
        SaveWindow* card = (*saves)[id];
        rt::Float x = card->get_x();
        if (target + x + card->wid > saveMask->width - pixel(10))
            target = -(x + card->wid - saveMask->width + pixel(10));
        if (target + x < pixel(10)) target = -(x - pixel(10));
        scrollTo(target, immediate);
    } else {
        fSave->set_x((saveMask->width - ceilInt(fSave->calculatedWidth)) >> 1);
        moveSelection();
        fControlLabel->reflow();
    }
    bool scroll = hasScroll();
    sliderScroller->set_visible(scroll);
    boxScroller->set_visible(scroll);
}

rt::Float SaveChoice::thumbPos(rt::Float x, rt::Float width) {
    // A strip exactly as wide as the viewport has nowhere to scroll: the thumb rests at the start.
    rt::Float room = width - saveMask->width;
    rt::Float r = room > 0 ? std::clamp(-x / room, 0.0, 1.0) : 0.0;
    rt::Float track = boxScroller->wid + 2 * trunc(boxScroller->get_pixelScale() * boxScroller->padH);
    return boxScroller->get_x() + r * track;
}

void SaveChoice::scrollTo(rt::Float x, bool immediate) {
    rt::Int width = ceilInt(fSave->calculatedWidth);
    if (x > pixel(10)) x = pixel(10);
    if (x < saveMask->width - (width + pixel(10))) x = saveMask->width - (width + pixel(10));
    rt::Float pos = thumbPos(x, width);
    if (immediate) {
        fSave->set_x(x);
        sliderScroller->set_x(pos);
    } else {
        rt::Float ms = gui(u"ts_speedCursor") * 1000;
        g2d::Object* thumb = sliderScroller;
        g2d::Object* strip = fSave;
        tw->create_([thumb] { return thumb->get_x(); }, [thumb](rt::Float v) { thumb->set_x(v); }, std::nullopt, pos,
                    libs::misc::TType::TEaseOut, ms);
        tw->create_([strip] { return strip->get_x(); }, [strip](rt::Float v) { strip->set_x(v); }, std::nullopt, x,
                    libs::misc::TType::TEaseOut, ms);
    }
    moveSelection();
    fControlLabel->reflow();
}

void SaveChoice::moveSelection() {
    SaveWindow* card = selected();
    if (!card) return;
    rt::Float s = get_pixelScale();
    selection->set_x(card->get_x() - pixel(4));
    selection->set_y(card->get_y() - pixel(4));
    selection->set_width(trunc((card->wid + pixel(7)) / s));
    selection->set_height(trunc((card->hei + pixel(8)) / s));
}

// -- per frame --

void SaveChoice::postUpdate() {
    Process::postUpdate();
    selection->alpha = 0.8 + 0.2 * std::cos(ftime * 0.1 * gui(u"co_blinkCursorSpeed"));
}

void SaveChoice::setStepTimers() {
    rt::Float lockS = cd->has(FAST) ? 0.06 : 0.2;
    auto frames = [this](rt::Float seconds) { return std::floor(seconds * cd->baseFps * 1000) / 1000; };
    cd->setF(MOVE_LOCK, frames(lockS));
    cd->setF(FAST, frames(0.3));
}

void SaveChoice::step(rt::Int id) {
    if (cd->has(MOVE_LOCK)) return;
    select(id, false);
    setStepTimers();
}

void SaveChoice::update() {
    Process::update();
    // Save files rewritten by the cloud: this screen goes and a fresh one shows them.
    if (pl::CloudSave::syncOccured) {
        pl::CloudSave::syncOccured = false;
        isCopying = false;
        setDefaultTitle();
        fControlLabel->reflow();
        onCancel();
        if (ts && ts->saveMenu) ts->saveMenu();
        return;
    }
    if (!controller) return;
    rt::Int last = saves->length() - 1;

    bool right = controller->isDown(ACTION_RIGHT);
    bool left = controller->isDown(ACTION_LEFT);
    // Held directions stop at the ends; only a fresh press wraps around.
    if (right) {
        if (curSaveId < last) {
            step(curSaveId + 1);
        } else if (controller->isPressed(ACTION_RIGHT)) {
            select(curSaveId + 1, false);
            setStepTimers();
        }
    }
    if (left) {
        if (curSaveId >= 1) {
            step(curSaveId - 1);
        } else if (controller->isPressed(ACTION_LEFT)) {
            select(curSaveId - 1, false);
            setStepTimers();
        }
    }
    if (!right && !left) cd->unset(FAST);

    if (controller->isPressed(ACTION_VALIDATE)) {
        onValidate();
    } else if (controller->isPressed(ACTION_UI_SWAP_ALT)) {
        onDelete();
    } else if (controller->isPressed(ACTION_UI_SWAP)) {
        onCopy();
    } else if (controller->isPressed(ACTION_CANCEL)) {
        onCancel();
    }
}

// -- actions --

void SaveChoice::setDefaultTitle() { title->set_text(tr(MSG_TITLE)); }

void SaveChoice::refreshHints() { fControlLabel->reflow(); }

void SaveChoice::onValidate() {
    SaveWindow* card = selected();
    if (!card) return;
    tool::SlotSummary* si = card->si;
    SaveChoice* self = this;
    if (isCopying) {
        if (copyFromSlot == si->index) return;
        play(SFX_SELECT);
        fControlLabel->set_visible(false);
        rt::Int from = copyFromSlot, to = si->index;
        rt::String text = tr(MSG_COPY_QUESTION, vars({{u"_from", from + 1}, {u"_to", to + 1}})) + u"\n\n" +
                          tr(MSG_COPY_WARNING, vars({{u"_to", to + 1}}));
        Confirmation::create(
            this, text,
            [self, from, to] {
                self->fControlLabel->set_visible(true);
                tool::Save::copy(from, to);
                self->isCopying = false;
                self->setDefaultTitle();
                self->refreshHints();
                self->fSave->reflow();
                self->refreshHints();
            },
            [self] { self->fControlLabel->set_visible(true); });
        return;
    }
    if (!si->usable) {
        play(SFX_ERROR);
        return;
    }
    play(SFX_SELECT);
    ::Options* o = Main::ME->options;
    o->curSlot = si->index;
    o->save();
    // The rebuild puts the strip back at 0: the scroll position is kept across it.
    rt::Float x = fSave->get_x();
    fSave->reflow();
    fSave->set_x(x);
    moveSelection();
    if (o->assistMode) o->assistMode->pendingAutoHitConfirm = o->assistMode->modeAuto;
}

void SaveChoice::onCopy() {
    SaveWindow* card = selected();
    if (!card || !card->si->exists || isCopying) return;
    isCopying = true;
    copyFromSlot = card->si->index;
    title->set_text(tr(MSG_COPY_TITLE, vars({{u"_numslot", copyFromSlot + 1}})));
    refreshHints();
}

void SaveChoice::onDelete() {
    SaveWindow* card = selected();
    if (!card || !card->si->exists) return;
    fControlLabel->set_visible(false);
    play(SFX_SELECT);
    rt::Int slot = card->si->index;
    SaveChoice* self = this;
    Confirmation::create(
        this, tr(MSG_DELETE_QUESTION),
        [self, slot] {
            self->fControlLabel->set_visible(true);
            // The file and its cloud copy.
            tool::File::delete_(tool::Save::fileName(slot));
            self->fSave->reflow();
            self->refreshHints();
        },
        [self] { self->fControlLabel->set_visible(true); });
}

void SaveChoice::onCancel() {
    play(SFX_BACK);
    if (isCopying) {
        isCopying = false;
        setDefaultTitle();
        refreshHints();
        return;
    }
    SaveChoice* self = this;
    g2d::Object* hintBar = fControlLabel;
    tw->create_([hintBar] { return hintBar->alpha; }, [hintBar](rt::Float v) { hintBar->alpha = v; }, std::nullopt, 0,
                std::nullopt, HINTS_FADE_MS);
    g2d::Object* box = fb;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt,
                fb->get_y() - stageHeight(), libs::misc::TType::TBurnIn, SLIDE_MS)
        ->end([self] { self->destroy(); });
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (ts && ts->onLeavingSubMenu) ts->onLeavingSubMenu(ts->playMenu);
}

// -- blur --

void SaveChoice::blur(std::optional<rt::Float> first, std::optional<rt::Float> strength) {
    Process::blur(first, strength);
    fControlLabel->set_visible(false);
}

void SaveChoice::unblur() {
    Process::unblur();
    fControlLabel->set_visible(true);
}

// -- touch and mouse --

void SaveChoice::onPush(gcore::Event* e) {
    dragged = false;
    pushX = lastX = e->relX;
    pushY = lastY = e->relY;
    // Twice the drawn size of the centred thumb in each direction.
    g2d::Tile* t = Assets::ui->getTile(u"sliderButtonOff");
    rt::Float hw = sliderScroller->get_scaleX() * t->width;
    rt::Float hh = sliderScroller->get_scaleY() * t->height;
    rt::Float tx = sliderScroller->get_x(), ty = sliderScroller->get_y();
    thumbGrabbed = e->relX > tx - hw && e->relX < tx + hw && e->relY > ty - hh && e->relY < ty + hh;
}

void SaveChoice::onMove(gcore::Event* e) {
    if (thumbGrabbed) {
        rt::Float track = boxScroller->wid + 2 * trunc(boxScroller->get_pixelScale() * boxScroller->padH);
        rt::Float t = std::clamp(e->relX - boxScroller->get_x(), 0.0, track);
        if (track > 0) scrollTo(t / track * (saveMask->width - ceilInt(fSave->calculatedWidth)), true);
        return;
    }
    rt::Float prevX = lastX;
    lastX = e->relX;
    lastY = e->relY;
    if (std::abs(pushX - e->relX) > DELTA_SCROLL) {
        dragged = true;
        scrollTo(fSave->get_x() + (e->relX - prevX), true);
    }
}

void SaveChoice::onRelease(gcore::Event*) {
    thumbGrabbed = false;
    pushX = pushY = lastX = lastY = 0;
}

void SaveChoice::onWheel(gcore::Event* e) {
    if (!controller || controller->locked()) return;
    rt::Float d = e->wheelDelta;
    rt::Int outer = ceilInt(fSave->calculatedWidth);
    rt::Float lo = saveMask->width - (outer + pixel(10));
    rt::Float hi = pixel(10);
    rt::Float x = fSave->get_x();
    if ((d > 0 && x > lo) || (d < 1 && x < hi)) {
        sliderScroller->set_x(thumbPos(x, outer));
        x += d > 0 ? -pixel(50) : pixel(50);
        if (x < lo) x = lo;
        if (x > hi) x = hi;
        fSave->set_x(x);
        g2d::Object* thumb = sliderScroller;
        tw->create_([thumb] { return thumb->get_x(); }, [thumb](rt::Float v) { thumb->set_x(v); }, std::nullopt,
                    thumbPos(x, outer), libs::misc::TType::TEaseOut, gui(u"ts_speedCursor") * 1000);
    }
}

void SaveChoice::play(const char16_t* path, rt::Float volume) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(rt::String::fromUnits(path))->toSound(), volume);
}

}  // namespace ui
