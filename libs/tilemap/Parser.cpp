#include "libs/tilemap/Parser.h"

#include "libs/tilemap/Corner.h"
#include "libs/tilemap/PiercedPolygon.h"
#include "libs/tilemap/Polygon.h"
#include "libs/tilemap/Rectangle.h"
#include "libs/tilemap/Segment.h"
#include "libs/tilemap/Selector.h"
#include "libs/tilemap/Vertex.h"
#include "rt/Error.h"
#include "rt/Map.h"

namespace {

using libs::tilemap::Rectangle;
using libs::tilemap::Segment;
using libs::tilemap::Vertex;

constexpr rt::Int step(rt::Int s, rt::Int d) {
    switch (s) {
        case 0: return -1;
        case 1: return 3;
        case 2: return 0;
        case 3: return 3;
        case 4: return 1;
        case 5: return d == 0 ? 1 : d == 1 ? 0 : d == 2 ? 3 : d == 3 ? 2 : -1;
        case 6: return 0;
        case 7: return 3;
        case 8: return 2;
        case 9: return 2;
        case 10: return d == 0 ? 3 : d == 1 ? 2 : d == 2 ? 1 : d == 3 ? 0 : -1;
        case 11: return 2;
        case 12: return 1;
        case 13: return 1;
        case 14: return 0;
        default: return -1;
    }
}

struct Start {
    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int id = 0;
};

rt::Int pointId(rt::Int x, rt::Int y) { return (y << 16) | (x & 0xFFFF); }

Segment* runSegment(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1) {
    return new Segment(new Vertex(x0, y0, 0), new Vertex(x1, y1, 0));
}

}  // namespace

const rt::Int libs::tilemap::Parser::STEP_MATRIX[4][16] = {
    {step(0, 0), step(1, 0), step(2, 0), step(3, 0), step(4, 0), step(5, 0), step(6, 0), step(7, 0),
     step(8, 0), step(9, 0), step(10, 0), step(11, 0), step(12, 0), step(13, 0), step(14, 0), step(15, 0)},
    {step(0, 1), step(1, 1), step(2, 1), step(3, 1), step(4, 1), step(5, 1), step(6, 1), step(7, 1),
     step(8, 1), step(9, 1), step(10, 1), step(11, 1), step(12, 1), step(13, 1), step(14, 1), step(15, 1)},
    {step(0, 2), step(1, 2), step(2, 2), step(3, 2), step(4, 2), step(5, 2), step(6, 2), step(7, 2),
     step(8, 2), step(9, 2), step(10, 2), step(11, 2), step(12, 2), step(13, 2), step(14, 2), step(15, 2)},
    {step(0, 3), step(1, 3), step(2, 3), step(3, 3), step(4, 3), step(5, 3), step(6, 3), step(7, 3),
     step(8, 3), step(9, 3), step(10, 3), step(11, 3), step(12, 3), step(13, 3), step(14, 3), step(15, 3)},
};

rt::Array<rt::Int>* libs::tilemap::Parser::createStepMatrix(rt::Int d) {
    if (d == -1) throw rt::Error(u"cannot create a dir matrix for the null direction");
    auto* out = new rt::Array<rt::Int>();
    for (rt::Int s = 0; s < 16; s++) out->push(step(s, d));
    return out;
}

rt::Int libs::tilemap::Parser::getCell(rt::Int cx, rt::Int cy, const Selector* selector) const {
    if (!selector) rt::throwNull(u"Null selector");
    if (cx < 0 || cy < 0 || cx >= wid || cy >= hei) return selector->outsideVal;
    if (!grid) rt::throwNull(u"Null grid");
    return grid->get(cy * wid + cx);
}

bool libs::tilemap::Parser::isSelected(rt::Int cx, rt::Int cy, const Selector* selector) const {
    return selector->matches(getCell(cx, cy, selector));
}

rt::Int libs::tilemap::Parser::getSample(rt::Int x, rt::Int y, const Selector* selector) const {
    return (isSelected(x - 1, y - 1, selector) ? 1 : 0) | (isSelected(x, y - 1, selector) ? 2 : 0) |
           (isSelected(x, y, selector) ? 4 : 0) | (isSelected(x - 1, y, selector) ? 8 : 0);
}

