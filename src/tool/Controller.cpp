#include "tool/Controller.h"

#include "ControlAction.h"

namespace tool {

namespace {

void unbindAll(BindingProfiles* p) {
    for (rt::Array<rt::Int>* a : {p->padA, p->padB, p->padC, p->primary, p->secondary, p->third})
        for (rt::Int i = 0; i < ControlAction::LENGTH; i++) a->set(i, -1);
}

}  // namespace

Controller::Controller()
    : normalBindings(new BindingProfiles()),
      customBindings(new BindingProfiles()),
      touch(new rt::Array<rt::Int>(ControlAction::LENGTH)) {
    for (rt::Int i = 0; i < ControlAction::LENGTH; i++) touch->set(i, -1);
    unbindAll(normalBindings);
    unbindAll(customBindings);
}

void Controller::bind(rt::Int action, std::optional<rt::Int> padA, std::optional<rt::Int> padB,
                      std::optional<rt::Int> padC, std::optional<rt::Int> first, std::optional<rt::Int> second,
                      std::optional<rt::Int> third, std::optional<bool> normal, std::optional<rt::Int> touchButton) {
    BindingProfiles* p = !normal ? get_bindings() : (*normal ? normalBindings : customBindings);
    p->padA->set(action, padA.value_or(-1));
    p->padB->set(action, padB.value_or(-1));
    p->padC->set(action, padC.value_or(-1));
    p->primary->set(action, first.value_or(-1));
    p->secondary->set(action, second.value_or(-1));
    p->third->set(action, third.value_or(-1));
    touch->set(action, touchButton.value_or(-1));
}

}  // namespace tool
