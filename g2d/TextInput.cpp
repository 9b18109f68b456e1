#include "g2d/TextInput.h"

#include <algorithm>
#include <cmath>

#include "g2d/Font.h"
#include "g2d/Interactive.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "g3d/Engine.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "rt/Array.h"
#include "rt/Clock.h"

namespace g2d {

using gcore::Event;
using gcore::EventKind;
namespace KeyCode = gcore::KeyCode;

namespace {

constexpr rt::Int KEY_Y = 89;
constexpr rt::Int KEY_Z = 90;

constexpr rt::Float UNDO_GROUP_TIME = 1.0;   // seconds: edits closer than this share one undo step
constexpr rt::Float DOUBLE_CLICK_TIME = 0.3;  // seconds

bool isPointer(EventKind k) {
    return k == EventKind::EPush || k == EventKind::ERelease || k == EventKind::EMove || k == EventKind::EReleaseOutside;
}

}  // namespace

TextInput* TextInput::construct(Font* font, Object* parent) {
    Text::construct(font, parent);
    interactive = new Interactive(0, 0);
    interactive->set_cursor(gcore::Cursor::TextInput());
    TextInput* self = this;
    interactive->onKeyDown = [self](Event* e) {
        self->onKeyDown(e);
        self->handleKey(e);
    };
    interactive->onTextInput = [self](Event* e) {
        self->onTextInput(e);
        self->handleKey(e);
    };
    interactive->onFocusLost = [self](Event* e) {
        self->cursorIndex = -1;
        self->selectionRange = std::nullopt;
        self->onFocusLost(e);
    };
    interactive->onPush = [self](Event* e) { self->handlePush(e); };
    interactive->onClick = [self](Event* e) { self->handleClick(e); };
    interactive->onKeyUp = [self](Event* e) { self->onKeyUp(e); };
    interactive->onRelease = [self](Event* e) { self->onRelease(e); };
    interactive->onFocus = [self](Event* e) { self->onFocus(e); };
    interactive->onMove = [self](Event* e) { self->onMove(e); };
    interactive->onOver = [self](Event* e) { self->onOver(e); };
    interactive->onOut = [self](Event* e) { self->onOut(e); };
    addChildAt(interactive, 0);
    return this;
}

void TextInput::focus() {
    interactive->focus();
    cursorBlink = 0;
    selectionRange = std::nullopt;
    cursorIndex = text.length();
    onFocus(nullptr);
}

rt::Int TextInput::textPos(rt::Float x) {
    for (rt::Int i = 0; i < text.length(); i++)
        if (x + scrollX < calcTextWidth(text.substring(0, i + 1))) return i;
    return text.length();
}

bool TextInput::cutSelection() {
    if (!selectionRange) return false;
    // A selection kept across a change of text from outside may reach past its end.
    rt::Int n = text.length();
    rt::Int start = std::clamp(selectionRange->start, 0, n);
    rt::Int end = std::clamp(selectionRange->start + selectionRange->length, start, n);
    cursorIndex = start;
    set_text(text.substring(0, start) + text.substring(end));
    selectionRange = std::nullopt;
    return true;
}

TextInput::HistoryState* TextInput::curHistoryState() {
    auto* h = new HistoryState();
    h->t = text;
    h->c = cursorIndex;
    h->sel = selectionRange;
    return h;
}

void TextInput::setState(HistoryState* h) {
    set_text(h->t);
    cursorIndex = h->c;
    selectionRange = h->sel;
    if (h->sel) cursorIndex = h->sel->start + h->sel->length;
    selectionSize = 0;
}

void TextInput::beforeChange() {
    rt::Float now = rt::Clock::stamp();
    rt::Float dt = now - lastChange;
    lastChange = now;
    if (dt < UNDO_GROUP_TIME) return;
    undo->push(curHistoryState());
    redo->clear();
    while (undo->length() > maxHistorySize) undo->shift();
}

void TextInput::handleKey(Event* e) {
    if (e->cancel || cursorIndex < 0) return;
    rt::Int old = cursorIndex;
    rt::String oldText = text;
    switch (e->keyCode) {
        case KeyCode::END: cursorIndex = text.length(); break;
        case KeyCode::HOME: cursorIndex = 0; break;
        case KeyCode::LEFT:
            if (cursorIndex > 0) cursorIndex--;
            break;
        case KeyCode::RIGHT:
            if (cursorIndex < text.length()) cursorIndex++;
            break;
        case KeyCode::BACKSPACE:
        case KeyCode::DELETE:
            if (selectionRange) {
                if (!canEdit) return;
                beforeChange();
                cutSelection();
                onChange();
            } else if (e->keyCode == KeyCode::BACKSPACE && cursorIndex > 0 && canEdit) {
                beforeChange();
                cursorIndex--;
                set_text(text.substring(0, cursorIndex) + text.substring(cursorIndex + 1));
                onChange();
            } else if (e->keyCode == KeyCode::DELETE && cursorIndex < text.length() && canEdit) {
                beforeChange();
                set_text(text.substring(0, cursorIndex) + text.substring(cursorIndex + 1));
                onChange();
            }
            break;
        case KeyCode::ENTER:
        case KeyCode::NUMPAD_ENTER:
            cursorIndex = -1;
            interactive->blur();
            return;
        default:
            if (e->keyCode == KEY_Z && gcore::Key::isDown(KeyCode::CTRL)) {
                if (!undo->isEmpty() && canEdit) {
                    redo->push(curHistoryState());
                    setState(undo->pop());
                }
                return;
            }
            if (e->keyCode == KEY_Y && gcore::Key::isDown(KeyCode::CTRL)) {
                if (!redo->isEmpty() && canEdit) {
                    undo->push(curHistoryState());
                    setState(redo->pop());
                }
                return;
            }
            if (e->kind == EventKind::EKeyDown) return;
            if (e->charCode != 0 && canEdit) {
                if (!font || !font->hasChar(e->charCode)) return;
                beforeChange();
                if (selectionRange) cutSelection();
                rt::String c = rt::String::fromCharCode(e->charCode);
                rt::Int at = std::min(cursorIndex, text.length());
                set_text(text.substring(0, at) + c + text.substring(at));
                // A character past the basic plane takes two code units: the caret goes past both.
                cursorIndex = at + c.length();
                onChange();
            }
            break;
    }
    cursorBlink = 0;
    if (gcore::Key::isDown(KeyCode::SHIFT) && text == oldText)
        moveSelection(old);
    else
        selectionRange = std::nullopt;
}

Font* TextInput::set_font(Font* font) {
    Text::set_font(font);
    cursorTile = Tile::fromColor(0xFFFFFF, 1, font ? font->size : 0);
    cursorTile->dy = 2;
    selectionTile = Tile::fromColor(0x3399FF, 0, font ? font->lineHeight : 0);
    return font;
}

rt::String TextInput::set_text(const rt::String& t) {
    rt::String s = Text::set_text(t);
    if (text.length() < cursorIndex) cursorIndex = text.length();
    return s;
}

void TextInput::initGlyphs(const rt::String& t, bool rebuild, bool handleAlign, rt::Array<rt::Int>* lines) {
    Text::initGlyphs(t, rebuild, handleAlign, lines);
    if (!rebuild) return;
    if (cursorTile) calcWidth += cursorTile->width;
    if (inputWidth && calcWidth > *inputWidth) calcWidth = *inputWidth;
}

void TextInput::constraintSize(rt::Float width, rt::Float height) {}

void TextInput::sync(RenderContext* ctx) {
    if (inputWidth) {
        interactive->width = *inputWidth;
    } else if (maxWidth) {
        interactive->width = std::ceil(*maxWidth);
    } else {
        if (!calcDone) initGlyphs(text, false);
        interactive->width = calcWidth;
    }
    interactive->height = font ? font->lineHeight : 0;
    Text::sync(ctx);
}

void TextInput::draw(RenderContext* ctx) {
    rt::Int lineHeight = font ? font->lineHeight : 0;
    // The clip keeps the render zone that was in force (a mask above) and is cut by it.
    bool hadZone = ctx->hasRenderZone;
    rt::Float ozX = ctx->renderX, ozY = ctx->renderY, ozW = ctx->renderW, ozH = ctx->renderH;
    if (inputWidth) {
        auto* p = localToGlobal(new col::Point(*inputWidth, lineHeight));
        rt::Float x1 = std::min(absX, p->x), x2 = std::max(absX, p->x);
        rt::Float y1 = std::min(absY, p->y), y2 = std::max(absY, p->y);
        if (hadZone) {
            x1 = std::max(x1, ozX);
            y1 = std::max(y1, ozY);
            x2 = std::min(x2, ozX + ozW);
            y2 = std::min(y2, ozY + ozH);
        }
        ctx->setRenderZone(x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1));
    }
    if (cursorIndex >= 0 && (text != cursorText || cursorIndex != cursorXIndex)) {
        if (cursorIndex > text.length()) cursorIndex = text.length();
        cursorText = text;
        cursorXIndex = cursorIndex;
        cursorX = calcTextWidth(text.substring(0, cursorIndex));
        if (inputWidth && cursorX - scrollX >= *inputWidth)
            scrollX = cursorX - *inputWidth + 1;
        else if (cursorX < scrollX)
            scrollX = cursorX;
    }
    absX -= scrollX * matA;
    absY -= scrollX * matB;
    if (selectionRange) {
        if (selectionSize == 0) {
            rt::Int end = selectionRange->start + selectionRange->length;
            selectionPos = calcTextWidth(text.substring(0, selectionRange->start));
            selectionSize = calcTextWidth(text.substring(selectionRange->start, end));
            if (end >= text.length()) selectionSize += cursorTile->width;
        }
        selectionTile->dx += selectionPos;
        selectionTile->width += selectionSize;
        emitTile(ctx, selectionTile);
        selectionTile->dx -= selectionPos;
        selectionTile->width -= selectionSize;
    }
    Text::draw(ctx);
    absX += scrollX * matA;
    absY += scrollX * matB;
    if (cursorIndex >= 0) {
        cursorBlink += ctx->elapsedTime;
        if (std::fmod(cursorBlink, cursorBlinkTime * 2) < cursorBlinkTime) {
            cursorTile->dx += cursorX - scrollX;
            emitTile(ctx, cursorTile);
            cursorTile->dx -= cursorX - scrollX;
        }
    }
    if (inputWidth) {
        if (hadZone) {
            ctx->setRenderZone(ozX, ozY, ozW, ozH);
        } else {
            ctx->hasRenderZone = false;
            ctx->engine->setRenderZone();
        }
    }
}

