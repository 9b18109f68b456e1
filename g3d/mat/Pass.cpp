#include "g3d/mat/Pass.h"

#include "gsl/Globals.h"
#include "gsl/ShaderList.h"

namespace g3d::mat {

namespace {

struct BlendRow {
    Blend src;
    Blend dst;
    Operation op;
};

// By g2d::BlendMode index.
constexpr BlendRow BLEND_MODES[] = {
    {Blend::One, Blend::Zero, Operation::Add},                    // None
    {Blend::SrcAlpha, Blend::OneMinusSrcAlpha, Operation::Add},   // Alpha
    {Blend::SrcAlpha, Blend::One, Operation::Add},                // Add
    {Blend::One, Blend::OneMinusSrcAlpha, Operation::Add},        // AlphaAdd: premultiplied alpha
    {Blend::OneMinusDstColor, Blend::One, Operation::Add},        // SoftAdd
    {Blend::DstColor, Blend::Zero, Operation::Add},               // Multiply
    {Blend::Zero, Blend::OneMinusSrcColor, Operation::Add},       // Erase
    {Blend::One, Blend::OneMinusSrcColor, Operation::Add},        // Screen
    {Blend::SrcAlpha, Blend::One, Operation::ReverseSub},         // Sub
    {Blend::Zero, Blend::Zero, Operation::Max},                   // Max: the equation ignores the factors
    {Blend::Zero, Blend::Zero, Operation::Min},                   // Min
};

}  // namespace

Pass::Pass(rt::String name, gsl::ShaderList* shaders, Pass* parent) : parentPass(parent), shaders(shaders) {
    setPassName(name);
    set_culling(Face::Back);
    set_blendSrc(Blend::One);
    set_blendAlphaSrc(Blend::One);
    set_blendDst(Blend::Zero);
    set_blendAlphaDst(Blend::Zero);
    depth(true, Compare::Less);
    set_blendOp(Operation::Add);
    set_blendAlphaOp(Operation::Add);
    colorMask = 15;
}

void Pass::setPassName(rt::String name) {
    this->name = name;
    passId = name.isNull() ? 0 : gsl::Globals::allocID(name);
}

void Pass::setBits(rt::Int shift, rt::Int width, rt::Int value) {
    rt::Int mask = ((1 << width) - 1) << shift;
    bits = (bits & ~mask) | ((value << shift) & mask);
}

void Pass::setBlendMode(g2d::BlendMode b) {
    const BlendRow& row = BLEND_MODES[static_cast<rt::Int>(b)];
    set_blendSrc(row.src);
    set_blendAlphaSrc(row.src);
    set_blendDst(row.dst);
    set_blendAlphaDst(row.dst);
    set_blendOp(row.op);
    set_blendAlphaOp(row.op);
}

void Pass::depth(bool write, Compare test) {
    set_depthWrite(write);
    set_depthTest(test);
}

void Pass::set_culling(Face v) {
    culling = v;
    setBits(0, 2, static_cast<rt::Int>(v));
}

void Pass::set_depthWrite(bool v) {
    depthWrite = v;
    setBits(2, 1, v ? 1 : 0);
}

void Pass::set_depthTest(Compare v) {
    depthTest = v;
    setBits(3, 3, static_cast<rt::Int>(v));
}

void Pass::set_blendSrc(Blend v) {
    blendSrc = v;
    setBits(6, 4, static_cast<rt::Int>(v));
}

void Pass::set_blendDst(Blend v) {
    blendDst = v;
    setBits(10, 4, static_cast<rt::Int>(v));
}

void Pass::set_blendAlphaSrc(Blend v) {
    blendAlphaSrc = v;
    setBits(14, 4, static_cast<rt::Int>(v));
}

void Pass::set_blendAlphaDst(Blend v) {
    blendAlphaDst = v;
    setBits(18, 4, static_cast<rt::Int>(v));
}

void Pass::set_blendOp(Operation v) {
    blendOp = v;
    setBits(22, 3, static_cast<rt::Int>(v));
}

void Pass::set_blendAlphaOp(Operation v) {
    blendAlphaOp = v;
    setBits(25, 3, static_cast<rt::Int>(v));
}

gsl::Shader* Pass::addShader(gsl::Shader* s) {
    shaders = gsl::ShaderList::addSort(s, shaders);
    return s;
}

bool Pass::removeShader(gsl::Shader* s) {
    gsl::ShaderList* prev = nullptr;
    for (gsl::ShaderList* cur = shaders; cur; prev = cur, cur = cur->next) {
        if (cur->s != s) continue;
        if (prev)
            prev->next = cur->next;
        else
            shaders = cur->next;
        return true;
    }
    return false;
}

gsl::ShaderList* Pass::getShadersRec() {
    if (!parentPass) return shaders;
    gsl::ShaderList* parentList = parentPass->getShadersRec();
    if (parentList == parentShaders) return shaders;
    // Re-link the node that led to the old parent list (or the head) to the new one.
    gsl::ShaderList* prev = nullptr;
    for (gsl::ShaderList* cur = shaders; cur && cur != parentShaders; cur = cur->next) prev = cur;
    if (prev)
        prev->next = parentList;
    else
        shaders = parentList;
    parentShaders = parentList;
    return shaders;
}

}  // namespace g3d::mat
