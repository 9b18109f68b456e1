#include "g3d/scene/Interactive.h"

#include "g3d/scene/Scene.h"
#include "gcore/Event.h"
#include "gcore/SceneEvents.h"
#include "gcore/System.h"

namespace g3d::scene {

using gcore::EventKind;

Interactive::Interactive(col::Collider* shape, Object* parent) : Object(nullptr), shape(shape) {
    // Added once constructed: entering an allocated parent must run this class's onAdd.
    if (parent) parent->addChild(this);
}

void Interactive::onAdd() {
    scene = getScene();
    if (scene) scene->interactives->push(this);
    Object::onAdd();
}

void Interactive::onRemove() {
    if (scene) {
        scene->removeEventTarget(this);
        scene = nullptr;
    }
    Object::onRemove();
}

void Interactive::handleEvent(gcore::Event* e) {
    if (propagateEvents) e->propagate = true;
    if (cancelEvents) e->cancel = true;
    bool ignored = !enableRightButton && e->button != 0;
    switch (e->kind) {
    case EventKind::EPush:
        if (ignored) break;
        mouseDownButton = e->button;
        onPush(e);
        break;
    case EventKind::ERelease:
        if (!ignored) {
            onRelease(e);
            if (mouseDownButton == e->button) onClick(e);
        }
        mouseDownButton = -1;
        break;
    case EventKind::EReleaseOutside:
        if (!ignored) {
            e->kind = EventKind::ERelease;
            onRelease(e);
            e->kind = EventKind::EReleaseOutside;
        }
        mouseDownButton = -1;
        break;
    case EventKind::EMove: onMove(e); break;
    case EventKind::EOver:
        onOver(e);
        if (!e->cancel && cursor) gcore::System::setCursor(*cursor);
        break;
    case EventKind::EOut:
        mouseDownButton = -1;
        onOut(e);
        if (!e->cancel) gcore::System::setCursor(gcore::Cursor::Default());
        break;
    case EventKind::EWheel: onWheel(e); break;
    case EventKind::EFocus: onFocus(e); break;
    case EventKind::EFocusLost: onFocusLost(e); break;
    case EventKind::EKeyDown: onKeyDown(e); break;
    case EventKind::EKeyUp: onKeyUp(e); break;
    case EventKind::ETextInput: onTextInput(e); break;
    case EventKind::ECheck: onCheck(e); break;
    default: break;
    }
}

gcore::InteractiveScene* Interactive::getInteractiveScene() { return scene; }

void Interactive::set_cursor(std::optional<gcore::Cursor> c) {
    cursor = c;
    if (isOver() && c) gcore::System::setCursor(*c);
}

bool Interactive::isOver() {
    return scene && scene->events && scene->events->currentOver == static_cast<gcore::Interactive*>(this);
}

}  // namespace g3d::scene
