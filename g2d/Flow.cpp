#include "g2d/Flow.h"

#include <cmath>

#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/ScaleGrid.h"
#include "gcore/Cursor.h"
#include "rt/Num.h"

namespace g2d {

namespace {

// Stores a layout setting and marks the flow when it changed; absent optionals are equal.
template <class T>
T change(Flow* f, T& field, const T& v) {
    if (field == v) return v;
    field = v;
    f->set_needReflow(true);
    return v;
}

rt::Int ceilInt(rt::Float v) { return rt::toInt(std::ceil(v)); }

}  // namespace

void Flow::reflow() {
    if (onBeforeReflow) onBeforeReflow();
    rt::Int maxTotWidth = realMaxWidth < 0 ? 100000000 : rt::toInt(std::floor(realMaxWidth));
    rt::Int maxTotHeight = realMaxHeight < 0 ? 100000000 : rt::toInt(std::floor(realMaxHeight));
    rt::Int maxInWidth = maxTotWidth - (paddingLeft + paddingRight + borderWidth * 2);
    rt::Int maxInHeight = maxTotHeight - (paddingTop + paddingBottom + borderHeight * 2);
    FlowAlign halign = horizontalAlign.value_or(FlowAlign::Left);
    rt::Int width = 0, height = 0;
    if (isVertical)
        layoutColumns(maxInWidth, maxInHeight, halign, width, height);
    else
        layoutLines(maxInWidth, maxInHeight, halign, width, height);

    if (minWidth && width < *minWidth) width = *minWidth;
    if (minHeight && height < *minHeight) height = *minHeight;
    if (overflow) {
        if (width > maxTotWidth && realMaxWidth >= 0) width = maxTotWidth;
        if (height > maxTotHeight && realMaxHeight >= 0) height = maxTotHeight;
    }
    if (interactive) {
        interactive->width = width;
        interactive->height = height;
    }
    if (background) {
        background->set_width(ceilInt(width));
        background->set_height(ceilInt(height));
    }
    calculatedWidth = width;
    calculatedHeight = height;
    needReflow = false;
    if (debug && debugGraphics) drawDebug(width, height);
    if (onAfterReflow) onAfterReflow();
}

void Flow::drawDebug(rt::Int width, rt::Int height) {
    Graphics* g = debugGraphics;
    g->clear();
    if (children->last() != g) {
        // The overlay must stay on top of whatever was added since.
        addChild(g);
        needReflow = false;
    }
    if (paddingLeft || paddingRight || paddingTop || paddingBottom || borderWidth || borderHeight) {
        g->lineStyle(1, 0x00FF00, 1);
        g->drawRect(paddingLeft + borderWidth, paddingTop + borderHeight,
                    width - paddingLeft - paddingRight - borderWidth * 2,
                    height - paddingTop - paddingBottom - borderHeight * 2);
    }
    g->lineStyle(1, 0x0080FF, 1);
    for (rt::Int i = 0; i < children->length(); i++) {
        if (!takesPart(i)) continue;
        FlowProperties* p = (*properties)[i];
        Object* c = (*children)[i];
        g->drawRect(c->get_x(), c->get_y(), p->calculatedWidth, p->calculatedHeight);
    }
    g->lineStyle(1, 0xFF0000, 1);
    g->drawRect(0, 0, width, height);
    g->flush();
}

bool Flow::set_needReflow(bool v) {
    if (v && !needReflow && parentContainer) parentContainer->contentChanged(this);
    return needReflow = v;
}

rt::Int Flow::get_outerWidth() {
    if (needReflow) reflow();
    return ceilInt(calculatedWidth);
}

rt::Int Flow::get_outerHeight() {
    if (needReflow) reflow();
    return ceilInt(calculatedHeight);
}

rt::Int Flow::get_innerWidth() {
    if (needReflow) reflow();
    return ceilInt(calculatedWidth) - paddingLeft - paddingRight - borderWidth * 2;
}

rt::Int Flow::get_innerHeight() {
    if (needReflow) reflow();
    return ceilInt(calculatedHeight) - paddingTop - paddingBottom - borderHeight * 2;
}

FlowProperties* Flow::getProperties(Object* e) {
    set_needReflow(true);
    return e ? properties->get(getChildIndex(e)) : nullptr;
}

void Flow::addSpacing(rt::Int v) {
    for (rt::Int i = properties->length() - 1; i >= 0; i--) {
        FlowProperties* p = (*properties)[i];
        if (p->isAbsolute) continue;
        if (isVertical)
            p->paddingBottom += v;
        else
            p->paddingRight += v;
        return;
    }
    if (v == 0) return;
    if (isVertical)
        set_paddingTop(paddingTop + v);
    else
        set_paddingLeft(paddingLeft + v);
}

void Flow::updateConstraint() {
    rt::Float w = !maxWidth ? constraintWidth
                  : constraintWidth < 0 ? *maxWidth
                                        : std::fmin(constraintWidth, *maxWidth);
    rt::Float h = !maxHeight ? constraintHeight
                  : constraintHeight < 0 ? *maxHeight
                                         : std::fmin(constraintHeight, *maxHeight);
    bool changed = w != realMaxWidth || h != realMaxHeight;
    realMaxWidth = w;
    realMaxHeight = h;
    if (changed) set_needReflow(true);
}

bool Flow::set_isVertical(bool v) { return change(this, isVertical, v); }

std::optional<FlowAlign> Flow::set_horizontalAlign(std::optional<FlowAlign> v) {
    return change(this, horizontalAlign, v);
}

std::optional<FlowAlign> Flow::set_verticalAlign(std::optional<FlowAlign> v) {
    return change(this, verticalAlign, v);
}

bool Flow::set_overflow(bool v) { return change(this, overflow, v); }

bool Flow::set_multiline(bool v) { return change(this, multiline, v); }

std::optional<rt::Int> Flow::set_lineHeight(std::optional<rt::Int> v) { return change(this, lineHeight, v); }

std::optional<rt::Int> Flow::set_colWidth(std::optional<rt::Int> v) { return change(this, colWidth, v); }

std::optional<rt::Int> Flow::set_minWidth(std::optional<rt::Int> v) { return change(this, minWidth, v); }

std::optional<rt::Int> Flow::set_minHeight(std::optional<rt::Int> v) { return change(this, minHeight, v); }

std::optional<rt::Int> Flow::set_maxWidth(std::optional<rt::Int> v) {
    if (maxWidth == v) return v;
    maxWidth = v;
    updateConstraint();
    return v;
}

std::optional<rt::Int> Flow::set_maxHeight(std::optional<rt::Int> v) {
    if (maxHeight == v) return v;
    maxHeight = v;
    updateConstraint();
    return v;
}

rt::Int Flow::set_paddingLeft(rt::Int v) { return change(this, paddingLeft, v); }

rt::Int Flow::set_paddingRight(rt::Int v) { return change(this, paddingRight, v); }

rt::Int Flow::set_paddingTop(rt::Int v) { return change(this, paddingTop, v); }

rt::Int Flow::set_paddingBottom(rt::Int v) { return change(this, paddingBottom, v); }

rt::Int Flow::set_padding(rt::Int v) {
    set_paddingLeft(v);
    set_paddingTop(v);
    set_paddingRight(v);
    set_paddingBottom(v);
    return v;
}

rt::Int Flow::set_horizontalSpacing(rt::Int v) { return change(this, horizontalSpacing, v); }

rt::Int Flow::set_verticalSpacing(rt::Int v) { return change(this, verticalSpacing, v); }

rt::Int Flow::set_borderWidth(rt::Int v) {
    if (v == borderWidth) return v;
    if (background) background->set_borderWidth(v);
    return change(this, borderWidth, v);
}

rt::Int Flow::set_borderHeight(rt::Int v) {
    if (v == borderHeight) return v;
    if (background) background->set_borderHeight(v);
    return change(this, borderHeight, v);
}

Tile* Flow::set_backgroundTile(Tile* t) {
    if (t == backgroundTile) return t;
    if (t && !background) {
        auto* grid = ScaleGrid::create(t, borderWidth, borderHeight);
        addChildAt(grid, 0);
        // Placed before `background` is set, so the position is not shifted past itself.
        makeAbsolute(grid);
        background = grid;
        if (!needReflow) {
            grid->set_width(ceilInt(calculatedWidth));
            grid->set_height(ceilInt(calculatedHeight));
        }
    } else if (t) {
        // The pieces are cut from the new tile the next time the size is set.
        background->tile = t;
    } else if (background) {
        background->remove();
        background = nullptr;
    }
    return backgroundTile = t;
}

bool Flow::set_enableInteractive(bool flag) {
    if (flag == enableInteractive) return flag;
    if (flag) {
        if (!interactive) {
            interactive = Interactive::create(0, 0, this);
            interactive->set_cursor(gcore::Cursor::Default());
            makeAbsolute(interactive);
            if (!needReflow) {
                interactive->width = calculatedWidth;
                interactive->height = calculatedHeight;
            }
        }
    } else if (interactive) {
        interactive->remove();
        interactive = nullptr;
    }
    return enableInteractive = flag;
}

bool Flow::set_debug(bool flag) {
    if (flag == debug) return flag;
    set_needReflow(true);
    if (flag && !debugGraphics) {
        debugGraphics = Graphics::create(this);
        makeAbsolute(debugGraphics);
    } else if (!flag && debugGraphics) {
        debugGraphics->remove();
        debugGraphics = nullptr;
    }
    return debug = flag;
}

void Flow::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    if (needReflow) reflow();
    if (!forSize) {
        Object::getBoundsRec(relativeTo, out, false);
        return;
    }
    if (isInline) {
        // Children hanging out of an inline flow do not count: only its own box.
        refreshPos();
        out->empty();
    } else {
        Object::getBoundsRec(relativeTo, out, true);
    }
    if (calculatedWidth != 0) addBounds(relativeTo, out, 0, 0, calculatedWidth, calculatedHeight);
}

