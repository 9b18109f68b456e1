#pragma once
// One on-screen input of a touch layout: where it sits, how large it is drawn, how large and
// where its touch area is, its shape, its hold delay and whether it starts inactive.
#include "gcore/SerialValues.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace pl::input {

class Vector2;

class InputData : public rt::Object, public gcore::SerialObject {
public:
    // -- life cycle --
    static InputData* create(rt::Int inputType, rt::Float x = 0, rt::Float y = 0, rt::Float visualSize = 0,
                             rt::Float marginX = 0, rt::Float marginY = 0, rt::Float offsetX = 0, rt::Float offsetY = 0,
                             const rt::String& shape = u"", rt::Float delay = 0);
    // One input object of the layout resource, whose values are all texts; a number that cannot
    // be read is NaN. Fails when the object has no "forceInactive".
    static InputData* createFromJson(rt::DynRecord* o, rt::Int inputType);
    // Forgets the geometry; the input's type and its inactive flag stay.
    void reset();

    // -- saved as "pl.input.InputData" --
    rt::String serialClassName() const override { return u"pl.input.InputData"; }
    void serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) override;
    void serialSetField(const rt::String& name, const rt::Dyn& value) override;

    rt::Int inputType = 0;          // its position in its layout: which input it is
    Vector2* position = nullptr;    // centre, in percent of the screen's width and height
    rt::Float visualSize = 0;       // drawn size, in percent of the screen's height
    Vector2* inputMargin = nullptr;  // touch-area width and height, in drawn sizes
    Vector2* inputOffset = nullptr;  // touch-area offset from the centre, in drawn sizes
    rt::String shape;                // "CIRCLE" for a round input, anything else is rectangular
    rt::Float delay = 0;             // hold delay in seconds; negative: none
    bool forceInactive = false;      // starts hidden and not bound as active
};

}  // namespace pl::input
