#pragma once
// A small bipartite graph between left vertices 0..n-1 and right vertices 0..m-1, with a maximum
// matching (Hopcroft-Karp: breadth-first layering, then depth-first augmenting paths), the vertex
// cover derived from it by alternating walks, and the independent set that is the rest. The
// rectangle cutting of the tile-map geometry builds one per group of crossing chords (horizontal
// chords on one side, vertical ones on the other) and draws the chords of the independent set.
// Every operation recomputes from `edges`; nothing is cached between calls.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::graph {

namespace _BipartiteGraph {
// One edge from left vertex u to right vertex v.
struct Edge {
    rt::Int u = 0;
    rt::Int v = 0;
    bool operator==(const Edge& o) const { return u == o.u && v == o.v; }
};
}  // namespace _BipartiteGraph

class BipartiteGraph : public rt::Object {
public:
    using Edge = _BipartiteGraph::Edge;
    static constexpr rt::Int INF = 268435456;  // a layer never reached
    static constexpr rt::Int NIL = -1;         // no partner

    // -- life cycle --
    // Fails with "n should be <= m" when m < n.
    BipartiteGraph(rt::Int n, rt::Int m);
    // New sizes and no edges; sizes are not checked.
    void reset(rt::Int n, rt::Int m);
    // u in 0..n-1, v in 0..m-1; duplicates are kept.
    void addEdge(rt::Int u, rt::Int v);

    // -- results --
    // The matched pairs in increasing u. An edge whose u is n or more fails here.
    rt::Array<Edge>* maximumMatching();
    // [left cover, right cover]: from the alternating walks, then every matched left vertex no
    // walk reached. Should the walks leave an edge uncovered, the cover is made again from
    // complete alternating searches, so every edge always has an end in it.
    rt::Array<rt::Array<rt::Int>*>* minimumVertexCover();
    // [left vertices, right vertices] outside the cover, each in increasing order.
    rt::Array<rt::Array<rt::Int>*>* maximumIndependentSet();

    // -- steps of the matching and of the cover --
    bool bfs();
    bool dfs(rt::Int u);
    // An alternating walk from the unmatched vertex x of side A: it follows a single path, taking
    // at each step the last neighbour not visited yet, and appends the side-B vertices it meets.
    static void walk(rt::Array<rt::Int>* list, rt::Int x, rt::Array<rt::Array<rt::Int>*>* adjacency,
                     rt::Array<rt::Int>* matchA, rt::Array<bool>* visitedA, rt::Array<rt::Int>* matchB,
                     rt::Array<bool>* visitedB);

    rt::Int n = 0;
    rt::Int m = 0;
    rt::Array<Edge>* edges = new rt::Array<Edge>();    // in order of addition
    rt::Array<rt::Int>* pairU = nullptr;              // n entries: right partner or NIL
    rt::Array<rt::Int>* pairV = nullptr;              // m entries: left partner or NIL
    rt::Array<rt::Array<rt::Int>*>* adj = nullptr;    // right neighbours of each left vertex
    rt::Array<rt::Int>* _dist = nullptr;              // layer of each left vertex
    rt::Int _maxDist = 0;                             // layer of NIL

private:
    // Every matched left vertex no walk reached joins the left cover, with its partner.
    void coverMatchedRest(rt::Array<rt::Int>* coverLeft, rt::Array<rt::Int>* matchU, rt::Array<bool>* visitedU,
                          rt::Array<bool>* visitedV) const;
    // Whether every edge has an end in the cover.
    bool covers(rt::Array<rt::Int>* coverLeft, rt::Array<rt::Int>* coverRight) const;
    // The whole alternating tree from the unmatched vertex x of side A, not a single path.
    static void walkAll(rt::Array<rt::Int>* list, rt::Int x, rt::Array<rt::Array<rt::Int>*>* adjacency,
                        rt::Array<rt::Int>* matchA, rt::Array<bool>* visitedA, rt::Array<rt::Int>* matchB,
                        rt::Array<bool>* visitedB);
    rt::Int dist(rt::Int x) const { return x < 0 ? _maxDist : (*_dist)[x]; }
    void setDist(rt::Int x, rt::Int d) {
        if (x < 0) _maxDist = d;
        else (*_dist)[x] = d;
    }
};

}  // namespace libs::graph
