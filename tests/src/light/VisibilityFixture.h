#pragma once
// A visibility set with a light volume to build into, and the readings the tests make of the
// mesh: vertices, triangles, how many triangles cover a point, and whether a point is seen from
// the light when the walls are checked one by one.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "g3d/RecordingDriver.h"
#include "light/LightGraphics.h"
#include "light/Visibility.h"
#include "light/Wall.h"
#include "light/_LightGraphics/LightGraphicsContent.h"
#include "rt/Array.h"

namespace light::test {

struct V2 {
    double x = 0, y = 0;
};

inline double cross(V2 o, V2 a, V2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether segments ab and cd cross at a point inside both (touching ends does not count).
inline bool properCross(V2 a, V2 b, V2 c, V2 d, double eps = 1e-9) {
    double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

inline double distToSegment(V2 p, V2 a, V2 b) {
    double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    double t = l > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    double ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Deterministic numbers for generated scenes.
struct Lcg {
    std::uint64_t s;
    explicit Lcg(std::uint64_t seed) : s(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    double next() {  // [0, 1)
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
    double in(double a, double b) { return a + (b - a) * next(); }
};

struct Mesh {
    rt::Array<double>* xs = new rt::Array<double>();
    rt::Array<double>* ys = new rt::Array<double>();
    rt::Array<rt::Int>* tris = new rt::Array<rt::Int>();
    rt::Int vertexCount() const { return xs->length(); }
    rt::Int triangleCount() const { return tris->length() / 3; }
    V2 at(rt::Int i) const { return {(*xs)[i], (*ys)[i]}; }
    // Triangles whose inside holds p (points on a triangle's side are not counted).
    rt::Int covering(V2 p) const {
        rt::Int n = 0;
        for (rt::Int t = 0; t < triangleCount(); t++) {
            V2 a = at((*tris)[t * 3]), b = at((*tris)[t * 3 + 1]), c = at((*tris)[t * 3 + 2]);
            double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
            if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) n++;
        }
        return n;
    }
    double area() const {
        double s = 0;
        for (rt::Int t = 0; t < triangleCount(); t++)
            s += std::fabs(cross(at((*tris)[t * 3]), at((*tris)[t * 3 + 1]), at((*tris)[t * 3 + 2]))) / 2;
        return s;
    }
};

struct VisibilityFixture {
    g3d::test::EngineFixture engine;
    Visibility* vis = new Visibility();
    LightGraphics* target = LightGraphics::create();

    // Builds and reads the mesh back, in the walls' coordinates.
    Mesh build(double x, double y, double range, rt::Int mask = -1, bool absolute = true) {
        vis->drawPolygon(target, absolute, mask, x, y, range);
        return read(absolute ? 0 : x, absolute ? 0 : y);
    }
    Mesh read(double ox = 0, double oy = 0) const {
        Mesh m;
        auto* c = target->content;
        for (rt::Int i = 0; i < c->pos; i += 8) {
            m.xs->push((*c->tmp)[i] + ox);
            m.ys->push((*c->tmp)[i + 1] + oy);
        }
        for (rt::Int i = 0; i < c->ipos; i++) m.tris->push((*c->index)[i]);
        return m;
    }
    // Seen from (cx, cy) within range: no wall of the mask crosses the sight line.
    bool seen(V2 c, V2 p, double range, rt::Int mask = -1) const {
        double dx = p.x - c.x, dy = p.y - c.y;
        if (dx * dx + dy * dy >= range * range) return false;
        for (Wall* w : *vis->walls) {
            if ((w->mask & mask) == 0) continue;
            if (properCross(c, p, {w->x, w->y}, {w->x + w->dx, w->y + w->dy})) return false;
        }
        return true;
    }
};

}  // namespace light::test
