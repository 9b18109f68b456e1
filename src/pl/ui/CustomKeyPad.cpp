#include "pl/ui/CustomKeyPad.h"

#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/ScaleGrid.h"
#include "g2d/col/Point.h"
#include "g3d/Vector.h"
#include "gcore/Event.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "pl/TouchController.h"
#include "pl/ui/KeyPadSlot.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"

namespace pl::ui {

rt::Fn<KeyPadSlot*(g2d::Object*)> CustomKeyPad::createSlot = [](g2d::Object*) -> KeyPadSlot* { return nullptr; };

namespace {

constexpr char16_t MSG_NAVIGATE[] = u"3a6539a0a38305235041229ac7c49c69b5bd1d31";
constexpr char16_t MSG_RESET[] = u"474567513acd8bb21ae6d6e1c5f1d93d3c1854ce";
constexpr char16_t MSG_EXIT[] = u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91";
// The keys in grid order, three to a row, the 0 alone under them.
constexpr rt::Int PAD_DIGITS[10] = {7, 8, 9, 4, 5, 6, 1, 2, 3, 0};

// A square remembers a push until its release.
struct PressMark : rt::Object {
    bool on = false;
};

rt::String catalogue(const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s)) : s;
}

bool padConnected() { return pl::TouchController::lastKnownControllerCount > 0; }

// Where a node lies relative to the main process's root.
g2d::col::Point* globalOf(g2d::Object* o) {
    auto* p = o->localToGlobal(new g2d::col::Point(0, 0));
    if (Main::ME && Main::ME->root) {
        auto* r = Main::ME->root->localToGlobal();
        p->x -= r->x;
        p->y -= r->y;
    }
    return p;
}

}  // namespace

// -- life cycle --

CustomKeyPad* CustomKeyPad::construct(::ui::Process* opener, const rt::String& titleText, rt::Int value,
                                      rt::Int digits, rt::Fn<void(rt::Int)> onUpdateValue,
                                      rt::Fn<void()> refreshOpener) {
    Process::construct(Main::ME);
    cg = opener;
    this->onUpdateValue = onUpdateValue;
    this->refreshOpener = refreshOpener;
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);
    controller = Boot::ME->controller->createAccess(u"CustomKeyPad", true);
    if (cg) cg->blur();

    rt::Float ps = get_pixelScale();
    // Keeps every touch away from the screens behind.
    backInter = g2d::Interactive::create(stageWidth(), stageHeight());
    backInter->propagateEvents = false;
    root->addChildAt(backInter, 0);
    blackBG = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0);
    blackBG->pivot->setCenterRatio(0, 0);
    blackBG->color->set(0, 0, 0, 1);
    blackBG->alpha = 0.85;
    root->addChildAt(blackBG, 0);

    title = Assets::makeText(titleText);
    root->addChildAt(title, 1);

    fbItems = ::ui::FlowBox::createBoxValidation(nullptr, 5, 5);
    fbPad = ::ui::FlowBox::createBoxValidation(nullptr, 5, 5);
    for (::ui::FlowBox* fb : {fbItems, fbPad}) {
        fb->set_horizontalAlign(g2d::FlowAlign::Middle);
        fb->set_verticalAlign(g2d::FlowAlign::Middle);
        root->addChildAt(fb, 1);
    }
    selectionPadSG = g2d::ScaleGrid::create(Assets::ui->getTile(u"boxSelect"), 8, 8);
    root->addChildAt(selectionPadSG, 2);

    CustomKeyPad* self = this;
    auto* nav = new ControlDef();
    nav->acts = rt::Array<rt::Int>::of({ACTION_PREV, ACTION_NEXT});
    nav->label = catalogue(MSG_NAVIGATE);
    nav->cond = [] { return padConnected(); };
    auto* resetDef = new ControlDef();
    resetDef->acts = rt::Array<rt::Int>::of({ACTION_RESET});
    resetDef->label = catalogue(MSG_RESET);
    resetDef->onAdd = [self](::ui::ControlLabel* c) { c->onRelease = [self](gcore::Event*) { self->reset(); }; };
    auto* exitDef = new ControlDef();
    exitDef->acts = rt::Array<rt::Int>::of({ACTION_EXIT});
    exitDef->label = catalogue(MSG_EXIT);
    exitDef->onAdd = [self](::ui::ControlLabel* c) { c->onRelease = [self](gcore::Event*) { self->exit(); }; };
    createControlLabel(rt::Array<ControlDef*>::of({nav, resetDef, exitDef}));

    wrapperItem = g2d::Flow::create(fbItems);
    wrapperItem->set_horizontalSpacing(static_cast<rt::Int>(ps * 10));
    // The value's digits, zero-padded on the left; a longer value keeps its leading digits.
    rt::String text = rt::String::ofInt(value);
    while (text.length() < digits) text = u"0" + text;
    for (rt::Int i = 0; i < digits; i++) {
        auto* it = new Item();
        rt::Int c = text.charCodeAt(i);
        it->i = c >= '0' && c <= '9' ? c - '0' : 0;
        it->f = square(wrapperItem, [it] { return it->i; }, &it->s, [self, i] { self->select(i); });
        items->push(it);
    }

    wrapperPad = g2d::Flow::create(fbPad);
    wrapperPad->set_multiline(true);
    wrapperPad->set_maxWidth(static_cast<rt::Int>(ps * 110));
    wrapperPad->set_horizontalSpacing(static_cast<rt::Int>(ps * 10));
    wrapperPad->set_verticalSpacing(static_cast<rt::Int>(ps * 10));
    wrapperPad->set_horizontalAlign(g2d::FlowAlign::Middle);
    wrapperPad->set_verticalAlign(g2d::FlowAlign::Middle);
    widPad = 3;
    for (rt::Int k = 0; k < 10; k++) {
        auto* p = new PadItem();
        p->x = k % widPad;
        p->y = k / widPad;
        p->i = PAD_DIGITS[k];
        p->f = square(wrapperPad, [p] { return p->i; }, &p->s, [self, p] {
            self->selectPad(p->x, p->y, true);
            self->onValidate();
        });
        itemsPad->push(p);
    }
    onResize();
    return this;
}

