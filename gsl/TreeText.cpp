#include "gsl/TreeText.h"

#include "gcore/SerialValues.h"
#include "gcore/TextSerializer.h"
#include "gcore/TextUnserializer.h"

namespace gsl {

namespace {

using gcore::SerialEnum;
using K = TExprDef::Kind;

// Constructor names of each enumeration, in index order.
struct EnumInfo {
    const char16_t* name;
    std::initializer_list<const char16_t*> constructors;
};

const EnumInfo TYPE{u"gsl.Type", {u"TVoid", u"TInt", u"TBool", u"TFloat", u"TString", u"TVec", u"TMat3", u"TMat4",
                                  u"TMat3x4", u"TBytes", u"TSampler2D", u"TSampler2DArray", u"TSamplerCube", u"TStruct",
                                  u"TFun", u"TArray", u"TBuffer", u"TChannel"}};
const EnumInfo VECTYPE{u"gsl.VecType", {u"VInt", u"VFloat", u"VBool"}};
const EnumInfo SIZEDECL{u"gsl.SizeDecl", {u"SConst", u"SVar"}};
const EnumInfo VARKIND{u"gsl.VarKind", {u"Global", u"Input", u"Param", u"Var", u"Local", u"Output", u"Function"}};
const EnumInfo QUALIFIER{u"gsl.VarQualifier", {u"Const", u"Private", u"Nullable", u"PerObject", u"Name", u"Shared",
                                               u"Precision", u"Range", u"Ignore", u"PerInstance"}};
const EnumInfo PREC{u"gsl.Prec", {u"Low", u"Medium", u"High"}};
const EnumInfo CONST{u"gsl.Const", {u"CNull", u"CBool", u"CInt", u"CFloat", u"CString"}};
const EnumInfo COMPONENT{u"gsl.Component", {u"X", u"Y", u"Z", u"W"}};
const EnumInfo FUNKIND{u"gsl.FunctionKind", {u"Vertex", u"Fragment", u"Init", u"Helper"}};
const EnumInfo BINOP{u"gsl.Binop", {u"OpAdd", u"OpMult", u"OpDiv", u"OpSub", u"OpAssign", u"OpEq", u"OpNotEq", u"OpGt",
                                    u"OpGte", u"OpLt", u"OpLte", u"OpAnd", u"OpOr", u"OpXor", u"OpBoolAnd", u"OpBoolOr",
                                    u"OpShl", u"OpShr", u"OpUShr", u"OpMod", u"OpAssignOp", u"OpInterval", u"OpArrow",
                                    u"OpIn"}};
const EnumInfo UNOP{u"gsl.Unop", {u"OpIncrement", u"OpDecrement", u"OpNot", u"OpNeg", u"OpNegBits"}};
const EnumInfo EXPRDEF{u"gsl.TExprDef", {u"TConst", u"TVar", u"TGlobal", u"TParenthesis", u"TBlock", u"TBinop", u"TUnop",
                                         u"TVarDecl", u"TCall", u"TSwiz", u"TIf", u"TDiscard", u"TReturn", u"TFor",
                                         u"TContinue", u"TBreak", u"TArray", u"TArrayDecl", u"TSwitch", u"TWhile",
                                         u"TMeta"}};
const char16_t* const TGLOBAL_NAME = u"gsl.TGlobal";
const EnumInfo* const ALL[] = {&TYPE, &VECTYPE, &SIZEDECL, &VARKIND, &QUALIFIER, &PREC, &CONST,
                               &COMPONENT, &FUNKIND, &BINOP, &UNOP, &EXPRDEF};

rt::Dyn globalValue(TGlobal g) {
    auto* a = new rt::Array<rt::Dyn>();
    return rt::Dyn(static_cast<rt::Object*>(
        new SerialEnum(rt::String::fromUnits(TGLOBAL_NAME), static_cast<rt::Int>(g), globalName(g), a)));
}

TGlobal globalOf(const rt::Dyn& v) {
    auto* s = v.kind() == rt::Dyn::Kind::Object ? dynamic_cast<SerialEnum*>(v.asObject()) : nullptr;
    if (!s || !(s->enumName == rt::String::fromUnits(TGLOBAL_NAME)) || s->index < 0 || s->index >= TGLOBAL_COUNT)
        throw rt::Error(u"Invalid program text");
    return static_cast<TGlobal>(s->index);
}

rt::String ctorName(const EnumInfo& e, rt::Int i) { return rt::String::fromUnits(e.constructors.begin()[i]); }

rt::Dyn en(const EnumInfo& e, rt::Int index, std::initializer_list<rt::Dyn> args = {}) {
    auto* a = new rt::Array<rt::Dyn>();
    for (const rt::Dyn& x : args) a->push(x);
    return rt::Dyn(static_cast<rt::Object*>(new SerialEnum(rt::String::fromUnits(e.name), index, ctorName(e, index), a)));
}

template <class E>
rt::Dyn en(const EnumInfo& e, E v) { return en(e, static_cast<rt::Int>(v)); }

[[noreturn]] void invalid() { throw rt::Error(u"Invalid program text"); }

// Field values of the expected kind, or the error.
rt::String textOf(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::String) invalid();
    return v.asString();
}
rt::Int intOf(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Int) invalid();
    return v.asInt();
}
rt::Float floatOf(const rt::Dyn& v) {
    if (!v.isNumber()) invalid();
    return v.asFloat();
}
bool boolOf(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Bool) invalid();
    return v.asBool();
}

