#pragma once
// The 2D context's target push for several colour targets at once (the lit layers' passes
// write up to four outputs in one draw). It pushes an ordinary entry of the context's target
// stack, so the context's popTarget undoes it.
#include "rt/Array.h"
#include "rt/Types.h"

namespace g2d {
class RenderContext;
}
namespace g3d::mat {
class Texture;
}

namespace light {

class RenderContextExtender {
public:
    // Output rectangle of width x height scene units from (startX, startY); a negative size is
    // the first texture's (the scene's when the list is empty).
    static void pushTargets(g2d::RenderContext* ctx, rt::Array<g3d::mat::Texture*>* textures, rt::Int startX = 0,
                            rt::Int startY = 0, rt::Int width = -1, rt::Int height = -1);
};

}  // namespace light
