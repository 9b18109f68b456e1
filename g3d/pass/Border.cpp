#include "g3d/pass/Border.h"

#include "g3d/prim/RawPrimitive.h"

namespace g3d::pass {

Border::Border(rt::Int width, rt::Int height, rt::Int size) {
    init(new _Border::BorderShader(), nullptr);
    auto* v = new rt::Array<float>();
    // Pixels of the target, y down, into clip space.
    auto add = [&](rt::Int x, rt::Int y) {
        v->push(static_cast<float>(static_cast<rt::Float>(x) / width * 2 - 1));
        v->push(static_cast<float>(1 - static_cast<rt::Float>(y) / height * 2));
    };
    auto band = [&](rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1) {
        add(x0, y0);
        add(x1, y0);
        add(x0, y1);
        add(x1, y1);
    };
    band(0, 0, width, size);                     // top
    band(0, 0, size, height);                    // left
    band(0, height - size, width, height);       // bottom
    band(width - size, 0, width, height);        // right
    auto* src = new prim::RawPrimitive::Source();
    src->vbuf = v;
    src->stride = 2;
    src->quads = true;
    plane = new prim::RawPrimitive(src);
    get_shader()->color__->set(1, 1, 1, 1);
}

void Border::dispose() { plane->dispose(); }

}  // namespace g3d::pass
