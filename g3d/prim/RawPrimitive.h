#pragma once
// A primitive built from vertex (and optional index) arrays the caller supplies. Made
// persistent, it keeps the arrays and re-allocates after a lost context; otherwise the arrays
// are dropped once uploaded and a lost primitive cannot come back.
#include <cstdint>
#include <optional>

#include "g3d/prim/Primitive.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::prim {

class RawPrimitive : public Primitive {
public:
    // The arrays a raw primitive is made from.
    struct Source : rt::Object {
        rt::Array<float>* vbuf = nullptr;
        rt::Int stride = 0;  // floats per vertex
        std::optional<bool> quads;  // without ibuf: quads of 4 vertices, else a triangle list
        rt::Array<std::uint16_t>* ibuf = nullptr;
        col::Bounds* bounds = nullptr;
    };

    // Allocates at once: alloc is final, so the constructor's call is the one that runs later.
    explicit RawPrimitive(Source* inf, bool persist = false);
    void alloc(Engine* engine) final;
    col::Bounds* getBounds() override;

    rt::Int vcount = 0;  // vertices
    rt::Int tcount = 0;  // triangles
    col::Bounds* bounds = nullptr;
    rt::Fn<Source*()> onContextLost;  // gives the source again; null when not persistent
};

}  // namespace g3d::prim