void Flow::addChildAt(Object* s, rt::Int pos) {
    if (background) pos++;
    FlowProperties* old = getProperties(s);
    Object::addChildAt(s, pos);
    // A move within the flow went through removeChild, which dropped the entry: the child keeps
    // its settings all the same.
    if (old) properties->remove(old);
    properties->insert(getChildIndex(s), old ? old : new FlowProperties(s));
    set_needReflow(true);
    s->setParentContainer(this);
}

void Flow::removeChild(Object* s) {
    rt::Int index = getChildIndex(s);
    Object::removeChild(s);
    if (index >= 0) {
        set_needReflow(true);
        properties->removeAt(index);
        s->constraintSize(-1, -1);
    }
    if (!s) return;
    if (s == background && backgroundTile) {
        background->remove();
        background = nullptr;
        backgroundTile = nullptr;
    }
    if (s == interactive && enableInteractive) {
        interactive->remove();
        interactive = nullptr;
        enableInteractive = false;
    }
}

void Flow::setParentContainer(Object* c) { parentContainer = c; }

void Flow::removeChildren() {
    rt::Int i = 0;
    while (i < children->length()) {
        Object* c = (*children)[i];
        if (c == background || c == interactive)
            i++;
        else
            removeChild(c);
    }
}

void Flow::sync(RenderContext* ctx) {
    if (needReflow) reflow();
    Object::sync(ctx);
}

