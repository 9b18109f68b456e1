#include "ui/FlaskGogglesUI.h"

#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "gcore/Event.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/data/GetText.h"
#include "rt/Error.h"
#include "ui/ControlLabel.h"

namespace ui {

namespace {

constexpr char16_t MSG_CANCEL[] = u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91";
constexpr rt::Int DRAG = libs::Cooldown::key(u"touch");

rt::String tr(const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s, nullptr, s)) : s;
}

}  // namespace

FlaskGogglesUI* FlaskGogglesUI::construct() {
    cancelIsPressed = false;
    moveX = moveY = 0;
    Process::construct(Main::ME);
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);

    FlaskGogglesUI* self = this;
    auto* def = new ControlDef();
    def->acts = rt::Array<rt::Int>::of({ACTION_CANCEL});
    def->label = tr(MSG_CANCEL);
    rt::Array<ControlLabel*>* labels = createControlLabel(rt::Array<ControlDef*>::of({def}));
    if (labels && labels->length() > 0)
        labels->get(0)->onRelease = [self](gcore::Event*) { self->cancelIsPressed = !self->isDragging(); };

    // Below the hint bar, at the stage's size of now.
    touchArea = g2d::Interactive::create(stageWidth(), stageHeight());
    root->addChildAt(touchArea, 0);
    touchArea->onPush = [self](gcore::Event* e) {
        if (self->fingerId != -1) return;
        self->fingerId = e->fingerId;
        self->startX = e->relX;
        self->startY = e->relY;
    };
    touchArea->onMove = [self](gcore::Event* e) {
        if (self->fingerId == -1 || e->fingerId != self->fingerId || !self->startX) return;
        self->cd->setS(DRAG, 99999);
        self->moveX = e->relX - *self->startX;
        self->moveY = *self->startY - e->relY;
    };
    touchArea->onRelease = [self](gcore::Event* e) {
        if (self->fingerId == -1 || e->fingerId != self->fingerId) return;
        self->fingerId = -1;
        self->startX.reset();
        self->startY.reset();
        self->moveX = self->moveY = 0;
        self->delayer->addS(rt::String(), [self] { self->cd->unset(DRAG); }, 0.1);
    };
    return this;
}

bool FlaskGogglesUI::isDragging() { return cd->has(DRAG); }

}  // namespace ui
