#include "libs/graph/BipartiteGraph.h"

#include "rt/Error.h"

namespace {

rt::Array<rt::Int>* filled(rt::Int count, rt::Int value) {
    auto* a = new rt::Array<rt::Int>();
    a->reserve(count);
    for (rt::Int i = 0; i < count; i++) a->push(value);
    return a;
}

rt::Array<rt::Array<rt::Int>*>* emptyLists(rt::Int count) {
    auto* a = new rt::Array<rt::Array<rt::Int>*>();
    a->reserve(count);
    for (rt::Int i = 0; i < count; i++) a->push(new rt::Array<rt::Int>());
    return a;
}

}  // namespace

libs::graph::BipartiteGraph::BipartiteGraph(rt::Int n, rt::Int m) {
    if (m < n) throw rt::Error(u"n should be <= m");
    this->n = n;
    this->m = m;
}

void libs::graph::BipartiteGraph::reset(rt::Int n, rt::Int m) {
    this->n = n;
    this->m = m;
    edges = new rt::Array<Edge>();
}

void libs::graph::BipartiteGraph::addEdge(rt::Int u, rt::Int v) {
    edges->push(Edge{u, v});
}

rt::Array<libs::graph::BipartiteGraph::Edge>* libs::graph::BipartiteGraph::maximumMatching() {
    adj = emptyLists(n);
    pairU = filled(n, NIL);
    _dist = filled(n, INF);
    pairV = filled(m, NIL);
    for (const Edge& e : *edges) (*adj)[e.u]->push(e.v);
    rt::Int count = 0;
    while (bfs()) {
        for (rt::Int u = 0; u < n; u++)
            if ((*pairU)[u] < 0 && dfs(u)) count++;
    }
    auto* out = new rt::Array<Edge>();
    out->reserve(count);
    for (rt::Int u = 0; u < n; u++)
        if ((*pairU)[u] >= 0) out->push(Edge{u, (*pairU)[u]});
    return out;
}

bool libs::graph::BipartiteGraph::bfs() {
    auto* queue = new rt::Array<rt::Int>();
    for (rt::Int u = 0; u < n; u++) {
        if ((*pairU)[u] == NIL) {
            (*_dist)[u] = 0;
            queue->push(u);
        } else {
            (*_dist)[u] = INF;
        }
    }
    setDist(NIL, INF);
    for (rt::Int head = 0; head < queue->length(); head++) {
        rt::Int u = (*queue)[head];
        if (dist(u) < dist(NIL)) {
            for (rt::Int v : *(*adj)[u]) {
                rt::Int p = (*pairV)[v];
                if (dist(p) == INF) {
                    setDist(p, dist(u) + 1);
                    queue->push(p);
                }
            }
        }
    }
    return dist(NIL) != INF;
}

bool libs::graph::BipartiteGraph::dfs(rt::Int u) {
    if (u < 0) return true;
    for (rt::Int v : *(*adj)[u]) {
        rt::Int p = (*pairV)[v];
        if (dist(p) == (*_dist)[u] + 1 && dfs(p)) {
            (*pairV)[v] = u;
            (*pairU)[u] = v;
            return true;
        }
    }
    (*_dist)[u] = INF;
    return false;
}

rt::Array<rt::Array<rt::Int>*>* libs::graph::BipartiteGraph::minimumVertexCover() {
    rt::Array<Edge>* matching = maximumMatching();
    auto* matchU = filled(n, -1);
    auto* matchV = filled(m, -1);
    auto* visitedU = new rt::Array<bool>(n);
    auto* visitedV = new rt::Array<bool>(m);
    auto* adjU = emptyLists(n);
    auto* adjV = emptyLists(m);
    for (const Edge& e : *matching) {
        (*matchU)[e.u] = e.v;
        (*matchV)[e.v] = e.u;
    }
    // The adjacencies hold the edges outside the matching; a second copy of a matched edge is
    // outside it.
    auto* skipped = new rt::Array<bool>(n);
    for (const Edge& e : *edges) {
        if ((*matchU)[e.u] == e.v && !(*skipped)[e.u]) {
            (*skipped)[e.u] = true;
            continue;
        }
        (*adjU)[e.u]->push(e.v);
        (*adjV)[e.v]->push(e.u);
    }
    auto* coverLeft = new rt::Array<rt::Int>();
    auto* coverRight = new rt::Array<rt::Int>();
    for (rt::Int u = 0; u < n; u++) walk(coverRight, u, adjU, matchU, visitedU, matchV, visitedV);
    for (rt::Int v = 0; v < m; v++) walk(coverLeft, v, adjV, matchV, visitedV, matchU, visitedU);
    coverMatchedRest(coverLeft, matchU, visitedU, visitedV);
    if (covers(coverLeft, coverRight)) return rt::Array<rt::Array<rt::Int>*>::of({coverLeft, coverRight});

    // A single-path walk can leave a branch of the alternating tree unexplored, and then an edge
    // is covered by neither end: two crossing chords would both be drawn and the rectangles cut
    // from them would lose cells. Searching every alternating path instead (Konig's construction)
    // always covers every edge with as many vertices as there are matched pairs.
    coverLeft = new rt::Array<rt::Int>();
    coverRight = new rt::Array<rt::Int>();
    visitedU = new rt::Array<bool>(n);
    visitedV = new rt::Array<bool>(m);
    for (rt::Int u = 0; u < n; u++) walkAll(coverRight, u, adjU, matchU, visitedU, matchV, visitedV);
    for (rt::Int v = 0; v < m; v++) walkAll(coverLeft, v, adjV, matchV, visitedV, matchU, visitedU);
    coverMatchedRest(coverLeft, matchU, visitedU, visitedV);
    return rt::Array<rt::Array<rt::Int>*>::of({coverLeft, coverRight});
}

