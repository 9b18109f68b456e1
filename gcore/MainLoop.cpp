#include "gcore/MainLoop.h"

#include "gcore/MainEvent.h"
#include "rt/Error.h"

namespace gcore {

rt::Array<MainEvent*>* MainLoop::events = nullptr;

MainEvent* MainLoop::add(rt::Fn<void()> f, rt::Int priority) {
    if (!f) throw rt::Error(u"Event function is null");
    if (!events) events = new rt::Array<MainEvent*>();
    auto* e = new MainEvent(f, priority);
    rt::Int at = 0;
    while (at < events->length() && (*events)[at]->priority >= priority) at++;
    events->insert(at, e);
    return e;
}

rt::Float MainLoop::runPendingEvents() {
    if (!events || events->isEmpty()) return -1;
    for (MainEvent* e : *events->copy()) e->call();
    return 0;
}

void MainLoop::unlink(MainEvent* e) {
    if (events) events->remove(e);
}

}  // namespace gcore
