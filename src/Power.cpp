#include "Power.h"

#include <cmath>

#include "Data.h"
#include "Entity.h"
#include "binser/SavedClass.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "gcore/Timer.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "tool/Cooldown.h"
#include "tool/InventItem.h"

namespace {
constexpr rt::Int DURATION = tool::Cooldown::key(u"duration");
}

// -- life cycle --

Power* Power::construct(Entity* owner, tool::InventItem* item) {
    // The object id was taken by the Serializable base when the object was made.
    destroyed = false;
    if (!owner) rt::throwNull(u"A power needs an owner");
    if (!owner->_level) rt::throwNull(u"A power needs its owner's level");
    owner->_level->registerPower(this);
    accu = 0;
    if (item) {
        tier = owner->getRelevantTierFor(item);
    } else {
        // The integer sum divided as a double, then truncated: tiers 2, 2, 3 give 2.
        tier = rt::toInt((owner->brutalityTier + owner->survivalTier + owner->tacticTier) / 3.0);
    }
    this->owner = owner;
    cd = new tool::Cooldown(60, tool::Cooldown::EndHook::bind(this, &Power::onCooldownEnd));
    if (item) this->item = item;
    return this;
}

// -- hooks --

bool Power::shouldChangeLevelWithHero() { return false; }

void Power::onReload() {
    if (cd) cd->init(tool::Cooldown::EndHook::bind(this, &Power::onCooldownEnd));
}

void Power::onHeroLevelChanged(pr::Level* level) {
    if (!shouldChangeLevelWithHero()) return;
    level->unregisterPower(this);
    owner->_level->registerPower(this);
}

void Power::onEnd() {
    if (owner->life >= 1 && !owner->destroyed && item) {
        // Items are only given to the hero's powers.
        if (auto* hero = dynamic_cast<en::Hero*>(owner)) hero->triggerOnStopAffixes(item);
    }
}

void Power::setDurationS(rt::Float seconds) {
    rt::Float frames = std::floor(cd->baseFps * seconds * 1000) / 1000;
    // Zero or less removes the duration at once, without an end call: the power ends at its
    // next preUpdate.
    if (frames <= 0)
        cd->unset(DURATION);
    else
        cd->setF(DURATION, frames);
}

void Power::onDispose() {}

void Power::onCooldownEnd(const rt::String& key, rt::Int subIndex) {}

void Power::preUpdate() {
    if (owner->life < 1 || owner->destroyed) {
        destroy();
        return;
    }
    cd->update(owner->_level->tmod);
    if (cd->getF(DURATION) / cd->baseFps <= 0) {
        onDurationEnd();
        if (!destroyed) destroy();
    }
}

void Power::fixedUpdate() {}

void Power::postUpdate() {}

void Power::onDurationEnd() {}

// -- non-virtual --

rt::Float Power::getModifiedDuration(rt::Float seconds) {
    if (!item) rt::throwNull(u"getModifiedDuration needs the power's item");
    if (item->hasAffix(u"ExtendedDuration")) {
        rt::DynRecord* props = cdb::Row::getRecord(Data::affix->resolve(u"ExtendedDuration"), u"props");
        std::optional<rt::Float> prct = props ? cdb::Row::getOptFloat(props, u"prct") : std::nullopt;
        return seconds * (1 + prct.value_or(0));
    }
    return seconds;
}

void Power::destroy() {
    if (destroyed) return;
    destroyed = true;
    if (!owner->destroyed && owner->_level) onEnd();
}

void Power::update() {
    accu += owner->_level->tmod;
    // Steps that come after one that destroyed the power are still consumed.
    while (accu >= 2) {
        accu -= 2;
        if (!destroyed) fixedUpdate();
    }
}

rt::Float Power::secToFrames(rt::Float s) { return s * gcore::Timer::wantedFPS; }

rt::Float Power::framesToSec(rt::Float f) { return f / gcore::Timer::wantedFPS; }

// -- save --

void Power::unserializeInit() { destroyed = false; }

template <class V>
void Power::visitFields(V& v) {
    v(u"owner", owner);
    v(u"tier", tier);
    v(u"cd", cd);
    v(u"destroyed", destroyed);
    v(u"item", item);
    v(u"accu", accu);  // saved as a 32-bit float: the accumulator loses precision
}
VV_CLASS(Power);
