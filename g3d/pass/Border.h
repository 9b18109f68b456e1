#pragma once
// Draws a frame of `size` pixels along the four edges of a target of the given size in the
// shader's colour (white unless changed), leaving the inside untouched.
#include "g3d/pass/ScreenFx.h"
#include "g3d/pass/_Border/BorderShader.h"

namespace g3d::pass {

class Border : public ScreenFxOf<_Border::BorderShader> {
public:
    Border(rt::Int width, rt::Int height, rt::Int size = 1);
    // Releases the frame's geometry.
    void dispose() override;

    rt::String toString() const override { return u"g3d.pass.Border"; }
};

}  // namespace g3d::pass
