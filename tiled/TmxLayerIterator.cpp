#include "tiled/TmxLayerIterator.h"

#include "tiled/TmxGroupLayer.h"

tiled::TmxBaseLayer* tiled::TmxLayerIterator::next() {
    TmxBaseLayer* l = queue->shift();
    if (auto* g = dynamic_cast<TmxGroupLayer*>(l)) {
        rt::Array<TmxBaseLayer*>* rest = g->children->copy();
        for (TmxBaseLayer* q : *queue) rest->push(q);
        queue = rest;
    }
    return l;
}
