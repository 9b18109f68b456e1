#include "libs/tilemap/Parser.h"

#include "rt/Error.h"
#include "rt/Map.h"

namespace libs::tilemap {

rt::Array<Segment*>* Parser::getTransitionSegments(rt::Int normal, Selector* a, Selector* b) const {
    auto* out = new rt::Array<Segment*>();
    if (normal == 1 || normal == 3) {
        for (rt::Int x = 0; x <= wid; x++) {
            rt::Int start = -1;
            for (rt::Int y = 0; y <= hei; y++) {
                bool match = y < hei && (normal == 3 ? at(a, x, y) && at(b, x - 1, y) : at(a, x - 1, y) && at(b, x, y));
                if (match && start < 0) start = y;
                if (!match && start >= 0) {
                    out->push(new Segment(new Vertex(x, start), new Vertex(x, y), normal));
                    start = -1;
                }
            }
        }
    } else if (normal == 0 || normal == 2) {
        for (rt::Int y = 0; y <= hei; y++) {
            rt::Int start = -1;
            for (rt::Int x = 0; x <= wid; x++) {
                bool match = x < wid && (normal == 2 ? at(a, x, y - 1) && at(b, x, y) : at(a, x, y) && at(b, x, y - 1));
                if (match && start < 0) start = x;
                if (!match && start >= 0) {
                    out->push(new Segment(new Vertex(start, y), new Vertex(x, y), normal));
                    start = -1;
                }
            }
        }
    } else {
        throw rt::Error(u"Invalid normal " + rt::String::ofInt(normal));
    }
    return out;
}

rt::Int Parser::scanTransition(rt::Int x, rt::Int y, rt::Int dir, Selector* a, Selector* b) const {
    if (dir < 0 || dir > 3) throw rt::Error(u"Invalid direction " + rt::String::ofInt(dir));
    bool sideways = dir == 1 || dir == 3;
    rt::Int n = 0;
    while (true) {
        bool inside = sideways ? x >= 0 && x < wid && y >= 0 && y <= hei : x >= 0 && x <= wid && y >= 0 && y < hei;
        if (!inside) return n;
        bool match = sideways ? at(a, x, y - 1) && at(b, x, y) : at(a, x - 1, y) && at(b, x, y);
        if (!match) return n;
        n++;
        switch (dir) {
            case 0: y--; break;
            case 1: x++; break;
            case 2: y++; break;
            default: x--; break;
        }
    }
}

rt::Array<Polygon*>* Parser::getCollisionPolygons(Selector* s) const {
    // Every boundary edge of the matching cells, directed clockwise around its cell: top edges
    // go right, right edges down, bottom edges left, left edges up.
    auto* from = new rt::Array<rt::Int>();  // corner ids
    auto* to = new rt::Array<rt::Int>();
    rt::Int cw = wid + 1;
    auto id = [cw](rt::Int x, rt::Int y) { return x + y * cw; };
    for (rt::Int y = 0; y < hei; y++)
        for (rt::Int x = 0; x < wid; x++) {
            if (!at(s, x, y)) continue;
            if (!at(s, x, y - 1)) from->push(id(x, y)), to->push(id(x + 1, y));
            if (!at(s, x + 1, y)) from->push(id(x + 1, y)), to->push(id(x + 1, y + 1));
            if (!at(s, x, y + 1)) from->push(id(x + 1, y + 1)), to->push(id(x, y + 1));
            if (!at(s, x - 1, y)) from->push(id(x, y + 1)), to->push(id(x, y));
        }
    auto* outgoing = new rt::Map<rt::Int, rt::Array<rt::Int>*>();
    for (rt::Int e = 0; e < from->length(); e++) {
        rt::Array<rt::Int>* list = outgoing->get((*from)[e]);
        if (!list) outgoing->set((*from)[e], list = new rt::Array<rt::Int>());
        list->push(e);
    }
    auto* used = new rt::Array<bool>(from->length());
    auto* polygons = new rt::Array<Polygon*>();
    auto dirOf = [&](rt::Int e, rt::Int& dx, rt::Int& dy) {
        dx = (*to)[e] % cw - (*from)[e] % cw;
        dy = (*to)[e] / cw - (*from)[e] / cw;
    };
    for (rt::Int first = 0; first < from->length(); first++) {
        if ((*used)[first]) continue;
        auto* corners = new rt::Array<rt::Int>();
        rt::Int e = first;
        while (e >= 0 && !(*used)[e]) {
            (*used)[e] = true;
            corners->push((*from)[e]);
            rt::Int dx, dy;
            dirOf(e, dx, dy);
            // Where two areas touch at a corner, turn right to stay around the same cell.
            rt::Int next = -1;
            rt::Int bestRank = 3;
            for (rt::Int c : *outgoing->get((*to)[e])) {
                if ((*used)[c]) continue;
                rt::Int cx, cy;
                dirOf(c, cx, cy);
                rt::Int rank = (cx == -dy && cy == dx) ? 0 : (cx == dx && cy == dy) ? 1 : 2;
                if (rank < bestRank) bestRank = rank, next = c;
            }
            e = next;
        }
        auto* p = new Polygon();
        rt::Int n = corners->length();
        for (rt::Int i = 0; i < n; i++) {
            rt::Int prev = (*corners)[(i + n - 1) % n], cur = (*corners)[i], nxt = (*corners)[(i + 1) % n];
            rt::Int ax = cur % cw - prev % cw, ay = cur / cw - prev / cw;
            rt::Int bx = nxt % cw - cur % cw, by = nxt / cw - cur / cw;
            if (ax * by - ay * bx == 0) continue;  // a corner on a straight side
            p->points->push(new Vertex(cur % cw, cur / cw));
        }
        polygons->push(p);
    }
    return polygons;
}

}  // namespace libs::tilemap
