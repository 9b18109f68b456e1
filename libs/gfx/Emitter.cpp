#include "libs/gfx/Emitter.h"

#include "libs/Delayer.h"

namespace libs::gfx {

static_assert(Emitter::TICK_KEY == 0x2E000000 && Emitter::LIFE_KEY == 0x2E400000,
              "the emitter's cooldown keys are fixed");

Emitter* Emitter::construct(rt::String id, rt::Float fps) {
    this->id = id;
    cd = new Cooldown(fps);
    delayer = new Delayer(fps);
    if (!onActivate) onActivate = [] {};
    if (!onDeactivate) onDeactivate = [] {};
    if (!onUpdate) onUpdate = [] {};
    if (!onDispose) onDispose = [] {};
    set_active(true);
    return this;
}

void Emitter::dispose() {
    if (destroyed) return;
    destroyed = true;
    cd->destroy();
    delayer->destroy();
    onDispose();
    activeCond = nullptr;
    cd = nullptr;
}

void Emitter::setPosition(rt::Float x, rt::Float y, std::optional<rt::Float> w, std::optional<rt::Float> h) {
    this->x = x;
    this->y = y;
    if (w) {
        wid = *w;
        hei = h ? *h : *w;
    } else if (h) {
        hei = *h;
    }
}

void Emitter::setDurationS(rt::Float s) {
    // A destroyed emitter has no cooldowns left, and no life left to time.
    if (destroyed) return;
    cd->setS(LIFE_KEY, s);
    permanent = false;
}

bool Emitter::set_active(bool v) {
    changeActive(v);
    return active;
}

void Emitter::changeActive(bool v) {
    if (v == active || destroyed) return;
    active = v;
    if (v)
        onActivate();
    else
        onDeactivate();
}

void Emitter::update(rt::Float dt) {
    if (activeCond) changeActive(activeCond());
    if (!active || destroyed) return;
    this->dt = dt;
    cd->update(dt);
    delayer->update(dt);
    if (tickS > 0) {
        if (!cd->has(TICK_KEY)) {
            cd->setS(TICK_KEY, tickS);
            onUpdate();
        }
    } else {
        onUpdate();
    }
    // A handler may have disposed of the emitter.
    if (!permanent && !destroyed && !cd->has(LIFE_KEY)) dispose();
}

}  // namespace libs::gfx
