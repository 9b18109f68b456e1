#include "ui/OptionWidget.h"

#include <cmath>

#include "Cdb.h"
#include "g2d/FlowAlign.h"
#include "g2d/Interactive.h"
#include "g2d/col/Point.h"
#include "gcore/Cursor.h"
#include "libs/gfx/slib/HSprite.h"
#include "ui/OptionsBase.h"

namespace ui {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

// The point (x, y) of o in the coordinates of the marker's parent.
g2d::col::Point* inMarkerSpace(OptionsBase* screen, g2d::Object* o, rt::Float x, rt::Float y) {
    g2d::col::Point* pt = o->localToGlobal(new g2d::col::Point(x, y));
    g2d::Object* markerParent = screen->selection ? screen->selection->parent : nullptr;
    if (markerParent) markerParent->globalToLocal(pt);
    return pt;
}

}  // namespace

OptionWidget* OptionWidget::construct(OptionsBase* options, g2d::Object* parent) {
    OptionWidget* self = this;
    getGlobalX = [self] {
        rt::Float pad = OptionsBase::isTouchMode() ? 0 : self->paddingLeft;
        return pad + inMarkerSpace(self->options, self, 0, 0)->x;
    };
    getGlobalY = [self] {
        return inMarkerSpace(self->options, self, 0, 0)->y + std::ceil(self->calculatedHeight * 0.5);
    };
    needResize = false;
    Flow::construct(parent);
    this->options = options;
    isSlider = isList = isInScroller = selectionIsMiddle = false;

    rt::Float p = options->get_pixelScale();
    rt::Int w = Process::stageWidth();
    set_horizontalSpacing(trunc(p * 8));
    bool onMain = options->curSection == options->mainSection;
    set_paddingLeft(trunc(Cdb::getGUIFloat(onMain ? rt::String(u"op_paddingLeftMain") : rt::String(u"op_paddingLeftSub")) * 0.01 * w));
    set_verticalAlign(g2d::FlowAlign::Top);
    set_enableInteractive(true);
    if (OptionsBase::isTouchMode()) {
        set_paddingLeft(0);
        set_padding(static_cast<rt::Int>(std::round(p * 5)));
    }
    interactive->set_cursor(gcore::Cursor::Button());
    interactive->set_x(paddingLeft);
    return this;
}

}  // namespace ui