// The enumeration value of a given enumeration, or the error.
SerialEnum* asEnum(const rt::Dyn& v, const EnumInfo& e) {
    auto* s = v.kind() == rt::Dyn::Kind::Object ? dynamic_cast<SerialEnum*>(v.asObject()) : nullptr;
    if (!s || !(s->enumName == rt::String::fromUnits(e.name)) || s->index < 0 ||
        s->index >= static_cast<rt::Int>(e.constructors.size()))
        invalid();
    return s;
}

rt::Dyn arg(SerialEnum* s, rt::Int i) {
    if (i >= s->args->length()) invalid();
    return (*s->args)[i];
}

rt::DynRecord* record(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Record) invalid();
    return v.asRecord();
}

rt::DynArray* list(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Array) invalid();
    return v.asArray();
}

rt::DynRecord* rec(std::initializer_list<std::pair<const char16_t*, rt::Dyn>> fields) {
    auto* r = new rt::DynRecord();
    for (auto& f : fields) r->set(rt::String::fromUnits(f.first), f.second);
    return r;
}

rt::Dyn constValue(const Const& c) {
    switch (c.kind) {
    case Const::Kind::CNull: return en(CONST, 0);
    case Const::Kind::CBool: return en(CONST, 1, {rt::Dyn(c.b)});
    case Const::Kind::CInt: return en(CONST, 2, {rt::Dyn(c.i)});
    case Const::Kind::CFloat: return en(CONST, 3, {rt::Dyn(c.f)});
    case Const::Kind::CString: return en(CONST, 4, {rt::Dyn(c.s)});
    }
    return en(CONST, 0);
}

Const constOf(const rt::Dyn& v) {
    SerialEnum* s = asEnum(v, CONST);
    switch (s->index) {
    case 0: return Const::CNull();
    case 1: return Const::CBool(boolOf(arg(s, 0)));
    case 2: return Const::CInt(intOf(arg(s, 0)));
    case 3: return Const::CFloat(floatOf(arg(s, 0)));
    default: return Const::CString(textOf(arg(s, 0)));
    }
}

rt::Dyn binopValue(Binop op, Binop applied) {
    if (op == Binop::OpAssignOp) return en(BINOP, static_cast<rt::Int>(op), {en(BINOP, applied)});
    return en(BINOP, op);
}

rt::Dyn qualifierValue(VarQualifier* q) {
    using Q = VarQualifier::Kind;
    rt::Int i = static_cast<rt::Int>(q->kind);
    switch (q->kind) {
    case Q::Const: return en(QUALIFIER, i, {q->hasMax ? rt::Dyn(q->max) : rt::Dyn()});
    case Q::Name: return en(QUALIFIER, i, {rt::Dyn(q->text)});
    case Q::Precision: return en(QUALIFIER, i, {en(PREC, q->prec)});
    case Q::Range: return en(QUALIFIER, i, {rt::Dyn(q->rangeMin), rt::Dyn(q->rangeMax)});
    case Q::PerInstance: return en(QUALIFIER, i, {rt::Dyn(q->max)});
    default: return en(QUALIFIER, i);
    }
}

