#pragma once
// Shapes drawn from code: filled and outlined rectangles, circles and polygons given point by
// point (bars, masks, fog, fades, boxes, debug outlines). Points gather into a path; a flush
// turns the path into triangles: the fill as a fan when the path is convex and by ear clipping
// otherwise, the outline as a strip of quads along the path with miter joins, bevelled where a
// corner is sharp. Every shape of one object shares its tile (a white pixel unless replaced)
// and draws in one indexed call per segment of its content.
//
// The path is flushed by every style change (beginFill, lineStyle, endFill), by the built-in
// shapes and at sync. The content is uploaded at the first sync that finds no GPU buffer and is
// not uploaded again until its buffers were released (clear, a segment closing, a lost GPU
// memory): a shape redrawn every frame is cleared first.
#include "g2d/Drawable.h"
#include "rt/Array.h"
#include "rt/Types.h"

namespace gcore::earcut {
class Earcut;
}

namespace g2d {

namespace _Graphics {
class GPoint;
class GraphicsContent;
}  // namespace _Graphics

class Graphics : public Drawable {
public:
    // -- life cycle --
    // Needs the renderer: the default tile is a white texel.
    Graphics();
    static Graphics* create(Object* parent = nullptr) { return (new Graphics())->construct(parent); }
    // Forgets every shape, the open path, the bounds and the outline width; the fill state and
    // the colours stay.
    void clear();

    // -- style --
    // colour 0xRRGGBB, alpha 0..1.
    void beginFill(rt::Int color = 0, rt::Float alpha = 1.0);
    // size in pixels; 0 draws no outline.
    void lineStyle(rt::Float size = 0.0, rt::Int color = 0, rt::Float alpha = 1.0);
    void endFill();

    // -- paths --
    // A point of the open path; its fill vertex gets (r, g, b, a) and (u, v), its outline the
    // current line colour.
    void addVertex(rt::Float x, rt::Float y, rt::Float r, rt::Float g, rt::Float b, rt::Float a, rt::Float u = 0,
                   rt::Float v = 0);
    void drawRect(rt::Float x, rt::Float y, rt::Float w, rt::Float h);
    // segments 0: one per 4 pixels of circumference, at least 3. The last point repeats the
    // first.
    void drawCircle(rt::Float cx, rt::Float cy, rt::Float radius, rt::Int segments = 0);
    // Turns the open path into triangles.
    void flush();

    // -- steps of flush --
    // Every turn of the closed path has the same sign; a zero turn counts as negative.
    bool isConvex(rt::Array<_Graphics::GPoint*>* points);
    // i0: the index of the path's first fill vertex in the open segment.
    void flushFill(rt::Int i0);
    // start: the index the outline's first vertex gets.
    void flushLine(rt::Int start);

    // -- overridden --
    // The children's bounds and every point added.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    // Leaving the scene drops the drawing.
    void onRemove() override;
    void draw(RenderContext* ctx) override;
    void sync(RenderContext* ctx) override;

    // The ear clipper of every concave fill; made on first use.
    static inline gcore::earcut::Earcut* earcut = nullptr;

    _Graphics::GraphicsContent* content = nullptr;
    rt::Array<_Graphics::GPoint*>* tmpPoints = nullptr;  // the open path
    rt::Int pindex = 0;  // index in the open segment of the next vertex
    rt::Float curR = 0;  // fill colour, 0..1
    rt::Float curG = 0;
    rt::Float curB = 0;
    rt::Float curA = 0;
    rt::Float lineSize = 0;  // pixels; 0: no outline
    rt::Float lineR = 0;     // outline colour, 0..1
    rt::Float lineG = 0;
    rt::Float lineB = 0;
    rt::Float lineA = 0;
    bool doFill = false;
    rt::Float xMin = 0;  // every point added; empty after clear
    rt::Float yMin = 0;
    rt::Float xMax = 0;
    rt::Float yMax = 0;
    // Texture mapping of the built-in shapes: u = x * ma + y * mc + mx, v = x * mb + y * md + my.
    rt::Float ma = 1;
    rt::Float mb = 0;
    rt::Float mc = 0;
    rt::Float md = 1;
    rt::Float mx = 0;
    rt::Float my = 0;
    Tile* tile = nullptr;  // the texture of every shape
    // Joins whose miter factor (the cosine of half the angle between the two normals) is at
    // most this are bevelled: a miter would reach too far past a sharp corner.
    rt::Float bevel = 0.25;

protected:
    Graphics* construct(Object* parent) {
        Drawable::construct(parent);
        return this;
    }

private:
    rt::Array<rt::Int>* tris = new rt::Array<rt::Int>();  // triangles of the step under way
};

}  // namespace g2d
