#pragma once
// This frame's deferred sprites of a lit layers container, in sync order, chained through the
// sprites' own `next`.
#include "rt/Object.h"

namespace light {
class DeferredSprite;
}

namespace light::_LightedLayers {

class DeferredList : public rt::Object {
public:
    DeferredSprite* first = nullptr;  // null when empty
    DeferredSprite* last = nullptr;
};

}  // namespace light::_LightedLayers