VarQualifier* qualifierOf(const rt::Dyn& v) {
    SerialEnum* s = asEnum(v, QUALIFIER);
    switch (static_cast<VarQualifier::Kind>(s->index)) {
    case VarQualifier::Kind::Const: {
        rt::Dyn m = arg(s, 0);
        return VarQualifier::Const(m.isNull() ? std::nullopt : std::optional<rt::Int>(intOf(m)));
    }
    case VarQualifier::Kind::Private: return VarQualifier::Private();
    case VarQualifier::Kind::Nullable: return VarQualifier::Nullable();
    case VarQualifier::Kind::PerObject: return VarQualifier::PerObject();
    case VarQualifier::Kind::Name: return VarQualifier::Name(textOf(arg(s, 0)));
    case VarQualifier::Kind::Shared: return VarQualifier::Shared();
    case VarQualifier::Kind::Precision: return VarQualifier::Precision(static_cast<Prec>(asEnum(arg(s, 0), PREC)->index));
    case VarQualifier::Kind::Range: return VarQualifier::Range(floatOf(arg(s, 0)), floatOf(arg(s, 1)));
    case VarQualifier::Kind::Ignore: return VarQualifier::Ignore();
    case VarQualifier::Kind::PerInstance: return VarQualifier::PerInstance(intOf(arg(s, 0)));
    }
    invalid();
}

}  // namespace

// -- entry points --

void TreeText::registerEnums() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const EnumInfo* e : ALL) {
        auto* names = new rt::Array<rt::String>();
        for (const char16_t* c : e->constructors) names->push(rt::String::fromUnits(c));
        gcore::TextUnserializer::registerEnum(rt::String::fromUnits(e->name), names);
    }
    auto* globals = new rt::Array<rt::String>();
    for (rt::Int g = 0; g < TGLOBAL_COUNT; g++) globals->push(globalName(static_cast<TGlobal>(g)));
    gcore::TextUnserializer::registerEnum(rt::String::fromUnits(TGLOBAL_NAME), globals);
}

rt::String TreeText::write(ShaderData* s) {
    return gcore::TextSerializer::run((new TreeText())->shaderValue(s), true, true);
}

ShaderData* TreeText::read(const rt::String& text) {
    registerEnums();
    return (new TreeText())->shaderData(gcore::TextUnserializer::run(text));
}

// -- writing --

rt::Dyn TreeText::shaderValue(ShaderData* s) {
    auto* vars = new rt::DynArray();
    for (TVar* v : *s->vars) vars->push(varValue(v));
    auto* funs = new rt::DynArray();
    for (TFunction* f : *s->funs) {
        auto* args = new rt::DynArray();
        for (TVar* a : *f->args) args->push(varValue(a));
        funs->push(rt::Dyn(rec({{u"kind", en(FUNKIND, f->kind)}, {u"ref", varValue(f->ref)}, {u"args", rt::Dyn(args)},
                                {u"ret", typeValue(f->ret)}, {u"expr", exprValue(f->expr)}})));
    }
    return rt::Dyn(rec({{u"name", rt::Dyn(s->name)}, {u"vars", rt::Dyn(vars)}, {u"funs", rt::Dyn(funs)}}));
}

rt::Dyn TreeText::varValue(TVar* v) {
    if (rt::DynRecord* r = written->get(v)) return rt::Dyn(r);
    auto* r = new rt::DynRecord();
    // Entered before its type and parent, so that a structure and its members meet again as references.
    written->set(v, r);
    r->set(u"id", rt::Dyn(v->id));
    r->set(u"name", rt::Dyn(v->name));
    r->set(u"type", typeValue(v->type));
    r->set(u"kind", en(VARKIND, v->kind));
    r->set(u"parent", v->parent ? varValue(v->parent) : rt::Dyn());
    if (v->qualifiers) {
        auto* q = new rt::DynArray();
        for (VarQualifier* x : *v->qualifiers) q->push(qualifierValue(x));
        r->set(u"qualifiers", rt::Dyn(q));
    } else {
        r->set(u"qualifiers", rt::Dyn());
    }
    return rt::Dyn(r);
}

