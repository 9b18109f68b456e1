#pragma once
// An animation track of a sprite library: three 32-bit integers per frame, the frame's anchor x
// and y and a third value read elsewhere. Frames past the end of the track read 0.
#include "rt/Array.h"
#include "rt/Types.h"

namespace tool {

class AnimationTrack {
public:
    static rt::Int x(rt::Array<rt::Int>* track, rt::Int frame) { return at(track, 3 * frame); }
    static rt::Int y(rt::Array<rt::Int>* track, rt::Int frame) { return at(track, 3 * frame + 1); }

private:
    static rt::Int at(rt::Array<rt::Int>* track, rt::Int i) {
        return i >= 0 && i < track->length() ? (*track)[i] : 0;
    }
};

}  // namespace tool
