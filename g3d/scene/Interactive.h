#pragma once
// A 3D object that takes pointer, focus and key events: the scene hits it through its collision
// shape with the ray under the pointer and hands it the event, with the hit point in the
// object's own coordinates. Every callback does nothing until replaced.
#include <optional>

#include "g3d/Vector.h"
#include "g3d/scene/Object.h"
#include "gcore/Cursor.h"
#include "gcore/Interactive.h"

namespace gcore {
class Event;
}
namespace g3d::col {
class Collider;
}

namespace g3d::scene {

class Interactive : public Object, public gcore::Interactive {
public:
    explicit Interactive(col::Collider* shape, Object* parent = nullptr);

    void onAdd() override;
    void onRemove() override;

    // -- events --
    void handleEvent(gcore::Event* e) override;
    gcore::InteractiveScene* getInteractiveScene() override;
    void set_cursor(std::optional<gcore::Cursor> c);
    // Whether the pointer is over this object for the scene's event router.
    bool isOver();

    col::Collider* shape = nullptr;
    col::Collider* preciseShape = nullptr;  // tells apart candidates hit by several shapes
    rt::Int priority = 0;                    // a higher priority takes events before any lower
    std::optional<gcore::Cursor> cursor = gcore::Cursor::Button();
    bool cancelEvents = false;
    bool propagateEvents = false;
    bool enableRightButton = false;
    bool bestMatch = false;
    Scene* scene = nullptr;
    rt::Int mouseDownButton = -1;
    Vector* hitPoint = new Vector();  // x, y, z: local hit point; w: sort key

    using Handler = rt::Fn<void(gcore::Event*)>;
    Handler onOver = [](gcore::Event*) {};
    Handler onOut = [](gcore::Event*) {};
    Handler onPush = [](gcore::Event*) {};
    Handler onRelease = [](gcore::Event*) {};
    Handler onClick = [](gcore::Event*) {};
    Handler onMove = [](gcore::Event*) {};
    Handler onWheel = [](gcore::Event*) {};
    Handler onFocus = [](gcore::Event*) {};
    Handler onFocusLost = [](gcore::Event*) {};
    Handler onKeyUp = [](gcore::Event*) {};
    Handler onKeyDown = [](gcore::Event*) {};
    Handler onCheck = [](gcore::Event*) {};
    Handler onTextInput = [](gcore::Event*) {};
};

}  // namespace g3d::scene
