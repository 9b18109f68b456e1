#include "gsl/SharedShader.h"

#include "gsl/Eval.h"
#include "gsl/Globals.h"
#include "gsl/Parser.h"
#include "gsl/Tools.h"
#include "gsl/TreeText.h"

namespace gsl {

bool SharedShader::UNROLL_LOOPS = false;

SharedShader::SharedShader(const rt::String& src, const rt::String& name) {
    if (src.isNull() || src.length() == 0) return;
    // A program in the object text serialisation is a record ("o..."); anything else is the
    // shader language, which never starts with that letter.
    data = src.unitAt(0) == 'o' ? TreeText::read(src) : Parser::parse(src, name);
    for (TVar* v : *data->vars) browseVar(v, rt::String());
}

void SharedShader::browseVar(TVar* v, const rt::String& path) {
    // Fresh ids here make variable ids unique across all shared programs.
    v->id = Tools::allocVarId();
    rt::String name = path.isNull() ? Tools::getName(v) : path + u"." + v->name;
    if (v->type->is(Type::Kind::TStruct)) {
        for (TVar* m : *v->type->fields) browseVar(m, name);
        return;
    }
    rt::Int globalId = 0;
    if (v->kind == VarKind::Global) {
        globalId = Globals::allocID(name);
        globals->push(new ShaderGlobal(v, globalId));
    }
    if (Tools::isConst(v)) {
        rt::Int bits = Tools::getConstBits(v);
        if (bits > 0) {
            rt::Int pos = consts ? consts->pos + consts->bits : 0;
            consts = new ShaderConst(v, pos, bits, globalId, consts);
        }
    }
}

ShaderInstance* SharedShader::makeInstance(rt::Int constBits) {
    auto* eval = new Eval();
    rt::UInt bitsWord = static_cast<rt::UInt>(constBits);
    for (ShaderConst* c = consts; c; c = c->next) {
        rt::UInt mask = c->bits >= 32 ? 0xFFFFFFFFu : ((1u << c->bits) - 1);
        rt::UInt value = (bitsWord >> c->pos) & mask;
        switch (c->v->type->kind) {
        case Type::Kind::TInt:
        case Type::Kind::TChannel: eval->setConstant(c->v, Const::CInt(static_cast<rt::Int>(value))); break;
        case Type::Kind::TBool: eval->setConstant(c->v, Const::CBool(((bitsWord >> c->pos) & 1) != 0)); break;
        default: throw rt::Error(u"assert");
        }
    }
    eval->inlineCalls = true;
    eval->unrollLoops = UNROLL_LOOPS;
    auto* inst = new ShaderInstance(eval->eval(data));
    paramsCount = 0;
    for (TVar* v : *data->vars) addParam(v, eval, inst);
    instanceCache->set(constBits, inst);
    return inst;
}

void SharedShader::addParam(TVar* v, Eval* eval, ShaderInstance* inst) {
    if (v->type->is(Type::Kind::TStruct)) {
        for (TVar* m : *v->type->fields) addParam(m, eval, inst);
        return;
    }
    if (v->kind != VarKind::Param) return;
    TVar* copy = eval->varMap->get(v);
    if (!copy) rt::throwNull(u"Parameter without a specialised copy");
    inst->params->set(copy->id, paramsCount);
    paramsCount++;
}

}  // namespace gsl
