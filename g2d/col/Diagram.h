#pragma once
// What a Voronoi computation gives: one cell per distinct site, the edges between them and
// along the box, and every vertex made on the way.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class Cell;
class Edge;
class Point;

class Diagram : public rt::Object {
public:
    rt::Array<Cell*>* deziz = nullptr;   // the cells, by id
    rt::Array<Point*>* points = nullptr;  // the vertices
    rt::Array<Edge*>* edges = nullptr;
    rt::Float execTime = 0;  // seconds the computation took
};

}  // namespace g2d::col
