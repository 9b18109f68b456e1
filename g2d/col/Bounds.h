#pragma once
// An axis-aligned box of the 2D scene. Empty boxes have their minimums above their maximums, so
// growing an empty box by a point gives a box of that point.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class Point;

class Bounds : public rt::Object {
public:
    // Starts empty.
    Bounds() = default;

    // -- state --
    void empty() {
        xMin = yMin = 1e20;
        xMax = yMax = -1e20;
    }
    // True for a box of no area: a single point counts as empty.
    bool isEmpty() const { return xMax <= xMin || yMax <= yMin; }
    void load(const Bounds* b) {
        xMin = b->xMin;
        yMin = b->yMin;
        xMax = b->xMax;
        yMax = b->yMax;
    }

    // -- growing and cutting --
    void addPos(rt::Float x, rt::Float y) {
        if (x < xMin) xMin = x;
        if (x > xMax) xMax = x;
        if (y < yMin) yMin = y;
        if (y > yMax) yMax = y;
    }
    void addPoint(const Point* p);
    // Grows this box to hold the other one.
    void add(const Bounds* b) {
        if (b->xMin < xMin) xMin = b->xMin;
        if (b->xMax > xMax) xMax = b->xMax;
        if (b->yMin < yMin) yMin = b->yMin;
        if (b->yMax > yMax) yMax = b->yMax;
    }
    // Keeps only the part shared with the other box (empty when they do not meet).
    void doIntersect(const Bounds* b) {
        if (b->xMin > xMin) xMin = b->xMin;
        if (b->yMin > yMin) yMin = b->yMin;
        if (b->xMax < xMax) xMax = b->xMax;
        if (b->yMax < yMax) yMax = b->yMax;
    }
    void offset(rt::Float dx, rt::Float dy) {
        xMin += dx;
        xMax += dx;
        yMin += dy;
        yMax += dy;
    }

    rt::Float xMin = 1e20;
    rt::Float yMin = 1e20;
    rt::Float xMax = -1e20;
    rt::Float yMax = -1e20;
};

}  // namespace g2d::col
