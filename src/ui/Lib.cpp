#include "ui/Lib.h"

#include "rt/Error.h"

namespace ui {

libs::gfx::slib::SpriteLib* Lib::get() {
    if (!ui) throw rt::Error(u"The interface sprite library is not loaded");
    return ui;
}

}  // namespace ui
