#include "tool/quadTree/QuadTree.h"

#include <cmath>

#include "rt/Random.h"

namespace {

// A fully saturated colour of a random hue.
rt::Int randomHue() {
    rt::Float h = rt::Random::float01() * 6;
    rt::Int sector = static_cast<rt::Int>(h);
    rt::Int f = static_cast<rt::Int>((h - sector) * 255);
    rt::Int r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = 255, g = f; break;
        case 1: r = 255 - f, g = 255; break;
        case 2: g = 255, b = f; break;
        case 3: g = 255 - f, b = 255; break;
        case 4: r = f, b = 255; break;
        default: r = 255, b = 255 - f; break;
    }
    return (r << 16) | (g << 8) | b;
}

}  // namespace

tool::quadTree::QuadTree::QuadTree(QtRectangle* boundary, rt::Int capacity, rt::Int minimumSquareSize,
                                   g2d::Graphics* debugGraphic) {
    initBoundaries(boundary, capacity, minimumSquareSize, debugGraphic);
}

void tool::quadTree::QuadTree::initBoundaries(QtRectangle* boundary, rt::Int capacity, rt::Int minimumSquareSize,
                                              g2d::Graphics* debugGraphic) {
    this->boundary = boundary;
    this->capacity = capacity;
    this->minimumSquareSize = minimumSquareSize;
    this->debugGraphic = debugGraphic;
    colorQuad = randomHue();
    points = new rt::Array<QtPoint*>();
    entities = new rt::Array<Entity*>();
    divided = false;
}

bool tool::quadTree::QuadTree::insert(rt::Int cx, rt::Int cy, Entity* entity) {
    if (!boundary || !boundary->contains(cx, cy)) return false;
    nbEntities++;
    // A node too small to split keeps taking entities beyond its capacity.
    if (entities->length() >= capacity && boundary->w * 0.5 > minimumSquareSize &&
        boundary->h * 0.5 > minimumSquareSize) {
        if (!divided) subdivide();
        return insertInChildren(cx, cy, entity);
    }
    if (!divided) {
        points->push(new QtPoint(cx, cy));
        entities->push(entity);
        return true;
    }
    return insertInChildren(cx, cy, entity);
}

bool tool::quadTree::QuadTree::tryInsert(rt::Int cx, rt::Int cy, Entity* entity) {
    if (!boundary) return false;
    return insert(cx, cy, entity);
}

bool tool::quadTree::QuadTree::insertInChildren(rt::Int cx, rt::Int cy, Entity* entity) {
    // Containment includes both edges: a point on a shared edge goes to the first child.
    return northEast->insert(cx, cy, entity) || northWest->insert(cx, cy, entity) ||
           southEast->insert(cx, cy, entity) || southWest->insert(cx, cy, entity);
}

void tool::quadTree::QuadTree::subdivide() {
    rt::Int x = boundary->x, y = boundary->y;
    rt::Float hw = boundary->w * 0.5, hh = boundary->h * 0.5;
    auto up = [](rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); };
    auto down = [](rt::Float v) { return static_cast<rt::Int>(std::floor(v)); };
    northEast = new QuadTree(new QtRectangle(up(x + hw), y, down(hw), up(hh)), capacity, minimumSquareSize);
    northWest = new QuadTree(new QtRectangle(x, y, up(hw), up(hh)), capacity, minimumSquareSize);
    southEast = new QuadTree(new QtRectangle(up(x + hw), up(y + hh), down(hw), down(hh)), capacity, minimumSquareSize);
    southWest = new QuadTree(new QtRectangle(x, up(y + hh), up(hw), down(hh)), capacity, minimumSquareSize);
    for (rt::Int i = 0; i < points->length(); i++) insertInChildren((*points)[i]->cx, (*points)[i]->cy, (*entities)[i]);
    points->clear();
    entities->clear();
    divided = true;
}

bool tool::quadTree::QuadTree::remove(rt::Int cx, rt::Int cy, Entity* entity) {
    if (boundary && !boundary->contains(cx, cy)) return false;
    rt::Int i = entities->indexOf(entity);
    if (i >= 0) {
        entities->removeAt(i);
        points->removeAt(i);
        nbEntities--;
        return false;
    }
    if (divided) {
        northEast->remove(cx, cy, entity);
        northWest->remove(cx, cy, entity);
        southEast->remove(cx, cy, entity);
        southWest->remove(cx, cy, entity);
    }
    return false;
}

rt::Array<Entity*>* tool::quadTree::QuadTree::query(QtRectangle* range, rt::Array<Entity*>* found) {
    if (!found) found = new rt::Array<Entity*>();
    if (!boundary) return new rt::Array<Entity*>();
    if (!boundary->intersects(range)) return found;
    for (rt::Int i = 0; i < points->length(); i++)
        if (range->contains((*points)[i])) found->push((*entities)[i]);
    if (divided) {
        northWest->query(range, found);
        northEast->query(range, found);
        southWest->query(range, found);
        southEast->query(range, found);
    }
    return found;
}
