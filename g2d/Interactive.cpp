#include "g2d/Interactive.h"

#include "g2d/Mask.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g2d/col/Collider.h"
#include "g2d/col/Point.h"
#include "gcore/Event.h"
#include "gcore/SceneEvents.h"
#include "gcore/System.h"
#include "rt/Num.h"

namespace g2d {

using gcore::Event;
using gcore::EventKind;

Interactive::Interactive(rt::Float width, rt::Float height, col::Collider* shape)
    : width(width), height(height), cursor(gcore::Cursor::Button()), shape(shape) {}

void Interactive::handleEvent(Event* e) {
    if (parentMask && checkBounds(e)) {
        auto* p = localToGlobal(new col::Point(e->relX, e->relY));
        rt::Float gx = p->x, gy = p->y;
        for (Mask* m = parentMask; m; m = m->parentMask) {
            p->x = gx;
            p->y = gy;
            m->globalToLocal(p);
            if (p->x < 0 || p->y < 0 || p->x > m->width || p->y > m->height) {
                e->cancel = true;
                return;
            }
        }
    }
    if (!shape && isEllipse && checkBounds(e)) {
        rt::Float cx = width * 0.5, cy = height * 0.5;
        rt::Float kx = (e->relX - cx) / cx, ky = (e->relY - cy) / cy;
        if (kx * kx + ky * ky > 1) {
            e->cancel = true;
            return;
        }
    }
    if (propagateEvents) e->propagate = true;
    if (cancelEvents) e->cancel = true;
    bool accepted = enableRightButton || e->button == 0;
    switch (e->kind) {
        case EventKind::EPush:
            if (accepted) {
                mouseDownButton = e->button;
                lastPushFingerID = e->fingerId;
                onPush(e);
            }
            break;
        case EventKind::ERelease:
            if (accepted) {
                onRelease(e);
                if (mouseDownButton == e->button) onClick(e);
            }
            mouseDownButton = -1;
            lastPushFingerID = 4294967295ll;
            break;
        case EventKind::EReleaseOutside:
            if (accepted) {
                e->kind = EventKind::ERelease;
                onRelease(e);
                e->kind = EventKind::EReleaseOutside;
            }
            mouseDownButton = -1;
            lastPushFingerID = 4294967295ll;
            break;
        case EventKind::EMove: onMove(e); break;
        case EventKind::EWheel: onWheel(e); break;
        case EventKind::EFocus: onFocus(e); break;
        case EventKind::EFocusLost: onFocusLost(e); break;
        case EventKind::EKeyDown: onKeyDown(e); break;
        case EventKind::EKeyUp: onKeyUp(e); break;
        case EventKind::ETextInput: onTextInput(e); break;
        case EventKind::ECheck: onCheck(e); break;
        case EventKind::EOver:
            onOver(e);
            if (!e->cancel && cursor) gcore::System::setCursor(*cursor);
            break;
        case EventKind::EOut:
            mouseDownButton = -1;
            onOut(e);
            if (!e->cancel) gcore::System::setCursor(gcore::Cursor::Default());
            break;
        default: break;
    }
}

gcore::InteractiveScene* Interactive::getInteractiveScene() { return scene; }

void Interactive::eventToLocal(Event* e) {
    syncPos();
    rt::Float dx = e->relX - absX, dy = e->relY - absY;
    e->relX = (dx * matD - dy * matC) * invDet;
    e->relY = (dy * matA - dx * matB) * invDet;
}

bool Interactive::checkBounds(Event* e) {
    switch (e->kind) {
        case EventKind::EOut:
        case EventKind::EFocus:
        case EventKind::EFocusLost:
        case EventKind::EReleaseOutside: return false;
        default: return true;
    }
}

void Interactive::startDrag(rt::Fn<void(Event*)> f, rt::Fn<void()> onCancel) {
    if (!scene) return;
    Interactive* self = this;
    scene->startDrag(
        [self, f](Event* e) {
            rt::Float x = e->relX, y = e->relY;
            self->eventToLocal(e);
            f(e);
            e->relX = x;
            e->relY = y;
        },
        onCancel);
}

void Interactive::stopDrag() {
    if (scene) scene->stopDrag();
}

void Interactive::focus() {
    if (scene && scene->events) scene->events->focus(this);
}

void Interactive::blur() {
    if (hasFocus()) scene->events->blur();
}

bool Interactive::isOver() {
    return scene && scene->events && scene->events->currentOver == static_cast<gcore::Interactive*>(this);
}

bool Interactive::hasFocus() {
    return scene && scene->events && scene->events->currentFocus == static_cast<gcore::Interactive*>(this);
}

void Interactive::set_cursor(std::optional<gcore::Cursor> c) {
    cursor = c;
    if (isOver() && c) gcore::System::setCursor(*c);
}

void Interactive::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    Object::getBoundsRec(relativeTo, out, forSize);
    if (forSize || backgroundColor) addBounds(relativeTo, out, 0, 0, rt::toInt(width), rt::toInt(height));
}

void Interactive::onParentChanged() {
    Object::onParentChanged();
    // Its place in the scene's hit-test order may have changed.
    if (scene) {
        scene->removeEventTarget(this);
        scene->addEventTarget(this);
    }
    updateMask();
}

void Interactive::onAdd() {
    scene = getScene();
    if (scene) scene->addEventTarget(this);
    updateMask();
    Object::onAdd();
}

void Interactive::onRemove() {
    if (scene) {
        scene->removeEventTarget(this, true);
        scene = nullptr;
    }
    Object::onRemove();
}

void Interactive::draw(RenderContext* ctx) {
    if (!backgroundColor) return;
    auto c = static_cast<rt::UInt>(*backgroundColor);
    emitTile(ctx, Tile::fromColor(*backgroundColor, rt::toInt(width), rt::toInt(height), (c >> 24) / 255.0));
}

void Interactive::calcAbsPos() {
    Object::calcAbsPos();
    invDet = 1 / (matA * matD - matB * matC);
}

void Interactive::updateMask() { parentMask = Mask::above(this); }

}  // namespace g2d
