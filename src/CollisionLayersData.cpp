#include "CollisionLayersData.h"

rt::Map<rt::Int, rt::Int>* CollisionLayersData::collisionLayers() {
    static rt::Map<rt::Int, rt::Int>* layers = nullptr;
    if (layers) return layers;
    auto* m = new rt::Map<rt::Int, rt::Int>();
    // Layer 0x40000000 is every entity's default; traps are 8, hidden triggers and some bullets
    // 16, explosive barrels 32.
    m->set(0, 0);
    m->set(0x40000000, 0x4000002F);
    m->set(1, 0x4000003F);
    m->set(2, 0x4000002F);
    m->set(4, 3);
    m->set(8, 3);
    m->set(16, 1);
    m->set(32, 0x4000002F);
    layers = m;
    return layers;
}

rt::Int CollisionLayersData::maskOf(rt::Int layer) {
    rt::Map<rt::Int, rt::Int>* m = collisionLayers();
    return m->exists(layer) ? m->get(layer) : 0;
}