rt::Array<libs::tilemap::Polygon*>* libs::tilemap::Parser::getCollisionPolygons(Selector* selector) {
    auto* starts = new rt::Array<Start>();
    for (rt::Int y = 0; y <= hei; y++)
        for (rt::Int x = 0; x <= wid; x++)
            if (START_MATRIX[getSample(x, y, selector)]) starts->push(Start{x, y, pointId(x, y)});

    // Every grid point is listed once, so removing "the first entry with an id" is marking that
    // point consumed; the next trace starts at the first point not consumed, in scan order.
    auto* consumed = new rt::Map<rt::Int, bool>();
    auto* polygons = new rt::Array<Polygon*>();
    for (rt::Int next = 0; next < starts->length(); next++) {
        if (consumed->exists((*starts)[next].id)) continue;
        Start p = (*starts)[next];
        rt::Int x = p.x, y = p.y;
        rt::Int s = getSample(x, y, selector);
        rt::Int prev = 1;
        rt::Int dir = STEP_MATRIX[1][s];
        auto* vertices = new rt::Array<Vertex*>();
        auto* used = new rt::Array<rt::Int>();
        while (true) {
            if (START_MATRIX[s] && prev == 1) used->push(pointId(x, y));
            if (prev != dir) vertices->push(new Vertex(x, y, s));
            switch (dir) {
                case 0: y--; break;
                case 1: x++; break;
                case 2: y++; break;
                case 3: x--; break;
                default: throw rt::Error(u"error while stepping a polygon");
            }
            s = getSample(x, y, selector);
            rt::Int next = STEP_MATRIX[dir][s];
            if (pointId(x, y) == p.id) break;
            prev = dir;
            dir = next;
        }
        polygons->push(new Polygon(vertices));
        for (rt::Int id : *used) consumed->set(id, true);
    }
    return polygons;
}

rt::Array<libs::tilemap::PiercedPolygon*>* libs::tilemap::Parser::getPiercedPolygons(Selector* selector) {
    auto* shapes = new rt::Array<Polygon*>();
    auto* holes = new rt::Array<Polygon*>();
    for (Polygon* p : *getCollisionPolygons(selector)) (p->isClockwise() ? shapes : holes)->push(p);
    auto* holesOf = new rt::Array<rt::Array<Polygon*>*>();
    for (rt::Int i = 0; i < shapes->length(); i++) holesOf->push(new rt::Array<Polygon*>());
    for (Polygon* hole : *holes) {
        rt::Int best = -1, bestScore = 0;
        for (rt::Int i = 0; i < shapes->length(); i++) {
            rt::Int score = hole->inclusionScore((*shapes)[i]);
            if (score < 0) continue;
            if (best < 0 || score < bestScore) {
                best = i;
                bestScore = score;
            }
        }
        if (best >= 0) (*holesOf)[best]->push(hole);  // a hole inside no shape is dropped
    }
    auto* out = new rt::Array<PiercedPolygon*>();
    for (rt::Int i = 0; i < shapes->length(); i++) out->push(new PiercedPolygon((*shapes)[i], (*holesOf)[i]));
    return out;
}

rt::Array<libs::tilemap::Rectangle*>* libs::tilemap::Parser::getCoveringRectangles(Selector* selector,
                                                                                  SplitMode mode) {
    auto* out = new rt::Array<Rectangle*>();
    for (PiercedPolygon* p : *getPiercedPolygons(selector))
        for (Rectangle* r : *p->getCoveringRectangles(this, selector, mode)) out->push(r);
    return out;
}

rt::Array<libs::tilemap::Segment*>* libs::tilemap::Parser::getTransitionSegments(rt::Int normal, Selector* selectorA,
                                                                                Selector* selectorB) {
    if (normal == -1) throw rt::Error(u"invalid direction");
    auto* out = new rt::Array<Segment*>();
    if (normal == 0 || normal == 2) {
        Selector* first = normal == 0 ? selectorB : selectorA;   // the cell above the line
        Selector* second = normal == 0 ? selectorA : selectorB;  // the cell below it
        for (rt::Int y = 0; y <= hei; y++) {
            rt::Int start = -1;
            for (rt::Int x = 0; x < wid; x++) {
                bool in = isSelected(x, y - 1, first) && isSelected(x, y, second);
                if (in && start < 0) start = x;
                if (!in && start >= 0) {
                    out->push(runSegment(start, y, x, y));
                    start = -1;
                }
            }
            if (start >= 0) out->push(runSegment(start, y, wid, y));
        }
    } else {
        Selector* first = normal == 3 ? selectorB : selectorA;   // the cell left of the line
        Selector* second = normal == 3 ? selectorA : selectorB;  // the cell right of it
        for (rt::Int x = 0; x <= wid; x++) {
            rt::Int start = -1;
            for (rt::Int y = 0; y < hei; y++) {
                bool in = isSelected(x - 1, y, first) && isSelected(x, y, second);
                if (in && start < 0) start = y;
                if (!in && start >= 0) {
                    out->push(runSegment(x, start, x, y));
                    start = -1;
                }
            }
            if (start >= 0) out->push(runSegment(x, start, x, hei));
        }
    }
    for (Segment* s : *out) s->normal = normal;
    return out;
}

