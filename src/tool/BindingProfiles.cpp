#include "tool/BindingProfiles.h"

#include "ControlAction.h"

namespace tool {

BindingProfiles::BindingProfiles()
    : padA(new rt::Array<rt::Int>(ControlAction::LENGTH)),
      padB(new rt::Array<rt::Int>(ControlAction::LENGTH)),
      padC(new rt::Array<rt::Int>(ControlAction::LENGTH)),
      primary(new rt::Array<rt::Int>(ControlAction::LENGTH)),
      secondary(new rt::Array<rt::Int>(ControlAction::LENGTH)),
      third(new rt::Array<rt::Int>(ControlAction::LENGTH)) {}

}  // namespace tool
