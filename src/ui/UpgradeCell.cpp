#include "ui/UpgradeCell.h"

#include <cmath>

#include "Assets.h"
#include "g2d/BlendMode.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "libs/Process.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Color.h"
#include "libs/misc/Lib.h"
#include "rt/Error.h"

namespace ui {

namespace {

// A centred frame-0 sprite of the library, tinted (alpha factor 1), on the node.
libs::gfx::slib::HSprite* sprite(libs::gfx::slib::SpriteLib* lib, const char16_t* group, rt::Int color,
                                 g2d::Object* parent) {
    auto* s = libs::gfx::slib::HSprite::create(lib, rt::String::fromUnits(group), 0, parent);
    s->pivot->setCenterRatio(0.5, 0.5);
    s->color->set(((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, 1);
    return s;
}

}  // namespace

UpgradeCell* UpgradeCell::construct(libs::Process* parentProcess, bool center, rt::Float cellScale, rt::Int outColor) {
    if (!parentProcess) rt::throwNull(u"A cell picture needs a process to animate it");
    g2d::Object::construct(nullptr);
    this->cellScale = cellScale;
    this->center = center;
    UpgradeCell* self = this;
    proc = parentProcess->createChildProcess([self](libs::Process*) { self->update(); });

    id = libs::misc::Lib::irnd(0, 998);
    radius = Assets::gameElements->getTile(u"cytoplasm")->width;
    coreColor = libs::misc::Color::brightnessInt(0x7AFFFF, 0.2);
    this->outColor = outColor;

    outers = new rt::Array<libs::gfx::slib::HSprite*>();
    for (rt::Int i = 0; i < 4; i++) {
        auto* s = sprite(Assets::gameElements, u"cytoplasm", outColor, this);
        s->alpha = 0.5;
        s->blendMode = g2d::BlendMode::Alpha;
        outers->push(s);
    }
    cores = new rt::Array<libs::gfx::slib::HSprite*>();
    for (rt::Int i = 0; i < 2; i++) {
        auto* s = sprite(Assets::gameElements, u"nucleus", coreColor, this);
        s->blendMode = g2d::BlendMode::Add;
        s->alpha = i == 0 ? 0.4 : 0.7;
        cores->push(s);
    }
    coreLight = sprite(Assets::fx, u"fxSmallStar", coreColor, this);
    coreLight->blendMode = g2d::BlendMode::Add;
    update();
    return this;
}

void UpgradeCell::update() {
    if (!proc || !outers || !cores) return;
    rt::Float t = proc->ftime;
    rt::Float s = cellScale;
    rt::Float b = center ? 0 : (radius >> 1);
    coreLight->setPosition(b, b);
    coreLight->set_scaleX(s);
    coreLight->set_scaleY(s);
    for (rt::Int i = 0; i < outers->length(); i++) {
        auto* o = (*outers)[i];
        o->setPosition(b, b);
        rt::Float sx = s + 0.1 * std::cos(0.5 * i + id + 0.1 * t);
        o->set_scaleX(sx);
        o->set_scaleY(s * s / sx);
    }
    for (rt::Int i = 0; i < cores->length(); i++) {
        auto* c = (*cores)[i];
        c->setPosition(b + std::cos(0.03 * t + 2 * i), b + std::sin(0.03 * t + 2 * i));
        rt::Float sx = s + 0.1 * std::cos(0.1 * t + id + i);
        c->set_scaleX(sx);
        c->set_scaleY(s * s / sx);
    }
}

void UpgradeCell::setBlendMode(g2d::BlendMode mode) {
    if (outers) {
        for (auto* o : *outers) o->blendMode = mode;
    }
    if (cores) {
        for (auto* c : *cores) c->blendMode = mode;
    }
}

void UpgradeCell::onRemove() {
    g2d::Object::onRemove();
    if (proc) proc->destroy();
    proc = nullptr;
    outers = nullptr;
    cores = nullptr;
}

}  // namespace ui
