#include "gsl/Parser.h"

#include <cmath>
#include <limits>

#include "gsl/Checker.h"
#include "gsl/Error.h"
#include "gsl/Tools.h"
#include "gsl/Tools2.h"

namespace gsl {

using K = TExprDef::Kind;
using TK = Parser::Token::Kind;

namespace {

// Longest first, so that ">>>=" is never read as ">>" then ">=".
const char16_t* const OPS[] = {
    u">>>=", u">>>", u"<<=", u">>=", u"...", u"==", u"!=", u"<=", u">=", u"&&", u"||", u"<<", u">>", u"++", u"--",
    u"+=",   u"-=",  u"*=",  u"/=",  u"%=",  u"&=", u"|=", u"^=", u"=>", u"+",  u"-",  u"*",  u"/",  u"%",  u"=",
    u"<",    u">",   u"&",   u"|",   u"^",   u"!",  u"~",  u"(",  u")",  u"{",  u"}",  u"[",  u"]",  u",",  u";",
    u":",    u".",   u"@",   u"?",
};

bool isIdentStart(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Binary operators by precedence level, loosest first; % binds tightest, and the bitwise
// operators sit together between the shifts and the comparisons.
struct OpLevel {
    const char16_t* text;
    Binop op;
};
const OpLevel LEVEL0[] = {{u"||", Binop::OpBoolOr}};
const OpLevel LEVEL1[] = {{u"&&", Binop::OpBoolAnd}};
const OpLevel LEVEL2[] = {{u"...", Binop::OpInterval}};
const OpLevel LEVEL3[] = {{u"==", Binop::OpEq}, {u"!=", Binop::OpNotEq}, {u"<=", Binop::OpLte},
                          {u">=", Binop::OpGte}, {u"<", Binop::OpLt},     {u">", Binop::OpGt}};
const OpLevel LEVEL4[] = {{u"|", Binop::OpOr}, {u"&", Binop::OpAnd}, {u"^", Binop::OpXor}};
const OpLevel LEVEL5[] = {{u"<<", Binop::OpShl}, {u">>>", Binop::OpUShr}, {u">>", Binop::OpShr}};
const OpLevel LEVEL6[] = {{u"+", Binop::OpAdd}, {u"-", Binop::OpSub}};
const OpLevel LEVEL7[] = {{u"*", Binop::OpMult}, {u"/", Binop::OpDiv}};
const OpLevel LEVEL8[] = {{u"%", Binop::OpMod}};
struct Level {
    const OpLevel* ops;
    int count;
};
const Level LEVELS[] = {{LEVEL0, 1}, {LEVEL1, 1}, {LEVEL2, 1}, {LEVEL3, 6}, {LEVEL4, 3},
                        {LEVEL5, 3}, {LEVEL6, 2}, {LEVEL7, 2}, {LEVEL8, 1}};
constexpr rt::Int LEVEL_COUNT = 9;

const OpLevel ASSIGN_OPS[] = {{u"+=", Binop::OpAdd},  {u"-=", Binop::OpSub},   {u"*=", Binop::OpMult},
                              {u"/=", Binop::OpDiv},  {u"%=", Binop::OpMod},   {u"&=", Binop::OpAnd},
                              {u"|=", Binop::OpOr},   {u"^=", Binop::OpXor},   {u"<<=", Binop::OpShl},
                              {u">>=", Binop::OpShr}, {u">>>=", Binop::OpUShr}};

rt::Map<rt::String, rt::Int>* builtinNames = nullptr;

// Built-in functions by the name the printer gives them.
rt::Map<rt::String, rt::Int>* builtins() {
    if (!builtinNames) {
        builtinNames = new rt::Map<rt::String, rt::Int>();
        for (rt::Int g = 0; g < TGLOBAL_COUNT; g++) builtinNames->set(Tools2::toString(static_cast<TGlobal>(g)), g);
    }
    return builtinNames;
}

FunctionKind kindOfFunction(const rt::String& name) {
    if (name == rt::String(u"vertex")) return FunctionKind::Vertex;
    if (name == rt::String(u"fragment")) return FunctionKind::Fragment;
    if (name.startsWith(u"__init__")) return FunctionKind::Init;
    return FunctionKind::Helper;
}

bool kindKeyword(const rt::String& w, VarKind& kind) {
    static const char16_t* const names[] = {u"global", u"input", u"param", u"var", u"local", u"output", u"function"};
    for (int i = 0; i < 7; i++)
        if (w == rt::String::fromUnits(names[i])) {
            kind = static_cast<VarKind>(i);
            return true;
        }
    return false;
}

bool qualifierKeyword(const rt::String& w) {
    static const char16_t* const names[] = {u"const", u"private", u"nullable", u"perObject", u"name",  u"shared",
                                            u"lowp",  u"mediump", u"highp",    u"range",     u"ignore", u"perInstance"};
    for (const char16_t* n : names)
        if (w == rt::String::fromUnits(n)) return true;
    return false;
}

Type* lastOf(rt::Array<TExpr*>* list) { return list->length() > 0 ? list->last()->t : Type::TVoid(); }

}  // namespace

// -- entry points --

namespace {

// Compile errors of a text name their line, whichever step found them.
[[noreturn]] void withLine(const rt::Error& e, const rt::String& text, const rt::String& file) {
    Error* g = Error::of(e);
    if (!g || !g->pos || !(g->pos->file == file)) throw e;
    rt::Int line = 1;
    for (rt::Int i = 0; i < g->pos->min && i < text.length(); i++)
        if (text.unitAt(i) == '\n') line++;
    Error::t(g->msg + u" (line " + rt::String::ofInt(line) + u")", g->pos);
}

}  // namespace

ShaderData* Parser::parse(const rt::String& text, const rt::String& name, const rt::String& file) {
    rt::String f = file.isNull() ? name : file;
    try {
        return (new Parser(text, f))->program(name);
    } catch (const rt::Error& e) {
        withLine(e, text, f);
    }
}

TExpr* Parser::parseExpr(const rt::String& text, ShaderData* scope, const rt::String& file) {
    rt::String f = file.isNull() ? rt::String(u"expr") : file;
    try {
        return (new Parser(text, f))->expression(scope);
    } catch (const rt::Error& e) {
        withLine(e, text, f);
    }
}

TExpr* Parser::expression(ShaderData* scope) {
    Parser* p = this;
    if (scope) {
        for (TVar* v : *scope->vars) p->globals->set(v->name, v);
        for (TFunction* f : *scope->funs) p->functions->set(f->ref->name, f);
    }
    p->scopes->push(new rt::Map<rt::String, TVar*>());
    TExpr* e = p->expr();
    if (p->tok().kind != TK::Eof) p->fail(rt::String(u"Unexpected ") + p->tok().text);
    return e;
}

Parser::Parser(const rt::String& text, const rt::String& file) : text(text), file(file) { lex(); }

// -- lexing --

void Parser::lex() {
    rt::Int n = text.length();
    rt::Int i = 0;
    rt::Int line = 1;
    while (true) {
        // Blanks and comments.
        while (i < n) {
            char16_t c = text.unitAt(i);
            if (c == '\n') {
                line++;
                i++;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                i++;
            } else if (c == '/' && i + 1 < n && text.unitAt(i + 1) == '/') {
                while (i < n && text.unitAt(i) != '\n') i++;
            } else if (c == '/' && i + 1 < n && text.unitAt(i + 1) == '*') {
                rt::Int start = i;
                i += 2;
                while (i + 1 < n && !(text.unitAt(i) == '*' && text.unitAt(i + 1) == '/')) {
                    if (text.unitAt(i) == '\n') line++;
                    i++;
                }
                if (i + 1 >= n) failAt(u"Unclosed comment", start, n, line);
                i += 2;
            } else {
                break;
            }
        }
        Token t;
        t.min = i;
        t.line = line;
        if (i >= n) {
            t.kind = TK::Eof;
            t.text = u"end of text";
            t.max = n;
            tokens->push(t);
            return;
        }
        char16_t c = text.unitAt(i);
        if (isIdentStart(c)) {
            while (i < n && (isIdentStart(text.unitAt(i)) || isDigit(text.unitAt(i)))) i++;
            t.kind = TK::Ident;
            t.text = text.substring(t.min, i);
        } else if (isDigit(c)) {
            bool isFloat = false;
            if (c == '0' && i + 1 < n && (text.unitAt(i + 1) == 'x' || text.unitAt(i + 1) == 'X')) {
                i += 2;
                while (i < n && (isDigit(text.unitAt(i)) || (text.unitAt(i) >= 'a' && text.unitAt(i) <= 'f') ||
                                 (text.unitAt(i) >= 'A' && text.unitAt(i) <= 'F')))
                    i++;
            } else {
                while (i < n && isDigit(text.unitAt(i))) i++;
                // "0...3" is an interval, not the float "0." followed by "..".
                if (i < n && text.unitAt(i) == '.' && !(i + 1 < n && text.unitAt(i + 1) == '.')) {
                    isFloat = true;
                    i++;
                    while (i < n && isDigit(text.unitAt(i))) i++;
                }
                if (i < n && (text.unitAt(i) == 'e' || text.unitAt(i) == 'E')) {
                    rt::Int j = i + 1;
                    if (j < n && (text.unitAt(j) == '+' || text.unitAt(j) == '-')) j++;
                    if (j < n && isDigit(text.unitAt(j))) {
                        isFloat = true;
                        i = j;
                        while (i < n && isDigit(text.unitAt(i))) i++;
                    }
                }
            }
            t.text = text.substring(t.min, i);
            if (isFloat) {
                t.kind = TK::Float;
                t.fval = t.text.parseFloat();
            } else {
                t.kind = TK::Int;
                bool hex = t.text.length() > 1 && (t.text.unitAt(1) == 'x' || t.text.unitAt(1) == 'X');
                long long v = 0;
                for (rt::Int k = hex ? 2 : 0; k < t.text.length() && v <= 0xFFFFFFFFLL; k++) {
                    char16_t d = t.text.unitAt(k);
                    int digit = isDigit(d) ? d - '0' : (d | 0x20) - 'a' + 10;
                    v = v * (hex ? 16 : 10) + digit;
                }
                // Hex literals may spell the full 32 bits (0xFFFFFFFF is -1).
                if (v > (hex ? 0xFFFFFFFFLL : 0x7FFFFFFFLL)) failAt(t.text + u" is too large for an Int", t.min, i, line);
                t.ival = static_cast<rt::Int>(static_cast<rt::UInt>(v));
            }
        } else if (c == '"' || c == '\'') {
            i++;
            while (i < n && text.unitAt(i) != c) {
                if (text.unitAt(i) == '\n') line++;
                i++;
            }
            if (i >= n) failAt(u"Unclosed string", t.min, n, t.line);
            t.kind = TK::String;
            t.text = text.substring(t.min + 1, i);
            i++;
        } else {
            bool found = false;
            for (const char16_t* op : OPS) {
                rt::String o = rt::String::fromUnits(op);
                if (i + o.length() <= n && text.substring(i, i + o.length()) == o) {
                    t.kind = TK::Op;
                    t.text = o;
                    i += o.length();
                    found = true;
                    break;
                }
            }
            if (!found) failAt(rt::String(u"Unexpected character ") + text.charAt(i), i, i + 1, line);
        }
        t.max = i;
        tokens->push(t);
    }
}

void Parser::failAt(const rt::String& msg, rt::Int min, rt::Int max, rt::Int line) {
    Error::t(msg, new Position(file, min, max));
}

void Parser::fail(const rt::String& msg) {
    const Token& t = tok();
    failAt(msg, t.min, t.max, t.line);
}

// -- tokens --

const Parser::Token& Parser::peekTok(rt::Int ahead) const {
    rt::Int i = index + ahead;
    if (i >= tokens->length()) i = tokens->length() - 1;
    return (*tokens)[i];
}

bool Parser::isOp(const char16_t* op) const { return tok().kind == TK::Op && tok().text == rt::String::fromUnits(op); }

bool Parser::isIdent(const char16_t* word) const {
    return tok().kind == TK::Ident && tok().text == rt::String::fromUnits(word);
}

void Parser::expectOp(const char16_t* op) {
    if (!isOp(op)) fail(rt::String(u"Expected ") + rt::String::fromUnits(op) + u" but found " + tok().text);
    index++;
}

rt::String Parser::expectIdent() {
    if (tok().kind != TK::Ident) fail(rt::String(u"Expected a name but found ") + tok().text);
    return (*tokens)[index++].text;
}

Position* Parser::posFrom(rt::Int startToken) const {
    rt::Int last = index > startToken ? index - 1 : startToken;
    return new Position(file, (*tokens)[startToken].min, (*tokens)[last].max);
}

// -- declarations --

ShaderData* Parser::program(const rt::String& name) {
    auto* s = new ShaderData();
    s->name = name;
    auto* bodies = new rt::Array<rt::Int>();
    while (tok().kind != TK::Eof) {
        if (isIdent(u"function")) {
            functionHeader();
            TFunction* f = functions->values()->last();
            s->funs->push(f);
            // The body is read once every declaration is known: functions may use what is declared after them.
            if (!isOp(u"{")) fail(u"Expected { to open the function body");
            bodies->push(index);
            rt::Int depth = 0;
            do {
                if (tok().kind == TK::Eof) fail(u"Unclosed function body");
                if (isOp(u"{")) depth++;
                if (isOp(u"}")) depth--;
                index++;
            } while (depth > 0);
            if (isOp(u";")) index++;
        } else {
            TVar* v = varHead(VarKind::Var, nullptr);
            if (globals->exists(v->name)) fail(rt::String(u"Duplicate variable ") + v->name);
            globals->set(v->name, v);
            s->vars->push(v);
            expectOp(u";");
        }
    }
    for (rt::Int i = 0; i < s->funs->length(); i++) functionBody((*s->funs)[i], (*bodies)[i]);
    return s;
}

void Parser::functionHeader() {
    index++;   // "function"
    rt::String name = expectIdent();
    if (functions->exists(name)) fail(rt::String(u"Duplicate function ") + name);
    expectOp(u"(");
    auto* f = new TFunction();
    f->args = new rt::Array<TVar*>();
    while (!isOp(u")")) {
        if (f->args->length() > 0) expectOp(u",");
        rt::Array<VarQualifier*>* quals = nullptr;
        VarKind kind = VarKind::Local;
        annotations(quals, kind);
        if (isIdent(u"var")) index++;
        rt::String argName = expectIdent();
        expectOp(u":");
        auto* a = new TVar(Tools::allocVarId(), argName, nullptr, kind);
        a->qualifiers = quals;
        a->type = type(a);
        f->args->push(a);
    }
    expectOp(u")");
    expectOp(u":");
    f->ret = type(nullptr);
    f->kind = kindOfFunction(name);
    auto* sigArgs = new rt::Array<FunArg>();
    for (TVar* a : *f->args) sigArgs->push(FunArg{a->name, a->type});
    auto* variants = rt::Array<FunType*>::of({new FunType(sigArgs, f->ret)});
    f->ref = new TVar(Tools::allocVarId(), name, Type::TFun(variants), VarKind::Function);
    functions->set(name, f);
}

void Parser::functionBody(TFunction* f, rt::Int bodyToken) {
    index = bodyToken;
    curFun = f;
    auto* args = new rt::Map<rt::String, TVar*>();
    for (TVar* a : *f->args) args->set(a->name, a);
    scopes->push(args);
    f->expr = block();
    scopes->pop();
    curFun = nullptr;
}

bool Parser::annotations(rt::Array<VarQualifier*>*& quals, VarKind& kind) {
    bool any = false;
    while (isOp(u"@")) {
        const Token& word = peekTok(1);
        if (word.kind != TK::Ident) fail(u"Expected a qualifier after @");
        VarKind k;
        if (kindKeyword(word.text, k)) {
            index += 2;
            kind = k;
            any = true;
            continue;
        }
        if (!qualifierKeyword(word.text)) return any;   // an annotation of an expression
        index += 2;
        any = true;
        rt::String w = word.text;
        VarQualifier* q = nullptr;
        auto intArg = [&]() {
            expectOp(u"(");
            if (tok().kind != TK::Int) fail(u"Expected an integer");
            rt::Int v = tok().ival;
            index++;
            expectOp(u")");
            return v;
        };
        auto numArg = [&]() {
            bool neg = isOp(u"-");
            if (neg) index++;
            if (tok().kind != TK::Int && tok().kind != TK::Float) fail(u"Expected a number");
            rt::Float v = tok().kind == TK::Int ? tok().ival : tok().fval;
            index++;
            return neg ? -v : v;
        };
        if (w == rt::String(u"const")) {
            q = isOp(u"(") ? VarQualifier::Const(intArg()) : VarQualifier::Const(std::nullopt);
        } else if (w == rt::String(u"private")) {
            q = VarQualifier::Private();
        } else if (w == rt::String(u"nullable")) {
            q = VarQualifier::Nullable();
        } else if (w == rt::String(u"perObject")) {
            q = VarQualifier::PerObject();
        } else if (w == rt::String(u"shared")) {
            q = VarQualifier::Shared();
        } else if (w == rt::String(u"ignore")) {
            q = VarQualifier::Ignore();
        } else if (w == rt::String(u"name")) {
            expectOp(u"(");
            if (tok().kind != TK::String) fail(u"Expected a quoted name");
            q = VarQualifier::Name(tok().text);
            index++;
            expectOp(u")");
        } else if (w == rt::String(u"lowp")) {
            q = VarQualifier::Precision(Prec::Low);
        } else if (w == rt::String(u"mediump")) {
            q = VarQualifier::Precision(Prec::Medium);
        } else if (w == rt::String(u"highp")) {
            q = VarQualifier::Precision(Prec::High);
        } else if (w == rt::String(u"range")) {
            expectOp(u"(");
            rt::Float a = numArg();
            expectOp(u",");
            rt::Float b = numArg();
            expectOp(u")");
            q = VarQualifier::Range(a, b);
        } else {
            q = VarQualifier::PerInstance(intArg());
        }
        if (!quals) quals = new rt::Array<VarQualifier*>();
        quals->push(q);
    }
    return any;
}

TVar* Parser::varHead(VarKind defKind, TVar* parent) {
    rt::Array<VarQualifier*>* quals = nullptr;
    VarKind kind = defKind;
    annotations(quals, kind);
    if (!isIdent(u"var")) fail(rt::String(u"Expected var but found ") + tok().text);
    index++;
    // Members are written with their full path; the member's own name is the last part.
    rt::String name = expectIdent();
    while (isOp(u".")) {
        index++;
        name = expectIdent();
    }
    auto* v = new TVar(Tools::allocVarId(), name, nullptr, kind);
    v->parent = parent;
    v->qualifiers = quals;
    expectOp(u":");
    v->type = type(v);
    return v;
}

Type* Parser::type(TVar* owner) {
    if (isOp(u"{")) {
        if (!owner) fail(u"A structure type needs a variable");
        index++;
        auto* fields = new rt::Array<TVar*>();
        while (!isOp(u"}")) {
            if (fields->length() > 0) expectOp(u",");
            TVar* m = varHead(owner->kind, owner);
            for (TVar* f : *fields)
                if (f->name == m->name) fail(rt::String(u"Duplicate member ") + m->name);
            fields->push(m);
        }
        index++;
        return Type::TStruct(fields);
    }
    bool buffer = false;
    if (isIdent(u"buffer")) {
        buffer = true;
        index++;
    }
    Type* t = baseType();
    while (isOp(u"[")) {
        index++;
        SizeDecl size;
        if (tok().kind == TK::Int) {
            size = SizeDecl::SConst(tok().ival);
            index++;
        } else {
            rt::String n = expectIdent();
            TVar* v = lookupVar(n);
            if (!v || !v->type->is(Type::Kind::TInt) || !Tools::isConst(v))
                fail(rt::String(u"Array size ") + n + u" is not a constant integer");
            size = SizeDecl::SVar(v);
        }
        expectOp(u"]");
        t = buffer ? Type::TBuffer(t, size) : Type::TArray(t, size);
        buffer = false;
    }
    if (buffer) fail(u"A buffer needs a size");
    return t;
}

Type* Parser::baseType() {
    rt::String n = expectIdent();
    auto is = [&](const char16_t* w) { return n == rt::String::fromUnits(w); };
    if (is(u"Void")) return Type::TVoid();
    if (is(u"Int")) return Type::TInt();
    if (is(u"Bool")) return Type::TBool();
    if (is(u"Float")) return Type::TFloat();
    if (is(u"String")) return Type::TString();
    if (is(u"Mat3")) return Type::TMat3();
    if (is(u"Mat4")) return Type::TMat4();
    if (is(u"Mat3x4")) return Type::TMat3x4();
    if (is(u"Sampler2D")) return Type::TSampler2D();
    if (is(u"Sampler2DArray")) return Type::TSampler2DArray();
    if (is(u"SamplerCube")) return Type::TSamplerCube();
    if (is(u"Fun")) return Type::TFun(new rt::Array<FunType*>());
    if (is(u"Channel")) return Type::TChannel(1);
    struct Sized {
        const char16_t* prefix;
        int kind;   // 0 vec, 1 ivec, 2 bvec, 3 bytes, 4 channel
    };
    for (Sized s : {Sized{u"Vec", 0}, Sized{u"IVec", 1}, Sized{u"BVec", 2}, Sized{u"Bytes", 3}, Sized{u"Channel", 4}}) {
        rt::String p = rt::String::fromUnits(s.prefix);
        if (!n.startsWith(p)) continue;
        std::optional<rt::Int> size = n.substr(p.length()).parseInt();
        if (!size || !(rt::String::ofInt(*size) == n.substr(p.length()))) continue;
        switch (s.kind) {
        case 0: return Type::TVec(*size, VecType::VFloat);
        case 1: return Type::TVec(*size, VecType::VInt);
        case 2: return Type::TVec(*size, VecType::VBool);
        case 3: return Type::TBytes(*size);
        default: return Type::TChannel(*size);
        }
    }
    index--;
    fail(rt::String(u"Unknown type ") + n);
}

// -- expressions --

TExpr* Parser::expr() { return assign(); }

TExpr* Parser::assign() {
    rt::Int start = index;
    TExpr* a = binary(0);
    if (isOp(u"=")) {
        index++;
        TExpr* b = assign();
        Position* p = posFrom(start);
        Type* t = Checker::binop(Binop::OpAssign, Binop::OpAdd, a, b, p);
        return new TExpr(TExprDef::TBinop(Binop::OpAssign, a, b), t, p);
    }
    for (const OpLevel& o : ASSIGN_OPS) {
        if (!isOp(o.text)) continue;
        index++;
        TExpr* b = assign();
        Position* p = posFrom(start);
        Type* t = Checker::binop(Binop::OpAssignOp, o.op, a, b, p);
        return new TExpr(TExprDef::TAssignOp(o.op, a, b), t, p);
    }
    return a;
}

TExpr* Parser::binary(rt::Int level) {
    if (level == LEVEL_COUNT) return unary();
    rt::Int start = index;
    TExpr* left = binary(level + 1);
    for (;;) {
        const Level& L = LEVELS[level];
        const OpLevel* found = nullptr;
        for (int i = 0; i < L.count; i++)
            if (isOp(L.ops[i].text)) {
                found = &L.ops[i];
                break;
            }
        if (!found) return left;
        index++;
        TExpr* right = binary(level + 1);
        Position* p = posFrom(start);
        Type* t = Checker::binop(found->op, Binop::OpAdd, left, right, p);
        left = new TExpr(TExprDef::TBinop(found->op, left, right), t, p);
    }
}

TExpr* Parser::unary() {
    rt::Int start = index;
    struct U {
        const char16_t* text;
        Unop op;
    };
    for (U u : {U{u"-", Unop::OpNeg}, U{u"!", Unop::OpNot}, U{u"~", Unop::OpNegBits}, U{u"++", Unop::OpIncrement},
                U{u"--", Unop::OpDecrement}}) {
        if (!isOp(u.text)) continue;
        index++;
        TExpr* e = unary();
        Position* p = posFrom(start);
        return new TExpr(TExprDef::TUnop(u.op, e), Checker::unop(u.op, e, p), p);
    }
    return postfix(primary(), start);
}

TExpr* Parser::postfix(TExpr* e, rt::Int start) {
    for (;;) {
        if (isOp(u".")) {
            index++;
            rt::String field = expectIdent();
            Position* p = posFrom(start);
            if (e->t->is(Type::Kind::TStruct)) {
                if (!e->e->is(K::TVar)) fail(u"Members are read from a structure variable");
                TVar* m = nullptr;
                for (TVar* f : *e->t->fields)
                    if (f->name == field) m = f;
                if (!m) failAt(rt::String(u"Unknown member ") + e->e->v->name + u"." + field, p->min, p->max, tok().line);
                e = new TExpr(TExprDef::TVar(m), m->type, p);
                continue;
            }
            // Bytes reach the program as a float vector of as many components: their
            // components read as floats.
            bool bytes = e->t->is(Type::Kind::TBytes);
            rt::Int n = bytes ? e->t->size : Checker::components(e->t);
            if (n == 0) failAt(rt::String(u"Cannot read ") + field + u" of " + Tools::toString(e->t), p->min, p->max, tok().line);
            auto* comps = new rt::Array<Component>();
            for (rt::Int i = 0; i < field.length(); i++) {
                char16_t c = field.unitAt(i);
                rt::Int k = c == 'x' || c == 'r' ? 0 : c == 'y' || c == 'g' ? 1 : c == 'z' || c == 'b' ? 2 : c == 'w' || c == 'a' ? 3 : -1;
                if (k < 0 || k >= n || i >= 4)
                    failAt(rt::String(u"Invalid swizzle ") + field + u" of " + Tools::toString(e->t), p->min, p->max, tok().line);
                comps->push(static_cast<Component>(k));
            }
            Type* scalar = bytes ? Type::TFloat() : Checker::scalarOf(e->t);
            Type* t = comps->length() == 1 ? scalar : Type::TVec(comps->length(), e->t->is(Type::Kind::TVec) ? e->t->vecType
                                                                  : scalar->is(Type::Kind::TInt) ? VecType::VInt
                                                                  : scalar->is(Type::Kind::TBool) ? VecType::VBool
                                                                                                  : VecType::VFloat);
            e = new TExpr(TExprDef::TSwiz(e, comps), t, p);
        } else if (isOp(u"(")) {
            e = call(e, start);
        } else if (isOp(u"[")) {
            index++;
            TExpr* i = expr();
            expectOp(u"]");
            Position* p = posFrom(start);
            i = Checker::unify(i, Type::TInt());
            Type* t = e->t;
            Type* r = nullptr;
            switch (t->kind) {
            case Type::Kind::TArray:
            case Type::Kind::TBuffer: r = t->elem; break;
            case Type::Kind::TVec: r = Checker::scalarOf(t); break;
            case Type::Kind::TMat3: r = Type::TVec(3, VecType::VFloat); break;
            case Type::Kind::TMat4:
            case Type::Kind::TMat3x4: r = Type::TVec(4, VecType::VFloat); break;
            default: failAt(rt::String(u"Cannot index ") + Tools::toString(t), p->min, p->max, tok().line);
            }
            e = new TExpr(TExprDef::TArray(e, i), r, p);
        } else {
            return e;
        }
    }
}

TExpr* Parser::call(TExpr* callee, rt::Int start) {
    index++;   // "("
    auto* args = new rt::Array<TExpr*>();
    while (!isOp(u")")) {
        if (args->length() > 0) expectOp(u",");
        args->push(expr());
    }
    index++;
    Position* p = posFrom(start);
    if (callee->e->is(K::TGlobal)) {
        Type* t = Checker::call(callee->e->g, args, p);
        return new TExpr(TExprDef::TCall(callee, args), t, p);
    }
    if (callee->e->is(K::TVar) && callee->e->v->kind == VarKind::Function) {
        TFunction* f = functions->get(callee->e->v->name);
        if (!f || f->ref != callee->e->v) failAt(rt::String(u"Unknown function ") + callee->e->v->name, p->min, p->max, tok().line);
        if (args->length() != f->args->length())
            failAt(f->ref->name + u" takes " + rt::String::ofInt(f->args->length()) + u" arguments, not " +
                       rt::String::ofInt(args->length()),
                   p->min, p->max, tok().line);
        for (rt::Int i = 0; i < args->length(); i++) (*args)[i] = Checker::unify((*args)[i], (*f->args)[i]->type);
        return new TExpr(TExprDef::TCall(callee, args), f->ret, p);
    }
    failAt(rt::String(u"Cannot call a value of type ") + Tools::toString(callee->t), p->min, p->max, tok().line);
}

TExpr* Parser::primary() {
    rt::Int start = index;
    const Token& t = tok();
    switch (t.kind) {
    case TK::Int:
        index++;
        return new TExpr(TExprDef::TConst(Const::CInt(t.ival)), Type::TInt(), posFrom(start));
    case TK::Float:
        index++;
        return new TExpr(TExprDef::TConst(Const::CFloat(t.fval)), Type::TFloat(), posFrom(start));
    case TK::String:
        index++;
        return new TExpr(TExprDef::TConst(Const::CString(t.text)), Type::TString(), posFrom(start));
    case TK::Eof: fail(u"Unexpected end of text");
    case TK::Ident: return identifier(start);
    case TK::Op: break;
    }
    if (isOp(u"(")) {
        index++;
        TExpr* e = expr();
        expectOp(u")");
        return new TExpr(TExprDef::TParenthesis(e), e->t, posFrom(start));
    }
    if (isOp(u"{")) return block();
    if (isOp(u"[")) {
        index++;
        auto* list = new rt::Array<TExpr*>();
        while (!isOp(u"]")) {
            if (list->length() > 0) expectOp(u",");
            list->push(expr());
        }
        index++;
        if (list->isEmpty()) fail(u"An array needs at least one element");
        Type* elem = nullptr;
        for (TExpr* x : *list)
            if (!Checker::isIntLiteral(x)) elem = elem ? elem : x->t;
        if (!elem) elem = (*list)[0]->t;
        for (rt::Int i = 0; i < list->length(); i++) (*list)[i] = Checker::unify((*list)[i], elem);
        return new TExpr(TExprDef::TArrayDecl(list), Type::TArray(elem, SizeDecl::SConst(list->length())), posFrom(start));
    }
    if (isOp(u"@")) {
        rt::Array<VarQualifier*>* quals = nullptr;
        VarKind kind = VarKind::Local;
        bool any = annotations(quals, kind);
        if (any) {
            if (!isIdent(u"var")) fail(u"Expected var after the qualifiers");
            index++;
            return localDecl(start, quals, kind);
        }
        index++;   // "@": an annotated expression
        return meta(expectIdent(), start);
    }
    fail(rt::String(u"Unexpected ") + t.text);
}

TExpr* Parser::identifier(rt::Int start) {
    rt::String w = tok().text;
    auto is = [&](const char16_t* word) { return w == rt::String::fromUnits(word); };
    auto leaf = [&](TExprDef* d) {
        index++;
        return new TExpr(d, Type::TVoid(), posFrom(start));
    };
    if (is(u"true") || is(u"false")) {
        index++;
        return new TExpr(TExprDef::TConst(Const::CBool(is(u"true"))), Type::TBool(), posFrom(start));
    }
    if (is(u"null")) return leaf(TExprDef::TConst(Const::CNull()));
    if (is(u"discard")) return leaf(TExprDef::TDiscard());
    if (is(u"break")) return leaf(TExprDef::TBreak());
    if (is(u"continue")) return leaf(TExprDef::TContinue());
    if (is(u"var")) {
        index++;
        return localDecl(start, nullptr, VarKind::Local);
    }
    if (is(u"if")) return ifExpr(start);
    if (is(u"for")) return forExpr(start);
    if (is(u"switch")) return switchExpr(start);
    if (is(u"while")) {
        index++;
        expectOp(u"(");
        TExpr* c = Checker::unify(expr(), Type::TBool());
        expectOp(u")");
        TExpr* body = braceBody();
        return new TExpr(TExprDef::TWhile(c, body, true), Type::TVoid(), posFrom(start));
    }
    if (is(u"do")) {
        index++;
        TExpr* body = braceBody();
        if (!isIdent(u"while")) fail(u"Expected while after the do body");
        index++;
        expectOp(u"(");
        TExpr* c = Checker::unify(expr(), Type::TBool());
        expectOp(u")");
        return new TExpr(TExprDef::TWhile(c, body, false), Type::TVoid(), posFrom(start));
    }
    if (is(u"return")) {
        index++;
        TExpr* value = nullptr;
        if (!isOp(u";") && !isOp(u"}") && tok().kind != TK::Eof) {
            value = expr();
            if (curFun && !curFun->ret->is(Type::Kind::TVoid)) value = Checker::unify(value, curFun->ret);
        }
        return new TExpr(TExprDef::TReturn(value), Type::TVoid(), posFrom(start));
    }
    bool called = peekTok(1).kind == TK::Op && peekTok(1).text == rt::String(u"(");
    TVar* v = lookupVar(w);
    TFunction* f = functions->get(w);
    bool builtin = builtins()->exists(w);
    // A call prefers functions and built-ins (a parameter may be called "texture"); a bare name
    // prefers variables.
    if (called && f) v = nullptr;
    if (called && !f && builtin) v = nullptr;
    if (v) {
        index++;
        return new TExpr(TExprDef::TVar(v), v->type, posFrom(start));
    }
    if (f) {
        index++;
        return new TExpr(TExprDef::TVar(f->ref), f->ref->type, posFrom(start));
    }
    if (builtin) {
        auto g = static_cast<TGlobal>(builtins()->get(w));
        index++;
        if (!called) {
            if (Type* t = Checker::globalValue(g)) return new TExpr(TExprDef::TGlobal(g), t, posFrom(start));
        }
        return new TExpr(TExprDef::TGlobal(g), Type::TFun(new rt::Array<FunType*>()), posFrom(start));
    }
    if (is(u"NaN")) {
        index++;
        return new TExpr(TExprDef::TConst(Const::CFloat(std::numeric_limits<double>::quiet_NaN())), Type::TFloat(),
                         posFrom(start));
    }
    // An unknown name followed by an expression is an annotation of it ("unroll for ...").
    const Token& next = peekTok(1);
    bool startsExpr = next.kind == TK::Ident || next.kind == TK::Int || next.kind == TK::Float ||
                      (next.kind == TK::Op && (next.text == rt::String(u"(") || next.text == rt::String(u"{")));
    if (!startsExpr) fail(rt::String(u"Unknown variable ") + w);
    index++;
    return meta(w, start);
}

TExpr* Parser::meta(const rt::String& name, rt::Int start) {
    auto* args = new rt::Array<Const>();
    if (isOp(u"(")) {
        index++;
        while (!isOp(u")")) {
            if (args->length() > 0) expectOp(u",");
            args->push(literalConst());
        }
        index++;
    }
    TExpr* e = expr();
    return new TExpr(TExprDef::TMeta(name, args, e), e->t, posFrom(start));
}

Const Parser::literalConst() {
    bool neg = isOp(u"-");
    if (neg) index++;
    const Token& t = tok();
    index++;
    if (t.kind == TK::Int) return Const::CInt(neg ? -t.ival : t.ival);
    if (t.kind == TK::Float) return Const::CFloat(neg ? -t.fval : t.fval);
    if (!neg && t.kind == TK::String) return Const::CString(t.text);
    if (!neg && t.kind == TK::Ident && (t.text == rt::String(u"true") || t.text == rt::String(u"false")))
        return Const::CBool(t.text == rt::String(u"true"));
    if (!neg && t.kind == TK::Ident && t.text == rt::String(u"null")) return Const::CNull();
    index--;
    fail(rt::String(u"Expected a constant but found ") + t.text);
}

TExpr* Parser::localDecl(rt::Int start, rt::Array<VarQualifier*>* quals, VarKind kind) {
    rt::String name = expectIdent();
    auto* v = new TVar(Tools::allocVarId(), name, nullptr, kind);
    v->qualifiers = quals;
    if (isOp(u":")) {
        index++;
        v->type = type(v);
    }
    TExpr* init = nullptr;
    if (isOp(u"=")) {
        index++;
        init = expr();
        if (v->type) init = Checker::unify(init, v->type);
        else v->type = init->t;
    }
    if (!v->type) fail(rt::String(u"Variable ") + name + u" needs a type or an initial value");
    declare(v);
    return new TExpr(TExprDef::TVarDecl(v, init), Type::TVoid(), posFrom(start));
}

TExpr* Parser::ifExpr(rt::Int start) {
    index++;
    expectOp(u"(");
    TExpr* c = Checker::unify(expr(), Type::TBool());
    expectOp(u")");
    TExpr* then = expr();
    if (isOp(u";") && peekTok(1).kind == TK::Ident && peekTok(1).text == rt::String(u"else")) index++;
    TExpr* otherwise = nullptr;
    if (isIdent(u"else")) {
        index++;
        otherwise = expr();
    }
    Type* t = Type::TVoid();
    if (otherwise) {
        if (Checker::isIntLiteral(otherwise) && then->t->is(Type::Kind::TFloat)) otherwise = Checker::toFloatLiteral(otherwise);
        if (Checker::isIntLiteral(then) && otherwise->t->is(Type::Kind::TFloat)) then = Checker::toFloatLiteral(then);
        if (Tools::sameType(then->t, otherwise->t)) t = then->t;
    }
    return new TExpr(TExprDef::TIf(c, then, otherwise), t, posFrom(start));
}

TExpr* Parser::forExpr(rt::Int start) {
    index++;
    expectOp(u"(");
    rt::String name = expectIdent();
    if (!isIdent(u"in")) fail(u"Expected in");
    index++;
    TExpr* range = expr();
    expectOp(u")");
    if (!(range->e->is(K::TBinop) && range->e->op == Binop::OpInterval))
        fail(u"A loop runs over an interval a...b");
    auto* v = new TVar(Tools::allocVarId(), name, Type::TInt(), VarKind::Local);
    auto* scope = new rt::Map<rt::String, TVar*>();
    scope->set(name, v);
    scopes->push(scope);
    TExpr* body = expr();
    scopes->pop();
    return new TExpr(TExprDef::TFor(v, range, body), Type::TVoid(), posFrom(start));
}

TExpr* Parser::switchExpr(rt::Int start) {
    index++;
    expectOp(u"(");
    TExpr* subject = Checker::unify(expr(), Type::TInt());
    expectOp(u")");
    expectOp(u"{");
    auto* cases = new rt::Array<SwitchCase*>();
    TExpr* def = nullptr;
    while (!isOp(u"}")) {
        if (isIdent(u"case")) {
            index++;
            auto* values = new rt::Array<TExpr*>();
            do {
                if (values->length() > 0) index++;
                values->push(expr());
            } while (isOp(u","));
            expectOp(u":");
            cases->push(new SwitchCase(values, statementsUntil(&Parser::atCaseEnd, index)));
        } else if (isIdent(u"default")) {
            index++;
            expectOp(u":");
            def = statementsUntil(&Parser::atCaseEnd, index);
        } else {
            fail(rt::String(u"Expected case or default but found ") + tok().text);
        }
    }
    index++;
    return new TExpr(TExprDef::TSwitch(subject, cases, def), Type::TVoid(), posFrom(start));
}

bool Parser::atCaseEnd() const { return isIdent(u"case") || isIdent(u"default") || isOp(u"}") || tok().kind == TK::Eof; }

bool Parser::atBraceEnd() const { return isOp(u"}") || tok().kind == TK::Eof; }

// Statements up to the stop; one statement is itself, several are a block.
TExpr* Parser::statementsUntil(bool (Parser::*stop)() const, rt::Int start) {
    scopes->push(new rt::Map<rt::String, TVar*>());
    auto* list = new rt::Array<TExpr*>();
    while (!(this->*stop)()) {
        rt::Int s = index;
        list->push(expr());
        statementEnd(s);
    }
    scopes->pop();
    if (list->length() == 1) return (*list)[0];
    return new TExpr(TExprDef::TBlock(list), lastOf(list), posFrom(start));
}

// The braces of a loop body hold one statement (several are read as a block).
TExpr* Parser::braceBody() {
    if (!isOp(u"{")) return expr();
    rt::Int start = index;
    index++;
    TExpr* body = statementsUntil(&Parser::atBraceEnd, start);
    expectOp(u"}");
    return body;
}

TExpr* Parser::block() {
    rt::Int start = index;
    expectOp(u"{");
    scopes->push(new rt::Map<rt::String, TVar*>());
    auto* list = new rt::Array<TExpr*>();
    while (!isOp(u"}")) {
        if (tok().kind == TK::Eof) fail(u"Unclosed block");
        rt::Int s = index;
        list->push(expr());
        statementEnd(s);
    }
    index++;
    scopes->pop();
    return new TExpr(TExprDef::TBlock(list), lastOf(list), posFrom(start));
}

void Parser::statementEnd(rt::Int statementStart) {
    if (isOp(u";")) {
        index++;
        return;
    }
    // A statement that ends with a closing brace needs no semicolon.
    bool closedByBrace = index > statementStart && (*tokens)[index - 1].kind == TK::Op &&
                         (*tokens)[index - 1].text == rt::String(u"}");
    if (closedByBrace || isOp(u"}") || isIdent(u"case") || isIdent(u"default")) return;
    fail(rt::String(u"Expected ; but found ") + tok().text);
}

// -- names --

TVar* Parser::lookupVar(const rt::String& name) const {
    for (rt::Int i = scopes->length() - 1; i >= 0; i--)
        if (TVar* v = (*scopes)[i]->get(name)) return v;
    return globals->get(name);
}

void Parser::declare(TVar* v) {
    if (scopes->isEmpty()) fail(u"A local variable outside a function");
    scopes->last()->set(v->name, v);
}

}  // namespace gsl
