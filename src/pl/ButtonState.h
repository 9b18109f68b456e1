#pragma once
// The state of one touch key during one frame.

namespace pl {

enum class ButtonState {
    PRESSED,   // went down this frame
    DOWN,      // held since an earlier frame
    MOVED,     // a swipe was recognised on this key this frame
    RELEASED,  // up
};

}  // namespace pl
