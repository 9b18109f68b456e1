#pragma once
// An empty window row of a given height (unscaled units): an invisible filler takes the room.
#include "ui/WindowElement.h"

namespace g2d {
class Bitmap;
}

namespace ui::we {

class Spacer : public WindowElement {
public:
    static Spacer* create(Window* win, rt::Float uHei = 3.0) { return (new Spacer())->construct(win, uHei); }
    void beforeReflow() override;

    rt::Float uHei = 3.0;
    g2d::Bitmap* filler = nullptr;

protected:
    Spacer* construct(Window* win, rt::Float uHei);
};

}  // namespace ui::we
