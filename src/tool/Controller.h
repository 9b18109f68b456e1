#pragma once
// The input controller: it owns the bindings of every action in two profiles (normal and
// custom) and the touch button of each action; the options write them through `bind`. Device
// reading, presses and accesses come with the rest of the controller.
#include <optional>

#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"
#include "tool/BindingProfiles.h"

namespace tool {

class Controller : public rt::Object {
public:
    // Every binding of both profiles and every touch button unbound (-1).
    Controller();

    // The profile queries read: the custom one while `useCustomBindings` is set.
    BindingProfiles* get_bindings() const { return useCustomBindings ? customBindings : normalBindings; }
    // Writes one action's pad inputs and keys (an absent value writes -1) into the normal
    // profile when `normal` is true, the custom one when false, the profile in use when absent;
    // the touch button is shared by both profiles.
    void bind(rt::Int action, std::optional<rt::Int> padA, std::optional<rt::Int> padB, std::optional<rt::Int> padC,
              std::optional<rt::Int> first, std::optional<rt::Int> second, std::optional<rt::Int> third,
              std::optional<bool> normal = std::nullopt, std::optional<rt::Int> touch = std::nullopt);

    bool useCustomBindings = false;
    BindingProfiles* normalBindings = nullptr;
    BindingProfiles* customBindings = nullptr;
    rt::Array<rt::Int>* touch = nullptr;  // touch button of each action
};

}  // namespace tool
