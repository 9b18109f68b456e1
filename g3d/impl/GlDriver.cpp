#include "g3d/impl/GlDriver.h"

#include <cstdio>
#include <cstring>

#include "g3d/Buffer.h"
#include "g3d/BufferFlag.h"
#include "g3d/Vector.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Defaults.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Stencil.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gcore/BitmapData.h"
#include "gcore/MainLoop.h"
#include "gcore/Pixels.h"
#include "gsl/AllocParam.h"
#include "gsl/Ast.h"
#include "gsl/GlslOut.h"
#include "gsl/RuntimeShader.h"
#include "gsl/RuntimeShaderData.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Regex.h"
#include "sdl/GL.h"
#include "sdl/Window.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

namespace g3d::impl {

using sdl::GL;

const rt::Int GlDriver::FACES[4] = {0, GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
const rt::Int GlDriver::BLEND[15] = {
    GL_ONE, GL_ZERO, GL_SRC_ALPHA, GL_SRC_COLOR, GL_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA,
    GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_DST_ALPHA, GL_ONE_MINUS_DST_COLOR, GL_CONSTANT_COLOR, GL_CONSTANT_ALPHA,
    GL_ONE_MINUS_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE};
const rt::Int GlDriver::COMPARE[8] = {GL_ALWAYS, GL_NEVER, GL_EQUAL, GL_NOTEQUAL,
                                      GL_GREATER, GL_GEQUAL, GL_LESS, GL_LEQUAL};
const rt::Int GlDriver::STENCIL_OP[8] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                         GL_INCR_WRAP, GL_DECR, GL_DECR_WRAP, GL_INVERT};
const rt::Int GlDriver::OP[5] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
const rt::Int GlDriver::CUBE_FACES[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                         GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                         GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
const rt::Int GlDriver::CBUFFERS[32] = {
    GL_COLOR_ATTACHMENT0,      GL_COLOR_ATTACHMENT0 + 1,  GL_COLOR_ATTACHMENT0 + 2,  GL_COLOR_ATTACHMENT0 + 3,
    GL_COLOR_ATTACHMENT0 + 4,  GL_COLOR_ATTACHMENT0 + 5,  GL_COLOR_ATTACHMENT0 + 6,  GL_COLOR_ATTACHMENT0 + 7,
    GL_COLOR_ATTACHMENT0 + 8,  GL_COLOR_ATTACHMENT0 + 9,  GL_COLOR_ATTACHMENT0 + 10, GL_COLOR_ATTACHMENT0 + 11,
    GL_COLOR_ATTACHMENT0 + 12, GL_COLOR_ATTACHMENT0 + 13, GL_COLOR_ATTACHMENT0 + 14, GL_COLOR_ATTACHMENT0 + 15,
    GL_COLOR_ATTACHMENT0 + 16, GL_COLOR_ATTACHMENT0 + 17, GL_COLOR_ATTACHMENT0 + 18, GL_COLOR_ATTACHMENT0 + 19,
    GL_COLOR_ATTACHMENT0 + 20, GL_COLOR_ATTACHMENT0 + 21, GL_COLOR_ATTACHMENT0 + 22, GL_COLOR_ATTACHMENT0 + 23,
    GL_COLOR_ATTACHMENT0 + 24, GL_COLOR_ATTACHMENT0 + 25, GL_COLOR_ATTACHMENT0 + 26, GL_COLOR_ATTACHMENT0 + 27,
    GL_COLOR_ATTACHMENT0 + 28, GL_COLOR_ATTACHMENT0 + 29, GL_COLOR_ATTACHMENT0 + 30, GL_COLOR_ATTACHMENT0 + 31};
const rt::Int GlDriver::TFILTERS[3][2][2] = {
    {{GL_NEAREST, GL_NEAREST}, {GL_LINEAR, GL_LINEAR}},                                 // MipMap None
    {{GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST}, {GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST}},  // MipMap Nearest
    {{GL_NEAREST, GL_NEAREST_MIPMAP_LINEAR}, {GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR}},    // MipMap Linear
};
const rt::Int GlDriver::TWRAP[2] = {GL_CLAMP_TO_EDGE, GL_REPEAT};

namespace {

// Not in the ES 3.0 header; the ES drivers of this platform never get it (see the constructor).
constexpr rt::Int TEXTURE_CUBE_MAP_SEAMLESS = 0x884F;

// One row per gcore::PixelFormat, by constructor index.
struct FormatRow {
    rt::Int internalFmt;  // ordinary textures; 0 refused
    rt::Int pixelFmt;
    rt::Int compressedFmt;  // textures flagged CompressedTexture; 0 refused
    bool supported;         // isSupportedFormat before the feature checks
};

constexpr FormatRow FORMATS[] = {
    {0, 0, 0, false},  // ARGB
    {GL_RGBA8, GL_UNSIGNED_BYTE, 0, false},  // BGRA
    {GL_RGBA, GL_UNSIGNED_BYTE, 0, true},  // RGBA
    {GL_RGBA16F, GL_HALF_FLOAT, 0, true},  // RGBA16F
    {GL_RGBA32F, GL_FLOAT, 0, true},  // RGBA32F
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, GL_RGBA, false},  // GL_UNSIGNED_SHORT_4_4_4_4
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, GL_RGBA, false},  // GL_UNSIGNED_SHORT_5_5_5_1
    {0, GL_RGB, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, false},  // GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG
    {0, GL_RGB, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, false},  // GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG
    {0, GL_RGB, GL_ETC1_RGB8_OES, false},  // GL_COMPRESSED_RGB8_ETC1
    {0, GL_RGB, GL_COMPRESSED_RGB8_ETC2, false},  // GL_COMPRESSED_RGB8_ETC2
    {0, GL_RGB, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, false},  // GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2
    {0, GL_RGB, GL_COMPRESSED_RGBA8_ETC2_EAC, false},  // GL_COMPRESSED_RGBA8_ETC2_EAC
    {0, GL_RGB, GL_COMPRESSED_RGBA_ASTC_5x5_KHR, false},  // GL_COMPRESSED_RGBA_ASTC_5x5
    {0, GL_RGB, GL_COMPRESSED_RGBA_ASTC_6x6_KHR, false},  // GL_COMPRESSED_RGBA_ASTC_6x6
    {GL_R8, GL_UNSIGNED_BYTE, 0, true},  // R8
    {GL_R16F, GL_HALF_FLOAT, 0, true},  // R16F
    {GL_R32F, GL_FLOAT, 0, true},  // R32F
    {GL_RG8, GL_UNSIGNED_BYTE, 0, true},  // RG8
    {GL_RG16F, GL_HALF_FLOAT, 0, true},  // RG16F
    {GL_RG32F, GL_FLOAT, 0, true},  // RG32F
    {GL_RGB, GL_UNSIGNED_BYTE, 0, true},  // RGB8
    {GL_RGB16F, GL_HALF_FLOAT, 0, true},  // RGB16F
    {GL_RGB32F, GL_FLOAT, 0, true},  // RGB32F
    {GL_SRGB8, GL_UNSIGNED_BYTE, 0, true},  // SRGB
    {GL_SRGB8_ALPHA8, GL_UNSIGNED_BYTE, 0, true},  // SRGB_ALPHA
    {GL_RGB10_A2, GL_UNSIGNED_INT_2_10_10_10_REV, 0, true},  // RGB10A2
    {GL_R11F_G11F_B10F, GL_UNSIGNED_INT_10F_11F_11F_REV, 0, true},  // RG11B10UF
};
constexpr rt::Int FORMAT_COUNT = sizeof FORMATS / sizeof FORMATS[0];

const FormatRow& formatRow(gcore::PixelFormat f) {
    static_assert(FORMAT_COUNT == 28);
    auto i = static_cast<rt::Int>(f);
    if (i < 0 || i >= FORMAT_COUNT) throw rt::Error(u"assert");
    return FORMATS[i];
}

rt::String formatName(gcore::PixelFormat f) { return gcore::pixelFormatName(f); }

// The constructor text of a type, as messages show it.
rt::String typeText(gsl::Type* t) {
    using K = gsl::Type::Kind;
    static const char16_t* const NAMES[] = {u"TVoid",   u"TInt",         u"TBool",           u"TFloat",
                                            u"TString", u"TVec",         u"TMat3",           u"TMat4",
                                            u"TMat3x4", u"TBytes",       u"TSampler2D",      u"TSampler2DArray",
                                            u"TSamplerCube", u"TStruct", u"TFun",            u"TArray",
                                            u"TBuffer", u"TChannel"};
    if (!t) return u"null";
    rt::String name = rt::String::fromUnits(NAMES[static_cast<int>(t->kind)]);
    switch (t->kind) {
        case K::TVec: {
            static const char16_t* const VT[] = {u"VInt", u"VFloat", u"VBool"};
            return name + u"(" + rt::String::ofInt(t->size) + u"," + rt::String::fromUnits(VT[static_cast<int>(t->vecType)]) +
                   u")";
        }
        case K::TBytes:
        case K::TChannel: return name + u"(" + rt::String::ofInt(t->size) + u")";
        case K::TArray:
        case K::TBuffer: return name + u"(" + typeText(t->elem) + u")";
        default: return name;
    }
}

bool hasFlag(rt::Int flags, BufferFlag f) { return (flags & flagBit(f)) != 0; }

// Uploads n rows of 4 floats to a uniform array; a location below 0 is an array the GL
// compiler removed.
void uploadRows(rt::Int location, rt::Int n, rt::Array<float>* rows) {
    if (location < 0) return;
    if (rows->length() < n * 4) throw rt::Error(u"assert");
    GL::uniform4fv(location, n, rows->begin());
}

}  // namespace

