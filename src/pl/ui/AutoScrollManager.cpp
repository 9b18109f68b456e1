#include "pl/ui/AutoScrollManager.h"

#include "Main.h"
#include "g2d/Flow.h"
#include "g2d/Mask.h"
#include "libs/Delayer.h"
#include "ui/Process.h"

namespace pl::ui {

rt::Int AutoScrollManager::_id = 0;

// -- life cycle --

AutoScrollManager::AutoScrollManager(::ui::Process* pprocess, g2d::Flow* scrollFlow, g2d::Mask* contentMask)
    : id(u"autoScroll" + rt::String::ofInt(_id++)), pprocess(pprocess), scrollFlow(scrollFlow), contentMask(contentMask) {}

// -- per frame --

void AutoScrollManager::update() {
    if (!pprocess || pprocess->destroyed || pprocess->isDisposed()) return;
    if (contentMask && !contentMask->allocated) contentMask = nullptr;
    if (scrollFlow && !scrollFlow->allocated) scrollFlow = nullptr;
    if (!contentMask || !scrollFlow) return;
    if (!hasReachedScrollLimit()) {
        scroll();
        return;
    }
    if (!pprocess->delayer->hasId(id)) pprocess->delayer->addS(id, [this] { autoScrollDir = -autoScrollDir; }, 1.0);
    scroll();
}

void AutoScrollManager::reset() {
    if (pprocess && pprocess->delayer) pprocess->delayer->cancelById(id);
    autoScrollDir = 1;
    if (scrollFlow) scrollFlow->set_y(0);
}

void AutoScrollManager::scroll() {
    rt::Int h = scrollFlow->get_outerHeight();
    if (contentMask->height < h) {
        rt::Float y = scrollFlow->get_y() + autoScrollDir * static_cast<rt::Int>(3 * get_pixelScale());
        if (y > 0) y = 0;
        if (y + h < contentMask->height) y = contentMask->height - h;
        scrollFlow->set_y(y);
    } else {
        scrollFlow->set_y(0);
    }
}

bool AutoScrollManager::hasReachedScrollLimit() {
    if (!contentMask || !scrollFlow) return true;
    if (autoScrollDir >= 0) return scrollFlow->get_y() >= -0.05;
    return scrollFlow->get_y() + scrollFlow->get_outerHeight() - contentMask->height <= 0.05;
}

rt::Float AutoScrollManager::get_pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }

}  // namespace pl::ui
