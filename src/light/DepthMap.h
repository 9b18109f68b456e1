#pragma once
// Two depths for every visible object of the lit layers: a layer depth, which the sprite base
// shader writes into the layer-depth target, and an object depth, the sprite's z in the opaque
// passes' depth test. Both fall from 1 (bottom layer, first object) towards 0; 0 means "not
// known". Rebuilt from the container's children when they changed, not every frame.
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Layers;
class Object;
}  // namespace g2d

namespace light {

class DepthMap : public rt::Object {
public:
    // Where one object stood in the last build that reached it.
    struct Depth : rt::Object {
        rt::Int layerIndex = 0;
        rt::Int objectIndex = 0;
    };

    // -- life cycle --
    // `maxDepth`: the number of layers.
    explicit DepthMap(rt::Int maxDepth);
    // Forgets every object (entries of removed objects stay until then).
    void clear();

    // -- building --
    void build(g2d::Layers* layers);
    void addLayerContent(g2d::Layers* layers);
    // The visible part of the subtree, a parent before its children.
    void addObjectHierarchy(g2d::Object* obj, rt::Int layer);
    void addObject(g2d::Object* obj, rt::Int layer);

    // -- reading --
    // 0 for an object the last builds did not reach.
    rt::Float getLayerDepth(g2d::Object* obj) const;
    rt::Float getObjectDepth(g2d::Object* obj) const;
    rt::Float computeLayerDepth(rt::Int layer) const;
    rt::Float computeObjectDepth(rt::Int index) const;

    rt::Map<g2d::Object*, Depth*>* depthByObjects = new rt::Map<g2d::Object*, Depth*>();
    rt::Int maxDepth = 0;
    rt::Int objectsCount = 0;
    rt::Int currentObjectIndex = 0;
    rt::Array<g2d::Object*>* objectHierarchyBuffer = new rt::Array<g2d::Object*>();  // a build's work stack
};

}  // namespace light
