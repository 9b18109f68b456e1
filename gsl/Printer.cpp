#include "gsl/Printer.h"

#include <cmath>
#include <cstdio>

#include "gsl/Tools.h"
#include "gsl/Tools2.h"

namespace gsl {

using K = TExprDef::Kind;

namespace {
rt::Array<rt::String>* swizLetters = nullptr;
}

rt::Array<rt::String>* Printer::SWIZ() {
    if (!swizLetters) swizLetters = rt::Array<rt::String>::of({u"x", u"y", u"z", u"w"});
    return swizLetters;
}

rt::String Printer::shaderToString(ShaderData* s, bool varId) { return (new Printer(varId))->shaderString(s); }

rt::String Printer::toString(TExpr* e, bool varId) { return (new Printer(varId))->exprString(e); }

rt::String Printer::opStr(Binop op, Binop applied) {
    switch (op) {
    case Binop::OpAdd: return u"+";
    case Binop::OpMult: return u"*";
    case Binop::OpDiv: return u"/";
    case Binop::OpSub: return u"-";
    case Binop::OpAssign: return u"=";
    case Binop::OpEq: return u"==";
    case Binop::OpNotEq: return u"!=";
    case Binop::OpGt: return u">";
    case Binop::OpGte: return u">=";
    case Binop::OpLt: return u"<";
    case Binop::OpLte: return u"<=";
    case Binop::OpAnd: return u"&";
    case Binop::OpOr: return u"|";
    case Binop::OpXor: return u"^";
    case Binop::OpBoolAnd: return u"&&";
    case Binop::OpBoolOr: return u"||";
    case Binop::OpShl: return u"<<";
    case Binop::OpShr: return u">>";
    case Binop::OpUShr: return u">>>";
    case Binop::OpMod: return u"%";
    case Binop::OpAssignOp: return opStr(applied) + u"=";
    case Binop::OpInterval: return u"...";
    case Binop::OpArrow: return u"=>";
    case Binop::OpIn: return u" in ";
    }
    return u"?";
}

rt::String Printer::floatText(rt::Float f) {
    if (std::isnan(f)) return u"NaN";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", f);
    return rt::String::fromUtf8(buf);
}

rt::String Printer::qualifierText(VarQualifier* q) {
    using Q = VarQualifier::Kind;
    switch (q->kind) {
    case Q::Const: return q->hasMax ? rt::String(u"const(") + rt::String::ofInt(q->max) + u")" : rt::String(u"const");
    case Q::Private: return u"private";
    case Q::Nullable: return u"nullable";
    case Q::PerObject: return u"perObject";
    case Q::Name: return rt::String(u"name('") + q->text + u"')";
    case Q::Shared: return u"shared";
    case Q::Precision: return rt::String::fromUnits(q->prec == Prec::Low ? u"lowp" : q->prec == Prec::Medium ? u"mediump" : u"highp");
    case Q::Range: return rt::String(u"range(") + floatText(q->rangeMin) + u"," + floatText(q->rangeMax) + u")";
    case Q::Ignore: return u"ignore";
    case Q::PerInstance: return rt::String(u"perInstance(") + rt::String::ofInt(q->max) + u")";
    }
    return u"?";
}

rt::String Printer::unopText(Unop op) {
    switch (op) {
    case Unop::OpIncrement: return u"++";
    case Unop::OpDecrement: return u"--";
    case Unop::OpNot: return u"!";
    case Unop::OpNeg: return u"-";
    case Unop::OpNegBits: return u"~";
    }
    return u"?";
}

rt::String Printer::take() {
    rt::String s = rt::join(buffer, u"");
    buffer = new rt::Array<rt::String>();
    return s;
}

rt::String Printer::shaderString(ShaderData* s) {
    buffer = new rt::Array<rt::String>();
    for (TVar* v : *s->vars) {
        addVar(v, VarKind::Var);
        add(u";\n");
    }
    if (s->vars->length() > 0) add(u"\n");
    for (TFunction* f : *s->funs) {
        addFun(f);
        add(u"\n\n");
    }
    return take();
}

rt::String Printer::exprString(TExpr* e) {
    buffer = new rt::Array<rt::String>();
    addExpr(e, u"");
    return take();
}

void Printer::addVar(TVar* v, VarKind defKind, const rt::String& tabs, TVar* parent) {
    static const char16_t* const kindText[] = {u"@global ", u"@input ", u"@param ", u"@var ",
                                               u"@local ",  u"@output ", u"@function "};
    if (v->qualifiers)
        for (VarQualifier* q : *v->qualifiers) add(rt::String(u"@") + qualifierText(q) + u" ");
    if (v->kind != defKind) add(rt::String::fromUnits(kindText[static_cast<int>(v->kind)]));
    add(u"var ");
    if (v->parent == parent) {
        add(v->name);
        if (varId) add(rt::String(u"@") + rt::String::ofInt(v->id));
    } else {
        addVarName(v);
    }
    add(u" : ");
    if (v->type->is(Type::Kind::TStruct)) {
        add(u"{");
        bool first = true;
        for (TVar* m : *v->type->fields) {
            if (!first) add(u", ");
            first = false;
            // A member passed as its own parent is always written with its full path. Its
            // kind is written when it differs from its structure's, the kind a reader gives a
            // member that names none (a varying among the camera's globals).
            addVar(m, v->kind, tabs, m);
        }
        add(u"}");
    } else {
        add(Tools::toString(v->type));
    }
}

void Printer::addFun(TFunction* f) {
    add(u"function ");
    add(f->ref->name);
    add(u"(");
    bool first = true;
    for (TVar* a : *f->args) {
        add(first ? rt::String(u" ") : rt::String(u", "));
        first = false;
        addVar(a, VarKind::Local);
    }
    if (!first) add(u" ");
    add(u") : ");
    add(Tools::toString(f->ret));
    add(u" ");
    addExpr(f->expr, u"");
}

void Printer::addVarName(TVar* v) {
    if (v->parent) {
        addVarName(v->parent);
        add(u".");
    }
    add(v->name);
    if (varId) add(rt::String(u"@") + rt::String::ofInt(v->id));
}

void Printer::addConst(const Const& c) {
    switch (c.kind) {
    case Const::Kind::CNull: add(u"null"); break;
    case Const::Kind::CBool: add(rt::String::ofBool(c.b)); break;
    case Const::Kind::CInt: add(rt::String::ofInt(c.i)); break;
    case Const::Kind::CFloat: add(floatText(c.f)); break;
    case Const::Kind::CString: add(rt::String(u"\"") + c.s + u"\""); break;
    }
}

void Printer::addExpr(TExpr* e, const rt::String& tabs) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TConst: addConst(d->c); break;
    case K::TVar: addVarName(d->v); break;
    case K::TGlobal: add(Tools2::toString(d->g)); break;
    case K::TParenthesis:
        add(u"(");
        addExpr(d->e1, tabs);
        add(u")");
        break;
    case K::TBlock: {
        add(u"{");
        rt::String inner = tabs + u"\t";
        for (TExpr* x : *d->list) {
            add(u"\n");
            add(inner);
            addExpr(x, inner);
            add(u";");
        }
        if (d->list->length() > 0) {
            add(u"\n");
            add(tabs);
        }
        add(u"}");
        break;
    }
    case K::TBinop:
        addExpr(d->e1, tabs);
        add(u" ");
        add(opStr(d->op, d->assignOp));
        add(u" ");
        addExpr(d->e2, tabs);
        break;
    case K::TUnop:
        add(unopText(d->uop));
        addExpr(d->e1, tabs);
        break;
    case K::TVarDecl:
        addVar(d->v, VarKind::Local, tabs);
        if (d->e1) {
            add(u" = ");
            addExpr(d->e1, tabs);
        }
        break;
    case K::TCall: {
        addExpr(d->e1, tabs);
        add(u"(");
        bool first = true;
        for (TExpr* a : *d->list) {
            if (!first) add(u", ");
            first = false;
            addExpr(a, tabs);
        }
        add(u")");
        break;
    }
    case K::TSwiz:
        addExpr(d->e1, tabs);
        add(u".");
        for (Component c : *d->comps) add((*SWIZ())[static_cast<rt::Int>(c)]);
        break;
    case K::TIf:
        add(u"if( ");
        addExpr(d->e1, tabs);
        add(u" ) ");
        addExpr(d->e2, tabs);
        if (d->e3) {
            add(u" else ");
            addExpr(d->e3, tabs);
        }
        break;
    case K::TDiscard: add(u"discard"); break;
    case K::TReturn:
        add(u"return");
        if (d->e1) {
            add(u" ");
            addExpr(d->e1, tabs);
        }
        break;
    case K::TFor:
        add(u"for( ");
        addVarName(d->v);
        add(u" in ");
        addExpr(d->e1, tabs);
        add(u" ) ");
        addExpr(d->e2, tabs);
        break;
    case K::TContinue: add(u"continue"); break;
    case K::TBreak: add(u"break"); break;
    case K::TArray:
        addExpr(d->e1, tabs);
        add(u"[");
        addExpr(d->e2, tabs);
        add(u"]");
        break;
    case K::TArrayDecl: {
        add(u"[");
        bool first = true;
        for (TExpr* x : *d->list) {
            if (!first) add(u", ");
            first = false;
            addExpr(x, tabs);
        }
        add(u"]");
        break;
    }
    case K::TSwitch: {
        add(u"switch( ");
        addExpr(d->e1, tabs);
        add(u") {");
        rt::String inner = tabs + u"\t";
        for (SwitchCase* c : *d->cases) {
            add(u"\n");
            add(tabs);
            add(u"case ");
            bool first = true;
            for (TExpr* v : *c->values) {
                if (!first) add(u", ");
                first = false;
                addExpr(v, tabs);
            }
            add(u":\n");
            add(inner);
            addExpr(c->expr, inner);
        }
        if (d->e2) {
            add(u"\n");
            add(tabs);
            add(u"default:\n");
            add(inner);
            addExpr(d->e2, inner);
        }
        add(u"\n");
        add(tabs);
        add(u"}");
        break;
    }
    case K::TWhile: {
        rt::String inner = tabs + u"\t";
        if (d->normalWhile) {
            add(u"while( ");
            addExpr(d->e1, tabs);
            add(u" ) {\n");
            add(inner);
            addExpr(d->e2, inner);
            add(u"\n");
            add(tabs);
            add(u"}");
        } else {
            add(u"do {\n");
            add(inner);
            addExpr(d->e2, inner);
            add(u"\n");
            add(tabs);
            add(u"} while( ");
            addExpr(d->e1, tabs);
            add(u" )");
        }
        break;
    }
    case K::TMeta:
        add(d->name);
        if (d->consts->length() > 0) {
            add(u"(");
            bool first = true;
            for (const Const& c : *d->consts) {
                if (!first) add(u", ");
                first = false;
                addConst(c);
            }
            add(u")");
        }
        add(u" ");
        addExpr(d->e1, tabs);
        break;
    }
}

}  // namespace gsl
