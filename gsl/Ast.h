#pragma once
// The shader language's syntax tree. Every program of the engine is a `ShaderData`: a name, its
// top-level variables and its functions, whose bodies are typed expressions. The evaluator, the
// linker, the splitter and the GLSL writer all work on these records.
//
// The constructor index of every enumeration is part of stored data (program texts, the shader
// cache file) and of every pass's switch: the order of each enum below never changes.
// Enumerations whose constructors carry arguments are tagged records: a `Kind` in constructor
// order plus the arguments, built through static factories named after the constructors.
#include <optional>

#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gsl {

class TVar;
class TExpr;
class Type;
class FunType;
class SwitchCase;

enum class VecType { VInt, VFloat, VBool };

// The role of a variable in the pipeline.
enum class VarKind { Global, Input, Param, Var, Local, Output, Function };

enum class Prec { Low, Medium, High };

// A swizzle component.
enum class Component { X, Y, Z, W };

enum class FunctionKind { Vertex, Fragment, Init, Helper };

// Binary operators. `OpAssignOp` carries the operator it applies: see TExprDef::assignOp.
enum class Binop {
    OpAdd, OpMult, OpDiv, OpSub, OpAssign, OpEq, OpNotEq, OpGt, OpGte, OpLt, OpLte, OpAnd, OpOr, OpXor,
    OpBoolAnd, OpBoolOr, OpShl, OpShr, OpUShr, OpMod, OpAssignOp, OpInterval, OpArrow, OpIn
};

enum class Unop { OpIncrement, OpDecrement, OpNot, OpNeg, OpNegBits };

// The built-in functions.
enum class TGlobal {
    Radians, Degrees, Sin, Cos, Tan, Asin, Acos, Atan, Pow, Exp, Log, Exp2, Log2, Sqrt, Inversesqrt, Abs, Sign,
    Floor, Ceil, Fract, Mod, Min, Max, Clamp, Mix, Step, Smoothstep, Length, Distance, Dot, Cross, Normalize,
    LReflect, Texture, TextureLod, ToInt, ToFloat, ToBool, Vec2, Vec3, Vec4, IVec2, IVec3, IVec4, BVec2, BVec3,
    BVec4, Mat2, Mat3, Mat4, Mat3x4, Saturate, Pack, Unpack, PackNormal, UnpackNormal, ScreenToUv, UvToScreen,
    DFdx, DFdy, Fwidth, ChannelRead, ChannelReadLod, Trace, VertexID, InstanceID
};
constexpr rt::Int TGLOBAL_COUNT = 66;

// What one texture channel holds.
enum class Channel { Unknown, R, G, B, A, PackedFloat, PackedNormal };

// The constructor name of a built-in ("LReflect").
rt::String globalName(TGlobal g);
rt::String channelName(Channel c);
rt::String varKindName(VarKind k);

// The count of an array or buffer: a fixed number, or a constant variable.
struct SizeDecl {
    enum class Kind { SConst, SVar };
    Kind kind = Kind::SConst;
    rt::Int n = 0;       // SConst
    TVar* v = nullptr;   // SVar
    static SizeDecl SConst(rt::Int n) { return SizeDecl{Kind::SConst, n, nullptr}; }
    static SizeDecl SVar(TVar* v) { return SizeDecl{Kind::SVar, 0, v}; }
};

// A type. Types without arguments are shared singletons; types are never changed once made.
class Type : public rt::Object {
public:
    enum class Kind {
        TVoid, TInt, TBool, TFloat, TString, TVec, TMat3, TMat4, TMat3x4, TBytes, TSampler2D, TSampler2DArray,
        TSamplerCube, TStruct, TFun, TArray, TBuffer, TChannel
    };

    static Type* TVoid();
    static Type* TInt();
    static Type* TBool();
    static Type* TFloat();
    static Type* TString();
    static Type* TVec(rt::Int size, VecType t);
    static Type* TMat3();
    static Type* TMat4();
    static Type* TMat3x4();
    static Type* TBytes(rt::Int size);
    static Type* TSampler2D();
    static Type* TSampler2DArray();
    static Type* TSamplerCube();
    static Type* TStruct(rt::Array<TVar*>* fields);
    static Type* TFun(rt::Array<FunType*>* variants);
    static Type* TArray(Type* elem, SizeDecl count);
    static Type* TBuffer(Type* elem, SizeDecl count);
    static Type* TChannel(rt::Int size);

    explicit Type(Kind k) : kind(k) {}
    bool is(Kind k) const { return kind == k; }
    bool isFloatVec() const { return kind == Kind::TVec && vecType == VecType::VFloat; }

