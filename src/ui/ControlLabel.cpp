#include "ui/ControlLabel.h"

#include <cmath>

#include "Assets.h"
#include "Lang.h"
#include "Main.h"
#include "src/Options.h"  // the player's settings, not this folder's menu
#include "g2d/Bitmap.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "g3d/Vector.h"
#include "libs/data/GetText.h"
#include "pl/TouchController.h"
#include "ui/ControlIcon.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

rt::String text(const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? Lang::t->get(s, nullptr, s) : s;
}

bool padConnected() { return pl::TouchController::lastKnownControllerCount > 0; }

}  // namespace

ControlLabel* ControlLabel::construct(rt::Array<rt::Int>* acts, const rt::String& label, bool longPress,
                                      rt::Int color, bool bigText, bool flip) {
    get_pixelScale = [] { return Main::ME ? Main::ME->pixelScale : 1.0; };
    g2d::Flow::construct(nullptr);
    onPush = [](gcore::Event*) { return true; };
    onRelease = [](gcore::Event*) {};
    this->longPress = longPress;
    this->flip = flip;
    icons = new rt::Array<ControlIcon*>();
    customIcons = new rt::Array<g2d::Bitmap*>();
    // With a pad, the long-activate option may move a long press of interact to its own binding.
    rt::Int b = padConnected() && Main::ME && Main::ME->options ? Main::ME->options->longActivateBind : 0;
    for (rt::Int act : *acts) {
        if (act == 6 && longPress && b == 1) act = 35;
        icons->push(ControlIcon::action(act, 0, 0));
    }
    rt::String prefix = longPress && b != 1 ? text(u"53a77d3c9d8386c61d2b93eb6a09f7c9184f5b8c") + u" " : rt::String(u"");
    tfLabel = Assets::makeText(prefix + label, color, bigText);
    noMinSize = false;
    rt::Float ps = get_pixelScale();
    set_boxWidth(static_cast<rt::Int>(std::round(ps * 40)));
    set_boxHeight(static_cast<rt::Int>(std::round(ps * 15)));
    box = UIBox::drawBoxValidation(0, 0, 0, 0, false);
    addChild(box);
    box->set_visible(false);
    visibleBorder = false;
    content = g2d::Object::create();
    colorFilter = g2d::Bitmap::create(g2d::Tile::fromColor(0x364F94, 1, 1, 0.5), content);
    colorFilter->set_visible(false);
    set_enableInteractive(true);
    interactive->onPush = [this](gcore::Event* e) { colorFilter->set_visible(onPush(e)); };
    interactive->onRelease = [this](gcore::Event* e) {
        colorFilter->set_visible(false);
        onRelease(e);
    };
    set_verticalAlign(g2d::FlowAlign::Middle);
    reflow();
    return this;
}

rt::Int ControlLabel::get_hpadding() const { return static_cast<rt::Int>(std::floor(get_pixelScale() + 0.5)); }

// -- state --

bool ControlLabel::set_isActive(bool b) {
    colorFilter->set_visible(!b);
    return isActive = b;
}

void ControlLabel::showBorder(bool show) {
    box->set_visible(show);
    visibleBorder = show;
}

void ControlLabel::updateText(const rt::String& t) {
    tfLabel->set_text(longPress ? t + u" " + text(u"5b03fd169ce6261b42582c49070bae6b26661c90") : t);
    reflow();
}

void ControlLabel::addCustomIconAt(rt::Int index, g2d::Tile* tile) {
    g2d::Bitmap* b = g2d::Bitmap::create(tile);
    b->color->set(1, 1, 1, 1);
    rt::Float ps = get_pixelScale();
    b->set_scaleX(ps);
    b->set_scaleY(ps);
    addChildAt(b, flip ? index + 1 : (index < icons->length() ? index : icons->length()));
    customIcons->push(b);
}

// -- layout --

rt::Int ControlLabel::set_boxWidth(rt::Int v) {
    set_minWidth(v);
    set_maxWidth(v);
    return boxWidth = v;
}

rt::Int ControlLabel::set_boxHeight(rt::Int v) {
    set_minHeight(v);
    set_maxHeight(v);
    return boxHeight = v;
}

