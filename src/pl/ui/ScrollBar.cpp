#include "pl/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Main.h"
#include "g2d/Interactive.h"
#include "gcore/Event.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "tool/ControllerAccess.h"
#include "ui/UIBox.h"

namespace pl::ui {

namespace {

rt::Float pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }

}  // namespace

// -- life cycle --

ScrollBar* ScrollBar::construct(tool::ControllerAccess* controller, g2d::Object* parent) {
    Object::construct(parent);
    this->controller = controller;
    rt::Float ps = pixelScale();
    box = ::ui::UIBox::drawBoxMain(10 * ps, 10 * ps, 0, 0, 0x0D1225);
    addChild(box);
    slider = libs::gfx::slib::HSprite::create(Assets::ui, u"sliderButtonOff", 0, this);
    slider->pivot->setCenterRatio(0.5, 0.5);
    slider->set_scaleX(ps);
    slider->set_scaleY(ps);
    interactive = g2d::Interactive::create(0, 0, this);
    interactive->onPush = [this](gcore::Event* e) { handlePush(e); };
    interactive->onMove = [this](gcore::Event* e) { handleMove(e); };
    interactive->onRelease = [this](gcore::Event* e) { handleRelease(e); };
    return this;
}

// -- placement --

void ScrollBar::setScrollbarPos(rt::Float x, rt::Float y) {
    pos = {x, y};
    updateScrollbarPos();
}

void ScrollBar::setScrollbarSize(rt::Int width, rt::Int height) {
    // The percentage is read on the old track, so the thumb keeps it on the resized one.
    rt::Float p = get_position();
    wid = width;
    hei = height;
    box->onResize(width, height);
    rt::Float ps = pixelScale();
    slider->set_scaleX(ps);
    slider->set_scaleY(ps);
    updateScrollbarPos();
    set_position(p);
}

void ScrollBar::setScrollbarInteractive(rt::Int width, rt::Int height, rt::Float x, rt::Float y) {
    interactive->width = width;
    interactive->height = height;
    interactive->setPosition(x, y);
}

void ScrollBar::updateScrollbarPos() {
    rt::Float p = get_position();
    if (isVertical) {
        box->set_x(pos.x - wid * 0.5);
        box->set_y(pos.y);
        slider->set_x(box->get_x() + wid * 0.5);
    } else {
        box->set_x(pos.x);
        box->set_y(pos.y - hei * 0.5);
        slider->set_y(box->get_y() + hei * 0.5);
    }
    set_position(p);
    interactive->width = wid;
    interactive->height = hei;
    interactive->setPosition(box->get_x(), box->get_y());
}

// -- position --

// A track of no length reads 0: the thumb must keep a real coordinate while the owner places
// the bar before sizing it.
rt::Float ScrollBar::get_position() {
    if (trackLength() == 0) return 0;
    return (sliderCoord() - trackStart()) / trackLength() * 100;
}

rt::Float ScrollBar::set_position(rt::Float p) {
    rt::Float s = trackStart();
    setSliderCoord(std::clamp(s + p / 100 * trackLength(), s, s + trackLength()));
    return p;
}

void ScrollBar::moveSliderTo(rt::Float v) {
    rt::Float s = trackStart();
    setSliderCoord(std::clamp(v, s, s + trackLength()));
    if (callb) callb(get_position() / 100);
}

bool ScrollBar::checkLerp(rt::Float target) {
    return allowLerp && std::fabs(target - sliderCoord()) < MAX_TO_LERP;
}

bool ScrollBar::shouldScroll() {
    if (isVertical) return std::fabs(startPos.y - lastPos.y) > DELTA_SCROLL.dy;
    return std::fabs(startPos.x - lastPos.x) > DELTA_SCROLL.dx;
}

// -- overridden --

void ScrollBar::sync(g2d::RenderContext* ctx) {
    Object::sync(ctx);
    if (released) {
        if (std::fabs(releaseVelocity) > EPSYLON) {
            moveSliderTo(sliderCoord() + releaseVelocity);
            releaseVelocity *= 0.8;
        }
        return;
    }
    if (isLerping) {
        rt::Float c = sliderCoord();
        moveSliderTo(c + (lerpTo - c) * LERP_RATIO);
    }
}

// -- touch --

bool ScrollBar::isLocked() const { return controller && controller->locked(); }

void ScrollBar::startGesture(rt::Float x, rt::Float y) {
    startPos = lastPos = {x, y};
    rt::Float tx = startPos.x + interactive->get_x();
    rt::Float ty = startPos.y + interactive->get_y();
    rt::Float w = slider->frameData ? slider->frameData->wid : 0;
    rt::Float h = slider->frameData ? slider->frameData->hei : 0;
    // Twice the thumb's drawn size each way: it is drawn centred on its position.
    isSliderTouched = slider->get_y() - slider->get_scaleY() * h < ty && ty < slider->get_y() + slider->get_scaleY() * h &&
                      slider->get_x() - slider->get_scaleX() * w < tx && tx < slider->get_x() + slider->get_scaleX() * w;
    releaseVelocity = 0;
    pushed = true;
    released = false;
}

void ScrollBar::handlePush(gcore::Event* e) {
    if (isLocked()) return;
    startGesture(e->relX, e->relY);
    onPush();
}

void ScrollBar::handleMove(gcore::Event* e) {
    if (isLocked() || cancel) return;
    // A finger that slid onto the area starts the gesture here.
    if (!pushed) startGesture(e->relX, e->relY);
    rt::Float target;
    if (isSliderTouched) {
        target = isVertical ? e->relY + interactive->get_y() : e->relX + interactive->get_x();
    } else {
        Pair previous = lastPos;
        lastPos = {e->relX, e->relY};
        if (!shouldScroll()) return;
        rt::Float d = isVertical ? previous.y - e->relY : previous.x - e->relX;
        releaseVelocity = d * 0.5;
        target = sliderCoord() + d * scrollSpeed;
    }
    lerpTo = target;
    isLerping = checkLerp(target);
    if (!isLerping) moveSliderTo(target);
    onMove(e);
}

void ScrollBar::handleRelease(gcore::Event*) {
    if (!pushed || released) return;
    pushed = false;
    released = true;
    isSliderTouched = false;
    if (isLocked()) {
        cancel = false;
        return;
    }
    if (isLerping) {
        moveSliderTo(lerpTo);
        isLerping = false;
    }
    if (cancel) {
        cancel = false;
        return;
    }
    onRelease();
}

rt::Float ScrollBar::sliderCoord() { return isVertical ? slider->get_y() : slider->get_x(); }

void ScrollBar::setSliderCoord(rt::Float v) {
    if (isVertical)
        slider->set_y(v);
    else
        slider->set_x(v);
}

rt::Float ScrollBar::trackStart() { return isVertical ? box->get_y() : box->get_x(); }

rt::Float ScrollBar::trackLength() const { return isVertical ? hei : wid; }

}  // namespace pl::ui