void Flow::contentChanged(Object* s) {
    Object* c = s;
    while (c && c->parent != this) c = c->parent;
    FlowProperties* p = getProperties(c);
    if (p && p->isAbsolute) return;
    set_needReflow(true);
    if (parentContainer) parentContainer->contentChanged(this);
}

void Flow::constraintSize(rt::Float width, rt::Float height) {
    constraintWidth = width;
    constraintHeight = height;
    updateConstraint();
}

bool Flow::takesPart(rt::Int i) const {
    FlowProperties* p = properties->get(i);
    Object* c = children->get(i);
    return p && c && !p->isAbsolute && c->visible;
}

void Flow::measure(Object* c, FlowProperties* p, rt::Int maxInWidth, rt::Int maxInHeight) {
    rt::Float cw = -1, ch = -1;
    if (realMaxWidth >= 0 && p->constraint)
        cw = (maxInWidth - p->paddingLeft - p->paddingRight) / std::fabs(c->get_scaleX());
    if (realMaxHeight >= 0 && p->constraint)
        ch = (maxInHeight - p->paddingTop - p->paddingBottom) / std::fabs(c->get_scaleY());
    c->constraintSize(cw, ch);
    col::Bounds* b = c->getSize(tmpBounds);
    p->calculatedWidth = ceilInt(b->xMax) + p->paddingLeft + p->paddingRight;
    p->calculatedHeight = ceilInt(b->yMax) + p->paddingTop + p->paddingBottom;
    if (p->minWidth && p->calculatedWidth < *p->minWidth) p->calculatedWidth = *p->minWidth;
    if (p->minHeight && p->calculatedHeight < *p->minHeight) p->calculatedHeight = *p->minHeight;
}

