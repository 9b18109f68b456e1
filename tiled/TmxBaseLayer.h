#pragma once
// Base of the layers of a room map: where it sits in the group tree and how the editor shows it.
#include "tiled/TmxBaseObject.h"

namespace tiled {

class TmxGroupLayer;

class TmxBaseLayer : public TmxBaseObject {
public:
    TmxGroupLayer* parent = nullptr;
    bool visible = true;
    bool locked = false;
    rt::Int tintColor = -1;  // 0xAARRGGBB, opaque white
    double opacity = 1.0;
    double offsetX = 0;  // pixels
    double offsetY = 0;
};

}  // namespace tiled
