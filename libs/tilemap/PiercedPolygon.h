#pragma once
// A selected region with holes: its clockwise outer outline and the counter-clockwise outlines of
// the unselected pockets inside it. It also cuts itself into rectangles that cover its cells
// without overlap: in MinRects mode it first draws chords between pairs of concave corners (those
// an independent set of the crossing chords keeps), then cuts from the corners left, taking the
// shorter cut; the other modes cut every concave corner in one direction.
#include "libs/tilemap/SplitMode.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Polygon;
class Vertex;
class Segment;
class Rectangle;
class Parser;
class Selector;
namespace _PiercedPolygon {
class PiercedPolygonIterator;
}

class PiercedPolygon : public rt::Object {
public:
    explicit PiercedPolygon(Polygon* shape, rt::Array<Polygon*>* holes = nullptr);

    // Which corner samples can start or end a horizontal or vertical chord.
    static constexpr bool HDIAG_START_MATRIX[16] = {false, false, false, false, false, false, false, true,
                                                    false, false, false, false, false, false, true,  false};
    static constexpr bool HDIAG_END_MATRIX[16] = {false, false, false, false, false, false, false, false,
                                                  false, false, false, true,  false, true,  false, false};
    static constexpr bool VDIAG_START_MATRIX[16] = {false, false, false, false, false, false, false, false,
                                                    false, false, false, false, false, true,  true,  false};
    static constexpr bool VDIAG_END_MATRIX[16] = {false, false, false, false, false, false, false, true,
                                                  false, false, false, true,  false, false, false, false};
    // The tables are constants; kept for callers that prepare them before the first chord search.
    static void initDiagMatrices() {}

    // -- outlines --
    // The shape first, then the holes in order.
    _PiercedPolygon::PiercedPolygonIterator* iterator();
    // The vertex objects (not copies) of every outline, in iterator order.
    rt::Array<Vertex*>* getVertices();
    // The cached edge objects of every outline, in iterator order.
    rt::Array<Segment*>* getEdges();

    // -- rectangles --
    // Candidate chords between concave corners facing each other with nothing in between:
    // the horizontal ones, then the vertical ones.
    rt::Array<Segment*>* getDiagonals();
    // The parser supplies the grid for the samples of new vertices, the selector the cell test.
    rt::Array<Rectangle*>* getCoveringRectangles(Parser* parser, Selector* selector, SplitMode mode);

    Polygon* shape = nullptr;
    rt::Array<Polygon*>* holes = nullptr;
};

}  // namespace libs::tilemap