rt::Array<libs::tilemap::Corner*>* libs::tilemap::Parser::getCorners(Selector* selectorA, Selector* selectorB,
                                                                    bool measure) {
    auto* out = new rt::Array<Corner*>();
    for (rt::Int y = 0; y <= hei; y++) {
        for (rt::Int x = 0; x <= wid; x++) {
            rt::Int code = getSample(x, y, selectorB) | (getSample(x, y, selectorA) << 4);
            switch (code) {
                case 75: out->push(new Corner(CornerType::TopLeft, x, y)); break;
                case 135: out->push(new Corner(CornerType::TopRight, x, y)); break;
                case 30: out->push(new Corner(CornerType::BotRight, x, y)); break;
                case 45: out->push(new Corner(CornerType::BotLeft, x, y)); break;
                default: break;
            }
        }
    }
    if (!measure) return out;
    Selector* a = selectorA;
    Selector* b = selectorB;
    for (Corner* c : *out) {
        switch (c->type) {
            case CornerType::TopLeft:
                c->wid = scanTransition(c->x, c->y, 1, b, a);
                c->hei = scanTransition(c->x, c->y, 2, b, a);
                break;
            case CornerType::TopRight:
                c->wid = scanTransition(c->x - 1, c->y, 3, b, a);
                c->hei = scanTransition(c->x, c->y, 2, a, b);
                break;
            case CornerType::BotRight:
                c->wid = scanTransition(c->x - 1, c->y, 3, a, b);
                c->hei = scanTransition(c->x, c->y - 1, 0, a, b);
                break;
            case CornerType::BotLeft:
                c->wid = scanTransition(c->x, c->y, 1, a, b);
                c->hei = scanTransition(c->x, c->y - 1, 0, b, a);
                break;
        }
    }
    return out;
}

rt::Int libs::tilemap::Parser::scanTransition(rt::Int x, rt::Int y, rt::Int normal, Selector* selector1,
                                              Selector* selector2) {
    rt::Int count = 0;
    if (normal == 1 || normal == 3) {
        if (x < 0) return 0;
        rt::Int stepX = normal == 1 ? 1 : -1;
        for (rt::Int col = x; col >= 0 && col < wid; col += stepX) {
            if (!isSelected(col, y - 1, selector1) || !isSelected(col, y, selector2)) break;
            count++;
        }
        return count;
    }
    if (normal == 0 || normal == 2) {
        if (y < 0) return 0;
        rt::Int stepY = normal == 2 ? 1 : -1;
        for (rt::Int row = y; row >= 0 && row < hei; row += stepY) {
            if (!isSelected(x - 1, row, selector1) || !isSelected(x, row, selector2)) break;
            count++;
        }
        return count;
    }
    throw rt::Error(u"invalid normal");
}

