#pragma once
// Depth-first walk over the layers below a group: taking a group puts its children in front of
// the layers still to visit.
#include "rt/Array.h"
#include "rt/Object.h"

namespace tiled {

class TmxBaseLayer;

class TmxLayerIterator : public rt::Object {
public:
    explicit TmxLayerIterator(rt::Array<TmxBaseLayer*>* children) : queue(children->copy()) {}
    bool hasNext() const { return !queue->isEmpty(); }
    TmxBaseLayer* next();

    rt::Array<TmxBaseLayer*>* queue = nullptr;
};

}  // namespace tiled
