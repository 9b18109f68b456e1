#pragma once
// Writes one flattened program stage as GLSL ES text. The driver makes one writer per program
// and runs it on the vertex stage, then on the fragment stage: names are shared by the two
// runs, so a variable keeps one emitted name in both stages (which ties a vertex output to the
// fragment input of the same variable) and emitted names are unique across the pair; the
// driver reads `varNames` to find each vertex input's attribute name.
//
// The text starts with the version line, then extension lines, "precision highp float;",
// helper declarations in first-use order, the declarations of the program's variables, the
// locals of the function (declared once, at file scope), helper functions made from value
// blocks and finally main. The older forms (attribute, varying, gl_FragColor, texture2D) are
// written when glES is 2.0 or less.
#include <optional>

#include "gsl/Ast.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {

class GlslOut : public rt::Object {
public:
    // Names a variable may not take: GLSL keywords and reserved words (three appear twice).
    static rt::Array<rt::String>* KWD_LIST();
    // The GLSL name of every built-in, by TGlobal index.
    static rt::Array<rt::String>* GLOBALS();
    // Every entry of KWD_LIST and GLOBALS.
    static rt::Map<rt::String, bool>* KWDS();
    // The declaration of the 3x4 matrix type.
    static rt::String MAT34() { return u"struct _mat3x4 { vec4 a; vec4 b; vec4 c; };"; }

    // -- writing --
    // The whole text of one stage; s must hold exactly one function (the stage's entry).
    rt::String run(ShaderData* s);

    // -- building steps, appending to the current builder --
    // Adds a line before the body once: "#" lines go in front, others at the end.
    void decl(const rt::String& line);
    void addType(Type* t);
    void addVar(TVar* v);
    void addValue(TExpr* e, const rt::String& indent);
    void addBlock(TExpr* e, const rt::String& indent) { addExpr(e, indent); }
    void addExpr(TExpr* e, const rt::String& indent);
    void newLine(TExpr* e);
    void initVar(TVar* v);
    void initVars(ShaderData* s);
    rt::String varName(TVar* v);
    rt::String getFunName(TGlobal g, rt::Array<TExpr*>* args, Type* resultType);
    static bool isBlock(TExpr* e);

    rt::Array<rt::String>* buf = new rt::Array<rt::String>();  // the text being written
    rt::Int exprIds = 0;  // helper functions made from value blocks: "val" + n
    rt::Array<rt::String>* exprValues = new rt::Array<rt::String>();  // helpers, then main
    rt::Map<rt::Int, TVar*>* locals = new rt::Map<rt::Int, TVar*>();
    rt::Array<rt::String>* decls = new rt::Array<rt::String>();
    bool isVertex = false;
    rt::Map<rt::String, rt::Int>* allNames = new rt::Map<rt::String, rt::Int>();  // emitted name -> variable id
    rt::Map<rt::Int, rt::Int>* outIndexes = nullptr;  // output numbers, glES <= 2 only
    bool intelDriverFix = false;  // array sizes of 1 are written 2
    rt::Int uniformBuffer = 0;
    rt::Int outIndex = 0;
    rt::Map<rt::Int, rt::String>* varNames = new rt::Map<rt::Int, rt::String>();  // variable id -> emitted name
    std::optional<rt::Float> glES;
    std::optional<rt::Int> version;

private:
    void add(const rt::String& s) { buf->push(s); }
    // Empties the current builder and returns its text.
    rt::String take();
    bool legacy() const { return glES && *glES <= 2; }
    void addSize(const SizeDecl& size);
    void addBinop(TExpr* e, const rt::String& indent);
};

}  // namespace gsl
