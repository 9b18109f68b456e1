#include "libs/Cooldown.h"

#include <cmath>

#include "rt/Error.h"

namespace libs {

namespace {
// Whole thousandths of a frame, rounded down.
rt::Float thousandths(rt::Float frames) { return std::floor(frames * 1000.0) / 1000.0; }
}  // namespace

rt::String Cooldown::nameOf(rt::Int key) {
    rt::UInt index = static_cast<rt::UInt>(key) >> 22;  // unsigned: indexes above 511 keep their names
    if (index >= static_cast<rt::UInt>(NAME_COUNT)) return rt::String();
    return rt::String::fromUnits(NAMES[index]);
}

Cooldown::Cooldown(rt::Float fps) : baseFps(fps) {}

void Cooldown::destroy() {
    cdList = nullptr;
    fastCheck = nullptr;
}

void Cooldown::setF(rt::Int key, rt::Float frames, rt::Fn<void()> onComplete) {
    rt::Float d = thousandths(frames);
    CdInst* entry = _getCdObject(key);
    if (d > 0) {
        fastCheck->set(key, true);
        if (entry) {
            entry->frames = d;
        } else {
            entry = new CdInst();
            entry->k = key;
            entry->frames = d;
            entry->initial = d;
            cdList->push(entry);
        }
    } else if (entry) {
        unset(key);
    }
    if (onComplete) {
        if (d <= 0)
            onComplete();
        else
            this->onComplete(key, onComplete);
    }
}

void Cooldown::setS(rt::Int key, rt::Float seconds, rt::Fn<void()> onComplete) {
    setF(key, seconds * baseFps, onComplete);
}

void Cooldown::onComplete(rt::Int key, rt::Fn<void()> cb) {
    CdInst* entry = _getCdObject(key);
    if (!entry) {
        rt::String k = rt::String::ofInt(key);
        throw rt::Error(rt::String(u"cannot bind onComplete(") + k + u"): cooldown " + k + u" isn't running");
    }
    entry->cb = cb;
}

void Cooldown::unset(rt::Int key) {
    for (rt::Int i = 0; i < cdList->length(); i++) {
        CdInst* entry = (*cdList)[i];
        if (entry->k != key) continue;
        cdList->removeAt(i);
        entry->frames = 0;
        entry->cb = nullptr;
        break;
    }
    fastCheck->remove(key);
}

rt::Float Cooldown::getF(rt::Int key) const {
    CdInst* entry = _getCdObject(key);
    return entry ? entry->frames : 0;
}

Cooldown::CdInst* Cooldown::_getCdObject(rt::Int key) const {
    for (CdInst* entry : *cdList)
        if (entry->k == key) return entry;
    return nullptr;
}

rt::Float Cooldown::_getRatio(rt::Int key) const {
    CdInst* entry = _getCdObject(key);
    if (!entry || !(entry->initial > 0)) return 0;
    return entry->frames / entry->initial;
}

void Cooldown::update(rt::Float dt) {
    // Callbacks may set, unset or destroy: the list is read afresh at every step.
    rt::Int i = 0;
    while (cdList && i < cdList->length()) {
        CdInst* entry = (*cdList)[i];
        entry->frames = thousandths(entry->frames - dt);
        if (entry->frames > 0) {
            i++;
            continue;
        }
        cdList->removeAt(i);
        entry->frames = 0;
        rt::Fn<void()> cb = entry->cb;
        entry->cb = nullptr;
        fastCheck->remove(entry->k);
        if (cb) cb();
    }
}

}  // namespace libs
