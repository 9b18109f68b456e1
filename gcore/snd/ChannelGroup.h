#pragma once
// A named set of channels (music, interface, effects by category) whose volume, fade, mute,
// priority and effects act on all of them.
#include "gcore/snd/ChannelBase.h"
#include "rt/String.h"

namespace gcore::snd {

class ChannelGroup : public ChannelBase {
public:
    explicit ChannelGroup(const rt::String& name) : name(name) {}

    rt::String name;
};

}  // namespace gcore::snd
