#include "gcore/SceneEvents.h"

#include "gcore/Cursor.h"
#include "gcore/Event.h"
#include "gcore/Interactive.h"
#include "gcore/InteractiveScene.h"
#include "gcore/System.h"
#include "gcore/Window.h"
#include "rt/Array.h"

namespace gcore {

namespace {

bool isKeyLike(EventKind k) {
    return k == EventKind::EWheel || k == EventKind::EKeyDown || k == EventKind::EKeyUp || k == EventKind::ETextInput;
}

}  // namespace

SceneEvents::SceneEvents(Window* window)
    : window(window ? window : Window::getInstance()),
      scenes(new rt::Array<InteractiveScene*>()),
      pendingEvents(new rt::Array<Event*>()),
      pushList(new rt::Array<Interactive*>()),
      focusLost(new Event(EventKind::EFocusLost)),
      checkPos(new Event(EventKind::ECheck)),
      onOut(new Event(EventKind::EOut)),
      pushListFingerId(new rt::Array<std::int64_t>()) {
    if (this->window) this->window->addEventTarget(rt::Fn<void(Event*)>::bind(this, &SceneEvents::onEvent));
}

void SceneEvents::addScene(InteractiveScene* scene, std::optional<rt::Int> index) {
    scene->setEvents(this);
    if (index)
        scenes->insert(*index, scene);
    else
        scenes->push(scene);
}

void SceneEvents::onEvent(Event* e) { pendingEvents->push(e); }

void SceneEvents::checkEvents() {
    bool focusDone = currentFocus == nullptr;
    bool moved = false;
    if (!pendingEvents->isEmpty()) {
        rt::Array<Event*>* list = pendingEvents;
        pendingEvents = new rt::Array<Event*>();
        for (Event* e : *list) {
            rt::Float ox = e->relX, oy = e->relY;
            switch (e->kind) {
                case EventKind::EMove: moved = true; [[fallthrough]];
                case EventKind::EPush:
                case EventKind::ERelease:
                    mouseX = ox;
                    mouseY = oy;
                    lastTouch = e->touchId;
                    break;
                case EventKind::EOver: isOut = false; continue;
                case EventKind::EOut:
                    isOut = true;
                    sendOut();
                    continue;
                default:
                    if (isKeyLike(e->kind) && !focusDone) {
                        checkFocus();
                        focusDone = true;
                    }
                    break;
            }
            Drag* drag = currentDrag;
            if (drag && (!drag->ref || *drag->ref == e->touchId)) {
                e->propagate = e->cancel = false;
                drag->f(e);
                e->relX = ox;
                e->relY = oy;
                // A drag that marks the event keeps it from the objects.
                if (e->cancel || e->propagate) {
                    e->cancel = e->propagate = false;
                    continue;
                }
            }
            emitEvent(e);
        }
    }
    if (!focusDone) checkFocus();
    // A still pointer re-tests what lies under it, so objects that moved under it get their
    // over and out notices.
    if (!moved && !isOut && !currentDrag) {
        checkPos->relX = mouseX;
        checkPos->relY = mouseY;
        checkPos->touchId = lastTouch;
        checkPos->propagate = checkPos->cancel = false;
        emitEvent(checkPos);
    }
}

void SceneEvents::emitEvent(Event* e) {
    rt::Float ox = e->relX, oy = e->relY;
    bool checkOver = false, checkPush = false, cancelFocus = false;
    switch (e->kind) {
        case EventKind::EPush: checkPush = cancelFocus = true; break;
        case EventKind::ERelease: checkPush = true; break;
        case EventKind::EMove:
        case EventKind::ECheck: checkOver = true; break;
        default:
            if (isKeyLike(e->kind) && currentFocus) {
                e->relX = e->relY = 0;
                currentFocus->handleEvent(e);
                e->relX = ox;
                e->relY = oy;
                if (!e->propagate) return;
            }
            break;
    }

    bool handled = false;
    for (rt::Int si = 0; si < scenes->length() && !handled; si++) {
        InteractiveScene* scene = (*scenes)[si];
        Interactive* last = nullptr;
        while (true) {
            Interactive* o = scene->handleEvent(e, last);
            if (!o) {
                e->relX = ox;
                e->relY = oy;
                break;
            }
            if (checkOver) {
                if (o == currentOver) {
                    checkOver = false;
                } else if (sendOut() || !currentOver) {
                    bool propagate = e->propagate;
                    EventKind kind = e->kind;
                    e->kind = EventKind::EOver;
                    e->cancel = false;
                    o->handleEvent(e);
                    if (e->cancel) {
                        currentOver = nullptr;
                    } else {
                        currentOver = o;
                        checkOver = false;
                    }
                    e->kind = kind;
                    e->propagate = propagate;
                    e->cancel = false;
                }
            } else {
                if (checkPush && e->kind == EventKind::EPush) {
                    pushListFingerId->push(e->fingerId);
                    pushList->push(o);
                } else if (checkPush && e->kind == EventKind::ERelease) {
                    rt::Int k = pushList->indexOf(o);
                    if (k >= 0) removePush(k);
                }
                if (cancelFocus && o == currentFocus) cancelFocus = false;
            }
            e->relX = ox;
            e->relY = oy;
            if (!e->propagate) {
                handled = true;
                break;
            }
            e->propagate = false;
            last = o;
        }
    }

    // A push that did not land on the focused object takes the focus away.
    if (cancelFocus && currentFocus) blur();
    if (checkOver && currentOver) sendOut();

    if (!handled && e != checkPos) {
        if (e->kind == EventKind::EPush) {
            pushListFingerId->push(Event::NO_FINGER);
            pushList->push(nullptr);
        } else if (e->kind == EventKind::ERelease) {
            rt::Int k = pushList->indexOf(nullptr);
            if (k >= 0) removePush(k);
        }
        dispatchListeners(e);
    }

    // Objects pushed by this finger and released elsewhere hear of it. An empty entry (a push no
    // object stopped, whose release an object took) stays, and offers every later release to
    // the listeners once more.
    if (e->kind == EventKind::ERelease && !pushList->isEmpty()) {
        auto* released = new rt::Array<Interactive*>();
        rt::Array<Interactive*>* pushed = pushList->copy();
        for (Interactive* p : *pushed) {
            if (!p) {
                dispatchListeners(e);
                continue;
            }
            rt::Int k = pushList->indexOf(p);
            if (k < 0 || (*pushListFingerId)[k] != e->fingerId) continue;
            InteractiveScene* scene = p->getInteractiveScene();
            if (!scene) continue;
            e->kind = EventKind::EReleaseOutside;
            scene->dispatchEvent(e, p);
            e->kind = EventKind::ERelease;
            e->relX = ox;
            e->relY = oy;
            released->push(p);
        }
        for (Interactive* p : *released) onRemove(p);
    }
}

void SceneEvents::dispatchListeners(Event* e) {
    rt::Float ox = e->relX, oy = e->relY;
    e->propagate = true;
    for (rt::Int i = 0; i < scenes->length(); i++) {
        e->cancel = false;
        (*scenes)[i]->dispatchListeners(e);
        e->relX = ox;
        e->relY = oy;
        if (!e->propagate) break;
    }
}

void SceneEvents::focus(Interactive* o) {
    if (o == currentFocus) return;
    if (!o) {
        blur();
        return;
    }
    if (currentFocus) {
        blur();
        // The focused object refused to lose the focus.
        if (currentFocus) return;
    }
    auto* ev = new Event(EventKind::EFocus);
    o->handleEvent(ev);
    if (!ev->cancel) currentFocus = o;
}

void SceneEvents::blur() {
    if (!currentFocus) return;
    focusLost->cancel = false;
    currentFocus->handleEvent(focusLost);
    if (!focusLost->cancel) currentFocus = nullptr;
}

void SceneEvents::checkFocus() {
    if (!currentFocus) return;
    InteractiveScene* scene = currentFocus->getInteractiveScene();
    if (!scene)
        currentFocus = nullptr;
    else if (!scene->isInteractiveVisible(currentFocus))
        blur();
}

void SceneEvents::onRemove(Interactive* o) {
    if (o == currentFocus) currentFocus = nullptr;
    if (o == currentOver) {
        currentOver = nullptr;
        System::setCursor(Cursor::Default());
    }
    rt::Int k = pushList->indexOf(o);
    if (k >= 0) removePush(k);
}

void SceneEvents::startDrag(rt::Fn<void(Event*)> f, rt::Fn<void()> onCancel, Event* refEvent) {
    if (currentDrag && currentDrag->onCancel) currentDrag->onCancel();
    auto* drag = new Drag();
    drag->f = f;
    drag->onCancel = onCancel;
    if (refEvent) drag->ref = refEvent->touchId;
    currentDrag = drag;
}

void SceneEvents::stopDrag() { currentDrag = nullptr; }

void SceneEvents::removePush(rt::Int k) {
    pushList->removeAt(k);
    pushListFingerId->removeAt(k);
}

bool SceneEvents::sendOut() {
    if (!currentOver) return false;
    onOut->cancel = false;
    currentOver->handleEvent(onOut);
    if (onOut->cancel) return false;
    currentOver = nullptr;
    return true;
}

}  // namespace gcore
