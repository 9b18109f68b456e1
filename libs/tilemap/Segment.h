#pragma once
// An axis-aligned segment between two shared vertices, ends ordered so that `a` is the smaller.
// `normal` records which way it was given: for the edges of an outline traced with the selected
// cells on its right, it points away from the selected cells.
//
// The class functions cut regions into rectangles: crossing groups of chords, the chords that
// can be drawn together (through a bipartite matching), and the rectangles of the planar graph
// of all lines.
#include "libs/tilemap/Vertex.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Rectangle;
namespace _Segment {
class IntersectionGroup;
class Neighbors;
}  // namespace _Segment

class Segment : public rt::Object {
public:
    // Fails with "A tilemat segment must be either horizontal or vertical" for a slanted pair.
    Segment(Vertex* a, Vertex* b);

    // -- comparators for stable sorts --
    static rt::Int xMinSort(const Segment* s, const Segment* t);
    static rt::Int yMinSort(const Segment* s, const Segment* t);

    // -- queries --
    bool isHorizontal() const;
    void swapVertices();
    // Whether the two closed segments share a point, touching ends included.
    bool intersects(const Segment* other) const;

    // -- cutting into rectangles --
    static void hvSplit(rt::Array<Segment*>* segments, rt::Array<Segment*>* horizontals,
                        rt::Array<Segment*>* verticals);
    static rt::Array<_Segment::IntersectionGroup*>* getIntersectionGroups(rt::Array<Segment*>* segments);
    // The chords to draw: those that cross nothing, then per crossing group the members of the
    // independent set of its bipartite graph. With no crossing at all, the input list itself.
    static rt::Array<Segment*>* getMaximumIndependentSet(rt::Array<Segment*>* segments);
    // The faces of the planar graph of the segments, each once from its top-left corner, ordered
    // by row then column.
    static rt::Array<Rectangle*>* toRectangles(rt::Array<Segment*>* segments);
    static Rectangle* getRectangle(_Segment::Neighbors* node);

    Vertex* a = nullptr;
    Vertex* b = nullptr;
    rt::Int normal = -1;
};

}  // namespace libs::tilemap