void Flow::layoutLines(rt::Int maxInWidth, rt::Int maxInHeight, FlowAlign halign, rt::Int& width,
                       rt::Int& height) {
    FlowAlign valign = verticalAlign.value_or(FlowAlign::Bottom);
    rt::Int minLineHeight = lineHeight                ? *lineHeight
                            : minHeight && !multiline ? *minHeight - (paddingTop + paddingBottom + borderHeight * 2)
                                                      : 0;
    rt::Int startX = paddingLeft + borderWidth;
    rt::Int x = startX, y = paddingTop + borderHeight, right = startX;
    rt::Int maxLineHeight = 0, lineStart = 0, lineH = 0;
    // Fixes the line's height and places its children across it.
    auto closeLine = [&](rt::Int end) {
        if (maxLineHeight < minLineHeight)
            lineH = minLineHeight;
        else if (overflow && minLineHeight != 0)
            lineH = minLineHeight;
        else
            lineH = maxLineHeight;
        for (rt::Int k = lineStart; k < end; k++) {
            if (!takesPart(k)) continue;
            FlowProperties* q = (*properties)[k];
            rt::Int py = y + q->offsetY + q->paddingTop;
            FlowAlign a = q->verticalAlign.value_or(valign);
            if (a == FlowAlign::Bottom)
                py += lineH - q->calculatedHeight;
            else if (a == FlowAlign::Middle)
                py += (lineH - q->calculatedHeight) / 2;
            (*children)[k]->set_y(py);
        }
    };
    for (rt::Int i = 0; i < children->length(); i++) {
        if (!takesPart(i)) continue;
        FlowProperties* p = (*properties)[i];
        measure((*children)[i], p, maxInWidth, maxInHeight);
        // The pen position counts the left padding and border but is compared with the inner
        // width: a line breaks that much early.
        if (multiline && x + p->calculatedWidth > maxInWidth && x > startX) {
            closeLine(i);
            y += lineH + verticalSpacing;
            maxLineHeight = 0;
            x = startX;
            lineStart = i;
            p->isBreak = true;
        } else {
            p->isBreak = false;
        }
        if (x + p->calculatedWidth > right) right = x + p->calculatedWidth;
        x += p->calculatedWidth + horizontalSpacing;
        if (p->calculatedHeight > maxLineHeight) maxLineHeight = p->calculatedHeight;
    }
    closeLine(children->length());
    width = right + paddingRight + borderWidth;
    if (minWidth && width < *minWidth) width = *minWidth;
    height = y + lineH + paddingBottom + borderHeight;
    placeAlong(false, startX, width - paddingRight - borderWidth, halign);
}

