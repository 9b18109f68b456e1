#pragma once
// Draws the frame's groups of pass objects, by pass name, with its passes. Groups are only
// held while process runs; a group that no step of render asks for is not drawn.
#include "gcore/impl/AnyProps.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace g3d::pass {
class Base;
class Object;
}  // namespace g3d::pass

namespace g3d::scene {

class PassObjects;
class RenderContext;

class Renderer : public gcore::impl::AnyProps {
public:
    Renderer();

    // -- per frame --
    void process(rt::Array<PassObjects*>* groups);
    virtual void render();
    virtual void start() {}
    virtual void computeStatic();
    bool has(const rt::String& name);
    // The group's list, marked rendered; none without the group.
    pass::Object* get(const rt::String& name);
    // The same after a depth sort, nearest first when frontToBack.
    pass::Object* getSort(const rt::String& name, bool frontToBack = false);
    // Sets each object's depth from the camera and sorts by it.
    pass::Object* depthSort(pass::Object* list, bool frontToBack);
    // Pops the target a pass left pushed.
    void resetTarget();

    pass::Base* defaultPass = nullptr;
    rt::Map<rt::String, PassObjects*>* passObjects = new rt::Map<rt::String, PassObjects*>();
    rt::Array<pass::Base*>* allPasses = new rt::Array<pass::Base*>();
    RenderContext* ctx = nullptr;
    bool hasSetTarget = false;
};

}  // namespace g3d::scene
