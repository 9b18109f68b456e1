#include "light/DepthMap.h"

#include "g2d/Layers.h"
#include "g2d/Object.h"

namespace light {

DepthMap::DepthMap(rt::Int maxDepth) : maxDepth(maxDepth) {}

void DepthMap::clear() {
    depthByObjects->clear();
    objectHierarchyBuffer->clear();
}

void DepthMap::build(g2d::Layers* layers) {
    currentObjectIndex = 0;
    addLayerContent(layers);
    objectsCount = currentObjectIndex + 1;
}

void DepthMap::addLayerContent(g2d::Layers* layers) {
    // A child belongs to the first layer whose boundary lies past its index; empty layers are
    // passed over, so a child's number is its real layer.
    rt::Int layer = 0;
    rt::Int count = layers->children->length();
    for (rt::Int j = 0; j < count; j++) {
        while (layer + 1 < layers->layerCount && j >= (*layers->layersIndexes)[layer]) layer++;
        g2d::Object* child = (*layers->children)[j];
        if (auto* inner = dynamic_cast<g2d::Layers*>(child))
            addLayerContent(inner);
        else
            addObjectHierarchy(child, layer);
    }
}

void DepthMap::addObjectHierarchy(g2d::Object* obj, rt::Int layer) {
    objectHierarchyBuffer->clear();
    objectHierarchyBuffer->push(obj);
    while (!objectHierarchyBuffer->isEmpty()) {
        g2d::Object* o = objectHierarchyBuffer->pop();
        if (!o->visible) continue;
        addObject(o, layer);
        for (g2d::Object* c : *o->children) objectHierarchyBuffer->push(c);
    }
}

void DepthMap::addObject(g2d::Object* obj, rt::Int layer) {
    Depth* d = depthByObjects->get(obj);
    if (!d) {
        d = new Depth();
        depthByObjects->set(obj, d);
    }
    d->layerIndex = layer;
    d->objectIndex = currentObjectIndex;
    currentObjectIndex++;
}

rt::Float DepthMap::getLayerDepth(g2d::Object* obj) const {
    Depth* d = depthByObjects->get(obj);
    return d ? computeLayerDepth(d->layerIndex) : 0;
}

rt::Float DepthMap::getObjectDepth(g2d::Object* obj) const {
    Depth* d = depthByObjects->get(obj);
    return d ? computeObjectDepth(d->objectIndex) : 0;
}

rt::Float DepthMap::computeLayerDepth(rt::Int layer) const {
    return static_cast<rt::Float>(maxDepth - layer) / maxDepth;
}

rt::Float DepthMap::computeObjectDepth(rt::Int index) const {
    return 1 - static_cast<rt::Float>(index) / objectsCount;
}

}  // namespace light
