#pragma once
// Reads the shader language: the very text the printer writes, so that programs are readable
// files and parse(print(t)) gives t back. Names are resolved and every expression is typed as
// it is read (see Checker); what the printer leaves implicit is recovered by fixed rules:
// a function's kind from its name ("vertex", "fragment", "__init__…", else a helper), a
// structure member's kind from its structure, grouping from operator precedence (the tree's
// parentheses are explicit nodes), and an integer literal in a float context is a float.
//
// Readers' conveniences that the printer never writes: comments (// and /* */), "rgba"
// swizzle letters, a semicolon before "else", a local declared without a type (it takes its
// initial value's), annotations written "@unroll" as well as "unroll", and "Channel2" to
// "Channel4" for channels of several components (printed "Channel").
#include "gsl/Ast.h"
#include "rt/Map.h"

namespace gsl {

class Parser : public rt::Object {
public:
    // The program in `text`, named `name` (a shader class's dotted name); `file` names the
    // source in positions and messages. Raises gsl::Error with the position of the fault.
    static ShaderData* parse(const rt::String& text, const rt::String& name, const rt::String& file = rt::String());
    // One expression, reading the variables and functions of `scope` (tests and tools).
    static TExpr* parseExpr(const rt::String& text, ShaderData* scope, const rt::String& file = rt::String());

    struct Token {
        enum class Kind { Ident, Int, Float, String, Op, Eof };
        Kind kind = Kind::Eof;
        rt::String text;     // identifier, operator or string contents
        rt::Int ival = 0;
        rt::Float fval = 0;
        rt::Int min = 0;     // character range in the source
        rt::Int max = 0;
        rt::Int line = 1;
    };

private:
    Parser(const rt::String& text, const rt::String& file);

    // -- lexing --
    void lex();
    [[noreturn]] void failAt(const rt::String& msg, rt::Int min, rt::Int max, rt::Int line);
    [[noreturn]] void fail(const rt::String& msg);

    // -- tokens --
    const Token& tok() const { return (*tokens)[index]; }
    const Token& peekTok(rt::Int ahead) const;
    bool isOp(const char16_t* op) const;
    bool isIdent(const char16_t* word) const;
    void expectOp(const char16_t* op);
    rt::String expectIdent();
    Position* posFrom(rt::Int startToken) const;

    // -- declarations --
    TExpr* expression(ShaderData* scope);
    ShaderData* program(const rt::String& name);
    void functionHeader();
    void functionBody(TFunction* f, rt::Int bodyToken);
    TVar* varHead(VarKind defKind, TVar* parent);
    bool annotations(rt::Array<VarQualifier*>*& quals, VarKind& kind);
    Type* type(TVar* owner);
    Type* baseType();

    // -- expressions --
    TExpr* expr();
    TExpr* assign();
    TExpr* binary(rt::Int level);
    TExpr* unary();
    TExpr* postfix(TExpr* e, rt::Int start);
    TExpr* primary();
    TExpr* identifier(rt::Int start);
    TExpr* call(TExpr* callee, rt::Int start);
    TExpr* block();
    TExpr* braceBody();
    TExpr* statementsUntil(bool (Parser::*stop)() const, rt::Int start);
    bool atCaseEnd() const;
    bool atBraceEnd() const;
    void statementEnd(rt::Int statementStart);
    TExpr* localDecl(rt::Int start, rt::Array<VarQualifier*>* quals, VarKind kind);
    TExpr* ifExpr(rt::Int start);
    TExpr* forExpr(rt::Int start);
    TExpr* switchExpr(rt::Int start);
    TExpr* meta(const rt::String& name, rt::Int start);
    Const literalConst();

    // -- names --
    TVar* lookupVar(const rt::String& name) const;
    void declare(TVar* v);

    rt::String text;
    rt::String file;
    rt::Array<Token>* tokens = new rt::Array<Token>();
    rt::Int index = 0;
    rt::Map<rt::String, TVar*>* globals = new rt::Map<rt::String, TVar*>();              // top-level variables
    rt::Map<rt::String, TFunction*>* functions = new rt::Map<rt::String, TFunction*>();
    rt::Array<rt::Map<rt::String, TVar*>*>* scopes = new rt::Array<rt::Map<rt::String, TVar*>*>();
    TFunction* curFun = nullptr;
};

}  // namespace gsl
