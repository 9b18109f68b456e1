#include "libs/Process.h"

#include "g2d/Layers.h"
#include "gcore/Timer.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/misc/Tweenie.h"
#include "rt/Error.h"

namespace libs {

namespace {
// The list of roots lives in static data, which the collector scans, so it exists before any
// code runs and needs no allocation.
rt::Array<Process*> rootsStorage;

const rt::Fn<void()>& emptyHook() {
    static const rt::Fn<void()> f = [] {};
    return f;
}
}  // namespace

rt::Int Process::CUSTOM_STAGE_WIDTH = -1;
rt::Int Process::CUSTOM_STAGE_HEIGHT = -1;
rt::Int Process::UNIQ_ID = 0;
rt::Array<Process*>* const Process::ROOTS = &rootsStorage;

Process* Process::create(Process* parent) { return (new Process())->construct(parent); }

Process* Process::construct(Process* parent) {
    if (!onUpdateCb) onUpdateCb = emptyHook();
    if (!onDisposeCb) onDisposeCb = emptyHook();
    init();
    if (parent)
        parent->addChild(this);
    else
        ROOTS->push(this);
    return this;
}

void Process::init() {
    name = u"process";
    uniqId = UNIQ_ID++;
    children = new rt::Array<Process*>();
    paused = false;
    destroyed = false;
    ftime = 0;
    tmod = 1;
    speedMod = 1;
    delayer = new Delayer(gcore::Timer::wantedFPS);
    cd = new Cooldown(gcore::Timer::wantedFPS);
    tw = new libs::misc::Tweenie(gcore::Timer::wantedFPS);
}

void Process::disposeImmediately() { dispose(this); }

rt::String Process::toString() { return name + u":" + rt::String::ofInt(uniqId); }

rt::Float Process::secToFrames(rt::Float s) { return s * gcore::Timer::wantedFPS; }

rt::Float Process::framesToSec(rt::Float f) { return f / gcore::Timer::wantedFPS; }

rt::Float Process::getDefaultFrameRate() { return gcore::Timer::wantedFPS; }

void Process::addChild(Process* p) {
    if (p->parent) {
        if (p->parent->children) p->parent->children->remove(p);
    } else {
        ROOTS->remove(p);
    }
    p->parent = this;
    children->push(p);
}

Process* Process::createChildProcess(rt::Fn<void(Process*)> onUpdate, rt::Fn<void(Process*)> onDispose,
                                     bool runNow) {
    Process* p = create(this);
    p->name = u"childProcess";
    if (onUpdate) p->onUpdateCb = [p, onUpdate] { onUpdate(p); };
    if (onDispose) p->onDisposeCb = [p, onDispose] { onDispose(p); };
    if (runNow) updateProcess(p, 1, true);
    return p;
}

void Process::createRoot(g2d::Object* ctx) {
    if (root) throw rt::Error(toString() + u": root already created!");
    if (!ctx) {
        if (!parent || !parent->root) throw rt::Error(toString() + u": context required");
        ctx = parent->root;
    }
    root = g2d::Layers::create(ctx);
}

void Process::createRootInLayers(g2d::Layers* ctx, rt::Int plan) {
    if (root) throw rt::Error(toString() + u": root already exists");
    root = new g2d::Layers();
    ctx->addChildAt(root, plan);
}

void Process::updateAll(rt::Float tmod, bool rendering) {
    for (rt::Int i = 0; i < ROOTS->length(); i++) updateProcess((*ROOTS)[i], tmod, rendering);
    for (rt::Int i = 0; i < ROOTS->length(); i++) postUpdateProcess((*ROOTS)[i]);
    sweepDestroyed(ROOTS);
}

void Process::resizeAll() {
    for (rt::Int i = 0; i < ROOTS->length(); i++) resizeProcess((*ROOTS)[i]);
}

void Process::updateProcess(Process* p, rt::Float m, bool r) {
    if (p->paused || p->destroyed || p->isDisposed()) return;
    p->tmod = m * p->speedMod;
    p->rendering = r;
    p->ftime += p->tmod;
    // A timer callback may dispose the process at once: each service is checked before use.
    if (p->delayer) p->delayer->update(p->tmod);
    if (p->cd) p->cd->update(p->tmod);
    if (p->tw) p->tw->update(p->tmod);
    if (p->paused || p->destroyed || p->isDisposed()) return;
    p->update();
    p->onUpdateCb();
    if (p->paused || p->destroyed) return;
    // Children appended during the loop are updated in this same pass.
    for (rt::Int i = 0; p->children && i < p->children->length(); i++)
        updateProcess((*p->children)[i], p->tmod, r);
}

void Process::postUpdateProcess(Process* p) {
    if (p->paused || p->destroyed || p->isDisposed()) return;
    p->postUpdate();
    // A pause set by postUpdate does not stop the descent; a destruction does.
    if (p->destroyed) return;
    for (rt::Int i = 0; p->children && i < p->children->length(); i++) postUpdateProcess((*p->children)[i]);
}

void Process::resizeProcess(Process* p) {
    if (p->destroyed || p->isDisposed()) return;
    p->onResize();
    for (rt::Int i = 0; p->children && i < p->children->length(); i++) resizeProcess((*p->children)[i]);
}

void Process::sweepDestroyed(rt::Array<Process*>* list) {
    rt::Int i = 0;
    while (i < list->length()) {
        Process* p = (*list)[i];
        if (p->destroyed) {
            dispose(p);  // takes p out of this very list, so i stays
            if (list->get(i) == p) i++;  // a disposed process put back in a list is passed over
        } else {
            if (p->children) sweepDestroyed(p->children);
            i++;
        }
    }
}

void Process::dispose(Process* p) {
    if (p->isDisposed()) return;
    for (Process* c : *p->children) c->destroyed = true;
    sweepDestroyed(p->children);
    if (p->delayer) p->delayer->destroy();
    if (p->cd) p->cd->destroy();
    if (p->tw) p->tw->destroy();
    if (p->parent) {
        if (p->parent->children) p->parent->children->remove(p);
    } else {
        ROOTS->remove(p);
    }
    if (p->root) p->root->remove();
    p->onDispose();
    p->onDisposeCb();
    p->parent = nullptr;
    p->children = nullptr;
    p->delayer = nullptr;
    p->cd = nullptr;
    p->tw = nullptr;
    p->root = nullptr;
}

}  // namespace libs
