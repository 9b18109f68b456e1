#pragma once
// How a batch of geometry is drawn: its shader list and its fixed render state (culling, depth,
// blending, colour mask, optional stencil). Every setter keeps the packed word `bits` in step,
// so the driver compares whole states with one XOR and changes only what differs:
// bits 0-1 culling, 2 depth write, 3-5 depth test, 6-9 colour source factor, 10-13 colour
// destination factor, 14-17 alpha source factor, 18-21 alpha destination factor, 22-24 colour
// blend operation, 25-27 alpha blend operation. colorMask and stencil are compared apart.
// A pass with a parent shares the tail of its shader list with the parent's list.
#include "g2d/BlendMode.h"
#include "g3d/mat/Blend.h"
#include "g3d/mat/Compare.h"
#include "g3d/mat/Face.h"
#include "g3d/mat/Operation.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {
class Shader;
class ShaderList;
}  // namespace gsl

namespace g3d::mat {

class Stencil;

class Pass : public rt::Object {
public:
    // -- life cycle --
    // Culling Back, blend One/Zero, depth write with test Less, operations Add, all colours.
    Pass(rt::String name, gsl::ShaderList* shaders = nullptr, Pass* parent = nullptr);
    void setPassName(rt::String name);

    // -- render state --
    void setBlendMode(g2d::BlendMode b);
    void depth(bool write, Compare test);
    void set_culling(Face v);
    void set_depthWrite(bool v);
    void set_depthTest(Compare v);
    void set_blendSrc(Blend v);
    void set_blendDst(Blend v);
    void set_blendAlphaSrc(Blend v);
    void set_blendAlphaDst(Blend v);
    void set_blendOp(Operation v);
    void set_blendAlphaOp(Operation v);

    // -- shaders --
    // Inserts s by priority; returns s.
    gsl::Shader* addShader(gsl::Shader* s);
    // Unlinks the first node holding s; whether there was one.
    bool removeShader(gsl::Shader* s);
    // The pass's shaders followed by its parent's current list.
    gsl::ShaderList* getShadersRec();

    rt::String name;
    rt::Int passId = 0;  // the global id of the name
    rt::Int bits = 0;
    Pass* parentPass = nullptr;
    gsl::ShaderList* parentShaders = nullptr;  // the parent's list as last linked
    gsl::ShaderList* shaders = nullptr;
    Pass* nextPass = nullptr;
    bool enableLights = false;
    bool dynamicParameters = false;
    bool isStatic = false;
    Face culling = Face::None;
    bool depthWrite = false;
    Compare depthTest = Compare::Always;
    Blend blendSrc = Blend::One;
    Blend blendDst = Blend::One;
    Blend blendAlphaSrc = Blend::One;
    Blend blendAlphaDst = Blend::One;
    Operation blendOp = Operation::Add;
    Operation blendAlphaOp = Operation::Add;
    rt::Int colorMask = 0;  // bit 0 red, 1 green, 2 blue, 3 alpha
    Stencil* stencil = nullptr;

private:
    void setBits(rt::Int shift, rt::Int width, rt::Int value);
};

}  // namespace g3d::mat