g2d::Flow* CustomKeyPad::square(g2d::Flow* parent, rt::Fn<rt::Int()> digit, KeyPadSlot** slot, rt::Fn<void()> onTap) {
    rt::Int size = static_cast<rt::Int>(get_pixelScale() * 30);
    g2d::Flow* f = g2d::Flow::create(parent);
    f->set_minWidth(size);
    f->set_maxWidth(size);
    f->set_minHeight(size);
    f->set_maxHeight(size);
    f->set_horizontalAlign(g2d::FlowAlign::Middle);
    f->set_verticalAlign(g2d::FlowAlign::Middle);
    *slot = createSlot(f);
    if (*slot && (*slot)->slotDisplay()) {
        if ((*slot)->slotDisplay()->parent != f) f->addChild((*slot)->slotDisplay());
        f->getProperties((*slot)->slotDisplay())->set_isAbsolute(true);
    }
    ::ui::Text* t = Assets::makeText(rt::String::ofInt(digit()), 0xFFFFFF, false, f);
    f->onBeforeReflow = [t, digit] { t->set_text(rt::String::ofInt(digit())); };
    f->set_enableInteractive(true);
    auto* pressed = new PressMark();
    f->interactive->onPush = [f, pressed](gcore::Event*) {
        f->alpha = 0.5;
        pressed->on = true;
    };
    f->interactive->onRelease = [f, pressed, onTap](gcore::Event*) {
        f->alpha = 1;
        if (!pressed->on) return;
        pressed->on = false;
        onTap();
    };
    return f;
}

void CustomKeyPad::refreshSquare(g2d::Flow* f) {
    f->set_needReflow(true);
    f->reflow();
}

// -- selection and input --

void CustomKeyPad::select(rt::Int i) {
    rt::Int n = items->length();
    if (n == 0) return;
    if (i == n) i = 0;
    if (i < 0) i = n - 1;
    if (i >= n) i = n - 1;
    if (curItemId != i && curItemId >= 0 && curItemId < n) {
        if (KeyPadSlot* s = (*items)[curItemId]->s) s->setIconBgColors(std::nullopt);
    }
    curItemId = i;
    if (KeyPadSlot* s = (*items)[i]->s) s->setIconBgColors(SELECTED_COLOR);
}

void CustomKeyPad::selectPad(rt::Int h, rt::Int v, std::optional<bool> force) {
    if (itemsPad->length() == 0) return;
    bool f = force.value_or(false);
    bool special = (curPadVId == 3 && !f) || (v == 3 && f);
    rt::Int col = special ? 1 : (h >= 3 ? 0 : (h < 0 ? 2 : h));
    rt::Int row;
    if (col == 1)
        row = v >= 4 ? 0 : (v < 0 ? 3 : v);
    else
        row = v >= 3 ? 0 : (v < 0 ? 2 : v);
    if (row == 3) col = 0;
    curPadHId = col;
    curPadVId = row;
    updatePadSelection();
}

void CustomKeyPad::updatePadSelection() {
    rt::Int k = curPadHId + curPadVId * widPad;
    if (k < 0 || k >= itemsPad->length()) return;
    g2d::Flow* f = (*itemsPad)[k]->f;
    rt::Float ps = get_pixelScale();
    rt::Int margin = static_cast<rt::Int>(ps * 10);
    selectionPadSG->set_width(static_cast<rt::Int>((std::ceil(f->get_outerWidth()) + margin) / ps));
    selectionPadSG->set_height(static_cast<rt::Int>((std::ceil(f->get_outerHeight()) + margin) / ps));
    g2d::col::Point* p = globalOf(f);
    rt::Int off = static_cast<rt::Int>(ps * 5);
    selectionPadSG->setPosition(p->x - off, p->y - off);
}

