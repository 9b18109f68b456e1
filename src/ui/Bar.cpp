#include "ui/Bar.h"

#include "Assets.h"
#include "Main.h"
#include "g2d/ScaleGrid.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Error.h"
#include "ui/Text.h"

namespace ui {

namespace {

using libs::gfx::slib::HSprite;

libs::gfx::slib::SpriteLib* uiLib() {
    if (!Assets::ui) throw rt::Error(u"The interface sprite library is not loaded");
    return Assets::ui;
}

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

// A sprite of the interface library, pivoted at (rx, ry) of its frame.
HSprite* sprite(const rt::String& group, rt::Float rx, rt::Float ry, g2d::Object* parent) {
    HSprite* s = HSprite::create(uiLib(), group, 0, parent);
    s->pivot->setCenterRatio(rx, ry);
    return s;
}

// Height of the frame shown, texture pixels; 1 for a sprite without a frame, so scales stay finite.
rt::Int frameHeight(HSprite* s) { return s->frameData && s->frameData->hei > 0 ? s->frameData->hei : 1; }

}  // namespace

Bar* Bar::construct(const rt::String& kind, g2d::Object* parent) {
    get_pixelScale = [] { return Main::ME ? Main::ME->pixelScale : 1.0; };
    g2d::Object::construct(parent);
    wrapperBar = g2d::Object::create(this);
    bg = g2d::ScaleGrid::create(uiLib()->getTile(u"boxMain"), 3, 3, wrapperBar);
    bg->color = new g3d::Vector(0, 0, 0, 1);
    bg->alpha = 0.5;
    primaryLeft = sprite(kind + u"StartEnd", 1, 0, wrapperBar);
    primaryRight = sprite(kind + u"StartEnd", 0, 0, wrapperBar);
    primary = sprite(kind + u"Full", 0, 0, wrapperBar);
    secondaryLeft = sprite(u"lifeBossStartEnd", 1, 0, wrapperBar);
    secondaryRight = sprite(u"lifeBossStartEnd", 0, 0, wrapperBar);
    secondary = sprite(u"lifeFullBoss", 0, 0, wrapperBar);
    text = Assets::makeText(u"", 0xFFFFFF, false, wrapperBar);
    icon = sprite(u"walterWhite", 0.5, 0.5, this);
    padX = padY = trunc(3 * bg->get_scaleX());
    updatePrimary(0, 0);
    updateSecondary(0, 0);
    setInnerSize(200, 20);
    return this;
}

void Bar::setInnerSize(rt::Int width, rt::Int height) {
    rt::Float ps = get_pixelScale();
    padX = padY = trunc(ps * 3);
    innerWid = width;
    innerHei = height;
    outerWid = width + 2 * padX;
    outerHei = height + 2 * padY;
    bg->set_scaleX(ps);
    bg->set_scaleY(ps);
    bg->set_width(trunc(outerWid / ps));
    bg->set_height(trunc(outerHei / ps));
    layoutFill(primary, primaryLeft, primaryRight, primaryPos);
    layoutFill(secondary, secondaryLeft, secondaryRight, secondaryPos);
    centreText();
    icon->set_scaleX(ps);
    icon->set_scaleY(ps);
    icon->setPosition(outerWid >> 1, outerHei >> 1);
}

void Bar::updatePrimary(rt::Float from, rt::Float to) {
    updateFill(primary, primaryLeft, primaryRight, primaryPos, from, to);
}

void Bar::updateSecondary(rt::Float from, rt::Float to) {
    updateFill(secondary, secondaryLeft, secondaryRight, secondaryPos, from, to);
}

void Bar::setText(const rt::String& t) {
    text->set_text(t);
    centreText();
}

void Bar::showLock() { showSymbol(u"locked"); }

void Bar::showUnlock() { showSymbol(u"unlocked"); }

void Bar::updateFill(HSprite* fill, HSprite* left, HSprite* right, BarExtent& pos, rt::Float from, rt::Float to) {
    icon->set_visible(false);
    wrapperBar->set_visible(true);
    pos.from = from;
    pos.to = to;
    // The caps follow the fill here too: placed only by the layout, a cap shown by a later
    // update would stay where the previous extent ended.
    layoutFill(fill, left, right, pos);
    left->set_visible(from == 0 && from < to);
    right->set_visible(from < to && to == 1);
}

void Bar::layoutFill(HSprite* fill, HSprite* left, HSprite* right, const BarExtent& pos) {
    rt::Float ps = get_pixelScale();
    fill->setPosition(pos.from * innerWid + padX, padY);
    fill->set_scaleX((pos.to - pos.from) * innerWid);
    fill->set_scaleY(static_cast<rt::Float>(innerHei) / frameHeight(fill));
    for (HSprite* cap : {left, right}) {
        cap->set_scaleX(ps);
        cap->set_scaleY(static_cast<rt::Float>(innerHei) / frameHeight(cap));
    }
    left->setPosition(fill->get_x(), fill->get_y());
    right->setPosition(fill->get_x() + fill->get_scaleX(), fill->get_y());
}

void Bar::centreText() {
    text->onResize();
    text->setPosition((innerWid - trunc(text->get_textWidth() * text->get_scaleX())) * 0.5 + padX,
                      (innerHei - trunc(text->get_textHeight() * text->get_scaleY())) * 0.5 + padY);
}

void Bar::showSymbol(const rt::String& group) {
    wrapperBar->set_visible(false);
    icon->set_visible(true);
    icon->set(uiLib(), group, 0);
    icon->setPosition(outerWid >> 1, outerHei >> 1);
}

}  // namespace ui
