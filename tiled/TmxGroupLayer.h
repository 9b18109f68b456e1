#pragma once
// A folder of layers. Lookups by name go through every layer below it, depth first in file order.
#include "rt/Array.h"
#include "tiled/TmxBaseLayer.h"

namespace tiled {

class TmxLayerIterator;
class TmxTileLayer;
class TmxObjectLayer;

class TmxGroupLayer : public TmxBaseLayer {
public:
    // Appends the layer and makes this group its parent.
    void addChild(TmxBaseLayer* layer);
    // Every layer below this group, a group before its own children; the group itself is not
    // visited.
    TmxLayerIterator* iterator();
    // The first tile layer (object layer) of that name; a layer of the other kind with the name is
    // skipped. Null when there is none.
    TmxTileLayer* findTileLayer(const rt::String& name);
    TmxObjectLayer* findObjectLayer(const rt::String& name);

    rt::Array<TmxBaseLayer*>* children = new rt::Array<TmxBaseLayer*>();
};

}  // namespace tiled
