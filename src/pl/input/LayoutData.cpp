#include "pl/input/LayoutData.h"

#include "pl/input/InputData.h"
#include "rt/Error.h"

namespace pl::input {

// -- life cycle --

LayoutData* LayoutData::create() {
    auto* d = new LayoutData();
    d->layoutIndex = -1;
    d->reset();
    return d;
}

void LayoutData::reset() {
    if (inputs)
        for (InputData* i : *inputs) i->reset();
    inputs = new rt::Array<InputData*>();
}

// -- saved fields --

void LayoutData::serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) {
    rt::Dyn list;
    if (inputs) {
        auto* a = new rt::DynArray();
        for (InputData* i : *inputs) a->push(rt::Dyn(static_cast<rt::Object*>(i)));
        list = rt::Dyn(a);
    }
    names->push(u"inputs"), values->push(list);
    names->push(u"layoutIndex"), values->push(rt::Dyn(layoutIndex));
}

void LayoutData::serialSetField(const rt::String& name, const rt::Dyn& value) {
    if (name == u"inputs") {
        rt::DynArray* a = value.asArray();
        if (!a) {
            inputs = nullptr;
            return;
        }
        auto* list = new rt::Array<InputData*>();
        for (const rt::Dyn& e : *a) {
            auto* input = dynamic_cast<InputData*>(e.asObject());
            if (!input) throw rt::Error(u"Invalid layout input");
            list->push(input);
        }
        inputs = list;
    }
    if (name == u"layoutIndex") layoutIndex = value.asInt();
}

}  // namespace pl::input
