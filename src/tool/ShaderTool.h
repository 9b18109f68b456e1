#pragma once
// Helpers for the game's shader lists.
namespace shader {
class Base2d;
}

namespace tool {

class ShaderTool {
public:
    // A new base 2D shader of the game at priority 100, with depth, displacement occlusion and
    // z value 0; its flipY is 1 when the current renderer counts render-target rows from the
    // bottom (so screen coordinates read upright), else 0.
    static shader::Base2d* createBase2dShader();
};

}  // namespace tool
