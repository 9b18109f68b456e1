#include "ui/Process.h"

#include <algorithm>
#include <cmath>

#include "Cdb.h"
#include "Main.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Layers.h"
#include "g2d/filter/Blur.h"
#include "g3d/pass/Blur.h"
#include "gcore/Window.h"
#include "mobile/Utils.h"
#include "pl/TouchController.h"
#include "ui/ControlLabel.h"

namespace ui {

rt::Array<Process*>* Process::ALL = new rt::Array<Process*>();

namespace {

// The row sits above everything else the screen draws.
constexpr rt::Int CONTROL_LABEL_LAYER = 99;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

}  // namespace

// -- life cycle --

Process* Process::construct(libs::Process* parent) {
    if (!get_pixelScale) get_pixelScale = [] { return Main::ME ? Main::ME->pixelScale : 1.0; };
    libs::Process::construct(parent);
    if (!ALL) ALL = new rt::Array<Process*>();
    ALL->push(this);
    return this;
}

// -- pixel scale --

rt::Int Process::pixel(rt::Float v) { return trunc(get_pixelScale() * v); }

rt::Float Process::pixelScaleFor(rt::Float width, rt::Float height) {
    rt::Float s = std::max(1.0, 3 * std::min(width / 1920, height / 1080));
    return std::floor(4 * s) / 4;
}

rt::Int Process::stageWidth() {
    if (CUSTOM_STAGE_WIDTH > 0) return CUSTOM_STAGE_WIDTH;
    gcore::Window* w = gcore::Window::getInstance();
    return w ? w->get_width() : 0;
}

rt::Int Process::stageHeight() {
    if (CUSTOM_STAGE_HEIGHT > 0) return CUSTOM_STAGE_HEIGHT;
    gcore::Window* w = gcore::Window::getInstance();
    return w ? w->get_height() : 0;
}

// -- blur --

void Process::blur(std::optional<rt::Float>, std::optional<rt::Float> strength) {
    if (!blurFilter) blurFilter = new g2d::filter::Blur();
    blurFilter->pass->set_radius(10);
    blurFilter->pass->set_gain(strength.value_or(1));
    blurFilter->pass->set_linear(0.5);
    blurFilter->pass->set_quality(1);
    root->set_filter(blurFilter);
}

void Process::unblur() { root->set_filter(nullptr); }

// -- button hints --

rt::Array<ControlLabel*>* Process::createControlLabel(rt::Array<ControlDef*>* defs, bool keepSizes) {
    if (fControlLabel) {
        fControlLabel->removeChildren();
    } else {
        fControlLabel = g2d::Flow::create(nullptr);
    }
    fControlLabel->set_verticalAlign(g2d::FlowAlign::Middle);

    auto* pairs = new rt::Array<CondLabel*>();
    auto* out = new rt::Array<ControlLabel*>();
    for (ControlDef* def : *defs) {
        ControlLabel* c = ControlLabel::create(def->acts, def->label);
        c->showBorder();
        fControlLabel->addChild(c);
        auto* pair = new CondLabel();
        pair->cLbl = c;
        pair->cond = def->cond;
        pairs->push(pair);
        if (def->onAdd) def->onAdd(c);
        out->push(c);
    }

    Process* self = this;
    fControlLabel->onBeforeReflow = [self, pairs, keepSizes] { self->beforeRowReflow(pairs, keepSizes); };
    fControlLabel->onAfterReflow = [self] { self->afterRowReflow(); };
    fControlLabel->reflow();
    root->addChildAt(fControlLabel, CONTROL_LABEL_LAYER);
    return out;
}

void Process::beforeRowReflow(rt::Array<CondLabel*>* pairs, bool keepSizes) {
    rt::Float ps = get_pixelScale();
    rt::Int w = stageWidth();
    rt::Int h = stageHeight();
    rt::Int sumSpaced = 0;
    rt::Int sumTight = 0;
    for (CondLabel* p : *pairs) {
        ControlLabel* c = p->cLbl;
        if (!keepSizes) {
            if (pl::TouchController::lastKnownControllerCount > 0) {
                c->set_boxWidth(0);
                c->set_boxHeight(0);
            } else {
                // On a touch screen every hint is a large target.
                c->set_boxWidth(trunc(w / 6.0));
                c->set_boxHeight(trunc(h / 15.0));
            }
        }
        bool shown = !p->cond || p->cond();
        c->set_visible(shown);
        c->reflow();
        if (shown) {
            sumSpaced += c->boxWidth + trunc(ps * Cdb::getGUIFloat(u"co_spacingButtons"));
            sumTight += c->boxWidth + trunc(ps * 3);
        }
    }
    if (sumSpaced > trunc(w * 0.95)) {
        fControlLabel->set_horizontalSpacing(trunc(ps * 3));
        if (w < sumTight) {
            rt::Float k = static_cast<rt::Float>(w) / sumTight;
            fControlLabel->set_scaleX(k);
            fControlLabel->set_scaleY(k);
        }
    } else {
        fControlLabel->set_horizontalSpacing(trunc(ps * Cdb::getGUIFloat(u"co_spacingButtons")));
    }
}

void Process::afterRowReflow() {
    rt::Float ps = get_pixelScale();
    rt::Int w = stageWidth();
    rt::Int h = stageHeight();
    g2d::Flow* row = fControlLabel;
    rt::Int cw = static_cast<rt::Int>(std::ceil(row->calculatedWidth));
    rt::Int ch = static_cast<rt::Int>(std::ceil(row->calculatedHeight));
    rt::Int bottom = mobile::Utils::hasNotch() ? trunc(ps * 25) : trunc(ps * 5);
    if (row->horizontalSpacing < trunc(ps * 5)) {
        // Tight row: centred, whatever its scale.
        row->set_x(trunc(w - row->get_scaleX() * cw) >> 1);
        row->set_y(trunc(h * 0.98) - row->get_scaleY() * ch - bottom);
    } else {
        row->set_x(trunc(w * 0.95) - (cw + trunc(ps * 10)));
        row->set_y(trunc(h * 0.98) - (ch + bottom));
    }
}

// -- overridden --

void Process::onResize() {
    if (fControlLabel) fControlLabel->reflow();
}

void Process::onDispose() {
    if (fControlLabel) fControlLabel->remove();
    if (ALL) ALL->remove(this);
}

}  // namespace ui
