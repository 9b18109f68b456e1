#include "gsl/GlslOut.h"

#include <cmath>

#include "gsl/Printer.h"
#include "rt/Error.h"

namespace gsl {

namespace {

using K = Type::Kind;
using D = TExprDef::Kind;

const char16_t* const KWD_NAMES[] = {
    u"input",  u"output",   u"discard",  u"dvec2",     u"dvec3",     u"dvec4",  u"hvec2",    u"hvec3",     u"hvec4",
    u"fvec2",  u"fvec3",    u"fvec4",    u"int",       u"float",     u"bool",   u"long",     u"short",     u"double",
    u"half",   u"fixed",    u"unsigned", u"superp",    u"lowp",      u"mediump", u"highp",   u"precision", u"invariant",
    u"discard", u"struct",  u"asm",      u"union",     u"template",  u"this",   u"packed",   u"goto",      u"sizeof",
    u"namespace", u"noline", u"volatile", u"external", u"flat",      u"input",  u"output",   u"out",       u"attribute",
    u"const",  u"uniform",  u"varying",  u"inout",     u"void",
    // The rest of what GLSL ES 3.00 keeps for itself, keywords and words reserved for later
    // versions alike: any of them as a name stops the compiler.
    u"layout", u"centroid", u"smooth", u"in", u"break", u"continue", u"do", u"for", u"while", u"switch", u"case",
    u"default", u"if", u"else", u"true", u"false", u"return", u"mat2", u"mat3", u"mat4", u"mat2x2", u"mat2x3",
    u"mat2x4", u"mat3x2", u"mat3x3", u"mat3x4", u"mat4x2", u"mat4x3", u"mat4x4", u"vec2", u"vec3", u"vec4",
    u"ivec2", u"ivec3", u"ivec4", u"bvec2", u"bvec3", u"bvec4", u"uint", u"uvec2", u"uvec3", u"uvec4",
    u"sampler2D", u"sampler3D", u"samplerCube", u"sampler2DShadow", u"samplerCubeShadow", u"sampler2DArray",
    u"sampler2DArrayShadow", u"isampler2D", u"isampler3D", u"isamplerCube", u"isampler2DArray", u"usampler2D",
    u"usampler3D", u"usamplerCube", u"usampler2DArray", u"coherent", u"restrict", u"readonly", u"writeonly",
    u"resource", u"atomic_uint", u"noperspective", u"patch", u"sample", u"subroutine", u"common", u"partition",
    u"active", u"class", u"enum", u"typedef", u"inline", u"noinline", u"public", u"static", u"extern",
    u"interface", u"filter", u"image1D", u"image2D", u"image3D", u"imageCube", u"iimage1D", u"iimage2D",
    u"iimage3D", u"iimageCube", u"uimage1D", u"uimage2D", u"uimage3D", u"uimageCube", u"image1DArray",
    u"image2DArray", u"iimage1DArray", u"iimage2DArray", u"uimage1DArray", u"uimage2DArray", u"imageBuffer",
    u"iimageBuffer", u"uimageBuffer", u"sampler1D", u"sampler1DShadow", u"sampler1DArray",
    u"sampler1DArrayShadow", u"isampler1D", u"isampler1DArray", u"usampler1D", u"usampler1DArray",
    u"sampler2DRect", u"sampler2DRectShadow", u"isampler2DRect", u"usampler2DRect", u"samplerBuffer",
    u"isamplerBuffer", u"usamplerBuffer", u"sampler2DMS", u"isampler2DMS", u"usampler2DMS", u"sampler2DMSArray",
    u"isampler2DMSArray", u"usampler2DMSArray", u"sampler3DRect", u"cast", u"using"};

// Shared tables live in static data, which the collector scans.
rt::Array<rt::String>* kwdList = nullptr;
rt::Array<rt::String>* globalNames = nullptr;
rt::Map<rt::String, bool>* kwds = nullptr;

[[noreturn]] void fail() { throw rt::Error(u"assert"); }

// The printer's float text, with a "." added to a whole number so that GLSL reads a float.
rt::String floatText(rt::Float f) {
    rt::String s = Printer::floatText(f);
    if (!std::isnan(f) && !s.contains(u".") && !s.contains(u"e")) s += u".";
    return s;
}

bool isVec(Type* t) { return t && t->kind == K::TVec; }

}  // namespace

rt::Array<rt::String>* GlslOut::KWD_LIST() {
    if (!kwdList) {
        kwdList = new rt::Array<rt::String>();
        for (const char16_t* n : KWD_NAMES) kwdList->push(rt::String::fromUnits(n));
    }
    return kwdList;
}

rt::Array<rt::String>* GlslOut::GLOBALS() {
    if (!globalNames) {
        globalNames = new rt::Array<rt::String>();
        for (rt::Int i = 0; i < TGLOBAL_COUNT; i++) {
            auto g = static_cast<TGlobal>(i);
            rt::String name;
            switch (g) {
                case TGlobal::ToInt: name = u"int"; break;
                case TGlobal::ToFloat: name = u"float"; break;
                case TGlobal::ToBool: name = u"bool"; break;
                case TGlobal::LReflect: name = u"reflect"; break;
                case TGlobal::Mat3x4: name = u"_mat3x4"; break;
                case TGlobal::VertexID: name = u"gl_VertexID"; break;
                case TGlobal::InstanceID: name = u"gl_InstanceID"; break;
                case TGlobal::IVec2:
                case TGlobal::IVec3:
                case TGlobal::IVec4:
                case TGlobal::BVec2:
                case TGlobal::BVec3:
                case TGlobal::BVec4: name = globalName(g).toLowerCase(); break;
                default: {
                    rt::String n = globalName(g);
                    name = n.substr(0, 1).toLowerCase() + n.substr(1);
                }
            }
            globalNames->push(name);
        }
    }
    return globalNames;
}

rt::Map<rt::String, bool>* GlslOut::KWDS() {
    if (!kwds) {
        kwds = new rt::Map<rt::String, bool>();
        for (const rt::String& n : *KWD_LIST()) kwds->set(n, true);
        for (const rt::String& n : *GLOBALS()) kwds->set(n, true);
    }
    return kwds;
}

rt::String GlslOut::take() {
    rt::String s = rt::join(buf, u"");
    buf = new rt::Array<rt::String>();
    return s;
}

rt::String GlslOut::run(ShaderData* s) {
    locals = new rt::Map<rt::Int, TVar*>();
    decls = new rt::Array<rt::String>();
    buf = new rt::Array<rt::String>();
    exprValues = new rt::Array<rt::String>();
    intelDriverFix = true;
    decl(u"precision highp float;");
    if (s->funs->length() != 1) fail();
    TFunction* f = (*s->funs)[0];
    isVertex = f->kind == FunctionKind::Vertex;
    initVars(s);

    rt::Array<rt::String>* declsBuf = buf;
    buf = new rt::Array<rt::String>();
    add(u"void main(void) {\n");
    if (f->expr->e->kind == D::TBlock) {
        for (TExpr* e : *f->expr->e->list) {
            add(u"\t");
            addExpr(e, u"\t");
            newLine(e);
        }
    } else {
        addExpr(f->expr, u"");
    }
    add(u"}");
    exprValues->push(take());
    buf = declsBuf;

    // Locals are declared once, at file scope, in name order.
    rt::Array<TVar*>* sorted = locals->values();
    sorted->sort([](TVar* a, TVar* b) { return a->name.compare(b->name); });
    for (TVar* v : *sorted) {
        addVar(v);
        add(u";\n");
    }
    add(u"\n");
    for (const rt::String& e : *exprValues) {
        add(e);
        add(u"\n\n");
    }

    if (glES) {
        rt::Int v = version && *version >= 100 ? *version : 100;
        decl(u"#version " + rt::String::ofInt(v) + (version && *version > 150 ? rt::String(u" es") : rt::String(u"")));
    } else if (version) {
        decl(u"#version " + rt::String::ofInt(*version > 150 ? 150 : *version));
    } else {
        decl(u"#version 130");
    }
    decls->push(take());
    return rt::join(decls, u"\n");
}

void GlslOut::decl(const rt::String& line) {
    if (decls->contains(line)) return;
    if (line.startsWith(u"#"))
        decls->insert(0, line);
    else
        decls->push(line);
}

void GlslOut::addSize(const SizeDecl& size) {
    if (size.kind == SizeDecl::Kind::SVar) {
        add(varName(size.v));
        return;
    }
    add(rt::String::ofInt(size.n == 1 && intelDriverFix ? 2 : size.n));
}

void GlslOut::addType(Type* t) {
    switch (t->kind) {
        case K::TVoid: add(u"void"); break;
        case K::TInt: add(u"int"); break;
        case K::TBool: add(u"bool"); break;
        case K::TFloat: add(u"float"); break;
        case K::TString: add(u"string"); break;
        case K::TVec: {
            rt::String prefix = t->vecType == VecType::VInt    ? rt::String(u"ivec")
                                : t->vecType == VecType::VBool ? rt::String(u"bvec")
                                                               : rt::String(u"vec");
            add(prefix + rt::String::ofInt(t->size));
            break;
        }
        case K::TBytes: add(u"vec" + rt::String::ofInt(t->size)); break;
        case K::TMat3: add(u"mat3"); break;
        case K::TMat4: add(u"mat4"); break;
        case K::TMat3x4:
            decl(MAT34());
            add(u"_mat3x4");
            break;
        case K::TSampler2D: add(u"sampler2D"); break;
        case K::TSamplerCube: add(u"samplerCube"); break;
        case K::TSampler2DArray:
            if (glES) decl(u"precision lowp sampler2DArray;");
            add(u"sampler2DArray");
            break;
        case K::TStruct:
            add(u"struct { ");
            for (TVar* m : *t->fields) {
                addVar(m);
                add(u";");
            }
            add(u" }");
            break;
        case K::TFun: add(u"function"); break;
        case K::TArray:
            addType(t->elem);
            add(u"[");
            addSize(t->count);
            add(u"]");
            break;
        case K::TChannel: add(u"channel" + rt::String::ofInt(t->size)); break;
        case K::TBuffer: fail();
    }
}

void GlslOut::addVar(TVar* v) {
    // Declared as its innermost element, the sizes following the name: vec4 vertexParams[6].
    auto write = [this, v](auto& self, Type* t) -> void {
        if (t->kind == K::TArray) {
            self(self, t->elem);
            add(u"[");
            addSize(t->count);
            add(u"]");
        } else {
            addType(t);
            add(u" ");
            add(varName(v));
        }
    };
    Type* t = v->type;
    if (t->kind == K::TBuffer) {
        add(u"uniform_buffer" + rt::String::ofInt(uniformBuffer++) + u" { ");
        write(write, Type::TArray(t->elem, t->count));
        add(u"; }");
        return;
    }
    write(write, t);
}

void GlslOut::initVars(ShaderData* s) {
    uniformBuffer = 0;
    outIndex = 0;
    outIndexes = new rt::Map<rt::Int, rt::Int>();
    for (TVar* v : *s->vars) initVar(v);
    add(u"\n");
    if (outIndex < 2)
        outIndexes = nullptr;
    else if (!isVertex && legacy())
        decl(u"#extension GL_EXT_draw_buffers : enable");
}

void GlslOut::initVar(TVar* v) {
    switch (v->kind) {
        case VarKind::Global:
        case VarKind::Param:
            if (v->type->kind == K::TBuffer) add(u"layout(std140) ");
            add(u"uniform ");
            break;
        case VarKind::Input: add(legacy() ? rt::String(u"attribute ") : rt::String(u"in ")); break;
        case VarKind::Var:
            add(legacy() ? rt::String(u"varying ") : isVertex ? rt::String(u"out ") : rt::String(u"in "));
            break;
        case VarKind::Output:
            if (legacy()) {
                outIndexes->set(v->id, outIndex++);
                return;
            }
            if (isVertex) return;
            if (glES)
                add(u"layout(location=" + rt::String::ofInt(outIndex++) + u") out ");
            else
                add(u"out ");
            break;
        case VarKind::Local: break;
        case VarKind::Function: return;
    }
    if (v->qualifiers)
        for (VarQualifier* q : *v->qualifiers) {
            if (q->kind != VarQualifier::Kind::Precision) continue;
            add(Printer::qualifierText(q) + u" ");
        }
    addVar(v);
    add(u";\n");
}

rt::String GlslOut::varName(TVar* v) {
    if (v->kind == VarKind::Output) {
        if (isVertex) return u"gl_Position";
        if (legacy()) {
            if (!outIndexes) return u"gl_FragColor";
            return u"gl_FragData[" + rt::String::ofInt(outIndexes->get(v->id)) + u"]";
        }
    }
    if (varNames->exists(v->id)) return varNames->get(v->id);
    rt::String n = v->name;
    if (KWDS()->exists(n)) n = u"_" + n;
    // A word with "_" in front may still be taken by a built-in ("mat3x4" becomes the 3x4
    // matrix structure's own name).
    if (allNames->exists(n) || KWDS()->exists(n)) {
        rt::Int k = 2;
        while (allNames->exists(n + u"_" + rt::String::ofInt(k))) k++;
        n = n + u"_" + rt::String::ofInt(k);
    }
    varNames->set(v->id, n);
    allNames->set(n, v->id);
    return n;
}

rt::String GlslOut::getFunName(TGlobal g, rt::Array<TExpr*>* args, Type* resultType) {
    Type* first = args && args->length() > 0 ? (*args)[0]->t : nullptr;
    switch (g) {
        case TGlobal::Mod:
            if (resultType && resultType->kind == K::TInt && glES) {
                decl(u"int _imod( int x, int y ) { return int(mod(float(x),float(y))); }");
                return u"_imod";
            }
            break;
        case TGlobal::Texture:
            if (legacy() && first) {
                if (first->kind == K::TSamplerCube) return u"textureCube";
                if (first->kind == K::TSampler2D || first->kind == K::TSampler2DArray || first->kind == K::TChannel)
                    return u"texture2D";
            }
            break;
        case TGlobal::TextureLod:
            if (legacy()) {
                decl(u"#extension GL_EXT_shader_texture_lod : enable");
                return first && first->kind == K::TSamplerCube ? rt::String(u"textureCubeLodEXT")
                                                               : rt::String(u"texture2DLodEXT");
            }
            break;
        case TGlobal::Mat3:
            if (first && first->kind == K::TMat3x4) {
                decl(MAT34());
                decl(u"mat3 _mat3( _mat3x4 v ) { return mat3(v.a.xyz,v.b.xyz,v.c.xyz); }");
                return u"_mat3";
            }
            break;
        case TGlobal::Mat3x4:
            decl(MAT34());
            // The 3x4 matrix is a structure of three vec4, which GLSL builds only from three
            // vectors: the form taken from a 4x4 matrix keeps its first three vectors, the
            // ones a 4x4 matrix read from a parameter array is built from first.
            if (args && args->length() == 1 && first && first->kind == K::TMat4) {
                decl(u"_mat3x4 _mat3x4m( mat4 m ) { return _mat3x4(m[0],m[1],m[2]); }");
                return u"_mat3x4m";
            }
            break;
        case TGlobal::Pack:
            decl(u"vec4 pack( float v ) { vec4 color = fract(v * vec4(1, 255, 255.*255., 255.*255.*255.)); return "
                 u"color - color.yzww * vec4(1. / 255., 1. / 255., 1. / 255., 0.); }");
            break;
        case TGlobal::Unpack:
            decl(u"float unpack( vec4 color ) { return dot(color,vec4(1., 1. / 255., 1. / (255. * 255.), 1. / (255. * "
                 u"255. * 255.))); }");
            break;
        case TGlobal::PackNormal:
            decl(u"vec4 packNormal( vec3 v ) { return vec4((v + vec3(1.)) * vec3(0.5),1.); }");
            break;
        case TGlobal::UnpackNormal:
            decl(u"vec3 unpackNormal( vec4 v ) { return normalize((v.xyz - vec3(0.5)) * vec3(2.)); }");
            break;
        case TGlobal::ScreenToUv:
            decl(u"vec2 screenToUv( vec2 v ) { return v * vec2(0.5,-0.5) + vec2(0.5,0.5); }");
            break;
        case TGlobal::UvToScreen:
            decl(u"vec2 uvToScreen( vec2 v ) { return v * vec2(2.,-2.) + vec2(-1., 1.); }");
            break;
        case TGlobal::DFdx:
        case TGlobal::DFdy:
        case TGlobal::Fwidth: decl(u"#extension GL_OES_standard_derivatives:enable"); break;
        default: break;
    }
    return (*GLOBALS())[static_cast<rt::Int>(g)];
}

bool GlslOut::isBlock(TExpr* e) {
    TExprDef* d = e->e;
    switch (d->kind) {
        case D::TBlock: return true;
        case D::TFor: return isBlock(d->e2);
        case D::TWhile: return d->normalWhile && isBlock(d->e2);
        default: return false;
    }
}

void GlslOut::newLine(TExpr* e) { add(isBlock(e) ? rt::String(u"\n") : rt::String(u";\n")); }

void GlslOut::addValue(TExpr* e, const rt::String& indent) {
    TExprDef* d = e->e;
    switch (d->kind) {
        case D::TBlock: {
            // A block whose value is used becomes a helper function returning its last element.
            rt::String name = u"val" + rt::String::ofInt(exprIds++);
            rt::Array<rt::String>* outer = buf;
            buf = new rt::Array<rt::String>();
            addType(e->t);
            add(u" " + name + u"(void)");
            auto* list = d->list->copy();
            if (list->length() > 0) {
                TExpr* last = list->last();
                (*list)[list->length() - 1] = new TExpr(TExprDef::TReturn(last), e->t, last->p);
            }
            addExpr(new TExpr(TExprDef::TBlock(list), e->t, e->p), u"");
            exprValues->push(take());
            buf = outer;
            add(name + u"()");
            break;
        }
        case D::TIf:
            add(u"( ");
            addValue(d->e1, indent);
            add(u" ) ? ");
            addValue(d->e2, indent);
            add(u" : ");
            addValue(d->e3, indent);
            break;
        case D::TMeta: addValue(d->e1, indent); break;
        default: addExpr(e, indent);
    }
}

void GlslOut::addExpr(TExpr* e, const rt::String& indent) {
    TExprDef* d = e->e;
    switch (d->kind) {
        case D::TConst:
            switch (d->c.kind) {
                case Const::Kind::CNull: add(u"null"); break;
                case Const::Kind::CBool: add(rt::String::ofBool(d->c.b)); break;
                case Const::Kind::CInt: add(rt::String::ofInt(d->c.i)); break;
                case Const::Kind::CFloat: add(floatText(d->c.f)); break;
                case Const::Kind::CString: add(u"\"" + d->c.s + u"\""); break;
            }
            break;
        case D::TVar: add(varName(d->v)); break;
        case D::TGlobal: add((*GLOBALS())[static_cast<rt::Int>(d->g)]); break;
        case D::TParenthesis:
            add(u"(");
            addValue(d->e1, indent);
            add(u")");
            break;
        case D::TBlock: {
            add(u"{\n");
            rt::String inner = indent + u"\t";
            for (TExpr* x : *d->list) {
                add(inner);
                addExpr(x, inner);
                newLine(x);
            }
            add(indent + u"}");
            break;
        }
        case D::TBinop: addBinop(e, indent); break;
        case D::TUnop:
            add(Printer::unopText(d->uop));
            addValue(d->e1, indent);
            break;
        case D::TVarDecl:
            locals->set(d->v->id, d->v);
            if (d->e1) {
                add(varName(d->v) + u" = ");
                addValue(d->e1, indent);
            } else {
                add(u"/*var*/");
            }
            break;
        case D::TCall: {
            TExprDef* callee = d->e1->e;
            rt::Array<TExpr*>* args = d->list ? d->list : new rt::Array<TExpr*>();
            if (callee->kind == D::TGlobal && callee->g == TGlobal::Saturate && args->length() == 1) {
                add(u"clamp(");
                addValue((*args)[0], indent);
                add(u", 0., 1.)");
                break;
            }
            if (callee->kind == D::TGlobal)
                add(getFunName(callee->g, args, e->t));
            else
                addValue(d->e1, indent);
            add(u"(");
            for (rt::Int i = 0; i < args->length(); i++) {
                if (i > 0) add(u", ");
                addValue((*args)[i], indent);
            }
            add(u")");
            break;
        }
        case D::TSwiz: {
            if (d->e1->t && d->e1->t->kind == K::TFloat) {
                // A scalar spread over a vector.
                for (Component c : *d->comps)
                    if (c != Component::X) fail();
                rt::Int n = d->comps->length();
                if (n == 1) {
                    addValue(d->e1, indent);
                    break;
                }
                rt::String ns = rt::String::ofInt(n);
                rt::String args = n == 2 ? rt::String(u"v,v") : n == 3 ? rt::String(u"v,v,v") : rt::String(u"v,v,v,v");
                decl(u"vec" + ns + u" _vec" + ns + u"( float v ) { return vec" + ns + u"(" + args + u"); }");
                add(u"_vec" + ns + u"(");
                addValue(d->e1, indent);
                add(u")");
                break;
            }
            addValue(d->e1, indent);
            add(u".");
            for (Component c : *d->comps) add((*Printer::SWIZ())[static_cast<rt::Int>(c)]);
            break;
        }
        case D::TIf:
            add(u"if( ");
            addValue(d->e1, indent);
            add(u") ");
            addExpr(d->e2, indent);
            if (d->e3) {
                if (!isBlock(d->e2)) add(u";");
                add(u" else ");
                addExpr(d->e3, indent);
            }
            break;
        case D::TDiscard: add(u"discard"); break;
        case D::TReturn:
            if (d->e1) {
                add(u"return ");
                addValue(d->e1, indent);
            } else {
                add(u"return");
            }
            break;
        case D::TFor: {
            locals->set(d->v->id, d->v);
            TExprDef* range = d->e1->e;
            if (range->kind != D::TBinop || range->op != Binop::OpInterval) fail();
            rt::String n = varName(d->v);
            add(u"for(" + n + u"=");
            addValue(range->e1, indent);
            add(u";" + n + u"<");
            addValue(range->e2, indent);
            add(u";" + n + u"++) ");
            addExpr(d->e2, indent);
            break;
        }
        case D::TContinue: add(u"continue"); break;
        case D::TBreak: add(u"break"); break;
        case D::TArray:
            addValue(d->e1, indent);
            add(u"[");
            addValue(d->e2, indent);
            add(u"]");
            break;
        case D::TArrayDecl:
            add(u"[");
            for (rt::Int i = 0; i < d->list->length(); i++) {
                if (i > 0) add(u", ");
                addValue((*d->list)[i], indent);
            }
            add(u"]");
            break;
        case D::TSwitch: add(u"switch(...)"); break;
        case D::TWhile:
            if (d->normalWhile) {
                add(u"while( ");
                addValue(d->e1, indent);
                add(u" ) ");
                addExpr(d->e2, indent);
            } else {
                add(u"do ");
                // GLSL wants a complete statement before "while": a single statement is
                // written inside a block of its own.
                TExpr* body = d->e2;
                if (body->e->kind != D::TBlock)
                    body = new TExpr(TExprDef::TBlock(new rt::Array<TExpr*>({body})), body->t, body->p);
                addExpr(body, indent + u"\t");
                add(u" while( ");
                addValue(d->e1, indent);
                add(u" )");
            }
            break;
        case D::TMeta: addExpr(d->e1, indent); break;
    }
}

void GlslOut::addBinop(TExpr* e, const rt::String& indent) {
    TExprDef* d = e->e;
    TExpr* a = d->e1;
    TExpr* b = d->e2;
    Binop op = d->op;
    bool compound = op == Binop::OpAssignOp;
    Binop applied = compound ? d->assignOp : op;
    if (applied == Binop::OpMult && isVec(a->t) && a->t->size == 3 && a->t->vecType == VecType::VFloat && b->t &&
        b->t->kind == K::TMat3x4 && (compound || op == Binop::OpMult)) {
        decl(MAT34());
        decl(u"vec3 m3x4mult( vec3 v, _mat3x4 m) { vec4 ve = vec4(v,1.0); return "
             u"vec3(dot(m.a,ve),dot(m.b,ve),dot(m.c,ve)); }");
        if (compound) {
            addValue(a, indent);
            add(u" = ");
        }
        add(u"m3x4mult(");
        addValue(a, indent);
        add(u",");
        addValue(b, indent);
        add(u")");
        return;
    }
    const char16_t* cmp = nullptr;
    switch (op) {
        case Binop::OpEq: cmp = u"equal"; break;
        case Binop::OpNotEq: cmp = u"notEqual"; break;
        case Binop::OpGt: cmp = u"greaterThan"; break;
        case Binop::OpGte: cmp = u"greaterThanEqual"; break;
        case Binop::OpLt: cmp = u"lessThan"; break;
        case Binop::OpLte: cmp = u"lessThanEqual"; break;
        default: break;
    }
    if (cmp && isVec(a->t) && isVec(b->t)) {
        // A vector comparison yields a float vector of 0 and 1.
        add(u"vec" + rt::String::ofInt(a->t->size) + u"(" + rt::String::fromUnits(cmp) + u"(");
        addValue(a, indent);
        add(u",");
        addValue(b, indent);
        add(u"))");
        return;
    }
    if (op == Binop::OpUShr) {
        decl(u"int _ushr( int i, int j ) { return int(uint(i) >> uint(j)); }");
        add(u"_ushr(");
        addValue(a, indent);
        add(u",");
        addValue(b, indent);
        add(u")");
        return;
    }
    if (applied == Binop::OpMod && (compound || op == Binop::OpMod) && !(e->t && e->t->kind == K::TInt)) {
        if (compound) {
            addValue(a, indent);
            add(u" = ");
        }
        auto* args = new rt::Array<TExpr*>({a, b});
        auto* callee = new TExpr(TExprDef::TGlobal(TGlobal::Mod), nullptr, e->p);
        addExpr(new TExpr(TExprDef::TCall(callee, args), e->t, e->p), indent);
        return;
    }
    addValue(a, indent);
    add(u" " + Printer::opStr(op, applied) + u" ");
    addValue(b, indent);
}

}  // namespace gsl
