#pragma once
// One picture or one animation of a sprite library: its frames by index and its default play
// order. Play orders may be shared between groups and are never changed in place.
#include "libs/gfx/slib/FrameData.h"
#include "rt/Array.h"
#include "rt/String.h"

namespace libs::gfx::slib {

class LibGroup : public rt::Object {
public:
    LibGroup(rt::String id, rt::Int page, rt::Int maxWid, rt::Int maxHei, rt::Array<FrameData*>* frames,
             rt::Array<rt::Int>* anim)
        : id(id), page(page), maxWid(maxWid), maxHei(maxHei), frames(frames), anim(anim) {}

    rt::String id;      // the group name
    rt::Int page = 0;   // page of the frame added last
    rt::Int maxWid = 0;  // largest frame size
    rt::Int maxHei = 0;
    rt::Array<FrameData*>* frames = nullptr;  // an index never filled holds null
    rt::Array<rt::Int>* anim = nullptr;       // frame indices in default play order
};

}  // namespace libs::gfx::slib
