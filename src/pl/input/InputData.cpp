#include "pl/input/InputData.h"

#include <limits>

#include "pl/input/Vector2.h"
#include "rt/Error.h"

namespace pl::input {

namespace {

// The resource writes every number as a text; a number itself is taken as it is.
rt::Float number(const rt::Dyn& v) {
    if (v.kind() == rt::Dyn::Kind::String) return v.asString().parseFloat();
    if (v.isNumber()) return v.asFloat();
    return std::numeric_limits<rt::Float>::quiet_NaN();
}

Vector2* vectorOf(const rt::Dyn& v) {
    if (v.isNull()) return nullptr;
    auto* vec = dynamic_cast<Vector2*>(v.asObject());
    if (!vec) throw rt::Error(u"Invalid layout vector");
    return vec;
}

}  // namespace

// -- life cycle --

InputData* InputData::create(rt::Int inputType, rt::Float x, rt::Float y, rt::Float visualSize, rt::Float marginX,
                             rt::Float marginY, rt::Float offsetX, rt::Float offsetY, const rt::String& shape,
                             rt::Float delay) {
    auto* d = new InputData();
    d->inputType = inputType;
    d->position = new Vector2(x, y);
    d->visualSize = visualSize;
    d->inputMargin = new Vector2(marginX, marginY);
    d->inputOffset = new Vector2(offsetX, offsetY);
    d->shape = shape.isNull() ? rt::String(u"") : shape;
    d->delay = delay;
    return d;
}

InputData* InputData::createFromJson(rt::DynRecord* o, rt::Int inputType) {
    rt::Dyn shape = o->get(u"shape");
    InputData* d = create(inputType, number(o->get(u"percentXPos")), number(o->get(u"percentYPos")),
                          number(o->get(u"visualSize")), number(o->get(u"inputSizeRatioX")),
                          number(o->get(u"inputSizeRatioY")), number(o->get(u"inputOffsetRatioX")),
                          number(o->get(u"inputOffsetRatioY")), shape.isNull() ? rt::String() : shape.toString(),
                          number(o->get(u"delayTouch")));
    rt::Dyn inactive = o->get(u"forceInactive");
    if (inactive.isNull()) throw rt::Error(u"Touch input " + rt::String::ofInt(inputType) + u" has no forceInactive");
    d->forceInactive = inactive.toString().toLowerCase() == u"true";
    return d;
}

void InputData::reset() {
    position = nullptr;
    inputMargin = nullptr;
    inputOffset = nullptr;
    visualSize = 0;
    shape = u"";
    delay = -1;
}

// -- saved fields --

void InputData::serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) {
    auto obj = [](rt::Object* o) { return o ? rt::Dyn(o) : rt::Dyn(); };
    names->push(u"inputType"), values->push(rt::Dyn(inputType));
    names->push(u"position"), values->push(obj(position));
    names->push(u"visualSize"), values->push(rt::Dyn(visualSize));
    names->push(u"inputMargin"), values->push(obj(inputMargin));
    names->push(u"inputOffset"), values->push(obj(inputOffset));
    names->push(u"shape"), values->push(rt::Dyn(shape));
    names->push(u"delay"), values->push(rt::Dyn(delay));
    names->push(u"forceInactive"), values->push(rt::Dyn(forceInactive));
}

void InputData::serialSetField(const rt::String& name, const rt::Dyn& value) {
    if (name == u"inputType") inputType = value.asInt();
    if (name == u"position") position = vectorOf(value);
    if (name == u"visualSize") visualSize = value.asFloat();
    if (name == u"inputMargin") inputMargin = vectorOf(value);
    if (name == u"inputOffset") inputOffset = vectorOf(value);
    if (name == u"shape") shape = value.asString();
    if (name == u"delay") delay = value.asFloat();
    if (name == u"forceInactive") forceInactive = value.asBool();
}

}  // namespace pl::input
