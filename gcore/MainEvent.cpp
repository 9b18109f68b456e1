#include "gcore/MainEvent.h"

#include "gcore/MainLoop.h"

namespace gcore {

MainEvent::MainEvent(rt::Fn<void()> f, rt::Int priority) : f(f), priority(priority) {}

void MainEvent::call() {
    if (f) f();
}

void MainEvent::stop() {
    if (!f) return;
    f = nullptr;
    MainLoop::unlink(this);
}

}  // namespace gcore
