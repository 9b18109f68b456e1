#include "ui/LightTip.h"

#include <cmath>

#include "Const.h"
#include "Entity.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Layers.h"
#include "libs/Cooldown.h"
#include "pl/TouchController.h"
#include "pr/Level.h"
#include "rt/Num.h"
#include "ui/Console.h"
#include "ui/ControlIcon.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"

namespace ui {

rt::Array<LightTip*>* LightTip::ALL = new rt::Array<LightTip*>();

namespace {

constexpr rt::Int CD_DELAY = libs::Cooldown::key(u"delay");

bool hasPad() { return pl::TouchController::lastKnownControllerCount >= 1; }

}  // namespace

LightTip* LightTip::create(Entity* e, Direction pos) {
    if (!e->_level || !e->_level->root) return nullptr;
    return (new LightTip())->construct(e, pos);
}

LightTip* LightTip::construct(Entity* e, Direction pos) {
    distance = 0;
    Process::construct(e->_level);
    level = e->_level;
    level->uiProcesses->push(this);
    this->e = e;
    this->pos = pos;
    offY = 0;
    controlLabels = new rt::Array<ControlLabel*>();
    texts = new rt::Array<Text*>();
    createRootInLayers(level->root, Const::ROOT_DP_CTX_UI);
    f = g2d::Flow::create(root);
    f->set_isVertical(true);
    f->set_horizontalAlign(g2d::FlowAlign::Middle);
    f->alpha = 0;
    visible = true;
    uWidText = std::nullopt;
    isPermanent = false;
    ALL->push(this);
    onResize();
    if (level->isBlur) blur();
    return this;
}

void LightTip::show() {
    f->alpha = isPermanent ? 1 : 0;
    visible = true;
}

void LightTip::hide() {
    if (destroyed) return;
    visible = false;
    cd->unset(CD_DELAY);
    if (!hasPad()) highlightInteraction(false);
}

void LightTip::setDelayS(rt::Float seconds) {
    if (seconds <= 0)
        cd->unset(CD_DELAY);
    else
        cd->setS(CD_DELAY, seconds);
}

void LightTip::clear() {
    f->removeChildren();
    bmp = nullptr;
    control = nullptr;
    controlLabels = new rt::Array<ControlLabel*>();
    texts = new rt::Array<Text*>();
}

g2d::Object* LightTip::addControl(rt::Int act) {
    control = ControlIcon::action(act, 0, 0, f);
    return control;
}

void LightTip::addControlLabel(rt::Array<rt::Int>* acts, const rt::String& label, bool longPress) {
    ControlLabel* l = ControlLabel::create(acts, label, longPress);
    controlLabels->push(l);
    f->addChild(l);
    if (!hasPad() && acts->indexOf(ACTIVATE) >= 0) highlightInteraction(true);
}

void LightTip::addActivate(const rt::String& label, bool longPress, rt::Int) {
    auto* acts = new rt::Array<rt::Int>();
    acts->push(ACTIVATE);
    ControlLabel* l = ControlLabel::create(acts, label, longPress);
    controlLabels->push(l);
    f->addChild(l);
    if (!hasPad()) highlightInteraction(true);
}

Text* LightTip::addText(const rt::String& text, rt::Int color) {
    Text* t = Text::create(f, true);
    t->set_text(text);
    t->set_textColor(color);
    texts->push(t);
    return t;
}

void LightTip::onResize() {
    Process::onResize();  // the control-label row of the screen
    rt::Float ps = get_pixelScale();
    if (bmp) {
        bmp->set_scaleX(ps);
        bmp->set_scaleY(ps);
    }
    if (control) control->onResize();
    for (ControlLabel* l : *controlLabels) l->resize();
    for (Text* t : *texts) {
        t->onResize();
        if (uWidText) {
            t->maxWidthWanted = rt::toInt(ps * *uWidText);
            t->onResize();
        }
    }
    f->set_horizontalSpacing(rt::toInt(ps * 5));
    f->set_verticalSpacing(rt::toInt(ps * 5));
    f->set_needReflow(true);
}

void LightTip::update() {
    Process::update();
    if (e && e->destroyed) destroy();
}

void LightTip::postUpdate() {
    Process::postUpdate();
    if (!e || !f) return;
    rt::Float ps = get_pixelScale();
    bool shown = visible && e->isOnScreen && (isPermanent || !Console::hasFlag(Console::HIDE_UI));
    if (root->visible != shown) root->set_visible(shown);
    f->setPosition(rt::toInt(-f->get_innerWidth() * 0.5), rt::toInt(offY));
    rt::Float y = e->get_globalUiY();
    if (pos == Direction::Down)
        y += ps * 8 + distance;
    else if (pos == Direction::Up)
        y -= ps * 77 + distance;
    root->setPosition(e->get_globalUiX(), y);
    if (isPermanent) return;
    if (visible && !cd->has(CD_DELAY)) {
        f->alpha += (1 - f->alpha) * 0.1;
        offY *= std::pow(0.8, tmod);
    } else {
        f->alpha += (0 - f->alpha) * 0.1;
        if (f->alpha <= 0.03) root->set_visible(false);
    }
}

void LightTip::onDispose() {
    Process::onDispose();
    if (f) f->removeChildren();
    f = nullptr;
    e = nullptr;
    pos = std::nullopt;
    ALL->remove(this);
    if (level) level->uiProcesses->remove(this);
    if (!hasPad()) highlightInteraction(false);
}

void LightTip::highlightInteraction(bool) {
    // The HUD lights its activate button while a tip offers the action on a touch screen; the
    // HUD comes later.
}

}  // namespace ui
