#pragma once
// Stencil state of a pass, packed into two words the driver compares whole: opBits holds the
// tests and operations (3 bits each: front test, pass, stencil-fail, depth-fail, then the same
// for back faces) and maskBits the read mask, write mask and reference (a byte each).
#include "g3d/mat/Compare.h"
#include "g3d/mat/StencilOp.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::mat {

class Stencil : public rt::Object {
public:
    // -- life cycle --
    // Keep everything, test Always, reference 0, masks 255.
    Stencil();

    // -- operations --
    void setFront(StencilOp stfail, StencilOp dpfail, StencilOp pass);
    void setBack(StencilOp stfail, StencilOp dpfail, StencilOp pass);
    void setOp(StencilOp stfail, StencilOp dpfail, StencilOp pass);
    // Both faces' test; the values are taken modulo 256.
    void setFunc(Compare f, rt::Int reference = 0, rt::Int readMask = 255, rt::Int writeMask = 255);

    // -- single fields --
    void set_readMask(rt::Int v);
    void set_writeMask(rt::Int v);
    void set_reference(rt::Int v);
    void set_frontTest(Compare v);
    void set_frontPass(StencilOp v);
    void set_frontSTfail(StencilOp v);
    void set_frontDPfail(StencilOp v);
    void set_backTest(Compare v);
    void set_backPass(StencilOp v);
    void set_backSTfail(StencilOp v);
    void set_backDPfail(StencilOp v);

    rt::Int maskBits = 0;
    rt::Int opBits = 0;
    rt::Int readMask = 0;
    rt::Int writeMask = 0;
    rt::Int reference = 0;
    Compare frontTest = Compare::Always;
    Compare backTest = Compare::Always;
    StencilOp frontPass = StencilOp::Keep;
    StencilOp frontSTfail = StencilOp::Keep;
    StencilOp frontDPfail = StencilOp::Keep;
    StencilOp backPass = StencilOp::Keep;
    StencilOp backSTfail = StencilOp::Keep;
    StencilOp backDPfail = StencilOp::Keep;

private:
    void setOpBits(rt::Int shift, rt::Int value);
    void setMaskByte(rt::Int shift, rt::Int value);
};

}  // namespace g3d::mat