libs::tilemap::Rectangle* libs::tilemap::Parser::scanRectangle(Segment* segment, rt::Int dir, Selector* fill,
                                                               Selector* side) {
    Vertex* a = segment->a;
    Vertex* b = segment->b;
    rt::Int n = 0;
    if (dir == 0 || dir == 2) {
        rt::Int stepY = dir == 0 ? -1 : 1;
        for (rt::Int row = dir == 0 ? a->y - 1 : a->y; row >= 0 && row < hei; row += stepY) {
            if (side && (!isSelected(a->x - 1, row, side) || !isSelected(b->x, row, side))) break;
            bool ok = true;
            for (rt::Int col = a->x; col < b->x && ok; col++) ok = isSelected(col, row, fill);
            if (!ok) break;
            n++;
        }
        if (n == 0) return nullptr;
        return dir == 0 ? new Rectangle(a->x, a->y - n, b->x - a->x, n) : new Rectangle(a->x, a->y, b->x - a->x, n);
    }
    if (dir == 1 || dir == 3) {
        rt::Int stepX = dir == 1 ? 1 : -1;
        for (rt::Int col = dir == 1 ? a->x : a->x - 1; col >= 0 && col < wid; col += stepX) {
            if (side && (!isSelected(col, a->y - 1, side) || !isSelected(col, b->y, side))) break;
            bool ok = true;
            for (rt::Int row = a->y; row < b->y && ok; row++) ok = isSelected(col, row, fill);
            if (!ok) break;
            n++;
        }
        if (n == 0) return nullptr;
        return dir == 1 ? new Rectangle(a->x, a->y, n, b->y - a->y) : new Rectangle(a->x - n, a->y, n, b->y - a->y);
    }
    throw rt::Error(u"invalid dir");
}

rt::Array<libs::tilemap::Rectangle*>* libs::tilemap::Parser::scanRectangles(Segment* segment, rt::Int dir,
                                                                           Selector* fill, Selector* side) {
    if (dir < 0 || dir > 3) throw rt::Error(u"invalid dir");
    Rectangle* r0 = scanRectangle(segment, dir, fill, side);
    if (!r0) return nullptr;
    bool across = dir == 0 || dir == 2;  // the far line is horizontal
    auto* out = new rt::Array<Rectangle*>();
    auto* queue = new rt::Array<Rectangle*>();
    queue->push(r0);
    for (rt::Int head = 0; head < queue->length(); head++) {
        Rectangle* v = (*queue)[head];
        // The openings of the far line: maximal runs of fill cells just beyond it.
        auto* runs = new rt::Array<Segment*>();
        if (across) {
            rt::Int lineY = dir == 0 ? v->y : v->y + v->hei;
            rt::Int row = dir == 0 ? v->y - 1 : v->y + v->hei;
            rt::Int start = -1;
            for (rt::Int col = v->x; col < v->x + v->wid; col++) {
                bool in = isSelected(col, row, fill);
                if (in && start < 0) start = col;
                if (!in && start >= 0) {
                    runs->push(runSegment(start, lineY, col, lineY));
                    start = -1;
                }
            }
            if (start >= 0) runs->push(runSegment(start, lineY, v->x + v->wid, lineY));
        } else {
            rt::Int lineX = dir == 1 ? v->x + v->wid : v->x;
            rt::Int col = dir == 1 ? v->x + v->wid : v->x - 1;
            rt::Int start = -1;
            for (rt::Int row = v->y; row < v->y + v->hei; row++) {
                bool in = isSelected(col, row, fill);
                if (in && start < 0) start = row;
                if (!in && start >= 0) {
                    runs->push(runSegment(lineX, start, lineX, row));
                    start = -1;
                }
            }
            if (start >= 0) runs->push(runSegment(lineX, start, lineX, v->y + v->hei));
        }
        rt::Int cursor = across ? v->x : v->y;
        for (Segment* s : *runs) {
            Rectangle* e = scanRectangle(s, dir, fill, side);
            if (e) {
                if (across) {
                    if (v->x < s->a->x) out->push(new Rectangle(cursor, v->y, s->a->x - cursor, v->hei));
                    rt::Int top = v->y < e->y ? v->y : e->y;
                    rt::Int bottom = v->y + v->hei > e->y + e->hei ? v->y + v->hei : e->y + e->hei;
                    queue->push(new Rectangle(s->a->x, top, e->wid, bottom - top));
                } else {
                    if (v->y < s->a->y) out->push(new Rectangle(v->x, cursor, v->wid, s->a->y - cursor));
                    rt::Int left = v->x < e->x ? v->x : e->x;
                    rt::Int right = v->x + v->wid > e->x + e->wid ? v->x + v->wid : e->x + e->wid;
                    queue->push(new Rectangle(left, s->a->y, right - left, e->hei));
                }
            }
            // The part of v under a run that could not be extended is not output.
            cursor = across ? s->b->x : s->b->y;
        }
        if (across && cursor < v->x + v->wid) out->push(new Rectangle(cursor, v->y, v->x + v->wid - cursor, v->hei));
        if (!across && cursor < v->y + v->hei) out->push(new Rectangle(v->x, cursor, v->wid, v->y + v->hei - cursor));
    }
    return out;
}
