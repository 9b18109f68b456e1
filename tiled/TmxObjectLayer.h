#pragma once
// A layer of objects, in file order.
#include "rt/Array.h"
#include "tiled/TmxBaseLayer.h"
#include "tiled/TmxObject.h"

namespace tiled {

class TmxObjectLayer : public TmxBaseLayer {
public:
    rt::Int color = -1;  // 0xAARRGGBB
    rt::Array<TmxObject*>* objects = new rt::Array<TmxObject*>();
};

}  // namespace tiled
