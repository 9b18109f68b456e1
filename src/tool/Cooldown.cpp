#include "tool/Cooldown.h"

#include <cmath>

#include "binser/SavedClass.h"
#include "tool/LogUtils.h"

namespace tool {

rt::Array<rt::String>* Cooldown::INDEXES = nullptr;

rt::String Cooldown::nameOf(rt::Int key) {
    if (!isKnownKey(key)) return rt::String();
    if (!INDEXES) buildIndexes();
    return (*INDEXES)[static_cast<rt::Int>(indexOf(key))];
}

Cooldown::Cooldown(rt::Float baseFps, EndHook onComplete) : baseFps(baseFps) { init(onComplete); }

void Cooldown::init(EndHook onComplete) {
    if (!INDEXES) buildIndexes();
    this->onComplete = onComplete;
    // A save (edited, corrupted, or synced from elsewhere) may hold keys this table cannot name,
    // or break the one-timer-per-key rule: such entries are dropped, not trusted.
    rt::Array<CdInst*>* kept = new rt::Array<CdInst*>();
    fastCheck = new rt::Map<rt::Int, CdInst*>();
    if (cdList) {
        for (CdInst* c : *cdList) {
            if (!c) continue;
            if (!isKnownKey(c->k)) {
                LogUtils::log(u"Cooldown: dropped a saved timer with unknown key " + rt::String::ofInt(c->k),
                              Severity::WARNING);
                continue;
            }
            if (fastCheck->exists(c->k)) continue;
            fastCheck->set(c->k, c);
            kept->push(c);
        }
    }
    cdList = kept;
}

void Cooldown::destroy() {
    cdList = nullptr;
    fastCheck = nullptr;
}

void Cooldown::setF(rt::Int k, rt::Float frames, bool allowLower) {
    frames = std::floor(frames * 1000) / 1000;
    CdInst* cur = fastCheck->get(k);
    if (cur) {
        if (frames < cur->frames && !allowLower) return;
        if (frames <= 0)
            unset(k);
        else
            cur->frames = frames;  // `initial` keeps the first value
        return;
    }
    CdInst* c = new CdInst();
    c->k = k;
    c->frames = frames;
    c->initial = frames;
    cdList->push(c);
    fastCheck->set(k, c);
}

void Cooldown::unset(rt::Int k) {
    CdInst* c = fastCheck->get(k);
    if (!c) return;
    for (rt::Int i = 0; i < cdList->length(); i++) {
        if ((*cdList)[i] != c) continue;
        cdList->removeAt(i);
        break;
    }
    c->frames = 0;
    fastCheck->remove(k);
}

rt::Float Cooldown::_getRatio(rt::Int k) const {
    CdInst* c = fastCheck->get(k);
    if (!c || !(c->initial > 0)) return 0;
    return c->frames / c->initial;
}

void Cooldown::update(rt::Float dt) {
    // The end hook may set, unset or destroy: the list is read afresh at every step.
    rt::Int i = 0;
    while (cdList && i < cdList->length()) {
        CdInst* c = (*cdList)[i];
        c->frames -= dt;
        if (c->frames > 0) {
            i++;
            continue;
        }
        cdList->removeAt(i);
        c->frames = 0;
        fastCheck->remove(c->k);
        if (onComplete) onComplete(nameOf(c->k), subIndexOf(c->k));
    }
}

void Cooldown::buildIndexes() {
    rt::Array<rt::String>* names = new rt::Array<rt::String>();
    names->reserve(NAME_COUNT);
    for (const char16_t* n : COOLDOWN_NAMES) names->push(rt::String::fromUnits(n));
    INDEXES = names;
}

}  // namespace tool

template <class V>
void tool::Cooldown::visitFields(V& v) {
    v(u"cdList", cdList);
    v(u"baseFps", baseFps);
}
VV_CLASS(tool::Cooldown);

template <class V>
void tool::Cooldown::CdInst::visitFields(V& v) {
    v(u"k", k);
    v(u"frames", frames);
    v(u"initial", initial);
}
VV_CLASS_NAMED(tool::Cooldown::CdInst, u"tool._Cooldown.CdInst");
