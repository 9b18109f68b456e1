#include "gsl/Ast.h"

namespace gsl {

namespace {

const char16_t* const GLOBAL_NAMES[TGLOBAL_COUNT] = {
    u"Radians", u"Degrees", u"Sin", u"Cos", u"Tan", u"Asin", u"Acos", u"Atan", u"Pow", u"Exp", u"Log", u"Exp2",
    u"Log2", u"Sqrt", u"Inversesqrt", u"Abs", u"Sign", u"Floor", u"Ceil", u"Fract", u"Mod", u"Min", u"Max",
    u"Clamp", u"Mix", u"Step", u"Smoothstep", u"Length", u"Distance", u"Dot", u"Cross", u"Normalize",
    u"LReflect", u"Texture", u"TextureLod", u"ToInt", u"ToFloat", u"ToBool", u"Vec2", u"Vec3", u"Vec4",
    u"IVec2", u"IVec3", u"IVec4", u"BVec2", u"BVec3", u"BVec4", u"Mat2", u"Mat3", u"Mat4", u"Mat3x4",
    u"Saturate", u"Pack", u"Unpack", u"PackNormal", u"UnpackNormal", u"ScreenToUv", u"UvToScreen", u"DFdx",
    u"DFdy", u"Fwidth", u"ChannelRead", u"ChannelReadLod", u"Trace", u"VertexID", u"InstanceID",
};

Type* single(Type*& slot, Type::Kind k) {
    if (!slot) slot = new Type(k);
    return slot;
}

// Shared argument-free values live in static data, which the collector scans.
Type* tVoid = nullptr;
Type* tInt = nullptr;
Type* tBool = nullptr;
Type* tFloat = nullptr;
Type* tString = nullptr;
Type* tMat3 = nullptr;
Type* tMat4 = nullptr;
Type* tMat3x4 = nullptr;
Type* tSampler2D = nullptr;
Type* tSampler2DArray = nullptr;
Type* tSamplerCube = nullptr;

VarQualifier* qPrivate = nullptr;
VarQualifier* qNullable = nullptr;
VarQualifier* qPerObject = nullptr;
VarQualifier* qShared = nullptr;
VarQualifier* qIgnore = nullptr;

VarQualifier* singleQ(VarQualifier*& slot, VarQualifier::Kind k) {
    if (!slot) slot = new VarQualifier(k);
    return slot;
}

TExprDef* dDiscard = nullptr;
TExprDef* dContinue = nullptr;
TExprDef* dBreak = nullptr;

TExprDef* singleE(TExprDef*& slot, TExprDef::Kind k) {
    if (!slot) slot = new TExprDef(k);
    return slot;
}

}  // namespace

rt::String globalName(TGlobal g) { return rt::String::fromUnits(GLOBAL_NAMES[static_cast<int>(g)]); }

rt::String channelName(Channel c) {
    static const char16_t* const names[] = {u"Unknown", u"R", u"G", u"B", u"A", u"PackedFloat", u"PackedNormal"};
    return rt::String::fromUnits(names[static_cast<int>(c)]);
}

rt::String varKindName(VarKind k) {
    static const char16_t* const names[] = {u"Global", u"Input", u"Param", u"Var", u"Local", u"Output", u"Function"};
    return rt::String::fromUnits(names[static_cast<int>(k)]);
}

// -- types --

Type* Type::TVoid() { return single(tVoid, Kind::TVoid); }
Type* Type::TInt() { return single(tInt, Kind::TInt); }
Type* Type::TBool() { return single(tBool, Kind::TBool); }
Type* Type::TFloat() { return single(tFloat, Kind::TFloat); }
Type* Type::TString() { return single(tString, Kind::TString); }
Type* Type::TMat3() { return single(tMat3, Kind::TMat3); }
Type* Type::TMat4() { return single(tMat4, Kind::TMat4); }
Type* Type::TMat3x4() { return single(tMat3x4, Kind::TMat3x4); }
Type* Type::TSampler2D() { return single(tSampler2D, Kind::TSampler2D); }
Type* Type::TSampler2DArray() { return single(tSampler2DArray, Kind::TSampler2DArray); }
Type* Type::TSamplerCube() { return single(tSamplerCube, Kind::TSamplerCube); }

Type* Type::TVec(rt::Int size, VecType t) {
    Type* r = new Type(Kind::TVec);
    r->size = size;
    r->vecType = t;
    return r;
}

Type* Type::TBytes(rt::Int size) {
    Type* r = new Type(Kind::TBytes);
    r->size = size;
    return r;
}

Type* Type::TStruct(rt::Array<TVar*>* fields) {
    Type* r = new Type(Kind::TStruct);
    r->fields = fields;
    return r;
}

Type* Type::TFun(rt::Array<FunType*>* variants) {
    Type* r = new Type(Kind::TFun);
    r->variants = variants;
    return r;
}

Type* Type::TArray(Type* elem, SizeDecl count) {
    Type* r = new Type(Kind::TArray);
    r->elem = elem;
    r->count = count;
    return r;
}

Type* Type::TBuffer(Type* elem, SizeDecl count) {
    Type* r = new Type(Kind::TBuffer);
    r->elem = elem;
    r->count = count;
    return r;
}

Type* Type::TChannel(rt::Int size) {
    Type* r = new Type(Kind::TChannel);
    r->size = size;
    return r;
}

// -- qualifiers --

VarQualifier* VarQualifier::Const(std::optional<rt::Int> max) {
    auto* q = new VarQualifier(Kind::Const);
    q->hasMax = max.has_value();
    q->max = max.value_or(0);
    return q;
}
VarQualifier* VarQualifier::Private() { return singleQ(qPrivate, Kind::Private); }
VarQualifier* VarQualifier::Nullable() { return singleQ(qNullable, Kind::Nullable); }
VarQualifier* VarQualifier::PerObject() { return singleQ(qPerObject, Kind::PerObject); }
VarQualifier* VarQualifier::Name(const rt::String& linkName) {
    auto* q = new VarQualifier(Kind::Name);
    q->text = linkName;
    return q;
}
VarQualifier* VarQualifier::Shared() { return singleQ(qShared, Kind::Shared); }
VarQualifier* VarQualifier::Precision(Prec p) {
    auto* q = new VarQualifier(Kind::Precision);
    q->prec = p;
    return q;
}
VarQualifier* VarQualifier::Range(rt::Float min, rt::Float max) {
    auto* q = new VarQualifier(Kind::Range);
    q->rangeMin = min;
    q->rangeMax = max;
    return q;
}
VarQualifier* VarQualifier::Ignore() { return singleQ(qIgnore, Kind::Ignore); }
VarQualifier* VarQualifier::PerInstance(rt::Int count) {
    auto* q = new VarQualifier(Kind::PerInstance);
    q->max = count;
    return q;
}

// -- literals --

rt::String Const::toString() const {
    switch (kind) {
    case Kind::CNull: return u"CNull";
    case Kind::CBool: return rt::String(u"CBool(") + rt::String::ofBool(b) + u")";
    case Kind::CInt: return rt::String(u"CInt(") + rt::String::ofInt(i) + u")";
    case Kind::CFloat: return rt::String(u"CFloat(") + rt::String::ofFloat(f) + u")";
    case Kind::CString: return rt::String(u"CString(") + s + u")";
    }
    return u"CNull";
}

// -- expression kinds --

TExprDef* TExprDef::TConst(const gsl::Const& c) {
    auto* d = new TExprDef(Kind::TConst);
    d->c = c;
    return d;
}

TExprDef* TExprDef::TVar(gsl::TVar* v) {
    auto* d = new TExprDef(Kind::TVar);
    d->v = v;
    return d;
}

TExprDef* TExprDef::TGlobal(gsl::TGlobal g) {
    auto* d = new TExprDef(Kind::TGlobal);
    d->g = g;
    return d;
}

TExprDef* TExprDef::TParenthesis(TExpr* e) {
    auto* d = new TExprDef(Kind::TParenthesis);
    d->e1 = e;
    return d;
}

TExprDef* TExprDef::TBlock(rt::Array<TExpr*>* list) {
    auto* d = new TExprDef(Kind::TBlock);
    d->list = list;
    return d;
}

TExprDef* TExprDef::TBinop(Binop op, TExpr* a, TExpr* b) {
    auto* d = new TExprDef(Kind::TBinop);
    d->op = op;
    d->e1 = a;
    d->e2 = b;
    return d;
}

TExprDef* TExprDef::TAssignOp(Binop op, TExpr* a, TExpr* b) {
    auto* d = TBinop(Binop::OpAssignOp, a, b);
    d->assignOp = op;
    return d;
}

TExprDef* TExprDef::TUnop(Unop op, TExpr* e) {
    auto* d = new TExprDef(Kind::TUnop);
    d->uop = op;
    d->e1 = e;
    return d;
}

TExprDef* TExprDef::TVarDecl(gsl::TVar* v, TExpr* init) {
    auto* d = new TExprDef(Kind::TVarDecl);
    d->v = v;
    d->e1 = init;
    return d;
}

TExprDef* TExprDef::TCall(TExpr* callee, rt::Array<TExpr*>* args) {
    auto* d = new TExprDef(Kind::TCall);
    d->e1 = callee;
    d->list = args;
    return d;
}

TExprDef* TExprDef::TSwiz(TExpr* e, rt::Array<Component>* comps) {
    auto* d = new TExprDef(Kind::TSwiz);
    d->e1 = e;
    d->comps = comps;
    return d;
}

TExprDef* TExprDef::TIf(TExpr* cond, TExpr* then, TExpr* otherwise) {
    auto* d = new TExprDef(Kind::TIf);
    d->e1 = cond;
    d->e2 = then;
    d->e3 = otherwise;
    return d;
}

TExprDef* TExprDef::TDiscard() { return singleE(dDiscard, Kind::TDiscard); }

TExprDef* TExprDef::TReturn(TExpr* e) {
    auto* d = new TExprDef(Kind::TReturn);
    d->e1 = e;
    return d;
}

TExprDef* TExprDef::TFor(gsl::TVar* v, TExpr* range, TExpr* body) {
    auto* d = new TExprDef(Kind::TFor);
    d->v = v;
    d->e1 = range;
    d->e2 = body;
    return d;
}

TExprDef* TExprDef::TContinue() { return singleE(dContinue, Kind::TContinue); }
TExprDef* TExprDef::TBreak() { return singleE(dBreak, Kind::TBreak); }

TExprDef* TExprDef::TArray(TExpr* array, TExpr* index) {
    auto* d = new TExprDef(Kind::TArray);
    d->e1 = array;
    d->e2 = index;
    return d;
}

TExprDef* TExprDef::TArrayDecl(rt::Array<TExpr*>* list) {
    auto* d = new TExprDef(Kind::TArrayDecl);
    d->list = list;
    return d;
}

TExprDef* TExprDef::TSwitch(TExpr* subject, rt::Array<SwitchCase*>* cases, TExpr* def) {
    auto* d = new TExprDef(Kind::TSwitch);
    d->e1 = subject;
    d->cases = cases;
    d->e2 = def;
    return d;
}

TExprDef* TExprDef::TWhile(TExpr* cond, TExpr* body, bool normalWhile) {
    auto* d = new TExprDef(Kind::TWhile);
    d->e1 = cond;
    d->e2 = body;
    d->normalWhile = normalWhile;
    return d;
}

TExprDef* TExprDef::TMeta(const rt::String& name, rt::Array<gsl::Const>* args, TExpr* e) {
    auto* d = new TExprDef(Kind::TMeta);
    d->name = name;
    d->consts = args;
    d->e1 = e;
    return d;
}

}  // namespace gsl
