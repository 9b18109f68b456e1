#include "tiled/TmxGroupLayer.h"

#include "tiled/TmxLayerIterator.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"

void tiled::TmxGroupLayer::addChild(TmxBaseLayer* layer) {
    children->push(layer);
    layer->parent = this;
}

tiled::TmxLayerIterator* tiled::TmxGroupLayer::iterator() { return new TmxLayerIterator(children); }

tiled::TmxTileLayer* tiled::TmxGroupLayer::findTileLayer(const rt::String& name) {
    for (TmxLayerIterator* it = iterator(); it->hasNext();) {
        TmxBaseLayer* l = it->next();
        if (l->name == name)
            if (auto* t = dynamic_cast<TmxTileLayer*>(l)) return t;
    }
    return nullptr;
}

tiled::TmxObjectLayer* tiled::TmxGroupLayer::findObjectLayer(const rt::String& name) {
    for (TmxLayerIterator* it = iterator(); it->hasNext();) {
        TmxBaseLayer* l = it->next();
        if (l->name == name)
            if (auto* o = dynamic_cast<TmxObjectLayer*>(l)) return o;
    }
    return nullptr;
}
