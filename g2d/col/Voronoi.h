#pragma once
// Voronoi diagrams inside a box, by a sweep line (from the top of the screen down) over the
// sites: the beach line of parabolic arcs and the pending circle events each live in a
// red-black tree, whose nodes are recycled from one computation to the next. Level generation
// cuts areas into regions with it, and relaxes point sets; callers may keep one instance and
// call compute as often as they like.
#include "g2d/col/_Voronoi/RBTree.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class Bounds;
class Cell;
class Diagram;
class Edge;
class Point;

class Voronoi : public rt::Object {
public:
    explicit Voronoi(rt::Float epsilon = 1e-9);

    // The diagram of the sites in the box. The array is left as it is. Sites are told apart by
    // identity (cells are found from the site objects); a site at exactly the place of another
    // gets no cell. Sites outside the box get cells whose clipped edges may all vanish.
    Diagram* compute(rt::Array<Point*>* points, Bounds* box);
    // Descending y, then descending x: the last one is the first the sweep meets.
    static rt::Int sortByXY(Point* a, Point* b);

    rt::Float epsilon = 1e-9;
    _Voronoi::RBTree_g2d_col__Voronoi_Beachsection* beachline = nullptr;
    rt::Array<Point*>* vertices = nullptr;
    rt::Array<Edge*>* edges = nullptr;
    rt::Array<Cell*>* deziz = nullptr;
    rt::Array<_Voronoi::Beachsection*>* beachsectionJunkyard = new rt::Array<_Voronoi::Beachsection*>();
    rt::Array<_Voronoi::CircleEvent*>* circleEventJunkyard = new rt::Array<_Voronoi::CircleEvent*>();
    _Voronoi::RBTree_g2d_col__Voronoi_CircleEvent* circleEvents = nullptr;
    _Voronoi::CircleEvent* firstCircleEvent = nullptr;
    rt::Map<Point*, Cell*>* pointCell = nullptr;  // by identity

private:
    void reset();
    bool equalWithEpsilon(rt::Float a, rt::Float b) const { return (a - b < 0 ? b - a : a - b) < epsilon; }
    bool greaterThanWithEpsilon(rt::Float a, rt::Float b) const { return a - b > epsilon; }
    bool lessThanWithEpsilon(rt::Float a, rt::Float b) const { return b - a > epsilon; }

    // -- diagram pieces --
    Point* createVertex(rt::Float x, rt::Float y);
    Edge* createEdge(Point* lSite, Point* rSite, Point* va = nullptr, Point* vb = nullptr);
    Edge* createBorderEdge(Point* lSite, Point* va, Point* vb);
    void setEdgeStartpoint(Edge* edge, Point* lSite, Point* rSite, Point* vertex);
    void setEdgeEndpoint(Edge* edge, Point* lSite, Point* rSite, Point* vertex);

    // -- beach line --
    rt::Float leftBreakPoint(_Voronoi::Beachsection* arc, rt::Float directrix) const;
    rt::Float rightBreakPoint(_Voronoi::Beachsection* arc, rt::Float directrix) const;
    _Voronoi::Beachsection* createBeachsection(Point* site);
    void detachBeachsection(_Voronoi::Beachsection* arc);
    void addBeachsection(Point* site);
    void removeBeachsection(_Voronoi::Beachsection* arc);

    // -- circle events --
    void attachCircleEvent(_Voronoi::Beachsection* arc);
    void detachCircleEvent(_Voronoi::Beachsection* arc);

    // -- the box --
    bool connectEdge(Edge* edge, Bounds* box);
    bool clipEdge(Edge* edge, Bounds* box);
    void clipEdges(Bounds* box);
    void closeDeziz(Bounds* box);
};

}  // namespace g2d::col
