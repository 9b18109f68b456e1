#pragma once
// The base of the movers that walk or fly an entity toward a target; the owner calls update once
// per fixed step. The kinds override every movement operation; the base refuses them.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

class Entity;

namespace tool {

class CPoint;

class AutoMove : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // -- movement; each kind overrides these (the base throws "Not implemented") --
    virtual bool goto_(rt::Int cx, rt::Int cy);
    virtual bool gotoPixel(rt::Float x, rt::Float y);
    virtual void stop();
    virtual void update();
    virtual bool canGoto(rt::Int cx, rt::Int cy);
    virtual bool hasTarget();
    virtual CPoint* getNextPoint();
    virtual void init() {}
    // Loading starts from speed 1 before the saved fields are read.
    void unserializeInit() override { speed = 1; }

    rt::Float speed = 1;
    Entity* parent = nullptr;  // the moved entity

protected:
    AutoMove* construct(Entity* parent);
};

}  // namespace tool
