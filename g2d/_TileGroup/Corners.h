#pragma once
// The four corners of a tile placed at (x, y), scaled by (sx, sy) and turned by r radians about
// that point, in the order top-left, top-right, bottom-left, bottom-right: what both kinds of
// tile group record for a transformed quad.
#include <cmath>

#include "g2d/Tile.h"
#include "rt/Types.h"

namespace g2d::_TileGroup {

inline void transformedCorners(const Tile* tile, rt::Int x, rt::Int y, rt::Float sx, rt::Float sy, rt::Float r,
                               rt::Float px[4], rt::Float py[4]) {
    rt::Float ca = std::cos(r), sa = std::sin(r);
    const rt::Float left = tile->dx, right = tile->dx + tile->width;
    const rt::Float top = tile->dy, bottom = tile->dy + tile->height;
    const rt::Float cx[4] = {left, right, left, right};
    const rt::Float cy[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; i++) {
        rt::Float lx = cx[i] * sx, ly = cy[i] * sy;
        px[i] = ca * lx - sa * ly + x;
        py[i] = sa * lx + ca * ly + y;
    }
}

}  // namespace g2d::_TileGroup
