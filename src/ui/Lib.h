#pragma once
// The interface sprite library the widgets draw from (frames, keycaps, pad buttons, inline
// images). Start-up gives it the library of "atlas/ui.atlas"; tests give it their own.
namespace libs::gfx::slib {
class SpriteLib;
}

namespace ui {

class Lib {
public:
    // The library in use; throws "The interface sprite library is not loaded" when none is.
    static libs::gfx::slib::SpriteLib* get();

    static inline libs::gfx::slib::SpriteLib* ui = nullptr;
};

}  // namespace ui