// -- life cycle --

GlDriver::GlDriver(sdl::Window* window, rt::Int antiAlias) : window(window) {
    defStencil = new mat::Stencil();
    drawMode = GL_TRIANGLES;
    if (isDisposed()) return;
    commonFB = GL::createFramebuffer();
    if (initVersion(GL::getParameter(GL_VERSION), GL::getParameter(GL_SHADING_LANGUAGE_VERSION))) {
        // Desktop GL draws nothing without a vertex array object.
        commonVA = GL::createVertexArray();
        GL::bindVertexArray(commonVA);
    }
    glDebug = false;
    // Seamless cube sampling is always on in ES; asking for it there is an error.
    if (commonVA) GL::enable(TEXTURE_CUBE_MAP_SEAMLESS);
    GL::pixelStorei(GL_PACK_ALIGNMENT, 1);
    GL::pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GL::finish();
}

bool GlDriver::initVersion(rt::String glVersion, rt::String glslVersion) {
    bool desktop = true;
    if (!glVersion.isNull()) {
        rt::Regex* es = rt::Regex::create(u"ES ([0-9]+\\.[0-9]+)");
        if (es->match(glVersion)) {
            glES = es->matched(1).parseFloat();
            desktop = false;
        }
    }
    if (!glslVersion.isNull()) {
        rt::Regex* v = rt::Regex::create(u"[0-9]+\\.[0-9]+");
        if (v->match(glslVersion)) shaderVersion = rt::toInt(std::round(v->matched(0).parseFloat() * 100));
    }
    rt::String line = u"GLES is " + rt::String::ofFloat(glES) + u" - shaderVersion is " +
                      (shaderVersion ? rt::String::ofInt(*shaderVersion) : rt::String(u"null")) + u". ";
    std::printf("%s\n", line.utf8());
    if (glES < 3 || !shaderVersion || *shaderVersion <= 299) {
        std::printf("Forcing to mobile GLES 3 v 300\n");
        glES = 3.0;
        shaderVersion = 300;
    }
    return desktop;
}

void GlDriver::init(rt::Fn<void(bool)> onCreate, bool forceSoftware) {
    gcore::MainLoop::delay([onCreate] { onCreate(false); }, 1);
}

rt::String GlDriver::getDriverName(bool details) {
    rt::String renderer = GL::getParameter(GL_RENDERER);
    if (renderer.isNull()) renderer = u"";
    if (details) {
        rt::String version = GL::getParameter(GL_VERSION);
        return u"OpenGL " + renderer + u" GLv" + (version.isNull() ? rt::String(u"") : version);
    }
    rt::Int slash = renderer.indexOf(u"/");
    return u"OpenGL " + (slash < 0 ? renderer : renderer.substr(0, slash));
}

void GlDriver::setRenderFlag(RenderFlag r, rt::Int value) { rightHanded = value > 0; }

void GlDriver::setDebug(bool d) { debug = d; }

// -- capabilities --

bool GlDriver::hasFeature(Feature f) { return checkFeature(f); }

bool GlDriver::checkFeature(Feature f) {
    switch (f) {
        case Feature::FloatTextures:
        case Feature::AllocDepthBuffer:
        case Feature::HardwareAccelerated:
        case Feature::MultipleRenderTargets:
        case Feature::BottomLeftCoords: return true;
        case Feature::ShaderModel3: return glES >= 3;
        case Feature::StandardDerivatives:
        case Feature::Queries:
        case Feature::SRGBTextures:
        case Feature::Wireframe: return false;
    }
    return false;
}

bool GlDriver::isSupportedFormat(gcore::PixelFormat fmt) {
    using F = gcore::PixelFormat;
    if (fmt == F::RGBA16F || fmt == F::RGBA32F) return hasFeature(Feature::FloatTextures);
    if (fmt == F::SRGB || fmt == F::SRGB_ALPHA) return hasFeature(Feature::SRGBTextures);
    return formatRow(fmt).supported;
}

bool GlDriver::isDisposed() { return !window || !window->glctx; }

// -- frame --

void GlDriver::begin(rt::Int frameNumber) {
    frame = frameNumber;
    GL::useProgram(0);
    curShader = nullptr;
    curBuffer = nullptr;
}

void GlDriver::end() {
    if (isDisposed()) {
        // The fences died with the context.
        for (void*& f : frameFences) f = nullptr;
        return;
    }
    // The slot the new fence takes holds the oldest frame's: wait for that frame first, so that
    // at most MAX_FRAMES_IN_FLIGHT frames stay queued whatever the window's swap does.
    if (void* oldest = frameFences[nextFence]) finishFence(oldest);
    frameFences[nextFence] = GL::fenceSync();
    nextFence = (nextFence + 1) % MAX_FRAMES_IN_FLIGHT;
    GL::flush();
}

