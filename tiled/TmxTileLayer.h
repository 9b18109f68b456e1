#pragma once
// A grid layer: one raw 32-bit value per cell in row-major order (index x + y * width): the
// global tile id with the flip flags in its top bits, 0 for an empty cell.
#include "rt/Array.h"
#include "tiled/TmxBaseLayer.h"

namespace tiled {

class TmxTileLayer : public TmxBaseLayer {
public:
    rt::Int width = 0;   // tiles
    rt::Int height = 0;
    rt::Array<rt::Int>* data = new rt::Array<rt::Int>();
};

}  // namespace tiled
