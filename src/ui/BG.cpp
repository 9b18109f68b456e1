#include "ui/BG.h"

#include <cmath>

#include "Assets.h"
#include "Cdb.h"
#include "Main.h"
#include "g2d/Graphics.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "mobile/Utils.h"
#include "ui/Process.h"

namespace ui {

namespace {

libs::gfx::slib::HSprite* sprite(const char16_t* group, g2d::Object* parent) {
    return libs::gfx::slib::HSprite::create(Assets::ui, rt::String::fromUnits(group), 0, parent);
}

}  // namespace

BG* BG::construct(Process* process, bool lines) {
    g2d::Layers::construct(nullptr);
    this->process = process;
    exceptionDeMerde = false;
    // Inside a run the current biome's interface opacities replace these, once levels carry
    // their map and its biome.
    rt::Float alphaBlack = Cdb::getGUIFloat(u"co_defaultOpacityBlack");
    rt::Float alphaBlue = Cdb::getGUIFloat(u"co_defaultOpacityBlue");
    rt::Float alphaGradientBot = 0.2;

    bgBlack = sprite(u"walterWhite", this);
    bgBlack->pivot->setCenterRatio(0, 0);
    bgBlack->color->set(0, 0, 0, 1);
    bgBlack->alpha = alphaBlack;

    bgColor = g2d::Graphics::create(this);
    bgColor->alpha = alphaBlue;

    logo = sprite(u"logoVarnholt", this);
    logo->pivot->setCenterRatio(1, 1);

    botGradient = sprite(u"gradientTop", this);
    botGradient->pivot->setCenterRatio(0, 0);
    botGradient->set_rotation(-0.5 * M_PI);
    botGradient->color->set(0, 0, 0, 1);
    botGradient->alpha = alphaGradientBot;

    if (lines) {
        topLine = sprite(u"walterWhite", this);
        topLine->pivot->setCenterRatio(0, 0);
        topLine->alpha = 0.2;
        botLine = sprite(u"walterWhite", this);
        botLine->pivot->setCenterRatio(0, 0);
        botLine->alpha = 0.2;
    }
    topBotSame = false;
    onResize();
    return this;
}

rt::Float BG::pixelScale() {
    if (process) return process->get_pixelScale();
    return Main::ME ? Main::ME->pixelScale : 1.0;
}

void BG::onResize() {
    rt::Float w = Process::stageWidth();
    rt::Float h = Process::stageHeight();
    rt::Float ps = pixelScale();

    bgBlack->set_scaleX(w);
    bgBlack->set_scaleY(h);

    // The two-tone wash: the top-left and bottom-right corners glow light.
    rt::Int dark = Cdb::getGUIColor(u"co_colorBGDark"), light = Cdb::getGUIColor(u"co_colorBGLight");
    auto vertex = [this](rt::Float x, rt::Float y, rt::Int c) {
        bgColor->addVertex(x, y, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
    };
    bgColor->clear();
    bgColor->beginFill(0, 1);
    vertex(0, 0, light);
    vertex(0.1 * w, 0, dark);
    vertex(w, 0, dark);
    vertex(w, 0.9 * h, dark);
    vertex(w, h, light);
    vertex(0.9 * w, h, dark);
    vertex(0, h, dark);
    vertex(0, 0.1 * h, dark);
    bgColor->endFill();

    rt::Float p = Cdb::getGUIFloat(topBotSame ? rt::String(u"op_paddingTop") : rt::String(u"op_paddingBot"));
    rt::Float y = h - p * 0.01 * h;
    if (mobile::Utils::hasNotch()) y -= static_cast<rt::Int>(ps * 7);
    botGradient->set_y(y);
    botGradient->setFrame(botGradient->frame);
    // Turned upright, the band's height spans the stage's width.
    botGradient->set_scaleY(w / botGradient->frameData->hei);
    botGradient->set_scaleX(ps);

    if (topLine) {
        rt::Float q = Cdb::getGUIFloat(exceptionDeMerde ? rt::String(u"op_paddingBot") : rt::String(u"op_paddingTop"));
        topLine->set_x(ps * 15);
        topLine->set_y(h * q * 0.01);
        topLine->set_scaleX(w - 2 * topLine->get_x());
        topLine->set_scaleY(ps);
    }
    if (botLine) {
        botLine->set_x(ps * 15);
        botLine->set_y(botGradient->get_y());
        botLine->set_scaleX(w - 2 * (topLine ? topLine->get_x() : botLine->get_x()));
        botLine->set_scaleY(ps);
    }

    logo->set_scaleX(ps);
    logo->set_scaleY(ps);
    logo->setPosition(w, h);
}

}  // namespace ui