rt::Dyn TreeText::typeValue(Type* t) {
    using TK = Type::Kind;
    rt::Int i = static_cast<rt::Int>(t->kind);
    auto size = [&](const SizeDecl& s) {
        return s.kind == SizeDecl::Kind::SConst ? en(SIZEDECL, 0, {rt::Dyn(s.n)}) : en(SIZEDECL, 1, {varValue(s.v)});
    };
    switch (t->kind) {
    case TK::TVec: return en(TYPE, i, {rt::Dyn(t->size), en(VECTYPE, t->vecType)});
    case TK::TBytes:
    case TK::TChannel: return en(TYPE, i, {rt::Dyn(t->size)});
    case TK::TStruct: {
        auto* fields = new rt::DynArray();
        for (TVar* f : *t->fields) fields->push(varValue(f));
        return en(TYPE, i, {rt::Dyn(fields)});
    }
    case TK::TFun: {
        auto* variants = new rt::DynArray();
        for (FunType* ft : *t->variants) {
            auto* args = new rt::DynArray();
            for (const FunArg& a : *ft->args) args->push(rt::Dyn(rec({{u"name", rt::Dyn(a.name)}, {u"type", typeValue(a.type)}})));
            variants->push(rt::Dyn(rec({{u"args", rt::Dyn(args)}, {u"ret", typeValue(ft->ret)}})));
        }
        return en(TYPE, i, {rt::Dyn(variants)});
    }
    case TK::TArray:
    case TK::TBuffer: return en(TYPE, i, {typeValue(t->elem), size(t->count)});
    default: return en(TYPE, i);
    }
}

rt::Dyn TreeText::exprValue(TExpr* e) {
    if (!e) return rt::Dyn();
    rt::Dyn p;
    if (e->p)
        p = rt::Dyn(rec({{u"file", rt::Dyn(e->p->file)}, {u"min", rt::Dyn(e->p->min)}, {u"max", rt::Dyn(e->p->max)}}));
    return rt::Dyn(rec({{u"e", defValue(e->e)}, {u"t", typeValue(e->t)}, {u"p", p}}));
}

rt::Dyn TreeText::exprList(rt::Array<TExpr*>* l) {
    auto* a = new rt::DynArray();
    for (TExpr* x : *l) a->push(exprValue(x));
    return rt::Dyn(a);
}

rt::Dyn TreeText::defValue(TExprDef* d) {
    rt::Int i = static_cast<rt::Int>(d->kind);
    switch (d->kind) {
    case K::TConst: return en(EXPRDEF, i, {constValue(d->c)});
    case K::TVar: return en(EXPRDEF, i, {varValue(d->v)});
    case K::TGlobal: return en(EXPRDEF, i, {globalValue(d->g)});
    case K::TParenthesis: return en(EXPRDEF, i, {exprValue(d->e1)});
    case K::TBlock:
    case K::TArrayDecl: return en(EXPRDEF, i, {exprList(d->list)});
    case K::TBinop: return en(EXPRDEF, i, {binopValue(d->op, d->assignOp), exprValue(d->e1), exprValue(d->e2)});
    case K::TUnop: return en(EXPRDEF, i, {en(UNOP, d->uop), exprValue(d->e1)});
    case K::TVarDecl: return en(EXPRDEF, i, {varValue(d->v), exprValue(d->e1)});
    case K::TCall: return en(EXPRDEF, i, {exprValue(d->e1), exprList(d->list)});
    case K::TSwiz: {
        auto* comps = new rt::DynArray();
        for (Component c : *d->comps) comps->push(en(COMPONENT, c));
        return en(EXPRDEF, i, {exprValue(d->e1), rt::Dyn(comps)});
    }
    case K::TIf: return en(EXPRDEF, i, {exprValue(d->e1), exprValue(d->e2), exprValue(d->e3)});
    case K::TReturn: return en(EXPRDEF, i, {exprValue(d->e1)});
    case K::TFor: return en(EXPRDEF, i, {varValue(d->v), exprValue(d->e1), exprValue(d->e2)});
    case K::TArray: return en(EXPRDEF, i, {exprValue(d->e1), exprValue(d->e2)});
    case K::TSwitch: {
        auto* cases = new rt::DynArray();
        for (SwitchCase* c : *d->cases)
            cases->push(rt::Dyn(rec({{u"values", exprList(c->values)}, {u"expr", exprValue(c->expr)}})));
        return en(EXPRDEF, i, {exprValue(d->e1), rt::Dyn(cases), exprValue(d->e2)});
    }
    case K::TWhile: return en(EXPRDEF, i, {exprValue(d->e1), exprValue(d->e2), rt::Dyn(d->normalWhile)});
    case K::TMeta: {
        auto* args = new rt::DynArray();
        for (const Const& c : *d->consts) args->push(constValue(c));
        return en(EXPRDEF, i, {rt::Dyn(d->name), rt::Dyn(args), exprValue(d->e1)});
    }
    default: return en(EXPRDEF, i);   // TDiscard, TContinue, TBreak
    }
}

