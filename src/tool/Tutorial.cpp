#include "tool/Tutorial.h"

#include "binser/SavedClass.h"
#include "rt/Clock.h"

void tool::Tutorial::reset() {
    dones = new rt::Map<rt::String, bool>();
    current = rt::String();
    lastT = 0;
}

void tool::Tutorial::init() {
    current = rt::String();
    lastT = 0;
}

void tool::Tutorial::onReload() { init(); }

bool tool::Tutorial::prepareSave() { return true; }

void tool::Tutorial::unserializeInit() { lastT = 0; }

bool tool::Tutorial::tryToStart(const rt::String& id) {
    if (!current.isNull()) return false;
    if (!id.isNull() && dones && dones->exists(id)) return false;
    if (rt::Clock::stamp() - lastT < MIN_GAP) return false;
    current = id;
    return true;
}

bool tool::Tutorial::complete(const rt::String& id, bool force) {
    // A null id names no prompt: it neither matches an idle tutorial nor is recorded.
    if (id.isNull()) return false;
    if (!dones) dones = new rt::Map<rt::String, bool>();
    if (id == current) {
        dones->set(current, true);
        current = rt::String();
        lastT = rt::Clock::stamp();
        return true;
    }
    if (force) {
        dones->set(id, true);
        return true;
    }
    return false;
}

void tool::Tutorial::cancel(const rt::String& id) {
    if (!id.isNull() && id != current) return;
    current = rt::String();
    lastT = rt::Clock::stamp();
}

template <class V>
void tool::Tutorial::visitFields(V& v) {
    v(u"dones", dones);
}

VV_CLASS(tool::Tutorial);