void libs::graph::BipartiteGraph::coverMatchedRest(rt::Array<rt::Int>* coverLeft, rt::Array<rt::Int>* matchU,
                                                   rt::Array<bool>* visitedU, rt::Array<bool>* visitedV) const {
    for (rt::Int u = 0; u < n; u++) {
        if (!(*visitedU)[u] && (*matchU)[u] != NIL) {
            (*visitedU)[u] = true;
            (*visitedV)[(*matchU)[u]] = true;
            coverLeft->push(u);
        }
    }
}

bool libs::graph::BipartiteGraph::covers(rt::Array<rt::Int>* coverLeft, rt::Array<rt::Int>* coverRight) const {
    auto* inLeft = new rt::Array<bool>(n);
    auto* inRight = new rt::Array<bool>(m);
    for (rt::Int u : *coverLeft) (*inLeft)[u] = true;
    for (rt::Int v : *coverRight) (*inRight)[v] = true;
    for (const Edge& e : *edges)
        if (!(*inLeft)[e.u] && !(*inRight)[e.v]) return false;
    return true;
}

void libs::graph::BipartiteGraph::walkAll(rt::Array<rt::Int>* list, rt::Int x,
                                          rt::Array<rt::Array<rt::Int>*>* adjacency, rt::Array<rt::Int>* matchA,
                                          rt::Array<bool>* visitedA, rt::Array<rt::Int>* matchB,
                                          rt::Array<bool>* visitedB) {
    if (x < 0 || (*visitedA)[x] || (*matchA)[x] >= 0) return;
    auto* stack = new rt::Array<rt::Int>();
    (*visitedA)[x] = true;
    stack->push(x);
    while (!stack->isEmpty()) {
        rt::Array<rt::Int>* nb = (*adjacency)[stack->pop()];
        // Last neighbour first, as the single-path walk prefers it.
        for (rt::Int i = nb->length() - 1; i >= 0; i--) {
            rt::Int y = (*nb)[i];
            if ((*visitedB)[y]) continue;
            (*visitedB)[y] = true;
            list->push(y);
            rt::Int next = (*matchB)[y];
            if (next >= 0 && !(*visitedA)[next]) {
                (*visitedA)[next] = true;
                stack->push(next);
            }
        }
    }
}

void libs::graph::BipartiteGraph::walk(rt::Array<rt::Int>* list, rt::Int x, rt::Array<rt::Array<rt::Int>*>* adjacency,
                                       rt::Array<rt::Int>* matchA, rt::Array<bool>* visitedA,
                                       rt::Array<rt::Int>* matchB, rt::Array<bool>* visitedB) {
    if (x < 0 || (*visitedA)[x] || (*matchA)[x] >= 0) return;
    while (true) {
        (*visitedA)[x] = true;
        rt::Array<rt::Int>* nb = (*adjacency)[x];
        rt::Int y = -1;
        for (rt::Int i = nb->length() - 1; i >= 0; i--) {
            if (!(*visitedB)[(*nb)[i]]) {
                y = (*nb)[i];
                break;
            }
        }
        if (y < 0) return;
        (*visitedB)[y] = true;
        list->push(y);
        x = (*matchB)[y];
        if (x < 0) return;
    }
}

rt::Array<rt::Array<rt::Int>*>* libs::graph::BipartiteGraph::maximumIndependentSet() {
    auto* cover = minimumVertexCover();
    auto* left = new rt::Array<rt::Int>();
    for (rt::Int i = 0; i < n; i++) left->push(i);
    auto* right = new rt::Array<rt::Int>();
    for (rt::Int i = 0; i < m; i++) right->push(i);
    for (rt::Int u : *(*cover)[0]) left->remove(u);
    for (rt::Int v : *(*cover)[1]) right->remove(v);
    return rt::Array<rt::Array<rt::Int>*>::of({left, right});
}
