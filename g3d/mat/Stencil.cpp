#include "g3d/mat/Stencil.h"

namespace g3d::mat {

Stencil::Stencil() {
    setFront(StencilOp::Keep, StencilOp::Keep, StencilOp::Keep);
    setBack(StencilOp::Keep, StencilOp::Keep, StencilOp::Keep);
    setFunc(Compare::Always);
}

void Stencil::setOpBits(rt::Int shift, rt::Int value) { opBits = (opBits & ~(7 << shift)) | (value & 7) << shift; }

void Stencil::setMaskByte(rt::Int shift, rt::Int value) {
    maskBits = (maskBits & ~(0xFF << shift)) | (value & 0xFF) << shift;
}

void Stencil::setFront(StencilOp stfail, StencilOp dpfail, StencilOp pass) {
    set_frontSTfail(stfail);
    set_frontDPfail(dpfail);
    set_frontPass(pass);
}

void Stencil::setBack(StencilOp stfail, StencilOp dpfail, StencilOp pass) {
    set_backSTfail(stfail);
    set_backDPfail(dpfail);
    set_backPass(pass);
}

void Stencil::setOp(StencilOp stfail, StencilOp dpfail, StencilOp pass) {
    setFront(stfail, dpfail, pass);
    setBack(stfail, dpfail, pass);
}

void Stencil::setFunc(Compare f, rt::Int reference, rt::Int readMask, rt::Int writeMask) {
    set_frontTest(f);
    set_backTest(f);
    set_readMask(readMask);
    set_writeMask(writeMask);
    set_reference(reference);
}

void Stencil::set_readMask(rt::Int v) {
    readMask = v & 0xFF;
    setMaskByte(0, v);
}

void Stencil::set_writeMask(rt::Int v) {
    writeMask = v & 0xFF;
    setMaskByte(8, v);
}

void Stencil::set_reference(rt::Int v) {
    reference = v & 0xFF;
    setMaskByte(16, v);
}

void Stencil::set_frontTest(Compare v) {
    frontTest = v;
    setOpBits(0, static_cast<rt::Int>(v));
}

void Stencil::set_frontPass(StencilOp v) {
    frontPass = v;
    setOpBits(3, static_cast<rt::Int>(v));
}

void Stencil::set_frontSTfail(StencilOp v) {
    frontSTfail = v;
    setOpBits(6, static_cast<rt::Int>(v));
}

void Stencil::set_frontDPfail(StencilOp v) {
    frontDPfail = v;
    setOpBits(9, static_cast<rt::Int>(v));
}

void Stencil::set_backTest(Compare v) {
    backTest = v;
    setOpBits(12, static_cast<rt::Int>(v));
}

void Stencil::set_backPass(StencilOp v) {
    backPass = v;
    setOpBits(15, static_cast<rt::Int>(v));
}

void Stencil::set_backSTfail(StencilOp v) {
    backSTfail = v;
    setOpBits(18, static_cast<rt::Int>(v));
}

void Stencil::set_backDPfail(StencilOp v) {
    backDPfail = v;
    setOpBits(21, static_cast<rt::Int>(v));
}

}  // namespace g3d::mat