// -- reading --

ShaderData* TreeText::shaderData(const rt::Dyn& v) {
    rt::DynRecord* r = record(v);
    auto* s = new ShaderData();
    s->name = textOf(r->get(u"name"));
    for (const rt::Dyn& x : *list(r->get(u"vars"))) s->vars->push(var(x));
    for (const rt::Dyn& x : *list(r->get(u"funs"))) {
        rt::DynRecord* fr = record(x);
        auto* f = new TFunction();
        f->kind = static_cast<FunctionKind>(asEnum(fr->get(u"kind"), FUNKIND)->index);
        f->ref = var(fr->get(u"ref"));
        f->args = new rt::Array<TVar*>();
        for (const rt::Dyn& a : *list(fr->get(u"args"))) f->args->push(var(a));
        f->ret = type(fr->get(u"ret"));
        f->expr = expr(fr->get(u"expr"));
        s->funs->push(f);
    }
    return s;
}

TVar* TreeText::var(const rt::Dyn& v) {
    rt::DynRecord* r = record(v);
    if (TVar* done = readVars->get(r)) return done;
    auto* t = new TVar();
    // Entered first: the structure's members lead back to it through their parent.
    readVars->set(r, t);
    t->id = intOf(r->get(u"id"));
    t->name = textOf(r->get(u"name"));
    t->kind = static_cast<VarKind>(asEnum(r->get(u"kind"), VARKIND)->index);
    rt::Dyn parent = r->get(u"parent");
    if (!parent.isNull()) t->parent = var(parent);
    rt::Dyn quals = r->get(u"qualifiers");
    if (!quals.isNull()) {
        t->qualifiers = new rt::Array<VarQualifier*>();
        for (const rt::Dyn& q : *list(quals)) t->qualifiers->push(qualifierOf(q));
    }
    t->type = type(r->get(u"type"));
    return t;
}

Type* TreeText::type(const rt::Dyn& v) {
    using TK = Type::Kind;
    SerialEnum* s = asEnum(v, TYPE);
    auto size = [&](const rt::Dyn& d) {
        SerialEnum* z = asEnum(d, SIZEDECL);
        return z->index == 0 ? SizeDecl::SConst(intOf(arg(z, 0))) : SizeDecl::SVar(var(arg(z, 0)));
    };
    switch (static_cast<TK>(s->index)) {
    case TK::TVoid: return Type::TVoid();
    case TK::TInt: return Type::TInt();
    case TK::TBool: return Type::TBool();
    case TK::TFloat: return Type::TFloat();
    case TK::TString: return Type::TString();
    case TK::TVec: return Type::TVec(intOf(arg(s, 0)), static_cast<VecType>(asEnum(arg(s, 1), VECTYPE)->index));
    case TK::TMat3: return Type::TMat3();
    case TK::TMat4: return Type::TMat4();
    case TK::TMat3x4: return Type::TMat3x4();
    case TK::TBytes: return Type::TBytes(intOf(arg(s, 0)));
    case TK::TSampler2D: return Type::TSampler2D();
    case TK::TSampler2DArray: return Type::TSampler2DArray();
    case TK::TSamplerCube: return Type::TSamplerCube();
    case TK::TStruct: {
        auto* fields = new rt::Array<TVar*>();
        for (const rt::Dyn& f : *list(arg(s, 0))) fields->push(var(f));
        return Type::TStruct(fields);
    }
    case TK::TFun: {
        auto* variants = new rt::Array<FunType*>();
        for (const rt::Dyn& x : *list(arg(s, 0))) {
            rt::DynRecord* fr = record(x);
            auto* args = new rt::Array<FunArg>();
            for (const rt::Dyn& a : *list(fr->get(u"args"))) {
                rt::DynRecord* ar = record(a);
                args->push(FunArg{textOf(ar->get(u"name")), type(ar->get(u"type"))});
            }
            variants->push(new FunType(args, type(fr->get(u"ret"))));
        }
        return Type::TFun(variants);
    }
    case TK::TArray: return Type::TArray(type(arg(s, 0)), size(arg(s, 1)));
    case TK::TBuffer: return Type::TBuffer(type(arg(s, 0)), size(arg(s, 1)));
    case TK::TChannel: return Type::TChannel(intOf(arg(s, 0)));
    }
    invalid();
}

