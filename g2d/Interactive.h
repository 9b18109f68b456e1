#pragma once
// An invisible (or tinted) rectangle, ellipse or custom shape of the scene that takes pointer,
// focus and key events. While it hangs under a live scene it is listed in the scene's hit-test
// list, the area drawn on top first; the scene converts an event to the area's local space and
// hands it over, and the area turns it into one of its thirteen replaceable handlers. Masks
// above it cut its input to their rectangles.
#include <cstdint>
#include <optional>

#include "g2d/Drawable.h"
#include "gcore/Cursor.h"
#include "gcore/Interactive.h"
#include "rt/Fn.h"

namespace gcore {
class Event;
}

namespace g2d {

namespace col {
class Collider;
}
class Mask;

class Interactive : public Drawable, public gcore::Interactive {
public:
    using Handler = rt::Fn<void(gcore::Event*)>;

    // -- life cycle --
    Interactive(rt::Float width = 0, rt::Float height = 0, col::Collider* shape = nullptr);
    static Interactive* create(rt::Float width, rt::Float height, Object* parent = nullptr,
                               col::Collider* shape = nullptr) {
        return (new Interactive(width, height, shape))->construct(parent);
    }

    // -- events --
    // An event in local coordinates: masks and the ellipse may refuse it (cancel), then the
    // handler of its kind runs.
    void handleEvent(gcore::Event* e) override;
    gcore::InteractiveScene* getInteractiveScene() override;
    // Scene to local coordinates, in place, through the exact inverse of the absolute transform.
    void eventToLocal(gcore::Event* e);
    // False for the kinds whose position means nothing (out, focus, focus lost, release outside).
    bool checkBounds(gcore::Event* e);
    // Every following pointer event goes to f, in local coordinates.
    void startDrag(rt::Fn<void(gcore::Event*)> f, rt::Fn<void()> onCancel = nullptr);
    void stopDrag();
    void focus();
    void blur();
    bool isOver();
    bool hasFocus();
    // Shown at once when the pointer is over the area.
    void set_cursor(std::optional<gcore::Cursor> c);

    // -- overridden --
    // The children, then the rectangle when a size is asked or a background is drawn.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    void onParentChanged() override;
    void onAdd() override;
    void onRemove() override;
    void draw(RenderContext* ctx) override;
    void calcAbsPos() override;

    rt::Float width = 0;   // hit rectangle from the local origin
    rt::Float height = 0;
    std::optional<gcore::Cursor> cursor;
    bool isEllipse = false;        // the ellipse inscribed in the rectangle
    bool cancelEvents = false;     // every handled event goes on to the areas below
    bool propagateEvents = false;  // every handled event is offered to the areas below too
    std::optional<rt::Int> backgroundColor;  // 0xAARRGGBB, drawn as a solid rectangle
    bool enableRightButton = false;          // take pushes and releases of every button
    Scene* scene = nullptr;                  // the scene the area is listed in
    rt::Int mouseDownButton = -1;            // button of the last accepted push
    std::int64_t lastPushFingerID = 4294967295ll;  // finger of the last accepted push
    Mask* parentMask = nullptr;
    rt::Float invDet = 1;                    // of the absolute transform's linear part
    col::Collider* shape = nullptr;          // replaces the rectangle test
    rt::Float shapeX = 0;                    // added to local coordinates before asking the shape
    rt::Float shapeY = 0;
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

protected:
    Interactive* construct(Object* parent) {
        Drawable::construct(parent);
        return this;
    }

private:
    void updateMask();
};

}  // namespace g2d
