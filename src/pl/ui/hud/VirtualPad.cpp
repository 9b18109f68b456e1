#include "pl/ui/hud/VirtualPad.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/Tile.h"
#include "gcore/Event.h"
#include "gcore/res/Image.h"
#include "pl/Const.h"
#include "pl/MobileRes.h"
#include "ui/Process.h"

namespace pl::ui::hud {

namespace {

rt::Float pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }

bool floatingPad() { return Main::ME && Main::ME->options && Main::ME->options->floatingPad; }

}  // namespace

// -- life cycle --

VirtualPad* VirtualPad::create(std::optional<rt::Float> alpha, g2d::Object* root) {
    auto* p = new VirtualPad();
    p->hud = root;
    p->alpha = alpha.value_or(1);
    p->radius = 5;
    p->padAreaInput = g2d::Interactive::create(0, 0, root);
    p->padAreaInput->onPush = [p](gcore::Event* e) { p->onPushArea(e); };
    p->joystickInput = g2d::Interactive::create(0, 0, root);
    p->joystickInput->isEllipse = true;
    pl::MobileRes::PadImages* images = pl::MobileRes::Pad();
    p->baseDisplay = g2d::Bitmap::create(images->base->toTile(), root);
    p->baseDisplay->alpha = p->alpha;
    p->stickDisplay = g2d::Bitmap::create(images->handle->toTile(), root);
    p->stickDisplay->alpha = p->alpha;
    p->stickDisplay->set_visible(false);
    p->dirty = true;
    p->refresh();
    return p;
}

void VirtualPad::remove() {
    for (g2d::Object* o : {static_cast<g2d::Object*>(padAreaInput), static_cast<g2d::Object*>(joystickInput),
                           static_cast<g2d::Object*>(baseDisplay), static_cast<g2d::Object*>(stickDisplay)})
        if (o) o->remove();
    padAreaInput = joystickInput = nullptr;
    baseDisplay = stickDisplay = nullptr;
    dirty = false;
}

// -- size and look --

void VirtualPad::refresh() {
    if (!dirty || !baseDisplay || !stickDisplay) return;
    // The radius is set here without going through set_radius, which refreshes in turn.
    radius = pl::Const::padScale * 96 * 0.5 * pixelScale();
    rt::Float cx = get_x(), cy = get_y();
    g2d::Tile* base = baseDisplay->tile;
    rt::Float s = 2 * radius / base->height;
    for (g2d::Bitmap* b : {baseDisplay, stickDisplay}) {
        b->set_scaleX(s);
        b->set_scaleY(s);
        b->alpha = alpha;
    }
    joystickInput->width = s * base->width;
    joystickInput->height = s * base->height;
    toBaseCenter = {s * base->width / 2, s * base->height / 2};
    dirty = false;
    // The base was scaled from its corner: put its centre back, and the stick at rest on it.
    baseDisplay->setPosition(cx - toBaseCenter.x, cy - toBaseCenter.y);
    joystickInput->setPosition(baseDisplay->get_x(), baseDisplay->get_y());
    setStickLocalPos(0, 0);
}

rt::Float VirtualPad::set_radius(rt::Float r) {
    rt::Float v = r * pixelScale();
    if (std::fabs(v - radius) > 0.01) dirty = true;
    radius = v;
    refresh();
    return r;
}

rt::Float VirtualPad::set_alpha(rt::Float a) {
    if (a != alpha) dirty = true;
    alpha = a;
    refresh();
    return a;
}

// -- placement --

rt::Float VirtualPad::get_x() { return baseDisplay ? baseDisplay->get_x() + toBaseCenter.x : 0; }

rt::Float VirtualPad::get_y() { return baseDisplay ? baseDisplay->get_y() + toBaseCenter.y : 0; }

void VirtualPad::setPosition(rt::Float x, rt::Float y) { setCenter(x, y); }

void VirtualPad::setCenter(rt::Float x, rt::Float y) {
    if (!baseDisplay) return;
    rt::Float dx = x - get_x(), dy = y - get_y();
    baseDisplay->setPosition(x - toBaseCenter.x, y - toBaseCenter.y);
    joystickInput->setPosition(baseDisplay->get_x(), baseDisplay->get_y());
    stickDisplay->setPosition(stickDisplay->get_x() + dx, stickDisplay->get_y() + dy);
}

void VirtualPad::setStickLocalPos(rt::Float dx, rt::Float dy) {
    if (!stickDisplay) return;
    stickDisplay->setPosition(get_x() + dx - stickDisplay->tile->width * stickDisplay->get_scaleX() / 2,
                              get_y() + dy - stickDisplay->tile->height * stickDisplay->get_scaleY() / 2);
}

void VirtualPad::syncStick(rt::Float x, rt::Float y) {
    setStickLocalPos(radius * x, radius * y);
    if (stickDisplay) stickDisplay->set_visible(x * x + y * y > 0.01);
}

void VirtualPad::setInputSize(rt::Float w, rt::Float h) {
    rt::Float cx = padAreaInput->get_x() + padAreaInput->width / 2;
    rt::Float cy = padAreaInput->get_y() + padAreaInput->height / 2;
    padAreaInput->width = w;
    padAreaInput->height = h;
    padAreaInput->setPosition(cx - w / 2, cy - h / 2);
}

void VirtualPad::setInputPos(rt::Float x, rt::Float y) {
    padAreaInput->setPosition(x - padAreaInput->width / 2, y - padAreaInput->height / 2);
}

bool VirtualPad::get_visible() { return baseDisplay && baseDisplay->visible; }

void VirtualPad::set_visible(bool v) {
    if (padAreaInput) padAreaInput->set_visible(v);
    if (joystickInput) joystickInput->set_visible(v);
    if (baseDisplay) baseDisplay->set_visible(v);
}

void VirtualPad::clampToScreen() {
    rt::Float w = ::ui::Process::stageWidth(), h = ::ui::Process::stageHeight();
    setPosition(std::clamp(get_x(), radius, std::max(radius, w - radius)),
                std::clamp(get_y(), radius, std::max(radius, h - radius)));
}

// -- touch --

void VirtualPad::onPushArea(gcore::Event* e) {
    if (!get_visible()) return;
    stickDisplay->set_visible(false);
    rt::Float px, py;
    if (floatingPad()) {
        rt::Float w = ::ui::Process::stageWidth(), h = ::ui::Process::stageHeight();
        setPosition(std::clamp(e->relX + padAreaInput->get_x(), radius, std::max(radius, w - radius)),
                    std::clamp(e->relY + padAreaInput->get_y(), radius, std::max(radius, h - radius)));
        px = joystickInput->width / 2;
        py = joystickInput->height / 2;
    } else {
        // Both areas share the HUD's root: the point in the joystick area's coordinates, maybe
        // outside its circle (the joystick takes it to the rim).
        px = e->relX + padAreaInput->get_x() - joystickInput->get_x();
        py = e->relY + padAreaInput->get_y() - joystickInput->get_y();
    }
    auto* push = new gcore::Event(gcore::EventKind::EPush, px, py, e->fingerId);
    push->button = 0;
    push->relX = px;
    push->relY = py;
    joystickInput->onPush(push);
}

}  // namespace pl::ui::hud
