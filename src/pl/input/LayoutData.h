#pragma once
// One touch layout: its inputs in input order, and the index of the layout it belongs to (-1
// for a record not yet filled). Saved whole as a small save of its own.
#include "gcore/SerialValues.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace pl::input {

class InputData;

class LayoutData : public rt::Object, public gcore::SerialObject {
public:
    // -- life cycle --
    // No layout, no inputs.
    static LayoutData* create();
    // Resets every input it holds, then drops them all.
    void reset();

    // -- saved as "pl.input.LayoutData" --
    rt::String serialClassName() const override { return u"pl.input.LayoutData"; }
    void serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) override;
    void serialSetField(const rt::String& name, const rt::Dyn& value) override;

    rt::Array<InputData*>* inputs = nullptr;
    rt::Int layoutIndex = 0;
};

}  // namespace pl::input