void CustomKeyPad::onValidate() {
    play(u"sfx/ui/menu_click1.wav");
    rt::Int k = curPadHId + curPadVId * widPad;
    if (curItemId < 0 || curItemId >= items->length() || k < 0 || k >= itemsPad->length()) return;
    Item* it = (*items)[curItemId];
    it->i = (*itemsPad)[k]->i;
    refreshSquare(it->f);
    select(curItemId + 1);
}

void CustomKeyPad::reset() {
    for (Item* it : *items) {
        it->i = 0;
        refreshSquare(it->f);
    }
    select(0);
    selectPad(1, 1, true);
}

void CustomKeyPad::exit() {
    play(u"sfx/ui/menu_back.wav");
    rt::String text = u"";
    for (Item* it : *items) text += rt::String::ofInt(it->i);
    rt::Int v = text.parseInt().value_or(0);
    if (onUpdateValue) onUpdateValue(v);
    destroy();
}

void CustomKeyPad::play(const char16_t* path) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(rt::String::fromUnits(path))->toSound());
}

// -- overridden --

void CustomKeyPad::update() {
    Process::update();
    if (!controller || destroyed) return;
    auto pressed = [this](rt::Int a) { return controller->isPressed(a); };
    if (pressed(ACTION_NEXT)) select(curItemId + 1);
    if (pressed(ACTION_PREV)) select(curItemId - 1);
    if (pressed(ACTION_RIGHT)) selectPad(curPadHId + 1, curPadVId);
    if (pressed(ACTION_LEFT)) selectPad(curPadHId - 1, curPadVId);
    if (pressed(ACTION_UP)) selectPad(curPadHId, curPadVId - 1);
    if (pressed(ACTION_DOWN)) selectPad(curPadHId, curPadVId + 1);
    if (pressed(ACTION_VALIDATE)) onValidate();
    if (pressed(ACTION_RESET)) reset();
    if (pressed(ACTION_EXIT)) exit();
}

void CustomKeyPad::postUpdate() {
    Process::postUpdate();
    if (selectionPadSG) selectionPadSG->alpha = 0.8 + 0.2 * std::cos(ftime * 0.1 * Cdb::getGUIFloat(u"co_blinkCursorSpeed"));
}

void CustomKeyPad::onResize() {
    Process::onResize();
    if (!blackBG) return;
    rt::Float ps = get_pixelScale();
    rt::Int sw = stageWidth(), sh = stageHeight();
    blackBG->set_scaleX(sw);
    blackBG->set_scaleY(sh);
    backInter->width = sw;
    backInter->height = sh;
    selectionPadSG->set_scaleX(ps);
    selectionPadSG->set_scaleY(ps);
    wrapperItem->reflow();
    wrapperPad->reflow();
    rt::Int margin = static_cast<rt::Int>(ps * 10);
    rt::Int rowW = static_cast<rt::Int>(wrapperItem->calculatedWidth) + margin;
    rt::Int padW = static_cast<rt::Int>(2 * wrapperPad->calculatedWidth) + margin;
    rt::Int w = std::max(rowW, padW);
    rt::Int extra = static_cast<rt::Int>(ps * 20);
    fbItems->set_minWidth(w);
    fbItems->set_maxWidth(w);
    fbPad->set_minWidth(w);
    fbPad->set_maxWidth(w);
    rt::Int hItems = static_cast<rt::Int>(wrapperItem->calculatedHeight + extra);
    rt::Int hPad = static_cast<rt::Int>(wrapperPad->calculatedHeight + extra);
    fbItems->set_minHeight(hItems);
    fbItems->set_maxHeight(hItems);
    fbPad->set_minHeight(hPad);
    fbPad->set_maxHeight(hPad);
    fbItems->reflow();
    fbPad->reflow();
    fbItems->set_x((sw - static_cast<rt::Int>(std::ceil(fbItems->calculatedWidth))) >> 1);
    fbPad->set_x((sw - static_cast<rt::Int>(std::ceil(fbPad->calculatedWidth))) >> 1);
    rt::Int y = (sh - static_cast<rt::Int>(wrapperItem->calculatedHeight + wrapperPad->calculatedHeight +
                                            static_cast<rt::Int>(ps * 50))) >> 1;
    fbItems->set_y(y);
    fbPad->set_y(y + std::ceil(fbItems->calculatedHeight) + margin);
    select(0);
    selectPad(1, 1, true);
    title->onResize();
    title->set_x((sw - title->get_textWidth()) / 2);
    title->set_y(static_cast<rt::Int>(sh * 0.025));
    selectionPadSG->set_visible(padConnected());
}

void CustomKeyPad::onDispose() {
    Process::onDispose();
    // The opener may have gone first when the whole tree is disposed.
    if (cg && !cg->isDisposed() && cg->root) {
        cg->unblur();
        if (refreshOpener) refreshOpener();
    }
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
}

}  // namespace pl::ui
