#include "g2d/Graphics.h"

#include <cmath>

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g2d/_Graphics/GPoint.h"
#include "g2d/_Graphics/GraphicsContent.h"
#include "gcore/earcut/Earcut.h"

namespace g2d {

using _Graphics::GPoint;
using _Graphics::GraphicsContent;

namespace {

rt::Float channel(rt::Int color, rt::Int shift) { return ((color >> shift) & 0xFF) / 255.0; }

bool samePos(const GPoint* a, const GPoint* b) { return a->x == b->x && a->y == b->y; }

}  // namespace

Graphics::Graphics() : content(new GraphicsContent()) {
    tile = Tile::fromColor(0xFFFFFF);
    clear();
}

void Graphics::clear() {
    content->clear();
    tmpPoints = new rt::Array<GPoint*>();
    xMin = INFINITY;
    yMin = INFINITY;
    xMax = -INFINITY;
    yMax = -INFINITY;
    pindex = 0;
    lineSize = 0;
}

void Graphics::beginFill(rt::Int color, rt::Float alpha) {
    flush();
    curR = channel(color, 16);
    curG = channel(color, 8);
    curB = channel(color, 0);
    curA = alpha;
    doFill = true;
}

void Graphics::lineStyle(rt::Float size, rt::Int color, rt::Float alpha) {
    flush();
    lineSize = size;
    lineR = channel(color, 16);
    lineG = channel(color, 8);
    lineB = channel(color, 0);
    lineA = alpha;
}

void Graphics::endFill() {
    flush();
    doFill = false;
}

void Graphics::addVertex(rt::Float x, rt::Float y, rt::Float r, rt::Float g, rt::Float b, rt::Float a, rt::Float u,
                         rt::Float v) {
    if (x < xMin) xMin = x;
    if (y < yMin) yMin = y;
    if (x > xMax) xMax = x;
    if (y > yMax) yMax = y;
    if (doFill) content->add(x, y, u, v, r, g, b, a);
    tmpPoints->push(new GPoint(x, y, lineR, lineG, lineB, lineA));
}

void Graphics::drawRect(rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
    flush();
    const rt::Float px[5] = {x, x + w, x + w, x, x};
    const rt::Float py[5] = {y, y, y + h, y + h, y};
    for (int i = 0; i < 5; i++)
        addVertex(px[i], py[i], curR, curG, curB, curA, px[i] * ma + py[i] * mc + mx, px[i] * mb + py[i] * md + my);
    flush();
}

void Graphics::drawCircle(rt::Float cx, rt::Float cy, rt::Float radius, rt::Int segments) {
    flush();
    if (segments == 0) segments = static_cast<rt::Int>(std::ceil(std::fabs(radius * 3.14 * 2 * 0.25)));
    if (segments < 3) segments = 3;
    for (rt::Int i = 0; i <= segments; i++) {
        rt::Float angle = i * 2 * M_PI / segments;
        rt::Float x = cx + std::cos(angle) * radius;
        rt::Float y = cy + std::sin(angle) * radius;
        addVertex(x, y, curR, curG, curB, curA, x * ma + y * mc + mx, x * mb + y * md + my);
    }
    flush();
}

void Graphics::flush() {
    if (tmpPoints->isEmpty()) return;
    if (doFill) {
        flushFill(pindex);
        // The path's fill vertices, added point by point, and any move of them to a segment of
        // their own are behind the next index now.
        pindex = content->vertexCount();
        if (content->next()) pindex = 0;
    }
    if (lineSize > 0) {
        flushLine(pindex);
        if (content->next()) pindex = 0;
    }
    tmpPoints = new rt::Array<GPoint*>();
}

bool Graphics::isConvex(rt::Array<GPoint*>* points) {
    rt::Int n = points->length();
    bool first = true;
    bool sign = false;
    for (rt::Int i = 0; i < n; i++) {
        const GPoint* p0 = (*points)[i];
        const GPoint* p1 = (*points)[(i + 1) % n];
        const GPoint* p2 = (*points)[(i + 2) % n];
        bool s = (p1->x - p0->x) * (p2->y - p0->y) - (p1->y - p0->y) * (p2->x - p0->x) > 0;
        if (first) {
            sign = s;
            first = false;
        } else if (s != sign) {
            return false;
        }
    }
    return true;
}

void Graphics::flushFill(rt::Int i0) {
    tris->clear();
    rt::Array<GPoint*>* pts = tmpPoints;
    rt::Int n = pts->length();
    if (n >= 3) {
        // A closed path repeats its first point: the ring is the points before it.
        GPoint* removed = nullptr;
        const GPoint* p0 = (*pts)[0];
        const GPoint* pl = (*pts)[n - 1];
        if (std::fabs(p0->x - pl->x) < 1e-9 && std::fabs(p0->y - pl->y) < 1e-9) {
            removed = pts->pop();
            n--;
        }
        if (isConvex(pts)) {
            for (rt::Int k = 1; k <= n - 2; k++) {
                tris->push(i0);
                tris->push(i0 + k);
                tris->push(i0 + k + 1);
            }
        } else {
            if (!earcut) earcut = new gcore::earcut::Earcut();
            for (rt::Int i : *earcut->triangulate(pts)) tris->push(i0 + i);
        }
        if (removed) pts->push(removed);
    }
    // Called for short paths too: their vertices count towards the segment's limit.
    content->addTriangles(tris, i0);
}

void Graphics::flushLine(rt::Int start) {
    // Repeated points have no direction to offset along: the outline skips them.
    rt::Array<GPoint*>* pts = tmpPoints;
    for (rt::Int i = 1; i < pts->length(); i++) {
        if (samePos((*pts)[i - 1], (*pts)[i])) {
            pts = new rt::Array<GPoint*>();
            for (GPoint* q : *tmpPoints)
                if (pts->isEmpty() || !samePos(pts->last(), q)) pts->push(q);
            break;
        }
    }
    // One distinct point has no outline.
    if (pts->length() < 2) return;
    pindex = start;
    tris->clear();
    GPoint* p = (*pts)[0];
    rt::Int last = pts->length() - 1;
    GPoint* prev = (*pts)[last];
    rt::Int count = pts->length();
    bool open = !samePos(p, prev);
    if (!open) {
        count--;
        last--;
        prev = (*pts)[last];
    } else {
        // Straight ends: the path goes on as far again past each end.
        const GPoint* before = (*pts)[last - 1];
        pts->push(new GPoint(prev->x + (prev->x - before->x), prev->y + (prev->y - before->y), 0, 0, 0, 0));
        const GPoint* second = (*pts)[1];
        prev = new GPoint(p->x + (p->x - second->x), p->y + (p->y - second->y), 0, 0, 0, 0);
    }
    const rt::Float half = lineSize / 2;
    for (rt::Int i = 0; i < count; i++) {
        GPoint* next = (*pts)[(i + 1) % pts->length()];
        rt::Float ninx = prev->y - p->y, niny = p->x - prev->x;
        rt::Float kin = 1 / std::sqrt(ninx * ninx + niny * niny);
        rt::Float noutx = p->y - next->y, nouty = next->x - p->x;
        rt::Float kout = 1 / std::sqrt(noutx * noutx + nouty * nouty);
        rt::Float Nx = ninx * kin + noutx * kout, Ny = niny * kin + nouty * kout;
        rt::Float len = std::sqrt(Nx * Nx + Ny * Ny);
        if (len > 0) {
            Nx /= len;
            Ny /= len;
        } else {
            // The path turns straight back: the normals cancel, and the join points along the
            // incoming segment, as it does for turns just short of that.
            Nx = (p->x - prev->x) * kin;
            Ny = (p->y - prev->y) * kin;
        }
        rt::Float f = std::fmax(Nx * ninx * kin + Ny * niny * kin, 0.1);
        rt::Float nx = Nx * half / f, ny = Ny * half / f;
        if (f > bevel) {
            content->add(p->x + nx, p->y + ny, 0, 0, p->r, p->g, p->b, p->a);
            content->add(p->x - nx, p->y - ny, 0, 0, p->r, p->g, p->b, p->a);
            rt::Int pnext = i == last ? start : pindex + 2;
            if (!(open && i == count - 1)) {
                for (rt::Int k : {pindex, pindex + 1, pnext, pindex + 1, pnext, pnext + 1}) tris->push(k);
            }
            pindex += 2;
        } else {
            rt::Int pnext = i == last ? start : pindex + 3;
            rt::Float side = nx * (next->x - p->x) + ny * (next->y - p->y);
            rt::Float k = half / (kin * (niny * nx - ninx * ny));
            rt::Float bx = -k * ny, by = k * nx;
            if (side > 0) {
                content->add(p->x + nx, p->y + ny, 0, 0, p->r, p->g, p->b, p->a);
                content->add(p->x - bx, p->y - by, 0, 0, p->r, p->g, p->b, p->a);
                content->add(p->x + bx, p->y + by, 0, 0, p->r, p->g, p->b, p->a);
                for (rt::Int t : {pindex, pnext, pindex + 2, pindex + 2, pnext, pnext + 1, pindex, pindex + 1,
                                  pindex + 2})
                    tris->push(t);
            } else {
                content->add(p->x + bx, p->y + by, 0, 0, p->r, p->g, p->b, p->a);
                content->add(p->x - nx, p->y - ny, 0, 0, p->r, p->g, p->b, p->a);
                content->add(p->x - bx, p->y - by, 0, 0, p->r, p->g, p->b, p->a);
                for (rt::Int t : {pindex + 1, pnext, pindex + 2, pindex + 1, pnext, pnext + 1, pindex, pindex + 1,
                                  pindex + 2})
                    tris->push(t);
            }
            pindex += 3;
        }
        prev = p;
        p = next;
    }
    content->addTriangles(tris, start);
    pindex = content->vertexCount();
}

void Graphics::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    Object::getBoundsRec(relativeTo, out, forSize);
    if (tile) addBounds(relativeTo, out, xMin, yMin, xMax - xMin, yMax - yMin);
}

void Graphics::onRemove() {
    Drawable::onRemove();
    clear();
}

void Graphics::draw(RenderContext* ctx) {
    if (ctx->beginDrawObject(this, tile ? tile->innerTex : nullptr)) content->render(ctx->engine);
}

void Graphics::sync(RenderContext* ctx) {
    Drawable::sync(ctx);
    flush();
    if (!content->isLive()) content->alloc(ctx->engine);
}

}  // namespace g2d
