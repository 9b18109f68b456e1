#include "g2d/Layers.h"

namespace g2d {

void Layers::addChild(Object* s) { addChildAt(s, 0); }

void Layers::addChildAt(Object* s, rt::Int layer) {
    if (layer < 0) layer = 0;
    checkRecursive(s);
    if (s->parent == this) {
        // A move inside this node is not a removal: no onRemove.
        bool old = s->allocated;
        s->allocated = false;
        removeChild(s);
        s->allocated = old;
    }
    // New layers start empty, where the children end.
    while (layer >= layerCount) layersIndexes->set(layerCount++, children->length());
    Object::addChildAt(s, (*layersIndexes)[layer]);
    for (rt::Int i = layer; i < layerCount; i++) (*layersIndexes)[i]++;
}

void Layers::removeChild(Object* s) {
    rt::Int i = children->indexOf(s);
    if (i < 0) return;
    children->removeAt(i);
    if (s->allocated) s->onRemove();
    s->parent = nullptr;
    s->posChanged = true;
    if (s->parentContainer) s->setParentContainer(nullptr);
    for (rt::Int k = layerCount - 1; k >= 0; k--) {
        if ((*layersIndexes)[k] <= i) break;
        (*layersIndexes)[k]--;
    }
    if (parentContainer) parentContainer->contentChanged(this);
}

void Layers::under(Object* s) {
    rt::Int i = children->indexOf(s);
    if (i < 0) return;
    rt::Int start = 0;
    for (rt::Int l = 0; l < layerCount; l++) {
        if ((*layersIndexes)[l] > i) break;
        start = (*layersIndexes)[l];
    }
    for (rt::Int k = i; k > start; k--) (*children)[k] = (*children)[k - 1];
    (*children)[start] = s;
}

void Layers::over(Object* s) {
    rt::Int i = children->indexOf(s);
    if (i < 0) return;
    for (rt::Int l = 0; l < layerCount; l++) {
        rt::Int e = (*layersIndexes)[l];
        if (e <= i) continue;
        for (rt::Int k = i; k < e - 1; k++) (*children)[k] = (*children)[k + 1];
        (*children)[e - 1] = s;
        return;
    }
}

rt::Int Layers::getChildLayer(Object* s) const {
    rt::Int i = children->indexOf(s);
    if (i < 0) return -1;
    for (rt::Int l = 0; l < layerCount; l++)
        if (i < (*layersIndexes)[l]) return l;
    return -1;
}

}  // namespace g2d
