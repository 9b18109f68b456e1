#include "libs/tilemap/Polygon.h"

#include "libs/tilemap/Ray.h"
#include "libs/tilemap/RayIntersection.h"
#include "libs/tilemap/Segment.h"
#include "libs/tilemap/Vertex.h"

libs::tilemap::Polygon::Polygon(rt::Array<Vertex*>* vertices)
    : vertices(vertices ? vertices : new rt::Array<Vertex*>()) {}

rt::Array<libs::tilemap::Segment*>* libs::tilemap::Polygon::getEdges() {
    if (edgeCache) return edgeCache;
    edgeCache = new rt::Array<Segment*>();
    rt::Int n = vertices->length();
    for (rt::Int i = 0; i < n; i++) edgeCache->push(new Segment((*vertices)[i == 0 ? n - 1 : i - 1], (*vertices)[i]));
    return edgeCache;
}

bool libs::tilemap::Polygon::isClockwise() const {
    rt::Int n = vertices->length();
    if (n == 0) return false;
    double sum = 0;
    Vertex* r = (*vertices)[n - 1];
    for (Vertex* s : *vertices) {
        rt::Int term = (s->x - r->x) * (s->y + r->y);
        sum += term;
        r = s;
    }
    return sum < 0;
}

rt::Int libs::tilemap::Polygon::inclusionScore(Polygon* other) {
    Vertex* v = (*vertices)[0];
    rt::Array<Segment*>* edges = other->getEdges();
    rt::Int total = 0;
    for (rt::Int dir = 0; dir < 4; dir++) {
        RayIntersection* hit = Ray(v->x, v->y, dir).rayCast(edges);
        if (!hit) return -1;
        total += hit->dist;
    }
    return static_cast<rt::Int>(total / 4.0);
}
