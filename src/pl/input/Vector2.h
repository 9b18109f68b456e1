#pragma once
// A pair of numbers of a touch layout: a position in percent of the screen, or a touch-area size
// or offset in multiples of an input's drawn size.
#include "gcore/SerialValues.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace pl::input {

class Vector2 : public rt::Object, public gcore::SerialObject {
public:
    explicit Vector2(rt::Float x = 0, rt::Float y = 0) : x(x), y(y) {}

    // -- saved as "pl.input.Vector2" --
    rt::String serialClassName() const override { return u"pl.input.Vector2"; }
    void serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) override;
    void serialSetField(const rt::String& name, const rt::Dyn& value) override;

    rt::Float x = 0;
    rt::Float y = 0;
};

}  // namespace pl::input
