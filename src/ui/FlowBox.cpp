#include "ui/FlowBox.h"

#include <cmath>

#include "Assets.h"
#include "Cdb.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

// The interface library, loaded at start-up.
libs::gfx::slib::SpriteLib* uiLib() {
    if (!Assets::ui) throw rt::Error(u"The interface sprite library is not loaded");
    return Assets::ui;
}

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

}  // namespace

FlowBox* FlowBox::construct(g2d::Object* parent) {
    get_pixelScale = [] { return Main::ME ? Main::ME->pixelScale : 1.0; };
    padH = padV = 0;
    padTop = padBot = padLeft = padRight = std::nullopt;
    g2d::Flow::construct(parent);
    set_enableInteractive(true);
    interactive->propagateEvents = true;
    return this;
}

void FlowBox::addAbsolute(g2d::Object* o) {
    addChild(o);
    g2d::FlowProperties* p = getProperties(o);
    p->set_isAbsolute(true);
    p->constraint = false;
}

FlowBox* FlowBox::createBoxMain(g2d::Object* parent, rt::Int padH, rt::Int padV, rt::Int color) {
    FlowBox* f = create(parent);
    f->box = UIBox::drawBoxMain(0, 0, 0, 0, color);
    f->addAbsolute(f->box);
    f->padH = padH;
    f->padV = padV;
    return f;
}

FlowBox* FlowBox::createBoxBlueAssist(g2d::Object* parent, rt::Int padH, rt::Int padV, rt::Int color) {
    FlowBox* f = create(parent);
    f->box = UIBox::drawBoxBlueAssist(0, 0, 0, 0, color);
    f->addAbsolute(f->box);
    f->padH = padH;
    f->padV = padV;
    return f;
}

FlowBox* FlowBox::createBoxValidation(g2d::Object* parent, rt::Float padH, rt::Float padV, bool withBlackBG,
                                      bool logo) {
    FlowBox* f = create(parent);
    if (withBlackBG) {
        f->blackBG = g2d::Bitmap::create(uiLib()->getTile(u"walterWhite", 0, 0, 0));
        f->blackBG->color->set(0, 0, 0, 1);
        f->addAbsolute(f->blackBG);
    }
    f->box = UIBox::drawBoxValidation(0, 0, 0, 0, logo);
    f->addAbsolute(f->box);
    f->padH = padH;
    f->padV = padV;
    return f;
}

FlowBox* FlowBox::createBoxValidationWithBiomeParam(g2d::Object* parent, rt::Float padH, rt::Float padV) {
    FlowBox* f = createBoxValidation(parent, padH, padV, true);
    // Levels carry no biome yet: the interface's default opacities apply.
    f->box->alpha = Cdb::getGUIFloat(u"co_defaultOpacityBlue");
    f->blackBG->alpha = Cdb::getGUIFloat(u"co_defaultOpacityBlack");
    return f;
}

void FlowBox::reflow() {
    rt::Float ps = get_pixelScale();
    rt::Int top = trunc(padTop.value_or(padV) * ps), bottom = trunc(padBot.value_or(padV) * ps);
    rt::Int left = trunc(padLeft.value_or(padH) * ps), right = trunc(padRight.value_or(padH) * ps);
    if (paddingTop != top) set_paddingTop(top);
    if (paddingBottom != bottom) set_paddingBottom(bottom);
    if (paddingLeft != left) set_paddingLeft(left);
    if (paddingRight != right) set_paddingRight(right);
    g2d::Flow::reflow();
    if (!box) return;
    rt::Float W = std::ceil(calculatedWidth), H = std::ceil(calculatedHeight);
    box->onResize(W, H);
    rt::Int oh = trunc(ps * box->padH), ov = trunc(ps * box->padV);
    rt::Int bx = static_cast<rt::Int>(W - box->wid - 2 * oh) >> 1;
    rt::Int by = static_cast<rt::Int>(H - box->hei - 2 * ov) >> 1;
    box->setPosition(bx, by);
    if (interactive && enableInteractive) {
        interactive->width = box->wid + 2 * oh;
        interactive->height = box->hei + 2 * ov;
    }
    if (blackBG) {
        rt::Int d = trunc(2 * ps);
        blackBG->set_scaleX(box->wid + 2 * (oh - d));
        blackBG->set_scaleY(box->hei + 2 * (ov - d));
        blackBG->setPosition(bx + d, by + d);
    }
}

void FlowBox::removeChildren() {
    g2d::Flow::removeChildren();
    if (blackBG) addAbsolute(blackBG);
    if (box) addAbsolute(box);
}

}  // namespace ui
