#include "ui/UIBox.h"

#include <cmath>

#include "Assets.h"
#include "Cdb.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Graphics.h"
#include "g2d/Mask.h"
#include "g2d/ScaleGrid.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Error.h"

namespace ui {

namespace {

// The interface library, loaded at start-up.
libs::gfx::slib::SpriteLib* uiLib() {
    if (!Assets::ui) throw rt::Error(u"The interface sprite library is not loaded");
    return Assets::ui;
}

struct Style {
    const char16_t* name;
    rt::Int w, h;
    bool secondary;  // usable as a second frame
};

constexpr Style STYLES[] = {
    {u"boxBlueAccessibility", 10, 10, false}, {u"boxCollecorDialog", 24, 24, false}, {u"boxDialog", 18, 18, true},
    {u"boxHud", 2, 2, true},   {u"boxInfo", 5, 5, true},   {u"boxLegendary", 56, 56, true},
    {u"boxLine", 4, 4, true},  {u"boxMain", 3, 3, true},   {u"boxThink", 17, 13, true},
    {u"boxSelect", 8, 8, true}, {u"boxValidation", 8, 8, true},
};

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

[[noreturn]] void unknownStyle(const rt::String& style) {
    throw rt::Error(u"You forget to set BorderW & BorderH in UIBox for " + style);
}

}  // namespace

bool UIBox::styleBorder(const rt::String& style, bool secondary, rt::Int& w, rt::Int& h) {
    for (const Style& s : STYLES) {
        if (style != rt::String::fromUnits(s.name) || (secondary && !s.secondary)) continue;
        w = s.w;
        h = s.h;
        return true;
    }
    return false;
}

UIBox* UIBox::construct(const rt::String& style, rt::Float width, rt::Float height, rt::Int padH, rt::Int padV) {
    get_pixelScale = [] { return Main::ME ? Main::ME->pixelScale : 1.0; };
    g2d::Layers::construct(nullptr);
    rt::Float ps = get_pixelScale();
    set_scaleX(ps);
    set_scaleY(ps);
    isAdjusted = false;
    this->padH = padH;
    this->padV = padV;
    if (!styleBorder(style, false, borderW, borderH)) unknownStyle(style);
    computeSize(width, height);
    sg = g2d::ScaleGrid::create(uiLib()->getTile(style), borderW, borderH);
    sizeFrame();
    addChildAt(sg, 2);
    return this;
}

void UIBox::computeSize(rt::Float width, rt::Float height) {
    rt::Float ps = get_pixelScale();
    rt::Int mw = trunc(ps * 2 * borderW), mh = trunc(ps * 2 * borderH);
    wid = mw < width ? static_cast<rt::Int>(std::round(width)) : mw;
    hei = mh < height ? static_cast<rt::Int>(std::round(height)) : mh;
}

void UIBox::sizeFrame() {
    rt::Float ps = get_pixelScale();
    sg->set_width(trunc(wid / ps + 2 * padH));
    sg->set_height(trunc(hei / ps + 2 * padV));
}

void UIBox::destroy() {
    for (g2d::Object* o : {static_cast<g2d::Object*>(sg), static_cast<g2d::Object*>(secondarySg),
                           static_cast<g2d::Object*>(bg), static_cast<g2d::Object*>(logoVH)})
        if (o) o->remove();
    removeChildren();
    remove();
}

// -- factories --

UIBox* UIBox::drawBoxMain(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color, bool adjust) {
    UIBox* b = create(u"boxMain", w, h, padH, padV);
    b->colorizeSG(color);
    if (adjust) b->adjust();
    return b;
}

UIBox* UIBox::drawBoxHud(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, bool adjust) {
    UIBox* b = create(u"boxHud", w, h, padH, padV);
    if (adjust) b->adjust();
    return b;
}

UIBox* UIBox::drawBoxLegendaryOutline(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, bool adjust) {
    UIBox* b = create(u"boxLegendary", w, h, padH, padV);
    if (adjust) b->adjust();
    return b;
}

UIBox* UIBox::drawBoxOutline(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color, bool adjust) {
    UIBox* b = create(u"boxLine", w, h, padH, padV);
    b->colorizeSG(color);
    if (adjust) b->adjust();
    return b;
}

UIBox* UIBox::drawBoxValidation(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, bool logo, bool adjust) {
    UIBox* b = create(u"boxValidation", w, h, padH, padV);
    if (logo) b->addLogoVH();
    b->setMainDuoBG();
    if (adjust) b->adjust();
    return b;
}

UIBox* UIBox::drawBoxInfo(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color, rt::Float alpha,
                          bool adjust) {
    UIBox* b = create(u"boxInfo", w, h, padH, padV);
    b->setBG(color, alpha);
    if (adjust) b->adjust();
    return b;
}

UIBox* UIBox::drawBoxDialog(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color) {
    UIBox* b = create(u"boxMain", w, h, padH, padV);
    b->colorizeSG(color);
    b->addSecondaryBox(u"boxDialog");
    return b;
}

UIBox* UIBox::drawBoxCollector(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int) {
    return create(u"boxCollecorDialog", w, h, padH, padV);
}

UIBox* UIBox::drawBoxThink(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color) {
    UIBox* b = create(u"boxThink", w, h, padH, padV);
    b->colorizeSG(color);
    return b;
}

UIBox* UIBox::drawBoxBlueAssist(rt::Float w, rt::Float h, rt::Int padH, rt::Int padV, rt::Int color) {
    UIBox* b = create(u"boxBlueAccessibility", w, h, padH, padV);
    b->colorizeSG(color);
    return b;
}

// -- size and look --

void UIBox::onResize(rt::Float width, rt::Float height) {
    if (static_cast<rt::Int>(std::round(width)) == wid && static_cast<rt::Int>(std::round(height)) == hei) return;
    computeSize(width, height);
    sizeFrame();
    rt::Float ps = get_pixelScale();
    if (secondarySg) {
        secondarySg->set_width(trunc(wid / ps + 2 * padH));
        secondarySg->set_height(trunc(hei / ps + 2 * padV + 2));
    }
    if (logoVH) {
        maskLogo->width = sg->get_width();
        maskLogo->height = sg->get_height();
        logoVH->setPosition(sg->get_width() - 2, sg->get_height() - 2);
    }
    if (bgDuo) setMainDuoBG();
    if (bg) setBG(colorBG, bg->alpha);
    if (isAdjusted) adjust();
    set_scaleX(ps);
    set_scaleY(ps);
}

void UIBox::adjust() {
    isAdjusted = true;
    rt::Float ps = get_pixelScale();
    setPosition(-trunc(ps * padH), -trunc(ps * padV));
}

void UIBox::colorizeSG(rt::Int color) {
    sg->color->set(((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, 1);
}

void UIBox::setBG(rt::Int color, rt::Float alpha) {
    colorBG = color;
    if (!bg) {
        bg = g2d::Graphics::create();
        addChildAt(bg, 0);
        bg->setPosition(2, 2);
    }
    bg->clear();
    bg->beginFill(color, alpha);
    bg->drawRect(0, 0, sg->get_width() - 4, sg->get_height() - 4);
    bg->endFill();
}

void UIBox::setMainDuoBG() {
    if (!bgDuo) {
        bgDuo = g2d::Graphics::create();
        addChildAt(bgDuo, 0);
        bgDuo->setPosition(2, 2);
    }
    rt::Float L = sg->get_width() - 4, U = sg->get_height() - 4;
    rt::Int dark = Cdb::getGUIColor(u"co_colorBGDark"), light = Cdb::getGUIColor(u"co_colorBGLight");
    auto vertex = [this](rt::Float x, rt::Float y, rt::Int c) {
        bgDuo->addVertex(x, y, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
    };
    bgDuo->clear();
    bgDuo->beginFill(0, 1);
    vertex(0, 0, light);
    vertex(0.1 * L, 0, dark);
    vertex(L, 0, dark);
    vertex(L, 0.9 * U, dark);
    vertex(L, U, light);
    vertex(0.9 * L, U, dark);
    vertex(0, U, dark);
    vertex(0, 0.1 * U, dark);
    bgDuo->endFill();
}

void UIBox::addSecondaryBox(const rt::String& style) {
    rt::Int w = 0, h = 0;
    if (!styleBorder(style, true, w, h)) unknownStyle(style);
    secondarySg = g2d::ScaleGrid::create(uiLib()->getTile(style), w, h);
    secondarySg->set_width(sg->get_width());
    secondarySg->set_height(sg->get_height());
    addChildAt(secondarySg, 3);
}

void UIBox::addLogoVH() {
    maskLogo = g2d::Mask::create(sg->get_width(), sg->get_height());
    addChildAt(maskLogo, 1);
    logoVH = g2d::Bitmap::create(uiLib()->getTile(u"logoVarnholtSmall", 0, 1, 1), maskLogo);
    logoVH->setPosition(sg->get_width() - 2, sg->get_height() - 2);
}

}  // namespace ui
