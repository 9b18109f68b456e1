#include "ui/DebugPopUp.h"

#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/col/Bounds.h"
#include "gcore/Event.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tweenie.h"
#include "pl/TouchController.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/Wrapper.h"
#include "ui/WindowElement.h"
#include "ui/we/Button.h"

namespace ui {

rt::Array<DebugPopUp*>* DebugPopUp::ALL = new rt::Array<DebugPopUp*>();

namespace {

constexpr rt::Int OPEN_DELAY = libs::Cooldown::key(u"lock");
constexpr rt::Int REPEAT_LOCK = libs::Cooldown::key(u"moveLock");
constexpr rt::Int HELD_REPEAT = libs::Cooldown::key(u"fast");
constexpr char16_t SCROLL_TRAP_DELAY[] = u"debugWindowScrollTrap";

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

bool padConnected() { return pl::TouchController::lastKnownControllerCount >= 1; }

libs::gfx::slib::HSprite* corner(g2d::Object* parent, rt::Float sx, rt::Float sy) {
    auto* s = libs::gfx::slib::HSprite::create(Assets::gameElements, u"uiCorner", 0, parent);
    s->pivot->setCenterRatio(0, 0);
    s->set_scaleX(sx);
    s->set_scaleY(sy);
    return s;
}

}  // namespace

// -- life cycle --

DebugPopUp* DebugPopUp::construct(libs::Process* parent) {
    for (rt::Fn<void()>* f : {&onCancel, &onClose, &onPrev, &onNext, &onSwap, &onSwapAlt})
        if (!*f) *f = [] {};
    scrollOffset = 0;
    scrollDelta = 0;
    Window::construct(parent);
    flow->set_maxHeight(trunc(0.9 * stageHeight()));
    flow->set_multiline(true);

    if (!ALL) ALL = new rt::Array<DebugPopUp*>();
    ALL->push(this);
    controller = Boot::ME->controller->createAccess(u"popUp", true);
    root->set_visible(true);

    DebugPopUp* self = this;
    ctrap = g2d::Interactive::create(128, 128, root);
    root->under(ctrap);
    ctrap->backgroundColor = static_cast<rt::Int>(0xB233314F);
    ctrap->propagateEvents = true;
    ctrap->onPush = [self](gcore::Event*) {
        if (self->cancelable && !self->cd->has(OPEN_DELAY)) self->close();
    };

    g2d::Layers* r = root;
    tw->create_([r] { return r->alpha; }, [r](rt::Float v) { r->alpha = v; }, 0, 1, std::nullopt, 300);

    scrollTrap = g2d::Interactive::create(stageWidth(), stageHeight(), root);
    scrollTrap->propagateEvents = true;
    scrollTrap->onPush = [self](gcore::Event* e) { self->onScrollPush(e); };
    scrollTrap->onMove = [self](gcore::Event* e) { self->onScrollMove(e); };
    scrollTrap->onRelease = [self](gcore::Event* e) { self->onScrollRelease(e); };

    focusSpr = libs::gfx::slib::HSprite::create(Assets::gameElements, u"uiArrow", 0, win);
    focusSpr->pivot->setCenterRatio(0.25, 0.5);
    focusSpr->set_scaleX(2);
    focusSpr->set_scaleY(2);
    fc0 = corner(win, 1, 1);
    fc1 = corner(win, -1, 1);
    fc2 = corner(win, -1, -1);
    fc3 = corner(win, 1, -1);

    uSpacing = 1;
    if (fControlLabel) fControlLabel->reflow();
    render();
    cd->setS(OPEN_DELAY, 0.15);
    // The HUD is hidden here while a game runs (and shown again on close), once the game has one.
    return this;
}

void DebugPopUp::close() {
    bool already = isClosing();
    Window::close();
    if (already) return;
    controller->lock();
    onClose();
}

void DebugPopUp::onDispose() {
    Window::onDispose();
    if (ALL) ALL->remove(this);
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
}

// -- focus --

void DebugPopUp::setFocus(WindowElement* e) {
    if (e == focus) return;
    if (focus) focus->onBlur();
    focus = e;
    if (e) e->onFocus();
}

WindowElement* DebugPopUp::getFirstInteractive() {
    for (WindowElement* e : *elements)
        if (e->isInteractive) return e;
    return nullptr;
}

WindowElement* DebugPopUp::getLastInteractive() {
    for (rt::Int i = elements->length() - 1; i >= 0; i--)
        if ((*elements)[i]->isInteractive) return (*elements)[i];
    return nullptr;
}

WindowElement* DebugPopUp::getPreviousInteractive(WindowElement* e) {
    if (!e) return getFirstInteractive();
    rt::Int idx = elements->indexOf(e);
    if (idx < 0 || !e->isInteractive) return getLastInteractive();
    for (rt::Int i = idx - 1; i >= 0; i--)
        if ((*elements)[i]->isInteractive) return (*elements)[i];
    return getLastInteractive();
}

WindowElement* DebugPopUp::getNextInteractive(WindowElement* e) {
    if (!e) return getFirstInteractive();
    rt::Int idx = elements->indexOf(e);
    if (idx < 0 || !e->isInteractive) return getFirstInteractive();
    for (rt::Int i = idx + 1; i < elements->length(); i++)
        if ((*elements)[i]->isInteractive) return (*elements)[i];
    return getFirstInteractive();
}

WindowElement* DebugPopUp::getLateralInteractive(WindowElement* e, rt::Int dir) {
    if (dir == 0 || !e) return e;
    rt::Float cx = e->root->get_x();
    rt::Float cy = e->root->get_y();
    rt::Float w = e->contentWrapper->get_outerWidth();
    rt::Float h = e->contentWrapper->get_outerHeight();
    rt::Float yc = cy + h / 2;
    rt::Int g = elements->indexOf(e) + dir;
    if (g < 0) return getFirstInteractive();
    rt::Float best = h * 1000;
    rt::Int bestIndex = g;
    bool found = false;
    rt::Int len = elements->length();
    while (g >= 0 && g < len) {
        WindowElement* el = (*elements)[g];
        if (el->isInteractive) {
            rt::Float d = std::abs(el->root->get_x() - cx);
            if (d >= 2 * w) break;  // two or more columns away
            if (d >= w) {           // the adjacent column
                rt::Float dy = std::abs(el->root->get_y() + el->contentWrapper->get_outerHeight() / 2.0 - yc);
                if (dy > best) break;  // the candidates move away
                best = dy;
                bestIndex = g;
                found = true;
            }
        }
        g += dir;
        if (g < 0) return getFirstInteractive();
    }
    if (g >= len) return getLastInteractive();
    if (found) {
        // A scan that stops at the first row because that row lies farther than the best one
        // still goes to the best: the second row of a column must not lead to the first.
        return (*elements)[bestIndex];
    }
    if (g == 0) return getFirstInteractive();
    // A scan that met a row two columns away before any row of the adjacent column found no
    // neighbour: the focus stays rather than landing on whatever row follows.
    return e;
}

// -- scrolling --

bool DebugPopUp::columnsWiderThanStage() { return ceilInt(flow->calculatedWidth) > stageWidth(); }

rt::Float DebugPopUp::clampScroll(rt::Float v) {
    rt::Float sw = stageWidth();
    rt::Float c = ceilInt(flow->calculatedWidth);
    rt::Float low = -(sw * 0.05 * 2 + (c - sw));
    if (v < low) return low;
    if (v > 0) return 0;
    return v;
}

void DebugPopUp::lockButtons(bool locked) {
    for (WindowElement* e : *elements)
        if (auto* b = dynamic_cast<we::Button*>(e)) b->locked = locked;
}

void DebugPopUp::onScrollPush(gcore::Event* e) {
    if (!columnsWiderThanStage() || padConnected()) return;
    dragPressed = true;
    dragStartX = e->relX;
    dragging = false;
    scrollTrap->propagateEvents = true;
    lockButtons(false);
}

void DebugPopUp::onScrollMove(gcore::Event* e) {
    // Only a pointer that went down on the area drags: a mouse passing over it does not.
    if (!dragPressed || !columnsWiderThanStage() || padConnected()) return;
    scrollDelta = e->relX - dragStartX;
    rt::Int threshold = pixel(20);
    if (!dragging && scrollDelta * scrollDelta >= static_cast<rt::Float>(threshold) * threshold) dragging = true;
    if (!dragging) {
        scrollDelta = 0;
        return;
    }
    // The rows below no longer hear the pointer, and the release does not press a button.
    scrollTrap->propagateEvents = false;
    lockButtons(true);
    win->set_x(trunc(stageWidth() * 0.05 + clampScroll(scrollOffset + scrollDelta)));
}

void DebugPopUp::onScrollRelease(gcore::Event*) {
    if (!dragPressed) return;
    dragPressed = false;
    scrollOffset = clampScroll(scrollOffset + scrollDelta);
    scrollDelta = 0;
    dragStartX = 0;
    dragging = false;
    scrollTrap->propagateEvents = true;
    DebugPopUp* self = this;
    delayer->cancelById(SCROLL_TRAP_DELAY);
    delayer->addS(
        SCROLL_TRAP_DELAY,
        [self] {
            self->scrollTrap->propagateEvents = true;
            self->lockButtons(false);
        },
        0.25);
}

// -- overridden --

void DebugPopUp::render() {
    Window::render();
    rt::Float sw = stageWidth();
    rt::Float sh = stageHeight();
    ctrap->set_scaleX(sw / 128);
    ctrap->set_scaleY(sh / 128);
    g2d::col::Bounds* b = flow->getSize();
    rt::Float w = b->xMax - b->xMin;
    rt::Float h = b->yMax - b->yMin;
    win->set_x(trunc(sw * 0.5 - w * 0.5));
    Wrapper* wr = win;
    tw->create_([wr] { return wr->get_y(); }, [wr](rt::Float v) { wr->set_y(v); }, std::nullopt, sh * 0.5 - h * 0.5,
                std::nullopt, 150);
    if (columnsWiderThanStage()) {
        scrollTrap->width = w + 25;
        scrollTrap->height = h + 25;
        win->set_x(trunc(sw * 0.05 + scrollOffset));
    }
}

void DebugPopUp::update() {
    Window::update();
    if (!focus) setFocus(getFirstInteractive());
    // Without any button there is nothing to move or activate, but the callbacks and the cancel
    // still answer.
    bool up = focus && controller->isDown(ACTION_UP);
    bool down = focus && controller->isDown(ACTION_DOWN);
    if (up && !cd->has(REPEAT_LOCK)) {
        setFocus(getPreviousInteractive(focus));
        rearmRepeat();
    }
    if (down && !cd->has(REPEAT_LOCK)) {
        setFocus(getNextInteractive(focus));
        rearmRepeat();
    }
    if (!up && !down) cd->unset(HELD_REPEAT);
    if (controller->isPressed(ACTION_PREV)) onPrev();
    if (controller->isPressed(ACTION_NEXT)) onNext();
    if (controller->isPressed(ACTION_SWAP)) onSwap();
    if (controller->isPressed(ACTION_SWAP_ALT)) onSwapAlt();
    if (focus) {
        if (controller->isPressed(ACTION_RIGHT)) {
            setFocus(getRightInteractive(focus));
            rearmRepeat();
        }
        if (controller->isPressed(ACTION_LEFT)) {
            setFocus(getLeftInteractive(focus));
            rearmRepeat();
        }
        if (focus && controller->isPressed(ACTION_CONFIRM)) focus->onActivate();
    }
    if (cancelable && controller->isPressed(ACTION_CANCEL)) {
        close();
        onCancel();
    }
}

void DebugPopUp::rearmRepeat() {
    cd->setS(REPEAT_LOCK, cd->has(HELD_REPEAT) ? 0.06 : 0.2);
    cd->setS(HELD_REPEAT, 0.3);
}

void DebugPopUp::postUpdate() {
    Window::postUpdate();
    bool shown = focus != nullptr;
    for (libs::gfx::slib::HSprite* s : {focusSpr, fc0, fc1, fc2, fc3}) s->set_visible(shown);
    if (!focus) return;
    rt::Float fx = flow->get_x() + focus->root->get_x();
    rt::Float fy = flow->get_y() + focus->root->get_y();
    rt::Float w = focus->contentWrapper->get_outerWidth();
    rt::Float h = focus->contentWrapper->get_outerHeight();
    // The arrow bobs up to 8 pixels to the left and glides to the focused row.
    focusSpr->set_x(fx - std::abs(8 * std::cos(0.3 * ftime)));
    focusSpr->set_y(focusSpr->get_y() + (fy + h / 2 - focusSpr->get_y()) * 0.6);
    fc0->setPosition(fx - 3, fy - 3);
    fc1->setPosition(fx + w + 3, fy - 3);
    fc2->setPosition(fx + w + 3, fy + h + 3);
    fc3->setPosition(fx - 3, fy + h + 3);
    for (libs::gfx::slib::HSprite* s : {fc0, fc1, fc2, fc3, focusSpr}) win->over(s);
    // The drag area stays above the rows: it hands its events on to them.
    root->over(scrollTrap);

    if (columnsWiderThanStage() && padConnected()) {
        rt::Float sw = stageWidth();
        rt::Float x = win->get_x() + focus->root->get_x();
        std::optional<rt::Float> next;
        if (x < 0.025 * sw) {
            next = scrollOffset + w;
        } else if (x + w > 0.975 * sw) {
            next = scrollOffset - w;
        }
        if (next) {
            // Kept, so that the next focus move scrolls on from here and a layout keeps it.
            scrollOffset = clampScroll(*next);
            win->set_x(trunc(scrollOffset + sw * 0.05));
        }
    }
}

}  // namespace ui
