#include "g2d/ScaleGrid.h"

#include "g2d/Tile.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g3d/Vector.h"

namespace g2d {

ScaleGrid::ScaleGrid(Tile* tile, rt::Int borderWidth, rt::Int borderHeight) : TileGroup(tile) {
    set_borderWidth(borderWidth);
    set_borderHeight(borderHeight);
    set_width(tile->width);
    set_height(tile->height);
}

rt::Int ScaleGrid::set_width(rt::Int w) {
    width = w;
    clear();
    return w;
}

rt::Int ScaleGrid::set_height(rt::Int h) {
    height = h;
    clear();
    return h;
}

rt::Int ScaleGrid::set_borderWidth(rt::Int b) {
    borderWidth = b;
    clear();
    return b;
}

rt::Int ScaleGrid::set_borderHeight(rt::Int b) {
    borderHeight = b;
    clear();
    return b;
}

void ScaleGrid::updateContent() {
    rt::Int tw = tile->width, th = tile->height;
    rt::Int bw = borderWidth, bh = borderHeight, w = width, h = height;
    rt::Int sw = tw - 2 * bw, sh = th - 2 * bh;
    // The drawn middle; none when the size is below twice the border.
    rt::Int mw = w - 2 * bw, mh = h - 2 * bh;
    if (mw < 0) mw = 0;
    if (mh < 0) mh = 0;

    piece(0, 0, bw, bh, 0, 0);
    piece(tw - bw, 0, bw, bh, w - bw, 0);
    piece(0, th - bh, bw, bh, 0, h - bh);
    piece(tw - bw, th - bh, bw, bh, w - bw, h - bh);

    if (tileBorders && sw > 0) {
        rt::Int nx = mw / sw;
        for (rt::Int k = 0; k < nx; k++) {
            rt::Int x = bw + k * sw;
            piece(bw, 0, sw, bh, x, 0);
            piece(bw, th - bh, sw, bh, x, h - bh);
        }
        rt::Int rest = mw - sw * nx;
        if (rest > 0) {
            piece(bw, 0, rest, bh, bw + sw * nx, 0);
            piece(bw, th - bh, rest, bh, bw + sw * nx, h - bh);
        }
    } else {
        piece(bw, 0, sw, bh, bw, 0, mw, bh);
        piece(bw, th - bh, sw, bh, bw, h - bh, mw, bh);
    }
    if (tileBorders && sh > 0) {
        rt::Int ny = mh / sh;
        for (rt::Int k = 0; k < ny; k++) {
            rt::Int y = bh + k * sh;
            piece(0, bh, bw, sh, 0, y);
            piece(tw - bw, bh, bw, sh, w - bw, y);
        }
        rt::Int rest = mh - sh * ny;
        if (rest > 0) {
            piece(0, bh, bw, rest, 0, bh + sh * ny);
            piece(tw - bw, bh, bw, rest, w - bw, bh + sh * ny);
        }
    } else {
        piece(0, bh, bw, sh, 0, bh, bw, mh);
        piece(tw - bw, bh, bw, sh, w - bw, bh, bw, mh);
    }

    piece(bw, bh, sw, sh, bw, bh, mw, mh);
}

void ScaleGrid::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    if (content->triCount() == 0) updateContent();
    TileGroup::getBoundsRec(relativeTo, out, forSize);
}

void ScaleGrid::sync(RenderContext* ctx) {
    if (content->triCount() == 0) {
        content->dispose();
        updateContent();
    }
    TileGroup::sync(ctx);
}

void ScaleGrid::piece(rt::Int sx, rt::Int sy, rt::Int sw, rt::Int sh, rt::Int x, rt::Int y, rt::Int dw, rt::Int dh) {
    Tile* t = tile->sub(sx, sy, sw, sh);
    if (dw >= 0) t->scaleToSize(dw, dh);
    content->add(x, y, t, curColor->x, curColor->y, curColor->z, curColor->w);
}

}  // namespace g2d
