#pragma once
// Small grids drawn as text for the grid-geometry tests: '#' is a selected cell (value 1), any
// other character an empty one (0).
#include <initializer_list>
#include <string>
#include <vector>

#include "libs/tilemap/Parser.h"
#include "libs/tilemap/Rectangle.h"
#include "libs/tilemap/Selector.h"
#include "libs/tilemap/Vertex.h"
#include "rt/Array.h"

namespace tilefix {

struct Grid {
    rt::Array<rt::Int>* cells = nullptr;
    rt::Int wid = 0;
    rt::Int hei = 0;
    libs::tilemap::Parser* parser() const { return new libs::tilemap::Parser(cells, wid, hei); }
};

inline Grid grid(std::initializer_list<const char*> rows) {
    Grid g;
    g.cells = new rt::Array<rt::Int>();
    for (const char* r : rows) {
        rt::Int w = 0;
        for (const char* c = r; *c; c++, w++) g.cells->push(*c == '#' ? 1 : 0);
        g.wid = w;
        g.hei++;
    }
    return g;
}

// Selects cells of value 1; the outside is empty unless said otherwise.
inline libs::tilemap::Selector* solid(rt::Int outside = 0) {
    return new libs::tilemap::Selector(1, 1, libs::tilemap::Compare::Equal, outside);
}
inline libs::tilemap::Selector* empty(rt::Int outside = 0) {
    return new libs::tilemap::Selector(0, 1, libs::tilemap::Compare::Equal, outside);
}

struct V {
    rt::Int x, y, sample;
};
struct R {
    rt::Int x, y, wid, hei;
    bool operator<(const R& o) const {
        return y != o.y ? y < o.y : x != o.x ? x < o.x : wid != o.wid ? wid < o.wid : hei < o.hei;
    }
    bool operator==(const R& o) const { return x == o.x && y == o.y && wid == o.wid && hei == o.hei; }
};

inline std::vector<V> verts(const rt::Array<libs::tilemap::Vertex*>* vs) {
    std::vector<V> out;
    for (auto* v : *vs) out.push_back(V{v->x, v->y, v->sample});
    return out;
}
inline std::vector<R> rects(const rt::Array<libs::tilemap::Rectangle*>* rs) {
    std::vector<R> out;
    for (auto* r : *rs) out.push_back(R{r->x, r->y, r->wid, r->hei});
    return out;
}

}  // namespace tilefix