void TextInput::drawRec(RenderContext* ctx) {
    if (!visible) return;
    interactive->set_visible(false);
    // The area's own drawing (a background colour) goes under the text, with the field's alpha.
    rt::Float old = ctx->globalAlpha;
    ctx->globalAlpha *= alpha * interactive->alpha;
    interactive->draw(ctx);
    ctx->globalAlpha = old;
    Text::drawRec(ctx);
    interactive->set_visible(true);
}

void TextInput::handlePush(Event* e) {
    onPush(e);
    if (e->cancel || e->button != 0) return;
    if (!interactive->hasFocus()) {
        e->kind = EventKind::EFocus;
        onFocus(e);
        e->kind = EventKind::EPush;
        if (e->cancel) return;
        interactive->focus();
    }
    cursorBlink = 0;
    rt::Int i0 = textPos(e->relX);
    cursorIndex = i0;
    selectionRange = std::nullopt;
    Scene* scene = getScene();
    if (!scene) return;
    TextInput* self = this;
    scene->startDrag([self, scene, i0](Event* ev) {
        if (!isPointer(ev->kind)) return;
        if (self->getScene() != scene) {
            scene->stopDrag();
            return;
        }
        auto* p = self->globalToLocal(new col::Point(ev->relX, ev->relY));
        rt::Int i = self->textPos(p->x);
        if (i == i0)
            self->selectionRange = std::nullopt;
        else
            self->selectionRange = Selection{std::min(i0, i), std::abs(i - i0)};
        self->selectionSize = 0;
        self->cursorIndex = i;
        if (ev->kind == EventKind::ERelease) scene->stopDrag();
    });
}

void TextInput::handleClick(Event* e) {
    onClick(e);
    if (e->cancel) return;
    rt::Float now = rt::Clock::stamp();
    if (now - lastClick < DOUBLE_CLICK_TIME && text.length() > 0) {
        selectionRange = Selection{0, text.length()};
        selectionSize = 0;
        cursorIndex = text.length();
    }
    lastClick = now;
}

void TextInput::moveSelection(rt::Int old) {
    rt::Int now = cursorIndex;
    if (now == old) return;
    if (!selectionRange) {
        selectionRange = Selection{std::min(old, now), std::abs(now - old)};
    } else if (selectionRange->start == old) {
        selectionRange->length += old - now;
        selectionRange->start = now;
    } else {
        selectionRange->length += now - old;
    }
    if (selectionRange->length == 0) {
        selectionRange = std::nullopt;
    } else if (selectionRange->length < 0) {
        selectionRange->start += selectionRange->length;
        selectionRange->length = -selectionRange->length;
    }
    selectionSize = 0;
}

}  // namespace g2d
