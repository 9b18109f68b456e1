#pragma once
// The pass objects of one pass name in the current frame, handed to the renderer.
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d::pass {
class Object;
}

namespace g3d::scene {

class PassObjects : public rt::Object {
public:
    rt::String name;
    pass::Object* passes = nullptr;
    bool rendered = false;
};

}  // namespace g3d::scene