rt::Int GlDriver::framesInFlight() const {
    rt::Int n = 0;
    for (void* f : frameFences)
        if (f) n++;
    return n;
}

void GlDriver::finishFence(void* fence) {
    // A frame takes milliseconds; waiting in steps of a second only keeps each GL call short.
    // A failed wait (the context went away) ends it: nothing is left to wait for.
    constexpr std::uint64_t STEP_NS = 1000000000;
    while (GL::clientWaitSync(fence, STEP_NS) == GL_TIMEOUT_EXPIRED) {
    }
    GL::deleteSync(fence);
}

void GlDriver::present() {
    if (window) window->present();
}

void GlDriver::resize(rt::Int width, rt::Int height) {
    bufferWidth = width;
    bufferHeight = height;
    GL::viewport(0, 0, width, height);
    if (defaultDepth) {
        disposeDepthBuffer(defaultDepth);
        defaultDepth->width = width;
        defaultDepth->height = height;
        defaultDepth->b = allocDepthBuffer(defaultDepth);
    }
}

void GlDriver::clear(Vector* color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) {
    rt::Int mask = 0;
    if (color) {
        GL::colorMask(true, true, true, true);
        curColorMask = 15;
        rt::Float r = color->x, g = color->y, b = color->z;
        if (curTarget && curTarget->isSRGB()) {
            // The target stores light linearly: the colour given is what the screen should show.
            constexpr rt::Float GAMMA = 1 / 2.2;
            r = std::pow(r, GAMMA);
            g = std::pow(g, GAMMA);
            b = std::pow(b, GAMMA);
        }
        GL::clearColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                       static_cast<float>(color->w));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        GL::depthMask(true);
        if (curMatBits >= 0) curMatBits |= 1 << 2;
        GL::clearDepthf(static_cast<float>(*depth));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        // The default state writes every stencil bit.
        selectStencilBits(defStencil->opBits, defStencil->maskBits);
        GL::clearStencil(*stencil);
        GL::clear(mask | GL_STENCIL_BUFFER_BIT);
    } else if (mask != 0) {
        GL::clear(mask);
    }
    if (curTarget) curTarget->flags |= mat::flagBit(mat::TextureFlags::WasCleared);
}

void GlDriver::setRenderZone(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    if (x == 0 && y == 0 && width < 0 && height < 0) {
        GL::disable(GL_SCISSOR_TEST);
        return;
    }
    GL::enable(GL_SCISSOR_TEST);
    // The screen's origin is bottom-left; a texture target is drawn upside down already.
    GL::scissor(x, curTarget ? y : bufferHeight - y - height, width, height);
}

// -- programs --

bool GlDriver::selectShader(gsl::RuntimeShader* shader) {
    CompiledProgram* p = programs->get(shader->id);
    if (!p) {
        while (!(p = linkProgram(shader))) {
        }
        programs->set(shader->id, p);
    }
    if (p == curShader) return false;
    GL::useProgram(p->p);
    rt::Int n = p->attribs->length();
    while (curAttribs < n) GL::enableVertexAttribArray(static_cast<rt::UInt>(curAttribs++));
    while (curAttribs > n) GL::disableVertexAttribArray(static_cast<rt::UInt>(--curAttribs));
    curShader = p;
    curBuffer = nullptr;
    for (rt::Int i = 0; i < boundTextures->length(); i++) (*boundTextures)[i] = nullptr;
    return true;
}

GlDriver::CompiledProgram* GlDriver::linkProgram(gsl::RuntimeShader* shader) {
    auto* p = new CompiledProgram();
    auto* glout = new gsl::GlslOut();
    glout->glES = glES;
    glout->version = shaderVersion;
    // Halves whose text this attempt writes: a retry at a lower version must write them again.
    bool vertexWritten = shader->vertex->code.isNull();
    bool fragmentWritten = shader->fragment->code.isNull();
    rt::Array<gsl::TFunction*>* vertexFuns = shader->vertex->data ? shader->vertex->data->funs : nullptr;
    rt::Array<gsl::TFunction*>* fragmentFuns = shader->fragment->data ? shader->fragment->data->funs : nullptr;
    p->vertex = compileShader(glout, shader->vertex);
    try {
        p->fragment = compileShader(glout, shader->fragment);
    } catch (const rt::Error&) {
        // A program that fails is asked for again at its next draw: nothing of it may stay.
        GL::deleteShader(p->vertex->s);
        throw;
    }
    p->p = GL::createProgram();
    GL::attachShader(p->p, p->vertex->s);
    GL::attachShader(p->p, p->fragment->s);
    try {
        GL::linkProgram(p->p);
    } catch (const rt::Error& e) {
        throw rt::Error(u"Shader linkage error: " + e.message() + u" (" + getDriverName(false) + u")");
    }
    rt::String log;
    if (GL::getProgramParameter(p->p, GL_LINK_STATUS) != 1) log = GL::getProgramInfoLog(p->p);
    GL::deleteShader(p->vertex->s);
    GL::deleteShader(p->fragment->s);
    if (!log.isNull()) GL::deleteProgram(p->p);
    if (!log.isNull()) {
        if (log.length() == 0 && shaderVersion && *shaderVersion > 130 && firstShader) {
            // Some drivers refuse a version they announce without a word: step down and retry.
            *shaderVersion -= 10;
            if (vertexWritten) {
                shader->vertex->code = rt::String();
                shader->vertex->data->funs = vertexFuns;
            }
            if (fragmentWritten) {
                shader->fragment->code = rt::String();
                shader->fragment->data->funs = fragmentFuns;
            }
            return nullptr;
        }
        throw rt::Error(u"Program linkage failure: " + log + u"\nVertex=\n" + shader->vertex->code +
                        u"\n\nFragment=\n" + shader->fragment->code);
    }
    firstShader = false;
    initShader(p, p->vertex, shader->vertex);
    initShader(p, p->fragment, shader->fragment);
    p->attribNames = new rt::Array<rt::String>();
    p->attribs = new rt::Array<CompiledAttribute*>();
    p->stride = 0;
    gsl::ShaderData* data = shader->vertex->data;
    if (data) {
        for (gsl::TVar* v : *data->vars) {
            if (v->kind != gsl::VarKind::Input) continue;
            rt::Int size = 0, type = GL_FLOAT;
            switch (v->type->kind) {
                case gsl::Type::Kind::TFloat: size = 1; break;
                case gsl::Type::Kind::TVec: size = v->type->size; break;
                case gsl::Type::Kind::TBytes:
                    size = v->type->size;
                    type = GL_UNSIGNED_BYTE;
                    break;
                default: throw rt::Error(u"assert " + typeText(v->type));
            }
            rt::String name = glout->varNames->exists(v->id) ? glout->varNames->get(v->id) : v->name;
            rt::Int index = GL::getAttribLocation(p->p, name);
            if (index >= 0) {
                auto* a = new CompiledAttribute();
                a->index = index;
                a->type = type;
                a->size = size;
                a->offset = p->stride;
                if (v->qualifiers)
                    for (gsl::VarQualifier* q : *v->qualifiers)
                        if (q->kind == gsl::VarQualifier::Kind::PerInstance) a->divisor = q->max;
                p->attribs->push(a);
                p->attribNames->push(v->name);
            }
            // An input the GL compiler removed still has its floats in the vertex.
            p->stride += size;
        }
    }
    return p;
}

