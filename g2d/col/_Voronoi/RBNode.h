#pragma once
// The links a node needs to live in the sweep's red-black trees: tree links plus the threaded
// in-order list, so that neighbours on the beach line and the next event are one step away.
#include "rt/Object.h"

namespace g2d::col::_Voronoi {

template <class T>
class RBNode : public rt::Object {
public:
    bool rbRed = false;
    T* rbLeft = nullptr;
    T* rbRight = nullptr;
    T* rbParent = nullptr;
    T* rbNext = nullptr;      // in-order successor
    T* rbPrevious = nullptr;  // in-order predecessor
};

}  // namespace g2d::col::_Voronoi
