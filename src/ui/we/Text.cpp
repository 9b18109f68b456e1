#include "ui/we/Text.h"

#include "Assets.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "ui/Text.h"

namespace ui::we {

Text* Text::construct(Window* win, const rt::String& text, rt::Int color, bool big) {
    WindowElement::construct(win);
    tf = Assets::makeText(text, color, big, contentWrapper);
    contentWrapper->set_horizontalAlign(g2d::FlowAlign::Middle);
    return this;
}

void Text::beforeReflow() {
    tf->onResize();
    tf->maxWidthWanted = usableWidth();
    tf->onResize();
}

}  // namespace ui::we
