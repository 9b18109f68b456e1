#include "ui/CGWidget.h"

#include <cmath>

#include "Assets.h"
#include "Cdb.h"
#include "Main.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/col/Point.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/CustomGame.h"

namespace ui {

namespace {

rt::Float pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }
rt::Int px(rt::Float v) { return static_cast<rt::Int>(v * pixelScale()); }
rt::Int roundHalfUp(rt::Float v) { return static_cast<rt::Int>(std::floor(v + 0.5)); }

}  // namespace

// -- life cycle --

CGWidget* CGWidget::construct(CustomGame* cg, bool isEnable, g2d::Object* parent, bool toggle) {
    CGWidget* self = this;
    if (!getGlobalX) getGlobalX = [self](g2d::Object* space) { return self->originIn(space, true) + self->paddingLeft; };
    if (!getGlobalY) getGlobalY = [self](g2d::Object* space) { return self->originIn(space, false); };
    Flow::construct(parent);
    this->cg = cg;
    this->isEnable = isEnable;
    set_horizontalSpacing(px(8));
    set_verticalSpacing(px(8));
    if (toggle) set_isVertical(true);
    set_paddingLeft(static_cast<rt::Int>(Cdb::getGUIFloat(u"op_paddingLeftMain") * 0.01 * Process::stageWidth() * 0.5));
    set_verticalAlign(g2d::FlowAlign::Top);
    set_enableInteractive(true);
    if (toggle) {
        toggleFlow = g2d::Flow::create(this);
        toggleFlow->set_horizontalSpacing(px(8));
        toggleFlow->set_verticalSpacing(px(5));
        toggleFlow->set_verticalAlign(g2d::FlowAlign::Top);
        toggleFlow->set_enableInteractive(true);
        toggleFlow->interactive->propagateEvents = true;
        set_verticalSpacing(px(20));
    }
    interactive->onPush = [self](gcore::Event*) { self->onPush(); };
    g2d::Interactive* releaseArea = toggleFlow ? toggleFlow->interactive : interactive;
    releaseArea->onRelease = [self](gcore::Event*) { self->onRelease(); };
    return this;
}

// -- state --

bool CGWidget::set_isEnable(bool v) {
    isEnable = v;
    if (onToggleEnable) onToggleEnable();
    return isEnable;
}

void CGWidget::disableAchievement() {
    achiev = libs::gfx::slib::HSprite::create(Assets::gameElements, u"metaLock", 0, this);
    achiev->pivot->setCenterRatio(1, 0);
    g2d::FlowProperties* p = getProperties(achiev);
    p->set_isAbsolute(true);
    achiev->constraintSize(-1, -1);
    set_needReflow(true);
    reflow();
}

// -- layout --

void CGWidget::reflow() {
    Flow::reflow();
    rt::Float ps = pixelScale();
    if (achiev) {
        achiev->set_scaleX(ps);
        achiev->set_scaleY(ps);
        achiev->set_x(paddingLeft - px(10));
        achiev->set_y(-px(3));
    }
    rt::Int ow = static_cast<rt::Int>(std::ceil(calculatedWidth));
    rt::Int oh = static_cast<rt::Int>(std::ceil(calculatedHeight));
    if (interactive) {
        interactive->width = ow;
        interactive->height = roundHalfUp(oh * 1.4);
        interactive->set_x(roundHalfUp((ow - interactive->width) * 0.5));
        interactive->set_y(roundHalfUp((oh - interactive->height) * 0.5));
    }
    if (toggleFlow && toggleFlow->interactive) {
        rt::Int tw = static_cast<rt::Int>(std::ceil(toggleFlow->calculatedWidth));
        rt::Int th = static_cast<rt::Int>(std::ceil(toggleFlow->calculatedHeight));
        toggleFlow->interactive->width = roundHalfUp(tw * 1.2);
        toggleFlow->interactive->height = roundHalfUp(th * 1.4);
        toggleFlow->interactive->set_x(roundHalfUp((tw - toggleFlow->interactive->width) * 0.5));
        toggleFlow->interactive->set_y(roundHalfUp((th - toggleFlow->interactive->height) * 0.5));
    }
}

// -- private --

rt::Float CGWidget::originIn(g2d::Object* space, bool wantX) {
    g2d::col::Point* p = localToGlobal(new g2d::col::Point(0, 0));
    if (space) p = space->globalToLocal(p);
    return wantX ? p->x : p->y;
}

void CGWidget::onPush() {
    if (!cg || !cg->controller || cg->controller->parent->exclusiveId != cg->controller->id) return;
    rt::Int index = cg->widgets->indexOf(this);
    if (index < 0 || index == cg->curWidgetId) return;
    cg->select(index, true);
    // Bring the whole row into view: a row cut by the bottom edge rises to end just above it.
    rt::Float maskH = cg->mask->height;
    rt::Float y = cg->mainFlow->get_y() + this->y;
    rt::Float h = get_outerHeight();
    if (y + h > maskH) {
        cg->mainFlow->set_y(-(this->y + h - maskH + px(isItem ? 10 : 5)));
    } else if (y < 0) {
        cg->mainFlow->set_y(-this->y);
    }
    cg->updateSelectionPos();
}

void CGWidget::onRelease() {
    if (!cg || !cg->controller || cg->controller->parent->exclusiveId != cg->controller->id) return;
    if (cg->widgets->indexOf(this) != cg->curWidgetId || cg->scrolling) return;
    if (onValidate) onValidate();
}

}  // namespace ui