TExpr* TreeText::expr(const rt::Dyn& v) {
    if (v.isNull()) return nullptr;
    rt::DynRecord* r = record(v);
    Position* p = nullptr;
    rt::Dyn pv = r->get(u"p");
    if (!pv.isNull()) {
        rt::DynRecord* pr = record(pv);
        p = new Position(textOf(pr->get(u"file")), intOf(pr->get(u"min")), intOf(pr->get(u"max")));
    }
    return new TExpr(def(r->get(u"e")), type(r->get(u"t")), p);
}

rt::Array<TExpr*>* TreeText::exprs(const rt::Dyn& v) {
    auto* out = new rt::Array<TExpr*>();
    for (const rt::Dyn& x : *list(v)) out->push(expr(x));
    return out;
}

TExprDef* TreeText::def(const rt::Dyn& v) {
    SerialEnum* s = asEnum(v, EXPRDEF);
    auto a = [&](rt::Int i) { return arg(s, i); };
    switch (static_cast<K>(s->index)) {
    case K::TConst: return TExprDef::TConst(constOf(a(0)));
    case K::TVar: return TExprDef::TVar(var(a(0)));
    case K::TGlobal: return TExprDef::TGlobal(globalOf(a(0)));
    case K::TParenthesis: return TExprDef::TParenthesis(expr(a(0)));
    case K::TBlock: return TExprDef::TBlock(exprs(a(0)));
    case K::TBinop: {
        SerialEnum* op = asEnum(a(0), BINOP);
        auto o = static_cast<Binop>(op->index);
        if (o == Binop::OpAssignOp)
            return TExprDef::TAssignOp(static_cast<Binop>(asEnum(arg(op, 0), BINOP)->index), expr(a(1)), expr(a(2)));
        return TExprDef::TBinop(o, expr(a(1)), expr(a(2)));
    }
    case K::TUnop: return TExprDef::TUnop(static_cast<Unop>(asEnum(a(0), UNOP)->index), expr(a(1)));
    case K::TVarDecl: return TExprDef::TVarDecl(var(a(0)), expr(a(1)));
    case K::TCall: return TExprDef::TCall(expr(a(0)), exprs(a(1)));
    case K::TSwiz: {
        auto* comps = new rt::Array<Component>();
        for (const rt::Dyn& c : *list(a(1))) comps->push(static_cast<Component>(asEnum(c, COMPONENT)->index));
        return TExprDef::TSwiz(expr(a(0)), comps);
    }
    case K::TIf: return TExprDef::TIf(expr(a(0)), expr(a(1)), expr(a(2)));
    case K::TDiscard: return TExprDef::TDiscard();
    case K::TReturn: return TExprDef::TReturn(s->args->length() > 0 ? expr(a(0)) : nullptr);
    case K::TFor: return TExprDef::TFor(var(a(0)), expr(a(1)), expr(a(2)));
    case K::TContinue: return TExprDef::TContinue();
    case K::TBreak: return TExprDef::TBreak();
    case K::TArray: return TExprDef::TArray(expr(a(0)), expr(a(1)));
    case K::TArrayDecl: return TExprDef::TArrayDecl(exprs(a(0)));
    case K::TSwitch: {
        auto* cases = new rt::Array<SwitchCase*>();
        for (const rt::Dyn& c : *list(a(1))) {
            rt::DynRecord* cr = record(c);
            cases->push(new SwitchCase(exprs(cr->get(u"values")), expr(cr->get(u"expr"))));
        }
        return TExprDef::TSwitch(expr(a(0)), cases, expr(a(2)));
    }
    case K::TWhile: return TExprDef::TWhile(expr(a(0)), expr(a(1)), boolOf(a(2)));
    case K::TMeta: {
        auto* consts = new rt::Array<Const>();
        for (const rt::Dyn& c : *list(a(1))) consts->push(constOf(c));
        return TExprDef::TMeta(textOf(a(0)), consts, expr(a(2)));
    }
    }
    invalid();
}

}  // namespace gsl
