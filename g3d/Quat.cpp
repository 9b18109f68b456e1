#include "g3d/Quat.h"

#include "g3d/Matrix.h"

namespace g3d {

Matrix* Quat::toMatrix(Matrix* m) const {
    if (!m) m = new Matrix();
    rt::Float xx = x * x, yy = y * y, zz = z * z;
    rt::Float xy = x * y, xz = x * z, yz = y * z;
    rt::Float xw = x * w, yw = y * w, zw = z * w;
    m->_11 = 1 - 2 * (yy + zz);
    m->_12 = 2 * (xy + zw);
    m->_13 = 2 * (xz - yw);
    m->_14 = 0;
    m->_21 = 2 * (xy - zw);
    m->_22 = 1 - 2 * (xx + zz);
    m->_23 = 2 * (yz + xw);
    m->_24 = 0;
    m->_31 = 2 * (xz + yw);
    m->_32 = 2 * (yz - xw);
    m->_33 = 1 - 2 * (xx + yy);
    m->_34 = 0;
    m->_41 = 0;
    m->_42 = 0;
    m->_43 = 0;
    m->_44 = 1;
    return m;
}

}  // namespace g3d
