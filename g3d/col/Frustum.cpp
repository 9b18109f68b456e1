#include "g3d/col/Frustum.h"

#include "g3d/Matrix.h"
#include "g3d/col/Plane.h"
#include "g3d/col/Sphere.h"

namespace g3d::col {

Frustum::Frustum(const Matrix* m) {
    pleft = new Plane(1, 0, 0, 0);
    pright = new Plane(1, 0, 0, 0);
    ptop = new Plane(1, 0, 0, 0);
    pbottom = new Plane(1, 0, 0, 0);
    pnear = new Plane(1, 0, 0, 0);
    pfar = new Plane(1, 0, 0, 0);
    if (m) loadMatrix(m);
}

void Frustum::loadMatrix(const Matrix* m) {
    // A point p is inside when -w <= x <= w, -w <= y <= w and 0 <= z <= w for (x, y, z, w) = p x m:
    // each bound is a dot product of p with a sum or difference of m's columns.
    pleft->set(m->_14 + m->_11, m->_24 + m->_21, m->_34 + m->_31, -(m->_44 + m->_41));
    pright->set(m->_14 - m->_11, m->_24 - m->_21, m->_34 - m->_31, m->_41 - m->_44);
    ptop->set(m->_14 - m->_12, m->_24 - m->_22, m->_34 - m->_32, m->_42 - m->_44);
    pbottom->set(m->_14 + m->_12, m->_24 + m->_22, m->_34 + m->_32, -(m->_44 + m->_42));
    pnear->set(m->_13, m->_23, m->_33, -m->_43);
    pfar->set(m->_14 - m->_13, m->_24 - m->_23, m->_34 - m->_33, m->_43 - m->_44);
    pleft->normalize();
    pright->normalize();
    ptop->normalize();
    pbottom->normalize();
    pnear->normalize();
    pfar->normalize();
}

bool Frustum::hasSphere(const Sphere* s) const {
    const Plane* sides[4] = {pleft, pright, ptop, pbottom};
    for (const Plane* p : sides)
        if (p->distance(s->x, s->y, s->z) < -s->r) return false;
    if (checkNearFar) {
        if (pnear->distance(s->x, s->y, s->z) < -s->r) return false;
        if (pfar->distance(s->x, s->y, s->z) < -s->r) return false;
    }
    return true;
}

}  // namespace g3d::col