GlDriver::CompiledShader* GlDriver::compileShader(gsl::GlslOut* glout, gsl::RuntimeShaderData* shader) {
    rt::UInt s = GL::createShader(shader->vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    if (shader->code.isNull()) {
        shader->code = glout->run(shader->data);
        // The text is all the driver needs from now on.
        shader->data->funs = new rt::Array<gsl::TFunction*>();
    }
    GL::shaderSource(s, shader->code);
    GL::compileShader(s);
    if (GL::getShaderParameter(s, GL_COMPILE_STATUS) == 1) return new CompiledShader(s, shader->vertex, shader);
    rt::String log = GL::getShaderInfoLog(s);
    GL::deleteShader(s);
    rt::Array<rt::String>* lines = shader->code.split(u"\n");
    // GLSL ES logs carry nine characters of prefix before the line number.
    rt::String context = u"";
    if (std::optional<rt::Int> line = log.substr(9).parseInt()) {
        if (*line >= 1 && *line <= lines->length()) context = u"(" + (*lines)[*line - 1].trim() + u")";
    }
    auto* numbered = new rt::Array<rt::String>();
    for (rt::Int i = 0; i < lines->length(); i++) numbered->push(rt::String::ofInt(i + 1) + u"\t" + (*lines)[i]);
    throw rt::Error(u"An error occurred compiling the shaders: " + log + context + u"\n\n" + rt::join(numbered, u"\n"));
}

void GlDriver::initShader(CompiledProgram* p, CompiledShader* s, gsl::RuntimeShaderData* shader) {
    rt::String prefix = shader->vertex ? rt::String(u"vertex") : rt::String(u"fragment");
    s->globals = GL::getUniformLocation(p->p, prefix + u"Globals");
    s->params = GL::getUniformLocation(p->p, prefix + u"Params");
    s->textures = new rt::Array<SamplerBinding*>();
    gsl::Type* kind = nullptr;
    rt::Int index = 0;
    for (gsl::AllocParam* a = shader->textures; a; a = a->next) {
        gsl::Type* t = a->type;
        // A channel is read from a 2D texture.
        if (t->kind == gsl::Type::Kind::TChannel) t = gsl::Type::TSampler2D();
        if (!kind || kind->kind != t->kind) {
            kind = t;
            index = 0;
        }
        rt::String name;
        rt::Int mode = 0;
        switch (t->kind) {
            case gsl::Type::Kind::TSampler2D:
                name = u"Textures";
                mode = GL_TEXTURE_2D;
                break;
            case gsl::Type::Kind::TSampler2DArray:
                name = u"TexturesArray";
                mode = GL_TEXTURE_2D_ARRAY;
                break;
            case gsl::Type::Kind::TSamplerCube:
                name = u"TexturesCube";
                mode = GL_TEXTURE_CUBE_MAP;
                break;
            default: throw rt::Error(u"Unsupported texture type " + typeText(t));
        }
        auto* b = new SamplerBinding();
        b->u = GL::getUniformLocation(p->p, prefix + name + u"[" + rt::String::ofInt(index) + u"]");
        b->t = t;
        b->mode = mode;
        s->textures->push(b);
        index++;
    }
    if (shader->bufferCount > 0) {
        s->buffers = new rt::Array<rt::UInt>(shader->bufferCount);
        for (rt::Int i = 0; i < shader->bufferCount; i++) {
            rt::UInt block = GL::getUniformBlockIndex(p->p, u"uniform_buffer" + rt::String::ofInt(i));
            (*s->buffers)[i] = block;
            GL::uniformBlockBinding(p->p, block, static_cast<rt::UInt>(i));
        }
    }
}

void GlDriver::uploadShaderBuffers(shader::Buffers* buffers, rt::Int which) {
    uploadBuffer(curShader->vertex, buffers->vertex, which);
    uploadBuffer(curShader->fragment, buffers->fragment, which);
}

bool GlDriver::isBound(rt::Int unit, TextureHandle* h) {
    TextureHandle* cur = boundTextures->get(unit);
    return cur == h || (cur && h && cur->t == h->t);
}

void GlDriver::uploadBuffer(CompiledShader* s, shader::ShaderBuffers* buf, rt::Int which) {
    switch (which) {
        case 0: uploadRows(s->globals, s->shader->globalsSize, buf->globals); break;
        case 1: uploadRows(s->params, s->shader->paramsSize, buf->params); break;
        case 2:
            for (rt::Int i = 0; i < s->textures->length(); i++) {
                SamplerBinding* slot = (*s->textures)[i];
                mat::Texture* t = buf->tex->get(i);
                if (!t || t->isDisposed()) {
                    switch (slot->t->kind) {
                        case gsl::Type::Kind::TSampler2D: {
                            rt::Int c = mat::Defaults::loadingTextureColor;
                            t = mat::Texture::fromColor(c, (static_cast<rt::UInt>(c) >> 24) / 255.0);
                            break;
                        }
                        case gsl::Type::Kind::TSamplerCube: t = mat::Texture::defaultCubeTexture(); break;
                        default: throw rt::Error(u"Missing texture");
                    }
                }
                if (!t->t && t->realloc) {
                    t->alloc();
                    t->realloc();
                }
                t->lastFrame = frame;
                if (slot->u < 0) continue;
                rt::Int unit = s->vertex ? i : curShader->vertex->textures->length() + i;
                rt::Int target = t->hasFlag(mat::TextureFlags::Cube)      ? GL_TEXTURE_CUBE_MAP
                                 : t->hasFlag(mat::TextureFlags::IsArray) ? GL_TEXTURE_2D_ARRAY
                                                                          : GL_TEXTURE_2D;
                if (!isBound(unit, t->t)) {
                    boundTextures->set(unit, t->t);
                    if (target != slot->mode)
                        throw rt::Error(u"Texture format mismatch: " + t->toString() + u" should be " + typeText(slot->t));
                    GL::activeTexture(GL_TEXTURE0 + unit);
                    GL::uniform1i(slot->u, unit);
                    GL::bindTexture(target, t->t ? t->t->t : 0);
                    lastActiveIndex = unit;
                }
                // Sampler state lives in the texture object: sent once per change, not per draw.
                rt::Int bits = t->bits;
                if (t->t && bits != t->t->bits) {
                    t->t->bits = bits;
                    rt::Int mip = bits & 3, filter = (bits >> 3) & 3, wrap = (bits >> 6) & 3;
                    GL::texParameteri(target, GL_TEXTURE_MAG_FILTER, TFILTERS[mip][filter][0]);
                    GL::texParameteri(target, GL_TEXTURE_MIN_FILTER, TFILTERS[mip][filter][1]);
                    GL::texParameteri(target, GL_TEXTURE_WRAP_S, TWRAP[wrap]);
                    GL::texParameteri(target, GL_TEXTURE_WRAP_T, TWRAP[wrap]);
                }
            }
            break;
        case 3:
            if (s->buffers) {
                for (rt::Int i = 0; i < s->buffers->length(); i++) {
                    Buffer* b = buf->buffers ? buf->buffers->get(i) : nullptr;
                    rt::UInt gl = b && b->buffer && b->buffer->vbuf ? b->buffer->vbuf->b : 0;
                    GL::bindBufferBase(GL_UNIFORM_BUFFER, static_cast<rt::UInt>(i), gl);
                }
            }
            break;
        default: break;
    }
}

// -- render state --

void GlDriver::selectMaterial(mat::Pass* pass) {
    rt::Int bits = pass->bits;
    // Culling is given for the screen with a left-handed camera; a texture target (drawn
    // upside down) or a right-handed camera flips which faces are front.
    if ((curTarget == nullptr) == rightHanded) {
        rt::Int culling = bits & 3;
        if (culling == static_cast<rt::Int>(mat::Face::Front))
            bits = (bits & ~3) | static_cast<rt::Int>(mat::Face::Back);
        else if (culling == static_cast<rt::Int>(mat::Face::Back))
            bits = (bits & ~3) | static_cast<rt::Int>(mat::Face::Front);
    }
    selectMaterialBits(bits);
    if (pass->colorMask != curColorMask) {
        rt::Int m = pass->colorMask;
        GL::colorMask((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
        curColorMask = m;
    }
    mat::Stencil* st = pass->stencil;
    if (st) {
        if (!curStEnabled) {
            GL::enable(GL_STENCIL_TEST);
            curStEnabled = true;
        }
    } else {
        st = defStencil;
        if (curStEnabled) {
            GL::disable(GL_STENCIL_TEST);
            curStEnabled = false;
        }
    }
    selectStencilBits(st->opBits, st->maskBits);
}

void GlDriver::selectMaterialBits(rt::Int bits) {
    rt::Int old = curMatBits;
    rt::Int diff = old < 0 ? -1 : bits ^ old;
    if (diff == 0) return;
    if (diff & 3) {
        rt::Int culling = bits & 3;
        if (culling == 0) {
            GL::disable(GL_CULL_FACE);
        } else {
            if (old < 0 || (old & 3) == 0) GL::enable(GL_CULL_FACE);
            GL::cullFace(FACES[culling]);
        }
    }
    if (diff & (0xFFFF << 6)) {
        rt::Int src = (bits >> 6) & 15, dst = (bits >> 10) & 15;
        rt::Int alphaSrc = (bits >> 14) & 15, alphaDst = (bits >> 18) & 15;
        constexpr rt::Int ONE = static_cast<rt::Int>(mat::Blend::One), ZERO = static_cast<rt::Int>(mat::Blend::Zero);
        bool wasOff = old < 0 || (((old >> 6) & 15) == ONE && ((old >> 10) & 15) == ZERO);
        if (src == alphaSrc && dst == alphaDst) {
            if (src == ONE && dst == ZERO) {
                GL::disable(GL_BLEND);
            } else {
                if (wasOff) GL::enable(GL_BLEND);
                GL::blendFunc(BLEND[src], BLEND[dst]);
            }
        } else {
            if (wasOff) GL::enable(GL_BLEND);
            GL::blendFuncSeparate(BLEND[src], BLEND[dst], BLEND[alphaSrc], BLEND[alphaDst]);
        }
    }
    if (diff & (63 << 22)) {
        rt::Int op = (bits >> 22) & 7, alphaOp = (bits >> 25) & 7;
        if (op == alphaOp)
            GL::blendEquation(OP[op]);
        else
            GL::blendEquationSeparate(OP[op], OP[alphaOp]);
    }
    if (diff & 4) GL::depthMask((bits & 4) != 0);
    if (diff & (7 << 3)) {
        rt::Int test = (bits >> 3) & 7;
        if (test == 0) {
            GL::disable(GL_DEPTH_TEST);
        } else {
            if (old < 0 || ((old >> 3) & 7) == 0) GL::enable(GL_DEPTH_TEST);
            GL::depthFunc(COMPARE[test]);
        }
    }
    curMatBits = bits;
}

void GlDriver::selectStencilBits(rt::Int opBits, rt::Int maskBits) {
    rt::Int dOp = opBits ^ curStOpBits, dMask = maskBits ^ curStMaskBits;
    if (dOp == 0 && dMask == 0) return;
    rt::Int front = FACES[static_cast<rt::Int>(mat::Face::Front)];
    rt::Int back = FACES[static_cast<rt::Int>(mat::Face::Back)];
    rt::Int readMask = maskBits & 0xFF, writeMask = (maskBits >> 8) & 0xFF, reference = (maskBits >> 16) & 0xFF;
    if (dOp & (0x1FF << 3))
        GL::stencilOpSeparate(front, STENCIL_OP[(opBits >> 6) & 7], STENCIL_OP[(opBits >> 9) & 7],
                              STENCIL_OP[(opBits >> 3) & 7]);
    if (dOp & (0x1FF << 15))
        GL::stencilOpSeparate(back, STENCIL_OP[(opBits >> 18) & 7], STENCIL_OP[(opBits >> 21) & 7],
                              STENCIL_OP[(opBits >> 15) & 7]);
    bool refOrRead = (dMask & 0xFF) != 0 || (dMask & (0xFF << 16)) != 0;
    if ((dOp & 7) || refOrRead)
        GL::stencilFuncSeparate(front, COMPARE[opBits & 7], reference, static_cast<rt::UInt>(readMask));
    if ((dOp & (7 << 12)) || refOrRead)
        GL::stencilFuncSeparate(back, COMPARE[(opBits >> 12) & 7], reference, static_cast<rt::UInt>(readMask));
    if (dMask & (0xFF << 8)) {
        GL::stencilMaskSeparate(front, static_cast<rt::UInt>(writeMask));
        GL::stencilMaskSeparate(back, static_cast<rt::UInt>(writeMask));
    }
    curStOpBits = opBits;
    curStMaskBits = maskBits;
}

// -- vertex and index buffers --

VertexBufferHandle* GlDriver::allocVertexes(ManagedBuffer* m) {
    GL::clearErrors();
    rt::UInt b = GL::createBuffer();
    GL::bindBuffer(GL_ARRAY_BUFFER, b);
    rt::Int size = m->size * m->stride;
    if (size == 0) throw rt::Error(u"assert");
    GL::bufferDataSize(GL_ARRAY_BUFFER, size * 4, hasFlag(m->flags, BufferFlag::Dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    rt::Int error = GL::getError();
    GL::bindBuffer(GL_ARRAY_BUFFER, 0);
    if (error == GL_OUT_OF_MEMORY) {
        GL::deleteBuffer(b);
        return nullptr;
    }
    auto* h = new VertexBufferHandle();
    h->b = b;
    h->stride = m->stride;
    return h;
}

IndexBufferHandle* GlDriver::allocIndexes(rt::Int count, bool is32) {
    GL::clearErrors();
    rt::UInt b = GL::createBuffer();
    GL::bindBuffer(GL_ELEMENT_ARRAY_BUFFER, b);
    GL::bufferDataSize(GL_ELEMENT_ARRAY_BUFFER, count * (is32 ? 4 : 2), GL_STATIC_DRAW);
    rt::Int error = GL::getError();
    GL::bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    curIndexBuffer = nullptr;
    if (error == GL_OUT_OF_MEMORY) {
        GL::deleteBuffer(b);
        return nullptr;
    }
    auto* h = new IndexBufferHandle();
    h->b = b;
    h->is32 = is32;
    return h;
}

void GlDriver::disposeVertexes(VertexBufferHandle* v) { GL::deleteBuffer(v->b); }

void GlDriver::disposeIndexes(IndexBufferHandle* i) {
    if (curIndexBuffer == i) curIndexBuffer = nullptr;
    GL::deleteBuffer(i->b);
}

void GlDriver::uploadVertexBuffer(VertexBufferHandle* v, rt::Int startVertex, rt::Int vertexCount,
                                  rt::Array<float>* buf, rt::Int bufPos) {
    rt::Int floats = vertexCount * v->stride;
    if (bufPos < 0 || bufPos + floats > buf->length()) rt::throwOutOfRange(bufPos + floats, buf->length());
    if (floats <= 0) return;
    GL::bindBuffer(GL_ARRAY_BUFFER, v->b);
    // Unsynchronised: the range written is one no draw in flight reads.
    void* dst = GL::mapBufferRange(GL_ARRAY_BUFFER, startVertex * v->stride * 4, floats * 4,
                                   GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (dst) {
        std::memcpy(dst, buf->begin() + bufPos, static_cast<std::size_t>(floats) * 4);
        GL::unmapBuffer(GL_ARRAY_BUFFER);
    }
    GL::bindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlDriver::uploadIndexBuffer(IndexBufferHandle* i, rt::Int startIndice, rt::Int indiceCount,
                                 rt::Array<std::uint16_t>* buf, rt::Int bufPos) {
    if (bufPos < 0 || bufPos + indiceCount > buf->length()) rt::throwOutOfRange(bufPos + indiceCount, buf->length());
    if (indiceCount <= 0) return;
    rt::Int bytesPer = i->is32 ? 4 : 2;
    GL::bindBuffer(GL_ELEMENT_ARRAY_BUFFER, i->b);
    curIndexBuffer = nullptr;
    void* dst = GL::mapBufferRange(GL_ELEMENT_ARRAY_BUFFER, startIndice * bytesPer, indiceCount * bytesPer,
                                   GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (dst) {
        const std::uint16_t* src = buf->begin() + bufPos;
        if (i->is32) {
            auto* out = static_cast<std::uint32_t*>(dst);
            for (rt::Int k = 0; k < indiceCount; k++) out[k] = src[k];
        } else {
            std::memcpy(dst, src, static_cast<std::size_t>(indiceCount) * 2);
        }
        GL::unmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    }
    GL::bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GlDriver::selectBuffer(Buffer* v) {
    if (v == curBuffer) return;
    bool raw = v->hasFlag(BufferFlag::RawFormat);
    // Pieces of one managed buffer differ only in their position, which draw handles.
    if (curBuffer && curBuffer->buffer == v->buffer && curBuffer->hasFlag(BufferFlag::RawFormat) == raw) {
        curBuffer = v;
        return;
    }
    if (!curShader) throw rt::Error(u"No shader selected");
    curBuffer = v;
    VertexBufferHandle* m = v->buffer->vbuf;
    if (m->stride < curShader->stride)
        throw rt::Error(u"Buffer stride (" + rt::String::ofInt(m->stride) + u") and shader stride (" +
                        rt::String::ofInt(curShader->stride) + u") mismatch");
    GL::bindBuffer(GL_ARRAY_BUFFER, m->b);
    rt::Array<CompiledAttribute*>* attribs = curShader->attribs;
    rt::Int strideBytes = m->stride * 4;
    rt::Int next = 8;  // first free float after position, normal and uv
    for (rt::Int i = 0; i < attribs->length(); i++) {
        CompiledAttribute* a = (*attribs)[i];
        rt::Int offset = a->offset;
        if (!raw) {
            const rt::String& name = (*curShader->attribNames)[i];
            if (name == u"position") {
                offset = 0;
            } else if (name == u"normal") {
                if (m->stride < 6) throw rt::Error(u"Buffer is missing NORMAL data, set it to RAW format ?");
                offset = 3;
            } else if (name == u"uv") {
                if (m->stride < 8) throw rt::Error(u"Buffer is missing UV data, set it to RAW format ?");
                offset = 6;
            } else {
                offset = next;
                next += a->size;
                if (next > m->stride)
                    throw rt::Error(u"Buffer is missing '" + name + u"' data, set it to RAW format ?");
            }
        }
        GL::vertexAttribPointer(static_cast<rt::UInt>(a->index), a->size, a->type, false, strideBytes, offset * 4);
        if (currentDivisor->get(a->index) != a->divisor) {
            currentDivisor->set(a->index, a->divisor);
            GL::vertexAttribDivisor(static_cast<rt::UInt>(a->index), static_cast<rt::UInt>(a->divisor));
        }
    }
}

void GlDriver::draw(IndexBufferHandle* ibuf, rt::Int startIndex, rt::Int ntriangles) {
    bool same = ibuf == curIndexBuffer || (ibuf && curIndexBuffer && ibuf->b == curIndexBuffer->b);
    if (!same) {
        GL::bindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibuf->b);
        curIndexBuffer = ibuf;
    }
    if (ibuf->is32)
        GL::drawElements(drawMode, ntriangles * 3, GL_UNSIGNED_INT, startIndex * 4);
    else
        GL::drawElements(drawMode, ntriangles * 3, GL_UNSIGNED_SHORT, startIndex * 2);
}

// -- textures --

TextureHandle* GlDriver::allocTexture(mat::Texture* t) {
    GL::clearErrors();
    auto* h = new TextureHandle();
    h->t = GL::createTexture();
    h->width = t->width;
    h->height = t->height;
    h->internalFmt = GL_RGBA;
    h->pixelFmt = GL_UNSIGNED_BYTE;
    h->bits = -1;
    h->bind = getBindType(t);
    const FormatRow& row = formatRow(t->format);
    bool floatFormat = t->format == gcore::PixelFormat::RGBA16F || t->format == gcore::PixelFormat::RGBA32F;
    if (row.internalFmt == 0 || (floatFormat && !hasFeature(Feature::FloatTextures))) {
        GL::deleteTexture(h->t);
        throw rt::Error(u"Unsupported texture format " + formatName(t->format));
    }
    h->internalFmt = row.internalFmt;
    h->pixelFmt = row.pixelFmt;
    t->lastFrame = frame;
    t->flags &= ~mat::flagBit(mat::TextureFlags::WasCleared);
    GL::bindTexture(h->bind, h->t);
    rt::Int channels = getChannels(h);
    rt::Int error = 0;
    if (t->hasFlag(mat::TextureFlags::Cube)) {
        for (rt::Int face : CUBE_FACES) {
            GL::texImage2D(face, 0, h->internalFmt, t->width, t->height, 0, channels, h->pixelFmt, nullptr);
            error = GL::getError();
            if (error != 0) break;
        }
    } else if (t->hasFlag(mat::TextureFlags::IsArray)) {
        GL::texImage3D(GL_TEXTURE_2D_ARRAY, 0, h->internalFmt, t->width, t->height, 1, 0, channels, h->pixelFmt,
                       nullptr);
        error = GL::getError();
    } else {
        GL::texImage2D(h->bind, 0, h->internalFmt, t->width, t->height, 0, channels, h->pixelFmt, nullptr);
        error = GL::getError();
    }
    restoreBind();
    if (error == 0) return h;
    GL::deleteTexture(h->t);
    if (error == GL_OUT_OF_MEMORY) return nullptr;
    throw rt::Error(u"Failed to alloc texture " + formatName(t->format) + u"(error " + rt::String::ofInt(error) + u")");
}

TextureHandle* GlDriver::allocCompressedTexture(mat::Texture* t) {
    GL::clearErrors();
    const FormatRow& row = formatRow(t->format);
    if (row.compressedFmt == 0) throw rt::Error(u"Unsupported compressed texture format " + formatName(t->format));
    auto* h = new TextureHandle();
    h->t = GL::createTexture();
    h->width = t->width;
    h->height = t->height;
    h->internalFmt = row.compressedFmt;
    // The packed 16-bit formats travel uncompressed, with their own data type.
    h->pixelFmt = row.internalFmt != 0 ? row.pixelFmt : GL_RGB;
    h->bits = -1;
    h->bind = getBindType(t);
    t->lastFrame = frame;
    t->flags &= ~mat::flagBit(mat::TextureFlags::WasCleared);
    return h;
}

rt::Int GlDriver::getChannels(TextureHandle* handle) {
    switch (handle->internalFmt) {
        case GL_RG8:
        case GL_RG16F:
        case GL_RG32F:
        case GL_RG: return GL_RG;
        case GL_R8:
        case GL_R16F:
        case GL_R32F:
        case GL_RED: return GL_RED;
        case GL_RGB:
        case GL_RGB16F:
        case GL_RGB32F:
        case GL_R11F_G11F_B10F:
        case GL_SRGB_EXT:
        case GL_SRGB8: return GL_RGB;
        case GL_RGBA:
        case GL_RGBA16F:
        case GL_RGBA32F:
        case GL_SRGB_ALPHA_EXT:
        case GL_SRGB8_ALPHA8:
        case GL_RGB10_A2: return GL_RGBA;
        // BGRA data goes into an RGBA texture.
        case GL_RGBA8: return GL_BGRA_EXT;
        default: throw rt::Error(u"Invalid format " + rt::String::ofInt(handle->internalFmt));
    }
}

rt::Int GlDriver::getBindType(mat::Texture* t) {
    if (t->hasFlag(mat::TextureFlags::Cube)) return GL_TEXTURE_CUBE_MAP;
    if (t->hasFlag(mat::TextureFlags::IsArray)) return GL_TEXTURE_2D_ARRAY;
    return GL_TEXTURE_2D;
}

void GlDriver::restoreBind() {
    TextureHandle* h = boundTextures->get(lastActiveIndex);
    if (h)
        GL::bindTexture(h->bind, h->t);
    else
        GL::bindTexture(GL_TEXTURE_2D, 0);
}

void GlDriver::generateMipMaps(mat::Texture* t) {
    rt::Int target = getBindType(t);
    GL::bindTexture(target, t->t->t);
    GL::generateMipmap(target);
    restoreBind();
}

void GlDriver::disposeTexture(mat::Texture* t) {
    TextureHandle* h = t->t;
    if (!h) return;
    t->t = nullptr;
    for (rt::Int i = 0; i < boundTextures->length(); i++) {
        TextureHandle* b = (*boundTextures)[i];
        if (b && (b == h || b->t == h->t)) (*boundTextures)[i] = nullptr;
    }
    GL::deleteTexture(h->t);
}

void GlDriver::uploadTexturePixels(mat::Texture* t, gcore::Pixels* pixels, rt::Int mipLevel, rt::Int side) {
    if (t->hasFlag(mat::TextureFlags::IsArray)) throw rt::Error(u"TODO:texImage3D");
    bool cube = t->hasFlag(mat::TextureFlags::Cube);
    rt::Int target = cube ? CUBE_FACES[side] : GL_TEXTURE_2D;
    GL::bindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, t->t->t);
    pixels->convert(t->format);
    pixels->setFlip(false);
    GL::texImage2D(target, mipLevel, t->t->internalFmt, pixels->width, pixels->height, 0, getChannels(t->t),
                   t->t->pixelFmt, pixels->bytes->data() + pixels->offset);
    restoreBind();
}

void GlDriver::uploadTextureBitmap(mat::Texture* t, gcore::BitmapData* bmp, rt::Int mipLevel, rt::Int side) {
    gcore::Pixels* pixels = bmp->getPixels();
    uploadTexturePixels(t, pixels, mipLevel, side);
    pixels->bytes = nullptr;
}

void GlDriver::uploadTextureCompressed(mat::Texture* t, rt::Bytes* bytes, rt::Int width, rt::Int height,
                                       rt::Int mipLevel, rt::Int side) {
    GL::bindTexture(GL_TEXTURE_2D, t->t->t);
    if (width == 0) width = 1;
    if (height == 0) height = 1;
    rt::Int pixelFmt = t->t->pixelFmt;
    if (pixelFmt == GL_UNSIGNED_SHORT_4_4_4_4 || pixelFmt == GL_UNSIGNED_SHORT_5_5_5_1) {
        rt::Int internal = pixelFmt == GL_UNSIGNED_SHORT_5_5_5_1 ? GL_RGB5_A1 : GL_RGBA;
        GL::texImage2D(GL_TEXTURE_2D, mipLevel, internal, width, height, 0, GL_RGBA, pixelFmt, bytes->data());
    } else {
        GL::compressedTexImage2D(GL_TEXTURE_2D, mipLevel, t->t->internalFmt, width, height, 0, bytes->length(),
                                 bytes->data());
    }
    restoreBind();
}

// -- depth buffers --

DepthHandle* GlDriver::allocDepthBuffer(mat::DepthBuffer* b) {
    rt::UInt r = GL::createRenderbuffer();
    rt::Int format = 0;
    switch (b->format) {
        case mat::DepthFormat::Depth16: format = GL_DEPTH_COMPONENT16; break;
        case mat::DepthFormat::Depth24:
            if (glES >= 3) format = GL_DEPTH_COMPONENT24;
            break;
        case mat::DepthFormat::Depth24Stencil8: format = GL_DEPTH24_STENCIL8; break;
    }
    if (format == 0) {
        static const char16_t* const NAMES[] = {u"Depth16", u"Depth24", u"Depth24Stencil8"};
        GL::deleteRenderbuffer(r);
        throw rt::Error(u"Unsupported depth format " + rt::String::fromUnits(NAMES[static_cast<int>(b->format)]));
    }
    GL::bindRenderbuffer(GL_RENDERBUFFER, r);
    GL::renderbufferStorage(GL_RENDERBUFFER, format, b->width, b->height);
    GL::bindRenderbuffer(GL_RENDERBUFFER, 0);
    auto* h = new DepthHandle();
    h->r = r;
    return h;
}

void GlDriver::disposeDepthBuffer(mat::DepthBuffer* b) {
    if (b->b) GL::deleteRenderbuffer(b->b->r);
    b->b = nullptr;
}

mat::DepthBuffer* GlDriver::getDefaultDepthBuffer() {
    if (defaultDepth) return defaultDepth;
    // Made here, not through the memory manager: it lives as long as the screen.
    defaultDepth = new mat::DepthBuffer(0, 0);
    defaultDepth->format = mat::DepthFormat::Depth24;
    defaultDepth->width = bufferWidth;
    defaultDepth->height = bufferHeight;
    defaultDepth->b = allocDepthBuffer(defaultDepth);
    return defaultDepth;
}

// -- render targets --

void GlDriver::unbindTargets() {
    if (!curTarget || numTargets <= 1) return;
    while (numTargets > 1) {
        numTargets--;
        GL::framebufferTexture2D(GL_FRAMEBUFFER, CBUFFERS[numTargets], GL_TEXTURE_2D, 0, 0);
        curTargets->set(numTargets, nullptr);
    }
    setDrawBuffers(1);
}

void GlDriver::setRenderTarget(mat::Texture* tex, rt::Int layer, rt::Int mipLevel) {
    unbindTargets();
    curTarget = tex;
    if (!tex) {
        GL::bindFramebuffer(GL_FRAMEBUFFER, 0);
        GL::viewport(0, 0, bufferWidth, bufferHeight);
        return;
    }
    if (tex->depthBuffer && (tex->depthBuffer->width != tex->width || tex->depthBuffer->height != tex->height))
        throw rt::Error(u"Invalid depth buffer size : does not match render target size");
    if (!tex->t) tex->alloc();
    if (tex->hasFlag(mat::TextureFlags::MipMapped) && !tex->hasFlag(mat::TextureFlags::WasCleared)) {
        // An incomplete texture cannot be attached: build its chain once, before first use.
        rt::Int target = getBindType(tex);
        GL::bindTexture(target, tex->t->t);
        GL::generateMipmap(target);
        restoreBind();
    }
    tex->flags |= mat::flagBit(mat::TextureFlags::WasCleared);
    tex->lastFrame = frame;
    curTargetLayer = layer;
    curTargetMip = mipLevel;
    GL::bindFramebuffer(GL_FRAMEBUFFER, commonFB);
    if (tex->hasFlag(mat::TextureFlags::IsArray))
        GL::framebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, tex->t->t, mipLevel, layer);
    else
        GL::framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                 tex->hasFlag(mat::TextureFlags::Cube) ? CUBE_FACES[layer] : GL_TEXTURE_2D, tex->t->t,
                                 mipLevel);
    mat::DepthBuffer* depth = tex->depthBuffer;
    rt::UInt rb = depth && depth->b ? depth->b->r : 0;
    GL::framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    GL::framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth && depth->format == mat::DepthFormat::Depth24Stencil8 ? rb : 0);
    GL::viewport(0, 0, tex->width >> mipLevel, tex->height >> mipLevel);
    // A texture being rendered to must be bound again before it is sampled.
    for (rt::Int i = 0; i < boundTextures->length(); i++) (*boundTextures)[i] = nullptr;
}

void GlDriver::setRenderTargets(rt::Array<mat::Texture*>* textures) {
    unbindTargets();
    setRenderTarget((*textures)[0]);
    rt::Int count = textures->length();
    if (count < 2) return;
    numTargets = count;
    for (rt::Int i = 1; i < count; i++) {
        mat::Texture* t = (*textures)[i];
        if (!t->t) t->alloc();
        GL::framebufferTexture2D(GL_FRAMEBUFFER, CBUFFERS[i], GL_TEXTURE_2D, t->t->t, 0);
        curTargets->set(i, t);
        t->lastFrame = frame;
        t->flags |= mat::flagBit(mat::TextureFlags::WasCleared);
    }
    setDrawBuffers(count);
}

void GlDriver::setDrawBuffers(rt::Int k) { GL::drawBuffers(k, CBUFFERS); }

// -- reading back --

void GlDriver::captureRenderBuffer(gcore::Pixels* pixels) {
    if (!curTarget) throw rt::Error(u"Can't capture main render buffer in GL");
    GL::clearErrors();
    TextureHandle* h = curTarget->t;
    GL::readPixels(0, 0, pixels->width, pixels->height, getChannels(h), h->pixelFmt,
                   pixels->bytes->data() + pixels->offset);
    rt::Int error = GL::getError();
    if (error != 0) throw rt::Error(u"Failed to capture pixels (error " + rt::String::ofInt(error) + u")");
    pixels->innerFormat = curTarget->format;
    pixels->bytesPerPixel = gcore::Pixels::getBytesPerPixel(curTarget->format);
}

gcore::Pixels* GlDriver::capturePixels(mat::Texture* tex, rt::Int layer, rt::Int mipLevel) {
    mat::Texture* prev = curTarget;
    rt::Int prevLayer = curTargetLayer, prevMip = curTargetMip;
    rt::Int prevCount = numTargets;
    rt::Int attachedAt = -1;
    if (numTargets > 1) {
        // Read alone: detach it from any extra attachment, to put it back afterwards.
        for (rt::Int i = 1; i < numTargets; i++)
            if (curTargets->get(i) == tex) {
                attachedAt = i;
                GL::framebufferTexture2D(GL_FRAMEBUFFER, CBUFFERS[i], GL_TEXTURE_2D, 0, 0);
                curTargets->set(i, nullptr);
            }
        numTargets = 1;
    }
    setRenderTarget(tex, layer, mipLevel);
    gcore::Pixels* pixels = gcore::Pixels::alloc(tex->width >> mipLevel, tex->height >> mipLevel, tex->format);
    captureRenderBuffer(pixels);
    setRenderTarget(prev, prevLayer, prevMip);
    if (prevCount > 1) {
        if (attachedAt >= 0) {
            GL::framebufferTexture2D(GL_FRAMEBUFFER, CBUFFERS[attachedAt], GL_TEXTURE_2D, tex->t->t, 0);
            curTargets->set(attachedAt, tex);
        }
        setDrawBuffers(prevCount);
        numTargets = prevCount;
    }
    return pixels;
}

rt::Bytes* GlDriver::captureRenderBuffer(rt::Int w, rt::Int h) {
    rt::Int stride = w * 4;
    rt::Bytes* raw = rt::Bytes::alloc(stride * h);
    // Read the window's framebuffer whatever target is bound for drawing.
    GL::bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    GL::readPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw->data());
    if (curTarget) GL::bindFramebuffer(GL_READ_FRAMEBUFFER, commonFB);
    // GL's rows start at the bottom.
    rt::Bytes* out = rt::Bytes::alloc(stride * h);
    for (rt::Int y = 0; y < h; y++) std::memcpy(out->data() + y * stride, raw->data() + (h - 1 - y) * stride, stride);
    return out;
}

}  // namespace g3d::impl
