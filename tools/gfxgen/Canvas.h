#pragma once
// A small drawing surface for the sample pictures: opaque-or-clear pixels set one at a time or
// in simple shapes, then written as PNG. Colours are 0xAARRGGBB.
#include "rt/Bytes.h"
#include "rt/Object.h"

namespace gcore {
class Pixels;
}

namespace gfxgen {

class Canvas : public rt::Object {
public:
    // A fully transparent picture.
    Canvas(rt::Int width, rt::Int height);

    void set(rt::Int x, rt::Int y, rt::Int colour);
    rt::Int get(rt::Int x, rt::Int y);
    // Inclusive of (x, y), exclusive of (x + w, y + h).
    void fill(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour);
    // A one-pixel border along the inside of the rectangle.
    void frame(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour);
    // Pixels whose centre lies inside the ellipse of the given box.
    void ellipse(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int colour);
    // The picture as PNG bytes, the same bytes for the same pixels.
    rt::Bytes* toPNG();

    rt::Int width = 0;
    rt::Int height = 0;
    gcore::Pixels* pixels = nullptr;
};

}  // namespace gfxgen
