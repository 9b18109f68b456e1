#pragma once
// A window row with a thin separator line across the whole usable width.
#include "ui/WindowElement.h"

namespace libs::gfx::slib {
class HSprite;
}

namespace ui::we {

class SpacerLine : public WindowElement {
public:
    static SpacerLine* create(Window* win, rt::Int color, rt::Float uHei = 3.0) {
        return (new SpacerLine())->construct(win, color, uHei);
    }
    // The row uHei units high; the line stretched to the usable width, one pixel high.
    void beforeReflow() override;

    libs::gfx::slib::HSprite* line = nullptr;
    rt::Float uHei = 3.0;

protected:
    SpacerLine* construct(Window* win, rt::Int color, rt::Float uHei);
};

}  // namespace ui::we
