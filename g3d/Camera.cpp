#include "g3d/Camera.h"

#include <cmath>
#include <numbers>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/col/Bounds.h"
#include "g3d/col/Frustum.h"
#include "g3d/scene/Object.h"

namespace g3d {

namespace {

struct V3 {
    rt::Float x, y, z;
};

V3 sub(const Vector* a, const Vector* b) { return {a->x - b->x, a->y - b->y, a->z - b->z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
rt::Float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
rt::Float dot(V3 a, const Vector* b) { return a.x * b->x + a.y * b->y + a.z * b->z; }

// As Vector::normalize: a vector shorter than 1e-5 becomes zero.
V3 normalized(V3 v) {
    rt::Float k = dot(v, v);
    if (k < 1e-10) return {0, 0, 0};
    k = 1.0 / std::sqrt(k);
    return {v.x * k, v.y * k, v.z * k};
}

bool isZero(V3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

Camera::Camera(rt::Float fovY, rt::Float zoom, rt::Float screenRatio, rt::Float zNear, rt::Float zFar,
               bool rightHanded)
    : zoom(zoom), screenRatio(screenRatio), fovY(fovY), zNear(zNear), zFar(zFar), rightHanded(rightHanded) {
    frustum = new col::Frustum();
    pos = new Vector(2, 3, 4);
    up = new Vector(0, 0, 1);
    target = new Vector(0, 0, 0);
    m = new Matrix();
    mcam = new Matrix();
    mproj = new Matrix();
    update();
}

void Camera::update() {
    if (follow) {
        pos->set(0, 0, 0, 1);
        target->set(0, 0, 0, 1);
        follow->pos->localToGlobal(pos);
        follow->target->localToGlobal(target);
    }
    makeCameraMatrix(mcam);
    makeFrustumMatrix(mproj);
    m->multiply(mcam, mproj);
    needInv = true;
    if (miview) miview->_44 = 0;
    frustum->loadMatrix(m);
}

void Camera::makeCameraMatrix(Matrix* mv) const {
    V3 az = normalized(rightHanded ? sub(pos, target) : sub(target, pos));
    V3 ax = normalized(cross({up->x, up->y, up->z}, az));
    if (isZero(ax)) {
        // Looking along the up direction: any axis across the view will do. The rotated
        // components of az are across it when az lies on a coordinate axis (the usual case, up
        // being an axis); otherwise they are made so, or a basis of skewed axes would shear the
        // picture.
        ax = {az.y, az.z, az.x};
        rt::Float k = dot(ax, az);
        ax = {ax.x - k * az.x, ax.y - k * az.y, ax.z - k * az.z};
        if (dot(ax, ax) < 1e-10) ax = {az.y, -az.x, 0};  // az along (1, 1, 1): the rotation is az itself
        ax = normalized(ax);
    }
    V3 ay = cross(az, ax);
    mv->_11 = ax.x;
    mv->_12 = ay.x;
    mv->_13 = az.x;
    mv->_14 = 0;
    mv->_21 = ax.y;
    mv->_22 = ay.y;
    mv->_23 = az.y;
    mv->_24 = 0;
    mv->_31 = ax.z;
    mv->_32 = ay.z;
    mv->_33 = az.z;
    mv->_34 = 0;
    mv->_41 = -dot(ax, pos);
    mv->_42 = -dot(ay, pos);
    mv->_43 = -dot(az, pos);
    mv->_44 = 1;
}

void Camera::makeFrustumMatrix(Matrix* mp) const {
    mp->zero();
    if (orthoBounds) {
        const col::Bounds* b = orthoBounds;
        mp->_11 = 2 / (b->xMax - b->xMin);
        mp->_22 = 2 / (b->yMax - b->yMin);
        mp->_33 = 1 / (b->zMax - b->zMin);
        mp->_41 = -(b->xMax + b->xMin) / (b->xMax - b->xMin);
        mp->_42 = -(b->yMax + b->yMin) / (b->yMax - b->yMin);
        mp->_43 = -b->zMin / (b->zMax - b->zMin);
        mp->_44 = 1;
    } else {
        rt::Float h = std::tan(std::numbers::pi / 180 * fovY / 2);
        mp->_11 = zoom / std::tan(std::atan(h * screenRatio));
        mp->_22 = mp->_11 * screenRatio;
        mp->_33 = zFar / (zFar - zNear);
        mp->_34 = 1;
        mp->_43 = -zNear * zFar / (zFar - zNear);
    }
    if (rightHanded) {
        mp->_33 = -mp->_33;
        mp->_34 = -mp->_34;
    }
    // The centre shift moves x and y by a constant once divided by w. Made after the change of
    // hand, so that it reads w with its final sign: before it, a right-handed perspective would
    // shift the other way.
    mp->_11 += mp->_14 * viewX;
    mp->_12 += mp->_14 * viewY;
    mp->_21 += mp->_24 * viewX;
    mp->_22 += mp->_24 * viewY;
    mp->_31 += mp->_34 * viewX;
    mp->_32 += mp->_34 * viewY;
    mp->_41 += mp->_44 * viewX;
    mp->_42 += mp->_44 * viewY;
}

Matrix* Camera::getInverseViewProj() {
    if (!minv) minv = new Matrix();
    if (needInv) {
        minv->initInverse(m);
        needInv = false;
    }
    return minv;
}

Vector* Camera::unproject(rt::Float sx, rt::Float sy, rt::Float sz) {
    const Matrix* i = getInverseViewProj();
    rt::Float x = sx * i->_11 + sy * i->_21 + sz * i->_31 + i->_41;
    rt::Float y = sx * i->_12 + sy * i->_22 + sz * i->_32 + i->_42;
    rt::Float z = sx * i->_13 + sy * i->_23 + sz * i->_33 + i->_43;
    rt::Float w = sx * i->_14 + sy * i->_24 + sz * i->_34 + i->_44;
    return new Vector(x / w, y / w, z / w, 1);
}

rt::Array<Vector*>* Camera::getFrustumCorners() {
    return rt::Array<Vector*>::of({unproject(-1, 1, 0), unproject(1, 1, 0), unproject(1, -1, 0), unproject(-1, -1, 0),
                                   unproject(-1, 1, 1), unproject(1, 1, 1), unproject(1, -1, 1),
                                   unproject(-1, -1, 1)});
}

}  // namespace g3d
