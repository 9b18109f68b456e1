#include "ui/Window.h"

#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Main.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Interactive.h"
#include "g2d/col/Bounds.h"
#include "libs/Cooldown.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "rt/Error.h"
#include "ui/Console.h"
#include "ui/ControlLabel.h"
#include "ui/UIBox.h"
#include "ui/WindowElement.h"
#include "ui/Wrapper.h"
#include "ui/we/Spacer.h"
#include "ui/we/SpacerLine.h"
#include "ui/we/Text.h"
#include "ui/we/IconText.h"
#include "ui/we/Wrapper.h"

namespace ui {

rt::Array<Window*>* Window::ALL = new rt::Array<Window*>();

namespace {

constexpr rt::Int CLOSING = libs::Cooldown::key(u"closing");

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

}  // namespace

// -- life cycle --

Window* Window::construct(libs::Process* parent) {
    uSpacing = 5;
    Process::construct(parent);
    // Windows run at the inverse of the boot object's debug slow-motion factor.
    if (Boot::ME) speedMod = 1 / Boot::ME->debugSlowMo;
    invalidated = true;
    disableBG = false;
    uMaxWid = 130;
    elements = new rt::Array<WindowElement*>();
    if (!Main::ME || !Main::ME->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(Main::ME->root, Const::ROOT_DP_HUD + 1);
    root->set_visible(!Console::hasFlag(Console::HIDE_UI));
    win = Wrapper::create(root);
    flow = g2d::Flow::create(win);
    flow->set_isVertical(true);
    flow->set_horizontalAlign(g2d::FlowAlign::Middle);
    if (!ALL) ALL = new rt::Array<Window*>();
    ALL->push(this);
    return this;
}

// -- size --

rt::Float Window::set_uMaxWid(rt::Float v) {
    uMaxWid = v;
    if (flow) render();
    return v;
}

// -- elements --

WindowElement* Window::text(const rt::String& text, rt::Int color, bool big) {
    return we::Text::create(this, text, color, big);
}

WindowElement* Window::iconText(g2d::Tile* tile, const rt::String& text, rt::Int color, bool big) {
    return we::IconText::create(this, tile, text, color, big);
}

WindowElement* Window::control(rt::Int action, const rt::String& label, rt::Int color, bool longPress) {
    ControlLabel* c = ControlLabel::create(rt::Array<rt::Int>::of({action}), label, longPress, color, false);
    // On a touch screen a hint of the interaction action lights the HUD's interaction button,
    // once the HUD exists.
    return we::Wrapper::create(this, c, true);
}

WindowElement* Window::activate(const rt::String& label, rt::Int color, bool longPress) {
    return control(ACTION_INTERACT, label, color, longPress);
}

WindowElement* Window::takeAndSell(const rt::String& takeLabel, const rt::String& sellLabel) {
    if (elements->length() > 0) we::Spacer::create(this);
    ControlLabel* take = ControlLabel::create(rt::Array<rt::Int>::of({ACTION_INTERACT}), takeLabel, false, 0xFFFFFF, false);
    ControlLabel* sell = ControlLabel::create(rt::Array<rt::Int>::of({ACTION_INTERACT}), sellLabel, true, 0xFFFFFF, false);
    g2d::Flow* f = g2d::Flow::create(nullptr);
    f->set_isVertical(true);
    f->set_horizontalAlign(g2d::FlowAlign::Middle);
    f->set_verticalSpacing(trunc(2 * get_pixelScale()));
    f->addChild(take);
    f->addChild(sell);
    Window* self = this;
    f->onBeforeReflow = [self, f, take, sell] {
        take->reflow();
        sell->reflow();
        f->set_horizontalSpacing(trunc(self->get_pixelScale() * Cdb::getGUIFloat(u"co_spacingButtons")));
    };
    // On a touch screen the HUD's interaction button lights up here, once the HUD exists.
    return we::Wrapper::create(this, f, true);
}

void Window::title(const rt::String& text) {
    we::Text::create(this, text, 0xFFFFFF, true);
    spacerLine();
}

void Window::spacer() { we::Spacer::create(this); }

void Window::spacerLine(rt::Int color) { we::SpacerLine::create(this, color, 5); }

// -- overridable --

void Window::clear() {
    flow->removeChildren();
    win->removeChildren();
    win->addChildAt(flow, 0);
    // The removed rows are forgotten as well: a window refilled at every use (a tooltip) would
    // otherwise size an ever longer list of detached rows at every layout.
    elements = new rt::Array<WindowElement*>();
}

bool Window::isClosing() { return cd->has(CLOSING); }

void Window::close() {
    if (isClosing()) return;
    cd->setS(CLOSING, 99999);
    // Nothing under the fading window takes the pointer any more.
    g2d::Interactive::create(stageWidth(), stageHeight(), win);
    g2d::Layers* r = root;
    Window* self = this;
    libs::misc::Tween* t =
        tw->create_([r] { return r->alpha; }, [r](rt::Float v) { r->alpha = v; }, std::nullopt, 0, std::nullopt, 300);
    t->onEnd = [self] { self->destroy(); };
}

void Window::render() {
    rt::Float p = get_pixelScale();
    flow->set_maxWidth(trunc(uMaxWid * p));
    flow->set_verticalSpacing(trunc(p * uSpacing));
    flow->set_padding(trunc(p * uSpacing));
    // By index: an element's sizing may not add rows, but a subclass's might.
    for (rt::Int i = 0; i < elements->length(); i++) {
        WindowElement* e = (*elements)[i];
        e->beforeReflow();
        e->reflow();
    }
    flow->reflow();
    g2d::col::Bounds* b = flow->getSize();
    if (bg) {
        bg->remove();
        bg->removeChildren();
    }
    if (!disableBG) {
        UIBox* box = UIBox::drawBoxInfo(trunc(b->xMax - b->xMin), trunc(b->yMax - b->yMin), 0, 0, 0x151E3D, 0.8, true);
        bg = box;
        win->addChildAt(box, 0);
        win->under(box);
    }
}

// -- overridden --

void Window::postUpdate() {
    Process::postUpdate();
    if (!invalidated) return;
    invalidated = false;
    if (fControlLabel) fControlLabel->reflow();
    render();
}

void Window::onResize() {
    Process::onResize();
    render();
}

void Window::onDispose() {
    Process::onDispose();
    clear();
    if (ALL) ALL->remove(this);
}

}  // namespace ui
