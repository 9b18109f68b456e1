#include "g3d/scene/Object.h"

#include "g3d/Matrix.h"
#include "g3d/Vector.h"

namespace g3d::scene {

Object::Object() { absPos = Matrix::I(); }

Vector* Object::localToGlobal(Vector* pt) {
    if (!pt) pt = new Vector();
    const Matrix* m = absPos;
    rt::Float x = pt->x, y = pt->y, z = pt->z, w = pt->w;
    pt->set(x * m->_11 + y * m->_21 + z * m->_31 + w * m->_41, x * m->_12 + y * m->_22 + z * m->_32 + w * m->_42,
            x * m->_13 + y * m->_23 + z * m->_33 + w * m->_43, x * m->_14 + y * m->_24 + z * m->_34 + w * m->_44);
    return pt;
}

}  // namespace g3d::scene