void Flow::layoutColumns(rt::Int maxInWidth, rt::Int maxInHeight, FlowAlign halign, rt::Int& width,
                         rt::Int& height) {
    FlowAlign valign = verticalAlign.value_or(FlowAlign::Top);
    rt::Int minColWidth = colWidth                 ? *colWidth
                          : minWidth && !multiline ? *minWidth - (paddingLeft + paddingRight + borderWidth * 2)
                                                   : 0;
    rt::Int startY = paddingTop + borderHeight;
    rt::Int y = startY, x = paddingLeft + borderWidth, bottom = startY;
    rt::Int maxColWidth = 0, colStart = 0, colW = 0;
    // Fixes the column's width and places its children across it.
    auto closeColumn = [&](rt::Int end) {
        if (maxColWidth < minColWidth)
            colW = minColWidth;
        else if (overflow && minColWidth != 0)
            colW = minColWidth;
        else
            colW = maxColWidth;
        for (rt::Int k = colStart; k < end; k++) {
            if (!takesPart(k)) continue;
            FlowProperties* q = (*properties)[k];
            rt::Int px = x + q->offsetX + q->paddingLeft;
            FlowAlign a = q->horizontalAlign.value_or(halign);
            if (a == FlowAlign::Right)
                px += colW - q->calculatedWidth;
            else if (a == FlowAlign::Middle)
                px += (colW - q->calculatedWidth) / 2;
            (*children)[k]->set_x(px);
        }
    };
    for (rt::Int i = 0; i < children->length(); i++) {
        if (!takesPart(i)) continue;
        FlowProperties* p = (*properties)[i];
        measure((*children)[i], p, maxInWidth, maxInHeight);
        if (multiline && y + p->calculatedHeight > maxInHeight && y > startY) {
            closeColumn(i);
            x += colW + horizontalSpacing;
            maxColWidth = 0;
            y = startY;
            colStart = i;
            p->isBreak = true;
        } else {
            p->isBreak = false;
        }
        if (y + p->calculatedHeight > bottom) bottom = y + p->calculatedHeight;
        y += p->calculatedHeight + verticalSpacing;
        if (p->calculatedWidth > maxColWidth) maxColWidth = p->calculatedWidth;
    }
    closeColumn(children->length());
    height = bottom + paddingBottom + borderHeight;
    if (minHeight && height < *minHeight) height = *minHeight;
    width = x + colW + paddingRight + borderWidth;
    placeAlong(true, startY, height - paddingBottom - borderHeight, valign);
}

void Flow::placeAlong(bool vertical, rt::Int start, rt::Int end, FlowAlign defaultAlign) {
    rt::Int spacing = vertical ? verticalSpacing : horizontalSpacing;
    FlowAlign farSide = vertical ? FlowAlign::Bottom : FlowAlign::Right;
    auto sizeOf = [&](FlowProperties* p) { return vertical ? p->calculatedHeight : p->calculatedWidth; };
    rt::Int lo = start, hi = end, midSpace = 0;
    for (rt::Int i = 0; i < children->length(); i++) {
        if (!takesPart(i)) continue;
        FlowProperties* p = (*properties)[i];
        if (p->isBreak) {
            lo = start;
            hi = end;
            midSpace = 0;
        }
        FlowAlign a = (vertical ? p->verticalAlign : p->horizontalAlign).value_or(defaultAlign);
        rt::Int pos;
        if (a == farSide) {
            if (midSpace != 0) {
                lo += midSpace;
                midSpace = 0;
            }
            pos = hi - sizeOf(p);
            hi = pos - spacing;
        } else if (a == FlowAlign::Middle) {
            if (midSpace == 0) {
                // Centre the rest of the line as one group.
                rt::Int remSize = sizeOf(p);
                for (rt::Int j = i + 1; j < children->length(); j++) {
                    if (!takesPart(j)) continue;
                    if ((*properties)[j]->isBreak) break;
                    remSize += spacing + sizeOf((*properties)[j]);
                }
                midSpace = (hi - lo - remSize) / 2;
                lo += midSpace;
            }
            pos = lo;
            lo += sizeOf(p) + spacing;
        } else {
            if (midSpace != 0) {
                lo += midSpace;
                midSpace = 0;
            }
            pos = lo;
            lo += sizeOf(p) + spacing;
        }
        if (vertical)
            (*children)[i]->set_y(pos + p->offsetY + p->paddingTop);
        else
            (*children)[i]->set_x(pos + p->offsetX + p->paddingLeft);
    }
}

void Flow::makeAbsolute(Object* c) {
    c->constraintSize(-1, -1);
    if (FlowProperties* p = properties->get(getChildIndex(c))) p->set_isAbsolute(true);
}

}  // namespace g2d
