#include "FlashLight.h"

#include "Const.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "level/LevelDisp.h"
#include "light/LightedLayers.h"
#include "light/PointLight.h"
#include "pr/Level.h"
#include "rt/Clock.h"
#include "rt/Dyn.h"
#include "shader/PointLight.h"

namespace {

// The pooled light shows and hides without leaving the lit layers, so the container must hear
// of each change.
void setShown(light::PointLight* light, bool shown) {
    if (light->visible == shown) return;
    light->set_visible(shown);
    if (light->parent) light->parent->contentChanged(light);
}

}  // namespace

FlashLight::FlashLight() {
    light = light::PointLight::create();
    disable();
}

void FlashLight::alloc(pr::Level* level, rt::Int count) {
    if (level->flashLights)
        for (FlashLight* fl : *level->flashLights) {
            fl->light->remove();
            fl->active = false;
        }
    level->flashLights = new rt::Array<FlashLight*>();
    for (rt::Int i = 0; i < count; i++) level->flashLights->push(new FlashLight());
}

FlashLight* FlashLight::getOne(pr::Level* level) {
    rt::Array<FlashLight*>* pool = level->flashLights;
    if (!pool || pool->length() == 0) return nullptr;
    FlashLight* oldest = nullptr;
    for (FlashLight* fl : *pool) {
        if (!fl->active) return fl;
        if (!oldest || fl->createTime < oldest->createTime) oldest = fl;
    }
    return oldest;
}

FlashLight* FlashLight::create(pr::Level* level, rt::Int color, rt::Float intensity, rt::Float duration,
                               std::optional<rt::Float> depth, rt::Float x, rt::Float y, rt::Float range) {
    FlashLight* fl = getOne(level);
    if (!fl) return nullptr;
    rt::Dyn row(Data::lightConf->resolve(u"GenericFlashLight"));
    fl->createTime = rt::Clock::stamp();
    fl->active = true;
    fl->life = fl->maxLife = duration * 60;
    light::PointLight* l = fl->light;
    l->setPosition(x, y);
    fl->maxIntensity = intensity * level::LevelDisp::readConfNumber(row.field(u"intensity"));
    l->shader->intensity__ = fl->maxIntensity;
    if (level->scroller && l->parent != level->scroller) {
        level->scroller->addChildAt(l, Const::DP_ROOM_MAIN_FX);
        level->scroller->needRebuildDepthMap = true;
    }
    l->shader->decayStart__ = level::LevelDisp::readConfNumber(row.field(u"decayStart"));
    l->shader->decayPower__ = level::LevelDisp::readConfNumber(row.field(u"decayPower"));
    l->visibilityGroup = 2;
    l->depth = depth ? *depth : level::LevelDisp::readConfNumber(row.field(u"depth"));
    l->ignoredByHero = true;
    l->needUpdate = true;
    l->setColor(color);
    if (l->maxRange < range) {
        l->needUpdate = true;
        l->maxRange = range;
    }
    l->set_range(range);
    setShown(l, true);
    return fl;
}

void FlashLight::update() {
    if (!active) return;
    light->shader->intensity__ = maxIntensity * life / maxLife;
    life -= 1;
    if (life <= 0) disable();
}

void FlashLight::disable() {
    active = false;
    setShown(light, false);
}

void FlashLight::dispose() {
    light->remove();
    active = false;
}
