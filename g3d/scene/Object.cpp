#include "g3d/scene/Object.h"

#include "g3d/Matrix.h"
#include "g3d/Quat.h"
#include "g3d/Vector.h"
#include "g3d/anim/Animation.h"
#include "g3d/scene/Mesh.h"
#include "g3d/scene/RenderContext.h"
#include "g3d/scene/Scene.h"
#include "rt/Error.h"

namespace g3d::scene {

Object::Object(Object* parent) {
    absPos = Matrix::I();
    qRot = new Quat();
    if (parent) parent->addChild(this);
}

void Object::addChild(Object* o) { addChildAt(o, children->length()); }

void Object::addChildAt(Object* o, rt::Int pos) {
    for (Object* p = this; p; p = p->parent)
        if (p == o) throw rt::Error(u"Recursive addChild");
    if (o->parent) {
        // Leaving the old parent is not leaving the scene: no onRemove for the move.
        bool was = o->hasFlag(allocated);
        o->setFlag(allocated, false);
        o->parent->removeChild(o);
        o->setFlag(allocated, was);
    }
    if (pos < 0) pos = 0;
    if (pos > children->length()) pos = children->length();
    children->insert(pos, o);
    if (!hasFlag(allocated) && o->hasFlag(allocated)) o->onRemove();
    o->parent = this;
    o->flags |= posChanged;
    if (hasFlag(allocated)) {
        if (o->hasFlag(allocated))
            o->onParentChanged();
        else
            o->onAdd();
    }
}

void Object::removeChild(Object* o) {
    if (!children->remove(o)) return;
    if (o->hasFlag(allocated)) o->onRemove();
    o->parent = nullptr;
    o->flags |= posChanged;
}

Scene* Object::getScene() {
    Object* p = this;
    while (p->parent) p = p->parent;
    return dynamic_cast<Scene*>(p);
}

void Object::onAdd() {
    flags |= allocated;
    for (Object* c : *children) c->onAdd();
}

void Object::onRemove() {
    flags &= ~allocated;
    for (Object* c : *children) c->onRemove();
}

void Object::onParentChanged() {
    for (Object* c : *children) c->onParentChanged();
}

Vector* Object::localToGlobal(Vector* pt) {
    syncPos();
    if (!pt) pt = new Vector();
    const Matrix* m = absPos;
    rt::Float x = pt->x, y = pt->y, z = pt->z, w = pt->w;
    pt->set(x * m->_11 + y * m->_21 + z * m->_31 + w * m->_41, x * m->_12 + y * m->_22 + z * m->_32 + w * m->_42,
            x * m->_13 + y * m->_23 + z * m->_33 + w * m->_43, x * m->_14 + y * m->_24 + z * m->_34 + w * m->_44);
    return pt;
}

Matrix* Object::getAbsPos() {
    syncPos();
    return absPos;
}

Matrix* Object::getInvPos() {
    syncPos();
    if (!invPos) {
        invPos = new Matrix();
        invPos->_44 = 0;
    }
    if (invPos->_44 == 0) invPos->inverse3x4(absPos);
    return invPos;
}

void Object::calcAbsPos() {
    qRot->toMatrix(absPos);
    absPos->_11 *= scaleX;
    absPos->_12 *= scaleX;
    absPos->_13 *= scaleX;
    absPos->_21 *= scaleY;
    absPos->_22 *= scaleY;
    absPos->_23 *= scaleY;
    absPos->_31 *= scaleZ;
    absPos->_32 *= scaleZ;
    absPos->_33 *= scaleZ;
    absPos->_41 = x;
    absPos->_42 = y;
    absPos->_43 = z;
    if (follow) {
        follow->syncPos();
        if (hasFlag(followPositionOnly)) {
            absPos->_41 += follow->absPos->_41;
            absPos->_42 += follow->absPos->_42;
            absPos->_43 += follow->absPos->_43;
        } else {
            absPos->multiply3x4(absPos, follow->absPos);
        }
    } else if (parent && !hasFlag(ignoreParentTransform)) {
        absPos->multiply3x4(absPos, parent->absPos);
    }
    if (defaultTransform) absPos->multiply3x4(defaultTransform, absPos);
    if (invPos) invPos->_44 = 0;
}

void Object::syncPos() {
    if (parent) parent->syncPos();
    if (hasFlag(posChanged)) {
        setFlag(posChanged, follow != nullptr);
        calcAbsPos();
        for (Object* c : *children) c->flags |= posChanged;
    }
}

void Object::setPosition(rt::Float x, rt::Float y, rt::Float z) {
    this->x = x;
    this->y = y;
    this->z = z;
    flags |= posChanged;
}

void Object::setScale(rt::Float s) {
    scaleX = scaleY = scaleZ = s;
    flags |= posChanged;
}

void Object::syncRec(RenderContext* ctx) {
    if (currentAnimation) {
        Object* before = parent;
        rt::Float dt = ctx->elapsedTime;
        while (dt > 0 && currentAnimation) dt = currentAnimation->update(dt);
        if (currentAnimation &&
            ((hasFlag(visible) && !hasFlag(culled) && ctx->visibleFlag) || hasFlag(alwaysSync)))
            currentAnimation->sync();
        // The animation's handlers may have taken the object out of the tree.
        if (before && !parent) return;
    }
    bool changed = hasFlag(posChanged);
    bool oldVisible = ctx->visibleFlag;
    if (skipped()) ctx->visibleFlag = false;
    if (changed) {
        calcAbsPos();
        setFlag(posChanged, follow != nullptr);
    }
    lastFrame = ctx->frame;
    rt::Array<Object*>* list = children;
    rt::Int i = 0;
    rt::Int count = list->length();
    while (i < list->length()) {
        Object* c = (*list)[i];
        if (c->lastFrame != ctx->frame) {
            if (changed) c->flags |= posChanged;
            c->syncRec(ctx);
            // A child's walk that changed the list starts it over: the ones done are skipped.
            if (list->length() != count || (i < list->length() && (*list)[i] != c)) {
                count = list->length();
                i = 0;
                continue;
            }
        }
        i++;
    }
    ctx->visibleFlag = oldVisible;
}

void Object::emitRec(RenderContext* ctx) {
    if (skipped()) return;
    if (hasFlag(posChanged)) {
        if (currentAnimation) currentAnimation->sync();
        setFlag(posChanged, follow != nullptr);
        calcAbsPos();
        for (Object* c : *children) c->flags |= posChanged;
    }
    if (!hasFlag(culled)) emit(ctx);
    for (Object* c : *children) c->emitRec(ctx);
}

void Object::iterVisibleMeshes(const rt::Fn<void(Mesh*)>& f) {
    if (skipped()) return;
    if (!hasFlag(culled))
        if (auto* m = dynamic_cast<Mesh*>(this)) f(m);
    for (Object* c : *children) c->iterVisibleMeshes(f);
}

}  // namespace g3d::scene