void ControlLabel::resize() {
    for (ControlIcon* i : *icons) i->onResize();
    tfLabel->onResize();
}

rt::Int ControlLabel::getIconWidth() {
    rt::Int w = 32;
    for (ControlIcon* i : *icons)
        if (i->width > 0) w += trunc(i->width) + 16;
    return w;
}

g2d::col::Point* ControlLabel::getInnerSize() {
    rt::Int w = trunc(tfLabel->get_textWidth() * tfLabel->get_scaleX()) + (padConnected() ? 0 : 32);
    rt::Float h = trunc(tfLabel->get_textHeight() * tfLabel->get_scaleY());
    for (ControlIcon* i : *icons) {
        if (i->width > 0) w += trunc(i->width) + 16;
        if (i->height > h) h = i->height;
    }
    return new g2d::col::Point(w, h + 2 * get_hpadding());
}

rt::Array<g2d::Object*>* ControlLabel::contentItems() {
    auto* items = new rt::Array<g2d::Object*>();
    if (flip) items->push(tfLabel);
    for (ControlIcon* i : *icons) items->push(i);
    if (!flip) items->push(tfLabel);
    return items;
}

void ControlLabel::setupContent(g2d::Object* container) {
    for (g2d::Object* o : *contentItems()) container->addChild(o);
}

void ControlLabel::reflow() {
    if (padConnected())
        reflowPad();
    else
        reflowTouch();
}

void ControlLabel::reflowTouch() {
    content->remove();
    addChild(content);
    g2d::FlowProperties* cp = getProperties(content);
    cp->set_isAbsolute(true);
    cp->constraint = false;
    setupContent(content);
    resize();
    g2d::col::Point* inner = getInnerSize();
    rt::Int iw = trunc(inner->x), ih = trunc(inner->y);
    set_boxWidth(noMinSize || iw > boxWidth ? iw : boxWidth);
    set_boxHeight(noMinSize || ih > boxHeight ? ih : boxHeight);
    box->set_visible(visibleBorder);
    box->onResize(boxWidth, boxHeight);
    colorFilter->set_scaleX(boxWidth);
    colorFilter->set_scaleY(boxHeight);
    rt::Int dx = trunc(boxWidth - inner->x) >> 1;
    rt::Int y = get_hpadding() + (trunc(boxHeight - inner->y) >> 1);
    rt::Int x = dx + 16;
    auto placeIcons = [&] {
        for (ControlIcon* i : *icons) {
            i->setPosition(x, y);
            if (i->width > 0) x += trunc(i->width) + 16;
        }
    };
    if (!flip) {
        placeIcons();
        tfLabel->setPosition(x, y);
    } else {
        tfLabel->setPosition(dx + 16, y);
        rt::Int lw = trunc(tfLabel->get_textWidth() * tfLabel->get_scaleX());
        if (lw >= 1) x = dx + lw + 32;
        placeIcons();
    }
    g2d::Flow::reflow();
    rt::Float w = calculatedWidth, h = calculatedHeight;
    interactive->width = std::ceil(1.2 * w);
    interactive->height = std::ceil(1.5 * h);
    interactive->setPosition(-0.1 * w, -0.25 * h);
}

void ControlLabel::reflowPad() {
    setupContent(this);
    resize();
    box->set_visible(false);
    g2d::col::Point* inner = getInnerSize();
    rt::Int iw = trunc(inner->x), ih = trunc(inner->y);
    if (iw > boxWidth) set_boxWidth(iw);
    if (ih > boxHeight) set_boxHeight(ih);
    box->onResize(boxWidth, boxHeight);
    rt::Float ps = get_pixelScale();
    set_horizontalAlign(g2d::FlowAlign::Middle);
    set_horizontalSpacing(trunc(ps));
    g2d::FlowProperties* lp = getProperties(tfLabel);
    lp->paddingTop = -trunc(ps * 3);
    if (flip)
        lp->paddingRight = trunc(ps * 4);
    else
        lp->paddingLeft = trunc(ps * 4);
    // With a pad the hint is not touched: its touch area stays as the touch layout left it.
    rt::Float iw0 = interactive->width, ih0 = interactive->height;
    g2d::Flow::reflow();
    interactive->width = iw0;
    interactive->height = ih0;
}

}  // namespace ui