    Kind kind = Kind::TVoid;
    rt::Int size = 0;                          // TVec components, TBytes size, TChannel components read
    VecType vecType = VecType::VFloat;         // TVec
    rt::Array<TVar*>* fields = nullptr;        // TStruct members
    rt::Array<FunType*>* variants = nullptr;   // TFun signatures
    Type* elem = nullptr;                      // TArray, TBuffer
    SizeDecl count;                            // TArray, TBuffer
};

struct FunArg {
    rt::String name;
    Type* type = nullptr;
};

// One signature of a function type.
class FunType : public rt::Object {
public:
    FunType(rt::Array<FunArg>* args, Type* ret) : args(args), ret(ret) {}
    rt::Array<FunArg>* args = nullptr;
    Type* ret = nullptr;
};

// An annotation of a variable. The argument-free qualifiers are shared singletons, so that
// `Tools::hasQualifier` can test them by identity.
class VarQualifier : public rt::Object {
public:
    enum class Kind { Const, Private, Nullable, PerObject, Name, Shared, Precision, Range, Ignore, PerInstance };

    static VarQualifier* Const(std::optional<rt::Int> max);
    static VarQualifier* Private();
    static VarQualifier* Nullable();
    static VarQualifier* PerObject();
    static VarQualifier* Name(const rt::String& linkName);
    static VarQualifier* Shared();
    static VarQualifier* Precision(Prec p);
    static VarQualifier* Range(rt::Float min, rt::Float max);
    static VarQualifier* Ignore();
    static VarQualifier* PerInstance(rt::Int count);

    explicit VarQualifier(Kind k) : kind(k) {}

    Kind kind = Kind::Private;
    bool hasMax = false;      // Const: whether a maximum is given
    rt::Int max = 0;          // Const maximum; PerInstance count
    rt::String text;          // Name
    Prec prec = Prec::High;   // Precision
    rt::Float rangeMin = 0;   // Range
    rt::Float rangeMax = 0;
};

// A literal.
struct Const {
    enum class Kind { CNull, CBool, CInt, CFloat, CString };
    Kind kind = Kind::CNull;
    bool b = false;
    rt::Int i = 0;
    rt::Float f = 0;
    rt::String s;

    static Const CNull() { return Const{}; }
    static Const CBool(bool v) { Const c; c.kind = Kind::CBool; c.b = v; return c; }
    static Const CInt(rt::Int v) { Const c; c.kind = Kind::CInt; c.i = v; return c; }
    static Const CFloat(rt::Float v) { Const c; c.kind = Kind::CFloat; c.f = v; return c; }
    static Const CString(const rt::String& v) { Const c; c.kind = Kind::CString; c.s = v; return c; }
    // The generic text of the value, as messages show it: "CInt(3)", "CNull".
    rt::String toString() const;
};

// Where an expression came from: a file and a character range. Only messages use it.
class Position : public rt::Object {
public:
    Position(const rt::String& file, rt::Int min, rt::Int max) : file(file), min(min), max(max) {}
    rt::String file;
    rt::Int min = 0;
    rt::Int max = 0;
};

// A variable of a program.
class TVar : public rt::Object {
public:
    TVar() = default;
    TVar(rt::Int id, const rt::String& name, Type* type, VarKind kind)
        : id(id), name(name), type(type), kind(kind) {}
    rt::Int id = 0;                                     // identity within a program; passes key tables by it
    rt::String name;                                    // a structure member's own name, not its path
    Type* type = nullptr;
    VarKind kind = VarKind::Local;
    TVar* parent = nullptr;                             // the enclosing structure, for a member
    rt::Array<VarQualifier*>* qualifiers = nullptr;     // absent and empty mean the same
};

// What an expression is. Which fields a kind uses is listed beside them; the leaves without
// arguments (TDiscard, TContinue, TBreak) are shared.
class TExprDef : public rt::Object {
public:
    enum class Kind {
        TConst, TVar, TGlobal, TParenthesis, TBlock, TBinop, TUnop, TVarDecl, TCall, TSwiz, TIf, TDiscard,
        TReturn, TFor, TContinue, TBreak, TArray, TArrayDecl, TSwitch, TWhile, TMeta
    };

    static TExprDef* TConst(const gsl::Const& c);
    static TExprDef* TVar(gsl::TVar* v);
    static TExprDef* TGlobal(gsl::TGlobal g);
    static TExprDef* TParenthesis(TExpr* e);
    static TExprDef* TBlock(rt::Array<TExpr*>* list);
    static TExprDef* TBinop(Binop op, TExpr* a, TExpr* b);
    // A compound assignment: `a op= b`.
    static TExprDef* TAssignOp(Binop op, TExpr* a, TExpr* b);
    static TExprDef* TUnop(Unop op, TExpr* e);
    static TExprDef* TVarDecl(gsl::TVar* v, TExpr* init);
    static TExprDef* TCall(TExpr* callee, rt::Array<TExpr*>* args);
    static TExprDef* TSwiz(TExpr* e, rt::Array<Component>* comps);
    static TExprDef* TIf(TExpr* cond, TExpr* then, TExpr* otherwise);
    static TExprDef* TDiscard();
    static TExprDef* TReturn(TExpr* e);
    static TExprDef* TFor(gsl::TVar* v, TExpr* range, TExpr* body);
    static TExprDef* TContinue();
    static TExprDef* TBreak();
    static TExprDef* TArray(TExpr* array, TExpr* index);
    static TExprDef* TArrayDecl(rt::Array<TExpr*>* list);
    static TExprDef* TSwitch(TExpr* subject, rt::Array<SwitchCase*>* cases, TExpr* def);
    static TExprDef* TWhile(TExpr* cond, TExpr* body, bool normalWhile);
    static TExprDef* TMeta(const rt::String& name, rt::Array<gsl::Const>* args, TExpr* e);

    explicit TExprDef(Kind k) : kind(k) {}
    bool is(Kind k) const { return kind == k; }
    // The literal of a TConst of that kind, or nothing.
    bool isConst(gsl::Const::Kind k) const { return kind == Kind::TConst && c.kind == k; }

    Kind kind = Kind::TConst;
    gsl::Const c;                              // TConst
    gsl::TVar* v = nullptr;                    // TVar, TVarDecl, TFor
    gsl::TGlobal g = gsl::TGlobal::Radians;    // TGlobal
    Binop op = Binop::OpAdd;                   // TBinop
    Binop assignOp = Binop::OpAdd;             // TBinop with op OpAssignOp: the operator applied
    Unop uop = Unop::OpNeg;                    // TUnop
    // TParenthesis, TUnop, TSwiz, TMeta: e1. TBinop: e1 op e2. TVarDecl: e1 = initial value.
    // TCall: e1 callee. TIf: e1 condition, e2 then, e3 else. TReturn: e1. TFor: e1 range, e2 body.
    // TArray: e1[e2]. TSwitch: e1 subject, e2 default. TWhile: e1 condition, e2 body.
    TExpr* e1 = nullptr;
    TExpr* e2 = nullptr;
    TExpr* e3 = nullptr;
    rt::Array<TExpr*>* list = nullptr;         // TBlock, TArrayDecl elements; TCall arguments
    rt::Array<Component>* comps = nullptr;     // TSwiz
    rt::Array<SwitchCase*>* cases = nullptr;   // TSwitch
    bool normalWhile = true;                   // TWhile: test first (while) or last (do-while)
    rt::String name;                           // TMeta annotation name
    rt::Array<gsl::Const>* consts = nullptr;   // TMeta arguments
};

// A typed expression.
class TExpr : public rt::Object {
public:
    TExpr(TExprDef* e, Type* t, Position* p) : e(e), t(t), p(p) {}
    TExprDef* e = nullptr;
    Type* t = nullptr;
    Position* p = nullptr;   // may be absent
};

class SwitchCase : public rt::Object {
public:
    SwitchCase(rt::Array<TExpr*>* values, TExpr* expr) : values(values), expr(expr) {}
    rt::Array<TExpr*>* values = nullptr;
    TExpr* expr = nullptr;
};

class TFunction : public rt::Object {
public:
    FunctionKind kind = FunctionKind::Helper;
    TVar* ref = nullptr;                        // the variable naming the function (kind Function, type TFun)
    rt::Array<TVar*>* args = nullptr;
    Type* ret = nullptr;
    TExpr* expr = nullptr;                      // the body, as a rule a TBlock
};

// A program.
class ShaderData : public rt::Object {
public:
    rt::String name;
    rt::Array<TVar*>* vars = new rt::Array<TVar*>();          // top-level variables, in declaration order
    rt::Array<TFunction*>* funs = new rt::Array<TFunction*>();
};

// The wiring of a draw's outputs, built by the render passes.
class Output : public rt::Object {
public:
    enum class Kind { Const, Value, PackNormal, PackFloat, Vec2, Vec3, Vec4, Swiz };
    explicit Output(Kind k) : kind(k) {}
    Kind kind = Kind::Const;
    rt::Float value = 0;                       // Const
    rt::String path;                           // Value
    bool hasSize = false;                      // Value
    rt::Int size = 0;
    Output* inner = nullptr;                   // PackNormal, PackFloat, Swiz
    rt::Array<Output*>* list = nullptr;        // Vec2, Vec3, Vec4
    rt::Array<Component>* comps = nullptr;     // Swiz
};

}  // namespace gsl
